#!/usr/bin/env python3
"""Looks at the windows of every program on the accessibility bus (AT-SPI), as
a screen reader does: the program's own, and a file dialog that another
process (the desktop portal) shows for it. Each command waits, up to SECONDS
(20 unless given), until what it looks for is there.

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
       atspi_dialog.py cell TITLE_REGEX TABLE ROW COLUMN EXPECTED [SECONDS]
         waits until cell (ROW, COLUMN) of the table named TABLE in that
         window reads EXPECTED: its text, or its name where it has no text
         (a named cell, such as "Kettenblatt 1"), blanks stripped
       atspi_dialog.py items TITLE_REGEX LIST ITEM... [SECONDS]
         waits until the list named LIST in that window holds the ITEMs,
         these and no others, in this order
       atspi_dialog.py text-of TITLE_REGEX ROLE NAME EXPECTED [SECONDS]
         waits until an object of that role name ("label", "combo box", ...)
         and name in that window reads EXPECTED: its text, or else the text
         of its first child that has one, blanks stripped
Exit status 0 when what was waited for came; 1 otherwise, with what was seen
printed; 2 for a wrong command line.
"""
import re
import sys
import time

import pyatspi

# How deep below a window the objects are looked for: far below any window
# of the program or a file dialog, and a stop for a tree that loops.
MAX_DEPTH = 40


def below(node, depth=0):
    """The node and every object below it, depth first. An object that leaves
    the bus while it is read (a dialog closing) ends its branch."""
    if node is None or depth > MAX_DEPTH:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from below(child, depth + 1)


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


def name_of(node):
    """An object's name; empty for one whose program has just left the bus
    (a dialog closing while the list is read)."""
    try:
        return node.name or ""
    except Exception:
        return ""


def role_of(node):
    """An object's role name ("table", "label", ...); empty as name_of."""
    try:
        return node.getRoleName()
    except Exception:
        return ""


def text_content(node):
    """The text of an object that holds one (AT-SPI's text interface); None
    for one that has none."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return None


def matching(title):
    pattern = re.compile(title)
    return [w for w in windows() if pattern.search(name_of(w))]


def texts(window):
    """The names and texts shown in a window (entries, cells, labels)."""
    out = []
    for node in below(window):
        for shown in (name_of(node), text_content(node)):
            if shown:
                out.append(shown)
    return out


def combo_choose(window, item):
    """Chooses the entry named `item` in the first combo box of the window
    that lists it; true when one did."""
    for node in below(window):
        if role_of(node) != "combo box":
            continue
        try:
            entries = []
            for child in node:
                if child is not None and child.getRole() == pyatspi.ROLE_MENU:
                    entries.extend(c.name.strip() for c in child)
                elif child is not None:
                    entries.append(child.name.strip())
            if item in entries:
                node.querySelection().selectChild(entries.index(item))
                return True
        except Exception:
            pass
    return False


# Each command looks once at the windows found and answers (done, what it
# saw): printed when done, reported when its time runs out.

def wait(found):
    return bool(found), name_of(found[0]) if found else ""


def gone(found):
    return not found, ""


def names(found, *rest):
    rest = list(rest)
    wanted = rest[:rest.index("--")] if "--" in rest else rest
    absent = rest[rest.index("--") + 1:] if "--" in rest else []
    shown = set()
    for window in found:
        # GTK shows a filter's name with the space before its patterns.
        shown.update(s.strip() for s in texts(window))
    seen = ", ".join(sorted(s for s in shown if len(s) < 80))
    done = bool(found) and all(n in shown for n in wanted) and not any(n in shown for n in absent)
    return done, seen and "shown: " + seen


def text(found, regex, wanted=True):
    pattern = re.compile(regex)
    shown = [s for window in found for s in texts(window)]
    seen = " | ".join(shown)
    return any(pattern.search(s) for s in shown) == wanted, seen and "shown: " + seen


def notext(found, regex):
    return text(found, regex, wanted=False)


def choose(found, item):
    return any(combo_choose(window, item) for window in found), ""


def cell(found, table_name, row, column, expected):
    row, column = int(row), int(column)
    tables = [node for window in found for node in below(window)
              if role_of(node) == "table" and name_of(node) == table_name]
    if not tables:
        return False, "no table named %r" % table_name
    table = tables[0].queryTable()
    item = table.getAccessibleAt(row, column)
    shown = None
    if item is not None:
        content = text_content(item)
        shown = (content if content is not None else name_of(item)).strip()
    return shown == expected, "table %r (%d x %d), cell (%d, %d): %r, role %s" % (
        table_name, table.nRows, table.nColumns, row, column, shown,
        role_of(item) if item is not None else None)


def items(found, list_name, *expected):
    lists = [node for window in found for node in below(window)
             if role_of(node) in ("list", "list box") and name_of(node) == list_name]
    if not lists:
        return False, "no list named %r" % list_name
    shown = []
    try:
        shown = [name_of(child).strip() for child in lists[0] if child is not None]
    except Exception:
        pass
    return shown == list(expected), "list %r holds %r" % (list_name, shown)


def text_of(found, role, name, expected):
    nodes = [node for window in found for node in below(window)
             if role_of(node) == role and name_of(node) == name]
    if not nodes:
        return False, "no %s named %r" % (role, name)
    shown = []
    for node in nodes:
        candidates = [node]
        try:
            candidates += list(node)
        except Exception:
            pass
        contents = (text_content(c) for c in candidates)
        shown.append(next((c for c in contents if c is not None), None))
    done = any(s is not None and s.strip() == expected for s in shown)
    return done, "%s %r: texts %r" % (role, name, shown)


# The commands with the number of their arguments after TITLE_REGEX (None:
# any number, as for names).
COMMANDS = {
    "wait": (wait, 0),
    "gone": (gone, 0),
    "names": (names, None),
    "text": (text, 1),
    "notext": (notext, 1),
    "choose": (choose, 1),
    "cell": (cell, 4),
    "items": (items, None),
    "text-of": (text_of, 3),
}


def main():
    args = sys.argv[1:]
    if len(args) < 2 or args[0] not in COMMANDS:
        print(__doc__)
        return 2
    command, title, rest = args[0], args[1], args[2:]
    check, count = COMMANDS[command]
    seconds = 20.0
    if count is None:
        # A last argument that is a number is the time (there is a NAME
        # before it).
        if len(rest) > 1 and re.fullmatch(r"[0-9.]+", rest[-1]):
            seconds = float(rest.pop())
    elif len(rest) == count + 1:
        seconds = float(rest.pop())
    elif len(rest) != count:
        print(__doc__)
        return 2
    deadline = time.time() + seconds
    seen = ""
    while time.time() < deadline:
        try:
            done, seen = check(matching(title), *rest)
        except Exception as error:  # a window changing while it is read
            done, seen = False, "%s: %s" % (type(error).__name__, error)
        if done:
            if seen:
                print(seen)
            return 0
        time.sleep(0.3)
    titles = ", ".join('"%s"' % name_of(w) for w in windows())
    print("%s %s: not within %g s (windows: %s)%s" %
          (command, title, seconds, titles, ("; " + seen) if seen else ""))
    return 1


if __name__ == "__main__":
    sys.exit(main())
