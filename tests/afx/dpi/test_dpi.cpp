// The DPI the framework lays out for: 96 while the scaling is off, the
// screen's while it is on, and sizes scaled from 96 to it.
#include <afx.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

int ScreenDpi()
{
    HDC hdc = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    return dpi;
}

// The run's DPI as the test program was started with it (96 when not given).
int RunDpi()
{
    char text[16] = "";
    DWORD n = ::GetEnvironmentVariableA("PELC_DPI", text, sizeof text);
    return n > 0 && n < sizeof text ? atoi(text) : 96;
}

class DpiScaling : public ::testing::Test {
protected:
    void TearDown() override { AfxEnableDpiScaling(FALSE); }
};

}  // namespace

TEST_F(DpiScaling, TheScreenHasTheDpiTheRunAskedFor)
{
    EXPECT_EQ(ScreenDpi(), RunDpi());
}

TEST_F(DpiScaling, OffEverythingIsLaidOutForNinetySixOnAnyScreen)
{
    AfxEnableDpiScaling(FALSE);
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(AfxIsDpiScaling());
    EXPECT_EQ(AfxGetDpiForWindow(hwnd), 96u);
    EXPECT_EQ(AfxGetDpiForWindow(nullptr), 96u);
    EXPECT_EQ(AfxGetSystemDpi(), 96u);
    ::DestroyWindow(hwnd);
}

TEST_F(DpiScaling, OnTheWindowsAndTheSystemHaveTheScreensDpi)
{
    AfxEnableDpiScaling();
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(AfxIsDpiScaling());
    EXPECT_EQ(AfxGetDpiForWindow(hwnd), static_cast<UINT>(RunDpi()));
    EXPECT_EQ(AfxGetDpiForWindow(nullptr), static_cast<UINT>(RunDpi()));
    EXPECT_EQ(AfxGetSystemDpi(), static_cast<UINT>(RunDpi()));
    ::DestroyWindow(hwnd);
}

TEST_F(DpiScaling, SizesScaleFromNinetySixToTheNearestPixel)
{
    struct Case {
        int pixels;
        UINT dpi;
        int scaled;
    };
    const Case cases[] = {
        {16, 96, 16}, {16, 120, 20}, {16, 144, 24}, {16, 192, 32},
        {15, 120, 19},  // 18.75
        {15, 144, 23},  // 22.5 rounds up
        {1, 144, 2},    // 1.5 rounds up: a one-pixel border stays visible
        {-8, 144, -12}, {0, 192, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxScaleForDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
    }
    EXPECT_EQ(AfxUnscaleForDpi(24, 144), 16);
    EXPECT_EQ(AfxUnscaleForDpi(24, 0), 24);
}

TEST_F(DpiScaling, SystemMetricsFollowTheDpiAskedFor)
{
    const int icon96 = AfxGetSystemMetricsForDpi(SM_CXSMICON, 96);
    EXPECT_EQ(icon96, 16);
    EXPECT_EQ(AfxGetSystemMetricsForDpi(SM_CXSMICON, 192), 32);
}

namespace {

// A 32-bit top-down DIB section of w × h pixels filled by fill(x, y).
template <class Fill>
HBITMAP MakeBitmap(int w, int h, Fill fill)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * w + x] = fill(x, y);
    return hbm;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> px;
    DWORD at(int x, int y) const { return px[y * width + x] & 0xFFFFFF; }
};

Pixels Read(HBITMAP hbm)
{
    DIBSECTION ds{};
    Pixels p;
    if (::GetObjectA(hbm, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32)
        return p;
    p.width = ds.dsBm.bmWidth;
    p.height = ds.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    p.px.assign(bits, bits + p.width * p.height);
    return p;
}

}  // namespace

TEST_F(DpiScaling, AStripScalesCellByCellWithoutBleedingIntoItsNeighbours)
{
    // Two 16 x 15 cells: a black one and a white one.
    HBITMAP strip = MakeBitmap(32, 15, [](int x, int) { return x < 16 ? 0x000000u : 0xFFFFFFu; });
    ASSERT_NE(strip, nullptr);
    struct Case {
        UINT dpi;
        int cx, cy;
    };
    for (const Case& c : {Case{96, 16, 15}, Case{120, 20, 19}, Case{144, 24, 23}, Case{192, 32, 30}}) {
        HBITMAP scaled = AfxScaleBitmapForDpi(strip, SIZE{16, 15}, c.dpi);
        ASSERT_NE(scaled, nullptr) << c.dpi;
        Pixels p = Read(scaled);
        ASSERT_EQ(p.width, 2 * c.cx) << c.dpi;
        ASSERT_EQ(p.height, c.cy) << c.dpi;
        // The last column of the black cell and the first of the white one
        // keep their own colour.
        for (int y = 0; y < c.cy; ++y) {
            EXPECT_EQ(p.at(c.cx - 1, y), 0x000000u) << c.dpi << " row " << y;
            EXPECT_EQ(p.at(c.cx, y), 0xFFFFFFu) << c.dpi << " row " << y;
        }
        ::DeleteObject(scaled);
    }
    ::DeleteObject(strip);
}

TEST_F(DpiScaling, ScalingSmoothsInsteadOfRepeatingPixels)
{
    // A one-pixel black and white checker row scaled by 1.5 gives greys where a
    // scaled pixel covers both colours; a nearest-pixel copy would give none.
    HBITMAP row = MakeBitmap(4, 1, [](int x, int) { return x < 2 ? 0x000000u : 0xFFFFFFu; });
    HBITMAP scaled = AfxScaleBitmapForDpi(row, SIZE{}, 144);
    ASSERT_NE(scaled, nullptr);
    Pixels p = Read(scaled);
    ASSERT_EQ(p.width, 6);
    bool grey = false;
    for (int x = 0; x < p.width; ++x) {
        DWORD v = p.at(x, 0);
        grey = grey || (v != 0 && v != 0xFFFFFF);
    }
    EXPECT_TRUE(grey);
    EXPECT_EQ(p.at(0, 0), 0x000000u);
    EXPECT_EQ(p.at(5, 0), 0xFFFFFFu);
    ::DeleteObject(scaled);
    ::DeleteObject(row);
}

TEST_F(DpiScaling, AnUnreadableBitmapGivesNoCopy)
{
    EXPECT_EQ(AfxScaleBitmapForDpi(nullptr, SIZE{16, 15}, 144), nullptr);
    HBITMAP fake = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x1234));
    EXPECT_EQ(AfxScaleBitmapForDpi(fake, SIZE{16, 15}, 144), nullptr);
}
