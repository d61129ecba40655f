// The multi-row toolbar: the grid's size for the row counts of its
// documentation, horizontal and vertical, the places of buttons as the
// control draws them (separators too), hit tests on buttons, borders and past
// the grid, and the row counts it refuses.
#include <afx.h>
#include <pelc.h>
#include <gtest/gtest.h>

#include "toolbarframe.h"

#include "support/tracecapture.h"

#include <vector>

namespace {

constexpr UINT kFirst = 42001;

// The bar with its protected hit test reachable.
class TestMultiRow : public PelcMultiRowToolBar {
public:
    using PelcMultiRowToolBar::HitTest;
    // What a derived bar could do: the field itself set to 0.
    void ClearRows() { m_nRows = 0; }
};

std::vector<UINT> Buttons(int count)
{
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(kFirst + static_cast<UINT>(i));
    return ids;
}

struct Grid {
    tbtest::FrameScope scope;
    TestMultiRow bar;
    bool ok = false;
    Grid(int buttons, UINT rows, DWORD align) : Grid(Buttons(buttons), rows, align) {}
    Grid(const std::vector<UINT>& ids, UINT rows, DWORD align)
    {
        if (scope.frame == nullptr || !bar.Create(scope.frame, WS_CHILD | WS_VISIBLE | align))
            return;
        bar.SetSizes(CSize(24, 22), CSize(16, 15));
        bar.SetButtons(ids.data(), static_cast<int>(ids.size()));
        bar.SetRows(rows);
        ok = true;
    }
    // The bar sized as its frame would size it, with its whole area at the origin.
    void Place(CSize size) { bar.MoveWindow(0, 0, size.cx, size.cy); }
    // Where the toolbar control draws button i.
    CRect Drawn(int i)
    {
        CRect r;
        bar.GetToolBarCtrl().GetItemRect(i, &r);
        return r;
    }
    // Every button: the bar's place of it is the control's, a hit test at its
    // middle answers it, it lies inside the bar, and it stands on line i / per.
    void ExpectTheDrawnGrid(UINT per)
    {
        CRect client;
        bar.GetClientRect(&client);
        const int count = bar.GetToolBarCtrl().GetButtonCount();
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const CRect drawn = Drawn(i);
            CRect place;
            bar.GetItemRect(i, &place);
            EXPECT_EQ(place, drawn);
            EXPECT_EQ(bar.HitTest(drawn.CenterPoint()), i);
            EXPECT_TRUE(client.PtInRect(drawn.TopLeft()) && drawn.right <= client.right && drawn.bottom <= client.bottom);
            EXPECT_EQ(drawn.top, Drawn(static_cast<int>(i / per * per)).top) << "on the line of its first button";
            if (i % per != 0) {
                EXPECT_EQ(drawn.left, Drawn(i - 1).right) << "beside the button before it";
            }
        }
    }
};

}  // namespace

