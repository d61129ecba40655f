// Control bars: toolbars from resources, button presses, update handlers,
// tooltips and fly-by prompts, status bar panes.
//
// A frame for the control bar tests: a status bar with one indicator, a
// toolbar loaded from the tests' resources, a pane, command handlers that
// log, and an update handler that enables green as the test says.
#include <afx.h>

#include "bars_ids.h"

#include "support/eventlog.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pump.h"
#include "support/tracecapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CBarFrame : public CFrameWnd {
public:
    pelctest::EventLog log;
    CToolBar m_bar;
    CStatusBar m_status;
    CWnd m_pane;
    bool greenEnabled = true;
    DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER;

    // Made with new; the frame deletes itself with its window.
    static CBarFrame* Make(DWORD barStyle = 0)
    {
        auto* frame = new CBarFrame;
        if (barStyle != 0)
            frame->barStyle = barStyle;
        CRect rect(40, 40, 480, 360);
        if (!frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return nullptr;
        return frame;
    }

    // The pane's rectangle in the frame's client coordinates.
    CRect PaneRect()
    {
        CRect r;
        m_pane.GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    }
    // A child's rectangle in the frame's client coordinates.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 2))
            return -1;
        if (!m_bar.Create(this, barStyle) || !m_bar.LoadToolBar(IDR_BARS))
            return -1;
        RECT none{0, 0, 0, 0};
        if (!m_pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, none, this, AFX_IDW_PANE_FIRST))
            return -1;
        RecalcLayout();
        return 0;
    }
    afx_msg void OnRed() { log.Add("red"); }
    afx_msg void OnGreen() { log.Add("green"); }
    afx_msg void OnBlue() { log.Add("blue"); }
    afx_msg void OnUpdateGreen(CCmdUI* pCmdUI) { pCmdUI->Enable(greenEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_BAR_RED, &CBarFrame::OnRed)
    ON_COMMAND(ID_BAR_GREEN, &CBarFrame::OnGreen)
    ON_COMMAND(ID_BAR_BLUE, &CBarFrame::OnBlue)
    ON_UPDATE_COMMAND_UI(ID_BAR_GREEN, &CBarFrame::OnUpdateGreen)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kWaitMs = 3000;

// The application gets the commands the frame leaves and runs the idle updates.
struct BarApp : CWinApp {};

// The centre of button nIndex in the bar's client coordinates.
POINT ButtonCentre(CToolBar& bar, int nIndex)
{
    CRect r;
    bar.GetItemRect(nIndex, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct FrameScope {
    CBarFrame* frame;
    explicit FrameScope(CBarFrame* f) : frame(f) {}
    ~FrameScope()
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
};

}  // namespace

TEST(ToolBar, LoadsButtonsAndImagesFromItsResource)
{
    BarApp app;
    FrameScope scope(CBarFrame::Make());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    CToolBar& bar = frame->m_bar;
    ASSERT_EQ(bar.GetCount(), 4);
    const UINT ids[] = {ID_BAR_RED, ID_SEPARATOR, ID_BAR_GREEN, ID_BAR_BLUE};
    const int images[] = {0, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
        EXPECT_EQ(bar.CommandToIndex(ids[i]), ids[i] ? i : 1) << i;
        UINT nID, nStyle;
        int iImage;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(nID, ids[i]);
        if (ids[i] != ID_SEPARATOR) {
            EXPECT_EQ(iImage, images[i]) << i;
            EXPECT_EQ(nStyle, TBBS_BUTTON) << i;
        } else {
            EXPECT_EQ(nStyle, TBBS_SEPARATOR | TBBS_DISABLED);
        }
    }
    EXPECT_EQ(bar.GetButtonSize(), CSize(23, 22));
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    EXPECT_EQ(bar.GetItemID(99), 0u);
    EXPECT_EQ(&bar.GetToolBarCtrl(), &bar.GetToolBarCtrl());
    EXPECT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 4);
}

TEST(ToolBar, EachLayoutOfTheResourceLoadsAndBrokenOnesChangeNothing)
{
    BarApp app;
    FrameScope scope(CBarFrame::Make());
    ASSERT_NE(scope.frame, nullptr);
    CToolBar& bar = scope.frame->m_bar;
    struct Case {
        UINT id;
        BOOL ok;
        std::vector<UINT> ids;  // the buttons afterwards
    };
    const std::vector<UINT> original{ID_BAR_RED, ID_SEPARATOR, ID_BAR_GREEN, ID_BAR_BLUE};
    const Case cases[] = {
        {IDR_BARS_SHORT, FALSE, original},     // a count past the data
        {IDR_BARS_NOBITMAP, FALSE, original},  // no bitmap
        {IDR_BARS_HUGE, FALSE, original},      // a 60000-pixel image
        {9999, FALSE, original},               // no such resource
        {IDR_BARS_MS, TRUE, {ID_BAR_BLUE, ID_BAR_RED}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.LoadToolBar(c.id), c.ok) << c.id;
        std::vector<UINT> now;
        for (int i = 0; i < bar.GetCount(); ++i)
            now.push_back(bar.GetItemID(i));
        EXPECT_EQ(now, c.ids) << c.id;
        EXPECT_EQ(bar.GetImageSize(), CSize(16, 15)) << c.id;
    }
}

TEST(ToolBar, APressedButtonReachesTheOwnersHandler)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(CBarFrame::Make());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    const int order[] = {3, 0, 2};
    for (int index : order)
        ASSERT_TRUE(pelctest::Click(frame->m_bar.m_hWnd, ButtonCentre(frame->m_bar, index)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return frame->log.lines.size() >= 3; }, kWaitMs));
    EXPECT_EQ(frame->log.lines, (std::vector<std::string>{"blue", "red", "green"}));
}

