#!/usr/bin/env python3
"""Writes arrow.cur, the cursor resource of the window tests (run it again after a change).

A 32 x 32 monochrome cursor: a black 8 x 8 square at the top left, the rest
transparent, with its hot spot at (5, 7).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 0, 0, 0, 2, 0)
palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
xor_rows = b"\0" * (4 * 32)  # black where the mask is opaque
and_rows = bytearray()
for y in reversed(range(32)):  # bottom-up
    and_rows += (b"\x00\xff\xff\xff" if y < 8 else b"\xff\xff\xff\xff")
image = header + palette + xor_rows + bytes(and_rows)
directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 2, 0, 5, 7, len(image), 22)
with open(os.path.join(HERE, "arrow.cur"), "wb") as f:
    f.write(directory + image)
