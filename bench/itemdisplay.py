#!/usr/bin/env python3
"""What showing an item costs: the real program, driven and watched from outside.

1. System calls: one 1200 x 800 JPEG (about 400 KB, with IPTC) shown in the main window, without
   and with a ._name sidecar beside it, by each way of WAYS. strace -f -y follows the running
   program from the moment the item is sent until strace has seen nothing for a second; every
   call that names the item's or the sidecar's path, or works on a descriptor open on one of
   them, is counted by call, and the bytes read through each open are added up ("the file was
   read N times").
2. Stalls: each case of CASES (big pictures, EPS without a preview, movies: 2 GB, 30 s of 1080p
   with sound, one whose movie atom follows 200,000 'free' atoms; RTF documents and texts loaded
   whole: 20 MB of styled text, a letter holding a 646 KB PNG, 20 MB of plain text) shown after
   a small item, by each way of WAYS (the file manager's selection, a document opened): the
   longest the window thread was away from its event loop while it was shown, by the loop watch
   and by the ping, the time from sending it until the program was quiet again, the program's
   processor time, its peak resident size meanwhile and its resident size after the next small
   item (once the program has given back what it freed); median and worst of --runs; with
   --screenshots, the screen after each case.
   Selections: 1,000, 10,000 and 100,000 small JPEGs selected at once, with "Treat selection as
   group" on and off, each after a small item: the longest stall by both measures, the time
   until the message was answered and until the program was quiet, the processor time and the
   peak resident size; a run in which the program ended is counted.
   Both tables end with the cases whose worst stall, by either measure, passed GOAL_STALL.
3. Stepping: 201 small JPEGs, PNGs and text files, every fourth with a sidecar, shown as one
   set; then 200 Next Item steps, each the key the user presses (Ctrl+Right) followed by a wait
   until the program is quiet. Per step: the longest stall by both measures, the time from the
   key until quiet (it includes the program's own 200 ms wait for a burst of requests to end)
   and the processor time the program used. Each step must open its own item (watched with
   inotify), or the script says how many did not.
4. Memory: in one program (grouped, texts loaded whole), the resident size after each step of
   a small item, a 2 GB movie, a 20 MB RTF, a 20 MB text, a small item, 100,000 items as a
   group, a small item, 30 s of 1080p with sound and a small PNG, each once the program is quiet
   and has given back what it freed; one column per run, and the last small item against the
   first beside the goal (at most GOAL_MEMORY_MB more).

The program runs on an Xvfb display of its own, with openbox and a session bus, in a temporary
home whose preferences say the licence was agreed to and "Treat selection as group" is off
(pendrimory_benchdriver agree CONFIG ungrouped), so the info list and the preview area are open
and Next Item steps through the set; for the stalls texts and RTF documents are loaded whole
(agree ... whole-texts: load limit -1). Items are shown by the program's message ('Core','sfss')
on its socket. The window thread is measured twice. From inside, by pendrimory_loopwatch,
preloaded into the unchanged program (LD_PRELOAD): Qt's GLib event loop polls GLib's default
context once per turn, and the watch, in that poll function, writes down every stretch over
2 ms from one poll to the next (a stall; shorter ones count as 0); it adds no work to the
program. From outside, by pendrimory_pingprobe: every PING_INTERVAL it sends the program's main
window the window manager's ping (_NET_WM_PING), which Qt answers on the window thread as it
handles the event; a stall is the longest a ping sent meanwhile waited for its answer (with the
X server's own delays in it), measured at a real-time priority where it may. Each answer costs
the program and the X server a third of a millisecond. "Quiet": the program and the X server
used less than a quarter of a core in every sample for 0.4 s (samples of 5 ms, or of the ping
interval while the probe runs, so an answered ping is no work); the end of the last busier
sample is when the item counts as shown. The strace runs carry no watch, the timed runs no
strace. The program and Xvfb run on the processors --cpus names (0,1 by default: the machine's
timing cores); run the script itself with taskset -c 2-7. Not part of the test run.

Usage: itemdisplay.py BUILD_DIR [--runs N] [--steps N] [--cpus LIST]
                       [--only syscalls,stalls,selections,steps,memory]
                       [--cases KEY,...] [--ways selection,open] [--screenshots DIR]
                       [--sizes 1000,10000,100000]
       (a Release build with the benchmarks: pendrimory, bench/pendrimory_benchdriver,
       bench/libpendrimory_loopwatch.so, bench/pendrimory_pingprobe)
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

BIG_WIDTH, BIG_HEIGHT = 6000, 4000
SMALL_WIDTH, SMALL_HEIGHT = 64, 48
SAMPLE = 0.005          # seconds between two looks at the processor time
BUSY_SHARE = 0.25       # of one core: a sample above it is work
QUIET = 0.4             # longer than the program's 200 ms wait after a step
TIMEOUT = 120.0
PING_INTERVAL = 0.020   # seconds between two pings of the window: each costs the program and the
                        # X server a third of a millisecond
GOAL_STALL = 0.050      # the longest stall a display may cause, by both measures
GOAL_MEMORY_MB = 30     # more than after the first small item, once a small item follows
GIVE_BACK_WAIT = 1.5    # the program gives freed memory back after a second of quiet
DATA_VERSION = "3"
SELECTION_SIZES = (1000, 10000, 100000)


# ---------------------------------------------------------------------------------------------
# Test data, made once and kept in $TMPDIR/pendrimory-itemdisplay

def pattern_rows(width, height, seed, noise):
    """Rows of RGB bytes for a JPEG: diagonal gradients with noise of `noise` (a bit mask), so
    the picture compresses about as a photo does, not as a flat colour."""
    base = bytes((((i // 3 + seed) >> 3) * (i % 3 + 1)) & 255 for i in range(width * 3))
    low_bits = bytes(b & noise for b in range(256))
    for y in range(height):
        shift = (y * 3) % len(base)
        row = base[shift:] + base[:shift]
        grain = os.urandom(len(row)).translate(low_bits)
        yield (int.from_bytes(row, "big") ^ int.from_bytes(grain, "big")).to_bytes(len(row), "big")


def write_png(path, width, height):
    """A PNG whose rows are stored with the Sub filter and steps of -7 to 7 between neighbours:
    a random walk of colour that deflate packs to about half, as it does a photo."""
    steps = bytes((b % 15 - 7) & 255 for b in range(256))
    compressor = zlib.compressobj(6)
    chunks = [compressor.compress(b"\1" + os.urandom(width * 3).translate(steps)) for _ in range(height)]
    chunks.append(compressor.flush())

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path + ".tmp", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", b"".join(chunks)))
        f.write(chunk(b"IEND", b""))
    os.rename(path + ".tmp", path)


def write_jpeg(path, width, height, seed, quality, noise):
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in pattern_rows(width, height, seed, noise):
            f.write(row)
    subprocess.run(["cjpeg", "-quality", str(quality), "-outfile", path, ppm], check=True)
    os.remove(ppm)


def add_iptc(paths):
    """One exiftool run gives every JPEG a caption, keywords and a byline (IPTC, in APP13)."""
    subprocess.run(["exiftool", "-q", "-overwrite_original", "-IPTC:Caption-Abstract=A bench picture",
                    "-IPTC:Keywords=bench", "-IPTC:Keywords=display", "-IPTC:By-line=Bench",
                    "-IPTC:ObjectName=Item display"] + paths, check=True)


def write_png_rows(path, width, height, rows):
    """A PNG of the given RGB rows (filter None), compressed as a photo editor would."""
    compressor = zlib.compressobj(6)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path + ".tmp", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        data = b"".join(compressor.compress(b"\0" + row) for row in rows) + compressor.flush()
        f.write(chunk(b"IDAT", data))
        f.write(chunk(b"IEND", b""))
    os.rename(path + ".tmp", path)


def write_png_of_jpeg(path, jpeg):
    """The JPEG's pixels as a PNG: photo content, decoded by djpeg."""
    ppm = subprocess.run(["djpeg", "-pnm", jpeg], check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    width, height = int(header.group(1)), int(header.group(2))
    pixels = memoryview(ppm)[header.end():]
    write_png_rows(path, width, height, (bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height)))


