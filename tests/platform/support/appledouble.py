#!/usr/bin/env python3
"""An independent AppleDouble sidecar and resource-fork reader and writer for the tests.

write LAYOUT.json OUT   builds a sidecar from a JSON description
read FILE             prints what a sidecar holds as JSON

Dates in the file dates entry (8) are seconds from 2000-01-01 UTC, null when unknown; the
Macintosh file info entry (10) has the lock in bit 0.
"""
import base64
import json
import plistlib
import struct
import sys


def b64(data):
    return base64.b64encode(data).decode('ascii')


def build_resource_fork(resources):
    data = b''
    by_type = {}
    for res in resources:
        body = base64.b64decode(res['data'])
        by_type.setdefault(res['type'], []).append((res['id'], res.get('name'), len(data)))
        data += struct.pack('>I', len(body)) + body
    names = b''
    refs = b''
    type_list = struct.pack('>H', len(by_type) - 1)
    refs_start = 2 + 8 * len(by_type)
    for rtype, items in by_type.items():
        type_list += rtype.encode('mac_roman') + struct.pack('>HH', len(items) - 1, refs_start + len(refs))
        for rid, name, offset in items:
            if name is None:
                name_offset = 0xFFFF
            else:
                name_offset = len(names)
                encoded = name.encode('mac_roman')
                names += bytes([len(encoded)]) + encoded
            refs += struct.pack('>hHB', rid, name_offset, 0) + offset.to_bytes(3, 'big') + b'\0' * 4
    map_body = type_list + refs
    name_list_at = 28 + len(map_body)
    header = struct.pack('>IIII', 256, 256 + len(data), len(data), 28 + len(map_body) + len(names))
    resource_map = header + b'\0' * 4 + b'\0\0' + b'\0\0' + struct.pack('>HH', 28, name_list_at) + map_body + names
    return header + b'\0' * 240 + data + resource_map


def finder_info(description):
    info = description.get('type', '\0\0\0\0').encode('latin-1') + description.get('creator', '\0\0\0\0').encode('latin-1')
    info += struct.pack('>H', description.get('flags', 0)) + struct.pack('>hh', description.get('v', 0), description.get('h', 0))
    return info + b'\0' * (32 - len(info))


def attribute_entries(attributes, data_start_base):
    names = sorted(attributes)
    entry_size = lambda n: (11 + len(n) + 1 + 3) & ~3
    data_start = data_start_base + sum(entry_size(n.encode()) for n in names)
    entries = b''
    data = b''
    for name in names:
        value = attributes[name]
        encoded = name.encode('utf-8')
        entry = struct.pack('>IIHB', data_start + len(data), len(value), 0, len(encoded) + 1) + encoded + b'\0'
        entries += entry + b'\0' * (entry_size(encoded) - len(entry))
        data += value
    return entries, data, data_start


def write(description, out):
    attributes = {name: base64.b64decode(value) for name, value in description.get('attributes', {}).items()}
    if 'comment' in description:
        attributes['com.apple.metadata:kMDItemFinderComment'] = plistlib.dumps(description['comment'], fmt=plistlib.FMT_BINARY)
    fork = build_resource_fork(description['resources']) if description.get('resources') else b''
    if description.get('layout', 'macosx') == 'macosx':
        attr_header_at = 50 + 34
        entries, data, data_start = attribute_entries(attributes, attr_header_at + 36)
        total = data_start + len(data)
        attr_header = b'ATTR' + struct.pack('>IIII', 0, total, data_start, len(data)) + b'\0' * 12
        attr_header += struct.pack('>HH', 0, len(attributes))
        blob = struct.pack('>II', 0x00051607, 0x00020000) + b'Mac OS X        ' + struct.pack('>H', 2)
        blob += struct.pack('>III', 9, 50, total - 50) + struct.pack('>III', 2, total, len(fork))
        blob += finder_info(description) + b'\0\0' + attr_header + entries + data + fork
    else:
        # RFC 1740 as netatalk and older tools write it: zero filler, more entries, the
        # resource fork wherever the order puts it.
        parts = [(9, finder_info(description))]
        if fork or description.get('empty_fork'):
            parts.append((2, fork))
        # The comment, dates and lock as the separate entries of this layout.
        if 'entry_comment' in description:
            parts.append((4, description['entry_comment'].encode('mac_roman')))
        if 'entry_dates' in description:
            dates = [0x80000000 - 2 ** 32 if d is None else d for d in description['entry_dates']]
            parts.append((8, struct.pack('>iiii', *dates)))
        if 'entry_file_info' in description:
            parts.append((10, struct.pack('>I', description['entry_file_info'])))
        for extra in description.get('extra_entries', []):
            parts.append((extra['id'], base64.b64decode(extra['data'])))
        if description.get('fork_first'):
            parts.sort(key=lambda p: p[0] != 2)
        offset = 26 + 12 * len(parts)
        blob = struct.pack('>II', 0x00051607, 0x00020000) + b'\0' * 16 + struct.pack('>H', len(parts))
        for entry_id, body in parts:
            blob += struct.pack('>III', entry_id, offset, len(body))
            offset += len(body)
        for _, body in parts:
            blob += body
    with open(out, 'wb') as handle:
        handle.write(blob)


