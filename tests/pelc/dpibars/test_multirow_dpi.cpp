// The multi-row toolbar at the screen's DPI: buttons and images of the DPI's
// size, the images smoothly scaled without a fringe of the strip's face
// colour, the grid and the hit tests on the buttons the control draws, and
// clicks through real input reaching each button's command; at 96 DPI and
// with the scaling off, the designed sizes.
#include "dpirun.h"

#include <pelc.h>

#include "pelc/toolbar/toolbarframe.h"
#include "support/input.h"
#include "support/msgrecorder.h"
#include "support/pixels.h"
#include "support/pump.h"

#include <vector>

namespace {

constexpr UINT kFirst = 43001;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A strip of six 16 x 15 cells: the first red on its left half and blue on
// its right, the others a green square of 8 x 7 on the face colour that
// lets the bar show through.
HBITMAP MakeStrip()
{
    return dpitest::MakeBitmap(6 * 16, 15, kFace,
                               {{RECT{0, 0, 8, 15}, kRed}, {RECT{8, 0, 16, 15}, kBlue}, {RECT{20, 4, 28, 11}, kGreen},
                                {RECT{36, 4, 44, 11}, kGreen}, {RECT{52, 4, 60, 11}, kGreen},
                                {RECT{68, 4, 76, 11}, kGreen}, {RECT{84, 4, 92, 11}, kGreen}});
}

class TestBar : public PelcMultiRowToolBar {
public:
    using PelcMultiRowToolBar::HitTest;
    // The room the borders take across.
    int BordersAcross(BOOL bHorz = TRUE) const
    {
        CRect r(0, 0, 0, 0);
        CalcInsideRect(r, bHorz);
        return r.left - r.right;
    }
};

struct Bar {
    tbtest::FrameScope scope;
    TestBar bar;
    bool ok = false;
    // A frame as large as the DPI makes a frame of 460 x 320.
    explicit Bar(UINT rows, DWORD align = CBRS_TOP)
        : scope(RECT{40, 40, 40 + AfxScaleForDpi(460, AfxGetSystemDpi()), 40 + AfxScaleForDpi(320, AfxGetSystemDpi())})
    {
        if (scope.frame == nullptr || !bar.Create(scope.frame, WS_CHILD | WS_VISIBLE | align))
            return;
        bar.SetSizes(CSize(24, 22), CSize(16, 15));
        if (!bar.SetBitmap(MakeStrip()))
            return;
        std::vector<UINT> ids;
        for (UINT i = 0; i < 6; ++i)
            ids.push_back(kFirst + i);
        bar.SetButtons(ids.data(), static_cast<int>(ids.size()));
        bar.SetRows(rows);
        scope.frame->RecalcLayout();
        ok = true;
    }
    CSize ControlButton() const
    {
        const LRESULT size = bar.SendMessage(TB_GETBUTTONSIZE);
        return CSize(LOWORD(size), HIWORD(size));
    }
    CSize ControlImage() const
    {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST)), &cx, &cy);
        return CSize(cx, cy);
    }
    CRect Drawn(int i) const
    {
        CRect r;
        bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

CSize ScaledSize(CSize designed, UINT dpi) { return CSize(AfxScaleForDpi(designed.cx, dpi), AfxScaleForDpi(designed.cy, dpi)); }

class MultiRowDpi : public dpitest::Scaled {};

}  // namespace

TEST_F(MultiRowDpi, ButtonsAndImagesHaveTheDpisSize)
{
    Bar b(2);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.ControlButton(), ScaledSize(CSize(24, 22), m_dpi));
    EXPECT_EQ(b.ControlImage(), ScaledSize(CSize(16, 15), m_dpi));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b.Drawn(i).Size(), ScaledSize(CSize(24, 22), m_dpi)) << "button " << i << " as the control draws it";
    }
}

TEST_F(MultiRowDpi, TheGridIsWhereTheControlDrawsItsButtons)
{
    // A horizontal bar has the columns in each line, a vertical one the rows.
    struct Case {
        UINT rows;
        DWORD align;
        int perLine;
    };
    for (const Case& c : {Case{2, CBRS_TOP, 3}, Case{3, CBRS_TOP, 2}, Case{6, CBRS_TOP, 1}, Case{2, CBRS_LEFT, 2},
                          Case{3, CBRS_RIGHT, 3}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, align " << c.align);
        Bar b(c.rows, c.align);
        ASSERT_TRUE(b.ok);
        CRect client;
        b.bar.GetClientRect(&client);
        const int cell = AfxScaleForDpi(24, m_dpi);
        const BOOL horz = (c.align & CBRS_ORIENT_HORZ) != 0;
        EXPECT_EQ(b.bar.CalcFixedLayout(FALSE, horz).cx - b.bar.BordersAcross(horz), c.perLine * cell)
            << "the bar is as wide as the grid's columns";
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const CRect drawn = b.Drawn(i);
            CRect place;
            b.bar.GetItemRect(i, &place);
            EXPECT_EQ(place, drawn);
            EXPECT_EQ(drawn.left, (i % c.perLine) * cell);
            EXPECT_EQ(drawn.top, b.Drawn(i / c.perLine * c.perLine).top) << "on the line of its first button";
            if (i >= c.perLine) {
                EXPECT_GE(drawn.top, b.Drawn(i - c.perLine).bottom) << "below the line before";
            }
            EXPECT_TRUE(client.PtInRect(drawn.TopLeft()) && drawn.right <= client.right &&
                        drawn.bottom <= client.bottom);
            EXPECT_EQ(b.bar.HitTest(drawn.CenterPoint()), i);
            EXPECT_EQ(b.bar.HitTest(CPoint(drawn.right - 2, drawn.bottom - 2)), i) << "near its far corner";
        }
        EXPECT_EQ(b.bar.HitTest(CPoint(c.perLine * cell + 1, b.Drawn(0).top + 1)), -1) << "right of the last column";
    }
}

