# Runs Orca with its debug file written line by line, so that each utterance is on disk as
# soon as it is spoken (Orca 43 writes the file in blocks).
# usage: python3 run_orca.py --debug-file=PATH
import builtins
import runpy
import sys

_open = builtins.open


def _line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(file, str) and file.endswith(".out") and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered_open
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