def write_looping_eps(path):
    """Six lines of EPS without a preview of its own whose program never ends."""
    with open(path, "w") as f:
        f.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n%%EndComments\n"
                "{ 1 1 add pop } loop\nshowpage\n%%EOF\n")


def write_real_eps(path, strokes):
    """A PostScript drawing of many coloured strokes, made an EPS by Ghostscript (eps2write):
    several megabytes, no preview of its own."""
    source = path + ".ps"
    with open(source, "w") as f:
        f.write("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n0.3 setlinewidth\n")
        state = 12345
        for i in range(strokes):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            x, y = state % 612, (state >> 10) % 792
            f.write(f"{i % 7 / 7:.2f} {i % 11 / 11:.2f} {i % 5 / 5:.2f} setrgbcolor "
                    f"newpath {x} {y} moveto {(x * 7) % 612} {(y * 3) % 792} lineto "
                    f"{(x * 5) % 612} {(y * 11) % 792} lineto stroke\n")
        f.write("showpage\n%%EOF\n")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dCompressPages=false", "-sDEVICE=eps2write",
                    "-o", path, source], check=True)
    os.remove(source)


WORDS = ("the", "window", "answers", "while", "a", "long", "letter", "of", "many", "pages", "comes", "in",
         "paragraph", "after", "each", "with", "its", "own", "words", "and", "some", "bold", "or", "italic")


def write_long_rtf(path, size):
    """A styled RTF of about size bytes: paragraphs of 40 to 200 words, some bold, italic, larger
    or coloured, every seventh centred, as a long report written in a word processor is."""
    state = 2468
    with open(path + ".tmp", "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Helvetica;}}"
                "{\\colortbl;\\red0\\green0\\blue0;\\red180\\green20\\blue20;}\n\\f0\\fs24 ")
        paragraph = 0
        while f.tell() < size:
            paragraph += 1
            f.write("\\qc " if paragraph % 7 == 0 else "\\ql ")
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            for word in range(40 + state % 160):
                state = (state * 1103515245 + 12345) & 0x7FFFFFFF
                text = WORDS[state % len(WORDS)]
                style = (state >> 8) % 40
                if style == 0:
                    f.write("{\\b " + text + "} ")
                elif style == 1:
                    f.write("{\\i " + text + "} ")
                elif style == 2:
                    f.write("{\\f1\\fs32 " + text + "} ")
                elif style == 3:
                    f.write("{\\cf2 " + text + "} ")
                else:
                    f.write(text + " ")
                if word % 12 == 11:
                    f.write("\n")
            f.write("\\par\n")
        f.write("}\n")
    os.rename(path + ".tmp", path)


def write_long_text(path, size):
    """A plain UTF-8 text of about size bytes in lines of 40 to 200 words, as a long log or an
    exported book is."""
    state = 1357
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        while f.tell() < size:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            words = []
            for _ in range(40 + state % 160):
                state = (state * 1103515245 + 12345) & 0x7FFFFFFF
                words.append(WORDS[state % len(WORDS)])
            f.write(" ".join(words) + "\n")
    os.rename(path + ".tmp", path)


def write_picture_rtf(path, data_folder):
    """A one-page letter holding a PNG of about 646 KB in its \\pict group (hex, as word processors
    write it: about 1.3 MB in all)."""
    picture = os.path.join(data_folder, "letter-picture.png")
    write_png(picture, 720, 540)
    with open(picture, "rb") as f:
        png = f.read()
    os.remove(picture)
    body = "Dear reader,\\par\n" + "This letter comes with a picture of the place. " * 12 + "\\par\n"
    hexed = png.hex()
    lines = "\n".join(hexed[i:i + 128] for i in range(0, len(hexed), 128))
    with open(path + ".tmp", "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}\\f0\\fs24\n" + body)
        f.write("{\\pict\\pngblip\\picw720\\pich540\\picwgoal10800\\pichgoal8100\n" + lines + "}\\par\n")
        f.write("With kind regards,\\par\nThe sender\\par\n}\n")
    os.rename(path + ".tmp", path)


def write_movie(path, size):
    """A movie of about size bytes: a minute of H.264 made by ffmpeg, repeated by stream copy, so
    its tables list hours of frames as a long recording's do."""
    clip = path + ".clip.mp4"
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25",
                    "-t", "60", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "4M", "-pix_fmt", "yuv420p",
                    clip], check=True)
    loops = max(1, size // os.path.getsize(clip))
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-stream_loop", str(loops - 1), "-i", clip, "-c", "copy",
                    "-movflags", "+faststart", path + ".tmp.mov"], check=True)
    os.rename(path + ".tmp.mov", path)
    os.remove(clip)


def write_sound_movie(path, seconds):
    """A 1080p H.264 movie with an AAC sound track (a sine tone), as a camera's clip is."""
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30",
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", str(seconds),
                    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest",
                    path + ".tmp.mov"], check=True)
    os.rename(path + ".tmp.mov", path)


