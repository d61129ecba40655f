// The quick gauge at the screen's DPI: its border, margins and mark grow with
// the DPI; at 96 DPI, and with the scaling off, every pixel is as designed.
#include "dpirun.h"

#include <pelc.h>

#include "pelc/display/pelcqg.h"
#include "support/canvas.h"

#include <vector>

namespace {

constexpr COLORREF kBack = RGB(0, 200, 0);
constexpr COLORREF kBar = RGB(200, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A gauge of the designed 106 x 20 at dpi, drawn on a canvas of its own.
struct Drawn {
    pelctest::Canvas canvas;
    int width, height;
    Drawn(UINT dpi, double percent, double mark, bool explicitDpi)
        : canvas(AfxScaleForDpi(130, dpi), AfxScaleForDpi(30, dpi)),
          width(AfxScaleForDpi(106, dpi)),
          height(AfxScaleForDpi(20, dpi))
    {
        canvas.Fill(RGB(1, 2, 3));
        CDC dc;
        dc.Attach(canvas.Dc());
        const RECT r{0, 0, width, height};
        if (explicitDpi)
            PelcQuickGauge::DrawGaugeForDpi(&dc, r, percent, kBar, kBack, nullptr, 0, mark, 0, dpi);
        else
            PelcQuickGauge::DrawGauge(&dc, r, percent, kBar, kBack, nullptr, 0, mark, 0);
        dc.Detach();
    }
    COLORREF At(int x, int y) const { return canvas.PixelAt(x, y); }
};

// What a gauge at dpi shows across its middle row and down its middle column:
// a border of AfxScaleForDpi(1) on each side, the background up to the
// margin, the bar from the margin to its fraction of the inner width.
void ExpectTheLayout(const Drawn& d, UINT dpi, double percent)
{
    const int border = AfxScaleForDpi(1, dpi);
    const int margin = AfxScaleForDpi(3, dpi);
    const int y = d.height / 2;
    const int barEnd = margin + static_cast<int>((d.width - 2 * margin) * percent);
    for (int x = 0; x < d.width; ++x) {
        COLORREF want = x < border || x >= d.width - border ? kBlack : x < margin || x >= barEnd ? kBack : kBar;
        ASSERT_EQ(d.At(x, y), want) << "x " << x << " at " << dpi;
    }
    const int x = border;  // left of the bar: the border above and below shows
    for (int row = 0; row < d.height; ++row) {
        COLORREF want = row < border || row >= d.height - border ? kBlack : kBack;
        ASSERT_EQ(d.At(x, row), want) << "row " << row << " at " << dpi;
    }
    EXPECT_EQ(d.At(d.width, y), RGB(1, 2, 3)) << "nothing right of the gauge";
}

// The mark's width just below the border: the pixels of the context's pen and
// brush (black and white) in that row.
int MarkWidth(const Drawn& d, UINT dpi)
{
    const int row = AfxScaleForDpi(1, dpi) + 1;
    int n = 0;
    for (int x = AfxScaleForDpi(1, dpi); x < d.width - AfxScaleForDpi(1, dpi); ++x) {
        const COLORREF c = d.At(x, row);
        n += c == kBlack || c == kWhite;
    }
    return n;
}

class GaugeDpi : public dpitest::Scaled {};

}  // namespace

TEST_F(GaugeDpi, BorderMarginsAndBarFollowTheScreensDpi)
{
    for (double percent : {0.0, 0.5, 1.0}) {
        Drawn d(m_dpi, percent, -1.0, false);
        ExpectTheLayout(d, m_dpi, percent);
    }
}

TEST_F(GaugeDpi, TheMarkIsAsWideAsTheDpiMakesItsSixPixels)
{
    Drawn d(m_dpi, 0.2, 0.6, false);
    const int want = 2 * AfxScaleForDpi(3, m_dpi);
    const int width = MarkWidth(d, m_dpi);
    EXPECT_GE(width, want - 2) << m_dpi;
    EXPECT_LE(width, want + 1) << m_dpi;
}

TEST_F(GaugeDpi, EveryDpiGivenDrawsItsOwnBorder)
{
    // The border at 192 DPI is two pixels: a visible border, not a hairline.
    for (UINT dpi : {96u, 120u, 144u, 192u}) {
        Drawn d(dpi, 0.5, -1.0, true);
        ExpectTheLayout(d, dpi, 0.5);
    }
}

TEST_F(GaugeDpi, OffOrAtNinetySixEveryPixelIsAsDesigned)
{
    Drawn designed(96, 0.4, 0.7, true);
    AfxEnableDpiScaling(FALSE);
    Drawn off(96, 0.4, 0.7, false);
    EXPECT_EQ(off.canvas.Pixels(), designed.canvas.Pixels()) << "the scaling off draws as at 96 DPI on any screen";
    if (m_dpi == 96) {
        AfxEnableDpiScaling();
        Drawn on(96, 0.4, 0.7, false);
        EXPECT_EQ(on.canvas.Pixels(), designed.canvas.Pixels());
    }
    EXPECT_EQ(PelcQuickGauge::GetEdgeSpacing(nullptr), 12);
}

TEST_F(GaugeDpi, TheSpacingBetweenGaugesFollowsTheWindowsDpi)
{
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    dpitest::ExpectScaled(PelcQuickGauge::GetEdgeSpacing(hwnd), 12, m_dpi, "spacing");
    EXPECT_EQ(PelcQuickGauge::GetEdgeSpacing(), 12);
    ::DestroyWindow(hwnd);
}
