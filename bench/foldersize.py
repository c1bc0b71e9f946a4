#!/usr/bin/env python3
"""The Size row's count of a 100,000-file tree beside du -s, warm and cold, and how long the
window's event loop went without turning while it counted.

The tree (100 folders of 1,000 files of 0 to 8 KB, every tenth file with a sidecar) is made once
and kept in $TMPDIR/pendrimory-foldersize-tree. With --flat N the same files, N of them, stand in
one folder ($TMPDIR/pendrimory-foldersize-flat-N). Runs alternate (ours, du, ours, ...) after one
warm-up each; each pair's ratio of wall times, whole process against whole process, and the
median of the ratios are printed, with the median processor times (user + system) beside them. Cold runs drop the page, dentry and inode caches before each
run (echo 3 > /proc/sys/vm/drop_caches, which needs root); without that right they are left out,
and the script says so. Not part of the test run.
Usage: foldersize.py BUILD_DIR [RUNS] [--flat N]   (a Release build)
"""
import os
import resource
import statistics
import struct
import subprocess
import sys
import tempfile
import time

FOLDERS, FILES = 100, 1000


def make_tree(root, folders, files):
    done = os.path.join(root, ".complete")
    if os.path.exists(done):
        return
    sidecar = sidecar_bytes(512)
    for d in range(folders):
        folder = os.path.join(root, f"folder{d:03d}") if folders > 1 else root
        os.makedirs(folder, exist_ok=True)
        for i in range(files):
            with open(os.path.join(folder, f"file{i:04d}.dat"), "wb") as f:
                f.write(b"x" * ((i * 37) % 8192))
            if i % 10 == 0:
                with open(os.path.join(folder, f"._file{i:04d}.dat"), "wb") as f:
                    f.write(sidecar)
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
    """Wall seconds; the process's processor seconds (user + system) are appended to cpu."""
    start, before = time.monotonic(), children_cpu()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    wall = time.monotonic() - start
    if cpu is not None:
        cpu.append(children_cpu() - before)
    return wall


def drop_caches():
    try:
        os.sync()
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
        return True
    except OSError:
        return False


def paired(label, ours, theirs, runs, cold):
    if not cold:
        timed(ours)
        timed(theirs)
    ratios, our_times, their_times, our_cpu, their_cpu = [], [], [], [], []
    for _ in range(runs):
        if cold:
            drop_caches()
        a = timed(ours, our_cpu)
        if cold:
            drop_caches()
        b = timed(theirs, their_cpu)
        our_times.append(a)
        their_times.append(b)
        ratios.append(a / b)
    cpu_ratios = [a / b for a, b in zip(our_cpu, their_cpu) if b > 0]
    print(f"{label:34s} ours {statistics.median(our_times) * 1000:8.1f} ms   du {statistics.median(their_times) * 1000:8.1f} ms"
          f"   ratio {statistics.median(ratios):.2f}x (worst {max(ratios):.2f}x)")
    if cpu_ratios:
        print(f"{'  processor time (user + system)':34s} ours {statistics.median(our_cpu) * 1000:8.1f} ms   "
              f"du {statistics.median(their_cpu) * 1000:8.1f} ms   ratio {statistics.median(cpu_ratios):.2f}x")


def main():
    args = sys.argv[1:]
    flat = None
    if "--flat" in args:
        at = args.index("--flat")
        flat = int(args[at + 1]) if at + 1 < len(args) else sys.exit(__doc__)
        del args[at:at + 2]
    build = args[0] if args else sys.exit(__doc__)
    runs = int(args[1]) if len(args) > 1 else 7
    driver = os.path.realpath(os.path.join(build, "bench", "pendrimory_foldersize"))
    folders, files = (1, flat) if flat else (FOLDERS, FILES)
    root = os.path.join(tempfile.gettempdir(), f"pendrimory-foldersize-flat-{flat}" if flat else "pendrimory-foldersize-tree")
    os.makedirs(root, exist_ok=True)
    print(f"{'one folder' if flat else 'tree'} of {folders * files} files in {root}")
    make_tree(root, folders, files)
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    ours, theirs = [driver, "count", root], ["du", "-s", root]
    paired("warm cache, whole process", ours, theirs, runs, cold=False)
    if drop_caches():
        paired("cold cache, whole process", ours, theirs, max(3, runs // 2), cold=True)
    else:
        print("cold cache: not measured, the caches cannot be dropped here (needs root)")

    # Inside the process: from the start of the count to its text, without the process start.
    inner = [float(subprocess.run(ours, check=True, capture_output=True, text=True).stdout.split()[0])
             for _ in range(runs)]
    print(f"{'warm, the count alone':34s} ours {statistics.median(inner) * 1000:8.1f} ms")

    stalls, seconds = [], []
    for _ in range(runs):
        out = subprocess.run([driver, "stall", root], check=True, capture_output=True, text=True).stdout.split("\n")
        seconds.append(float(out[0]))
        stalls.append(float(out[1].split()[2]))
    print(f"{'event loop while counting':34s} longest stall {max(stalls):.2f} ms "
          f"(median of runs {statistics.median(stalls):.2f} ms), count {statistics.median(seconds) * 1000:.1f} ms")


if __name__ == "__main__":
    main()
