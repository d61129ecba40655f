// The toggle bitmap button and the bitmap frame at the screen's DPI: pictures
// designed for 96 DPI shown at the DPI's size, the edge between two colours
// smoothed rather than repeated in blocks, clicks through real input; with
// the scaling off or at 96 DPI every pixel is the designed picture's.
#include "dpirun.h"

#include <pelc.h>

#include "dpibars_ids.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/pump.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

CSize SizeOf(CBitmap& bitmap)
{
    BITMAP bm{};
    if (bitmap.GetSafeHandle() == nullptr || !bitmap.GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// The middle row of a picture of two halves, left and right, as the window
// shows it, scaled from 40 x 24 at dpi: the colours lie where they should,
// and above 96 DPI the columns where the halves meet blend them (a
// nearest-pixel copy would jump from one to the other, in blocks).
void ExpectTheHalves(HWND hwnd, UINT dpi, COLORREF left, COLORREF right)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pelctest::PumpUntilIdle(300);
    const pelctest::Image image = pelctest::CaptureClient(hwnd);
    const int width = AfxScaleForDpi(40, dpi);
    ASSERT_GE(image.width, width);
    const int y = image.height / 2;
    const int edge = AfxScaleForDpi(20, dpi);
    EXPECT_EQ(image.PixelAt(0, y), left) << dpi;
    EXPECT_EQ(image.PixelAt(edge - 2, y), left) << dpi;
    EXPECT_EQ(image.PixelAt(edge + 1, y), right) << dpi;
    EXPECT_EQ(image.PixelAt(width - 1, y), right) << dpi;
    int blends = 0;
    for (int x = 0; x < width; ++x) {
        const COLORREF c = image.PixelAt(x, y);
        if (c != left && c != right) {
            EXPECT_TRUE(dpitest::Between(c, left, right)) << "x " << x << " at " << dpi << ": " << std::hex << c;
            ++blends;
        }
    }
    if (dpi > 96) {
        EXPECT_GE(blends, 1) << "the edge is smoothed at " << dpi;
        EXPECT_LE(blends, AfxScaleForDpi(2, dpi)) << "only where the halves meet, at " << dpi;
    } else {
        EXPECT_EQ(blends, 0) << "the designed picture pixel for pixel";
    }
}

// A framework window (WM_DRAWITEM reflected to the button) on the screen.
class BitmapsDpi : public dpitest::Scaled {
protected:
    void SetUp() override
    {
        dpitest::Scaled::SetUp();
        LPCSTR cls = AfxRegisterWndClass(0, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, cls, "bitmaps", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80,
                                      AfxScaleForDpi(260, m_dpi), AfxScaleForDpi(160, m_dpi), nullptr, nullptr));
        ASSERT_TRUE(pelctest::BringToFront(m_parent.m_hWnd));
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd)
            m_parent.DestroyWindow();
        dpitest::Scaled::TearDown();
    }
    CRect Cell(UINT dpi) const
    {
        return CRect(CPoint(10, 10), CSize(AfxScaleForDpi(40, dpi), AfxScaleForDpi(24, dpi)));
    }
    CWnd m_parent;
};

}  // namespace

TEST_F(BitmapsDpi, TheButtonShowsItsPicturesAtTheDpisSizeAndAClickFlipsThem)
{
    PelcBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 20, 20), &m_parent, 1001));
    ASSERT_TRUE(button.LoadBitmaps(IDB_HALVES_UP, IDB_HALVES_DOWN, 0, 0));
    const CSize size(AfxScaleForDpi(40, m_dpi), AfxScaleForDpi(24, m_dpi));
    EXPECT_EQ(SizeOf(button.m_bitmap), size);
    EXPECT_EQ(SizeOf(button.m_bitmapSel), size);
    button.SizeToContent();
    CRect client;
    button.GetClientRect(&client);
    EXPECT_EQ(client.Size(), size) << "the button takes the picture's size";
    ExpectTheHalves(button.m_hWnd, m_dpi, kRed, kBlue);

    ASSERT_TRUE(pelctest::ClickCenter(button.m_hWnd));
    EXPECT_TRUE(button.IsDown());
    EXPECT_EQ(SizeOf(button.m_bitmap), size) << "the pictures reloaded at a release keep the DPI's size";
    ExpectTheHalves(button.m_hWnd, m_dpi, kGreen, kYellow);
}

TEST_F(BitmapsDpi, OffTheButtonsPicturesAreTheDesignedOnes)
{
    AfxEnableDpiScaling(FALSE);
    PelcBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, Cell(96), &m_parent, 1001));
    ASSERT_TRUE(button.LoadBitmaps(IDB_HALVES_UP, IDB_HALVES_DOWN, 0, 0));
    EXPECT_EQ(SizeOf(button.m_bitmap), CSize(40, 24));
    ExpectTheHalves(button.m_hWnd, 96, kRed, kBlue);
}

TEST_F(BitmapsDpi, TheFrameEnlargesItsPictureSmoothlyAtTheDpi)
{
    PelcBitmapFrame frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE, Cell(m_dpi), &m_parent));
    frame.SetBitmap(IDB_HALVES_UP);
    ExpectTheHalves(frame.m_hWnd, m_dpi, kRed, kBlue);
}

TEST_F(BitmapsDpi, OffTheFrameStretchesAsBefore)
{
    // The same enlarged frame with the scaling off keeps whole colours.
    AfxEnableDpiScaling(FALSE);
    PelcBitmapFrame frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE, Cell(144), &m_parent));
    frame.SetBitmap(IDB_HALVES_UP);
    ::RedrawWindow(frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pelctest::PumpUntilIdle(300);
    const pelctest::Image image = pelctest::CaptureClient(frame.m_hWnd);
    for (int x = 0; x < image.width; ++x) {
        const COLORREF c = image.PixelAt(x, image.height / 2);
        ASSERT_TRUE(c == kRed || c == kBlue) << x;
    }
}
