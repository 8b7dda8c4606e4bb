#!/usr/bin/env python3
"""Reads the text of a named object of a running program through the
accessibility bus (AT-SPI), as a screen reader does.

usage: atspi_read_text.py APP_PID ROLE NAME EXPECTED [SECONDS]
Walks the accessible tree of the application with that process id, finds the
objects of that role name ("label", "combo box", ...) and name, and waits until
the text of one of them (its text content, or else the text of its first child that has one),
stripped of blanks, reads EXPECTED. Prints what it found; exit status 0 when
it matched.
"""
import sys
import time

import pyatspi

from atspi_read_cell import find_app


def find_all(node, role, name, depth=0):
    found = []
    if node is None or depth > 12:
        return found
    try:
        if node.getRoleName() == role and node.name == name:
            found.append(node)
        for child in node:
            found.extend(find_all(child, role, name, depth + 1))
    except Exception:
        pass
    return found


def text_of(node):
    for candidate in [node] + [c for c in node]:
        try:
            text = candidate.queryText()
        except NotImplementedError:
            continue
        return text.getText(0, text.characterCount)
    return None


def main():
    pid, role, name, expected = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 20
    deadline = time.time() + seconds
    seen = "no application with process id %d on the accessibility bus" % pid
    while time.time() < deadline:
        app = find_app(pid)
        if app is not None:
            nodes = find_all(app, role, name)
            if not nodes:
                seen = "no %s named %r in %r" % (role, name, app.name)
            else:
                texts = [text_of(node) for node in nodes]
                seen = "%s %r: texts %r" % (role, name, texts)
                if any(t is not None and t.strip() == expected for t in texts):
                    print(seen)
                    return 0
        time.sleep(0.3)
    print("not found: " + seen)
    return 1


if __name__ == "__main__":
    sys.exit(main())