TEST(ToolBar, AnUpdateHandlerDisablesItsButtonAtIdleTime)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(CBarFrame::Make());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    app.m_pMainWnd = frame;
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBarCtrl& ctrl = frame->m_bar.GetToolBarCtrl();

    frame->greenEnabled = false;
    app.OnIdle(0);
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_BAR_GREEN));
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_BAR_RED));
    EXPECT_EQ(frame->m_bar.GetButtonStyle(2) & TBBS_DISABLED, static_cast<UINT>(TBBS_DISABLED));
    ASSERT_TRUE(pelctest::Click(frame->m_bar.m_hWnd, ButtonCentre(frame->m_bar, 2)));
    ASSERT_TRUE(pelctest::Click(frame->m_bar.m_hWnd, ButtonCentre(frame->m_bar, 0)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !frame->log.lines.empty(); }, kWaitMs));
    pelctest::PumpFor(100);
    EXPECT_EQ(frame->log.lines, std::vector<std::string>{"red"});

    frame->log.Clear();
    frame->greenEnabled = true;
    app.OnIdle(0);
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_BAR_GREEN));
    ASSERT_TRUE(pelctest::Click(frame->m_bar.m_hWnd, ButtonCentre(frame->m_bar, 2)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !frame->log.lines.empty(); }, kWaitMs));
    EXPECT_EQ(frame->log.lines, std::vector<std::string>{"green"});
}

TEST(ToolBar, AHoveredButtonShowsItsPromptAndTooltip)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(CBarFrame::Make());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CStatusBar& status = frame->m_status;
    ASSERT_TRUE(pelctest::MoveMouse(frame->m_pane.m_hWnd, POINT{200, 150}));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return status.GetPaneText(0) == "Ready"; }, kWaitMs));

    HWND hTip = frame->m_bar.GetToolBarCtrl().GetToolTipsHandle();
    ASSERT_NE(hTip, nullptr);
    struct Case {
        int index;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {{2, "Paints it green", "Green"}, {3, "Paints it blue", "Blue"}};
    for (const Case& c : cases) {
        // Off the bar first, so the tooltip starts again for the next button.
        ASSERT_TRUE(pelctest::MoveMouse(frame->m_pane.m_hWnd, POINT{200, 150}));
        ASSERT_TRUE(pelctest::MoveMouse(frame->m_bar.m_hWnd, ButtonCentre(frame->m_bar, c.index)));
        POINT nudge = ButtonCentre(frame->m_bar, c.index);
        nudge.x += 1;
        ASSERT_TRUE(pelctest::MoveMouse(frame->m_bar.m_hWnd, nudge));
        EXPECT_TRUE(pelctest::PumpUntil([&] { return status.GetPaneText(0) == c.prompt; }, kWaitMs))
            << c.index << ": " << status.GetPaneText(0).GetString();
        char text[80] = "";
        EXPECT_TRUE(pelctest::PumpUntil(
            [&] {
                ::GetWindowTextA(hTip, text, sizeof text);
                return ::IsWindowVisible(hTip) && std::string(text) == c.tip;
            },
            kWaitMs))
            << c.index << ": \"" << text << "\"";
    }
    // Leaving the bar brings the idle prompt back.
    ASSERT_TRUE(pelctest::MoveMouse(frame->m_pane.m_hWnd, POINT{200, 150}));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return status.GetPaneText(0) == "Ready"; }, kWaitMs))
        << status.GetPaneText(0).GetString();
}

