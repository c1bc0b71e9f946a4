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
Our times are taken inside the process (pendrimory_pictures); djpeg is timed as a whole process
less the start of a djpeg on an 8 x 8 picture. Medians of RUNS. Not part of the test run.
Usage: pictures.py BUILD_DIR [RUNS]   (a Release build)
"""
import os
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


def process_time(argv, runs):
    times = []
    for _ in range(runs + 1):
        start = time.monotonic()
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
        times.append(time.monotonic() - start)
    return statistics.median(times[1:])


def inside_times(argv):
    out = subprocess.run(argv, check=True, capture_output=True, text=True).stdout.split("\n")
    rows = [line.split() for line in out if line.strip()]
    # The first run loads the decoders: it is the warm-up.
    times = [float(r[0]) for r in rows[1:]] or [float(rows[0][0])]
    return statistics.median(times), rows[-1][1:]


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
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    driver = os.path.join(sys.argv[1], "bench", "pendrimory_pictures")
    turbo = os.path.join(sys.argv[1], "bench", "pendrimory_turbodecode")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    # The driver draws into pictures, never onto a screen.
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    folder = os.path.join(tempfile.gettempdir(), "pendrimory-pictures")
    os.makedirs(folder, exist_ok=True)
    picture = make_picture(folder)
    djpeg_start = process_time(["djpeg", "-outfile", os.devnull, tiny_picture(folder)], runs)

    fit, fit_size = inside_times([driver, "fit", picture, "800", "600", str(runs + 1)])
    eighth = process_time(["djpeg", "-scale", "1/8", "-outfile", os.devnull, picture], runs) - djpeg_start
    print(f"fit preview 800x600 of {WIDTH}x{HEIGHT}   ours {fit * 1000:8.1f} ms ({'x'.join(fit_size)})"
          f"   djpeg -scale 1/8 {eighth * 1000:8.1f} ms   ratio {fit / eighth:.2f}x")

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
