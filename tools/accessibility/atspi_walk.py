"""Walks the AT-SPI tree of a running Vellaro V2 and reports the controls without a name.

Run by check-atspi inside a private session bus and X server: atspi_walk.py PROGRAM.
"""

import subprocess
import sys
import time

import pyatspi

# Controls a screen reader must be able to name.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON: "pulsante",
    pyatspi.ROLE_TOGGLE_BUTTON: "pulsante",
    pyatspi.ROLE_CHECK_BOX: "casella",
    pyatspi.ROLE_RADIO_BUTTON: "opzione",
    pyatspi.ROLE_MENU_ITEM: "voce di menu",
    pyatspi.ROLE_PAGE_TAB: "scheda",
    pyatspi.ROLE_TABLE: "griglia",
    pyatspi.ROLE_TREE: "albero",
    pyatspi.ROLE_TREE_TABLE: "albero",
    pyatspi.ROLE_LIST: "elenco",
    pyatspi.ROLE_COMBO_BOX: "casella combinata",
    pyatspi.ROLE_SPIN_BUTTON: "campo numerico",
    pyatspi.ROLE_DATE_EDITOR: "data",
    pyatspi.ROLE_TEXT: "campo",
    pyatspi.ROLE_ENTRY: "campo",
    pyatspi.ROLE_PASSWORD_TEXT: "campo",
}
# Parts Qt builds inside other controls, named by the control that holds them.
INNER_PARENTS = {pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_TABLE,
                 pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST}


def wait_for(what, condition, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"check-atspi: {what} non compare")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "vellaro" in app.name.lower():
            return app
    return None


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:  # a control that went away while walking
        return []


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def path_of(node):
    parts = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append(node.name or node.getRoleName())
        node = node.parent
    return " > ".join(reversed(parts[-4:] if len(parts) > 4 else parts))


def walk(node, problems, counted, parent_role=None):
    role = node.getRole()
    if role in NAMED_ROLES and showing(node) and parent_role not in INNER_PARENTS:
        counted[0] += 1
        editable = node.getState().contains(pyatspi.STATE_EDITABLE)
        if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and not editable:
            pass  # read-only text shown, not a field to fill
        elif not (node.name or "").strip():
            problems.append(f"{NAMED_ROLES[role]} senza nome: {path_of(node)}")
    for child in children(node):
        walk(child, problems, counted, role)


def find(node, role, name=None, shown=True):
    if node.getRole() == role and (name is None or node.name == name) and (showing(node) or not shown):
        return node
    for child in children(node):
        hit = find(child, role, name, shown)
        if hit:
            return hit
    return None


def act(what, locate):
    """Finds a control and runs its first action; found again when it went stale meanwhile."""
    def attempt():
        control = locate()
        if control is None:
            return False
        try:
            control.queryAction().doAction(0)
            return True
        except Exception:  # a control replaced since it was found
            return False
    wait_for(what, attempt)


def press(frame, caption):
    act(f"il pulsante «{caption}»", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, caption))


def check(title, node, report):
    problems, counted = [], [0]
    walk(node, problems, counted)
    # Every tab of the window, chosen in turn, as a user moves through them.
    for tabs in [t for t in collect(node, pyatspi.ROLE_PAGE_TAB_LIST)]:
        selection = tabs.querySelection()
        for index in range(tabs.childCount):
            selection.selectChild(index)
            time.sleep(0.3)
            walk(tabs.getChildAtIndex(index), problems, counted)
    report.append((title, counted[0], sorted(set(problems))))


def collect(node, role):
    found = [node] if node.getRole() == role and showing(node) else []
    for child in children(node):
        found += collect(child, role)
    return found


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("il programma", application)
        frame = wait_for("la finestra principale",
                         lambda: next((f for f in children(app) if f.getRole() == pyatspi.ROLE_FRAME
                                       and f.name.startswith("Vellaro")), None))
        time.sleep(1.5)  # the splash and the main window's load
        report = []
        check("Finestra principale", frame, report)
        # The tool of the tool bar; for a tool that opens a band, the band's entry, which a screen
        # reader reaches in the band without opening it.
        for caption, entry in (("Azienda", None), ("Committenti", "Committenti"), ("Lavoratori", "Lavoratori"),
                               ("Nuovo Pos", None)):
            if entry:
                act(f"la voce {entry}", lambda: find(app, pyatspi.ROLE_MENU_ITEM, entry, shown=False))
            else:
                press(frame, caption)
            time.sleep(1.5)
            inner = collect(frame, pyatspi.ROLE_INTERNAL_FRAME)
            target = inner[-1] if inner else frame
            check(f"Finestra «{target.name}»", target, report)
        failed = False
        for title, counted, problems in report:
            print(f"{title}: {counted} controlli con ruolo da nominare, {len(problems)} senza nome")
            for problem in problems:
                print(f"  - {problem}")
            failed = failed or bool(problems)
        return 1 if failed else 0
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
