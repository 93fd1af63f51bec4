#!/usr/bin/env python3
"""startup_figures.py RUNS PROGRAM TITLE [PROGRAM TITLE ...]

Under the X display in $DISPLAY, starts each program in turn (alternating, RUNS rounds), each
time copied into a fresh temporary folder of its own, and measures the time from exec until a
window with exactly that title is mapped (found with xdotool), then the resident memory
(VmRSS) once the window has been shown for half a second. Prints one line per program with the
medians, and the ratios of every program to the last one."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(program, title):
    folder = tempfile.mkdtemp(prefix="qv_bench_")
    try:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        # A station with its callsign, so that no first-start setup dialog opens before the
        # window; other programs leave the file alone.
        with open(os.path.join(folder, "quorvelante.ini"), "w") as ini:
            ini.write("[Station setup]\r\nIncomingCall=N0AAA\r\n")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        start = time.perf_counter()
        proc = subprocess.Popen([copy], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        shown = None
        while time.perf_counter() - start < 20:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if found.returncode == 0:
                shown = time.perf_counter() - start
                break
        time.sleep(0.5)
        rss = 0
        with open(f"/proc/{proc.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    rss = int(line.split()[1])
        proc.terminate()
        proc.wait(timeout=10)
        if shown is None:
            sys.exit(f"{program}: no window titled {title!r} appeared")
        return shown, rss
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    runs = int(sys.argv[1])
    pairs = list(zip(sys.argv[2::2], sys.argv[3::2]))
    times = {p: [] for p, _ in pairs}
    memory = {p: [] for p, _ in pairs}
    one_run(*pairs[0])  # warms the file cache
    for _ in range(runs):
        for program, title in pairs:
            shown, rss = one_run(program, title)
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
