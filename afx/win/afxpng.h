// Screenshots: a window's pixels copied from its window DC, and PNG files
// written through the Windows Imaging Component.
#pragma once
#include "afx/afxapi.h"

namespace pelcafx {

enum class WindowArea { Whole, Client };

// A 32-bit top-down DIB section with the window's pixels as they stand now
// (BitBlt from its window DC; the caller pumps the paint messages first, since
// Wine's PrintWindow draws only the background). The caller deletes it with
// DeleteObject; null when the window has no area or the copy fails.
PELCAFX_API HBITMAP CopyWindowPixels(HWND hWnd, WindowArea area = WindowArea::Whole);

// Writes the bitmap as a PNG file (path in the ANSI code page). A bitmap whose
// fourth bytes are all equal (all zero is what GDI drawing leaves) is written
// as opaque 24-bit BGR; one with varied alpha as 32-bit BGRA (straight alpha).
// False on any failure, and no file is left behind then.
PELCAFX_API bool SavePng(HBITMAP hBitmap, const char* path);
// The whole window, frame included, as CopyWindowPixels takes it; always opaque.
PELCAFX_API bool SavePng(HWND hWnd, const char* path);

}  // namespace pelcafx
