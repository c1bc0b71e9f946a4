#!/usr/bin/env python3
"""The info list's header reads of many JPEGs, beside libexiv2 and exiftool.

Makes COUNT varied JPEGs once (cjpeg pictures of several sizes, baseline and progressive, colour
and grey; exiftool writes EXIF in both byte orders, some with a thumbnail, some without EXIF,
about half with an IPTC record in APP13; a few are then damaged: cut short, a directory count or
offset spoilt, an APP13 longer than the file) in $TMPDIR/pendrimory-metadata, and reads the
special data with EXIF and the IPTC record of every one in one process, as the item display
does (pendrimory_metadatareads: MetaData::readItem over one ItemBytes per file), beside a libexiv2
reader doing the same in one process (pendrimory_exiv2read: readMetadata, the info list's EXIF
tags printed, every IPTC dataset as text) and `exiftool -fast2 -EXIF:all -IPTC:all` over the
same list, as one process. Medians of RUNS passes after a warm-up pass (the files are in the
page cache for all three). Bytes read per file: what the item reads held, and the process's
rchar (/proc/self/io) over a pass. The timed runs use the processors --cpus names (the
machine's timing cores 0 and 1 by default). Not part of the test run.
Usage: metadata.py BUILD_DIR [--runs 9] [--exiftool-runs 3] [--count 1000] [--cpus 0,1]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Raised whenever the made files change, so an older set is made again.
STAMP = "metadata-files 2"

SIZES = [(48, 32), (160, 120), (320, 240), (640, 480), (1024, 768), (1600, 1200), (3000, 2000)]
WEIGHTS = [3, 4, 4, 4, 3, 2, 1]
EXPOSURES = ["1/125", "1/60", "1/2000", "1/8", "2", "1/250"]
FNUMBERS = ["1.8", "2.8", "4", "5.6", "8", "11"]
BIASES = ["-0.667", "0", "+0.333", "-1", "+1.3"]
FOCALS = ["7.8", "24", "50", "105", "4.3"]
FLASHES = ["89", "0", "16", "1", "25"]
KEYWORDS = ["harbour", "boat", "night", "Zürich", "portrait", "crème brûlée", "sky", "test"]


def ppm(path, width, height, grey, seed):
    """A picture with diagonal bands and some noise: it compresses like a plain photo."""
    rnd = random.Random(seed)
    channels = 1 if grey else 3
    span = width * channels
    base = bytes(((i * 5) // channels + rnd.randrange(40)) & 255 for i in range(span + channels * height))
    with open(path, "wb") as f:
        f.write(b"P5\n" if grey else b"P6\n")
        f.write(b"%d %d\n255\n" % (width, height))
        for y in range(height):
            f.write(base[channels * y:channels * y + span])


def base_pictures(folder):
    pictures = []
    for n, (width, height) in enumerate(SIZES):
        for progressive in (False, True):
            for quality in (60, 92):
                grey = (n + quality) % 5 == 0
                name = f"base-{width}x{height}-{'p' if progressive else 'b'}{quality}{'g' if grey else ''}.jpg"
                path = os.path.join(folder, name)
                source = os.path.join(folder, "base.ppm")
                ppm(source, width, height, grey, n)
                argv = ["cjpeg", "-quality", str(quality)] + (["-progressive"] if progressive else [])
                subprocess.run(argv + ["-outfile", path, source], check=True)
                os.remove(source)
                pictures.append(path)
    return pictures


class ExifTool:
    """One exiftool process that takes a command per file."""

    def __init__(self):
        self.process = subprocess.Popen(["exiftool", "-stay_open", "True", "-@", "-"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def run(self, args):
        self.process.stdin.write("\n".join(args) + "\n-execute\n")
        self.process.stdin.flush()
        while not self.process.stdout.readline().startswith("{ready"):
            pass

    def close(self):
        self.process.stdin.write("-stay_open\nFalse\n")
        self.process.stdin.close()
        self.process.wait()


def tag_args(rnd, index):
    # Each tag named with its group: on a file without EXIF exiftool puts some (Flash) into
    # XMP alone.
    args = []
    if index % 12 != 5:
        args += [f"-ExifByteOrder={'MM' if index % 2 else 'II'}",
                 f"-EXIF:ExposureTime={rnd.choice(EXPOSURES)}", f"-EXIF:FNumber={rnd.choice(FNUMBERS)}",
                 f"-EXIF:ExposureCompensation={rnd.choice(BIASES)}", f"-EXIF:FocalLength={rnd.choice(FOCALS)}",
                 f"-EXIF:Flash#={rnd.choice(FLASHES)}", f"-EXIF:ISO={rnd.choice([100, 200, 400, 1600])}",
                 f"-EXIF:Make={rnd.choice(['Maker One', 'Second Maker'])}", f"-EXIF:Model=Model {index % 7}",
                 f"-EXIF:DateTimeOriginal=2024:0{1 + index % 9}:1{index % 10} 12:{index % 60:02d}:00",
                 f"-EXIF:CreateDate=2024:0{1 + index % 9}:1{index % 10} 12:{index % 60:02d}:00",
                 f"-EXIF:ExposureProgram#={index % 8}", f"-EXIF:MeteringMode#={1 + index % 6}",
                 f"-EXIF:WhiteBalance#={index % 2}", f"-EXIF:Orientation#={1 + index % 8}",
                 "-EXIF:XResolution=300", "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=inches",
                 "-EXIF:Software=bench"]
        if index % 3 == 0:
            args += [f"-EXIF:Artist=Photographer {index}", "-EXIF:FocalLengthIn35mmFormat=35",
                     "-EXIF:Contrast#=1", "-EXIF:Saturation#=0", "-EXIF:Sharpness#=2", "-EXIF:SceneCaptureType#=0",
                     "-EXIF:SubjectDistance=3.5"]
    if index % 2 == 0:
        args += ["-IPTC:CodedCharacterSet=UTF8"] if index % 4 == 0 else []
        args += [f"-IPTC:ObjectName=Picture {index}", f"-IPTC:By-line=Photographer {index % 13}",
                 f"-IPTC:City={rnd.choice(['Basel', 'Lyon', 'Oslo'])}", "-IPTC:Country-PrimaryLocationName=Somewhere",
                 f"-IPTC:Caption-Abstract={'A caption that runs on for a while. ' * (1 + index % 6)}",
                 "-IPTC:CopyrightNotice=(c) 2024 nobody"]
        args += [f"-IPTC:Keywords={k}" for k in rnd.sample(KEYWORDS, 1 + index % 5)]
    return args


def damage(path, how):
    data = bytearray(open(path, "rb").read())
    app1 = data.find(b"Exif\0\0")
    app13 = data.find(b"Photoshop 3.0\0")
    if how == 0:
        data = data[:max(app1 + 40, 60)]                      # cut inside the EXIF block
    elif how == 1:
        data = data[:24]                                       # cut after the JFIF header
    elif how == 2 and app1 > 0:
        tiff = app1 + 6
        big = data[tiff] == ord("M")
        ifd = int.from_bytes(data[tiff + 4:tiff + 8], "big" if big else "little")
        data[tiff + ifd:tiff + ifd + 2] = b"\xff\xff"         # a directory of 65535 entries
    elif how == 3 and app1 > 0:
        tiff = app1 + 6
        data[tiff + 4:tiff + 8] = b"\x7f\xff\xff\xf0"          # the first directory far past the end
    elif how == 4 and app13 > 0:
        data[app13 - 2:app13] = b"\xff\xff"                    # an APP13 longer than what follows
    else:
        data[len(data) // 3:len(data) // 3 + 64] = bytes(64)   # zeros over the middle
    with open(path, "wb") as f:
        f.write(data)


def make_files(root, count):
    files = os.path.join(root, f"files-{count}")
    stamp = os.path.join(files, "stamp")
    if os.path.exists(stamp) and open(stamp).read() == STAMP:
        return sorted(os.path.join(files, n) for n in os.listdir(files) if n.endswith(".jpg"))
    shutil.rmtree(files, ignore_errors=True)
    os.makedirs(files)
    bases_folder = os.path.join(root, "bases")
    os.makedirs(bases_folder, exist_ok=True)
    bases = base_pictures(bases_folder)
    thumb = os.path.join(bases_folder, "thumb.jpg")
    shutil.copyfile(next(b for b in bases if "160x120" in b), thumb)
    rnd = random.Random(60)
    # Mostly small and middle pictures, as a folder of photos and web pictures has.
    weights = [weight for weight in WEIGHTS for _ in range(4)]
    tool = ExifTool()
    paths = []
    for index in range(count):
        path = os.path.join(files, f"{index:04d}.jpg")
        shutil.copyfile(rnd.choices(bases, weights)[0], path)
        args = tag_args(rnd, index)
        if args and index % 4 == 1 and index % 12 != 5:
            args.append(f"-ThumbnailImage<={thumb}")
        if args:
            tool.run(["-overwrite_original", "-m"] + args + [path])
        paths.append(path)
    tool.close()
    for n, index in enumerate(range(17, count, max(1, count // 25))):
        damage(paths[index], n % 6)
    with open(stamp, "w") as f:
        f.write(STAMP)
    return paths


def passes(argv, cpus, runs):
    out = subprocess.run(["taskset", "-c", cpus] + argv + [str(runs + 1)], check=True, capture_output=True,
                         text=True).stdout
    rows = [[float(v) for v in line.split()] for line in out.splitlines() if line.strip()]
    # The first pass loads what the reader loads once: the warm-up.
    timed = rows[1:]
    return statistics.median(r[0] for r in timed), timed[-1], (min(r[0] for r in timed), max(r[0] for r in timed))


def exiftool_time(listfile, cpus, runs):
    argv = ["taskset", "-c", cpus, "exiftool", "-fast2", "-q", "-q", "-m", "-EXIF:all", "-IPTC:all", "-@", listfile]
    times = []
    for _ in range(runs + 1):
        start = time.monotonic()
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.monotonic() - start)
    return statistics.median(times[1:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--exiftool-runs", type=int, default=3)
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--cpus", default="0,1")
    options = parser.parse_args()
    ours = os.path.join(options.build, "bench", "pendrimory_metadatareads")
    exiv2 = os.path.join(options.build, "bench", "pendrimory_exiv2read")

    root = os.path.join(tempfile.gettempdir(), "pendrimory-metadata")
    os.makedirs(root, exist_ok=True)
    paths = make_files(root, options.count)
    listfile = os.path.join(root, f"list-{options.count}")
    with open(listfile, "w") as f:
        f.write("".join(p + "\n" for p in paths))
    sizes = [os.path.getsize(p) for p in paths]
    print(f"{len(paths)} JPEGs, {min(sizes)} to {max(sizes)} bytes, median {int(statistics.median(sizes))},"
          f" {sum(sizes) / 1e6:.1f} MB in all")

    # The program reads no settings here, but is kept out of the real home all the same.
    home = tempfile.mkdtemp(prefix="pendrimory-metadata-home-")
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    try:
        ours_time, ours_row, ours_range = passes([ours, listfile], options.cpus, options.runs)
        exiv2_time, exiv2_row, exiv2_range = passes([exiv2, listfile], options.cpus, options.runs)
        tool_time = exiftool_time(listfile, options.cpus, options.exiftool_runs)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    n = len(paths)
    print(f"{'reader':<34}{'ms':>9}{'us/file':>9}{'item bytes/file':>17}{'rchar/file':>12}"
          f"{'EXIF':>6}{'IPTC':>6}{'failed':>7}")
    for name, took, row in (("ours (readItem, ItemBytes)", ours_time, ours_row),
                            ("libexiv2 (readMetadata)", exiv2_time, exiv2_row),
                            ("exiftool -fast2 (whole process)", tool_time, None)):
        counts = (f"{int(row[1]) // n if row[1] else '-':>17}{int(row[2]) // n:>12}{int(row[3]):>6}{int(row[4]):>6}"
                  f"{int(row[5]):>7}" if row else f"{'-':>17}{'-':>12}{'-':>6}{'-':>6}{'-':>7}")
        print(f"{name:<34}{took * 1000:9.1f}{took * 1e6 / n:9.1f}{counts}")
    print(f"passes: ours {ours_range[0] * 1000:.1f} to {ours_range[1] * 1000:.1f} ms, libexiv2"
          f" {exiv2_range[0] * 1000:.1f} to {exiv2_range[1] * 1000:.1f} ms")
    print(f"ours / libexiv2 {ours_time / exiv2_time:.2f}x (target at most 1)   ours / exiftool"
          f" {ours_time / tool_time:.3f}x (target at most 0.1)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
