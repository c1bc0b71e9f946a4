#!/usr/bin/env python3
"""Pictures opened for the previews, beside the tools a user would use instead.

On a 24-megapixel JPEG (bench/jpegrotate.py's: 6000 x 4000, 4:2:0, quality 90, made once
and kept in $TMPDIR/pendrimory-pictures):
1. the fit preview for an 800 x 600 view, beside `djpeg -scale 1/8` (the smallest scale that
   still covers the view's width is 1/4; 1/8 is the floor of what any reader must decode);
2. the full original, decoded and held as a 32-bit picture, beside a TurboJPEG decode of the
   same file into one held buffer (pendrimory_turbodecode), with `djpeg` to /dev/null printed
   beside it as the streaming floor;
3. the files opened while the loupe moves over the picture: every open of the file after the
   loupe's first square is counted (strace), and should be none.
Our times are taken inside the process (pendrimory_pictures), as a user of the running program
waits for them; djpeg is timed as a whole process less the start of a djpeg on an 8 x 8 picture.
The fit preview runs in paired rounds that take turns at going first: each round one process of
ours (a warm-up fit, then the timed one) and one djpeg of each picture; the median of the rounds'
ratios is printed, of wall and of processor time (user + system), with their range. The other
rows print medians of RUNS. Not part of the test run.
Usage: pictures.py BUILD_DIR [RUNS]   (a Release build; RUNS 9 unless given)
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

# The same photo the rotation bench turns.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jpegrotate import HEIGHT, WIDTH, make_picture  # noqa: E402


def tiny_picture(folder):
    jpeg = os.path.join(folder, "tiny.jpg")
    if not os.path.exists(jpeg):
        ppm = os.path.join(folder, "tiny.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n8 8\n255\n" + bytes(8 * 8 * 3))
        subprocess.run(["cjpeg", "-outfile", jpeg, ppm], check=True)
        os.remove(ppm)
    return jpeg


def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def whole_process(argv):
    """Wall and processor seconds of one run of argv."""
    start, before = time.monotonic(), children_cpu()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start, children_cpu() - before


def process_time(argv, runs):
    times = [whole_process(argv)[0] for _ in range(runs + 1)]
    return statistics.median(times[1:])


def inside_rows(argv):
    out = subprocess.run(argv, check=True, capture_output=True, text=True).stdout.split("\n")
    return [line.split() for line in out if line.strip()]


def inside_times(argv):
    rows = inside_rows(argv)
    # The first run loads the decoders: it is the warm-up.
    times = [float(r[0]) for r in rows[1:]] or [float(rows[0][0])]
    return statistics.median(times), rows[-1][1:3]


def fit_rounds(driver, picture, tiny, rounds):
    """Paired rounds of the fit preview beside djpeg -scale 1/8, taking turns at going first.
    Each round: ours timed inside a process of its own after one warm-up fit, and djpeg's whole
    process less a djpeg of the tiny picture run beside it. Returns per round (ours wall, theirs
    wall, ours processor, theirs processor) and our picture's size."""
    results, size = [], None

    def ours():
        nonlocal size
        row = inside_rows([driver, "fit", picture, "800", "600", "2"])[-1]
        size = row[1:3]
        return float(row[0]), float(row[3])

    def theirs():
        small = whole_process(["djpeg", "-outfile", os.devnull, tiny])
        large = whole_process(["djpeg", "-scale", "1/8", "-outfile", os.devnull, picture])
        return large[0] - small[0], large[1] - small[1]

    ours()
    theirs()
    for r in range(rounds):
        if r % 2 == 0:
            a = ours()
            b = theirs()
        else:
            b = theirs()
            a = ours()
        results.append((a[0], b[0], a[1], b[1]))
    return results, size


def spread(ratios):
    return f"{statistics.median(ratios):.2f}x ({min(ratios):.2f}-{max(ratios):.2f})"


def loupe_opens(driver, picture, folder):
    log = os.path.join(folder, "loupe.strace")
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open,write", "-o", log, driver, "loupe", picture, "200"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    opens, started = [], False
    with open(log) as f:
        for line in f:
            if "write(2, \"loupe\\n\"" in line:
                started = True
            elif started and picture in line and ("openat(" in line or "open(" in line):
                opens.append(line)
    os.remove(log)
    return len(opens)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("build")
    parser.add_argument("runs", nargs="?", type=int, default=9)
    args = parser.parse_args()
    driver = os.path.join(args.build, "bench", "pendrimory_pictures")
    turbo = os.path.join(args.build, "bench", "pendrimory_turbodecode")
    runs = args.runs
    # The driver draws into pictures, never onto a screen.
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    folder = os.path.join(tempfile.gettempdir(), "pendrimory-pictures")
    os.makedirs(folder, exist_ok=True)
    picture = make_picture(folder)
    djpeg_start = process_time(["djpeg", "-outfile", os.devnull, tiny_picture(folder)], runs)

    rounds, fit_size = fit_rounds(driver, picture, tiny_picture(folder), runs)
    wall = [a / b for a, b, _, _ in rounds]
    cpu = [c / d for _, _, c, d in rounds if d > 0]
    print(f"fit preview 800x600 of {WIDTH}x{HEIGHT}   ours {statistics.median(r[0] for r in rounds) * 1000:8.1f} ms"
          f" ({'x'.join(fit_size)})   djpeg -scale 1/8 {statistics.median(r[1] for r in rounds) * 1000:8.1f} ms"
          f"   ratio {spread(wall)}, {runs} rounds")
    print(f"  processor time (user + system)   ours {statistics.median(r[2] for r in rounds) * 1000:8.1f} ms"
          f"   djpeg {statistics.median(r[3] for r in rounds) * 1000:8.1f} ms   ratio {spread(cpu)}")

    original, _ = inside_times([driver, "original", picture, str(runs + 1)])
    held, _ = inside_times([turbo, picture, str(runs + 1)])
    streaming = process_time(["djpeg", "-outfile", os.devnull, picture], runs) - djpeg_start
    print(f"original, decoded and held   ours {original * 1000:8.1f} ms   TurboJPEG into one buffer"
          f" {held * 1000:8.1f} ms   ratio {original / held:.2f}x   (djpeg to /dev/null {streaming * 1000:.1f} ms)")

    print(f"loupe, 200 squares of 100x100 px drawn at 200x200: opens of the file after the first square:"
          f" {max(0, loupe_opens(driver, picture, folder) - 1)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
