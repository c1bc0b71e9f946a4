#!/usr/bin/env python3
"""The Size row's count of a 100,000-file tree beside du -s, warm and cold, and how long the
window's event loop went without turning while it counted.

The tree (100 folders of 1,000 files of 0 to 8 KB, every tenth file with a sidecar) is made once
and kept in $TMPDIR/pendrimory-foldersize-tree. With --flat N the same files, N of them, stand in
one folder ($TMPDIR/pendrimory-foldersize-flat-N); with --deep, 70 in each folder of a tree six
levels deep, four folders in each above the lowest ($TMPDIR/pendrimory-foldersize-deep). Rounds
of one run each, taking turns at going first, after one warm-up each; the median and range of
the rounds' ratios, whole process against whole process, of wall and of processor time (user +
system), and of the count alone (the time our driver prints, from the count's start to its
text: what a user of the running program waits for) against du's whole run. Cold runs drop the page, dentry and inode caches before each run
(echo 3 > /proc/sys/vm/drop_caches, which needs root; --warm-only leaves them out on a machine
others share); without that right they are left out, and the script says so. Not part of the
test run.
Usage: foldersize.py BUILD_DIR [RUNS] [--flat N | --deep] [--warm-only]   (a Release build)
"""
import argparse
import os
import resource
import statistics
import struct
import subprocess
import tempfile
import time

FOLDERS, FILES = 100, 1000
# --deep: every folder holds DEEP_FILES files and, above the lowest level, DEEP_FANOUT folders.
DEEP_LEVELS, DEEP_FANOUT, DEEP_FILES = 6, 4, 70


def fill_folder(folder, files, sidecar):
    os.makedirs(folder, exist_ok=True)
    for i in range(files):
        with open(os.path.join(folder, f"file{i:04d}.dat"), "wb") as f:
            f.write(b"x" * ((i * 37) % 8192))
        if i % 10 == 0:
            with open(os.path.join(folder, f"._file{i:04d}.dat"), "wb") as f:
                f.write(sidecar)


def make_tree(root, folders, files, deep=False):
    done = os.path.join(root, ".complete")
    if os.path.exists(done):
        return
    sidecar = sidecar_bytes(512)
    if deep:
        level = [root]
        for depth in range(DEEP_LEVELS):
            for folder in level:
                fill_folder(folder, DEEP_FILES, sidecar)
            if depth + 1 < DEEP_LEVELS:
                level = [os.path.join(folder, f"sub{k}") for folder in level for k in range(DEEP_FANOUT)]
    else:
        for d in range(folders):
            fill_folder(os.path.join(root, f"folder{d:03d}") if folders > 1 else root, files, sidecar)
    open(done, "w").close()


def sidecar_bytes(fork_length):
    """An AppleDouble sidecar holding a resource fork of fork_length bytes."""
    header = struct.pack(">II16sH", 0x00051607, 0x00020000, b"Mac OS X        ", 1)
    offset = len(header) + 12
    return header + struct.pack(">III", 2, offset, fork_length) + b"r" * fork_length


def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def timed(argv, cpu=None):
    """Wall seconds and what the process printed; its processor seconds (user + system) are
    appended to cpu."""
    start, before = time.monotonic(), children_cpu()
    printed = subprocess.run(argv, check=True, stdout=subprocess.PIPE, text=True).stdout
    wall = time.monotonic() - start
    if cpu is not None:
        cpu.append(children_cpu() - before)
    return wall, printed


def drop_caches():
    try:
        os.sync()
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
        return True
    except OSError:
        return False


def paired(label, ours, theirs, runs, cold):
    """Rounds of one run each, taking turns at going first. Besides the whole processes, the
    count alone (the seconds our driver prints: what a user of the running program waits for)
    against du's whole run."""
    if not cold:
        timed(ours)
        timed(theirs)
    ratios, inner_ratios, our_times, inner_times, their_times, our_cpu, their_cpu = [], [], [], [], [], [], []

    def run(argv, cpu):
        if cold:
            drop_caches()
        return timed(argv, cpu)

    for r in range(runs):
        if r % 2 == 0:
            (a, printed), (b, _) = run(ours, our_cpu), run(theirs, their_cpu)
        else:
            (b, _), (a, printed) = run(theirs, their_cpu), run(ours, our_cpu)
        inner = float(printed.split()[0])
        our_times.append(a)
        inner_times.append(inner)
        their_times.append(b)
        ratios.append(a / b)
        inner_ratios.append(inner / b)
    cpu_ratios = [a / b for a, b in zip(our_cpu, their_cpu) if b > 0]
    print(f"{label:34s} ours {statistics.median(our_times) * 1000:8.1f} ms   du {statistics.median(their_times) * 1000:8.1f} ms"
          f"   ratio {statistics.median(ratios):.2f}x ({min(ratios):.2f}-{max(ratios):.2f}x)")
    if cpu_ratios:
        print(f"{'  processor time (user + system)':34s} ours {statistics.median(our_cpu) * 1000:8.1f} ms   "
              f"du {statistics.median(their_cpu) * 1000:8.1f} ms   ratio {statistics.median(cpu_ratios):.2f}x "
              f"({min(cpu_ratios):.2f}-{max(cpu_ratios):.2f}x)")
    print(f"{'  the count alone / du whole':34s} ours {statistics.median(inner_times) * 1000:8.1f} ms   "
          f"du {statistics.median(their_times) * 1000:8.1f} ms   ratio {statistics.median(inner_ratios):.2f}x "
          f"({min(inner_ratios):.2f}-{max(inner_ratios):.2f}x)")


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("build")
    parser.add_argument("runs", nargs="?", type=int, default=7)
    parser.add_argument("--flat", type=int)
    parser.add_argument("--deep", action="store_true")
    parser.add_argument("--warm-only", action="store_true")
    options = parser.parse_args()
    build, runs, flat = options.build, options.runs, options.flat
    cold = not options.warm_only
    driver = os.path.realpath(os.path.join(build, "bench", "pendrimory_foldersize"))
    deep = options.deep and not flat
    if deep:
        folders = sum(DEEP_FANOUT ** level for level in range(DEEP_LEVELS))
        files = DEEP_FILES
        name, shape = "pendrimory-foldersize-deep", f"tree {DEEP_LEVELS} levels deep"
    elif flat:
        folders, files = 1, flat
        name, shape = f"pendrimory-foldersize-flat-{flat}", "one folder"
    else:
        folders, files = FOLDERS, FILES
        name, shape = "pendrimory-foldersize-tree", "tree"
    root = os.path.join(tempfile.gettempdir(), name)
    os.makedirs(root, exist_ok=True)
    print(f"{shape} of {folders * files} files in {folders} folders in {root}")
    make_tree(root, folders, files, deep)
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    ours, theirs = [driver, "count", root], ["du", "-s", root]
    paired("warm cache, whole process", ours, theirs, runs, cold=False)
    if cold and drop_caches():
        paired("cold cache, whole process", ours, theirs, max(3, runs // 2), cold=True)
    elif cold:
        print("cold cache: not measured, the caches cannot be dropped here (needs root)")

    stalls, seconds = [], []
    for _ in range(runs):
        out = subprocess.run([driver, "stall", root], check=True, capture_output=True, text=True).stdout.split("\n")
        seconds.append(float(out[0]))
        stalls.append(float(out[1].split()[2]))
    print(f"{'event loop while counting':34s} longest stall {max(stalls):.2f} ms "
          f"(median of runs {statistics.median(stalls):.2f} ms), count {statistics.median(seconds) * 1000:.1f} ms")


if __name__ == "__main__":
    main()
