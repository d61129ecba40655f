// The window tools that go with the framework and with menus.
// Covers: FrameworkPumpScope routing pumped messages and real key presses
// through the PreTranslateMessage walk from the focus up to its top-level
// window (a message taken there never reaches the window, nor becomes a
// WM_CHAR), the walk ending with its scope, a scope of another thread not
// applying here; MenuIsOpen seen from a helper thread while a popup menu is
// tracked; ClickCenter landing on the middle of the client area.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/menus.h"
#include "support/msgrecorder.h"
#include "support/pump.h"

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 3000;
constexpr UINT kPing = WM_APP + 5;

// A window that logs what its PreTranslateMessage and its map see; it takes
// (answers TRUE for) the messages named in m_take.
class CWalkWnd : public CWnd {
public:
    std::string m_name;
    std::vector<std::string>* m_pLog = nullptr;
    UINT m_take = 0;
    WPARAM m_takeWParam = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != kPing && pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)
            return FALSE;
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam != 'K')
            return FALSE;
        m_pLog->push_back(m_name + " pre " + std::to_string(pMsg->message));
        return pMsg->message == m_take && pMsg->wParam == m_takeWParam;
    }

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        m_pLog->push_back(m_name + " ping");
        return 0;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        if (nChar == 'K')
            m_pLog->push_back(m_name + " keydown");
    }
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        if (nChar == 'k')
            m_pLog->push_back(m_name + " char");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWalkWnd, CWnd)
    ON_MESSAGE(kPing, &CWalkWnd::OnPing)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

class FrameworkWalk : public testing::Test {
protected:
    void SetUp() override
    {
        m_top.m_name = "top";
        m_child.m_name = "child";
        m_top.m_pLog = m_child.m_pLog = &m_log;
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, "walk", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 240, 140, nullptr,
                                   nullptr));
        RECT r{10, 10, 200, 60};
        ASSERT_TRUE(m_child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, r, &m_top, 1));
        ASSERT_TRUE(pelctest::BringToFront(m_top.m_hWnd));
        m_child.SetFocus();
        pelctest::PumpUntilIdle();
        ASSERT_EQ(::GetFocus(), m_child.m_hWnd);
        m_log.clear();
    }
    void TearDown() override
    {
        if (m_top.m_hWnd)
            m_top.DestroyWindow();
    }
    // Posts the ping to the child and pumps until the log has n lines.
    bool Ping(WPARAM wParam, size_t n)
    {
        ::PostMessageA(m_child.m_hWnd, kPing, wParam, 0);
        return pelctest::PumpUntil([&] { return m_log.size() >= n; }, kWaitMs);
    }

    std::vector<std::string> m_log;
    CWalkWnd m_top, m_child;
};

const std::string kPingText = std::to_string(kPing);
const std::string kKeyDownText = std::to_string(WM_KEYDOWN);

TEST_F(FrameworkWalk, PostedMessagesGoFromTheWindowUpToTheTopFirst)
{
    m_top.m_take = kPing;
    m_top.m_takeWParam = 1;
    {
        pelctest::FrameworkPumpScope pump;
        // Taken by the top window: the child's procedure never sees it.
        ASSERT_TRUE(Ping(1, 2));
        pelctest::PumpFor(30);
        EXPECT_EQ(m_log, (std::vector<std::string>{"child pre " + kPingText, "top pre " + kPingText}));
        // Left by both: dispatched after the walk.
        m_log.clear();
        ASSERT_TRUE(Ping(2, 3));
        EXPECT_EQ(m_log,
                  (std::vector<std::string>{"child pre " + kPingText, "top pre " + kPingText, "child ping"}));
    }
    // Without the scope no PreTranslateMessage runs, so the top cannot take it.
    m_log.clear();
    ASSERT_TRUE(Ping(1, 1));
    pelctest::PumpFor(30);
    EXPECT_EQ(m_log, std::vector<std::string>{"child ping"});
}

