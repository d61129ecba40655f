// The quick gauge painted into a memory device context and read back pixel by pixel.
// Covers: background, one-pixel black border, bar and mark at the worked
// positions; clamped fractions with their warnings (values shown in
// hundredths); fractions that are not numbers or infinite; a mark drawn with
// the context's own pen and brush; rectangles too small for the bar, empty
// ones and ones wider than an int holds; a missing context; the context's
// text colour, background mode and selected objects after the call.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "afx/win/afxgdi.h"
#include "pelc/display/pelcqg.h"
#include "support/canvas.h"
#include "support/tracecapture.h"

namespace {

constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kBack = RGB(0, 200, 0);
constexpr COLORREF kBar = RGB(200, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 255);
constexpr double kNoMark = -1.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The shared 32-bit DIB canvas, filled with kUntouched, drawn on through a
// framework context attached to it.
class GaugeCanvas : public testing::Test {
protected:
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 30;

    void SetUp() override
    {
        ASSERT_TRUE(m_canvas.Valid());
        ASSERT_TRUE(m_dc.Attach(m_canvas.Dc()));
        Clear();
    }
    void TearDown() override { m_dc.Detach(); }

    void Clear() { m_canvas.Fill(kUntouched); }
    COLORREF At(int x, int y) const { return m_canvas.PixelAt(x, y); }
    void Draw(RECT r, double percent, double mark, const char* text = nullptr)
    {
        PelcQuickGauge::DrawGauge(&m_dc, r, percent, kBar, kBack, text, kText, mark, RGB(7, 7, 7));
    }
    // What (0, 0, 106, 20) looks like with the bar ending at barEnd and no
    // mark: border, background, bar from x 3, nothing outside.
    static COLORREF Expected(int x, int y, int barEnd)
    {
        if (x >= 106 || y >= 20)
            return kUntouched;
        if (x == 0 || x == 105 || y == 0 || y == 19)
            return kBlack;
        if (x >= 3 && x < barEnd && y >= 3 && y < 17)
            return kBar;
        return kBack;
    }
    // The pixels that differ from Expected, outside the box where a mark may hang.
    std::vector<std::string> Differences(int barEnd, RECT markBox = {0, 0, 0, 0}) const
    {
        std::vector<std::string> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const POINT p = {x, y};
                if (::PtInRect(&markBox, p))
                    continue;
                if (At(x, y) != Expected(x, y, barEnd) && out.size() < 5)
                    out.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        return out;
    }

    pelctest::Canvas m_canvas{kWidth, kHeight};
    CDC m_dc;
};

std::string Warning(const char* what, const char* value)
{
    return std::string("WARNING: PelcQuickGauge::DrawGauge() ") + what + " " + value + "\n";
}

struct GaugeCase {
    const char* name;
    double percent;
    double mark;
    int barEnd;   // exclusive x of the bar, 3 for none
    int markX;    // left corner of the mark, or INT_MIN for none
    std::vector<std::string> traces;
};

const GaugeCase kGaugeCases[] = {
    {"half, no mark", 0.5, kNoMark, 53, INT_MIN, {}},
    {"half, mark at a quarter", 0.5, 0.25, 53, 25, {}},
    {"mark at zero hangs at the inner left end", 0.5, 0.0, 53, 0, {}},
    {"mark at one", 0.5, 1.0, 53, 100, {}},
    {"empty bar", 0.0, kNoMark, 3, INT_MIN, {}},
    {"full bar", 1.0, kNoMark, 103, INT_MIN, {}},
    {"too big", 1.2, kNoMark, 103, INT_MIN, {Warning("dPercent too big", "120")}},
    {"too small", -0.1, kNoMark, 3, INT_MIN, {Warning("dPercent too small", "-10")}},
    {"mark too big", 0.5, 1.5, 53, 100, {Warning("dMark too big", "150")}},
    {"both out of range", 2.0, 3.0, 103, 100,
     {Warning("dPercent too big", "200"), Warning("dMark too big", "300")}},
    {"not a number draws no bar", kNaN, kNoMark, 3, INT_MIN, {}},
    {"not a number draws no mark", 0.5, kNaN, 53, INT_MIN, {}},
    {"infinitely big", kInf, kInf, 103, 100,
     {Warning("dPercent too big", "2147483647"), Warning("dMark too big", "2147483647")}},
    {"infinitely small, mark below zero", -kInf, -kInf, 3, INT_MIN, {Warning("dPercent too small", "-2147483648")}},
};

TEST_F(GaugeCanvas, DrawsBorderBarAndMarkWhereTheFractionsSay)
{
    for (const GaugeCase& c : kGaugeCases) {
        SCOPED_TRACE(c.name);
        Clear();
        pelctest::TraceCapture trace;
        Draw(RECT{0, 0, 106, 20}, c.percent, c.mark);
        EXPECT_EQ(trace.Lines(), c.traces);
        EXPECT_TRUE(trace.Asserts().empty());
        if (c.markX == INT_MIN) {
            EXPECT_EQ(Differences(c.barEnd), std::vector<std::string>{});
            continue;
        }
        // The mark hangs from the top edge to the middle, corners (x, 0),
        // (x + 6, 0) and (x + 3, 10), drawn with the default black pen and
        // white brush; nothing else differs.
        EXPECT_EQ(Differences(c.barEnd, RECT{c.markX, 0, c.markX + 7, 11}), std::vector<std::string>{});
        EXPECT_EQ(At(c.markX, 0), kBlack);
        EXPECT_EQ(At(c.markX + 6, 0), kBlack);
        EXPECT_EQ(At(c.markX + 3, 3), kWhite);
        EXPECT_EQ(At(c.markX + 3, 12), Expected(c.markX + 3, 12, c.barEnd));
    }
}

TEST_F(GaugeCanvas, MarkTakesTheContextsPenAndBrush)
{
    CBrush red(RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush* oldBrush = m_dc.SelectObject(&red);
    CPen* oldPen = m_dc.SelectObject(&blue);
    Draw(RECT{0, 0, 106, 20}, 0.5, 0.25);
    EXPECT_EQ(At(28, 3), RGB(255, 0, 0));
    EXPECT_EQ(At(25, 0), RGB(0, 0, 255));
    // The gauge selected nothing of its own in their place.
    EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_BRUSH), red.m_hObject);
    EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_PEN), blue.m_hObject);
    m_dc.SelectObject(oldBrush);
    m_dc.SelectObject(oldPen);
}