def write_many_free_movie(path, count):
    """A short QuickTime movie whose movie atom follows `count` empty 'free' atoms at the top
    level, as a hostile or badly written file has them: every reader walks them all."""
    clip = path + ".clip.mov"
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25",
                    "-t", "5", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip], check=True)
    with open(clip, "rb") as f:
        movie = f.read()
    os.remove(clip)
    atoms, at = [], 0
    while at + 8 <= len(movie):
        size, kind = struct.unpack(">I4s", movie[at:at + 8])
        if size == 1:
            size = struct.unpack(">Q", movie[at + 8:at + 16])[0]
        atoms.append((kind, movie[at:at + size]))
        at += size
    with open(path + ".tmp", "wb") as f:
        for kind, atom in atoms:
            if kind == b"moov":     # after the data: nothing it points at moves
                f.write(struct.pack(">I4s", 8, b"free") * count)
            f.write(atom)
    os.rename(path + ".tmp", path)


def sidecar_bytes():
    """An AppleDouble version 2 sidecar: the Finder info (type JPEG, creator prvw, a red label)
    and an empty resource fork."""
    finder_info = b"JPEG" + b"prvw" + struct.pack(">H", 0x000C) + b"\0" * 22
    header = struct.pack(">II16sH", 0x00051607, 0x00020000, b"Mac OS X        ", 2)
    first = len(header) + 2 * 12
    entries = struct.pack(">III", 9, first, len(finder_info)) + struct.pack(">III", 2, first + len(finder_info), 0)
    return header + entries + finder_info


def sidecar_path(path):
    folder, name = os.path.split(path)
    return os.path.join(folder, "._" + name)


# The cases shown after a small item (section 2), one row each: key, label, file name and how the
# file is made (once, kept with the test data). A new case is one row.
CASES = [
    ("jpeg24", "24-megapixel JPEG", "big.jpg",
     lambda path, data: write_jpeg(path, BIG_WIDTH, BIG_HEIGHT, 4, 90, 0x1F)),
    ("png6000", "6000 x 4000 PNG", "big.png", lambda path, data: write_png(path, BIG_WIDTH, BIG_HEIGHT)),
    ("png24", "24-megapixel PNG of a photo", "photo24.png",
     lambda path, data: write_png_of_jpeg(path, data["jpeg24"])),
    ("png100", "100-megapixel PNG", "huge.png", lambda path, data: write_png(path, 10000, 10000)),
    ("eps_loop", "EPS looping for ever, no preview", "loop.eps", lambda path, data: write_looping_eps(path)),
    ("eps_real", "EPS by Ghostscript, no preview", "drawing.eps", lambda path, data: write_real_eps(path, 150000)),
    ("movie2g", "2 GB QuickTime movie", "long.mov", lambda path, data: write_movie(path, 2 * 1000 ** 3)),
    ("movie1080", "30 s 1080p movie with sound", "clip1080.mov", lambda path, data: write_sound_movie(path, 30)),
    ("movfree", "movie after 200,000 'free' atoms", "mov-many-free.mov",
     lambda path, data: write_many_free_movie(path, 200000)),
    ("rtf20m", "RTF of 20 MB, loaded whole", "report.rtf", lambda path, data: write_long_rtf(path, 20 * 1000 ** 2)),
    ("rtfpng", "RTF letter holding a 646 KB PNG", "letter.rtf",
     lambda path, data: write_picture_rtf(path, os.path.dirname(path))),
    ("text20m", "plain text of 20 MB, loaded whole", "book.txt",
     lambda path, data: write_long_text(path, 20 * 1000 ** 2)),
]


def make_cases(root, data, keys):
    """The files of the cases asked for, each made when missing."""
    folder = os.path.join(root, "cases")
    os.makedirs(folder, exist_ok=True)
    for key, _, name, make in CASES:
        data[key] = os.path.join(folder, name)
        if key in keys and not os.path.exists(data[key]):
            print(f"making {name} (once)", flush=True)
            make(data[key], data)


def make_data(root):
    done = os.path.join(root, ".complete-" + DATA_VERSION)
    data = {
        "small": os.path.join(root, "one", "small.jpg"),
        "small_sidecar": os.path.join(root, "one-sidecar", "small.jpg"),
        "warmup": os.path.join(root, "warmup", "warmup.jpg"),
        "steps": os.path.join(root, "steps"),
        "small_png": os.path.join(root, "steps", "item001.png"),
    }
    if os.path.exists(done):
        data["step_items"] = sorted(os.path.join(data["steps"], n) for n in os.listdir(data["steps"])
                                    if not n.startswith("."))
        return data
    print(f"making the test data in {root} (once)", flush=True)
    for key in ("small", "small_sidecar", "warmup"):
        os.makedirs(os.path.dirname(data[key]), exist_ok=True)
    os.makedirs(data["steps"], exist_ok=True)
    jpegs = []
    for key, seed in (("small", 1), ("small_sidecar", 1), ("warmup", 2)):
        write_jpeg(data[key], SMALL_WIDTH, SMALL_HEIGHT, seed, 88, 0x3F)
        jpegs.append(data[key])
    items = []
    for i in range(201):
        kind = ("jpg", "png", "txt")[i % 3]
        path = os.path.join(data["steps"], f"item{i:03d}.{kind}")
        if kind == "jpg":
            write_jpeg(path, SMALL_WIDTH, SMALL_HEIGHT, i, 88, 0x3F)
            jpegs.append(path)
        elif kind == "png":
            write_png(path, SMALL_WIDTH, SMALL_HEIGHT)
        else:
            with open(path, "w") as f:
                f.write(f"Item {i}: a few lines of plain text.\n" * (1 + i % 20))
        if i % 4 == 0:
            with open(sidecar_path(path), "wb") as f:
                f.write(sidecar_bytes())
        items.append(path)
    add_iptc(jpegs)
    with open(sidecar_path(data["small_sidecar"]), "wb") as f:
        f.write(sidecar_bytes())
    open(done, "w").close()
    data["step_items"] = items
    return data


def add_photos(root, data):
    """The JPEG of the system-call counts, 1200 x 800 with IPTC, alone and with a sidecar. Made once."""
    for key, folder in (("photo", "photo"), ("photo_sidecar", "photo-sidecar")):
        data[key] = os.path.join(root, folder, "photo.jpg")
        if os.path.exists(data[key]):
            continue
        os.makedirs(os.path.dirname(data[key]), exist_ok=True)
        write_jpeg(data[key] + ".tmp.jpg", 1200, 800, 7, 88, 0x3F)
        add_iptc([data[key] + ".tmp.jpg"])
        if key == "photo_sidecar":
            with open(sidecar_path(data[key]), "wb") as f:
                f.write(sidecar_bytes())
        os.rename(data[key] + ".tmp.jpg", data[key])


