#!/usr/bin/env python3
"""Writes the small bitmaps and icons of the image tests (run it again after a change).

Every picture is made of flat colour areas so that a test can check one pixel
per area; the layouts are described in ../test_strip_ids.h.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

RED = (255, 0, 0)
GREEN = (0, 160, 0)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
MAGENTA = (255, 0, 255)
GREY = (128, 128, 128)
BLACK = (0, 0, 0)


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


def write_bmp(name, width, height, pixel):
    bits = rows_24(width, height, pixel)
    header = info_header(width, height, 24, len(bits))
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(bits), 0, 0, 14 + len(header))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(file_header + header + bits)


def write_ico(name, size, pixel):
    """pixel(x, y) answers a colour or None for a transparent pixel (24 bits and an AND mask)."""
    xor = rows_24(size, size, lambda x, y: pixel(x, y) or BLACK)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if pixel(x, y) is None:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    image = info_header(size, size * 2, 24, len(xor) + len(mask)) + xor + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(directory + entry + image)


def quarters(x, y):
    """The 32 x 32 icon of the list tests: its top-left quarter holds a
    transparent band, a magenta block and a red block; the rest is blue."""
    if x < 16 and y < 16:
        if x < 8:
            return None
        return MAGENTA if y < 8 else RED
    return BLUE


def main():
    # The toggle button's pictures: one flat colour each, 40 x 24.
    for name, colour in (("up", RED), ("down", BLUE), ("focus", GREEN), ("disabled", GREY)):
        write_bmp("bbtn_%s.bmp" % name, 40, 24, lambda x, y, c=colour: c)
    # The frame's picture: 4 x 2 pixels, four 2 x 1 quarters.
    quad = {(0, 0): RED, (1, 0): GREEN, (0, 1): BLUE, (1, 1): YELLOW}
    write_bmp("frame_quarters.bmp", 4, 2, lambda x, y: quad[(x // 2, y)])
    write_ico("icon_quarters.ico", 32, quarters)
    write_ico("icon_green.ico", 32, lambda x, y: GREEN)
    write_ico("icon_yellow.ico", 32, lambda x, y: YELLOW)


if __name__ == "__main__":
    main()
