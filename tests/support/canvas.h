// A surface to draw on and read back: a memory DC over a top-down 32-bit DIB
// section, for tests and benchmarks of drawing code.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace pelctest {

class Canvas {
public:
    // A canvas of width x height pixels, all black; Valid() tells whether
    // the bitmap and DC could be made.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Valid() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The stored pixel 0x00RRGGBB (BGRA in memory) after pending drawing is
    // flushed; 0xFFFFFFFF outside the canvas.
    uint32_t RawAt(int x, int y) const;
    // The pixel as a COLORREF (0x00BBGGRR); CLR_INVALID outside the canvas.
    COLORREF PixelAt(int x, int y) const;
    // Every pixel, top-down rows, after pending drawing is flushed.
    std::vector<uint32_t> Pixels() const;
    // Fills the whole canvas with one colour.
    void Fill(COLORREF color);
    // The bits themselves, for a test that writes pixels directly.
    uint32_t* Bits() { return m_bits; }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

}  // namespace pelctest
