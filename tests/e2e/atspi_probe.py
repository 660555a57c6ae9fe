#!/usr/bin/python3
"""Reads the running program's AT-SPI tree as a screen reader would.

atspi_probe.py XDOTOOL_SCRIPT -- finds the controls by name, runs the given
shell commands (real X input that makes a query), and waits for the verdict
text and its name-change event.
"""
import subprocess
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
VERDICT = "Was/is/will be a Tuesday."


def find_app(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Duravari":
                return app
        time.sleep(0.2)
    return None


def walk(node, out):
    try:
        out.append((node.getRole(), node.name or ""))
        for child in node:
            if child is not None:
                walk(child, out)
    except Exception:  # a node that went away while walking
        pass


def main():
    app = find_app(time.time() + 20)
    if app is None:
        sys.exit("FAIL: no accessible application named Duravari")
    # The tree fills in as the window comes up: look until all is there.
    deadline = time.time() + 15
    while True:
        nodes = []
        walk(app, nodes)
        windows = [n for r, n in nodes if r == pyatspi.ROLE_FRAME]
        missing = [(r, n) for r, n in EXPECTED if (r, n) not in nodes]
        if ("Ruvovaze's Duravari" in windows and not missing) or time.time() > deadline:
            break
        time.sleep(0.2)
    if "Ruvovaze's Duravari" not in windows:
        sys.exit(f"FAIL: main window not found, frames: {windows}")
    for role, name in missing:
        sys.exit(f"FAIL: no {pyatspi.Role(role)} named {name!r} in {nodes}")

    events = []

    def on_event(event):
        if event.source is not None and event.source.name == VERDICT:
            events.append(event.type)

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    subprocess.run(["bash", "-c", sys.argv[1]], check=True)
    context = GLib.MainContext.default()
    deadline = time.time() + 10
    found = False
    while time.time() < deadline and not (found and events):
        while context.pending():
            context.iteration(False)
        nodes = []
        walk(app, nodes)
        found = (pyatspi.ROLE_LABEL, VERDICT) in nodes
        time.sleep(0.05)
    if not found:
        sys.exit("FAIL: the verdict text is not in the accessible tree")
    if not events:
        sys.exit("FAIL: no name-change event announced the verdict")
    print(f"PASS: {len(EXPECTED)} controls found by name; verdict read and announced")


main()
