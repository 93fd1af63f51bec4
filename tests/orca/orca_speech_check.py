#!/usr/bin/python3
"""What Orca says while the program is played by keys alone, read from Orca's debug file.

Run by orca_session.sh inside its session: RUNDIR PROGRAM PEER. Starts the accessibility bus,
openbox, Orca with its default settings, the other station PEER (the test engine and the
station N0BBB) and the program as station N0ABC on that engine; presses keys with xdotool as
an operator does and checks Orca's utterances ("SPEECH OUTPUT: '...'" lines): each expected
line is spoken, once, in the order of the events.
"""
import os
import re
import subprocess
import sys
import time

run, program, peer_program = sys.argv[1:4]
debug_file = os.path.join(run, "debug.out")
failures = []
processes = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def start(args, log, **kwargs):
    process = subprocess.Popen(args, stdout=open(os.path.join(run, log), "w"),
                               stderr=subprocess.STDOUT, **kwargs)
    processes.append(process)
    return process


def spoken():
    """Every utterance so far, in order."""
    try:
        with open(debug_file, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    return re.findall(r"SPEECH OUTPUT: '(.*)' ?\{'established", text)


class Mark:
    """The utterances from now on."""

    def __init__(self):
        self.start = len(spoken())

    def since(self):
        return spoken()[self.start:]

    def wait(self, text, seconds=10):
        """Waits until an utterance after the mark holds text; its index, or None."""
        end = time.time() + seconds
        while True:
            for i, line in enumerate(self.since()):
                if text in line:
                    return i
            if time.time() >= end:
                return None
            time.sleep(0.1)


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.5)


