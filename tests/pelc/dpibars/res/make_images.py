#!/usr/bin/env python3
"""Draws the DPI tests' bitmaps: 40 x 24 pictures of two flat halves, so that
a scaled copy shows whether the edge between them was smoothed."""
import struct, os

def bmp(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)

here = os.path.dirname(os.path.abspath(__file__))
bmp(os.path.join(here, "halves_up.bmp"), 40, 24, lambda x, y: (255, 0, 0) if x < 20 else (0, 0, 255))
bmp(os.path.join(here, "halves_down.bmp"), 40, 24, lambda x, y: (0, 160, 0) if x < 20 else (255, 255, 0))