def add_selections(root, data, sizes):
    """One folder of small JPEGs (the small one's bytes), every fourth with a sidecar and every
    thousandth with a name that is no UTF-8; a selection of N items is its first N. Made once."""
    folder = os.path.join(root, "selection")
    names = [b"item%06d%s.jpg" % (i, b"-\xe9t\xe9" if i % 1000 == 999 else b"") for i in range(max(sizes))]
    done = os.path.join(folder, f".complete-{len(names)}")
    if not os.path.exists(done):
        print(f"making {len(names)} items to select in {folder} (once)", flush=True)
        os.makedirs(folder, exist_ok=True)
        with open(data["small"], "rb") as f:
            jpeg = f.read()
        for i, name in enumerate(names):
            path = os.path.join(os.fsencode(folder), name)
            with open(path, "wb") as f:
                f.write(jpeg)
            if i % 4 == 0:
                with open(os.path.join(os.fsencode(folder), b"._" + name), "wb") as f:
                    f.write(sidecar_bytes())
        open(done, "w").close()
    data["selection"] = [os.path.join(folder, os.fsdecode(name)) for name in names]


# ---------------------------------------------------------------------------------------------
# The display, the program and its message socket

class Session:
    """Xvfb on a free display, a session bus and openbox; stopped on leaving. The X server draws
    what the program shows and answers its round trips, so it runs on the program's processors."""

    def __init__(self, cpus):
        self.cpus = cpus

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=on_processors(self.cpus))
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.env, check=True, capture_output=True, text=True).stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus_pid = bus[0], int(bus[1])
        self.openbox = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in check.stdout:
                break
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        for child in (self.openbox, self.xvfb):
            child.terminate()
            child.wait()
        os.kill(self.bus_pid, signal.SIGTERM)


def on_processors(cpus):
    """A child's start-up step that binds it to cpus (None: no binding)."""
    return (lambda: os.sched_setaffinity(0, cpus)) if cpus else None


# How items reach the program: a file manager's selection, and a document handed to the running
# copy (what `pendrimory FILE` sends).
WAYS = {"selection": ("Core", "sfss"), "open": ("aevt", "odoc")}


def path_text(path):
    """A path as the program's messages carry it: the path itself when it is UTF-8, else its
    file: URI with the bytes percent-encoded."""
    raw = os.fsencode(path)
    try:
        raw.decode("utf-8")
        return path
    except UnicodeDecodeError:
        return "file://" + urllib.parse.quote(raw)


def message(event_class, event_id, items):
    return json.dumps({"class": event_class, "id": event_id, "----": [path_text(p) for p in items],
                       "float": False, "acti": False}, separators=(",", ":")).encode() + b"\n"


def ask(socket_path, line):
    """True when the program answered "handled", False otherwise, None while nobody listens."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as peer:
        try:
            peer.connect(socket_path)
        except (FileNotFoundError, ConnectionRefusedError):
            return None
        peer.sendall(line)
        reply = b""
        while not reply.endswith(b"\n"):
            chunk = peer.recv(4096)
            if not chunk:
                break
            reply += chunk
    try:
        return json.loads(reply).get("handled") is True
    except ValueError:
        return False


class Program:
    """The program in a home of its own, agreed to, on the given processors."""

    def __init__(self, build, session, cpus, watch_file=None, settings=("ungrouped",)):
        self.work = tempfile.TemporaryDirectory(prefix="pendrimory-itemdisplay.")
        shm = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
        self.runtime = tempfile.TemporaryDirectory(prefix="pendrimory-run.", dir=shm)
        os.chmod(self.runtime.name, 0o700)
        home = os.path.join(self.work.name, "home")
        os.makedirs(home)
        env = dict(session.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_RUNTIME_DIR=self.runtime.name, QT_QPA_PLATFORM="xcb")
        env.pop("LD_PRELOAD", None)
        subprocess.run([os.path.join(build, "bench", "pendrimory_benchdriver"), "agree", env["XDG_CONFIG_HOME"],
                        *settings], env=env, check=True)
        if watch_file:
            env["LD_PRELOAD"] = os.path.realpath(os.path.join(build, "bench", "libpendrimory_loopwatch.so"))
            env["PENDRIMORY_LOOPWATCH"] = watch_file
        self.socket = os.path.join(self.runtime.name, "pendrimory", "socket")
        self.env = env
        self.process = subprocess.Popen([os.path.realpath(os.path.join(build, "pendrimory"))], env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=on_processors(cpus))
        self.pid = self.process.pid
        try:
            # ('aevt','rapp') is answered "handled" once the start-up is done.
            deadline = time.monotonic() + TIMEOUT
            while not ask(self.socket, message("aevt", "rapp", [])):
                if self.process.poll() is not None:
                    sys.exit(f"the program ended before it answered (exit {self.process.returncode})")
                if time.monotonic() > deadline:
                    sys.exit("the program did not answer on its socket")
                time.sleep(0.01)
        except BaseException:
            self.close()
            raise

    def show(self, paths, way="selection"):
        """The items by the message of a way in WAYS."""
        if not self.offer(paths, way):
            sys.exit(f"the program did not take the items {paths[:1]}...")

    def offer(self, paths, way="selection"):
        """The items by the message of a way in WAYS; False when the program did not take them
        (it may have ended)."""
        event_class, event_id = WAYS[way]
        return ask(self.socket, message(event_class, event_id, paths)) is True

    def alive(self):
        return self.process.poll() is None

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.runtime.cleanup()
        self.work.cleanup()


# ---------------------------------------------------------------------------------------------
# Processor time and quiet

class CpuClock:
    """Processor time of some processes (all their threads), in seconds, from
    /proc/PID/task/TID/schedstat; a thread that ended keeps what it was last seen with."""

    def __init__(self, pids):
        self.pids = pids
        self.seen = {}

    def total(self):
        for pid in self.pids:
            try:
                tids = os.listdir(f"/proc/{pid}/task")
            except FileNotFoundError:
                continue
            for tid in tids:
                try:
                    with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                        self.seen[(pid, tid)] = int(f.read().split()[0])
                except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
                    pass
        return sum(self.seen.values()) / 1e9


class Sampling:
    """The length of one look at the processor time: SAMPLE, or the ping interval while the ping
    probe runs, so the answer to one ping (a third of a millisecond of the program and as much of
    the X server) never makes a sample look like work."""
    length = SAMPLE


def wait_quiet(clock, since, quiet=QUIET):
    """Waits until no sample of `clock` was busy for `quiet` seconds after `since`; returns the
    monotonic time the last busy sample ended (`since` when none was)."""
    last_busy = since
    before, then = clock.total(), time.monotonic()
    while True:
        time.sleep(Sampling.length)
        now_cpu, now = clock.total(), time.monotonic()
        if now_cpu - before > BUSY_SHARE * (now - then):
            last_busy = now
        before, then = now_cpu, now
        if now - last_busy >= quiet:
            return last_busy
        if now - since > TIMEOUT:
            sys.exit("the program did not become quiet")


def read_gaps(path):
    """The watch's stalls as (start, end) in seconds of time.monotonic()."""
    gaps = []
    with open(path) as f:
        if f.readline().strip() != "glib":
            sys.exit("the loop watch found no GLib event loop in the program: no stalls measured")
        for line in f:
            start, end = line.split()
            gaps.append((int(start) / 1e9, int(end) / 1e9))
    return gaps


