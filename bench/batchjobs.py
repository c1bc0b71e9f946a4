#!/usr/bin/env python3
"""A label change on 10,000 files and a rename batch of 10,000 files, each beside a shell loop
of mv over the same files.

Every run gets a fresh folder of 10,000 small files (made before the clock starts). Runs
alternate (ours, mv, ours, ...) after one warm-up each; each pair's ratio of wall times,
whole process against whole process, and the median of the ratios are printed. Not part of
the test run.
Usage: batchjobs.py BUILD_DIR [RUNS]   (a Release build)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILES = 10000
# The loop a user would type: one mv per file, never replacing (-n), names passed as arguments.
MV_LOOP = 'for f in "$1"/*.dat; do mv -n -- "$f" "${f%.dat}-r.dat"; done'


def fresh_folder(root, name):
    folder = os.path.join(root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i in range(FILES):
        with open(os.path.join(folder, f"file{i:05d}.dat"), "wb") as f:
            f.write(b"x" * (i % 512))
    return folder


def timed(argv, root):
    folder = fresh_folder(root, "files")
    start = time.monotonic()
    subprocess.run(argv + [folder], check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def paired(label, ours, theirs, runs, root):
    timed(ours, root)
    timed(theirs, root)
    ratios, our_times, their_times = [], [], []
    for _ in range(runs):
        a = timed(ours, root)
        b = timed(theirs, root)
        our_times.append(a)
        their_times.append(b)
        ratios.append(a / b)
    print(f"{label:32s} ours {statistics.median(our_times) * 1000:8.1f} ms   mv loop "
          f"{statistics.median(their_times) * 1000:8.1f} ms   ratio {statistics.median(ratios):.3f}x "
          f"(worst {max(ratios):.3f}x)")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    driver = os.path.join(sys.argv[1], "bench", "pendrimory_batchjobs")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    env_platform = os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    mv_loop = ["sh", "-c", MV_LOOP, "sh"]
    with tempfile.TemporaryDirectory(prefix="pendrimory-batchjobs-") as root:
        print(f"{FILES} files, {runs} runs, QT_QPA_PLATFORM={env_platform}")
        paired("label change, 10,000 files", [driver, "label"], mv_loop, runs, root)
        paired("rename batch, 10,000 files", [driver, "rename"], mv_loop, runs, root)


if __name__ == "__main__":
    main()
