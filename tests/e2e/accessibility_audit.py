"""Accessibility audit of the real hotel program: every window, as a screen reader meets it.

The program runs on a virtual X screen in a scratch data directory. The audit opens each window
from its button (through the buttons' accessible press actions: this test is about what a screen
reader is told, not about the road), turns every page of its page controls, and checks every
control a person can use:
  - it has a name a person would say (not empty, not a program identifier such as "JmenoPokoje",
    "chattext" or "ListBox1");
  - it can take the keyboard focus;
  - it has at least one action;
and every top-level window is a frame or a dialog named by its caption. Controls on the short
allow-list below pass with the reason given there. It prints "controls fully described: N / M"
and fails when any control or window falls short.

Usage (inside run_under_xvfb.sh): accessibility_audit.py <hotel binary> <folder holding nofoto.jpg>
"""

import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402
from atspi_driver import log, DriveError, _children, name_of, role_of, showing, start_hotel, walk  # noqa: E402


ROOMS_DAT = """[DefaultsRooms]
Room1Name=101
Room1Status=FREE
Room2Name=102
Room2Status=FULL
Room22Name=201
Room22Status=CLEAN
"""
HOTEL_INI = """[Floors]
Floor0Name=Přízemí
Floor1Name=1. patro
"""
CLIENTS_DAT = """[Global]
Clients=2
[Client_2]
SurName=Nováková
FirstName=Eva
"""

# Roles of controls a person acts on. List rows and table cells belong to their list, which is
# the control that takes the focus; scroll bars belong to the control they scroll.
INTERACTIVE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text", "entry",
    "password text", "spin button", "slider", "list", "list box", "table", "tree table", "tree",
    "page tab", "link", "menu item", "date editor", "calendar",
}
# Parts of a control, used through the control that holds them: rows, cells and headers of a list,
# the scroll bars of a list or an edit.
PART_ROLES = {
    "table cell", "list item", "tree item", "scroll bar", "table column header", "table row header",
    "column header", "row header", "header",
}
# Displays a person reads but does not act on.
DISPLAY_ROLES = {"progress bar", "label", "static", "status bar", "image", "filler", "panel", "frame", "dialog"}
# Controls that show a caption of their own, which is their name; the others (edits, lists,
# calendars) get a name only from a label beside them, or from the program's identifier.
CAPTIONED_ROLES = {"push button", "toggle button", "check box", "radio button", "page tab", "link", "menu item"}
WINDOW_ROLES = {"frame", "dialog"}

# (window title, role, name) -> why the control may fall short. Qt reports no action for a
# disabled control; these are the controls the program keeps disabled for good.
MAIN = "Lodgera 1.0 — recepční systém pro hotely a penziony, tým Lodgera"
ALLOWED = {
    (MAIN, "text", "Zpráva"): "the web chat is disabled: it needs a chat server the program does not have",
    (MAIN, "combo box", "Komu"): "the web chat is disabled: it needs a chat server the program does not have",
    ("Karta hosta", "push button", "Poslat e-mail"): "mail from the guest card is kept disabled",
    ("Karta hosta", "push button", "Odeslaná pošta"): "mail from the guest card is kept disabled",
    ("Přehled rezervací", "radio button", "Dnešní"): "the overview's filters are kept disabled: every active "
                                                    "reservation is listed",
    ("Přehled rezervací", "radio button", "Budoucí"): "the overview's filters are kept disabled: every active "
                                                     "reservation is listed",
    ("Nastavení systému", "check box", "Automaticky zjišťovat nové verze"): "automatic updates are kept disabled",
    ("Nastavení systému", "check box", "Automaticky stahovat rezervace z webu"): "web downloads are kept disabled",
    ("Nastavení systému", "check box", "Používat hlasovou navigaci"): "voice navigation is kept disabled",
    ("Nastavení systému", "push button", "Přidat"): "the price-list page is kept disabled",
    ("Nastavení systému", "push button", "Odebrat"): "the price-list page is kept disabled",
    ("Nastavení systému", "text", "Cena:"): "the price-list page is kept disabled",
    ("Nastavení systému", "push button", "-"): "the price-list page is kept disabled",
    ("Nastavení systému", "push button", "+"): "the price-list page is kept disabled",
    ("Nastavení systému", "push button", "Uložit změny"): "the price-list page is kept disabled",
    # The guest book page's own radio buttons pass; these are the ones of the cleaning and
    # management pages, whose tabs are hidden and disabled (Qt still lists their tabs).
    ("Tiskové výstupy", "radio button", "Všechny dny"): "pages of outputs that do not exist are kept disabled",
    ("Tiskové výstupy", "radio button", "Vybraný den"): "pages of outputs that do not exist are kept disabled",
}

