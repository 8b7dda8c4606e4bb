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
       atspi_dialog.py choose TITLE_REGEX ITEM [SECONDS]
         chooses ITEM in the combo box of that window that lists it, as a
         screen reader user does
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


def combo_choose(node, item, depth=0):
    """Chooses the entry named `item` in the first combo box below `node`
    that lists it; true when one did."""
    if node is None or depth > 40:
        return False
    try:
        if node.getRole() == pyatspi.ROLE_COMBO_BOX:
            entries = []
            for child in node:
                if child is not None and child.getRole() == pyatspi.ROLE_MENU:
                    entries.extend(c.name.strip() for c in child)
                elif child is not None:
                    entries.append(child.name.strip())
            if item in entries:
                node.querySelection().selectChild(entries.index(item))
                return True
        for child in node:
            if combo_choose(child, item, depth + 1):
                return True
    except Exception:
        pass
    return False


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
                # GTK shows a filter's name with the space before its
                # patterns.
                shown.update(s.strip() for s in texts(window))
            last = ", ".join(sorted(s for s in shown if len(s) < 80))
            if all(n in shown for n in wanted) and not any(n in shown for n in absent):
                print(last)
                return 0
        if command == "choose" and found:
            if any(combo_choose(window, args[2]) for window in found):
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
