#!/usr/bin/env python3
"""Stepping through a presentation of large JPEGs beside their scaled decode.

Thirty 6000 x 4000 (24-megapixel) JPEGs, half baseline and half progressive (cjpeg), are made
once into a cache folder. pendrimory_slideshowstep shows them as the item set in a presentation
covering a 1920 x 1080 offscreen screen, steps from each to the next as the Next command does
and times each step until the picture view first paints the new picture; in the same run, on a
warm cache, it times QImageReader decoding each file scaled into the same picture area. The
script prints both medians and their ratio (the step should stay within 1.5 times the decode).
Not part of the test run.

Usage: slideshowstep.py BUILD_DIR [--count N] [--cache DIR]
       (a Release build with the benchmarks: bench/pendrimory_slideshowstep)
"""
import argparse
import json
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 6000, 4000


def make_ppm(path, seed):
    """A smooth picture with grain, so the JPEG carries a photograph's detail."""
    rng = random.Random(seed)
    period = rng.randint(200, 900)
    base = bytearray()
    for x in range(WIDTH * 2):
        r = int(127 + 120 * math.sin(x / period))
        g = int(127 + 120 * math.sin(x / (period * 0.7) + seed))
        b = (x * 255 // (WIDTH * 2) + seed * 40) % 256
        base += bytes((r, g, b))
    grain = bytes(rng.randrange(0, 24) for _ in range(WIDTH * 3))
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        for y in range(HEIGHT):
            shift = (y * 3 + seed * 97) % WIDTH * 3
            row = base[shift:shift + WIDTH * 3]
            out.write(bytes(a ^ b for a, b in zip(row, grain)) if y % 8 == 0 else row)


def make_files(folder, count):
    os.makedirs(folder, exist_ok=True)
    files = []
    for i in range(count):
        progressive = i % 2 == 1
        name = os.path.join(folder, "picture%02d%s.jpg" % (i, "p" if progressive else "b"))
        if not os.path.exists(name):
            with tempfile.NamedTemporaryFile(suffix=".ppm", dir=folder) as ppm:
                make_ppm(ppm.name, i)
                args = ["cjpeg", "-quality", "90", "-outfile", name + ".part"]
                if progressive:
                    args.insert(1, "-progressive")
                subprocess.run(args + [ppm.name], check=True)
            os.replace(name + ".part", name)
        files.append(name)
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--count", type=int, default=30)
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(), "pendrimory-slideshow-bench"))
    args = parser.parse_args()
    driver = os.path.join(args.build, "bench", "pendrimory_slideshowstep")
    files = make_files(args.cache, args.count)
    for name in files:
        with open(name, "rb") as f:
            while f.read(1 << 20):
                pass
    with tempfile.TemporaryDirectory() as scratch:
        screens = os.path.join(scratch, "screen.json")
        with open(screens, "w") as out:
            json.dump({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, out)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + screens, HOME=scratch,
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"), XDG_CACHE_HOME=os.path.join(scratch, "cache"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"))
        run = subprocess.run([driver] + files, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return 1
    steps, decodes, area = [], [], None
    for line in run.stdout.splitlines():
        fields = line.split()
        if fields[0] == "step":
            steps.append(float(fields[1]))
        elif fields[0] == "decode":
            decodes.append(float(fields[1]))
        elif fields[0] == "area":
            area = "%s x %s" % (fields[1], fields[2])
    step, decode = statistics.median(steps), statistics.median(decodes)
    print("picture area %s, %d steps through %d files (baseline and progressive)" % (area, len(steps), len(files)))
    print("step to first paint: median %.1f ms, worst %.1f ms" % (step * 1000, max(steps) * 1000))
    print("scaled decode:       median %.1f ms, worst %.1f ms" % (decode * 1000, max(decodes) * 1000))
    print("ratio %.2f (target at most 1.5)" % (step / decode))
    return 0


if __name__ == "__main__":
    sys.exit(main())
