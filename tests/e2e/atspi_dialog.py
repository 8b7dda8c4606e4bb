#!/usr/bin/env python3
"""Looks at the windows of every program on the accessibility bus (AT-SPI), as
a screen reader does: the program's own, and a file dialog that another
process (the desktop portal) shows for it.

usage: atspi_dialog.py wait TITLE_REGEX [SECONDS]
         waits for a window whose name matches; prints its name
       atspi_dialog.py gone TITLE_REGEX [SECONDS]
         waits until no such window is left
       atspi_dialog.py names TITLE_REGEX NAME... [-- ABSENT...] [SECONDS]
         waits until the window of that name shows every NAME (as a list
         entry, table cell or label) and none of the ABSENT ones; prints the
         names it shows
       atspi_dialog.py text TITLE_REGEX REGEX [SECONDS]
         waits until a text in that window matches REGEX
       atspi_dialog.py notext TITLE_REGEX REGEX [SECONDS]
         waits until no text in such a window matches REGEX
Exit status 0 when what was waited for came, 1 otherwise.
"""
import re
import sys
import time

import pyatspi

def windows():
    """Every top-level window on the screen, of every application (a hidden
    dialog kept for later use is left out)."""
    found = []
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            for child in app:
                if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
                    found.append(child)
        except Exception:
            pass
    return found


def name_of(window):
    """A window's name; empty for one whose program has just left the bus
    (a dialog closing while the list is read)."""
    try:
        return window.name or ""
    except Exception:
        return ""


def matching(title):
    pattern = re.compile(title)
    return [w for w in windows() if pattern.search(name_of(w))]


def texts(node, depth=0, out=None):
    """The names and texts shown in a window (entries, cells, labels)."""
    if out is None:
        out = []
    if node is None or depth > 40:
        return out
    try:
        if node.name:
            out.append(node.name)
        try:
            text = node.queryText()
            value = text.getText(0, text.characterCount)
            if value:
                out.append(value)
        except Exception:
            pass
        for child in node:
            texts(child, depth + 1, out)
    except Exception:
        pass
    return out


def main():
    args = sys.argv[1:]
    seconds = 20.0
    if args and re.fullmatch(r"[0-9.]+", args[-1]) and len(args) > 2:
        seconds = float(args.pop())
    command, title = args[0], args[1]
    deadline = time.time() + seconds
    last = ""
    while time.time() < deadline:
        found = matching(title)
        if command == "wait" and found:
            print(name_of(found[0]))
            return 0
        if command == "gone" and not found:
            return 0
        if command == "names" and found:
            rest = args[2:]
            wanted = rest[:rest.index("--")] if "--" in rest else rest
            absent = rest[rest.index("--") + 1:] if "--" in rest else []
            shown = set()
            for window in found:
                shown.update(texts(window))
            last = ", ".join(sorted(s for s in shown if len(s) < 80))
            if all(n in shown for n in wanted) and not any(n in shown for n in absent):
                print(last)
                return 0
        if command in ("text", "notext"):
            pattern = re.compile(args[2])
            shown = []
            for window in found:
                shown.extend(texts(window))
            last = " | ".join(shown)
            if any(pattern.search(s) for s in shown) == (command == "text"):
                return 0
        time.sleep(0.3)
    names = ", ".join('"%s"' % name_of(w) for w in windows())
    print("%s %s: not within %g s (windows: %s)%s" %
          (command, title, seconds, names, ("; shown: " + last) if last else ""))
    return 1


if __name__ == "__main__":
    sys.exit(main())