TEST_F(FrameworkWalk, KeyTakenInTheWalkIsNeitherDispatchedNorTranslated)
{
    struct Case {
        bool topTakes;
        std::vector<std::string> expected;
    };
    const std::string charText = std::to_string(WM_CHAR);
    const Case cases[] = {
        {true, {"child pre " + kKeyDownText, "top pre " + kKeyDownText}},
        {false,
         {"child pre " + kKeyDownText, "top pre " + kKeyDownText, "child keydown", "child pre " + charText,
          "top pre " + charText, "child char"}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        m_top.m_take = c.topTakes ? WM_KEYDOWN : 0;
        m_top.m_takeWParam = 'K';
        pelctest::FrameworkPumpScope pump;
        EXPECT_TRUE(pelctest::PressKey('K'));
        pelctest::PumpUntil([&] { return m_log.size() >= c.expected.size(); }, kWaitMs);
        pelctest::PumpFor(30);
        EXPECT_EQ(m_log, c.expected) << "topTakes=" << c.topTakes;
    }
}

TEST_F(FrameworkWalk, ScopeOfAnotherThreadDoesNotApplyHere)
{
    // A helper thread holds a scope that would take every message while this
    // thread pumps: the ping still arrives, and no walk ran here.
    std::atomic<bool> held{false}, release{false};
    std::thread helper([&] {
        pelctest::PreTranslateScope takeAll([](MSG&) { return true; });
        held = true;
        while (!release)
            ::Sleep(2);
    });
    while (!held)
        ::Sleep(2);
    const bool arrived = Ping(3, 1);
    release = true;
    helper.join();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(m_log, std::vector<std::string>{"child ping"});
}

// --- menus and clicks ----------------------------------------------------------------

TEST(SupportMenus, MenuIsOpenWhileAPopupIsTracked)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 200, 150, nullptr,
                               nullptr));
    ASSERT_TRUE(pelctest::BringToFront(owner.m_hWnd));
    HMENU menu = ::CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(::AppendMenuA(menu, MF_STRING, 21, "Only"));
    EXPECT_FALSE(pelctest::MenuIsOpen());

    // The menu's loop runs inside TrackPopupMenu: the helper sees it open and
    // closes it with Escape (also when it never saw it, so nothing hangs).
    std::atomic<bool> seenOpen{false};
    std::thread helper([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pelctest::MenuIsOpen() && std::chrono::steady_clock::now() < deadline)
            ::Sleep(5);
        seenOpen = pelctest::MenuIsOpen();
        pelctest::PressKey(VK_ESCAPE);
    });
    RECT r;
    ::GetWindowRect(owner.m_hWnd, &r);
    const BOOL chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, r.left + 20, r.top + 40, 0,
                                         owner.m_hWnd, nullptr);
    helper.join();
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(chosen, 0) << "Escape closes the menu without a choice";
    pelctest::PumpUntilIdle();
    EXPECT_FALSE(pelctest::MenuIsOpen());
    ::DestroyMenu(menu);
    owner.DestroyWindow();
}

TEST(SupportInput, ClickCenterLandsOnTheMiddleOfTheClientArea)
{
    for (SIZE size : {SIZE{200, 120}, SIZE{151, 77}}) {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "centre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 70, 70, size.cx, size.cy,
                                 nullptr, nullptr));
        ASSERT_TRUE(pelctest::BringToFront(wnd.m_hWnd));
        RECT client;
        wnd.GetClientRect(&client);
        pelctest::MessageRecorder recorder;
        ASSERT_TRUE(recorder.Attach(wnd.m_hWnd));
        recorder.SetFilter(std::set<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP});
        EXPECT_TRUE(pelctest::ClickCenter(wnd.m_hWnd));
        EXPECT_SEQUENCE(recorder.All(), pelctest::ClickSequence({client.right / 2, client.bottom / 2}));
        recorder.Detach(wnd.m_hWnd);
        wnd.DestroyWindow();
    }
    EXPECT_FALSE(pelctest::ClickCenter(nullptr)) << "no window, no click";
}

}  // namespace