def longest_stall(gaps, start, end):
    """The longest gap that overlaps [start, end]; under 2 ms, which the watch does not write, is 0."""
    return max((e - s for s, e in gaps if e > start and s < end), default=0.0)


class PingProbe:
    """pendrimory_pingprobe on the program's main window: the window manager's ping every
    PING_INTERVAL, answered by the window thread as it handles the event. Stopped, it hands back
    (sent, answered) in seconds of time.monotonic(), answered None for a ping never answered.
    While it runs, the samples of the processor time are as long as the ping interval."""

    def __init__(self, build, program):
        handle = tempfile.NamedTemporaryFile(prefix="pendrimory-pings.", delete=False)
        handle.close()
        self.path = handle.name
        window = main_window(program.env, program.pid)
        self.process = subprocess.Popen([os.path.join(build, "bench", "pendrimory_pingprobe"), window,
                                         str(int(PING_INTERVAL * 1000)), self.path], env=program.env,
                                        preexec_fn=promptly)
        Sampling.length = PING_INTERVAL

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait()
        self.stopped = time.monotonic()
        Sampling.length = SAMPLE
        pings = []
        with open(self.path) as f:
            for line in f:
                sent, answered = (int(n) for n in line.split())
                pings.append((sent / 1e9, answered / 1e9 if answered >= 0 else None))
        os.remove(self.path)
        return pings


def promptly():
    """The probe's start-up step: it reads each answer as it comes, however busy the processors
    it shares with other work are (a real-time priority, where the user may set one)."""
    try:
        os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(1))
    except OSError:
        pass


def longest_ping(pings, start, end, stopped):
    """The longest a ping sent in [start, end] waited for its answer; one never answered waited
    until the probe stopped."""
    return max(((answered if answered is not None else stopped) - sent for sent, answered in pings
                if start <= sent <= end), default=0.0)


# ---------------------------------------------------------------------------------------------
# 1. System calls on the item and its sidecar

LINE = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(.*)$")
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(.*)$")
RESUMED = re.compile(r"^<\.\.\. (\w+) resumed>(.*)$")
RELATIVE = re.compile(r"(?:^|, )(\d+)<([^>]*)>, \"([^\"]*)\"")
RESULT = re.compile(r"^(-?\d+)")


def strace_calls(log):
    """(seconds, name, arguments, result) of each finished call in an strace -f -ttt log, the
    halves of an interrupted call joined."""
    pending = {}
    for raw in log.splitlines():
        match = LINE.match(raw)
        if not match:
            continue
        pid, when, text = match.groups()
        if text.endswith("<unfinished ...>"):
            pending[pid] = (float(when), text[: -len("<unfinished ...>")].rstrip())
            continue
        resumed = RESUMED.match(text)
        if resumed:
            if pid not in pending:
                continue
            when, head = pending.pop(pid)
            text = head + resumed.group(2)
            when = str(when)
        call = CALL.match(text)
        if call:
            yield float(when), call.group(1), call.group(2), call.group(3)


def names(arguments, path):
    """How a call's arguments reach path: "name" (a path text, or a name beside a folder
    descriptor) or "descriptor" (a descriptor open on it); None when not at all."""
    if f'"{path}"' in arguments:
        return "name"
    for _, folder, name in RELATIVE.findall(arguments):
        if name and os.path.join(folder, name) == path:
            return "name"
    if f"<{path}>" in arguments:
        return "descriptor"
    return None


