#!/usr/bin/env python3
"""Writes the small seed corpora of the picture-file and database fuzz targets:
a few valid files and a few damaged ones each. Run from anywhere; the seeds
land in fuzz/corpus/<target>/."""
import os
import struct
import zlib

import xxhash_fallback as xx  # noqa: E402  (small pure-Python XXH32 beside this script)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def payload(w, h, palette, cells, reserved=1, step=1, count=None):
    body = i32(reserved, step, h, w, len(palette))
    body += b"".join(struct.pack("<I", c) for c in palette)
    body += i32(len(cells) if count is None else count) + bytes(cells)
    return body


def catalogue(raw, declared=None):
    return struct.pack("<I", len(raw) if declared is None else declared) + zlib.compress(raw, 9)


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def game_dat(body):
    return body + struct.pack("<I", xx.xxh32(body))


def header(completed=0, tutorial=0):
    return i32(16, completed) + bytes([0, 0, 0, 0, 0, 0, tutorial, 0, 0, 0, 0, 0])


small = payload(3, 2, [0xFF0000, 0x00FF00, 0x102030], [1, 2, 0, 3, 3, 1])
square = payload(8, 8, [0x000000, 0xFFFFFF], [(x + y) % 3 for y in range(8) for x in range(8)])
top_byte = payload(2, 1, [0xAB112233], [1, 0], reserved=7, step=4)

for target in ("picture_payload",):
    write(target, "small", small)
    write(target, "square", square)
    write(target, "top_byte", top_byte)
    write(target, "cell_above_n", small[:-1] + bytes([4]))
    write(target, "count_mismatch", payload(3, 2, [1, 2, 3], [1, 2, 0, 3, 3, 1], count=5))
    write(target, "cut", small[:30])

write("picture_catalogue", "small", catalogue(small))
write("picture_catalogue", "square_declared_larger", catalogue(square, len(square) + 500))
write("picture_catalogue", "declared_smaller", catalogue(square, len(square) - 1))
write("picture_catalogue", "declared_huge", catalogue(small, 0x7FFFFFFF))
write("picture_catalogue", "cut_stream", catalogue(square)[:-4])
write("picture_catalogue", "bad_payload", catalogue(small[:-1] + bytes([9])))

write("works_data", "whole", bytes([3, 2, 4]) + bytes([1, 2, 0, 3, 3, 1]))
write("works_data", "short", bytes([10, 10, 5]) + bytes([1, 2]))
write("works_data", "wild", bytes([31, 31, 15]) + bytes(range(256)) * 4)

rec = lambda *v: i32(*v)
write("gamedb_game", "plain", game_dat(header(1, 1) + i32(2, 16) + rec(7, 100, 100, 1) + rec(9, 50, 3, 0) + i32(2, 42, 43)))
write("gamedb_game", "empty_lists", game_dat(header() + i32(0, 16, 0)))
write("gamedb_game", "header_20", game_dat(i32(20, 2) + bytes(16) + i32(1, 16) + rec(4, 10, 1, 0) + i32(0)))
write("gamedb_game", "records_8", game_dat(header() + i32(2, 8) + rec(4, 10) + rec(5, 20) + i32(0)))
write("gamedb_game", "count_past_end", game_dat(header() + i32(1000, 16) + rec(4, 10, 1, 0)))
write("gamedb_game", "bad_checksum", header() + i32(0, 16, 0) + b"\0\0\0\0")
write("gamedb_game", "short", b"\x01\x02")

write("gamedb_photos", "plain", i32(2, 12) + rec(2000, 400, 12) + rec(2001, 900, 0))
write("gamedb_photos", "empty", i32(0, 12))
write("gamedb_photos", "records_16", i32(1, 16) + rec(2000, 5, 1, -1))
write("gamedb_photos", "records_8", i32(2, 8) + rec(2000, 5) + rec(2001, 6))
write("gamedb_photos", "count_past_end", i32(50, 12) + rec(2000, 5, 1))
write("gamedb_photos", "short", i32(3))

block = bytearray(66)
block[20:24] = i32(1)
block[28:32] = i32(33)
block[32] = 1
block[54:66] = i32(1, 126100, 1)
write("gamedb_setting", "plain", bytes(block))
write("gamedb_setting", "short", bytes(block[:30]))
write("gamedb_setting", "long", bytes(block) + b"extra bytes")
