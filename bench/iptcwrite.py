#!/usr/bin/env python3
"""A caption written into 200 JPEGs of 24 megapixels as one batch job ("Set IPTC from
Template"), beside exiv2 -M over the same files followed by one sync; then the memory a
caption written into a 2 GB TIFF and a 2 GB JPEG takes.

Our writes are durable when the job ends (each file synced before it takes the old one's
place); exiv2's are not until the sync, so the ratio is taken against exiv2 and sync together,
and exiv2 alone is printed beside it. Every run gets fresh copies of the files, synced before
the clock starts; runs alternate (ours, exiv2, ours, ...) after one warm-up each, and the
median of the pairs' ratios is printed. Both run on the processors --cpus names. The pictures
are made once (ImageMagick and cjpeg) in $TMPDIR/pendrimory-iptcwrite; the large files are
sparse and made anew for each run, then deleted. Not part of the test run.
Usage: iptcwrite.py BUILD_DIR [--runs 5] [--count 200] [--cpus 0,1] [--skip-large]
"""
import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 6000, 4000
LARGE = 2 << 30
EXIV2 = ["exiv2", "-M", "set Iptc.Application2.Caption String x"]


def source_picture(cache):
    """One 24-megapixel picture as a camera's JPEG is, made once."""
    path = os.path.join(cache, "source.jpg")
    if not os.path.exists(path):
        os.makedirs(cache, exist_ok=True)
        ppm = os.path.join(cache, "source.ppm")
        subprocess.run(["convert", "-seed", "7", "-size", "1500x1000", "plasma:fractal",
                        "-resize", f"{WIDTH}x{HEIGHT}!", "-attenuate", "0.4", "+noise", "Gaussian",
                        "ppm:" + ppm], check=True)
        with open(path + ".part", "wb") as out:
            subprocess.run(["cjpeg", "-quality", "90", ppm], check=True, stdout=out)
        os.rename(path + ".part", path)
        os.remove(ppm)
    return path


def fresh_copies(source, folder, count):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    files = []
    for i in range(count):
        target = os.path.join(folder, f"picture{i:03d}.jpg")
        shutil.copyfile(source, target)
        files.append(target)
    # What the copies left to write goes now, not into anybody's timing.
    subprocess.run(["sync"], check=True)
    return files


def timed(argv):
    start = time.monotonic()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def caption_of(path):
    out = subprocess.run(["exiv2", "-g", "Iptc.Application2.Caption", "-Pv", path],
                         check=True, capture_output=True).stdout
    return out.strip()


def batch_benchmark(driver, source, root, count, runs, pin):
    folder = os.path.join(root, "pictures")

    def ours():
        fresh_copies(source, folder, count)
        elapsed = timed(pin + [driver, "iptc", folder])
        if caption_of(os.path.join(folder, "picture000.jpg")) != b"x":
            sys.exit("our job wrote no caption")
        return elapsed

    def theirs():
        files = fresh_copies(source, folder, count)
        without_sync = timed(pin + EXIV2 + files)
        synced = without_sync + timed(pin + ["sync"])
        return synced, without_sync

    ours()
    theirs()
    ratios, our_times, synced_times, unsynced_times = [], [], [], []
    for _ in range(runs):
        a = ours()
        b, b_unsynced = theirs()
        our_times.append(a)
        synced_times.append(b)
        unsynced_times.append(b_unsynced)
        ratios.append(a / b)
    size = os.path.getsize(source) / 1e6
    print(f"caption into {count} JPEGs of {WIDTH * HEIGHT / 1e6:.0f} MP ({size:.1f} MB each), {runs} runs")
    print(f"  ours (one batch job)      {statistics.median(our_times):7.2f} s")
    print(f"  exiv2 -M, then sync       {statistics.median(synced_times):7.2f} s")
    print(f"  exiv2 -M without sync     {statistics.median(unsynced_times):7.2f} s")
    print(f"  ratio ours / (exiv2 + sync) {statistics.median(ratios):.3f}x (worst {max(ratios):.3f}x); "
          f"ours / exiv2 without sync {statistics.median(our_times) / statistics.median(unsynced_times):.3f}x")


def large_tiff(path):
    """A 2 GB RGB TIFF: the header, one strip of (sparse) pixels, the directory last."""
    width = 16384
    height = (LARGE - 4096) // (width * 3)
    strip = width * height * 3
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 2),
               (273, 4, 1, 8), (277, 3, 1, 3), (278, 4, 1, height), (279, 4, 1, strip)]
    with open(path, "wb") as f:
        f.write(b"II" + struct.pack("<HI", 42, 8 + strip))
        f.seek(8 + strip)
        f.write(struct.pack("<H", len(entries)))
        for tag, kind, count, value in entries:
            packed = struct.pack("<H", value) + b"\0\0" if kind == 3 else struct.pack("<I", value)
            f.write(struct.pack("<HHI", tag, kind, count) + packed)
        f.write(struct.pack("<I", 0))


def large_jpeg(path, source):
    """A 2 GB JPEG: a small picture's segments and scan, then (sparse) zeros and EOI."""
    with open(source, "rb") as f:
        picture = f.read()
    with open(path, "wb") as f:
        f.write(picture)
        f.seek(LARGE - 2)
        f.write(b"\xff\xd9")


def memory_check(driver, source, root, pin):
    print(f"caption into one file of {LARGE >> 30} GB (sparse), one batch job; limit: 100 MB over the start")
    for name, make in (("TIFF", large_tiff), ("JPEG", lambda p: large_jpeg(p, source))):
        folder = os.path.join(root, "large")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        path = os.path.join(folder, "large." + name.lower())
        make(path)
        start = time.monotonic()
        out = subprocess.run(pin + [driver, "iptc", folder], check=True, capture_output=True, text=True).stdout
        elapsed = time.monotonic() - start
        numbers = [int(w) for w in out.split() if w.isdigit()]
        before, peak = numbers[0], numbers[1]
        if caption_of(path) != b"x":
            sys.exit(f"no caption in the large {name}")
        grew = (peak - before) / 1024
        print(f"  {name}: resident {before / 1024:6.1f} MB before, peak {peak / 1024:6.1f} MB during "
              f"(+{grew:.1f} MB, {'within' if grew < 100 else 'OVER'} the limit), {elapsed:.1f} s")
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--cpus", default="0,1")
    parser.add_argument("--skip-large", action="store_true")
    args = parser.parse_args()
    driver = os.path.join(args.build, "bench", "pendrimory_batchjobs")
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    pin = ["taskset", "-c", args.cpus] if args.cpus else []
    cache = os.path.join(tempfile.gettempdir(), "pendrimory-iptcwrite")
    source = source_picture(cache)
    with tempfile.TemporaryDirectory(prefix="pendrimory-iptcwrite-") as root:
        batch_benchmark(driver, source, root, args.count, args.runs, pin)
        if not args.skip_large:
            memory_check(driver, source, root, pin)


if __name__ == "__main__":
    main()