def syscalls(build, session, cpus, item, way):
    """Counts by (target, call, way) and the bytes read through each open of the item, shown by
    a way of WAYS."""
    sidecar = sidecar_path(item)
    program = Program(build, session, cpus)
    log_file = os.path.join(program.work.name, "strace.log")
    try:
        tracer = subprocess.Popen(["strace", "-f", "-y", "-ttt", "-s", "4096", "-o", log_file,
                                   "-p", str(program.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not all_traced(program.pid):
            if time.monotonic() > deadline or tracer.poll() is not None:
                sys.exit("strace could not follow the program (is ptrace allowed here?)")
            time.sleep(0.01)
        start_wall = time.time()
        program.show([item], way)
        end_wall = wait_log_quiet(log_file)
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
        with open(log_file, errors="replace") as f:
            log = f.read()
    finally:
        program.close()

    counts, opens = {}, {"item": [], "sidecar": []}
    fds = {}      # descriptor -> (target, index of its open), while open
    targets = (("item", item), ("sidecar", sidecar))
    for when, name, arguments, result in strace_calls(log):
        if when < start_wall or when > end_wall:
            continue
        for target, path in targets:
            way = names(arguments, path)
            if way is None and f"<{path}>" in result:
                way = "name"     # opened relative to a folder strace could not name
            if way is not None:
                counts[(target, name, way)] = counts.get((target, name, way), 0) + 1
        # Each open, with what was read through it until it was closed.
        returned = RESULT.match(result)
        for target, path in targets:
            if f"<{path}>" in result and returned and int(returned.group(1)) >= 0:
                fds[returned.group(1)] = (target, len(opens[target]))
                opens[target].append({"call": name + (" O_PATH" if "O_PATH" in arguments else ""),
                                      "reads": 0, "bytes": 0})
        first = arguments.split(",", 1)[0]
        fd = first.split("<", 1)[0]
        if fd not in fds or not any(first.endswith(f"<{path}>") for _, path in targets):
            continue
        target, index = fds[fd]
        entry = opens[target][index]
        if name in ("read", "pread64", "readv", "preadv", "preadv2") and returned and int(returned.group(1)) > 0:
            entry["reads"] += 1
            entry["bytes"] += int(returned.group(1))
        elif name in ("mmap", "mmap2"):
            entry["mapped"] = True
        elif name == "close":
            del fds[fd]
    return counts, opens, end_wall - start_wall


def wait_log_quiet(path, quiet=1.0):
    """Waits until strace has written nothing for `quiet` seconds (an idle program sleeps in
    poll without a timeout); returns the wall time of its last line."""
    size, changed = -1, time.time()
    start = changed
    while True:
        time.sleep(0.01)
        now_size = os.path.getsize(path)
        if now_size != size:
            size, changed = now_size, time.time()
        elif time.time() - changed >= quiet:
            return changed
        if time.time() - start > TIMEOUT:
            sys.exit("the program did not become quiet under strace")


def all_traced(pid):
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return False
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                if re.search(r"^TracerPid:\s+0$", f.read(), re.M):
                    return False
        except FileNotFoundError:
            pass
    return True


def print_syscalls(label, item, counts, opens, seconds):
    size = os.path.getsize(item)
    print(f"\n{label}: {os.path.basename(item)}, {size} bytes, quiet after {seconds * 1000:.0f} ms under strace")
    calls = sorted({name for (_, name, _) in counts})
    columns = [("item", "name"), ("item", "descriptor"), ("sidecar", "name"), ("sidecar", "descriptor")]
    print(f"  {'call':14s} {'item by name':>13s} {'item by fd':>11s} {'sidecar by name':>16s} {'sidecar by fd':>14s}")
    for name in calls:
        cells = [counts.get((target, name, way), 0) for target, way in columns]
        print(f"  {name:14s} {cells[0]:13d} {cells[1]:11d} {cells[2]:16d} {cells[3]:14d}")
    totals = [sum(v for (t, _, w), v in counts.items() if (t, w) == column) for column in columns]
    print(f"  {'all':14s} {totals[0]:13d} {totals[1]:11d} {totals[2]:16d} {totals[3]:14d}")
    for number, entry in enumerate(opens["item"], 1):
        mapped = ", mapped" if entry.get("mapped") else ""
        print(f"  open {number} of the item ({entry['call']}): {entry['bytes']} bytes in {entry['reads']} reads{mapped}")
    read = sum(o["bytes"] for o in opens["item"])
    print(f"  bytes read from the item: {read} = {read / size:.2f} x its size")
    sidecar = sidecar_path(item)
    if os.path.exists(sidecar):
        read = sum(o["bytes"] for o in opens["sidecar"])
        mapped = sum(1 for o in opens["sidecar"] if o.get("mapped"))
        print(f"  opens of the sidecar: {len(opens['sidecar'])}, {read} bytes read ="
              f" {read / os.path.getsize(sidecar):.2f} x its size" + (f", {mapped} mapped" if mapped else ""))


# ---------------------------------------------------------------------------------------------
# 2. Stalls while big items are shown

def memory_kb(pid, field):
    """VmHWM (peak resident) or VmRSS of a process, in kB."""
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(rf"^{field}:\s+(\d+)", f.read(), re.M).group(1))


def reset_peak(pid):
    """The peak resident size starts again from the present one (Linux 4.0 and later)."""
    with open(f"/proc/{pid}/clear_refs", "w") as f:
        f.write("5")


def screenshot(env, path):
    subprocess.run(["import", "-window", "root", path], env=env, check=True, stderr=subprocess.DEVNULL)


def show_and_wait(program, clock, path, way):
    """Shows path by way, waits until the program opened it (the open message's display comes
    after a wait of its own, which a quiet program does not tell from the end) and then until it
    is quiet; returns (sent, quiet) in time.monotonic()."""
    watch = OpenWatch(os.path.dirname(path))
    try:
        start = time.monotonic()
        program.show([path], way)
        while os.path.basename(path) not in watch.opened():
            if time.monotonic() - start > TIMEOUT:
                sys.exit(f"the program never opened {path}")
            time.sleep(SAMPLE)
        return start, wait_quiet(clock, time.monotonic())
    finally:
        watch.close()


def stalls(build, session, cpus, data, runs, keys, ways, shots):
    """Per (way, case): one (longest stall by the loop watch, longest ping, sent to quiet,
    processor time, peak resident kB, resident kB after the next small item) per run. Each case
    is shown after the small item, by the same way; the last run leaves a screenshot of each
    case in shots (when given)."""
    rows = {}
    for run in range(runs):
        watch = tempfile.NamedTemporaryFile(prefix="pendrimory-loopwatch.", delete=False)
        watch.close()
        # Texts loaded whole: the long RTF is shown as the user set it up.
        program = Program(build, session, cpus, watch.name, ("ungrouped", "whole-texts"))
        spans, probe, pings = [], None, []
        try:
            clock = CpuClock([program.pid, session.xvfb.pid])
            own = CpuClock([program.pid])
            program.show([data["warmup"]])
            wait_quiet(clock, time.monotonic())
            probe = PingProbe(build, program)
            for way in ways:
                show_and_wait(program, clock, data["small"], way)
                for key in keys:
                    reset_peak(program.pid)
                    used = own.total()
                    # The answer may come only after the display (the display runs in the message's
                    # handling) or before it (the display goes on after the answer).
                    start, end = show_and_wait(program, clock, data[key], way)
                    cpu, peak = own.total() - used, memory_kb(program.pid, "VmHWM")
                    if shots and run == runs - 1:
                        screenshot(program.env, os.path.join(shots, f"{way}-{key}.png"))
                    show_and_wait(program, clock, data["small"], way)
                    time.sleep(GIVE_BACK_WAIT)
                    spans.append((way, key, start, end, cpu, peak, memory_kb(program.pid, "VmRSS")))
        finally:
            if probe:
                pings = probe.stop()
            program.close()
        gaps = read_gaps(watch.name)
        os.remove(watch.name)
        for way, key, start, end, cpu, peak, after in spans:
            rows.setdefault((way, key), []).append((longest_stall(gaps, start, end),
                                                    longest_ping(pings, start, end, probe.stopped),
                                                    end - start, cpu, peak, after))
    return rows


def print_stalls(data, rows, runs, keys, ways):
    labels = {key: label for key, label, _, _ in CASES}
    print(f"\nbig items shown after a small one, {runs} runs (median / worst):")
    print(f"  {'':9s} {'':44s} {'loop watch':>19s} {'ping':>19s} {'sent to quiet':>19s} {'processor time':>19s}"
          f" {'peak resident':>17s} {'after the next':>15s}")
    for way in ways:
        for key in keys:
            values = rows[(way, key)]
            size = os.path.getsize(data[key])
            label = f"{labels[key]}, {size / 1e6:.1f} MB" if size < 1e9 else f"{labels[key]}, {size / 1e9:.2f} GB"
            cells = ""
            for column in range(4):
                times = [r[column] * 1000 for r in values]
                cells += f" {statistics.median(times):7.1f} /{max(times):7.1f} ms"
            peaks = [r[4] / 1024 for r in values]
            after = [r[5] / 1024 for r in values]
            cells += f" {statistics.median(peaks):6.0f} /{max(peaks):5.0f} MB {statistics.median(after):9.0f} MB"
            print(f"  {way:9s} {label:44s}{cells}")
    over = [f"{way} {key}" for way in ways for key in keys
            if max(max(r[0], r[1]) for r in rows[(way, key)]) > GOAL_STALL]
    print(f"  stalls over {GOAL_STALL * 1000:.0f} ms by either measure: " + (", ".join(over) if over else "none"))


# ---------------------------------------------------------------------------------------------
# 2b. Big selections

def selections(build, session, cpus, data, runs, sizes, shots):
    """Per (grouped, size): one (longest stall by the loop watch, longest ping, sent to answer,
    sent to quiet, processor time, peak resident kB) per run, or None for a run in which the
    program ended. Each selection is sent after the small item; a program that ended is started
    again for the sizes left."""
    rows = {}
    for grouped in (True, False):
        for run in range(runs):
            todo = list(sizes)
            while todo:
                todo = selection_program(build, session, cpus, data, grouped, todo, rows,
                                         shots if run == runs - 1 else None)
    return rows


def selection_program(build, session, cpus, data, grouped, sizes, rows, shots):
    """The sizes shown one after the other in one program; returns those left when it ended."""
    watch = tempfile.NamedTemporaryFile(prefix="pendrimory-loopwatch.", delete=False)
    watch.close()
    program = Program(build, session, cpus, watch.name, () if grouped else ("ungrouped",))
    spans, left, probe, pings = [], [], None, []
    try:
        clock = CpuClock([program.pid, session.xvfb.pid])
        own = CpuClock([program.pid])
        program.show([data["warmup"]])
        wait_quiet(clock, time.monotonic())
        probe = PingProbe(build, program)
        for index, size in enumerate(sizes):
            program.show([data["small"]])
            wait_quiet(clock, time.monotonic())
            reset_peak(program.pid)
            used, start = own.total(), time.monotonic()
            taken = program.offer(data["selection"][:size])
            answered = time.monotonic()
            end = wait_quiet(clock, answered) if taken else answered
            if not taken or not program.alive():
                rows.setdefault((grouped, size), []).append(None)
                left = sizes[index + 1:]
                break
            if shots:
                screenshot(program.env, os.path.join(shots, f"selection{size}-{'group' if grouped else 'one'}.png"))
            spans.append((size, start, answered, end, own.total() - used, memory_kb(program.pid, "VmHWM")))
    finally:
        if probe:
            pings = probe.stop()
        program.close()
    gaps = read_gaps(watch.name)
    os.remove(watch.name)
    for size, start, answered, end, cpu, peak in spans:
        rows.setdefault((grouped, size), []).append(
            (longest_stall(gaps, start, end), longest_ping(pings, start, end, probe.stopped), answered - start,
             end - start, cpu, peak))
    return left


def print_selections(rows, runs, sizes):
    print(f"\nselections sent after a small item, {runs} runs (median / worst):")
    heads = ("loop watch", "ping", "sent to answer", "sent to quiet", "processor time")
    print(f"  {'':34s}" + "".join(f" {head:>19s}" for head in heads) + f" {'peak resident':>17s}")
    over = []
    for grouped in (True, False):
        for size in sizes:
            values = rows.get((grouped, size), [])
            done = [r for r in values if r is not None]
            label = f"{size:,} items, {'as a group' if grouped else 'one by one'}"
            cells = ""
            for column in range(5):
                times = [r[column] * 1000 for r in done]
                cells += f" {statistics.median(times):7.1f} /{max(times):7.1f} ms" if times else f" {'-':>19s}"
            peaks = [r[5] / 1024 for r in done]
            cells += f" {statistics.median(peaks):6.0f} /{max(peaks):5.0f} MB" if peaks else f" {'-':>17s}"
            if len(done) < len(values):
                cells += f"  the program ended in {len(values) - len(done)} of {len(values)} runs"
            print(f"  {label:34s}{cells}")
            if any(max(r[0], r[1]) > GOAL_STALL for r in done):
                over.append(label)
    print(f"  stalls over {GOAL_STALL * 1000:.0f} ms by either measure: " + (", ".join(over) if over else "none"))


# ---------------------------------------------------------------------------------------------
# 3. Next Item through a folder

class OpenWatch:
    """inotify on a folder: the names opened since the last look."""

    IN_OPEN = 0x20
    IN_NONBLOCK = 0o4000

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(self.IN_NONBLOCK)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, os.fsencode(folder), self.IN_OPEN) < 0:
            sys.exit("inotify is not available")

    def opened(self):
        names = set()
        while True:
            try:
                buffer = os.read(self.fd, 65536)
            except BlockingIOError:
                return names
            offset = 0
            while offset + 16 <= len(buffer):
                _, _, _, length = struct.unpack_from("iIII", buffer, offset)
                names.add(buffer[offset + 16: offset + 16 + length].rstrip(b"\0").decode())
                offset += 16 + length

    def close(self):
        os.close(self.fd)


def main_window(env, pid):
    """The program's main window: of its windows named "Pendrimory..." (the start-up tips are
    one too), the tallest."""
    def xdotool(*arguments):
        return subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True).stdout

    windows = []
    for window in xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "^Pendrimory").split():
        size = re.search(r"Geometry: (\d+)x(\d+)", xdotool("getwindowgeometry", window))
        if size:
            windows.append((int(size.group(2)), window))
    if not windows:
        sys.exit("the main window was not found")
    return max(windows)[1]