TEST(MultiRowToolBar, TheGridHoldsTheRowsAndColumnsOfItsButtons)
{
    struct Case {
        int buttons;
        UINT rows;
        DWORD align;
        UINT cols;
        CSize size;  // inside the 5-pixel borders: 10 more each way
        int probe;   // a button and its line and column
        int line, column;
    };
    const Case cases[] = {
        {5, 2, CBRS_ALIGN_TOP, 3, CSize(72, 44), 4, 1, 1},
        {5, 3, CBRS_ALIGN_TOP, 2, CSize(48, 66), 3, 1, 1},
        {7, 5, CBRS_ALIGN_TOP, 2, CSize(48, 110), 6, 3, 0},  // 4 rows used of 5
        {3, 10, CBRS_ALIGN_BOTTOM, 1, CSize(24, 66), 2, 2, 0},
        {5, 2, CBRS_ALIGN_LEFT, 3, CSize(48, 66), 3, 1, 1},  // 2 across, 3 lines down
        {6, 3, CBRS_ALIGN_RIGHT, 2, CSize(72, 44), 5, 1, 2},
    };
    for (const Case& c : cases) {
        Grid g(c.buttons, c.rows, c.align);
        ASSERT_TRUE(g.ok);
        const BOOL horz = (c.align & CBRS_ORIENT_HORZ) != 0;
        EXPECT_EQ(g.bar.NumRows(), c.rows);
        EXPECT_EQ(g.bar.NumCols(), c.cols) << c.buttons << "/" << c.rows;
        const CSize size = g.bar.CalcFixedLayout(FALSE, horz);
        // Across, the grid's columns; down, at least its lines (the control
        // puts its lines a little further apart than the button height).
        EXPECT_EQ(size.cx, c.size.cx + 10) << c.buttons << "/" << c.rows;
        EXPECT_GE(size.cy, c.size.cy + 10) << c.buttons << "/" << c.rows;
        EXPECT_EQ(g.bar.CalcFixedLayout(TRUE, !horz), size) << "stretch and orientation do not matter";
        g.Place(size);
        const UINT per = horz ? c.cols : c.rows;
        g.ExpectTheDrawnGrid(per);
        const CRect cell = g.Drawn(c.probe);
        EXPECT_EQ(cell.left, c.column * 24) << c.buttons << "/" << c.rows;
        EXPECT_EQ(cell.top, g.Drawn(c.line * static_cast<int>(per)).top) << c.buttons << "/" << c.rows;
        EXPECT_EQ(g.bar.HitTest(CPoint(cell.left + 3, cell.top + 3)), c.probe);
    }
}

// Separators are drawn narrower than buttons, and the control starts its
// first line a little below the top: the bar's places and hit tests
// follow what the control draws, line by line.
TEST(MultiRowToolBar, SeparatorsStandWhereTheControlDrawsThem)
{
    const std::vector<UINT> ids = {kFirst, 0, kFirst + 1, kFirst + 2, 0, kFirst + 3, kFirst + 4, kFirst + 5};
    for (DWORD align : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT}) {
        SCOPED_TRACE(align);
        Grid g(ids, 2, align);
        ASSERT_TRUE(g.ok);
        const BOOL horz = align == CBRS_ALIGN_TOP;
        g.Place(g.bar.CalcFixedLayout(FALSE, horz));
        ASSERT_LT(g.Drawn(1).Width(), 24) << "the control draws the separator narrower than a button";
        g.ExpectTheDrawnGrid(horz ? 4 : 2);
    }
}

TEST(MultiRowToolBar, OneRowOrOneButtonIsTheSingleLine)
{
    struct Case {
        int buttons;
        UINT rows;
    };
    for (const Case& c : {Case{4, 1}, Case{1, 3}, Case{0, 2}}) {
        Grid g(c.buttons, c.rows, CBRS_ALIGN_TOP);
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(g.bar.CalcFixedLayout(FALSE, TRUE), g.bar.CToolBar::CalcFixedLayout(FALSE, TRUE)) << c.buttons;
    }
    Grid g(4, 1, CBRS_ALIGN_TOP);
    // The control's own single line, with the borders around it.
    CSize line = g.bar.CalcFixedLayout(FALSE, TRUE);
    CRect last;
    g.bar.GetToolBarCtrl().GetItemRect(3, &last);
    EXPECT_EQ(line, CSize(last.right + 10, last.bottom + 10));
    EXPECT_GE(last.right, 4 * 24);
}