def alt(letter):
    # Orca sees the modifier go down on its own, as a person's keyboard sends it.
    subprocess.run(["xdotool", "keydown", "Alt_L"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", letter], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "keyup", "Alt_L"], check=True)
    time.sleep(0.7)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
    time.sleep(0.3)


def expect_in_order(mark, lines, seconds=10, what=""):
    """Each line (a regular expression) spoken once after the mark, in this order; lines said
    together make one utterance."""
    position = 0
    for line in lines:
        end = time.time() + seconds
        found = None
        while found is None:
            found = re.compile(line, re.M).search("\n".join(mark.since()), position)
            if found is not None or time.time() >= end:
                break
            time.sleep(0.1)
        check("%s says %r" % (what, line), found is not None)
        if found is not None:
            position = found.end()
    time.sleep(1.5)
    said = "\n".join(mark.since())
    for line in lines:
        count = len(re.findall(line, said, re.M))
        check("%r is said once (%d)" % (line, count), count == 1)


def typed_line(text, lines, seconds=10, what=""):
    """Types a line into the chat line and sends it; then the lines are said."""
    mark = Mark()
    type_text(text)
    key("Return")
    expect_in_order(mark, lines, seconds, what)


def tab_to(button):
    """Presses Tab until Orca names the button, as an operator finds it by ear."""
    for _ in range(16):
        mark = Mark()
        key("Tab")
        if mark.wait(button + " push button", 1.5) is not None:
            return check("Tab reaches the %s button" % button, True)
    return check("Tab reaches the %s button" % button, False)


class Peer:
    def __init__(self):
        self.process = subprocess.Popen([peer_program], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True,
                                        env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        processes.append(self.process)
        line = self.process.stdout.readline().strip()
        if not line.startswith("port "):
            raise SystemExit("the other station did not start: %r" % line)
        self.port = int(line.split()[1])

    def say(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        return check("the other station: %s (%s)" % (command, answer), answer == "ok")


def main():
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi.log")
    start(["openbox"], "openbox.log")
    time.sleep(1)
    orca = start(["python3", os.path.join(run, "run_orca.py"), "--debug-file=" + debug_file],
                 "orca.log")
    mark = Mark()
    if not check("Orca starts and speaks", mark.wait("Screen reader on", 30) is not None):
        return
    if not check("Orca is still running", orca.poll() is None):
        return

    peer = Peer()
    station = os.path.dirname(program)
    with open(os.path.join(station, "quorvelante.ini"), "w") as ini:
        ini.write("[Station setup]\nIncomingCall=N0ABC\n[TNC setup]\nAGWHost=127.0.0.1\n"
                  "AGWPort=%d\n" % peer.port)
    mark = Mark()
    start([program], "station.log", cwd=station,
          env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    check("the window's title is said", mark.wait("QUORVELANTE", 30) is not None)
    time.sleep(2)

    # A practice game, played from the chat line by typed moves.
    mark = Mark()
    alt("f")
    expect_in_order(mark, ["File menu", "Open game record"], what="the menu")
    mark = Mark()
    key("p")
    expect_in_order(mark, ["Play against the computer", "Your colour:", r"Black \(moves first\)"],
                    what="the practice dialog")
    mark = Mark()
    key("Down")
    check("a new colour is said", mark.wait("White", 5) is not None)
    key("Up")
    mark = Mark()
    key("Tab")
    expect_in_order(mark, ["Computer's level:", "3 - club player"], what="the level")
    mark = Mark()
    key("Return")
    expect_in_order(mark, ["Game started", "A1, white man"], what="the start")

    key("Tab")
    typed_line("b6-c4", ["Pieces move diagonally"], what="a refused move")
    key("ctrl+a", "BackSpace")
    typed_line("b6-a5", ["Black B6 to A5", "White to move", "White [A-H][1-8] to [A-H][1-8]",
                         "Black to move"], seconds=20, what="a move and the computer's answer")

    mark = Mark()
    key("ctrl+i")
    expect_in_order(mark, ["Black to move", "Last move White", "White: Computer",
                           "Black: N0ABC", "Not connected"], what="Ctrl+I")

    # The board: one utterance for one step of the cursor.
    key("shift+Tab")
    time.sleep(1)
    mark = Mark()
    key("Down")
    time.sleep(1.5)
    said = [s for s in mark.since() if s.strip()]
    check("one step down says one square: %r" % said,
          len(said) == 1 and re.match(r"^[A-H][1-8], ", said[0]) is not None)

    # The other station calls, and the operator starts the game from the tool bar, finding
    # the button by ear.
    mark = Mark()
    peer.say("call N0ABC")
    expect_in_order(mark, ["Game stopped", "Link with N0BBB", "Game link with N0BBB"],
                    what="the link, which ends the practice game")
    if not tab_to("New game"):
        return
    mark = Mark()
    key("space")
    expect_in_order(mark, [r"Do you want to start a new game\?"], what="the new game's question")
    key("Return")
    if tab_to("Start game"):
        mark = Mark()
        key("space")
        expect_in_order(mark, ["Game started", "^[A-H][1-8], "], what="the start of the game")
        # The operator kept Black from the practice game, and moves first.
        key("Tab")
        typed_line("b6-a5", ["Black B6 to A5", "White to move"], what="the own move")
        mark = Mark()
        peer.say("move C3 D4")
        expect_in_order(mark, ["White C3 to D4", "Black to move"], what="a received move")
        mark = Mark()
        peer.say("chat hello")
        expect_in_order(mark, ["N0BBB says: hello"], what="a received chat line")

        type_text("good luck")
        key("Return")

        # The chat history, by ear: each line with its sender.
        mark = Mark()
        key("ctrl+h")
        expect_in_order(mark, ["Chat history", "N0ABC says: good luck"], what="Ctrl+H")
        mark = Mark()
        key("Up")
        expect_in_order(mark, ["N0BBB says: hello"], what="Up in the history")
        mark = Mark()
        key("Escape")
        check("Escape goes back to the chat line", mark.wait("Chat text", 5) is not None)

        # The status bar, by Orca's own command: Orca+KP_Enter twice.
        mark = Mark()
        subprocess.run(["xdotool", "keydown", "Insert", "key", "KP_Enter", "key", "KP_Enter",
                        "keyup", "Insert"], check=True)
        expect_in_order(mark, ["TNC Active", "Buffer: 0", "Link with 1:N0BBB", "Black moving"],
                        what="the status bar")

        # The record window: each step says the position it shows.
        alt("v")
        mark = Mark()
        key("g")
        check("the record window opens on its list", mark.wait("Moves", 5) is not None)
        mark = Mark()
        key("Left")
        expect_in_order(mark, ["Viewing move 1, Black"], what="a step back in the record")
        key("Escape")
    print("utterances:")
    for line in spoken():
        print("   ", line)


try:
    main()
finally:
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
    for process in processes:
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
if failures:
    print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
