#!/usr/bin/env python3
"""The hex view's searches of a 1 GB file beside LC_ALL=C grep -c -a -F.

The file (kept in $TMPDIR/pendrimory-hexsearch.bin) is random bytes with a pattern planted near
its start, in its middle and 12 bytes before its end. After a warm-up read, grep counts the
pattern and the driver opens the file in the hex view offscreen and finds the three hits in
turn, first by the hex search, then by the text search, through the view itself. Printed: the
open time and extra memory, each search's time, the longest event-loop gap while it ran, and
the throughput of a whole pass (the three searches) beside grep's. Not part of the test run.
Usage: hexsearch.py BUILD_DIR   (a Release build with the benchmarks)
"""
import os
import re
import subprocess
import sys
import tempfile
import time

SIZE = 1 << 30
PATTERN = b"Pendrimory-hex-needle"


def make_file(path):
    if os.path.exists(path) and os.path.getsize(path) == SIZE:
        return
    block = os.urandom(1 << 20)
    with open(path, "wb") as f:
        for _ in range(SIZE >> 20):
            f.write(block)
    with open(path, "r+b") as f:
        for at in (4096, SIZE // 2, SIZE - 12 - len(PATTERN)):
            f.seek(at)
            f.write(PATTERN)


def main():
    build = sys.argv[1]
    driver = os.path.join(build, "bench", "pendrimory_hexsearch")
    path = os.path.join(tempfile.gettempdir(), "pendrimory-hexsearch.bin")
    make_file(path)
    with open(path, "rb") as f:               # warm the page cache
        while f.read(1 << 24):
            pass
    env = dict(os.environ, LC_ALL="C")
    start = time.perf_counter()
    grep = subprocess.run(["taskset", "-c", "0", "grep", "-c", "-a", "-F", PATTERN.decode(), path], env=env, capture_output=True, text=True)
    grep_s = time.perf_counter() - start
    print(f"grep count={grep.stdout.strip()} s={grep_s:.3f} MB/s={SIZE / grep_s / 1e6:.0f}")
    out = subprocess.run(["taskset", "-c", "0,1", driver, path, PATTERN.decode(), "3"], capture_output=True, text=True, check=True).stdout
    print(out, end="")
    for kind in ("hex", "text"):
        steps = [m for m in re.finditer(rf"^{kind} hit=(\d+) from=\d+ ms=([\d.]+) gap_ms=([\d.]+)", out, re.M)]
        total = sum(float(m.group(2)) for m in steps) / 1000
        gap = max(float(m.group(3)) for m in steps)
        print(f"{kind}: pass s={total:.3f} MB/s={SIZE / total / 1e6:.0f} ratio_to_grep={grep_s / total:.2f} longest_gap_ms={gap:.2f}")


if __name__ == "__main__":
    main()
