// Frames, menus and command routing: the message bar and WM_SETMESSAGESTRING,
// the layout of the status bar and the pane, commands routed from the frame to
// the application, update handlers of a menu opened from the keyboard, and
// popup menus tracked under keyboard input.
#include <afx.h>
#include <gtest/gtest.h>

#include "wintest_ids.h"

#include "support/eventlog.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/menus.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Log = pelctest::EventLog;

namespace {

// How long a test waits for what its input causes.
constexpr DWORD kWaitMs = 3000;

// The application object answers the commands that the frame leaves.
class CRoutingApp : public CWinApp {
public:
    Log log;

protected:
    afx_msg void OnBeta() { log.Add("app beta"); }
    afx_msg void OnUpdateBeta(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingApp, CWinApp)
    ON_COMMAND(ID_FILE_BETA, &CRoutingApp::OnBeta)
    ON_UPDATE_COMMAND_UI(ID_FILE_BETA, &CRoutingApp::OnUpdateBeta)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
public:
    Log* m_pLog = nullptr;
    int* m_pDeletions = nullptr;  // counts the destructor's runs
    CStatusBarCtrl m_status;
    CWnd m_pane;
    ~CTestFrame() override
    {
        if (m_pDeletions)
            ++*m_pDeletions;
    }
    bool m_bFailCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (m_bFailCreate || CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        RECT none{0, 0, 0, 0};
        if (!m_status.Create(WS_CHILD | WS_VISIBLE, none, this, AFX_IDW_STATUS_BAR))
            return -1;
        if (!m_pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, none, this, AFX_IDW_PANE_FIRST))
            return -1;
        return 0;
    }
    afx_msg void OnAlpha() { m_pLog->Add("frame alpha"); }
    // Gamma has an update handler that disables it, and no command handler.
    afx_msg void OnUpdateGamma(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Alpha's text changes here; Beta's update is left to the application.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI)
    {
        if (pCmdUI->m_nID == ID_FILE_ALPHA)
            pCmdUI->SetText("&Alpha now");
        else
            pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_FILE_ALPHA, &CTestFrame::OnAlpha)
    ON_UPDATE_COMMAND_UI(ID_FILE_GAMMA, &CTestFrame::OnUpdateGamma)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_ALPHA, ID_FILE_BETA, &CTestFrame::OnUpdateRange)
END_MESSAGE_MAP()

CTestFrame* MakeFrame(Log* pLog, int* pDeletions)
{
    auto* frame = new CTestFrame;
    frame->m_pLog = pLog;
    frame->m_pDeletions = pDeletions;
    // A frame that fails to load has deleted itself.
    return frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE) ? frame : nullptr;
}

CString StatusText(CTestFrame* frame) { return frame->m_status.GetText(0); }

}  // namespace

TEST(Frame, MessageBarShowsTextsAndPrompts)
{
    CRoutingApp app;
    Log log;
    int deletions = 0;
    CTestFrame* frame = MakeFrame(&log, &deletions);
    ASSERT_NE(frame, nullptr);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "Test frame");
    ASSERT_EQ(frame->GetMessageBar(), &frame->m_status);

    frame->SetMessageText("Ready");
    EXPECT_STREQ(StatusText(frame), "Ready");
    // A string resource shows its prompt, the part before the new line.
    frame->SendMessage(WM_SETMESSAGESTRING, IDS_PROMPT, 0);
    EXPECT_STREQ(StatusText(frame), "Opens the alpha");
    // The answer is the identifier shown before.
    EXPECT_EQ(frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("x")), IDS_PROMPT);

    frame->DestroyWindow();
    EXPECT_EQ(deletions, 1);  // a frame deletes itself with its window, once
}

TEST(Frame, FailedCreationLeavesNoFrameBehind)
{
    // Whether the window was made and destroyed again (OnCreate failed) or
    // never made (no such class), the frame deletes itself exactly once.
    struct Case {
        bool failCreate;
        LPCSTR className;
    };
    const Case cases[] = {{true, nullptr}, {false, "PelcNoSuchClass"}};
    for (const Case& c : cases) {
        Log log;
        int deletions = 0;
        auto* frame = new CTestFrame;
        frame->m_pLog = &log;
        frame->m_pDeletions = &deletions;
        frame->m_bFailCreate = c.failCreate;
        EXPECT_FALSE(frame->Create(c.className, "failing"));
        EXPECT_EQ(deletions, 1) << "failCreate=" << c.failCreate;
    }
}

