// Pixel reads of a window: its pixels copied from the window DC (BitBlt into a
// 32-bit DIB section), after the caller has pumped its paint messages.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace pelctest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // top-down rows of 0x00RRGGBB (BGRA in memory)

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel as a COLORREF (0x00BBGGRR); CLR_INVALID outside the image.
    COLORREF PixelAt(int x, int y) const;
};

// The whole window, frame included; empty when it cannot be copied.
Image CaptureWindow(HWND hwnd);
// The client area only (client coordinates).
Image CaptureClient(HWND hwnd);

}  // namespace pelctest
