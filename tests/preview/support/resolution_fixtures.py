#!/usr/bin/env python3
"""Writes a 400 x 200 picture of a kind that states its resolution, or states none, byte by byte.

usage: resolution_fixtures.py JPEG PATH KIND [PATH KIND ...]
  png-none, png-aspect (pHYs with the aspect only), png-300
  tiff-none, tiff-150 (uncompressed RGB)
  bmp-none (0 pixels per metre), bmp-200
  eps-tiff-none (a DOS EPS whose TIFF preview has no resolution tags)
  qtif-none, qtif-150 (a QuickTime image holding the JPEG file given first)
  gif-bits (prints the bits of the GIF's colour table at PATH, read from its header)
"""
import struct
import sys
import zlib

W, H = 400, 200


def png(density):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    rows = b''.join(b'\0' + b'\xff\x00\x00' * W for _ in range(H))
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0))
    if density is not None:
        data += chunk(b'pHYs', struct.pack('>IIB', *density))
    return data + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')


def tiff(dpi):
    pixels = b'\x00\x80\xff' * (W * H)
    entries = [(256, 3, 1, W), (257, 3, 1, H), (258, 3, 3, None), (259, 3, 1, 1), (262, 3, 1, 2),
               (273, 4, 1, None), (277, 3, 1, 3), (278, 3, 1, H), (279, 4, 1, len(pixels))]
    if dpi:
        entries += [(282, 5, 1, None), (283, 5, 1, None), (296, 3, 1, 2)]
    ifd_at = 8
    extra_at = ifd_at + 2 + 12 * len(entries) + 4
    bits = struct.pack('<HHH', 8, 8, 8)
    rational = struct.pack('<II', dpi, 1) if dpi else b''
    pixels_at = extra_at + len(bits) + 2 * len(rational)
    out = b''
    for tag, kind, count, value in entries:
        if tag == 258:
            value = extra_at
        elif tag == 273:
            value = pixels_at
        elif tag in (282, 283):
            value = extra_at + len(bits) + (0 if tag == 282 else len(rational))
        packed = struct.pack('<HI', value, 0)[:4] if kind == 3 and count == 1 else struct.pack('<I', value)
        out += struct.pack('<HHI', tag, kind, count) + packed
    return (b'II*\0' + struct.pack('<I', ifd_at) + struct.pack('<H', len(entries)) + out + b'\0\0\0\0'
            + bits + rational + rational + pixels)


def bmp(pixels_per_metre):
    row = b'\x00\x00\xff' * W
    pixels = row * H
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(pixels), pixels_per_metre, pixels_per_metre, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def eps():
    postscript = (b'%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 %d %d\n%%%%EndComments\n'
                  b'0 0 1 setrgbcolor 0 0 %d %d rectfill\nshowpage\n%%%%EOF\n') % (W, H, W, H)
    preview = tiff(0)
    header = 30
    return (struct.pack('<4sIIIIIIH', b'\xc5\xd0\xd3\xc6', header, len(postscript), 0, 0,
                        header + len(postscript), len(preview), 0xFFFF) + postscript + preview)


def qtif(jpeg, dpi):
    fixed = int(dpi * 65536)
    description = (struct.pack('>i4s6xHHHIII', 86, b'jpeg', 0, 0, 0, 0, 0, 512)
                   + struct.pack('>hhIIiH', W, H, fixed, fixed, len(jpeg), 1) + b'\0' * 32
                   + struct.pack('>hh', 24, -1))
    return (struct.pack('>I', 8 + len(description)) + b'idsc' + description
            + struct.pack('>I', 8 + len(jpeg)) + b'idat' + jpeg)


def main():
    jpeg = sys.argv[1]
    for path, kind in zip(sys.argv[2::2], sys.argv[3::2]):
        if kind == 'gif-bits':
            packed = open(path, 'rb').read()[10]
            print((packed & 7) + 1 if packed & 0x80 else 0)
            continue
        data = {
            'png-none': lambda: png(None),
            'png-aspect': lambda: png((1, 1, 0)),
            'png-300': lambda: png((11811, 11811, 1)),
            'tiff-none': lambda: tiff(0),
            'tiff-150': lambda: tiff(150),
            'bmp-none': lambda: bmp(0),
            'bmp-200': lambda: bmp(7874),
            'eps-tiff-none': eps,
            'qtif-none': lambda: qtif(open(jpeg, 'rb').read(), 0),
            'qtif-150': lambda: qtif(open(jpeg, 'rb').read(), 150),
        }[kind]()
        open(path, 'wb').write(data)


main()
