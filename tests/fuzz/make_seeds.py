#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

make_seeds.py OBSERVED_FOLDER: the engine streams come from the frame logs in that folder
(lines "... A RX Frame(port=0 kind='C' pid=0x00 from='N0BBB' to='N0AAA' len=34 data=b'...')",
as recorded between two Direwolf engines); the link lines, settings files, call lists and board
texts are the ones this program writes and sends."""
import ast
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = re.compile(r"(\w+) RX Frame\(port=(\d+) kind='(.)' pid=0x([0-9a-f]+) "
                   r"from='([^']*)' to='([^']*)' len=(\d+) data=")


def field(call):
    return call.encode("latin-1")[:10].ljust(10, b"\0")


def frame(port, kind, pid, call_from, call_to, data):
    n = len(data)
    return (bytes([port, 0, 0, 0, ord(kind), 0, pid, 0]) + field(call_from) + field(call_to) +
            bytes([n % 256, n // 256 % 256, 0, 0, 0, 0, 0, 0]) + data)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def bytes_literal(text, start, length):
    """The bytes literal that starts at text[start] and holds length bytes, or None."""
    end = start
    while True:
        end = text.find(")", end + 1)
        if end < 0:
            return None
        try:
            data = ast.literal_eval(text[start:end])
        except (SyntaxError, ValueError):
            continue
        if isinstance(data, bytes) and len(data) == length:
            return data


def engine_streams(observed):
    for log in sorted(os.listdir(observed)):
        streams = {}
        with open(os.path.join(observed, log), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in FRAME.finditer(text):
            station, port, kind, pid, call_from, call_to, length = m.groups()
            data = bytes_literal(text, m.end(), int(length))
            if data is not None:
                streams.setdefault(station, []).append(
                    frame(int(port), kind, int(pid, 16), call_from, call_to, data))
        base = os.path.splitext(log)[0]
        for station, frames in streams.items():
            stream = b"".join(frames)
            # Whole stream at once, and cut into pieces of 7 and of 36 bytes.
            for cut in (0, 6, 35):
                write("fuzz_agw_stream", f"{base}_{station}_{cut}", bytes([cut]) + stream)
            for i, one in enumerate(frames):
                if one[4:5] in (b"C", b"D", b"d", b"U", b"G", b"Y", b"X"):
                    write("fuzz_agw_stream", f"{base}_{station}_frame{i:03}", b"\0" + one)


def linked_game():
    """A game as the engine delivers it to the called station N0AAA: the link report, the
    caller's tag, the server's answers, moves, chat, a beacon heard and the closure."""
    ports = b"1;Port1 first soundcard mono;\0"
    frames = [frame(0, "X", 0, "N0AAA", "", b"\x01"), frame(0, "G", 0, "", "", ports),
              frame(0, "C", 0, "N0BBB", "N0AAA", b"*** CONNECTED To Station N0BBB\r\0")]
    for data in (b"[QUORVELANTE-0.06b]\r", b"Move b.piece B6A5\rM\x54", b"\x70\rThello 73\r"):
        frames.append(frame(0, "D", 0xF0, "N0BBB", "N0AAA", data))
    frames += [frame(0, "Y", 0, "N0AAA", "N0BBB", b"\x03\0\0\0"),
               frame(0, "U", 0, "N0CCC", "BEACON", b" 1:Fm N0CCC To BEACON <UI pid=F0 Len=19 >"
                     b"[03:14:20]\r[QUORVELANTE-0.06b]\r\0"),
               frame(0, "d", 0, "N0BBB", "N0AAA", b"*** DISCONNECTED From Station N0BBB\r\0")]
    stream = b"".join(frames)
    for cut in (0, 9, 63):
        write("fuzz_agw_stream", f"linked_game_{cut}", bytes([cut]) + stream)


def monitor(port, call_from, call_to, digis, text):
    """A monitored unconnected frame as Direwolf hands it on: the monitor line, CR, the text."""
    via = f" Via {digis}" if digis else ""
    line = (f" {port + 1}:Fm {call_from} To {call_to}{via} <UI pid=F0 Len={len(text)} PF=0 >"
            f"[03:14:20]\r").encode("latin-1")
    return frame(port, "U", 0, call_from, call_to, line + text + b"\r\0")


def heard_beacons():
    """Beacons of other stations as the engine's monitor reports them: direct, through
    digipeaters marked as repeated or not, one station on two ports and heard again, another
    version, and frames that are not beacons of the program."""
    tag = b"[QUORVELANTE-0.06b]"
    ports = b"2;Port1 first soundcard mono;Port2 second soundcard mono;\0"
    frames = [frame(0, "X", 0, "N0AAA", "", b"\x01"), frame(0, "G", 0, "", "", ports),
              monitor(0, "N0BBB", "BEACON", "", tag),
              monitor(0, "N0CCC-7", "BEACON", "WIDE1-1*,WIDE2-1", tag),
              monitor(1, "N0CCC-7", "BEACON", "WIDE1-1,WIDE2-1", tag),
              monitor(0, "N0CCC-7", "BEACON", "", tag),
              monitor(0, "G4XYZ-15", "CQ", "RELAY*", b"[QUORVELANTE-0.07]"),
              monitor(0, "N0DDD", "CQ", "", b"CHECKERS SEEK GAME"),
              monitor(0, "n0eee", "BEACON", "", tag),
              monitor(0, "N0BBB", "BEACON", "WIDE1-1*", tag)]
    stream = b"".join(frames)
    for cut in (0, 12, 40):
        write("fuzz_agw_stream", f"heard_beacons_{cut}", bytes([cut]) + stream)


BOARD = "0p0p0p0pp0p0p0p00p0p0p0p0000000000000000P0P0P0P00P0P0P0PP0P0P0P0000010"
CAPTURE = "00000p0000000000000p000000000000000P00000p000000P00000000000000000000001"[:70]


def link_lines():
    tag = b"[QUORVELANTE-0.06b]\r"
    game = (b"B" + BOARD.encode() + b"\rC0\rC1\rMove b.piece B6A5\rMove w.piece C3D4\r"
            b"M\x54\x70\rThello 73\rC2\r")
    for setup, name in ((0x00, "server_whole"), (0x07, "server_pieces"), (0x80, "client_whole"),
                        (0xC3, "client_packed"), (0x20, "server_black"), (0xA5, "client_black")):
        write("fuzz_link_lines", name, bytes([setup]) + tag + game)
    write("fuzz_link_lines", "moves_only", b"\x00Move b.piece B6A5\rM\x24\x40\rMove w.king A1B2\r")
    write("fuzz_link_lines", "long_line", b"\x00T" + b"x" * 300 + b"\r")


def settings():
    ini = ("[Game]\r\nCompressedMoves=1\r\nReverseBoard=0\r\nBoardInfo=" + BOARD +
           "\r\n[Station setup]\r\nIncomingCall=N0AAA-2\r\nBeaconCall=BEACON\r\nBeaconDigi=WIDE1-1,"
           "RELAY\r\nBeaconPorts=1\r\nBeaconInterval=10\r\n[TNC setup]\r\nAGWHost=127.0.0.1\r\n"
           "AGWPort=8000\r\nPaclen=80\r\n[View]\r\nMainFormTop=104\r\nMainFormLeft=248\r\n")
    write("fuzz_settings", "written", ini.encode())
    write("fuzz_settings", "hand_edited", b"; own notes\n[game]\nboardinfo = \"" + CAPTURE.encode() +
          b"\"\n[tnc SETUP]\nAGWPort=$1F40\nPaclen=0x100\n[Other]\nKept=yes\n")
    write("fuzz_settings", "empty", b"")


def call_lists():
    write("fuzz_call_list", "written", b"N0BBB;;\r\nN0CCC-5;WIDE1-1,RELAY;\r\nG4XYZ;;\r\n")
    write("fuzz_call_list", "hand_edited", b"n0bbb\nN0CCC ; WIDE2-2 \n\n;;\nK1ABC;RELAY")


def saved_games():
    write("fuzz_saved_game", "written", b"[Game]\r\nBoardInfo=" + BOARD.encode() + b"\r\n")
    write("fuzz_saved_game", "mixed", b"; kept\r\n[Other]\r\nKey=1\r\n[game]\r\nBoardInfo=" +
          CAPTURE.encode() + b"\r\nExtra=2\r\n[Last]\r\nA=b\r\n")
    write("fuzz_saved_game", "short_board", b"[Game]\nBoardInfo=0p0pK\n")


def station_setups():
    """The setup dialog's fields as typed: "My Callsign", "Destination", "Digipeaters",
    "Interval", "Ports", "AGW Host", "AGW Port", "Paclen"."""
    for name, flag, fields in (
            ("defaults", 1, ["N0CALL", "BEACON", "", "10", "1", "127.0.0.1", "8000", "128"]),
            ("beacon_via", 0, ["N0AAA-2", "CQ", "WIDE1-1,RELAY", "0", "1, 2", "localhost",
                               "08000", "20"]),
            ("blanks", 1, [" N0AAA ", " BEACON", " WIDE2-2 ", " 5 ", "1,2,3", " engine.lan ",
                           " 65535 ", "255 "]),
            ("refused", 0, ["N0AAA", "BEACON", "", "10", "1,", "127.0.0.1", "0", "300"])):
        write("fuzz_station_setup", name, bytes([flag]) + "\n".join(fields).encode("latin-1"))


def board_texts():
    write("fuzz_board_text", "start", BOARD.encode() + bytes([1, 2, 0, 3, 6, 5, 7, 4]))
    write("fuzz_board_text", "capture", CAPTURE.encode() + bytes([0, 5, 2, 3, 2, 3, 4, 1]))
    write("fuzz_board_text", "short", b"0p0pK")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py OBSERVED_FOLDER")
    engine_streams(sys.argv[1])
    linked_game()
    heard_beacons()
    link_lines()
    settings()
    call_lists()
    saved_games()
    station_setups()
    board_texts()