namespace {

// A frame with docking on every side and its toolbar docked at the top.
CBarFrame* MakeDockingFrame()
{
    CBarFrame* frame = CBarFrame::Make();
    if (frame == nullptr)
        return nullptr;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->m_bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&frame->m_bar, AFX_IDW_DOCKBAR_TOP);
    return frame;
}

UINT DockedIn(CControlBar& bar)
{
    if (bar.m_pDockBar == nullptr)
        return 0;
    return static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID());
}

// A point of the frame's client area in the client coordinates of hWnd.
POINT FrameToWindow(CFrameWnd* frame, HWND hWnd, POINT pt)
{
    ::MapWindowPoints(frame->m_hWnd, hWnd, &pt, 1);
    return pt;
}

// The middle of the gripper, which lies in the bar's border left of (or above) its client area.
POINT GripperPoint(CControlBar& bar)
{
    CRect window, client;
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    POINT pt;
    if (bar.GetBarStyle() & CBRS_ORIENT_HORZ)
        pt = POINT{(window.left + client.left) / 2, (window.top + window.bottom) / 2};
    else
        pt = POINT{(window.left + window.right) / 2, (window.top + client.top) / 2};
    bar.ScreenToClient(&pt);
    return pt;
}

HWND FloatingFrameOf(CControlBar& bar)
{
    return bar.IsFloating() ? ::GetAncestor(bar.m_hWnd, GA_ROOT) : nullptr;
}

}  // namespace

TEST(Docking, EachSideTakesItsRoomAndThePaneTheRest)
{
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    struct Case {
        UINT side;
        bool vertical;
    };
    const Case cases[] = {{AFX_IDW_DOCKBAR_TOP, false},
                          {AFX_IDW_DOCKBAR_LEFT, true},
                          {AFX_IDW_DOCKBAR_BOTTOM, false},
                          {AFX_IDW_DOCKBAR_RIGHT, true}};
    for (const Case& c : cases) {
        frame->DockControlBar(&frame->m_bar, c.side);
        ASSERT_EQ(DockedIn(frame->m_bar), c.side);
        CRect client, status = frame->ChildRect(&frame->m_status), pane = frame->PaneRect();
        frame->GetClientRect(&client);
        CRect dock = frame->ChildRect(frame->GetDockBar(c.side));
        CRect bar = frame->ChildRect(&frame->m_bar);
        EXPECT_TRUE(dock.PtInRect(bar.TopLeft()) && bar.right <= dock.right && bar.bottom <= dock.bottom) << c.side;
        EXPECT_EQ(bar.Height() > bar.Width(), c.vertical) << c.side;
        EXPECT_EQ(status.bottom, client.bottom);
        switch (c.side) {
        case AFX_IDW_DOCKBAR_TOP:
            EXPECT_EQ(dock.top, 0);
            EXPECT_EQ(pane.top, dock.bottom);
            EXPECT_EQ(pane.bottom, status.top);
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            EXPECT_EQ(dock.bottom, status.top);
            EXPECT_EQ(pane.top, 0);
            EXPECT_EQ(pane.bottom, dock.top);
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            EXPECT_EQ(dock.left, 0);
            EXPECT_EQ(pane.left, dock.right);
            EXPECT_EQ(pane.right, client.right);
            break;
        default:
            EXPECT_EQ(dock.right, client.right);
            EXPECT_EQ(pane.right, dock.left);
            EXPECT_EQ(pane.left, 0);
            break;
        }
        EXPECT_EQ(dock.Height() > 0 && dock.Width() > 0, true) << c.side;
    }
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_TOOLBAR), &frame->m_bar);
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_STATUS_BAR), &frame->m_status);
}

