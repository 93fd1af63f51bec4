#!/usr/bin/env python3
"""startup_figures.py PROBE RUNS PROGRAM TITLE [PROGRAM TITLE ...]

Under the X display in $DISPLAY (no window manager), starts each program in turn (alternating,
RUNS rounds), each time copied into a fresh temporary folder of its own, through PROBE
(build/bin/startup_probe), which measures the time from the start until a window with exactly
that title is mapped, told by the X server's map event, and the resident memory (VmRSS) once
the window has been shown for half a second. Prints one line per program with the medians, and
the ratios of every program to the last one."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def one_run(probe, program, title):
    folder = tempfile.mkdtemp(prefix="qv_bench_")
    try:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        # A station with its callsign, so that no first-start setup dialog opens before the
        # window; other programs leave the file alone.
        with open(os.path.join(folder, "quorvelante.ini"), "w") as ini:
            ini.write("[Station setup]\r\nIncomingCall=N0AAA\r\n")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        probed = subprocess.run([probe, title, copy], cwd=folder, env=env, capture_output=True,
                                text=True, timeout=60)
        if probed.returncode != 0:
            sys.exit(f"{program}: {probed.stderr.strip() or 'no figures'}")
        shown_ms, rss_kib = probed.stdout.split()
        return float(shown_ms) / 1000, int(rss_kib)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    probe = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2])
    pairs = list(zip(sys.argv[3::2], sys.argv[4::2]))
    times = {p: [] for p, _ in pairs}
    memory = {p: [] for p, _ in pairs}
    one_run(probe, *pairs[0])  # warms the file cache
    for _ in range(runs):
        for program, title in pairs:
            shown, rss = one_run(probe, program, title)
            times[program].append(shown)
            memory[program].append(rss)
    base = pairs[-1][0]
    base_time = statistics.median(times[base])
    base_rss = statistics.median(memory[base])
    for program, _ in pairs:
        t = statistics.median(times[program])
        m = statistics.median(memory[program])
        line = f"{os.path.basename(program):<14} start-up {t * 1000:7.1f} ms   resident {m / 1024:6.1f} MiB"
        if program != base:
            line += f"   ratio to {os.path.basename(base)}: start-up {t / base_time:.2f}x, memory {m / base_rss:.2f}x"
        print(line)


if __name__ == "__main__":
    main()
