#!/usr/bin/env python3
"""Audio cable between two Direwolf engines, with no sound card.

The ALSA "file" plugin of one engine's output device starts this program and pipes the
raw S16_LE mono samples the engine plays into its standard input. They are paced in real
time and sent as 10 ms UDP datagrams to 127.0.0.1:PORT, the other engine's "ADEVICE UDP:"
input. Gaps are filled with silence: an engine whose input stops keeps its carrier detect
on and never answers. Ends when its input closes, that is when the engine ends.

With --loss the cable loses that percentage of the engine's transmissions, each one whole:
a transmission is the run of samples between two gaps of at least GAP_MS of silence, so it
holds one AX.25 frame, or the few frames the engine keys up for at once. A lost one goes out
as silence of the same length, so the timing on the air stays as it was. Losing single 10 ms
datagrams instead would spoil every frame they fall into: at 1200 baud a short frame spans
about 30 of them, so 2% of datagrams would ruin nearly half the frames. The choices come from
a generator seeded with --seed, so a run with the same seed loses the same transmissions in
the same order. "--unit datagram" loses single datagrams of samples instead, for comparison.
--stats names a file that always holds the counts so far, one line:
"transmissions N lost M datagrams N lost M".

usage: audiobridge.py PORT [RATE [GAIN]] [--loss PERCENT] [--seed TEXT] [--unit transmission|datagram]
                      [--stats FILE]
"""
import os
import random
import socket
import sys
import threading
import time
from array import array

# The engine hands its open descriptors down to us, its bound UDP input among them; drop
# them so that the port is free again as soon as the engine ends (a quick restart needs it).
os.closerange(3, 1024)


def options(argv):
    positional, named = [], {}
    it = iter(argv)
    for word in it:
        if word.startswith("--"):
            named[word[2:]] = next(it)
        else:
            positional.append(word)
    return positional, named


args, named = options(sys.argv[1:])
port = int(args[0])
rate = int(args[1]) if len(args) > 1 else 44100
gain = float(args[2]) if len(args) > 2 else 0.25  # the engine plays at full scale
loss = float(named.get("loss", "0"))
chooser = random.Random(named.get("seed", "1"))
stats_file = named.get("stats")
by_datagram = named.get("unit", "transmission") == "datagram"
CHUNK_MS = 10
GAP_MS = 50
chunk = rate * 2 * CHUNK_MS // 1000
silence = bytes(chunk)
pending = bytearray()
lock = threading.Lock()


def read_samples():
    rest = b""
    while True:
        block = os.read(0, 65536)
        if not block:
            os._exit(0)
        block = rest + block
        even = len(block) & ~1
        block, rest = block[:even], block[even:]
        if gain != 1.0:
            samples = array("h")
            samples.frombytes(block)
            block = array("h", [int(s * gain) for s in samples]).tobytes()
        with lock:
            pending.extend(block)


threading.Thread(target=read_samples, daemon=True).start()


def write_stats():
    if not stats_file:
        return
    try:
        with open(stats_file + ".new", "w") as f:
            f.write(f"transmissions {transmissions} lost {lost} "
                    f"datagrams {datagrams} lost {datagrams_lost}\n")
        os.replace(stats_file + ".new", stats_file)
    except OSError:
        pass


out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
due = time.monotonic()
quiet_ms = GAP_MS  # silence sent since the last samples
transmissions = lost = datagrams = datagrams_lost = 0
losing = False
write_stats()
while True:
    with lock:
        n = min(len(pending), chunk) & ~1
        if n:
            datagram = bytes(pending[:n])
            del pending[:n]
        else:
            datagram = silence
    if n:
        if quiet_ms >= GAP_MS:
            if transmissions:
                write_stats()  # the counts of the one before
            transmissions += 1
            losing = not by_datagram and loss > 0 and chooser.random() * 100 < loss
            lost += losing
            dropped_any = False
        quiet_ms = 0
        datagrams += 1
        if by_datagram and loss > 0 and chooser.random() * 100 < loss:
            datagrams_lost += 1
            if not dropped_any:
                lost += 1  # a transmission spoilt by at least one lost datagram
                dropped_any = True
            datagram = bytes(n)
        elif losing:
            datagrams_lost += 1
            datagram = bytes(n)
    else:
        if quiet_ms == GAP_MS:
            write_stats()
        quiet_ms += CHUNK_MS
    try:
        out.sendto(datagram, ("127.0.0.1", port))
    except OSError:
        pass  # the other engine is not listening yet
    due += CHUNK_MS / 1000.0
    wait = due - time.monotonic()
    if wait > 0:
        time.sleep(wait)
    elif wait < -0.5:
        due = time.monotonic()  # far behind (the machine was suspended): start afresh
