#!/usr/bin/env python3
"""A lossless 90-degree rotation of a 24-megapixel JPEG in place, beside
jpegtran -rotate 90 -copy all on the same file.

The picture (6000 x 4000, 4:2:0, quality 90, a comment and an Exif block) is made once with
cjpeg, wrjpgcom and exiftool and kept in $TMPDIR/pendrimory-jpegrotate. Runs alternate (ours,
jpegtran, ours, ...) after one warm-up each, whole process against whole process; ours turns
its own copy in place (a new file synced, then exchanged), jpegtran writes a file beside it.
Each pair's ratio of wall times is taken; the median ratio, the middle half of the ratios
(the spread) and the worst are printed. Not part of the test run.
Usage: jpegrotate.py BUILD_DIR [RUNS]   (a Release build)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 6000, 4000


def make_picture(folder):
    jpeg = os.path.join(folder, "big.jpg")
    if os.path.exists(jpeg):
        return jpeg
    ppm = os.path.join(folder, "big.ppm")
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        row = bytearray(WIDTH * 3)
        for y in range(HEIGHT):
            for x in range(WIDTH):
                row[3 * x] = (x * 7 + y) & 255
                row[3 * x + 1] = (y * 5 + (x >> 3)) & 255
                row[3 * x + 2] = ((x ^ y) * 3) & 255
            f.write(row)
    made = os.path.join(folder, "made.jpg")
    subprocess.run(["cjpeg", "-quality", "90", "-outfile", made, ppm], check=True)
    with open(jpeg + ".tmp", "wb") as out:
        subprocess.run(["wrjpgcom", "-comment", "benchmark picture", made], check=True, stdout=out)
    subprocess.run(["exiftool", "-q", "-overwrite_original", "-Artist=bench", jpeg + ".tmp"], check=True)
    os.rename(jpeg + ".tmp", jpeg)
    os.remove(ppm)
    os.remove(made)
    return jpeg


def timed(argv):
    start = time.monotonic()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    driver = os.path.join(sys.argv[1], "bench", "pendrimory_jpegrotate")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    folder = os.path.join(tempfile.gettempdir(), "pendrimory-jpegrotate")
    os.makedirs(folder, exist_ok=True)
    picture = make_picture(folder)
    ours_file = os.path.join(folder, "turned.jpg")
    shutil.copyfile(picture, ours_file)
    # The program's support folder (the journal of temporary files) stays out of the user's.
    os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    os.makedirs(os.environ["XDG_CONFIG_HOME"], exist_ok=True)
    ours = [driver, ours_file]
    theirs = ["jpegtran", "-rotate", "90", "-copy", "all", "-outfile", os.path.join(folder, "x.jpg"), picture]
    timed(ours)
    timed(theirs)
    ratios, our_times, their_times = [], [], []
    for _ in range(runs):
        a = timed(ours)
        b = timed(theirs)
        our_times.append(a)
        their_times.append(b)
        ratios.append(a / b)
    quartiles = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else [ratios[0]] * 3
    print(f"rotate 90 of {WIDTH}x{HEIGHT}   ours {statistics.median(our_times) * 1000:8.1f} ms"
          f"   jpegtran {statistics.median(their_times) * 1000:8.1f} ms"
          f"   ratio {statistics.median(ratios):.3f}x (middle half {quartiles[0]:.3f}x to {quartiles[2]:.3f}x,"
          f" worst {max(ratios):.3f}x, {runs} pairs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
