#!/usr/bin/env python3
"""A rename batch of 10,000 files, half of them with a "._" sidecar, by a template that puts
"x-" in front and numbers the items, beside the one-process `rename` command giving the same
15,000 names a prefix. Neither side replaces anything (rename without -f refuses a taken name).

Each side gets a fresh folder (made before its clock starts) and runs once. Two ratios are
printed: the batch as a user of the running program waits for it (from the command to its end,
the items already listed, as the driver times it) against the whole `rename` process, which is
what its user waits for; and whole process against whole process, our start and listing
included. Both folders are checked afterwards: 15,000 names, every one renamed, no file lost.
Not part of the test run.
Usage: renamebatch.py BUILD_DIR   (a Release build with the benchmarks)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

FILES = 10000


def fresh_folder(root, name):
    folder = os.path.join(root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i in range(FILES):
        with open(os.path.join(folder, f"file{i:05d}.dat"), "wb") as f:
            f.write(b"x" * (i % 512))
        if i % 2 == 0:
            # An AppleDouble header with no entries: a sidecar the program recognises.
            with open(os.path.join(folder, f"._file{i:05d}.dat"), "wb") as f:
                f.write(bytes.fromhex("00051607 00020000") + bytes(16) + bytes(2))
    return folder


def timed(argv):
    start = time.monotonic()
    done = subprocess.run(argv, check=True, stdout=subprocess.PIPE, text=True)
    return time.monotonic() - start, done.stdout


def check(folder, renamed):
    names = os.listdir(folder)
    if len(names) != FILES + FILES // 2 or not all(renamed(n) for n in names):
        sys.exit(f"{folder}: {len(names)} names, not every one renamed")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    driver = os.path.join(sys.argv[1], "bench", "pendrimory_renamebatch")
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    with tempfile.TemporaryDirectory(prefix="pendrimory-renamebatch-") as root:
        ours_folder = fresh_folder(root, "ours")
        ours, printed = timed([driver, ours_folder])
        batch = float(printed.split("batch ", 1)[1].split()[0]) / 1000
        check(ours_folder, lambda n: n.startswith("x-") or n.startswith("._x-"))
        theirs_folder = fresh_folder(root, "theirs")
        paths = [os.path.join(theirs_folder, n) for n in sorted(os.listdir(theirs_folder))]
        theirs, _ = timed(["rename", "-d", "s/^/x-/"] + paths)   # absolute paths: none reads as an option
        check(theirs_folder, lambda n: n.startswith("x-"))
        print(f"{FILES} files, {FILES // 2} sidecars, one run each")
        print(f"rename batch (prefix and number)  ours {batch * 1000:8.1f} ms   rename {theirs * 1000:8.1f} ms   "
              f"ratio {batch / theirs:.3f}x   (target at most 1.5x)")
        print(f"whole processes                   ours {ours * 1000:8.1f} ms   rename {theirs * 1000:8.1f} ms   "
              f"ratio {ours / theirs:.3f}x")


if __name__ == "__main__":
    main()
