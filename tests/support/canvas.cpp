// The 32-bit DIB canvas.
#include "support/canvas.h"

namespace pelctest {

// Negative sizes become 0, and an empty canvas gets no DC or bitmap.
Canvas::Canvas(int width, int height) : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0)
{
    if (m_width == 0 || m_height == 0)
        return;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = m_width;
    bi.bmiHeader.biHeight = -m_height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_dc = ::CreateCompatibleDC(nullptr);
    // m_bits stays null here, which makes Valid() false; the destructor still releases whichever
    // of the two was made.
    if (m_bitmap == nullptr || m_dc == nullptr || bits == nullptr)
        return;
    m_old = ::SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<uint32_t*>(bits);
}

Canvas::~Canvas()
{
    if (m_dc != nullptr) {
        // The bitmap has to leave the DC before it can be deleted.
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
}

uint32_t Canvas::RawAt(int x, int y) const
{
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFFFFFFFFu;
    ::GdiFlush();
    // Rows of 32-bit pixels have no padding, so the stride is the width: at width 64, pixel (3, 2)
    // is index 131.
    return m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

COLORREF Canvas::PixelAt(int x, int y) const
{
    // Checked before RawAt, whose 0xFFFFFFFF would otherwise be turned into white, 0x00FFFFFF.
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    uint32_t v = RawAt(x, y);
    // Red and blue change places: stored 0x00112233 becomes COLORREF 0x00332211.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::vector<uint32_t> Canvas::Pixels() const
{
    if (!m_bits)
        return {};
    ::GdiFlush();
    return std::vector<uint32_t>(m_bits, m_bits + static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
}

void Canvas::Fill(COLORREF color)
{
    if (!m_bits)
        return;
    HBRUSH brush = ::CreateSolidBrush(color);
    RECT all{0, 0, m_width, m_height};
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
    ::GdiFlush();
}

}  // namespace pelctest