TEST(Docking, DragsWithTheMouseDockOnAnotherSideOrFloat)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& bar = frame->m_bar;

    // The gripper to the left edge: docked on the left, laid out down.
    ASSERT_TRUE(pelctest::Drag(bar.m_hWnd, GripperPoint(bar), FrameToWindow(frame, bar.m_hWnd, POINT{6, 150})));
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(frame->PaneRect().left, frame->ChildRect(frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT)).right);

    // Into the middle of the pane: floating in a frame of its own where it was dropped.
    POINT drop{220, 140};
    ASSERT_TRUE(pelctest::Drag(bar.m_hWnd, GripperPoint(bar), FrameToWindow(frame, bar.m_hWnd, drop)));
    ASSERT_TRUE(bar.IsFloating()) << DockedIn(bar) << " grip " << GripperPoint(bar).x << "," << GripperPoint(bar).y;
    HWND hFloat = FloatingFrameOf(bar);
    ASSERT_NE(hFloat, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hFloat));
    EXPECT_EQ(::GetWindow(hFloat, GW_OWNER), frame->m_hWnd);
    CRect floatRect;
    ::GetWindowRect(hFloat, &floatRect);
    POINT dropScreen = drop;
    frame->ClientToScreen(&dropScreen);
    EXPECT_TRUE(floatRect.PtInRect(dropScreen)) << floatRect.left << "," << floatRect.top;
    EXPECT_EQ(frame->PaneRect().left, 0);
    EXPECT_EQ(bar.m_pDockContext->m_ptMRUFloatPos, floatRect.TopLeft());

    // (Ctrl held through a drag: CtrlHeldDuringADragFloatsTheBar.)

    // The floating frame's caption to the bottom edge: docked at the bottom.
    hFloat = FloatingFrameOf(bar);
    ASSERT_NE(hFloat, nullptr);
    CRect window, client;
    ::GetWindowRect(hFloat, &window);
    ::GetClientRect(hFloat, &client);
    POINT caption{client.right / 2, (window.top - window.bottom + client.bottom) / 2};
    CRect frameClient;
    frame->GetClientRect(&frameClient);
    CRect status = frame->ChildRect(&frame->m_status);
    ASSERT_TRUE(pelctest::Drag(hFloat, caption, FrameToWindow(frame, hFloat, POINT{100, status.top - 4})));
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !::IsWindow(hFloat); }, kWaitMs));
    EXPECT_EQ(frame->PaneRect().bottom, frame->ChildRect(frame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM)).top);
}

TEST(Docking, DoubleClicksToggleBetweenTheRememberedPlaces)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& bar = frame->m_bar;
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
    const CRect docked = frame->ChildRect(&bar);
    CPoint floatAt(frame->ChildRect(&frame->m_pane).left + 300, 200);
    bar.m_pDockContext->m_ptMRUFloatPos = floatAt;

    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, GripperPoint(bar)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return bar.IsFloating() != 0; }, kWaitMs));
    CRect floatRect;
    ::GetWindowRect(FloatingFrameOf(bar), &floatRect);
    EXPECT_EQ(floatRect.TopLeft(), floatAt);

    // The floating caption docks it again where it was.
    HWND hFloat = FloatingFrameOf(bar);
    CRect window, client;
    ::GetWindowRect(hFloat, &window);
    ::GetClientRect(hFloat, &client);
    ASSERT_TRUE(pelctest::DoubleClick(hFloat, POINT{client.right / 2, (window.top - window.bottom + client.bottom) / 2}));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating(); }, kWaitMs));
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_EQ(frame->ChildRect(&bar), docked);

    // A press on a button is the button's, not a drag or a toggle.
    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, ButtonCentre(bar, 0)));
    EXPECT_FALSE(bar.IsFloating());
}

