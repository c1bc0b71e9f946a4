#!/usr/bin/env python3
"""catinfo_witness.py PATH HEX

Prints, as one JSON object keyed by the catalog-info view's row keys, what the operating
system itself says of PATH (os.lstat) in the view's terms: values as decimal text, raw texts
as the field's bits in hexadecimal (HEX = 1) or binary (HEX = 0) without leading zeros, dates
as high seconds, low seconds and fraction joined by "-", and the mode bits as ticks.
"""
import json
import os
import stat
import sys

MAC_EPOCH_OFFSET = 2082844800  # seconds from 1904-01-01 to 1970-01-01, both UTC


def raw(value, hexadecimal):
    return format(value, "X" if hexadecimal else "b")


def date(seconds, hexadecimal):
    mac = int(seconds) + MAC_EPOCH_OFFSET
    high, low = mac >> 32, mac & 0xFFFFFFFF
    return "-".join(raw(part, hexadecimal) for part in (high, low, 0))


def main():
    path, hexadecimal = sys.argv[1], sys.argv[2] == "1"
    info = os.lstat(path)
    rows = {
        "K": {"raw": date(info.st_mtime, hexadecimal)},
        "M": {"raw": date(info.st_atime, hexadecimal)},
        "o": {"value": str(info.st_uid), "raw": raw(info.st_uid, hexadecimal)},
        "p": {"value": str(info.st_gid), "raw": raw(info.st_gid, hexadecimal)},
        "s": {"value": str(info.st_mode & 0xFFFF), "raw": raw(info.st_mode & 0xFFFF, hexadecimal)},
    }
    if not stat.S_ISDIR(info.st_mode):
        rows["v"] = {"value": str(info.st_size), "raw": raw(info.st_size, hexadecimal)}
        physical = info.st_blocks * 512
        rows["w"] = {"value": str(physical), "raw": raw(physical, hexadecimal)}
    bits = [("s1", stat.S_IRUSR), ("s2", stat.S_IWUSR), ("s3", stat.S_IXUSR),
            ("s4", stat.S_IRGRP), ("s5", stat.S_IWGRP), ("s6", stat.S_IXGRP),
            ("s7", stat.S_IROTH), ("s8", stat.S_IWOTH), ("s9", stat.S_IXOTH)]
    for key, bit in bits:
        rows[key] = {"checked": bool(info.st_mode & bit)}
    json.dump(rows, sys.stdout, sort_keys=True)


if __name__ == "__main__":
    main()