TEST_F(GaugeCanvas, TextIsDrawnInsideTheMarginsAndTheContextIsRestored)
{
    ::SetTextColor(m_dc, RGB(9, 8, 7));
    ::SetBkMode(m_dc, OPAQUE);
    ::SetBkColor(m_dc, RGB(250, 250, 0));
    Draw(RECT{0, 0, 106, 20}, 1.0, kNoMark, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(::GetTextColor(m_dc), RGB(9, 8, 7));
    EXPECT_EQ(::GetBkMode(m_dc), OPAQUE);

    // Text pixels lie between x 6 and 100, with no opaque background behind them.
    int textPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = At(x, y);
            EXPECT_NE(c, RGB(250, 250, 0)) << x << "," << y;
            if (c == kText) {
                ++textPixels;
                EXPECT_TRUE(x >= 6 && x < 100 && y > 0 && y < 19) << x << "," << y;
            }
        }
    EXPECT_GT(textPixels, 0);
}

TEST_F(GaugeCanvas, SmallAndEmptyRectanglesDrawLittleOrNothing)
{
    struct Case {
        const char* name;
        RECT rect;
        int back, border;  // pixels of each colour expected
    };
    const Case cases[] = {
        // 6 high: background and border only, no bar, text or mark.
        {"six high", {0, 0, 106, 6}, 104 * 4, 2 * 106 + 2 * 4},
        {"six wide", {0, 0, 6, 20}, 4 * 18, 2 * 6 + 2 * 18},
        {"empty width", {10, 0, 10, 20}, 0, 0},
        {"negative height", {0, 20, 106, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        pelctest::TraceCapture trace;
        Draw(c.rect, 0.9, 0.5, "text");
        int back = 0, border = 0, other = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF p = At(x, y);
                if (p == kBack)
                    ++back;
                else if (p == kBlack)
                    ++border;
                else if (p == kUntouched)
                    ++other;
            }
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(border, c.border);
        EXPECT_EQ(back + border + other, kWidth * kHeight);
        EXPECT_TRUE(trace.Lines().empty());
    }
    // An empty rectangle is not even checked for a context; a real one is.
    pelctest::TraceCapture trace;
    PelcQuickGauge::DrawGauge(nullptr, RECT{0, 0, 0, 0}, 0.5, kBar, kBack, nullptr, kText, 0.5, 0);
    EXPECT_TRUE(trace.Asserts().empty());
    PelcQuickGauge::DrawGauge(nullptr, RECT{0, 0, 50, 20}, 0.5, kBar, kBack, "x", kText, 0.5, 0);
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelcqg", 273}}));
}

TEST_F(GaugeCanvas, RectanglesWiderThanAnIntHoldAreMeasuredWhole)
{
    // The canvas shows x 0 to 129 of each gauge; its edges lie far outside.
    struct Case {
        const char* name;
        RECT rect;
        double percent;
        COLORREF atOrigin;  // the pixel (0, 10)
    };
    const Case cases[] = {
        {"full bar over the whole span", {INT_MIN, 0, INT_MAX, 20}, 1.0, kBar},
        // Half of 2^32 - 7 from INT_MIN + 3 ends at -1: x 0 is past the bar.
        {"half bar ends just left of x 0", {INT_MIN, 0, INT_MAX, 20}, 0.5, kBack},
        {"wider than an int, bar past x 0", {-2000000000, 0, 2000000000, 20}, 0.501, kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        pelctest::TraceCapture trace;
        Draw(c.rect, c.percent, kNoMark);
        EXPECT_TRUE(trace.Asserts().empty());
        EXPECT_EQ(At(0, 10), c.atOrigin);
        EXPECT_EQ(At(0, 1), kBack);
        EXPECT_EQ(At(0, 19), kBlack);
    }
    // At the far edges of the coordinate space nothing overflows either.
    for (RECT r : {RECT{INT_MAX - 7, 0, INT_MAX, 20}, RECT{INT_MIN, 0, INT_MIN + 7, 20},
                   RECT{0, INT_MIN, 100, INT_MAX}}) {
        pelctest::TraceCapture trace;
        Draw(r, 1.0, 1.0, "edge");
        EXPECT_TRUE(trace.Asserts().empty());
    }
}

}  // namespace