TEST(Docking, BadPlacesAndDeadBarsHaveSoundContinuations)
{
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    CToolBar& bar = frame->m_bar;
    pelctest::TraceCapture trace;

    // A dock bar the frame does not have: the top one takes the bar.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(&bar, 0xE8F0);
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(trace.Lines().empty());

    // A rectangle far off: the bar keeps inside its dock bar.
    CRect farAway(-30000, 29000, -29800, 29030);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT, &farAway);
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    CRect dock = frame->ChildRect(frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
    CRect inDock = frame->ChildRect(&bar);
    EXPECT_TRUE(dock.left <= inDock.left && inDock.right <= dock.right && dock.top <= inDock.top && inDock.bottom <= dock.bottom);

    // A floating place far off every monitor: the floating frame comes onto the screen.
    frame->FloatControlBar(&bar, CPoint(-40000, 40000));
    ASSERT_TRUE(bar.IsFloating());
    CRect floatRect, screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ::GetWindowRect(FloatingFrameOf(bar), &floatRect);
    CRect on;
    EXPECT_TRUE(on.IntersectRect(&floatRect, &screen) && on == floatRect);

    // A remembered dock bar that does not exist docks at the top.
    bar.m_pDockContext->m_uMRUDockID = 0x1234;
    bar.m_pDockContext->ToggleDocking();
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));

    // A bar whose window is gone, or that never had one, is refused.
    trace.Clear();
    CToolBar never;
    frame->DockControlBar(&never);
    frame->FloatControlBar(&never, CPoint(10, 10));
    frame->ShowControlBar(&never, FALSE, FALSE);
    {
        CToolBar gone;
        ASSERT_TRUE(gone.Create(frame));
        gone.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&gone, AFX_IDW_DOCKBAR_BOTTOM);
        gone.DestroyWindow();
        frame->DockControlBar(&gone, AFX_IDW_DOCKBAR_TOP);
        frame->FloatControlBar(&gone, CPoint(10, 10));
        EXPECT_EQ(frame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM)->GetDockedCount(), 0);
    }
    EXPECT_EQ(trace.Lines().size(), 5u);
    frame->RecalcLayout();
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

TEST(Docking, ADelayedLayoutWaitsForIdleTime)
{
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    app.m_pMainWnd = frame;
    const CRect before = frame->PaneRect();
    ASSERT_GT(before.top, 0);
    frame->ShowControlBar(&frame->m_bar, FALSE, TRUE);
    EXPECT_FALSE(frame->m_bar.IsVisible());
    EXPECT_EQ(frame->PaneRect(), before);
    app.OnIdle(0);
    EXPECT_EQ(frame->PaneRect().top, 0);
    frame->ShowControlBar(&frame->m_bar, TRUE, FALSE);
    EXPECT_EQ(frame->PaneRect(), before);
}

namespace {

// The caption of a floating frame, in its client coordinates.
POINT CaptionPoint(HWND hFloat)
{
    CRect window, client;
    ::GetWindowRect(hFloat, &window);
    ::GetClientRect(hFloat, &client);
    return POINT{client.right / 2, (window.top - window.bottom + client.bottom) / 2};
}

// A point of the floating frame's caption (client coordinates) that the
// frame itself answers as its close button, found along the caption's row.
bool CloseButtonPoint(HWND hFloat, POINT* pt)
{
    CRect window;
    ::GetWindowRect(hFloat, &window);
    POINT row = CaptionPoint(hFloat);
    ::ClientToScreen(hFloat, &row);
    for (int x = window.right - 1; x > window.left; --x) {
        if (::SendMessageA(hFloat, WM_NCHITTEST, 0, MAKELPARAM(x, row.y)) == HTCLOSE) {
            *pt = POINT{x - 2, row.y};
            ::ScreenToClient(hFloat, pt);
            return true;
        }
    }
    return false;
}

}  // namespace

