#!/usr/bin/env python3
"""Writes the pictures of the tool palette: the library's default palette
bitmap, the icons of the sample tools, and the images of the palette tests
(run it again after a change).

Every picture is one flat colour (the default bitmap has a frame) so that a
test can tell them apart by one pixel; the colours are listed in ../palettetest.h.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))


def rows_24(width, height, pixel):
    """Bottom-up 24-bit rows, each padded to four bytes."""
    out = bytearray()
    pad = (4 - (width * 3) % 4) % 4
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b = pixel(x, y)
            out += bytes((b, g, r))
        out += b"\0" * pad
    return bytes(out)


def info_header(width, height, bits, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, 0, 0)


def write_bmp(path, width, height, pixel):
    bits = rows_24(width, height, pixel)
    header = info_header(width, height, 24, len(bits))
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(bits), 0, 0, 14 + len(header))
    with open(path, "wb") as f:
        f.write(file_header + header + bits)


def write_ico(path, size, colour):
    """An opaque icon of one colour (24 bits and an empty AND mask)."""
    xor = rows_24(size, size, lambda x, y: colour)
    stride = ((size + 31) // 32) * 4
    mask = bytes(stride * size)
    image = info_header(size, size * 2, 24, len(xor) + len(mask)) + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def default_bitmap(x, y):
    """Light grey with a dark grey frame and a dark grey bar across the middle."""
    if x in (0, 31) or y in (0, 31) or 14 <= y <= 17:
        return (64, 64, 64)
    return (224, 224, 224)


def main():
    write_bmp(os.path.join(TOP, "pelc", "palette", "res", "peltpdus.bmp"), 32, 32, default_bitmap)
    write_ico(os.path.join(TOP, "apps", "argtool", "argtool.ico"), 32, (0, 160, 0))
    write_ico(os.path.join(TOP, "apps", "oletool", "oletool.ico"), 32, (0, 0, 255))
    write_ico(os.path.join(HERE, "probe.ico"), 32, (255, 255, 0))
    write_bmp(os.path.join(HERE, "tool_magenta.bmp"), 32, 32, lambda x, y: (255, 0, 255))
    write_bmp(os.path.join(HERE, "home_red.bmp"), 32, 32, lambda x, y: (255, 0, 0))


if __name__ == "__main__":
    main()
