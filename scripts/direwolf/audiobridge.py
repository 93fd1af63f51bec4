#!/usr/bin/env python3
"""Audio cable between two Direwolf engines, with no sound card.

The ALSA "file" plugin of one engine's output device starts this program and pipes the
raw S16_LE mono samples the engine plays into its standard input. They are paced in real
time and sent as 10 ms UDP datagrams to 127.0.0.1:PORT, the other engine's "ADEVICE UDP:"
input. Gaps are filled with silence: an engine whose input stops keeps its carrier detect
on and never answers. Ends when its input closes, that is when the engine ends.

usage: audiobridge.py PORT [RATE [GAIN]]
"""
import os
import socket
import sys
import threading
import time
from array import array

# The engine hands its open descriptors down to us, its bound UDP input among them; drop
# them so that the port is free again as soon as the engine ends (a quick restart needs it).
os.closerange(3, 1024)

port = int(sys.argv[1])
rate = int(sys.argv[2]) if len(sys.argv) > 2 else 44100
gain = float(sys.argv[3]) if len(sys.argv) > 3 else 0.25  # the engine plays at full scale
CHUNK_MS = 10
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
out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
due = time.monotonic()
while True:
    with lock:
        n = min(len(pending), chunk) & ~1
        if n:
            datagram = bytes(pending[:n])
            del pending[:n]
        else:
            datagram = silence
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
