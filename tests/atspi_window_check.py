#!/usr/bin/python3
"""The program's own main window as a screen reader sees it over AT-SPI, in a game.

Run inside tests/support/atspi_session.sh with tests/atspi_window_probe as its argument: the
window's board must be a table of 64 cells named by square and content, Tab must bring the
focus to the cursor cell and the arrows move it, and when the other station moves, an event
carrying the move's words must arrive; picking up and moving by keys is told the same way.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_board_check as bus  # noqa: E402  (the listener and its helpers)

import pyatspi  # noqa: E402


def main():
    for kind in bus.LISTENED:
        pyatspi.Registry.registerEventListener(bus.on_event, kind)
    probe = bus.Probe(sys.argv[1])
    check = bus.check
    try:
        app = None

        def appeared():
            nonlocal app
            app = bus.application("qv_atspi_window")
            return app is not None

        check("the program is on the accessibility bus", bus.pump(20, appeared))
        if app is None:
            return
        board = bus.find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == "Board")
        check("the main window's board is a table named Board", board is not None)
        if board is None:
            return
        names = [board.getChildAtIndex(i).name for i in range(board.childCount)]
        check("the board has 64 cells named by square and content",
              names == bus.expected_cells(False))

        bus.mark()
        probe.say("tab board")
        check("Tab to the board focuses the cursor cell on A1",
              bus.focused_cell("A1, white man") is not None)
        bus.mark()
        probe.say("key up")
        check("up moves the focus to A2", bus.focused_cell("A2, empty") is not None)
        bus.mark()
        probe.say("key right")
        check("right moves it to B2", bus.focused_cell("B2, white man") is not None)

        bus.mark()
        probe.say("receive B6 A5")
        check("the other station's move is said", bus.said("Black B6 to A5") is not None)
        check("the cells of the move are named anew",
              bus.wait_event("object:property-change:accessible-name",
                             lambda e: e[2] == "A5, black man, last move") is not None)

        for key in ("up", "right"):
            probe.say("key " + key)
        bus.mark()
        probe.say("key space")
        check("Space on the own piece says so", bus.said("Picked up C3") is not None)
        check("the cell says it is picked up",
              board.getChildAtIndex(5 * 8 + 2).name == "C3, white man, picked up")
        check("its targets are readable",
              board.getChildAtIndex(4 * 8 + 3).name == "D4, empty, target")
        probe.say("key up")
        bus.mark()
        probe.say("key right")
        check("the cursor reaches the target",
              bus.focused_cell("D4, empty, target") is not None)
        bus.mark()
        probe.say("key space")
        check("the own move is told", bus.said("White C3 to D4") is not None)
    finally:
        probe.close()
    if bus.failures:
        print("events seen:")
        for e in bus.events:
            print("  ", e[:5], e[6])


main()
sys.exit(1 if bus.failures else 0)
