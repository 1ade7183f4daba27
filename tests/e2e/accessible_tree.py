"""The main window as a screen reader sees it, through the AT-SPI bus.

accessible_tree.py PID check   - every tab, grid, size bar, button, link and the result box is
                                 there by role and name; prints the screen position of the
                                 determinant's first cell
accessible_tree.py PID compute - presses "Oblicz wyznacznik" and prints the result box's text
accessible_tree.py PID message - prints the texts of the program's message box, one a line
"""
import re
import sys
import time

import pyatspi


def program(pid):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    sys.exit(f"FAIL: no accessible application with pid {pid} on the bus")


def walk(node, found):
    for child in node:
        if child is None:
            continue
        found.append((child.getRoleName(), child.name, child))
        walk(child, found)
    return found


def only(found, role, name):
    hits = [node for r, n, node in found if r == role and n == name]
    if len(hits) != 1:
        sys.exit(f"FAIL: {len(hits)} {role} named '{name}', expected one")
    return hits[0]


def check(found):
    for tab in ["Wyznacznik", "Transponowanie", "Odwracanie", "Mnożenie", "Układ równań"]:
        only(found, "page tab", tab)
    for button in ["Oblicz wyznacznik", "Transponowanie", "Odwróć macierz", "Mnożenie",
                   "Rozwiąż układ", "Rząd i postać schodkowa"]:
        only(found, "push button", button)
    only(found, "text", "det A")
    for link in ["Ustawienia programu", "o programie", "Pomoc"]:
        names = [n for r, n, _ in found if n == link]
        if not names:
            sys.exit(f"FAIL: no control named '{link}'")

    grids = sorted(n for r, n, _ in found if r == "table")
    corners = sorted(re.sub(r"^Macierz (.*), \d+ × \d+$", r"\1", n) for n in grids)
    expected = sorted(["A", "A", "A", "A", "A(Tr)", "A(-1)", "B", "A*B", "A", "B", "X"])
    if corners != expected:
        sys.exit(f"FAIL: grids named {grids}")
    if "Macierz A, 2 × 2" not in grids:
        sys.exit(f"FAIL: the determinant's grid does not say its size: {grids}")

    bars = sorted(n for r, n, _ in found if r == "scroll bar" and n)
    expected_bars = sorted([
        "Stopień macierzy A", "Stopień macierzy A",
        "Liczba wierszy macierzy A", "Liczba kolumn macierzy A",
        "Liczba wierszy macierzy A", "Liczba kolumn macierzy A i wierszy macierzy B",
        "Liczba kolumn macierzy B",
        "Liczba wierszy macierzy A i wierszy macierzy B", "Liczba kolumn macierzy A",
        "Liczba kolumn macierzy B"])
    if bars != expected_bars:
        sys.exit(f"FAIL: size bars named {bars}")

    cells = [n for r, n, _ in found if r == "table cell" and n.startswith("Wiersz 1, kolumna 2")]
    if not cells:
        sys.exit("FAIL: no cell named by its row and column")

    # Where the bus says the determinant's first cell is, for the pointer to click.
    grid = [node for r, n, node in found if r == "table" and n == "Macierz A, 2 × 2"][0]
    cell = [c for c in grid if c is not None and c.name == "Wiersz 1, kolumna 1"][0]
    box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x + box.width // 2, box.y + box.height // 2)


def press(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if wanted not in names:
        sys.exit(f"FAIL: '{node.name}' offers {names}, not {wanted}")
    action.doAction(names.index(wanted))


def compute(found):
    press(only(found, "push button", "Oblicz wyznacznik"), "Press")
    time.sleep(1)
    box = only(walk(app, []), "text", "det A").queryText()
    print(box.getText(0, -1))


def message(found):
    boxes = [node for r, n, node in found if r in ("alert", "dialog") and n == "Tabulon"]
    if len(boxes) != 1:
        sys.exit(f"FAIL: {len(boxes)} message boxes named 'Tabulon', expected one")
    for role, name, _ in walk(boxes[0], []):
        if role == "label" and name:
            print(name)


pid, mode = int(sys.argv[1]), sys.argv[2]
app = program(pid)
found = walk(app, [])
{"check": check, "compute": compute, "message": message}[mode](found)
