"""Every window a button opens comes to the front with the keyboard focus and stays above the
window it was opened from; the windows kept on top stay on top when the window below is clicked.

The program runs on a virtual X screen under the window manager run_under_xvfb.sh started. Each
window is opened by a mouse click on its button, as a receptionist opens it, and then judged by
what the window manager reports on the root window: the stacking order of its clients
(_NET_CLIENT_LIST_STACKING, bottom to top) and the active window (_NET_ACTIVE_WINDOW), and by the
X server's input focus. Each window is left through its own leaving button.

Usage (inside run_under_xvfb.sh): window_stacking.py <hotel binary> <folder holding nofoto.jpg>
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import log, run_script, DriveError, start_hotel  # noqa: E402

WM = os.environ.get("LODGERA_E2E_WM", "openbox")

MAIN = "Lodgera 1.0"
BUTTON = ("push button",)

# A house with one room, so the floor plan has a tile that opens the room window.
ROOMS_DAT = "[DefaultsRooms]\r\nRoom1Name=101\r\nRoom1Status=FREE\r\n"
HOTEL_INI = "[Floors]\r\nFloor0Name=Přízemí\r\n"


class Opening:
    """A window opened from another by a button: the button's name in the opener, the window's
    caption, how it is left (a button's name, or None for the close box of the window manager), whether
    it stays on top of the other windows (and where in the opener a click falls on no control
    beside it), and the windows opened from it in turn."""

    def __init__(self, button, title, leave, on_top=False, beside=None, inner=()):
        self.button = button
        self.title = title
        self.leave = leave
        self.on_top = on_top
        self.beside = beside
        self.inner = inner


# The windows a receptionist opens, from the main window down.
OPENINGS = [
    # Beside the card: the main window's left margin. Beside the room window: the plan's margin
    # below the floor labels (a floor label opens the settings).
    Opening("Nový host", "Karta hosta", "Zrušit", on_top=True, beside=(4, 384)),
    Opening("Výběr hosta", "Výběr hosta", "OK"),
    Opening("Recepce", "Recepce", "OK", inner=[
        Opening("101, volno", "Pokoj", "OK", on_top=True, beside=(30, 700)),
    ]),
    Opening("REZERVACE", "Správa rezervací", "OK", inner=[
        Opening("Přehled rezervací", "Přehled rezervací", "OK"),
        Opening("Vytvořit rezervaci", "Vytvoření rezervace", "Zrušit", inner=[
            Opening("Zvolit Hosta", "Výběr hosta", "OK"),
            Opening("Zvolit Pokoj", "Recepce", "OK"),
        ]),
        Opening("Zrušit rezervaci", "Zrušení rezervace", "OK"),
        Opening("Rezervace z webu", "Synchronizace rezervací s WWW serverem", "OK"),
    ]),
    Opening("Tisk", "Tiskové výstupy", "OK"),
    Opening("Nastavení", "Nastavení systému", "OK"),
    Opening("Kamery", "Kamery", None),
]


def x(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, timeout=30).stdout


def root_windows(prop):
    """The window ids of a root-window property holding a list of windows."""
    out = x("xprop", "-root", "-notype", prop)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]


def name(window):
    try:
        return x("xdotool", "getwindowname", str(window)).rstrip("\n")
    except subprocess.CalledProcessError:
        return ""


def geometry(window):
    """(x, y, width, height) of a client window on the screen."""
    out = x("xdotool", "getwindowgeometry", "--shell", str(window))
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def stacking():
    """The managed windows, bottom to top, as (id, caption)."""
    return [(w, name(w)) for w in root_windows("_NET_CLIENT_LIST_STACKING")]


def active():
    ids = root_windows("_NET_ACTIVE_WINDOW")
    return ids[0] if ids else 0


def focused():
    """The window holding the X input focus, or 0."""
    try:
        return int(x("xdotool", "getwindowfocus", "-f").split()[0])
    except (subprocess.CalledProcessError, IndexError, ValueError):
        return 0


def describe():
    order = " < ".join(f"'{n}' 0x{w:x}" for w, n in stacking())
    return f"stacking (bottom to top): {order}; active 0x{active():x}; focus 0x{focused():x}"


def index_of(title, order):
    """The stacking position of the visible window whose caption starts with title."""
    for i in range(len(order) - 1, -1, -1):
        if order[i][1].startswith(title):
            return i
    return None


def wait(what, probe, timeout=8.0):
    deadline = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise DriveError(f"{what}; {describe()}")
        time.sleep(0.1)


class Stacking:
    def __init__(self, hotel, demo_dir, work):
        self.hotel = hotel
        self.work = work
        self.data = os.path.join(work, "data")
        self.home = os.path.join(work, "home")
        os.makedirs(self.data)
        os.makedirs(self.home)
        for file, text in (("Rooms.dat", ROOMS_DAT), ("hotel.ini", HOTEL_INI)):
            with open(os.path.join(self.data, file), "wb") as f:
                f.write(text.encode("cp1250"))
        shutil.copy(os.path.join(demo_dir, "nofoto.jpg"), self.data)
        self.process = None
        self.app = None
        self.checked = 0

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def click(self, window_title, button):
        window = self.app.window(window_title, exact=window_title != MAIN)
        self.app.screen.click(self.app.control(window, button, roles=BUTTON))

    def in_front(self, title, below):
        """Waits until the window titled `title` is managed, above every window of `below`, and
        both the active window and the one holding the input focus."""

        def probe():
            order = stacking()
            top = index_of(title, order)
            if top is None:
                return None
            if any(index_of(b, order) is None or index_of(b, order) > top for b in below):
                return None
            window = order[top][0]
            return window if active() == window and focused() == window else None

        return wait(f"'{title}' is not in front of {below} with the focus", probe)

    def stays_above(self, title, opener, beside):
        """Clicks the opener beside the on-top window and checks that the window stays above it."""
        order = stacking()
        window = order[index_of(title, order)][0]
        below = order[index_of(opener, order)][0]
        wx, wy, ww, wh = geometry(window)
        bx, by, _, _ = geometry(below)
        px, py = bx + beside[0], by + beside[1]
        if wx <= px < wx + ww and wy <= py < wy + wh:
            raise DriveError(f"({px}, {py}) of '{opener}' lies under '{title}'")
        log(f"click '{opener}' beside '{title}' at ({px}, {py})")
        self.app.screen.click_at(px, py)
        wait(f"'{opener}' did not take the focus from the click", lambda: active() == below)
        time.sleep(0.3)
        order = stacking()
        if index_of(title, order) is None or index_of(title, order) < index_of(opener, order):
            raise DriveError(f"'{title}' fell below '{opener}' after a click on it; {describe()}")
        log(f"ok: '{title}' stays above '{opener}' that has the focus")

    def is_open(self, title):
        return any(n == title for _, n in stacking())

    def leave(self, opening):
        if opening.leave is None:
            # The close box: the window manager is asked to close the window (_NET_CLOSE_WINDOW).
            window = stacking()[index_of(opening.title, stacking())][0]
            x("wmctrl", "-i", "-c", f"0x{window:x}")
        else:
            self.click(opening.title, opening.leave)
        wait(f"'{opening.title}' did not close", lambda: not self.is_open(opening.title))
        log(f"ok: '{opening.title}' left")

    def walk(self, openings, chain):
        for opening in openings:
            opener = chain[-1]
            self.click(opener, opening.button)
            self.in_front(opening.title, chain)
            log(f"ok: '{opening.title}' from '{opener}' ({opening.button}) is in front with the focus")
            self.checked += 1
            if opening.on_top:
                self.stays_above(opening.title, opener, opening.beside)
            self.walk(opening.inner, chain + [opening.title])
            self.leave(opening)

    def run(self):
        log(f"window manager: {WM}")
        self.process, self.app = start_hotel(self.hotel, self.data, self.home, log)
        self.app.window(MAIN, timeout=30)
        self.in_front(MAIN, [])
        log("ok: the main window is shown with the focus")
        self.walk(OPENINGS, [MAIN])
        log(f"{self.checked} windows opened in front with the focus under {WM}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    hotel, demo_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    return run_script(lambda work: Stacking(hotel, demo_dir, work), "lodgera-stacking-", f"PASSED under {WM}",
                      f"FAILED under {WM}")


if __name__ == "__main__":
    sys.exit(main())