// A floating bar's frame has a tool window's caption with the bar's title and
// a close button that hides the bar; the bar shows no gripper while it floats
// and shows it again once docked.
TEST(Docking, AFloatingBarHasACaptionWithItsTitleAndACloseButtonAndNoGripper)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& bar = frame->m_bar;
    bar.SetWindowText("Colours");
    // The start of the client area from the window's: borders and gripper.
    auto lead = [&bar] {
        CRect window, client;
        bar.GetWindowRect(&window);
        bar.GetClientRect(&client);
        bar.ClientToScreen(&client);
        return client.left - window.left;
    };
    const int dockedLead = lead();

    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, GripperPoint(bar)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return bar.IsFloating() != 0; }, kWaitMs));
    HWND hFloat = FloatingFrameOf(bar);
    char title[64] = "";
    ::GetWindowTextA(hFloat, title, sizeof title);
    EXPECT_STREQ(title, "Colours");
    EXPECT_TRUE(::GetWindowLongA(hFloat, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(lead(), dockedLead - 8);

    POINT close{};
    ASSERT_TRUE(CloseButtonPoint(hFloat, &close));
    ASSERT_TRUE(pelctest::Click(hFloat, close));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !bar.IsVisible() && !::IsWindowVisible(hFloat); }, kWaitMs));

    // Shown and docked again: the gripper is back.
    frame->ShowControlBar(&bar, TRUE, FALSE);
    ASSERT_TRUE(pelctest::DoubleClick(hFloat, CaptionPoint(hFloat)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating(); }, kWaitMs));
    EXPECT_EQ(lead(), dockedLead);
}

// Where a drop or a double click puts a bar: the sides it may dock on, the
// drop zone of an empty dock bar, the bar's own place when no floating place
// is remembered yet, and a floating frame moved by its program.
TEST(Docking, DropsAndDoubleClicksHonourTheAllowedSidesZonesAndRememberedPlaces)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& bar = frame->m_bar;

    // A side the bar may not dock on is refused by a program's call too.
    bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    bar.EnableDocking(CBRS_ALIGN_ANY);

    // The top dock bar empty (no height): a drop within 24 pixels of the top docks there.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(frame->ChildRect(frame->GetDockBar(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
    ASSERT_TRUE(pelctest::Drag(bar.m_hWnd, GripperPoint(bar), FrameToWindow(frame, bar.m_hWnd, POINT{200, 20})));
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));

    // No floating place yet: a double click floats the bar where it is.
    bar.m_pDockContext->m_ptMRUFloatPos = CPoint(-1, -1);
    CRect docked;
    bar.GetWindowRect(&docked);
    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, GripperPoint(bar)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return bar.IsFloating() != 0; }, kWaitMs));
    CRect floating;
    ::GetWindowRect(FloatingFrameOf(bar), &floating);
    EXPECT_EQ(floating.TopLeft(), docked.TopLeft());

    // Moved by its program (not by its caption): the next float goes there.
    HWND hFloat = FloatingFrameOf(bar);
    const CPoint moved(floating.left + 60, floating.top + 45);
    ::SetWindowPos(hFloat, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(pelctest::DoubleClick(hFloat, CaptionPoint(hFloat)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating(); }, kWaitMs));
    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, GripperPoint(bar)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return bar.IsFloating() != 0; }, kWaitMs));
    ::GetWindowRect(FloatingFrameOf(bar), &floating);
    EXPECT_EQ(floating.TopLeft(), moved);

    // Docked right, floated, then the right side taken away: a double click
    // on the caption docks on a side still allowed.
    hFloat = FloatingFrameOf(bar);
    ASSERT_TRUE(pelctest::DoubleClick(hFloat, CaptionPoint(hFloat)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating(); }, kWaitMs));
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(pelctest::DoubleClick(bar.m_hWnd, GripperPoint(bar)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return bar.IsFloating() != 0; }, kWaitMs));
    bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    hFloat = FloatingFrameOf(bar);
    ASSERT_TRUE(pelctest::DoubleClick(hFloat, CaptionPoint(hFloat)));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating(); }, kWaitMs));
    EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