def steps(build, session, cpus, data, count):
    items = data["step_items"][: count + 1]
    watch = tempfile.NamedTemporaryFile(prefix="pendrimory-loopwatch.", delete=False)
    watch.close()
    program = Program(build, session, cpus, watch.name)
    results, missed, probe, pings = [], 0, None, []
    try:
        window = main_window(program.env, program.pid)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=program.env, check=True,
                       stderr=subprocess.DEVNULL)
        clock = CpuClock([program.pid, session.xvfb.pid])
        own = CpuClock([program.pid])
        program.show(items)
        wait_quiet(clock, time.monotonic())
        probe = PingProbe(build, program)
        opens = OpenWatch(data["steps"])
        for item in items[1:]:
            opens.opened()
            used = own.total()
            subprocess.run(["xdotool", "key", "--delay", "0", "ctrl+Right"], env=program.env, check=True)
            key = time.monotonic()
            end = wait_quiet(clock, key)
            results.append((os.path.basename(item), key, end, own.total() - used))
            if os.path.basename(item) not in opens.opened():
                missed += 1
        opens.close()
    finally:
        if probe:
            pings = probe.stop()
        program.close()
    gaps = read_gaps(watch.name)
    os.remove(watch.name)
    return [(name, longest_stall(gaps, key, end), longest_ping(pings, key, end, probe.stopped), end - key, cpu)
            for name, key, end, cpu in results], missed


