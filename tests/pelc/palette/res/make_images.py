#!/usr/bin/env python3
"""Writes the pictures of the tool palette: the library's default palette
bitmap, the icons of the sample tools, and the images of the palette tests
(run it again after a change).

Every picture is one flat colour (the default bitmap has a frame) so that a
test can tell them apart by one pixel; the colours are listed in ../palettetest.h.
The bitmap and icon writers are those of the image tests.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))

_spec = importlib.util.spec_from_file_location(
    "image_pictures", os.path.join(TOP, "tests", "pelc", "image", "res", "make_images.py"))
_pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pictures)


def write_bmp(path, width, height, pixel):
    _pictures.write_bmp(path, width, height, pixel)  # an absolute path is kept as it is


def write_ico(path, size, colour):
    """An opaque icon of one colour."""
    _pictures.write_ico(path, size, lambda x, y: colour)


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