# A program identifier: one word of ASCII letters, digits and underscores that is written
# together from several words (JmenoPokoje, chatkomu), numbered (ListBox1, Memo1) or all lower
# case (log, prehled): names a programmer gives, never a person.
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def human_name(name, captioned=True):
    """A name a person would say. An uncaptioned control named by a lower-case word without
    diacritics ("log", "klienti") carries its identifier; a caption may be a lower-case word
    ("prosinec" on a calendar's month button)."""
    if not name.strip():
        return False
    if not IDENTIFIER.match(name):
        return True
    if re.search(r"[a-z][A-Z]", name) or re.search(r"[A-Za-z_]\d+$", name) or "_" in name:
        return False
    if not captioned and name.islower() and len(name) > 1:
        return False
    return True


def write_cp1250(path, text):
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1250"))


def actions_of(acc):
    try:
        action = acc.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except Exception:
        return []


LIST_ROLES = {"list", "list box", "table", "tree", "tree table"}


def row_actions(acc):
    """A list is acted on through its rows: true when it is a list whose first rows have an action,
    or a list without rows yet (judged by its name and focus alone)."""
    if role_of(acc) not in LIST_ROLES:
        return False
    rows = [c for c in _children(acc)[:40] if role_of(c) in ("table cell", "list item", "tree item")]
    return not rows or any(actions_of(c) for c in rows)