TEST(Frame, LayoutPutsTheStatusBarAtTheBottomAndThePaneAbove)
{
    CRoutingApp app;
    Log log;
    int deletions = 0;
    CTestFrame* frame = MakeFrame(&log, &deletions);
    ASSERT_NE(frame, nullptr);
    for (SIZE size : {SIZE{400, 300}, SIZE{250, 200}}) {
        frame->SetWindowPos(static_cast<HWND>(nullptr), 20, 20, size.cx, size.cy, SWP_NOZORDER);
        RECT client, bar, pane;
        frame->GetClientRect(&client);
        frame->m_status.GetWindowRect(&bar);
        frame->ScreenToClient(&bar);
        frame->m_pane.GetWindowRect(&pane);
        frame->ScreenToClient(&pane);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(bar.right - bar.left, client.right);
        EXPECT_EQ(pane.top, 0);
        EXPECT_EQ(pane.bottom, bar.top);
        EXPECT_EQ(pane.right, client.right);
    }
    frame->DestroyWindow();
    EXPECT_EQ(deletions, 1);
}

TEST(Frame, MenuCommandsRouteToTheFrameThenTheApplication)
{
    pelctest::FrameworkPumpScope pump;
    CRoutingApp app;
    Log log;
    int deletions = 0;
    CTestFrame* frame = MakeFrame(&log, &deletions);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);

    struct Case {
        char mnemonic;
        std::vector<std::string> frameLog, appLog;
    };
    const Case cases[] = {
        {'a', {"frame alpha"}, {}},
        {'b', {}, {"app beta"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        app.log.Clear();
        // Alt+F opens the menu (WM_INITMENUPOPUP runs the update handlers);
        // the menu's own loop runs inside the dispatch, so the item's letter
        // comes from another thread once the menu is up.
        std::thread chooser([&] {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!pelctest::MenuIsOpen() && std::chrono::steady_clock::now() < deadline)
                ::Sleep(5);
            pelctest::PressKey(static_cast<WORD>(::VkKeyScanA(c.mnemonic) & 0xff));
            // A menu still open after a while is closed, so that the test fails instead of hanging.
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (pelctest::MenuIsOpen()) {
                if (std::chrono::steady_clock::now() > deadline) {
                    pelctest::PressKey(VK_ESCAPE);
                    pelctest::PressKey(VK_ESCAPE);
                    break;
                }
                ::Sleep(5);
            }
        });
        pelctest::PressKey('F', pelctest::Modifiers::Alt);
        EXPECT_TRUE(pelctest::PumpUntil([&] { return !log.lines.empty() || !app.log.lines.empty(); }, kWaitMs));
        chooser.join();
        EXPECT_EQ(log.lines, c.frameLog);
        EXPECT_EQ(app.log.lines, c.appLog);
    }
    // The update handlers ran when the menu opened: the frame renamed Alpha
    // and passed Beta on, the application checked Beta, the frame disabled
    // Gamma, Alpha stayed enabled.
    CString alpha;
    file->GetMenuString(ID_FILE_ALPHA, alpha, MF_BYCOMMAND);
    EXPECT_STREQ(alpha, "&Alpha now");
    EXPECT_TRUE(file->GetMenuState(ID_FILE_BETA, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(file->GetMenuState(ID_FILE_GAMMA, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(file->GetMenuState(ID_FILE_ALPHA, MF_BYCOMMAND) & MF_GRAYED);
    frame->DestroyWindow();
    EXPECT_EQ(deletions, 1);
    CMenu::DeleteTempMap();
}

TEST(Menu, PopupBuiltAtRunTimeIsTrackedWithTheKeyboard)
{
    pelctest::FrameworkPumpScope pump;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 150, nullptr,
                               nullptr));
    ASSERT_TRUE(pelctest::BringToFront(owner.m_hWnd));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 11, "One"));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 12, "Two"));
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 10, "Zero"));
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(0), 10u);
    CString text;
    EXPECT_EQ(menu.GetMenuString(12, text, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "Two");
    menu.CheckMenuItem(11, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);

    // Down three times skips the separator: Zero, One, Two.
    std::thread input([] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pelctest::MenuIsOpen() && std::chrono::steady_clock::now() < deadline)
            ::Sleep(5);
        for (int i = 0; i < 3; ++i)
            pelctest::PressKey(VK_DOWN);
        pelctest::PressKey(VK_RETURN);
    });
    RECT r;
    owner.GetWindowRect(&r);
    BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, r.left + 20, r.top + 40, &owner);
    input.join();
    EXPECT_EQ(chosen, 12);

    HMENU h = menu.Detach();
    EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
    CMenu* temp = CMenu::FromHandle(h);
    EXPECT_NE(temp, &menu);
    EXPECT_EQ(temp->GetMenuItemCount(), 4);
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::DestroyMenu(h));
    owner.DestroyWindow();
}

TEST(Menu, LoadMenuFindsTheProgramsResource)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TESTFRAME));
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(file->GetMenuItemID(2), static_cast<UINT>(ID_FILE_GAMMA));
    EXPECT_FALSE(CMenu().LoadMenu(4242u));
    CMenu::DeleteTempMap();
}
