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


def path_of(node, depth=None):
    """The node's name and its holders' (the nearest `depth` of them), outermost first."""
    parts = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        parent = node.parent
        index = node.getIndexInParent() if depth is None else None
        parts.append((node.name or node.getRoleName()) + ("" if index is None else f"#{index}"))
        node = parent
    return " > ".join(reversed(parts if depth is None else parts[:depth]))


def walk(node, problems, counted, parent_role=None):
    role = node.getRole()
    if role in NAMED_ROLES and showing(node) and parent_role not in INNER_PARENTS:
        counted.add(path_of(node))
        state = node.getState()
        # A text that is enabled but cannot be edited is shown text (help, notes), not a field; a
        # field disabled until the record allows it is still one.
        shown_text = state.contains(pyatspi.STATE_ENABLED) and not state.contains(pyatspi.STATE_EDITABLE)
        if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and shown_text:
            pass
        elif not (node.name or "").strip():
            problems.append(f"{NAMED_ROLES[role]} senza nome: {path_of(node, 4)}")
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


def click(frame, caption):
    """Clicks the control with the mouse, where the screen reader says it is (xdotool)."""
    button = wait_for(f"il pulsante «{caption}»", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, caption))
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   check=True)


def press(frame, caption):
    act(f"il pulsante «{caption}»", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, caption))


def check(title, node, report):
    problems, counted = [], set()
    walk(node, problems, counted)
    # Every tab of the window, chosen in turn, as a user moves through them.
    for tabs in collect(node, pyatspi.ROLE_PAGE_TAB_LIST):
        for tab in [t for t in children(tabs) if t.getRole() == pyatspi.ROLE_PAGE_TAB]:
            try:
                tab.queryAction().doAction(0)
            except Exception:
                continue
            time.sleep(0.3)
            walk(node, problems, counted)
    report.append((title, len(counted), sorted(set(problems))))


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
        # The tool of the tool bar, or for a tool that opens a band, the band's first entry.
        for caption, entry in (("Azienda", False), ("Committenti", True), ("Lavoratori", True), ("Nuovo Pos", False)):
            if entry:
                # Its band opens as a menu; the window is its first entry, chosen from the keyboard.
                click(frame, caption)
                time.sleep(0.5)
                subprocess.run(["xdotool", "key", "Down", "Return"], check=True)
            else:
                press(frame, caption)
            # The whole frame, with the window the command opened in front (all of its tabs).
            time.sleep(2.0)
            check(f"Con la finestra di «{caption}»", frame, report)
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
