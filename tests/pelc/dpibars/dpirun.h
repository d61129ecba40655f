// What the DPI layout tests share: the DPI the run was started on, a fixture
// that switches the scaling on for each test (and off after it), and checks
// of sizes scaled from 96 DPI.
#pragma once
#include <afx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace dpitest {

// The run's DPI as the program was started with it (96 when not given).
inline UINT RunDpi()
{
    char text[16] = "";
    DWORD n = ::GetEnvironmentVariableA("PELC_DPI", text, sizeof text);
    return n > 0 && n < sizeof text ? static_cast<UINT>(atoi(text)) : 96u;
}

// The size designed at 96 DPI on this run's screen, within a pixel of the exact scale.
inline void ExpectScaled(int actual, int designed, UINT dpi, const char* what)
{
    const double exact = designed * static_cast<double>(dpi) / 96.0;
    EXPECT_LE(std::abs(actual - exact), 1.0) << what << ": " << actual << " for " << designed << " at " << dpi;
}

// The scaling on for each test, off again after it.
class Scaled : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnableDpiScaling();
        m_dpi = RunDpi();
    }
    void TearDown() override { AfxEnableDpiScaling(FALSE); }
    UINT m_dpi = 96;
};

// c blends a and b: strictly between them in every channel where they
// differ, equal to them where they agree.
inline bool Between(COLORREF c, COLORREF a, COLORREF b)
{
    auto between = [](int v, int x, int y) { return v > std::min(x, y) && v < std::max(x, y); };
    bool any = false;
    for (int shift : {0, 8, 16}) {
        const int v = (c >> shift) & 0xFF, x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        if (x == y) {
            if (v != x)
                return false;
        } else if (between(v, x, y)) {
            any = true;
        } else {
            return false;
        }
    }
    return any;
}

// A screen-compatible bitmap of cx x cy filled with back, then with each
// rectangle's colour, selected into no device context.
struct Patch {
    RECT rect;
    COLORREF colour;
};
inline HBITMAP MakeBitmap(int cx, int cy, COLORREF back, std::initializer_list<Patch> patches)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    auto fill = [dc](const RECT& r, COLORREF c) {
        HBRUSH brush = ::CreateSolidBrush(c);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
    };
    fill(RECT{0, 0, cx, cy}, back);
    for (const Patch& p : patches)
        fill(p.rect, p.colour);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

}  // namespace dpitest
