#!/usr/bin/env python3
"""Writes picture files the tests read, packed with struct.

usage:
  pictures.py qtif OUT CODEC DEPTH WIDTH HEIGHT DATA      image description + data atoms
  pictures.py pict-quicktime OUT WIDTH HEIGHT JPEG        version 2 with file header, opcode 0x8200
  pictures.py pict-direct16 OUT WIDTH HEIGHT RGB          version 2 without file header, 16-bit
                                                          DirectBitsRect packed in words
  pictures.py pict-bitmap OUT WIDTH HEIGHT GRAY           version 1, 1-bit PackBitsRect
RGB is 3 bytes a pixel, GRAY 1 byte a pixel (below 128 is black), rows top down.
The version 2 files carry opcodes that are skipped: a clip region, a long comment of odd
length (so padding follows), a line, a font name.
"""
import struct
import sys


def packbits(data, unit):
    """Runs of three or more equal units become repeats, the rest literals."""
    units = [data[i:i + unit] for i in range(0, len(data), unit)]
    out = b''
    i = 0
    while i < len(units):
        run = 1
        while i + run < len(units) and run < 128 and units[i + run] == units[i]:
            run += 1
        if run >= 3:
            out += struct.pack('>b', 1 - run) + units[i]
            i += run
            continue
        start = i
        while i < len(units) and i - start < 128:
            if i + 2 < len(units) and units[i] == units[i + 1] == units[i + 2]:
                break
            i += 1
        out += struct.pack('>B', i - start - 1) + b''.join(units[start:i])
    return out


def rect(top, left, bottom, right):
    return struct.pack('>hhhh', top, left, bottom, right)


def description(codec, depth, width, height, data_size):
    return (struct.pack('>i4sihhhh4sii', 86, codec, 0, 0, 0, 0, 0, b'appl', 0, 0)
            + struct.pack('>hhiiih', width, height, 72 << 16, 72 << 16, data_size, 1)
            + bytes(32) + struct.pack('>hh', depth, -1))


def atom(kind, body):
    return struct.pack('>I', 8 + len(body)) + kind + body


def version2(width, height, body, file_header):
    head = bytes(512) if file_header else b''
    skipped = (struct.pack('>H', 0x0001) + struct.pack('>H', 10) + rect(0, 0, height, width)
               + struct.pack('>HHH', 0x00A1, 100, 3) + b'abc' + b'\0'
               + struct.pack('>H', 0x0020) + rect(0, 0, 5, 5)
               + struct.pack('>HH', 0x002C, 7) + struct.pack('>H', 3) + b'\x04Font' + b'\0')
    picture = (struct.pack('>H', 0) + rect(0, 0, height, width) + struct.pack('>HH', 0x0011, 0x02FF)
               + struct.pack('>H', 0x0C00) + struct.pack('>hhII', -2, 0, 72 << 16, 72 << 16)
               + rect(0, 0, height, width) + bytes(4) + skipped + body)
    if len(picture) % 2:
        picture += b'\0'
    return head + picture + struct.pack('>H', 0x00FF)


def main():
    kind, out = sys.argv[1], sys.argv[2]
    if kind == 'qtif':
        codec, depth, width, height = sys.argv[3].encode('latin-1'), *map(int, sys.argv[4:7])
        data = open(sys.argv[7], 'rb').read()
        result = atom(b'idsc', description(codec, depth, width, height, len(data))) + atom(b'idat', data)
    elif kind == 'pict-quicktime':
        width, height = map(int, sys.argv[3:5])
        jpeg = open(sys.argv[5], 'rb').read()
        identity = struct.pack('>9i', 1 << 16, 0, 0, 0, 1 << 16, 0, 0, 0, 1 << 30)
        body = (struct.pack('>H', 0) + identity + struct.pack('>I', 0) + rect(0, 0, 0, 0) + struct.pack('>H', 0)
                + rect(0, 0, height, width) + struct.pack('>II', 0, 0)
                + description(b'jpeg', 24, width, height, len(jpeg)) + jpeg)
        result = version2(width, height, struct.pack('>HI', 0x8200, len(body)) + body, True)
    elif kind == 'pict-direct16':
        width, height = map(int, sys.argv[3:5])
        rgb = open(sys.argv[5], 'rb').read()
        row_bytes = width * 2
        body = struct.pack('>HI', 0x009A, 0xFF) + struct.pack('>H', 0x8000 | row_bytes) + rect(0, 0, height, width)
        body += struct.pack('>HHIIIHHHHIII', 0, 3, 0, 72 << 16, 72 << 16, 16, 16, 3, 5, 0, 0, 0)
        body += rect(0, 0, height, width) + rect(0, 0, height, width) + struct.pack('>H', 0)
        for y in range(height):
            words = b''
            for x in range(width):
                r, g, b = rgb[3 * (y * width + x):3 * (y * width + x) + 3]
                words += struct.pack('>H', ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
            packed = packbits(words, 2)
            body += (struct.pack('>H', len(packed)) if row_bytes > 250 else struct.pack('>B', len(packed))) + packed
        result = version2(width, height, body, False)
    elif kind == 'pict-bitmap':
        width, height = map(int, sys.argv[3:5])
        gray = open(sys.argv[5], 'rb').read()
        row_bytes = max(8, ((width + 15) // 16) * 2)
        body = struct.pack('>BH', 0x98, row_bytes) + rect(0, 0, height, width)
        body += rect(0, 0, height, width) + rect(0, 0, height, width) + struct.pack('>H', 0)
        for y in range(height):
            row = bytearray(row_bytes)
            for x in range(width):
                if gray[y * width + x] < 128:
                    row[x // 8] |= 0x80 >> (x % 8)
            packed = packbits(bytes(row), 1)
            body += struct.pack('>B', len(packed)) + packed
        skipped = struct.pack('>B', 0x01) + struct.pack('>H', 10) + rect(0, 0, height, width) + struct.pack('>BH', 0xA0, 5)
        result = (struct.pack('>H', 0) + rect(0, 0, height, width) + struct.pack('>BB', 0x11, 0x01) + skipped + body
                  + struct.pack('>B', 0xFF))
    else:
        sys.exit('unknown kind ' + kind)
    with open(out, 'wb') as f:
        f.write(result)


main()