def read_resource_fork(fork):
    data_at, map_at, data_len, map_len = struct.unpack_from('>IIII', fork, 0)
    type_list_at, name_list_at = struct.unpack_from('>HH', fork, map_at + 24)
    type_list = map_at + type_list_at
    count = (struct.unpack_from('>H', fork, type_list)[0] + 1) & 0xFFFF
    resources = []
    for i in range(count):
        rtype = fork[type_list + 2 + 8 * i: type_list + 6 + 8 * i].decode('mac_roman')
        n, refs = struct.unpack_from('>HH', fork, type_list + 6 + 8 * i)
        for k in range(n + 1):
            ref = type_list + refs + 12 * k
            rid, name_offset, attrs = struct.unpack_from('>hHB', fork, ref)
            offset = int.from_bytes(fork[ref + 5: ref + 8], 'big')
            length = struct.unpack_from('>I', fork, data_at + offset)[0]
            body = fork[data_at + offset + 4: data_at + offset + 4 + length]
            name = None
            if name_offset != 0xFFFF:
                at = map_at + name_list_at + name_offset
                name = fork[at + 1: at + 1 + fork[at]].decode('mac_roman')
            resources.append({'type': rtype, 'id': rid, 'name': name, 'attributes': attrs, 'data': b64(body)})
    return resources


def read(path):
    with open(path, 'rb') as handle:
        blob = handle.read()
    magic, version = struct.unpack_from('>II', blob, 0)
    count = struct.unpack_from('>H', blob, 24)[0]
    result = {'magic': magic, 'version': version, 'filler': blob[8:24].decode('latin-1'),
              'size': len(blob), 'entries': [], 'attributes': {}}
    for i in range(count):
        entry_id, offset, length = struct.unpack_from('>III', blob, 26 + 12 * i)
        result['entries'].append({'id': entry_id, 'offset': offset, 'length': length, 'data': b64(blob[offset:offset + length])})
        if entry_id == 9:
            info = blob[offset:offset + 32]
            result['type'] = info[0:4].decode('latin-1')
            result['creator'] = info[4:8].decode('latin-1')
            result['flags'] = struct.unpack_from('>H', info, 8)[0]
            result['v'], result['h'] = struct.unpack_from('>hh', info, 10)
            if length > 32 and blob[offset + 34: offset + 38] == b'ATTR':
                header = offset + 34
                total, data_start, data_len = struct.unpack_from('>III', blob, header + 8)
                attr_count = struct.unpack_from('>H', blob, header + 34)[0]
                result['attr_header'] = {'total_size': total, 'data_start': data_start, 'data_length': data_len}
                at = header + 36
                for _ in range(attr_count):
                    a_off, a_len, flags, name_len = struct.unpack_from('>IIHB', blob, at)
                    name = blob[at + 11: at + 11 + name_len - 1].decode('utf-8')
                    value = blob[a_off:a_off + a_len]
                    result['attributes'][name] = b64(value)
                    if name == 'com.apple.metadata:kMDItemFinderComment':
                        result['comment'] = plistlib.loads(value)
                    at += (11 + name_len + 3) & ~3
        if entry_id == 4:
            result['entry_comment'] = blob[offset:offset + length].decode('mac_roman')
        if entry_id == 8 and length >= 16:
            result['entry_dates'] = [None if d == -2 ** 31 else d for d in struct.unpack_from('>iiii', blob, offset)]
        if entry_id == 10 and length >= 4:
            result['entry_file_info'] = struct.unpack_from('>I', blob, offset)[0]
        if entry_id == 2 and length > 0:
            result['resources'] = read_resource_fork(blob[offset:offset + length])
    print(json.dumps(result))


if __name__ == '__main__':
    if sys.argv[1] == 'write':
        with open(sys.argv[2]) as spec_file:
            write(json.load(spec_file), sys.argv[3])
    else:
        read(sys.argv[2])
