// Pixel reads of a window through the framework's window copy.
#include "support/pixels.h"

#include <afx.h>

#include <cstring>

namespace pelctest {

namespace {

Image Capture(HWND hwnd, pelcafx::WindowArea area)
{
    Image image;
    HBITMAP hBitmap = pelcafx::CopyWindowPixels(hwnd, area);
    if (hBitmap == nullptr)
        return image;
    DIBSECTION dib{};
    if (GetObjectA(hBitmap, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits && dib.dsBm.bmBitsPixel == 32) {
        image.width = dib.dsBm.bmWidth;
        image.height = dib.dsBm.bmHeight;
        image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        // GDI may still be writing into the section: flush before reading its bits.
        GdiFlush();
        std::memcpy(image.pixels.data(), dib.dsBm.bmBits, image.pixels.size() * sizeof(uint32_t));
    }
    DeleteObject(hBitmap);
    return image;
}

}  // namespace

COLORREF Image::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    uint32_t bgra = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

Image CaptureWindow(HWND hwnd)
{
    return Capture(hwnd, pelcafx::WindowArea::Whole);
}

Image CaptureClient(HWND hwnd)
{
    return Capture(hwnd, pelcafx::WindowArea::Client);
}

}  // namespace pelctest
