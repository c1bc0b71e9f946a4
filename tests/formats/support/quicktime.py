#!/usr/bin/env python3
"""Writes a QuickTime movie file with user data, packed with struct, for the tests.

usage: quicktime.py OUT.mov DESCRIPTION.json
The description: {"texts": [["nam", 0, "text"], ...]} (types without the leading (c), the text
Mac Roman under a region code below 0x400, UTF-8 from 0x400 on), and optionally "movie_last": true (the media before the movie, as cameras write it),
"wide_media": true (the media atom with a 64-bit size), "terminator": true (udta ends in a u32 0),
"no_media": true (a movie without media, as user-data templates are), "raw": [["typ", "hex"], ...]
(items of any four-character type with the given contents, after the texts), "items":
[["nam", [[0, "text"], [2, "text"]]], ...] (one item each, in this order, after the raw items).
"""
import json
import struct
import sys


def atom(kind, body):
    return struct.pack('>I', 8 + len(body)) + kind + body


def encoded(text, region):
    return text.encode('mac_roman' if region < 0x400 else 'utf-8')


def main():
    out_path, description_path = sys.argv[1], sys.argv[2]
    with open(description_path, encoding='utf-8') as f:
        d = json.load(f)
    items = {}
    for kind, region, text in d.get('texts', []):
        data = encoded(text, region)
        items.setdefault(kind, b'')
        items[kind] += struct.pack('>HH', len(data), region) + data
    udta = b''.join(atom(b'\xa9' + k.encode('latin-1'), v) for k, v in items.items())
    udta += b''.join(atom(k.encode('latin-1'), bytes.fromhex(v)) for k, v in d.get('raw', []))
    for kind, texts in d.get('items', []):
        body = b''
        for region, text in texts:
            data = encoded(text, region)
            body += struct.pack('>HH', len(data), region) + data
        udta += atom(b'\xa9' + kind.encode('latin-1'), body)
    if d.get('terminator'):
        udta += struct.pack('>I', 0)
    mvhd = atom(b'mvhd', bytes(100))
    moov = atom(b'moov', mvhd + atom(b'udta', udta))
    ftyp = atom(b'ftyp', b'qt  ' + struct.pack('>I', 0x200) + b'qt  ')
    payload = bytes(range(256)) * 4
    if d.get('wide_media'):
        mdat = struct.pack('>I', 1) + b'mdat' + struct.pack('>Q', 16 + len(payload)) + payload
    else:
        mdat = atom(b'mdat', payload)
    if d.get('no_media'):
        mdat = b''
    body = ftyp + (mdat + moov if d.get('movie_last') else moov + mdat)
    with open(out_path, 'wb') as f:
        f.write(body)


if __name__ == '__main__':
    main()
