#!/usr/bin/env python3
"""Writes the library's own bitmaps (run it again after a change): the two
16 x 16 pictures of a toggle button, raised (up) and sunken with a lit centre
(down), named in ../pelcimg.h."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FACE = (192, 192, 192)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (0, 0, 0)
LIT = (0, 200, 0)
SIZE = 16


def write_bmp(name, pixel):
    pad = (4 - (SIZE * 3) % 4) % 4
    bits = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            bits += bytes((b, g, r))
        bits += b"\0" * pad
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(bits), 0, 0, 14 + 40)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(file_header + header + bytes(bits))


def edge(x, y, top_left, bottom_right):
    if x == SIZE - 1 or y == SIZE - 1:
        return DARK if bottom_right == SHADOW else LIGHT
    if x == 0 or y == 0:
        return top_left
    if x == SIZE - 2 or y == SIZE - 2:
        return bottom_right
    return None


def up(x, y):
    return edge(x, y, LIGHT, SHADOW) or FACE


def down(x, y):
    e = edge(x, y, SHADOW, LIGHT)
    if e:
        return e
    return LIT if 5 <= x < 11 and 5 <= y < 11 else FACE


write_bmp("toggle_up.bmp", up)
write_bmp("toggle_down.bmp", down)
