"""Every control of the large windows lies on the screen, whatever the screen's size and scale.

The program runs on a virtual X screen under a window manager (run_under_xvfb.sh); the screen's
size and Qt's scale factor come from the environment (LODGERA_E2E_SCREEN, QT_SCALE_FACTOR). The
main window, the floor plan, the print outputs and the settings are opened by their buttons, and
every control they show must lie within the screen as the accessibility tree reports it.

With "--as-designed" the screen is large enough for the design sizes, and the floor plan must show
exactly as designed: the tile of room 101 is 40 x 40 pixels at (70, 618) of the plan.

Usage (inside run_under_xvfb.sh): window_fit.py <hotel binary> <folder holding nofoto.jpg> [--as-designed]
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import log, run_script, DriveError, describe, extents, showing, start_hotel, walk  # noqa: E402

MAIN = "Lodgera 1.0"
BUTTON = ("push button",)
ROOMS_DAT = "[DefaultsRooms]\r\nRoom1Name=101\r\nRoom1Status=FREE\r\n"

# The windows opened from the main window: button, caption, leaving button.
WINDOWS = [
    ("Recepce", "Recepce", "OK"),
    ("Tisk", "Tiskové výstupy", "OK"),
    ("Nastavení", "Nastavení systému", "OK"),
    ("Nový host", "Karta hosta", "Zrušit"),
]
# Controls named in the complaint that must be reachable on the floor plan.
PLAN_CONTROLS = ["Načíst", "Dokovat >", "OK"]


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout
    w, h = out.split()
    return int(w), int(h)


class Fit:
    def __init__(self, hotel, demo_dir, work, as_designed):
        self.hotel = hotel
        self.as_designed = as_designed
        self.data = os.path.join(work, "data")
        self.home = os.path.join(work, "home")
        os.makedirs(self.data)
        os.makedirs(self.home)
        with open(os.path.join(self.data, "Rooms.dat"), "wb") as f:
            f.write(ROOMS_DAT.encode("cp1250"))
        shutil.copy(os.path.join(demo_dir, "nofoto.jpg"), self.data)
        self.process = None
        self.app = None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def on_screen(self, window, bounds):
        """Every showing control of the window lies within bounds (x, y, width, height)."""
        bx, by, bw, bh = bounds
        checked = 0
        outside = []
        for acc in walk(window, descend=showing):
            if acc is window or not showing(acc):
                continue
            x, y, w, h = extents(acc)
            if w <= 0 or h <= 0:
                continue
            checked += 1
            if x < bx or y < by or x + w > bx + bw or y + h > by + bh:
                outside.append(f"{describe(acc)} at ({x}, {y}, {w}, {h})")
        if outside:
            raise DriveError(f"{len(outside)} of {checked} controls lie off the screen {bounds}: "
                             + "; ".join(outside[:10]))
        log(f"ok: all {checked} controls of the window lie within {bounds}")
        return checked

    def run(self):
        self.process, self.app = start_hotel(self.hotel, self.data, self.home, log)
        main = self.app.window(MAIN, timeout=30)
        time.sleep(1.0)  # the window manager maximizes the main window after it appears
        # The screen in the units of the accessibility tree: Qt's logical pixels.
        scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
        width, height = screen_size()
        screen = (0, 0, int(width / scale), int(height / scale))
        log(f"X screen {width} x {height}, scale factor {scale}: {screen[2]} x {screen[3]} logical; "
            f"main window {extents(main)}")
        self.on_screen(main, screen)
        for button, title, leave in WINDOWS:
            self.app.screen.click(self.app.control(main, button, roles=BUTTON))
            window = self.app.window(title, exact=True)
            time.sleep(0.5)
            self.on_screen(window, screen)
            if title == "Recepce":
                for name in PLAN_CONTROLS:
                    self.app.control(window, name, roles=BUTTON)
                self.app.control(window, "Datum")
                if self.as_designed:
                    self.check_design(window)
            self.app.screen.click(self.app.control(window, leave, roles=BUTTON))
            self.app.window_gone(title)

    def check_design(self, plan):
        px, py, _, _ = extents(plan)
        tiles = [a for a in walk(plan, descend=showing) if showing(a) and describe(a) == "push button '101, volno'"]
        if not tiles:
            raise DriveError("no tile '101' on the plan")
        x, y, w, h = extents(tiles[0])
        if (x - px, y - py, w, h) != (70, 618, 40, 40):
            raise DriveError(f"tile 101 at {(x - px, y - py, w, h)} of the plan, designed at (70, 618, 40, 40)")
        log("ok: the plan shows as designed: tile 101 is 40 x 40 at (70, 618)")


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--as-designed"):
        print(__doc__, file=sys.stderr)
        return 2
    hotel, demo_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    return run_script(lambda work: Fit(hotel, demo_dir, work, len(sys.argv) == 4), "lodgera-fit-", "PASSED")


if __name__ == "__main__":
    sys.exit(main())
