#!/usr/bin/python3
"""The board and the announcer as a screen reader sees them over AT-SPI.

Run inside tests/support/atspi_session.sh with the probe program as its argument: the probe's
board must be a table of 64 cells named by square and content in the rows and columns the
operator sees, the cursor cell must take the focus as the cursor moves, and an announcement
must show a notice named by its words, on the board and on the chat line.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LISTENED = [
    "object:state-changed:focused",
    "object:property-change:accessible-description",
    "object:property-change:accessible-name",
    "object:text-changed:insert",
    "object:state-changed:showing",
]

events = []
failures = []


def on_event(event):
    """Keeps the event with what its source says when it arrives: Qt's name and description
    change events carry the object, not the new text, so the text is asked for."""
    try:
        name, role = event.source.name, event.source.getRoleName()
        description = event.source.description
    except Exception:  # the object may be gone
        name, role, description = "?", "?", ""
    data = event.any_data if isinstance(event.any_data, str) else None
    events.append((event.type, role, name, event.detail1, data, event.source, description))


def pump(seconds, until=None):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if until is not None and until():
            return True
        if time.time() >= end:
            return until() if until is not None else True
        time.sleep(0.02)


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


class Probe:
    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        line = self.process.stdout.readline().strip()
        if line != "ready":
            raise SystemExit("the probe did not start: %r" % line)

    def say(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline().strip()
        if line != "ok":
            raise SystemExit("the probe did not answer %r: %r" % (command, line))

    def close(self):
        try:
            self.say("quit")
        except (SystemExit, BrokenPipeError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 12:
        return None
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None:
            continue
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def expected_cells(turned, moved=None):
    """The 64 names of the starting position, in screen order; moved is a black man's step
    that has been played, as (from, to)."""
    names = []
    mask = 7 if turned else 0
    for screen_row in range(8):
        for screen_col in range(8):
            row, col = screen_row ^ mask, screen_col ^ mask
            square = "ABCDEFGH"[col] + str(8 - row)
            content = "empty"
            if (row + col) % 2 == 1 and row < 3:
                content = "black man"
            elif (row + col) % 2 == 1 and row > 4:
                content = "white man"
            if moved is not None and square == moved[0]:
                content = "empty, last move"
            elif moved is not None and square == moved[1]:
                content = "black man, last move"
            names.append(square + ", " + content)
    return names


def wait_event(kind, test, seconds=5):
    """The first event since the mark of this kind for which test(role, name, data) holds."""
    start = wait_event.mark
    found = []

    def seen():
        for e in events[start:]:
            if e[0] == kind and test(e):
                found.append(e)
                return True
        return False

    pump(seconds, seen)
    return found[0] if found else None


wait_event.mark = 0


def mark():
    wait_event.mark = len(events)


def focused_cell(name):
    return wait_event("object:state-changed:focused",
                      lambda e: e[1] == "table cell" and e[2] == name and e[3] == 1)


def said(words):
    """A notice named by the words becomes showing: what Orca speaks wherever the focus is."""
    return wait_event("object:state-changed:showing",
                      lambda e: e[1] == "notification" and words in e[2] and e[3] == 1)


def main():
    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(on_event, kind)
    probe = Probe(sys.argv[1])
    try:
        app = None

        def appeared():
            nonlocal app
            app = application("qv_atspi_probe")
            return app is not None

        check("the probe is on the accessibility bus", pump(20, appeared))
        if app is None:
            return
        board = find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == "Board")
        check("the board is a table named Board", board is not None)
        if board is None:
            return
        names = [board.getChildAtIndex(i).name for i in range(board.childCount)]
        check("the board has 64 cells named by square and content", names == expected_cells(False))
        check("the board has no table interface (a reader would read whole rows)",
              "Table" not in pyatspi.listInterfaces(board))
        check("row 5, column 2 is C3", board.getChildAtIndex(5 * 8 + 2).name == "C3, white man")

        mark()
        probe.say("focus board")
        cell = focused_cell("C3, white man")
        check("Tab to the board focuses the cursor cell", cell is not None)
        if cell is not None:
            check("the focused cell says it is focused",
                  cell[5].getState().contains(pyatspi.STATE_FOCUSED))

        mark()
        probe.say("key up")
        check("up moves the focus to C4", focused_cell("C4, empty") is not None)
        mark()
        probe.say("key down")
        check("down moves it back to C3", focused_cell("C3, white man") is not None)

        mark()
        probe.say("receive B6 A5")
        check("the received move is said", said("Black B6 to A5") is not None)
        check("the cells of the move are named anew",
              wait_event("object:property-change:accessible-name",
                         lambda e: e[2] == "A5, black man, last move") is not None)

        mark()
        probe.say("key space")
        check("Space on the own piece says picked up",
              wait_event("object:property-change:accessible-name",
                         lambda e: e[2] == "C3, white man, picked up") is not None)
        check("the targets are readable",
              board.getChildAtIndex(4 * 8 + 3).name == "D4, empty, target")
        mark()
        probe.say("key escape")
        check("Escape puts it back and says so", said("Put back on C3") is not None)

        mark()
        probe.say("focus chat")
        probe.say("announce Game started")
        check("an announcement while the chat line has the focus is said",
              said("Game started") is not None)
        mark()
        probe.say("announce Game started")
        check("the same words again are said again", said("Game started") is not None)

        mark()
        probe.say("focus board")
        probe.say("turn")
        check("the turned board's top row starts with H1, G1",
              wait_event("object:property-change:accessible-name",
                         lambda e: e[2] == "G1, white man") is not None
              and board.getChildAtIndex(0).name == "H1, empty")
        check("the turned table reads as the operator sees it",
              [board.getChildAtIndex(i).name for i in range(64)]
              == expected_cells(True, ("B6", "A5")))
        check("C3 stays focused on the turned board",
              board.getChildAtIndex(2 * 8 + 5).getState().contains(pyatspi.STATE_FOCUSED))
    finally:
        probe.close()
    if failures:
        print("events seen:")
        for e in events:
            print("  ", e[:5], e[6])


# The window check imports the listener and its helpers from here.
if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
