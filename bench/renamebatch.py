#!/usr/bin/env python3
"""A rename batch of 10,000 files (or --files N), half of them with a "._" sidecar, by a template that puts
"x-" in front and numbers the items, beside the one-process `rename` command giving the same
15,000 names a prefix. Neither side replaces anything (rename without -f refuses a taken name).

Each side gets a fresh folder (made before its clock starts) and runs once a round; the rounds
(5 unless given) take turns at going first, since a shared machine's load drifts, and the
median of their ratios is the figure. Three ratios are printed: the batch as a user of the running
program waits for it (from the command to its end, the items already listed, as the driver
times it) against the whole `rename` process, which is what its user waits for; and whole
process against whole process, our start and listing included; and the processor time (user
and system) of the two whole processes, which a loaded machine's waits do not move. Both folders are checked after
each run: 15,000 names, every one renamed, no file lost.
Not part of the test run.
Usage: renamebatch.py BUILD_DIR [ROUNDS] [--files N]   (a Release build with the benchmarks)
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

def fresh_folder(root, name, files):
    folder = os.path.join(root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i in range(files):
        with open(os.path.join(folder, f"file{i:05d}.dat"), "wb") as f:
            f.write(b"x" * (i % 512))
        if i % 2 == 0:
            # An AppleDouble header with no entries: a sidecar the program recognises.
            with open(os.path.join(folder, f"._file{i:05d}.dat"), "wb") as f:
                f.write(bytes.fromhex("00051607 00020000") + bytes(16) + bytes(2))
    return folder


def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def timed(argv, cwd=None):
    """Wall seconds and what the process printed; its processor seconds go to the cpu list."""
    start, cpu = time.monotonic(), children_cpu()
    done = subprocess.run(argv, check=True, stdout=subprocess.PIPE, text=True, cwd=cwd)
    wall = time.monotonic() - start
    cpu_used.append(children_cpu() - cpu)
    return wall, done.stdout


cpu_used = []   # of the last timed run, and before


def check(folder, files, renamed):
    names = os.listdir(folder)
    if len(names) != files + files // 2 or not all(renamed(n) for n in names):
        sys.exit(f"{folder}: {len(names)} names, not every one renamed")


def ours_once(root, driver, files):
    folder = fresh_folder(root, "ours", files)
    whole, printed = timed([driver, folder])
    batch = float(printed.split("batch ", 1)[1].split()[0]) / 1000
    check(folder, files, lambda n: n.startswith("x-") or n.startswith("._x-"))
    return batch, whole


def theirs_once(root, files):
    folder = fresh_folder(root, "theirs", files)
    # Named from inside the folder ("./" first: none reads as an option), so 75,000 names still
    # fit in one argument list.
    paths = ["./" + n for n in sorted(os.listdir(folder))]
    whole, _ = timed(["rename", "-d", "s/^/x-/"] + paths, cwd=folder)
    check(folder, files, lambda n: n.startswith("x-"))
    return whole


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("build")
    parser.add_argument("rounds", nargs="?", type=int, default=5)
    parser.add_argument("--files", type=int, default=10000)
    args = parser.parse_args()
    driver = os.path.join(args.build, "bench", "pendrimory_renamebatch")
    rounds, files = args.rounds, args.files
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    batch_ratios, whole_ratios, cpu_ratios = [], [], []
    print(f"{files} files, {files // 2} sidecars, one run each a round")
    with tempfile.TemporaryDirectory(prefix="pendrimory-renamebatch-") as root:
        for r in range(rounds):
            if r % 2 == 0:
                batch, ours = ours_once(root, driver, files)
                our_cpu = cpu_used[-1]
                theirs = theirs_once(root, files)
                their_cpu = cpu_used[-1]
            else:
                theirs = theirs_once(root, files)
                their_cpu = cpu_used[-1]
                batch, ours = ours_once(root, driver, files)
                our_cpu = cpu_used[-1]
            cpu_ratios.append(our_cpu / their_cpu)
            batch_ratios.append(batch / theirs)
            whole_ratios.append(ours / theirs)
            print(f"round {r + 1}: batch {batch * 1000:7.1f} ms, whole process {ours * 1000:7.1f} ms, "
                  f"rename {theirs * 1000:7.1f} ms")
    print(f"rename batch (prefix and number): median ratio {statistics.median(batch_ratios):.3f}x   "
          f"(target at most 1.5x; rounds {', '.join(f'{x:.2f}' for x in batch_ratios)})")
    print(f"whole processes:                  median ratio {statistics.median(whole_ratios):.3f}x   "
          f"(rounds {', '.join(f'{x:.2f}' for x in whole_ratios)})")
    # Processor time (user + system) is what a loaded machine's waits leave out.
    print(f"whole processes, processor time:  median ratio {statistics.median(cpu_ratios):.3f}x   "
          f"(rounds {', '.join(f'{x:.2f}' for x in cpu_ratios)})")


if __name__ == "__main__":
    main()