def states_of(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def editable(acc):
    s = states_of(acc)
    return s is not None and s.contains(pyatspi.STATE_EDITABLE)


def interactive(acc, parent_role=""):
    role = role_of(acc)
    if role in PART_ROLES or role in DISPLAY_ROLES:
        return False
    # The edit line of an editable combo box or a spin box is part of it.
    if parent_role in ("combo box", "spin button"):
        return False
    if role in INTERACTIVE_ROLES:
        return True
    # A multi-line edit reports itself as a paragraph or text; a read-only one is shown text.
    if role == "paragraph" and editable(acc):
        return True
    # Anything else with an action besides taking the focus is pressed by a person.
    return any(a not in ("SetFocus", "setFocus") for a in actions_of(acc))


def turn_to(tabs, tab, index):
    """Shows the page of a tab; false when it cannot be shown (a disabled page)."""
    s = states_of(tab)
    if s is not None and not s.contains(pyatspi.STATE_ENABLED):
        return False
    try:
        action = tab.queryAction()
        if action.nActions:
            action.doAction(0)
            return True
    except Exception:
        pass
    try:
        return bool(tabs.querySelection().selectChild(index))
    except Exception:
        return False


class Audit:
    def __init__(self, hotel, demo_dir, work):
        self.hotel = hotel
        self.data = os.path.join(work, "data")
        os.makedirs(self.data)
        write_cp1250(os.path.join(self.data, "Rooms.dat"), ROOMS_DAT)
        write_cp1250(os.path.join(self.data, "hotel.ini"), HOTEL_INI)
        write_cp1250(os.path.join(self.data, "Clients.dat"), CLIENTS_DAT)
        shutil.copy(os.path.join(demo_dir, "nofoto.jpg"), self.data)
        self.home = os.path.join(work, "home")
        os.makedirs(self.home)
        self.process = None
        self.app = None
        self.seen = {}  # (window, path) -> (role, name, problems)
        self.window_problems = []

    def start(self):
        self.process, self.app = start_hotel(self.hotel, self.data, self.home, log)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # -- acting ----------------------------------------------------------------------------------

    def press(self, window, name):
        """Presses a control by its press action; the name may be the start of the control's name
        (a tile's name goes on with its status)."""
        control = self.app.control(window, name, where=lambda a: bool(actions_of(a)), exact=False,
                                   roles=("push button", "toggle button"))
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = next((i for i, n in enumerate(names) if n.lower() == "press"), 0)
        log(f"press '{name_of(control)}' in '{name_of(window)}'")
        action.doAction(index)

    def open(self, window, button, title):
        self.press(window, button)
        return self.app.window(title, exact=True)

    # -- checking --------------------------------------------------------------------------------

    def check_window(self, window):
        title = name_of(window)
        role = role_of(window)
        if role not in WINDOW_ROLES:
            self.window_problems.append(f"window '{title}' reports the role '{role}', not frame or dialog")
        if not human_name(title):
            self.window_problems.append(f"window of role '{role}' has no caption for a name ('{title}')")
        self.walk_controls(window, title)
        # Each page of each page control, turned by its tab's action (or the tab list's selection).
        for tabs in [a for a in walk(window, descend=showing) if role_of(a) == "page tab list" and showing(a)]:
            pages = [t for t in _children(tabs) if role_of(t) == "page tab"]
            for i, tab in enumerate(pages):
                if not turn_to(tabs, tab, i):
                    continue
                time.sleep(0.3)
                self.walk_controls(window, title)
            if pages:
                turn_to(tabs, pages[0], 0)

    def walk_controls(self, window, title):
        def visit(acc, path):
            parent_role = role_of(acc)
            for i, child in enumerate(_children(acc)):
                if not showing(child):
                    continue
                child_path = path + (i,)
                if interactive(child, parent_role):
                    self.record(title, child_path, child)
                visit(child, child_path)

        visit(window, ())

    def record(self, title, path, acc):
        key = (title, path)
        role = role_of(acc)
        name = name_of(acc)
        problems = []
        if not human_name(name, role in CAPTIONED_ROLES):
            problems.append("no human name" if not name.strip() else "identifier for a name")
        s = states_of(acc)
        if s is None or not s.contains(pyatspi.STATE_FOCUSABLE):
            problems.append("takes no focus")
        if not actions_of(acc) and not row_actions(acc):
            problems.append("no action")
        if key in self.seen and self.seen[key][0] == role:
            return
        if s is not None and not s.contains(pyatspi.STATE_ENABLED):
            name_shown = name + " [disabled]"
        else:
            name_shown = name
        self.seen[key] = (role, name_shown if os.environ.get("LODGERA_AUDIT_LIST") else name, problems)

    # -- the windows ----------------------------------------------------------------------------

    def run(self):
        self.start()
        main = self.app.window("Lodgera 1.0", timeout=30)
        welcome = self.app.window("Lodgera", exact=True)
        self.check_window(welcome)
        self.check_window(main)

        reception = self.open(main, "Recepce", "Recepce")
        self.check_window(reception)
        room = self.open(reception, "101", "Pokoj")
        self.check_window(room)

        self.check_window(self.open(main, "Nový host", "Karta hosta"))
        self.check_window(self.open(main, "Výběr hosta", "Výběr hosta"))
        menu = self.open(main, "REZERVACE", "Správa rezervací")
        self.check_window(menu)
        self.check_window(self.open(menu, "Přehled rezervací", "Přehled rezervací"))
        self.check_window(self.open(menu, "Vytvořit rezervaci", "Vytvoření rezervace"))
        self.check_window(self.open(menu, "Zrušit rezervaci", "Zrušení rezervace"))
        self.check_window(self.open(menu, "Rezervace z webu", "Synchronizace rezervací s WWW serverem"))
        self.check_window(self.open(main, "Tisk", "Tiskové výstupy"))
        self.check_window(self.open(main, "Nastavení", "Nastavení systému"))
        self.check_window(self.open(main, "Kamery", "Kamery"))

    def report(self):
        total = len(self.seen)
        described = 0
        failures = []
        for (title, _), (role, name, problems) in sorted(self.seen.items()):
            if os.environ.get("LODGERA_AUDIT_LIST"):
                log(f"control: '{title}' {role} '{name}' {', '.join(problems)}")
            if not problems:
                described += 1
                continue
            reason = ALLOWED.get((title, role, name))
            if reason:
                log(f"allowed: '{title}' {role} '{name}' ({', '.join(problems)}): {reason}")
                continue
            failures.append(f"'{title}' {role} '{name}': {', '.join(problems)}")
        log(f"controls fully described: {described} / {total}")
        for problem in self.window_problems:
            log(f"WINDOW: {problem}")
        for failure in failures:
            log(f"CONTROL: {failure}")
        return not failures and not self.window_problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    hotel, demo_dir = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="lodgera-audit-")
    audit = Audit(os.path.abspath(hotel), os.path.abspath(demo_dir), work)
    try:
        audit.run()
        ok = audit.report()
    except DriveError as error:
        log(f"FAILED: {error}")
        return 1
    finally:
        audit.stop()
    shutil.rmtree(work, ignore_errors=True)
    if not ok:
        log("FAILED: controls or windows a screen reader cannot use")
        return 1
    log("PASSED: every window and control is described")
    return 0


if __name__ == "__main__":
    sys.exit(main())