def print_steps(rows, missed):
    stall = [r[1] * 1000 for r in rows]
    ping = [r[2] * 1000 for r in rows]
    step = [r[3] * 1000 for r in rows]
    cpu = [r[4] * 1000 for r in rows]
    print(f"\nNext Item (Ctrl+Right) through {len(rows)} small items, per step:")
    print(f"  {'':36s} {'median':>9s} {'90th':>9s} {'max':>9s}")
    for label, values in (("longest stall (loop watch)", stall), ("longest ping", ping),
                          ("key to quiet (with the 200 ms wait)", step), ("processor time of the program", cpu)):
        ninetieth = statistics.quantiles(values, n=10)[-1] if len(values) > 1 else values[0]
        print(f"  {label:36s} {statistics.median(values):6.1f} ms {ninetieth:6.1f} ms {max(values):6.1f} ms")
    slowest = sorted(rows, key=lambda r: max(r[1], r[2]), reverse=True)[:3]
    print("  longest stalls at: " + ", ".join(f"{row[0]} {row[1] * 1000:.1f} / {row[2] * 1000:.1f} ms"
                                             for row in slowest))
    if missed:
        print(f"  {missed} steps did not open their item: the figures do not describe a display")


# ---------------------------------------------------------------------------------------------
# 4. Memory given back

def memory_sequence(build, session, cpus, data):
    """The resident size after each step of a run through big items, each step waited for until
    the program is quiet and has given back what it freed: [(label, kB)]. The first small item
    sets the level the last one is compared with."""
    steps = [("first small item", data["small"]), ("2 GB movie", data["movie2g"]), ("RTF of 20 MB", data["rtf20m"]),
             ("plain text of 20 MB", data["text20m"]), ("small item", data["small"]),
             ("100,000 items as a group", data["selection"][:100000]), ("small item", data["small"]),
             ("30 s 1080p movie with sound", data["movie1080"]), ("small PNG", data["small_png"])]
    watch = tempfile.NamedTemporaryFile(prefix="pendrimory-loopwatch.", delete=False)
    watch.close()
    # Grouped, so the big selection is shown as one group; texts loaded whole.
    program = Program(build, session, cpus, watch.name, ("whole-texts",))
    figures = []
    try:
        clock = CpuClock([program.pid, session.xvfb.pid])
        program.show([data["warmup"]])
        wait_quiet(clock, time.monotonic())
        for label, item in steps:
            if isinstance(item, list):
                if not program.offer(item):
                    sys.exit("the program did not take the selection")
                wait_quiet(clock, time.monotonic())
            else:
                show_and_wait(program, clock, item, "selection")
            time.sleep(GIVE_BACK_WAIT)
            figures.append((label, memory_kb(program.pid, "VmRSS"), memory_kb(program.pid, "VmHWM")))
    finally:
        program.close()
    os.remove(watch.name)
    return figures


def print_memory(runs):
    print(f"\nresident memory after each step, quiet and given back, {len(runs)} runs (each run's figure):")
    for index, (label, _, _) in enumerate(runs[0]):
        cells = " ".join(f"{run[index][1] / 1024:6.0f}" for run in runs)
        peaks = " ".join(f"{run[index][2] / 1024:6.0f}" for run in runs)
        print(f"  {label:32s} {cells} MB   (peak so far {peaks} MB)")
    growth = [(run[-1][1] - run[0][1]) / 1024 for run in runs]
    verdict = "met" if max(growth) <= GOAL_MEMORY_MB else "not met"
    print(f"  the last small item against the first: " + ", ".join(f"+{g:.0f} MB" for g in growth)
          + f" (goal at most +{GOAL_MEMORY_MB} MB: {verdict})")


# ---------------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5, help="runs of the big pictures")
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--cpus", default="0,1", help="processors of the program and Xvfb ('' for any)")
    parser.add_argument("--only", default="syscalls,stalls,selections,steps,memory")
    parser.add_argument("--cases", default=",".join(key for key, _, _, _ in CASES),
                        help="the big items of the stalls, of " + ",".join(key for key, _, _, _ in CASES))
    parser.add_argument("--ways", default=",".join(WAYS), help="how they are shown, of " + ",".join(WAYS))
    parser.add_argument("--screenshots", help="a folder for the screen after each big item (last run)")
    parser.add_argument("--sizes", default=",".join(str(n) for n in SELECTION_SIZES),
                        help="the numbers of items selected at once")
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    cpus = {int(c) for c in args.cpus.split(",") if c} & set(range(os.cpu_count() or 1))
    only = set(args.only.split(","))
    tools = ["Xvfb", "openbox", "dbus-daemon", "xprop", "xdotool", "strace", "cjpeg", "djpeg", "exiftool", "gs",
             "ffmpeg", "import"]
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        sys.exit(f"itemdisplay: {', '.join(missing)} missing (scripts/setup installs them)")
    keys = [key for key in args.cases.split(",") if key]
    ways = [way for way in args.ways.split(",") if way]
    unknown = [key for key in keys if key not in {c[0] for c in CASES}] + [way for way in ways if way not in WAYS]
    if unknown:
        sys.exit(f"itemdisplay: no such case or way: {', '.join(unknown)}")
    root = os.path.join(tempfile.gettempdir(), "pendrimory-itemdisplay")
    data = make_data(root)
    if "syscalls" in only:
        add_photos(root, data)
    if "stalls" in only:
        make_cases(root, data, keys)
    if "memory" in only:
        make_cases(root, data, ["movie2g", "rtf20m", "text20m", "movie1080"])
    sizes = [int(n) for n in args.sizes.split(",") if n]
    if "selections" in only and sizes:
        add_selections(root, data, sizes)
    if "memory" in only:
        add_selections(root, data, [100000])
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    print(f"the program and Xvfb on processors {sorted(cpus) or 'any'}, Qt platform xcb")
    with Session(cpus) as session:
        if "syscalls" in only:
            for way in ways:
                for label, key in (("without a sidecar", "photo"), ("with a sidecar", "photo_sidecar")):
                    counts, opens, seconds = syscalls(build, session, cpus, data[key], way)
                    print_syscalls(f"system calls showing one 1200 x 800 JPEG {label}, by {way}", data[key],
                                   counts, opens, seconds)
        if "stalls" in only:
            rows = stalls(build, session, cpus, data, args.runs, keys, ways, args.screenshots)
            print_stalls(data, rows, args.runs, keys, ways)
        if "selections" in only and sizes:
            print_selections(selections(build, session, cpus, data, args.runs, sizes, args.screenshots), args.runs,
                             sizes)
        if "steps" in only:
            rows, missed = steps(build, session, cpus, data, args.steps)
            print_steps(rows, missed)
        if "memory" in only:
            print_memory([memory_sequence(build, session, cpus, data) for _ in range(args.runs)])


if __name__ == "__main__":
    main()