// Two bars on the top side: the rows they share and the order along a row
// follow where the user drops them.
TEST(Docking, DropsPickTheRowByItsFirstPixelAndOrderARowByOffset)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& first = frame->m_bar;
    CToolBar second;
    ASSERT_TRUE(second.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(second.LoadToolBar(IDR_BARS));
    second.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);  // a row of its own, below the first
    CRect a = frame->ChildRect(&first), b = frame->ChildRect(&second);
    ASSERT_EQ(b.top, a.bottom);

    // Dragged along its own row (its top on the first pixel below the first
    // bar's row): it stays in a row of its own.
    ASSERT_TRUE(pelctest::Drag(second.m_hWnd, GripperPoint(second), POINT{GripperPoint(second).x + 150, GripperPoint(second).y}));
    b = frame->ChildRect(&second);
    EXPECT_EQ(b.top, a.bottom);
    EXPECT_EQ(b.left, 150);

    // Dropped one pixel higher it joins the first bar's row, right of it.
    ASSERT_TRUE(pelctest::Drag(second.m_hWnd, GripperPoint(second), POINT{GripperPoint(second).x + 30, GripperPoint(second).y - 1}));
    b = frame->ChildRect(&second);
    EXPECT_EQ(b.top, a.top);
    EXPECT_EQ(b.left, 180);
    EXPECT_EQ(frame->ChildRect(&first), a);

    // The first bar dropped right of the second, in the same row: the second
    // keeps its place and the first follows it.
    POINT to = GripperPoint(first);
    ::MapWindowPoints(first.m_hWnd, frame->m_hWnd, &to, 1);
    to.x = b.right + 40;
    ASSERT_TRUE(pelctest::Drag(first.m_hWnd, GripperPoint(first), FrameToWindow(frame, first.m_hWnd, to)));
    a = frame->ChildRect(&first);
    EXPECT_EQ(frame->ChildRect(&second), b);
    EXPECT_EQ(a.top, b.top);
    EXPECT_GE(a.left, b.right);
}

namespace {

// An absolute mouse move to a screen point.
INPUT MoveTo(POINT screen)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + ::GetSystemMetrics(SM_CXSCREEN) - 1) /
                                 ::GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + ::GetSystemMetrics(SM_CYSCREEN) - 1) /
                                 ::GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

INPUT Event(DWORD mouseFlags, WORD vk = 0, bool up = false)
{
    INPUT in{};
    if (vk != 0) {
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    } else {
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = mouseFlags;
    }
    return in;
}

}  // namespace

// Ctrl held while a bar is dragged onto a side keeps it floating. Under Wine's
// X11 driver the modifier keys are taken from the X server with each pointer
// event, so a Ctrl pressed on its own is up again by the time the mouse moves;
// sent in one batch with the drag, the key is down for every mouse message of
// the drag, as a user's held key is.
TEST(Docking, CtrlHeldDuringADragFloatsTheBar)
{
    pelctest::FrameworkPumpScope pump;
    BarApp app;
    FrameScope scope(MakeDockingFrame());
    CBarFrame* frame = scope.frame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CToolBar& bar = frame->m_bar;
    struct Case {
        bool ctrl;
        bool floating;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        POINT from = GripperPoint(bar), to{6, 150};
        bar.ClientToScreen(&from);
        frame->ClientToScreen(&to);
        std::vector<INPUT> drag;
        if (c.ctrl)
            drag.push_back(Event(0, VK_CONTROL));
        drag.push_back(MoveTo(from));
        drag.push_back(Event(MOUSEEVENTF_LEFTDOWN));
        for (int i = 1; i <= 4; ++i)
            drag.push_back(MoveTo(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}));
        drag.push_back(Event(MOUSEEVENTF_LEFTUP));
        if (c.ctrl)
            drag.push_back(Event(0, VK_CONTROL, true));
        ASSERT_EQ(::SendInput(static_cast<UINT>(drag.size()), drag.data(), sizeof(INPUT)), drag.size());
        pelctest::PumpUntilIdle(500);
        EXPECT_EQ(bar.IsFloating() != 0, c.floating) << c.ctrl << " " << DockedIn(bar);
        if (!c.floating) {
            EXPECT_EQ(DockedIn(bar), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT)) << c.ctrl;
        }
    }
}
