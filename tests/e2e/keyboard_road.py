"""The road of one reservation walked by keyboard alone, as a receptionist without a mouse walks it.

The program runs on a virtual X screen under a window manager in a temporary data directory. Every
step is a key stroke sent to the X server with xdotool (Tab, arrows, Return, Space, Escape, typed
text); the accessibility tree is only read, to see where the focus is, what a window shows and which
windows are open. No click, no accessibility action. The road: a new guest saved from the welcome
screen on, a reservation made (guest chosen in the picker, two days added in the calendar, the room
chosen on the plan with the arrow keys and Enter), the guest book generated, the reservation
cancelled, "Konec"; then the keys in the data files, as the clicked road checks them.

Usage (inside run_under_xvfb.sh): keyboard_road.py <hotel binary> <folder holding nofoto.jpg>
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402
from atspi_driver import DriveError, name_of, run_script, role_of, showing, text_of, walk  # noqa: E402
from reservation_road import (FIRST_NAME, NOTE_LINES, ROOM_NAME, SURNAME, Road, date_text, expect,  # noqa: E402
                              log)

# At most this many Tab strokes to reach a control of a window.
MAX_TABS = 80


def has_state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:
        return False


def active_title():
    """The title (_NET_WM_NAME) of the window manager's active window, or "" when there is none."""
    wid = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()
    if not wid:
        return ""
    env = dict(os.environ, LC_ALL="C.UTF-8")
    out = subprocess.run(["xprop", "-id", wid, "-notype", "_NET_WM_NAME"], capture_output=True, text=True,
                         env=env).stdout
    start, end = out.find('"'), out.rfind('"')
    return out[start + 1:end] if 0 <= start < end else ""