TEST_F(MultiRowDpi, AClickOnEachButtonReachesItsCommand)
{
    Bar b(2);
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(pelctest::BringToFront(b.scope.frame->m_hWnd));
    pelctest::MessageRecorder commands;
    ASSERT_TRUE(commands.Attach(b.scope.frame->m_hWnd));
    commands.SetFilter(std::set<UINT>{WM_COMMAND});
    for (int i : {0, 4, 2, 5}) {
        SCOPED_TRACE(i);
        commands.Clear();
        // Near the far corner of the button's cell in the grid of the DPI,
        // where a grid laid out for 96 DPI would have another button.
        const int cell = AfxScaleForDpi(24, m_dpi);
        const POINT corner{(i % 3 + 1) * cell - 3, b.Drawn(i).top + AfxScaleForDpi(22, m_dpi) - 3};
        ASSERT_TRUE(pelctest::Click(b.bar.m_hWnd, corner));
        ASSERT_TRUE(pelctest::PumpUntil([&] { return !commands.All().empty(); }, 3000));
        EXPECT_EQ(LOWORD(commands.All().front().wParam), kFirst + static_cast<UINT>(i));
    }
}

TEST_F(MultiRowDpi, TheImagesAreSmoothAndKeepNoFringeOfTheFace)
{
    Bar b(2);
    ASSERT_TRUE(b.ok);
    b.bar.RedrawWindow();
    pelctest::PumpUntilIdle(300);
    const pelctest::Image image = pelctest::CaptureClient(b.bar.m_hWnd);
    const CSize cell = ScaledSize(CSize(16, 15), m_dpi);

    // The halves: red, then blue, blends only where they meet (above 96 DPI).
    const CRect first = b.Drawn(0);
    const CPoint middle = first.CenterPoint();
    int reds = 0, blues = 0, blends = 0;
    for (int x = first.left; x < first.right; ++x) {
        const COLORREF c = image.PixelAt(x, middle.y);
        reds += c == kRed;
        blues += c == kBlue;
        blends += dpitest::Between(c, kRed, kBlue);
    }
    EXPECT_GE(reds, cell.cx / 2 - 2);
    EXPECT_GE(blues, cell.cx / 2 - 2);
    if (m_dpi > 96) {
        EXPECT_GE(blends, 1) << "smoothed, not in blocks";
    } else {
        EXPECT_EQ(blends, 0);
    }

    // The green squares: each pixel across the middle of the button is the
    // bar's face or green, never a green dimmed by the strip's face colour.
    const CRect second = b.Drawn(1);
    const int y = second.CenterPoint().y;
    const COLORREF face = image.PixelAt(second.left + 3, y);
    int greens = 0;
    for (int x = second.left + 3; x < second.right - 3; ++x) {
        const COLORREF c = image.PixelAt(x, y);
        // Taking the face out again may leave the green a unit or two off.
        const bool green = std::abs(GetRValue(c) - GetRValue(kGreen)) <= 2 &&
                           std::abs(GetGValue(c) - GetGValue(kGreen)) <= 2 &&
                           std::abs(GetBValue(c) - GetBValue(kGreen)) <= 2;
        greens += green;
        EXPECT_TRUE(c == face || green) << "x " << x - second.left << ": " << std::hex << c;
    }
    dpitest::ExpectScaled(greens, 8, m_dpi, "the square across");
}

TEST_F(MultiRowDpi, OffTheBarKeepsItsDesignedSizesOnAnyScreen)
{
    AfxEnableDpiScaling(FALSE);
    Bar b(2);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.ControlButton(), CSize(24, 22));
    EXPECT_EQ(b.ControlImage(), CSize(16, 15));
    EXPECT_EQ(b.bar.CalcFixedLayout(FALSE, TRUE).cx - b.bar.BordersAcross(), 3 * 24);
    EXPECT_EQ(b.Drawn(4), CRect(24, b.Drawn(3).top, 48, b.Drawn(3).top + 22));
}
