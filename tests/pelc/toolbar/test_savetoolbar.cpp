// The saved toolbar layout: the 44-byte block byte for byte, round trips
// between bars of different frames (floating into docked, docked into
// floating), a floating place off the desktop, hidden states, blocks from bars
// without docking, short blocks, and the walk up to a frame that is not one.
#include <afx.h>
#include <pelc.h>
#include <gtest/gtest.h>

#include "toolbarframe.h"

#include "support/tracecapture.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kFirst = 43001;

// One frame with one bar in it. The scope is declared before the bar, so the bar is destroyed
// first, while its frame still exists. A failed creation leaves ok false, so each test asserts ok
// before touching the bar.
struct SavedBar {
    tbtest::FrameScope scope;
    PelcSaveToolbar bar;
    bool ok = false;
    explicit SavedBar(bool docking = true, RECT frameRect = RECT{60, 60, 520, 380}) : scope(frameRect)
    {
        if (scope.frame == nullptr || !bar.Create(scope.frame))
            return;
        // The 0 makes a separator, so the bar has three buttons and a gap.
        const UINT ids[] = {kFirst, kFirst + 1, 0, kFirst + 2};
        bar.SetButtons(ids, 4);
        // Docking gives the bar the m_pDockContext that tests read and write directly, so they use
        // it only on bars built with docking on.
        if (docking) {
            bar.EnableDocking(CBRS_ALIGN_ANY);
            scope.frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        } else {
            scope.frame->RecalcLayout();
        }
        ok = true;
    }
    // Returns a copy of the bar's buffer, so a block outlives later saves and the bar itself. A
    // failed save gives an empty vector, which the size checks or Restore then catch.
    std::vector<unsigned char> Save()
    {
        if (!bar.DoSaveAll())
            return {};
        auto* p = static_cast<const unsigned char*>(bar.GetBuf());
        return std::vector<unsigned char>(p, p + bar.GetSizeUsed());
    }
    // An empty block goes in as a null pointer with size 0. Taking the vector by value keeps the
    // caller's bytes out of reach of RestoreFrom.
    BOOL Restore(std::vector<unsigned char> block)
    {
        return bar.RestoreFrom(block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
    }
    UINT DockedIn() const { return bar.m_pDockBar ? static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()) : 0; }
    // The root window is the floating bar's own small frame; for a docked bar it would be the main
    // frame, so this means something only while the bar floats.
    CPoint FloatingAt() const
    {
        CRect r;
        ::GetWindowRect(::GetAncestor(bar.m_hWnd, GA_ROOT), &r);
        return r.TopLeft();
    }
};

// Reads one signed 32-bit field. There is no bounds check, so callers assert the block's size
// first.
long Field(const std::vector<unsigned char>& b, size_t offset)
{
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

}  // namespace

TEST(SaveToolbar, TheBlockHoldsTheStateAndTheRememberedPlaces)
{
    SavedBar s;
    ASSERT_TRUE(s.ok);
    // The constructor docked the bar at the top; moving it to the left shows that the saved dock
    // ID follows the current side.
    s.scope.frame->DockControlBar(&s.bar, AFX_IDW_DOCKBAR_LEFT);
    CDockContext* ctx = s.bar.m_pDockContext;
    // The coordinates differ from one another, so fields written in the wrong order would show.
    ctx->m_rectMRUDockPos = CRect(1, 2, 30, 140);
    ctx->m_dwMRUFloatStyle = CBRS_ALIGN_LEFT;
    ctx->m_ptMRUFloatPos = CPoint(300, 200);
    std::vector<unsigned char> block = s.Save();
    ASSERT_EQ(block.size(), 44u);

    RECT rect{1, 2, 30, 140};
    POINT pt{300, 200};
    // The block holds converted coordinates, so the expected ones go through the same call. This
    // checks where they are stored, not the conversion itself.
    PelxUtility::CvtScreenCoords(&rect, TRUE);
    PelxUtility::CvtScreenCoords(&pt, TRUE);
    // Eleven fields of 4 bytes make the 44: visible at 0, floating at 4, dock bar ID at 8, docked
    // rectangle from 12, floating style at 28 and floating point from 32.
    const long expected[] = {1, 0, AFX_IDW_DOCKBAR_LEFT, rect.left, rect.top, rect.right, rect.bottom,
                             CBRS_ALIGN_LEFT, pt.x, pt.y, 1};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(Field(block, 4 * i), expected[i]) << "offset " << 4 * i;

    // A floating bar says so; a hidden one too.
    s.scope.frame->FloatControlBar(&s.bar, CPoint(250, 220));
    s.scope.frame->ShowControlBar(&s.bar, FALSE, FALSE);
    block = s.Save();
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(Field(block, 0), 0);
    EXPECT_EQ(Field(block, 4), 1);
}

