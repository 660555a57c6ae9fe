#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
"""Reads the running program's AT-SPI tree as a screen reader would.

atspi_probe.py tree          -- waits until the main window and its controls
                                are there, each found by role and name.
atspi_probe.py find ROLE NAME [ROW]
                             -- prints where the control of that role and
                                name is on the screen, "X Y W H", or its
                                list's row ROW (0 the first).
atspi_probe.py boxes ROLE NAME [ROLE NAME...]
                             -- the same for several controls, a line each.
atspi_probe.py listen READY  -- creates the file READY once it listens, then
                                waits for the verdict text and its
                                name-change event.
"""
import pathlib
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = [
    (pyatspi.ROLE_LIST, "Select a Month:"),
    (pyatspi.ROLE_LIST, "Select a Date:"),
    (pyatspi.ROLE_TEXT, "Enter a Year between 1901 and 2099:"),
    (pyatspi.ROLE_PUSH_BUTTON, "OK"),
    (pyatspi.ROLE_PUSH_BUTTON, "About..."),
    (pyatspi.ROLE_PUSH_BUTTON, "Help"),
    (pyatspi.ROLE_PUSH_BUTTON, "Close"),
    (pyatspi.ROLE_LABEL, "Select a Month:"),
]
MAIN_WINDOW = "Ruvovaze's Duravari"
VERDICT = "Was/is/will be a Tuesday."


def find_app(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Duravari":
                return app
        time.sleep(0.2)
    sys.exit("FAIL: no accessible application named Duravari")


def walk(node, out):
    """Appends (role, name, node) for the node and all below it."""
    try:
        out.append((node.getRole(), node.name or "", node))
        for child in node:
            if child is not None:
                walk(child, out)
    except Exception:  # a node that went away while walking
        pass


def walk_app(app):
    nodes = []
    walk(app, nodes)
    return nodes


def tree():
    app = find_app(time.time() + 20)
    # The tree fills in as the window comes up: look until all is there.
    deadline = time.time() + 15
    while True:
        nodes = [(r, n) for r, n, _ in walk_app(app)]
        windows = [n for r, n in nodes if r == pyatspi.ROLE_FRAME]
        missing = [(r, n) for r, n in EXPECTED if (r, n) not in nodes]
        if (MAIN_WINDOW in windows and not missing) or time.time() > deadline:
            break
        time.sleep(0.2)
    if MAIN_WINDOW not in windows:
        sys.exit(f"FAIL: main window not found, frames: {windows}")
    for role, name in missing:
        sys.exit(f"FAIL: no {pyatspi.Role(role)} named {name!r} in {nodes}")
    print(f"ok: {len(EXPECTED)} controls found by name")


def find(pairs, row=None):
    """Prints "X Y W H" for each (role, name), or for the row of the one."""
    app = find_app(time.time() + 20)
    deadline = time.time() + 10
    for role, name in pairs:
        # By the role's number: the name a toolkit gives it may differ
        # ("push button", "button").
        wanted = getattr(pyatspi, "ROLE_" + role.upper().replace(" ", "_"))
        while (box := extents(app, wanted, name, row)) is None:
            if time.time() > deadline:
                which = f" with a row {row}" if row is not None else ""
                sys.exit(f"FAIL: no {role} named {name!r}{which}")
            time.sleep(0.2)
        print(box.x, box.y, box.width, box.height)


def extents(app, role, name, row):
    for node in [x for r, n, x in walk_app(app) if n == name and r == role]:
        if row is not None:
            items = [c for c in node if c is not None and c.getRole() == pyatspi.ROLE_LIST_ITEM]
            if row >= len(items):
                continue
            node = items[row]
        return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return None


def listen(ready):
    app = find_app(time.time() + 20)
    events = []

    def on_event(event):
        if event.source is not None and event.source.name == VERDICT:
            events.append(event.type)

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    pathlib.Path(ready).touch()
    context = GLib.MainContext.default()
    deadline = time.time() + 10
    found = False
    while time.time() < deadline and not (found and events):
        while context.pending():
            context.iteration(False)
        found = any(r == pyatspi.ROLE_LABEL and n == VERDICT for r, n, _ in walk_app(app))
        time.sleep(0.05)
    if not found:
        sys.exit("FAIL: the verdict text is not in the accessible tree")
    if not events:
        sys.exit("FAIL: no name-change event announced the verdict")
    print("ok: verdict read and announced")


def main():
    match sys.argv[1:]:
        case ["tree"]:
            tree()
        case ["find", role, name]:
            find([(role, name)])
        case ["find", role, name, row]:
            find([(role, name)], int(row))
        case ["boxes", *pairs] if pairs and len(pairs) % 2 == 0:
            find(zip(pairs[::2], pairs[1::2]))
        case ["listen", ready]:
            listen(ready)
        case _:
            sys.exit(__doc__)


main()
