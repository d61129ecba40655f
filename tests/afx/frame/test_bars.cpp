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
