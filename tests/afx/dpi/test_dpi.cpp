// The DPI the framework lays out for: 96 while the scaling is off, the
// screen's while it is on, and sizes scaled from 96 to it.
#include <afx.h>
#include <gtest/gtest.h>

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