TEST(MultiRowToolBar, HitTestsAnswerMinusOneOffTheButtons)
{
    Grid g(5, 2, CBRS_ALIGN_TOP);
    ASSERT_TRUE(g.ok);
    // Wider than its grid, as a bar stretched along its dock bar is.
    const CSize size = g.bar.CalcFixedLayout(FALSE, TRUE);
    g.Place(CSize(size.cx + 60, size.cy));
    const CRect first = g.Drawn(0), second = g.Drawn(3);  // the first buttons of the two lines
    struct Case {
        CPoint point;
        int index;
    };
    const Case cases[] = {
        {CPoint(1, first.top), 0},
        {CPoint(71, 21), 2},
        {CPoint(1, second.top), 3},
        {CPoint(1, first.top - 1), -1},  // above the first line, where the control draws no button
        {CPoint(48, second.bottom - 1), -1},  // the cell past the last button
        {CPoint(75, 5), -1},   // right of the last column: not the next line's first button
        {CPoint(120, 30), -1},
        {CPoint(-3, 5), -1},   // the left border
        {CPoint(10, -2), -1},  // the top border
        {CPoint(10, second.bottom), -1},  // below the grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.bar.HitTest(c.point), c.index) << c.point.x << "," << c.point.y;

    Grid v(5, 2, CBRS_ALIGN_LEFT);
    ASSERT_TRUE(v.ok);
    v.Place(v.bar.CalcFixedLayout(FALSE, FALSE));
    const CRect third = v.Drawn(4);  // alone on the third line
    EXPECT_EQ(v.bar.HitTest(CPoint(30, v.Drawn(3).top + 6)), 3);
    EXPECT_EQ(v.bar.HitTest(CPoint(30, third.top + 2)), -1);
    EXPECT_EQ(v.bar.HitTest(CPoint(5, third.top + 2)), 4);
}

TEST(MultiRowToolBar, ARowCountOfZeroIsRefused)
{
    Grid g(5, 2, CBRS_ALIGN_TOP);
    ASSERT_TRUE(g.ok);
    pelctest::TraceCapture trace;
    g.bar.SetRows(0);
    ASSERT_EQ(trace.Asserts().size(), 1u);
    EXPECT_EQ(trace.Asserts()[0].file, "pelctbmr");
    EXPECT_EQ(g.bar.NumRows(), 2u);
    EXPECT_EQ(g.bar.NumCols(), 3u);

    // A derived bar that sets the field to 0 gets one row, never a division by 0.
    g.bar.ClearRows();
    EXPECT_EQ(g.bar.NumCols(), 5u);
    EXPECT_EQ(g.bar.CalcFixedLayout(FALSE, TRUE), g.bar.CToolBar::CalcFixedLayout(FALSE, TRUE));
    g.Place(CSize(5 * 24 + 10, 22 + 10));
    EXPECT_EQ(g.bar.HitTest(CPoint(100, 5)), 4);
    g.bar.SetRows(2);
    trace.Clear();

    // A cell asked of an empty bar or past the buttons is reported, and still answered.
    trace.Clear();
    Grid empty(0, 3, CBRS_ALIGN_TOP);
    ASSERT_TRUE(empty.ok);
    CRect cell;
    empty.bar.GetItemRect(0, &cell);
    g.bar.GetItemRect(7, &cell);
    g.bar.GetItemRect(1, nullptr);
    EXPECT_EQ(trace.Asserts().size(), 3u);
    EXPECT_EQ(empty.bar.HitTest(CPoint(2, 2)), -1);
}

TEST(MultiRowToolBar, NewRowsLayTheFrameOutAtOnce)
{
    tbtest::FrameScope scope;
    ASSERT_NE(scope.frame, nullptr);
    TestMultiRow bar;
    ASSERT_TRUE(bar.Create(scope.frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    std::vector<UINT> ids{kFirst, kFirst + 1, kFirst + 2, kFirst + 3};
    bar.SetSizes(CSize(24, 22), CSize(16, 15));
    bar.SetButtons(ids.data(), 4);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    scope.frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    auto paneTop = [&] {
        CRect r;
        scope.pane.GetWindowRect(&r);
        scope.frame->ScreenToClient(&r);
        return r.top;
    };
    const int oneLine = bar.CToolBar::CalcFixedLayout(FALSE, TRUE).cy;
    EXPECT_EQ(paneTop(), oneLine);
    bar.SetRows(2);
    const int twoLines = paneTop();
    EXPECT_GE(twoLines, 44 + 10);
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(48 + 10, twoLines));
    EXPECT_EQ(window.Height(), bar.CalcFixedLayout(FALSE, TRUE).cy);
    bar.SetRows(4);
    EXPECT_GE(paneTop(), 88 + 10);
    EXPECT_GT(paneTop(), twoLines);
}
