#!/usr/bin/env python3
"""An outside reader and writer of the preferences data stream, built on struct alone.

  prefs_stream.py sample INPUT EXPECTED   writes a stream full of varied values, and the
                                          stream the program must write back after reading it
  prefs_stream.py decode FILE...          prints the values of each stream as a JSON list on a
                                          line of its own
"""
import json
import random
import struct
import sys

# The value kinds in stream order, as runs: h Short, l Long, b Boolean, p text with a length
# byte, c colour packed into a Long.
LAYOUT = ("90h 5p 102h 3c 2h 4b 1h 2b 5h 5l 10b 5h 3b 8p 4b 1h 1b 1h 2b 1h 3b 1h 4b 1c 10b "
          "7h 7b 1h 1l 1p 1b 1h 3b 1h 9b 1l 1b 3l 1h 5b 1h 1b 1p 1h 8b 5h 1b 1p 1b 5h")

FORMATS = {"h": ">h", "l": ">i", "b": ">B", "c": ">i"}

# Values counted from 1.
VERSION = 1
SLIDESHOW_HIDE_FIRST = 209
SLIDESHOW_HIDE_SECOND = 254
RESERVED = 274


def kinds():
    out = []
    for run in LAYOUT.split():
        out.extend(run[-1] * int(run[:-1]))
    return out


def encode(values):
    data = bytearray()
    for kind, value in zip(kinds(), values):
        if kind == "p":
            raw = value.encode("utf-8")
            assert len(raw) <= 255
            data += struct.pack(">B", len(raw)) + raw
        else:
            data += struct.pack(FORMATS[kind], value)
    return bytes(data)


def decode(data):
    values, pos = [], 0
    for kind in kinds():
        if kind == "p":
            if pos >= len(data) or pos + 1 + data[pos] > len(data):
                break
            length = data[pos]
            values.append(data[pos + 1:pos + 1 + length].decode("utf-8"))
            pos += 1 + length
        else:
            size = struct.calcsize(FORMATS[kind])
            if pos + size > len(data):
                break
            values.append(struct.unpack_from(FORMATS[kind], data, pos)[0])
            pos += size
    return values


TEXTS = ["", "F1", "122, 55", "Pnd+\rR*ch\r", ", ", "Grüße aus Köln", "日本語のキー",
         "x" * 255, "é" * 127, "0" * 50]


def sample_values(rng):
    values = []
    for number, kind in enumerate(kinds(), start=1):
        if kind == "h":
            values.append(rng.randint(-32768, 32767))
        elif kind == "l":
            values.append(rng.randint(-2**31, 2**31 - 1))
        elif kind == "c":
            values.append(rng.randint(0, 0xFFFFFF))
        elif kind == "b":
            values.append(rng.randint(0, 1))
        else:
            values.append(TEXTS[number % len(TEXTS)])
    values[VERSION - 1] = 7
    values[RESERVED - 1] = 1
    values[SLIDESHOW_HIDE_FIRST - 1] = 0
    values[SLIDESHOW_HIDE_SECOND - 1] = 1
    return values


def main():
    if sys.argv[1] == "sample":
        values = sample_values(random.Random(20061213))
        with open(sys.argv[2], "wb") as f:
            f.write(encode(values))
        # What a reader that keeps every setting writes back.
        values[VERSION - 1] = 100
        values[RESERVED - 1] = 0
        values[SLIDESHOW_HIDE_FIRST - 1] = values[SLIDESHOW_HIDE_SECOND - 1]
        with open(sys.argv[3], "wb") as f:
            f.write(encode(values))
    elif sys.argv[1] == "decode":
        for path in sys.argv[2:]:
            with open(path, "rb") as f:
                print(json.dumps(decode(f.read())))
    else:
        sys.exit("unknown command")


if __name__ == "__main__":
    main()