class KeyboardRoad(Road):
    # -- keyboard --------------------------------------------------------------------------------

    def keys(self, *keys):
        log(f"keys {' '.join(keys)}")
        self.app.screen.key(*keys)

    def focused(self, window):
        """The control of window that has the keyboard focus, or None. Qt reports the current row
        or cell of a list as focused also while the list itself is not, and the embedded web page
        keeps reporting its document as focused after the keyboard has left it, so a focused
        control that is neither comes first."""
        items = []
        for acc in walk(window, descend=showing):
            if acc is window or not has_state(acc, pyatspi.STATE_FOCUSED):
                continue
            if role_of(acc) in ("table cell", "list item", "tree item", "document web", "document frame"):
                items.append(acc)
            else:
                return acc
        return items[0] if items else None

    def active_window(self, title):
        """Waits until the window titled `title` is open and has the keyboard: the window manager's
        active window (_NET_ACTIVE_WINDOW), and active for the accessibility tree."""
        window = self.app.window(title, exact=True)

        def probe():
            return window if active_title() == title and has_state(window, pyatspi.STATE_ACTIVE) else None

        return self.app.wait_for(f"window '{title}' to be active", probe, 10)

    def wait_focus_change(self, window, before):
        def probe():
            now = self.focused(window)
            return now if now is not None and now != before else None

        try:
            return self.app.wait_for("the focus to move", probe, 2)
        except DriveError:
            return self.focused(window)

    def tab_to(self, window, name, roles=None, prefix=False, backwards=False):
        """Presses Tab (Shift+Tab when backwards) until the focus is on the control named `name`
        (and of one of `roles`)."""

        def matches(acc):
            if acc is None:
                return False
            n = name_of(acc)
            return (n.startswith(name) if prefix else n == name) and (not roles or role_of(acc) in roles)

        current = self.app.wait_for(f"a focused control in '{name_of(window)}'",
                                    lambda: self.focused(window), 10)
        seen = []
        for _ in range(MAX_TABS):
            if matches(current):
                log(f"focus on {role_of(current)} '{name_of(current)}'")
                return current
            seen.append(f"{role_of(current)} '{name_of(current)}'" if current else "nothing")
            self.app.screen.key("shift+Tab" if backwards else "Tab")
            current = self.wait_focus_change(window, current)
        raise DriveError(f"Tab never reached '{name}' in '{name_of(window)}'; it went through: {', '.join(seen)}")

    def press(self, window, name, key="Return"):
        """Tabs to a button and presses it with a key."""
        self.tab_to(window, name, roles=("push button",))
        self.keys(key)

    def type_text(self, acc, text):
        """Types into the focused edit acc. An upper-case letter outside ASCII is sent as Shift with
        its lower-case key (xdotool on a virtual screen may type it as the lower-case letter)."""
        for chunk in self.chunks(text):
            if len(chunk) == 1 and not chunk.isascii() and chunk.isupper():
                before = text_of(acc)
                keysym = "U%04X" % ord(chunk.lower())
                self.app.screen.key(f"shift+{keysym}")
                try:
                    self.app.wait_for(f"{chunk!r} to arrive", lambda: True if text_of(acc) == before + chunk else None, 3)
                    continue
                except DriveError:
                    arrived = text_of(acc)[len(before):]
                    log(f"note: shift+{keysym} gave {arrived!r}; typing {chunk!r} instead")
                    for _ in arrived:
                        self.app.screen.key("BackSpace")
            self.app.screen.type_into(acc, chunk)

    @staticmethod
    def chunks(text):
        out = []
        for c in text:
            special = not c.isascii() and c.isupper()
            if special or not out or out[-1][-1:] and not out[-1][-1].isascii() and out[-1][-1].isupper():
                out.append(c)
            else:
                out[-1] += c
        return out

    def fill(self, window, name, text):
        edit = self.tab_to(window, name, roles=("text", "entry", "paragraph"))
        self.type_text(edit, text)
        self.app.wait_for(f"'{name}' to read {text!r}", lambda: True if text_of(edit) == text else None, 5)
        log(f"ok: '{name}' reads {text!r}")
        return edit

    def answer_by_key(self, text):
        box, shown = self.app.message_box()
        expect(text in shown, f"message box says {text!r} (it says {shown!r})")
        self.keys("Return")
        self.app.wait_for("the message box to close", lambda: None if self.app.message_boxes() else True, 10,
                          allow_boxes=True)

    # -- the road --------------------------------------------------------------------------------

    def step1_main_window(self):
        self.app.window("Lodgera 1.0", timeout=30)
        self.main = self.active_window(name_of(self.app.window("Lodgera 1.0")))
        log("1. the main window is shown and has the keyboard")

    def step2_new_guest(self):
        self.press(self.main, "Nový host")
        card = self.active_window("Karta hosta")
        log("2. the guest card is open and active")
        self.fill(card, "Příjmení:", SURNAME)
        self.fill(card, "Jméno:", FIRST_NAME)
        note = self.tab_to(card, "Poznámka:", roles=("text", "paragraph"))
        for i, line in enumerate(NOTE_LINES):
            if i:
                self.keys("Return")  # a line break in the note
            self.type_text(note, line)
        expect(text_of(note) == "\n".join(NOTE_LINES), "the note holds both lines")
        # Tab leaves the note without typing a tab character.
        self.keys("Tab")
        self.wait_focus_change(card, note)
        expect("\t" not in text_of(note), "Tab moved on from the note and typed nothing into it")
        self.press(card, "OK / Uložit")
        self.app.window_gone("Karta hosta")
        log("2. guest saved with Enter on 'OK / Uložit', card closed")

    def step3_reserve(self):
        self.active_window(name_of(self.main))
        self.press(self.main, "REZERVACE")
        menu = self.active_window("Správa rezervací")
        self.press(menu, "Vytvořit rezervaci")
        create = self.active_window("Vytvoření rezervace")
        log("3. create-reservation window is open")

        # Step 1: the guest, chosen with Enter on the picker's row.
        self.press(create, "Zvolit Hosta")
        picker = self.active_window("Výběr hosta")
        guests = self.tab_to(picker, "Seznam hostů")
        self.keys("Down")
        self.app.wait_for("a guest row to be current", lambda: self.row_with(guests, SURNAME), 5)
        self.keys("Return")
        self.app.window_gone("Výběr hosta")
        card = self.active_window("Karta hosta")
        expect(text_of(self.app.control(card, "Příjmení:", roles=("text",))) == SURNAME,
               "Enter on the row opened the card of the chosen guest")
        self.keys("Escape")  # "Zrušit": the card closes without writing
        self.app.window_gone("Karta hosta")
        create = self.active_window("Vytvoření rezervace")
        self.app.control(create, f"{SURNAME} {FIRST_NAME}", roles=("label",))
        log("3. step 1 done by keyboard")

        # Step 2: two days, Enter on today and Space on the other day in the calendar.
        self.tab_to(create, "Kalendář", roles=("table",))
        self.keys("Return")
        self.app.wait_for(f"day {date_text(self.today)} in the list",
                          lambda: self.day_list_item(create, date_text(self.today)), 5)
        self.keys("Right" if self.other > self.today else "Left")
        self.keys("space")
        self.app.wait_for(f"day {date_text(self.other)} in the list",
                          lambda: self.day_list_item(create, date_text(self.other)), 5)
        log(f"3. step 2 lists {date_text(self.today)} and {date_text(self.other)}")

        # Step 3: the room, reached on the plan with the arrow keys and chosen with Enter.
        self.press(create, "Zvolit Pokoj")
        reception = self.active_window("Recepce")
        tile = self.app.wait_for("a focused tile", lambda: self.focused(reception), 10)
        log(f"the plan opens with the focus on '{name_of(tile)}'")
        for key, expected in (("Right", "102"), ("Up", None), ("Down", "102"), ("Left", ROOM_NAME)):
            before = self.focused(reception)
            self.keys(key)
            now = self.wait_focus_change(reception, before)
            if expected is not None:
                expect(name_of(now).startswith(expected + ", "), f"{key} moves to tile '{name_of(now)}'")
        expect(name_of(self.focused(reception)) == f"{ROOM_NAME}, volno", "the tile names its room and status")
        self.keys("Return")
        self.app.window_gone("Recepce")
        create = self.active_window("Vytvoření rezervace")
        self.app.control(create, ROOM_NAME, roles=("label",))
        log(f"3. step 3 shows room '{ROOM_NAME}'")
        for step in ("Krok 1.", "Krok 2.", "Krok 3."):
            self.app.control(create, f"{step} hotovo", roles=("label",))
        log("3. the step labels say 'hotovo'")

        self.press(create, "Zarezervovat!")
        self.answer_by_key("Rezervace byla úspěšně provedena!")
        self.app.window_gone("Vytvoření rezervace")
        menu = self.active_window("Správa rezervací")
        self.keys("Escape")
        self.app.window_gone("Správa rezervací")
        log("3. reservation stored; Escape left the menu")

    def row_with(self, table, text):
        for acc in walk(table):
            if role_of(acc) in ("table cell", "tree item", "list item") and name_of(acc) == text and \
                    has_state(acc, pyatspi.STATE_SELECTED):
                return acc
        return None

    def step5_guest_book(self):
        report = os.path.join(self.data, "report.pdf")
        self.active_window(name_of(self.main))
        self.press(self.main, "Tisk")
        printing = self.active_window("Tiskové výstupy")
        self.press(printing, "Vygenerovat")
        self.app.wait_for("report.pdf", lambda: True if os.path.exists(report) else None, 10)
        time.sleep(0.5)
        text = subprocess.run(["pdftotext", "-layout", report, "-"], check=True, capture_output=True,
                              text=True).stdout
        expect(SURNAME in text and FIRST_NAME in text, "the guest book names the guest")
        for day in self.days:
            expect(date_text(day) in text, f"the guest book lists {date_text(day)}")
        self.leave_print_window(printing)

    def leave_print_window(self, printing):
        """Leaves the print window with Escape, which presses its leaving button "OK"."""
        leave = [a for a in walk(printing, descend=showing) if role_of(a) == "push button" and name_of(a) == "OK"]
        expect(bool(leave), "the print window has its leaving button 'OK'")
        self.keys("Escape")
        self.app.window_gone("Tiskové výstupy")
        log("5. guest book generated, print window left")

    def step6_cancel(self):
        self.active_window(name_of(self.main))
        self.press(self.main, "REZERVACE")
        menu = self.active_window("Správa rezervací")
        self.press(menu, "Zrušit rezervaci")
        cancel = self.active_window("Zrušení rezervace")
        rows = self.tab_to(cancel, "Seznam rezervací")
        # Home makes the first row current, Space selects it (the list may show a current row unselected).
        self.keys("Home", "space")
        self.app.wait_for("reservation 1 to be selected", lambda: self.row_with(rows, "1"), 5)
        self.press(cancel, "Zrušit rezervaci")
        self.answer_by_key("Akce byla v pořádku provedena.")
        self.app.wait_for("the cancelled reservation to leave the list",
                          lambda: None if any(role_of(a) in ("table cell", "tree item") and name_of(a) == "1"
                                              for a in walk(cancel)) else True, 5)
        cancel = self.active_window("Zrušení rezervace")
        self.keys("Escape")
        self.app.window_gone("Zrušení rezervace")
        self.active_window("Správa rezervací")
        self.keys("Escape")
        self.app.window_gone("Správa rezervací")
        log("6. reservation cancelled; Escape left both windows")

    def step7_exit(self):
        self.active_window(name_of(self.main))
        self.tab_to(self.main, "Konec", roles=("push button",))
        self.keys("space")
        started = time.monotonic()
        try:
            code = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise DriveError("the program still runs 5 s after 'Konec'")
        expect(time.monotonic() - started <= 2.0, f"the program ended after Space on 'Konec' (code {code})")
        expect(code == 0, "the program ended with exit code 0")

    def run(self):
        self.start()
        self.step1_main_window()
        self.step2_new_guest()
        self.step3_reserve()
        self.step5_guest_book()
        self.step6_cancel()
        self.step7_exit()
        self.check_files()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    hotel, demo_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    return run_script(lambda work: KeyboardRoad(hotel, demo_dir, work), "lodgera-keys-",
                      "PASSED: the whole road by keyboard")

if __name__ == "__main__":
    sys.exit(main())