TEST(SaveToolbar, ABarWithoutDockingSavesZerosAndRestoresOnlyItsVisibility)
{
    SavedBar plain(false);
    ASSERT_TRUE(plain.ok);
    plain.scope.frame->ShowControlBar(&plain.bar, FALSE, FALSE);
    std::vector<unsigned char> block = plain.Save();
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(Field(block, 0), 0);
    // Past the two flags, 44 - 8 = 36 bytes remain, and without a dock context they are all zero.
    EXPECT_EQ(std::vector<unsigned char>(block.begin() + 8, block.end()), std::vector<unsigned char>(36, 0));

    SavedBar target;
    ASSERT_TRUE(target.ok);
    CDockContext* ctx = target.bar.m_pDockContext;
    // A recognisable place: if the block's zeros were applied, it would turn into another point.
    ctx->m_ptMRUFloatPos = CPoint(123, 145);
    const UINT dockID = ctx->m_uMRUDockID;
    const CRect dockRect = ctx->m_rectMRUDockPos;
    ASSERT_TRUE(target.Restore(block));
    EXPECT_FALSE(target.bar.IsVisible());
    EXPECT_EQ(ctx->m_ptMRUFloatPos, CPoint(123, 145));
    EXPECT_EQ(ctx->m_uMRUDockID, dockID);
    EXPECT_EQ(ctx->m_rectMRUDockPos, dockRect);
    EXPECT_EQ(target.DockedIn(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

TEST(SaveToolbar, BlocksMoveBarsBetweenDockedAndFloatingAcrossFrames)
{
    // A floating bar's block floats a docked bar of another frame at its place.
    SavedBar source, target(true, RECT{100, 90, 560, 420});
    ASSERT_TRUE(source.ok && target.ok);
    source.scope.frame->FloatControlBar(&source.bar, CPoint(330, 260));
    ASSERT_TRUE(source.bar.IsFloating());
    // The place is read from the window rather than taken from the call. The two frames stand at
    // different positions, so a place kept relative to the frame would not match.
    const CPoint at = source.FloatingAt();
    ASSERT_TRUE(target.Restore(source.Save()));
    ASSERT_TRUE(target.bar.IsFloating());
    EXPECT_EQ(target.FloatingAt(), at);

    // A docked bar's block docks a floating bar at the saved docked place.
    SavedBar docked;
    ASSERT_TRUE(docked.ok);
    docked.scope.frame->DockControlBar(&docked.bar, AFX_IDW_DOCKBAR_BOTTOM);
    CRect place = docked.bar.m_pDockContext->m_rectMRUDockPos;
    // The target still floats from the first half, which makes this the floating-to-docked
    // direction; the order of the halves matters.
    ASSERT_TRUE(target.Restore(docked.Save()));
    EXPECT_FALSE(target.bar.IsFloating());
    EXPECT_EQ(target.DockedIn(), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(target.bar.m_pDockContext->m_rectMRUDockPos, place);
}

TEST(SaveToolbar, AFloatingPlaceOffTheDesktopIsForgotten)
{
    SavedBar source, target;
    ASSERT_TRUE(source.ok && target.ok);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    struct Case {
        CPoint at;
        // (-1, -1) stands for no remembered place.
        CPoint kept;
    };
    const Case cases[] = {
        {CPoint(desktop.right - 5, 100), CPoint(-1, -1)},  // partly off
        {CPoint(-20000, -20000), CPoint(-1, -1)},          // wholly off
        {CPoint(10, 10), CPoint(10, 10)},                  // on it
    };
    for (const Case& c : cases) {
        // Only the remembered point is changed and the source stays docked, so the block carries a
        // floating place without asking the target to float. On a desktop 1024 wide, the first
        // case gives x = 1019.
        source.bar.m_pDockContext->m_ptMRUFloatPos = c.at;
        ASSERT_TRUE(target.Restore(source.Save()));
        EXPECT_EQ(target.bar.m_pDockContext->m_ptMRUFloatPos, c.kept) << c.at.x << "," << c.at.y;
        EXPECT_FALSE(target.bar.IsFloating());
    }
}

TEST(SaveToolbar, AHiddenStateHidesAtOnceAndLeavesTheFloatingFlag)
{
    SavedBar source, target;
    ASSERT_TRUE(source.ok && target.ok);
    source.scope.frame->FloatControlBar(&source.bar, CPoint(300, 240));
    source.scope.frame->ShowControlBar(&source.bar, FALSE, FALSE);
    // The target is docked at the top, so dropping it from the layout moves the pane's top edge
    // up. The test neither pumps messages nor asks for a layout before measuring again, so Restore
    // itself must have done it.
    CRect paneBefore;
    target.scope.pane.GetWindowRect(&paneBefore);
    ASSERT_TRUE(target.Restore(source.Save()));
    EXPECT_FALSE(target.bar.IsVisible());
    // The block says hidden and floating, but only the hiding is applied: the target keeps its
    // docked state.
    EXPECT_FALSE(target.bar.IsFloating());
    CRect paneAfter;
    target.scope.pane.GetWindowRect(&paneAfter);
    EXPECT_LT(paneAfter.top, paneBefore.top);  // laid out without the bar already

    // Shown again by a visible block.
    SavedBar shown;
    ASSERT_TRUE(shown.ok);
    ASSERT_TRUE(target.Restore(shown.Save()));
    EXPECT_TRUE(target.bar.IsVisible());
}

TEST(SaveToolbar, AShortBlockIsRefusedAndChangesNothing)
{
    SavedBar source, target;
    ASSERT_TRUE(source.ok && target.ok);
    // The source differs from the target in both visibility and floating place, so even a partly
    // applied block would be noticed.
    source.scope.frame->ShowControlBar(&source.bar, FALSE, FALSE);
    source.bar.m_pDockContext->m_ptMRUFloatPos = CPoint(50, 60);
    std::vector<unsigned char> block = source.Save();
    ASSERT_EQ(block.size(), 44u);
    // 43 bytes miss the end by one yet still hold the visibility and the whole floating place, 8
    // hold just the two flags, and 0 arrives as a null pointer.
    for (size_t n : {size_t{43}, size_t{8}, size_t{0}}) {
        EXPECT_FALSE(target.Restore(std::vector<unsigned char>(block.begin(), block.begin() + static_cast<long>(n)))) << n;
        EXPECT_TRUE(target.bar.IsVisible()) << n;
        EXPECT_EQ(target.bar.m_pDockContext->m_ptMRUFloatPos, CPoint(-1, -1)) << n;
    }
}

TEST(SaveToolbar, AParentThatIsNoFrameIsReportedOnTheWayUp)
{
    // A frame inside a plain window: the walk meets a window that is no frame.
    CWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, AfxRegisterWndClass(0), "outer", WS_POPUP | WS_VISIBLE, 30, 30, 400, 300, nullptr,
                               nullptr));
    // Made with new and not deleted here, because a frame deletes itself with its window.
    auto* inner = new CFrameWnd;
    ASSERT_TRUE(inner->Create(nullptr, "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &outer));
    PelcSaveToolbar bar;
    ASSERT_TRUE(bar.Create(inner));
    const UINT ids[] = {kFirst};
    bar.SetButtons(ids, 1);
    // A block from a bar without docking limits the restore to visibility, as this bar has no
    // docking either.
    SavedBar hidden(false);
    ASSERT_TRUE(hidden.ok);
    hidden.scope.frame->ShowControlBar(&hidden.bar, FALSE, FALSE);
    std::vector<unsigned char> block = hidden.Save();

    // Capturing starts after the setup, so the single assert counted comes from RestoreFrom, which
    // still returns TRUE.
    pelctest::TraceCapture trace;
    EXPECT_TRUE(bar.RestoreFrom(block.data(), static_cast<int>(block.size())));
    ASSERT_EQ(trace.Asserts().size(), 1u);
    EXPECT_EQ(trace.Asserts()[0].file, "Pelcstb");
    EXPECT_FALSE(bar.IsVisible());  // the frame that was met hid it
    // Destroying the outer window takes the inner frame with it, while the bar object is still
    // alive.
    outer.DestroyWindow();
}
