#!/usr/bin/env python3
"""Reads one cell of a table of a running program through the accessibility
bus (AT-SPI), as a screen reader does.

usage: atspi_read_cell.py APP_PID TABLE_NAME ROW COLUMN EXPECTED [SECONDS]
Walks the accessible tree of the application with that process id, finds the
table of that name, and waits until the text of its cell (ROW, COLUMN),
stripped of blanks, reads EXPECTED. Prints what it found; exit status 0 when it matched.
"""
import sys
import time

import pyatspi


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def find_tables(node, name, depth=0):
    found = []
    if node is None or depth > 12:
        return found
    try:
        if node.getRole() == pyatspi.ROLE_TABLE and node.name == name:
            found.append(node)
        for child in node:
            found.extend(find_tables(child, name, depth + 1))
    except Exception:
        pass
    return found


def cell_text(cell):
    """What a screen reader reads as the cell's text: its text content where
    it has one (a named cell, such as "Kettenblatt 1"), else its name."""
    try:
        text = cell.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return cell.name


def main():
    pid, name, row, col, expected = (int(sys.argv[1]), sys.argv[2], int(sys.argv[3]),
                                     int(sys.argv[4]), sys.argv[5])
    seconds = float(sys.argv[6]) if len(sys.argv) > 6 else 20
    deadline = time.time() + seconds
    seen = "no application with process id %d on the accessibility bus" % pid
    while time.time() < deadline:
        app = find_app(pid)
        if app is not None:
            tables = find_tables(app, name)
            if not tables:
                seen = "no table named %r in %r" % (name, app.name)
            else:
                table = tables[0]
                t = table.queryTable()
                cell = t.getAccessibleAt(row, col)
                text = cell_text(cell).strip() if cell is not None else None
                seen = "table %r (%d x %d), cell (%d, %d): %r, role %s" % (
                    name, t.nRows, t.nColumns, row, col, text,
                    cell.getRoleName() if cell is not None else None)
                if text == expected:
                    print(seen)
                    return 0
        time.sleep(0.3)
    print("not found: " + seen)
    return 1


if __name__ == "__main__":
    sys.exit(main())
