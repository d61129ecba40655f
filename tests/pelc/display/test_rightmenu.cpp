// The context menu builder in a chain of three real windows, opened by a real
// right click and driven with the keyboard while its items are read back.
// Covers: the walk up the parent chain with its levels and the stop answer;
// items of every level in the open menu, placed at the clicked point; the
// chosen command reaching the main window; IsEmpty before and after the first
// item; a contributor destroying its window during the walk, and one whose
// window object deletes itself then; a missing
// window; menus built from the list format (the worked list, nested paths,
// separators, grayed items, insertion at the front, a count below the number
// of texts, an ID list shorter than the texts); copies of a menu resource and
// of menus with long texts, many items and a submenu holding itself; finding
// empty submenus.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "afx/core/afxcoll.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/display/pelcrmnu.h"
#include "rightmenu_ids.h"
#include "support/eventlog.h"
#include "support/input.h"
#include "support/menus.h"
#include "support/pump.h"
#include "support/tracecapture.h"

namespace {

constexpr DWORD kWaitMs = 3000;

// A menu as one line: "label(id)" for an item ("~" before a grayed one, "+"
// before a checked one, "|" before one that starts a new column), "-" for a
// separator, "[label: ...]" for a submenu and what it holds.
std::string Render(HMENU hMenu)
{
    std::string out;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = sizeof text;
        if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &mii))
            return out + " <unreadable>";
        if (!out.empty())
            out += ' ';
        if (mii.fType & MFT_SEPARATOR) {
            out += '-';
            continue;
        }
        if (mii.fState & MFS_GRAYED)
            out += '~';
        if (mii.fState & MFS_CHECKED)
            out += '+';
        if (mii.fType & MFT_MENUBREAK)
            out += '|';
        if (mii.hSubMenu != nullptr)
            out += std::string("[") + text + ": " + Render(mii.hSubMenu) + "]";
        else
            out += std::string(text) + "(" + std::to_string(mii.wID) + ")";
    }
    return out;
}

// Waits on its own thread for a popup menu to open, reads the open menu back
// (MN_GETHMENU on the menu window) and where it shows, then presses the keys.
// A menu still open afterwards is closed so that a test fails instead of hanging.
class MenuDriver {
public:
    explicit MenuDriver(std::vector<WORD> keys)
        : m_thread([this, keys] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
              while (!pelctest::MenuIsOpen() && !m_stop && std::chrono::steady_clock::now() < deadline)
                  ::Sleep(5);
              HWND hMenuWnd = VisibleMenuWindow();
              if (hMenuWnd == nullptr)
                  return;
              m_opened = true;
              ::GetWindowRect(hMenuWnd, &m_where);
              // The menu's corner lies under the cursor, where a mouse move
              // would take the selection away from the keys.
              ::SetCursorPos(m_where.left - 10, m_where.top - 10);
              m_items = Render(reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0)));
              for (WORD vk : keys)
                  pelctest::PressKey(vk);
              const auto closeBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
              while (pelctest::MenuIsOpen()) {
                  if (std::chrono::steady_clock::now() > closeBy) {
                      m_leftOpen = true;
                      pelctest::PressKey(VK_ESCAPE);
                      pelctest::PressKey(VK_ESCAPE);
                      break;
                  }
                  ::Sleep(5);
              }
          })
    {
    }
    ~MenuDriver()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void Join() { m_thread.join(); }
    // For a menu that is not to open: once the call that would have tracked
    // it has returned, there is no use waiting for it.
    void Stop()
    {
        m_stop = true;
        Join();
    }

    bool Opened() const { return m_opened; }
    bool LeftOpen() const { return m_leftOpen; }
    const std::string& Items() const { return m_items; }
    POINT TopLeft() const { return {m_where.left, m_where.top}; }

private:
    static HWND VisibleMenuWindow()
    {
        for (HWND h = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); h != nullptr;
             h = ::FindWindowExA(nullptr, h, "#32768", nullptr))
            if (::IsWindowVisible(h))
                return h;
        return nullptr;
    }

    std::atomic<bool> m_stop{false};
    bool m_opened = false;
    bool m_leftOpen = false;
    std::string m_items;
    RECT m_where{};
    std::thread m_thread;
};

// One window of the chain: it logs the contribution message with its level,
// lets the test add items and answer, opens the menu on a right-button
// release, and logs the commands it receives.
class ChainWnd : public CWnd {
public:
    std::string name;
    pelctest::EventLog* log = nullptr;
    std::function<LRESULT(PelcRightMenu&, WPARAM)> contribute;
    bool logMenuLoop = false;

protected:
    LRESULT OnAddToMenu(WPARAM wParam, LPARAM lParam)
    {
        log->Add(name + " " + std::to_string(wParam));
        auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
        return contribute ? contribute(*menu, wParam) : 0;
    }
    LRESULT OnEnterMenuLoop(WPARAM, LPARAM)
    {
        if (logMenuLoop)
            log->Add(name + " menu loop");
        return Default();
    }
    afx_msg void OnRButtonUp(UINT, CPoint point) { PelcRightMenu menu(0, point, this); }
    void OnCommandRange(UINT nID) { log->Add(name + " command " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChainWnd, CWnd)
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &ChainWnd::OnAddToMenu)
    ON_MESSAGE(WM_ENTERMENULOOP, &ChainWnd::OnEnterMenuLoop)
    ON_WM_RBUTTONUP()
    ON_COMMAND_RANGE(100, 999, &ChainWnd::OnCommandRange)
END_MESSAGE_MAP()

// The framework's arrays are not copied: a list is filled in place.
struct List {
    List(std::initializer_list<const char*> t, std::initializer_list<UINT> i = {})
    {
        for (const char* text : t)
            texts.Add(text);
        for (UINT id : i)
            ids.Add(id);
    }
    CStringArray texts;
    CUIntArray ids;
};

// The main window (the application's), a panel in it and a control in the panel.
class RightMenu : public testing::Test {
protected:
    void SetUp() override
    {
        LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        for (ChainWnd* w : {&m_main, &m_panel, &m_clicked})
            w->log = &m_log;
        m_main.name = "main";
        m_panel.name = "panel";
        m_clicked.name = "clicked";
        ASSERT_TRUE(m_main.CreateEx(0, cls, "chain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 240, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_panel.CreateEx(0, cls, "panel", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 280, 170,
                                     m_main.m_hWnd, nullptr));
        ASSERT_TRUE(m_clicked.CreateEx(0, cls, "clicked", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 120, 60,
                                       m_panel.m_hWnd, nullptr));
        m_app.m_pMainWnd = &m_main;
        ASSERT_TRUE(pelctest::BringToFront(m_main.m_hWnd));
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        if (m_main.m_hWnd)
            m_main.DestroyWindow();
        CMenu::DeleteTempMap();
    }

    // A right click in the control at (30, 15), the menu driven by keys.
    void RightClick(MenuDriver& driver)
    {
        pelctest::Click(m_clicked.m_hWnd, POINT{30, 15}, pelctest::Button::Right);
        driver.Join();
    }
    // The same for a menu that is not to show.
    void RightClickShowingNothing(MenuDriver& driver)
    {
        pelctest::Click(m_clicked.m_hWnd, POINT{30, 15}, pelctest::Button::Right);
        driver.Stop();
    }
    POINT ClickedOnScreen() const
    {
        POINT p = {30, 15};
        ::ClientToScreen(m_clicked.m_hWnd, &p);
        return p;
    }

public:
    CWinApp m_app;
    pelctest::EventLog m_log;
    ChainWnd m_main, m_panel, m_clicked;
};

TEST_F(RightMenu, EveryLevelContributesAndTheChosenCommandReachesTheMainWindow)
{
    bool emptyBefore = false, emptyAfter = true;
    m_clicked.contribute = [&](PelcRightMenu& menu, WPARAM) {
        emptyBefore = menu.IsEmpty();
        menu.AppendMenuItem(101, "Copy", MF_STRING);
        emptyAfter = menu.IsEmpty();
        return LRESULT{0};
    };
    m_panel.contribute = [](PelcRightMenu& menu, WPARAM) {
        menu.AppendSeparator();
        const List sort({"Sort\nBy name", "Sort\nBy date"}, {201, 202});
        menu.AppendMenuList(sort.ids, sort.texts);
        return LRESULT{0};
    };
    m_main.contribute = [](PelcRightMenu& menu, WPARAM) {
        const List close({"Close", "Quit"});
        menu.AppendMenuList(500, close.texts);
        return LRESULT{0};
    };

    // Down to Copy, down to Sort, right into it (By name), down to By date, Return.
    MenuDriver driver({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    RightClick(driver);
    ASSERT_TRUE(driver.Opened());
    EXPECT_FALSE(driver.LeftOpen());
    EXPECT_EQ(driver.Items(), "Copy(101) - [Sort: By name(201) By date(202)] Close(500) Quit(501)");
    const POINT expected = ClickedOnScreen();
    EXPECT_EQ(driver.TopLeft().x, expected.x);
    EXPECT_EQ(driver.TopLeft().y, expected.y);
    EXPECT_TRUE(emptyBefore);
    EXPECT_FALSE(emptyAfter);

    // The command is posted to the owner: the main window.
    EXPECT_TRUE(pelctest::PumpUntil([&] { return m_log.lines.size() == 4; }, kWaitMs));
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"clicked 0", "panel 1", "main 2", "main command 202"}));
}

TEST_F(RightMenu, AStopAnswerKeepsTheWindowsFurtherOutFromBeingAsked)
{
    struct Case {
        const char* name;
        ChainWnd RightMenu::*stopper;  // null: nobody stops
        std::vector<std::string> asked;
        const char* items;
    };
    const Case cases[] = {
        {"the clicked window stops", &RightMenu::m_clicked, {"clicked 0"}, "clicked(100)"},
        {"the panel stops", &RightMenu::m_panel, {"clicked 0", "panel 1"}, "clicked(100) panel(101)"},
        {"nobody stops", nullptr, {"clicked 0", "panel 1", "main 2"}, "clicked(100) panel(101) main(102)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        UINT id = 100;
        for (ChainWnd RightMenu::*w : {&RightMenu::m_clicked, &RightMenu::m_panel, &RightMenu::m_main}) {
            ChainWnd& wnd = this->*w;
            const bool stops = w == c.stopper;
            const UINT myId = id++;
            wnd.contribute = [&wnd, stops, myId](PelcRightMenu& menu, WPARAM) {
                menu.AppendMenuItem(myId, wnd.name.c_str(), MF_STRING);
                return LRESULT{stops ? 1 : 0};
            };
        }
        MenuDriver driver({VK_ESCAPE});
        RightClick(driver);
        EXPECT_TRUE(driver.Opened());
        EXPECT_EQ(driver.Items(), c.items);
        EXPECT_EQ(m_log.lines, c.asked);
    }
}

TEST_F(RightMenu, AnEmptyMenuIsStillTracked)
{
    // Wine shows no window for a menu without items; that the menu was
    // tracked shows at its owner, which the menu loop tells that it starts.
    m_main.logMenuLoop = true;
    pelctest::TraceCapture trace;
    MenuDriver driver({VK_ESCAPE});
    RightClickShowingNothing(driver);
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"clicked 0", "panel 1", "main 2", "main menu loop"}));
    EXPECT_TRUE(trace.Asserts().empty());
}

TEST_F(RightMenu, AWindowDestroyedDuringTheWalkIsNotTouchedAgain)
{
    // The panel destroys itself and the clicked control with it: the main
    // window is not asked, and there is no window left to show the menu at.
    m_panel.contribute = [this](PelcRightMenu& menu, WPARAM) {
        menu.AppendMenuItem(201, "Gone", MF_STRING);
        m_panel.DestroyWindow();
        return LRESULT{0};
    };
    MenuDriver driver({VK_ESCAPE});
    RightClickShowingNothing(driver);
    EXPECT_FALSE(driver.Opened());
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"clicked 0", "panel 1"}));
    EXPECT_EQ(m_clicked.m_hWnd, nullptr);
}

// A panel that deletes its own object when its window is gone. Its storage is
// not given back: it is filled with the handle of another window, so that a
// walk still reading the object after the window's destruction would go on
// from there, which the log shows.
class SelfDeletingWnd : public ChainWnd {
public:
    static HWND s_poison;
    static std::vector<void*> s_kept;

    static void operator delete(void* p, size_t size)
    {
        auto* words = static_cast<HWND*>(p);
        for (size_t i = 0; i < size / sizeof(HWND); ++i)
            words[i] = s_poison;
        s_kept.push_back(p);
    }

protected:
    void PostNcDestroy() override { delete this; }
};
HWND SelfDeletingWnd::s_poison = nullptr;
std::vector<void*> SelfDeletingWnd::s_kept;

TEST_F(RightMenu, AWindowObjectDeletedDuringTheWalkIsNotReadAgain)
{
    LPCSTR cls = AfxRegisterWndClass(0);
    m_panel.ShowWindow(SW_HIDE);
    // The other child of the main window: its handle is what the deleted
    // panel's storage holds.
    ChainWnd other;
    other.name = "other";
    other.log = &m_log;
    ASSERT_TRUE(other.CreateEx(0, cls, "other", WS_CHILD | WS_VISIBLE, 0, 200, 20, 20, m_main.m_hWnd, nullptr));
    SelfDeletingWnd::s_poison = other.m_hWnd;
    auto* panel = new SelfDeletingWnd;
    panel->name = "panel";
    panel->log = &m_log;
    ASSERT_TRUE(panel->CreateEx(0, cls, "panel", WS_CHILD | WS_VISIBLE, 150, 10, 150, 150, m_main.m_hWnd, nullptr));
    ChainWnd clicked;
    clicked.name = "clicked";
    clicked.log = &m_log;
    ASSERT_TRUE(clicked.CreateEx(0, cls, "clicked", WS_CHILD | WS_VISIBLE, 10, 10, 100, 60, panel->m_hWnd, nullptr));
    panel->contribute = [panel](PelcRightMenu& menu, WPARAM) {
        menu.AppendMenuItem(201, "Gone", MF_STRING);
        panel->DestroyWindow();
        return LRESULT{0};
    };
    MenuDriver driver({VK_ESCAPE});
    pelctest::Click(clicked.m_hWnd, POINT{30, 15}, pelctest::Button::Right);
    driver.Stop();
    EXPECT_FALSE(driver.Opened());
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"clicked 0", "panel 1"}));
    EXPECT_EQ(SelfDeletingWnd::s_kept.size(), 1u);
    for (void* p : SelfDeletingWnd::s_kept)
        ::operator delete(p);
    SelfDeletingWnd::s_kept.clear();
}

TEST_F(RightMenu, AMissingWindowIsReportedAndShowsNothing)
{
    // Nobody is asked and the menu is not tracked: Wine shows no window for
    // an empty menu, so it is the main window that would hear of a menu loop.
    m_main.logMenuLoop = true;
    pelctest::TraceCapture trace;
    MenuDriver driver({VK_ESCAPE});
    { PelcRightMenu menu(0, CPoint(10, 10), nullptr); }
    driver.Stop();
    EXPECT_FALSE(driver.Opened());
    EXPECT_TRUE(m_log.lines.empty());
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelcrmnu", 112}}));
}

TEST_F(RightMenu, AContributorCopiesAMenuResource)
{
    BOOL loaded = FALSE, missing = TRUE, tooBig = TRUE;
    m_clicked.contribute = [&](PelcRightMenu& menu, WPARAM) {
        loaded = menu.AppendMenu(static_cast<UINT>(IDR_COPY_SOURCE));
        missing = menu.AppendMenu(4242u);
        // Resource numbers are 16 bits: this is not IDR_COPY_SOURCE.
        tooBig = menu.AppendMenu(0x10000u + IDR_COPY_SOURCE);
        return LRESULT{1};
    };
    MenuDriver driver({VK_ESCAPE});
    RightClick(driver);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(tooBig);
    // The 100-character text keeps its first 79; the states and the break survive.
    const std::string nine = "[Nine: Item 1(411) Item 2(412) Item 3(413) Item 4(414) Item 5(415) Item 6(416) "
                             "Item 7(417) Item 8(418) Item 9(419)]";
    const std::string cut = "L" + std::string(78, 'o');
    EXPECT_EQ(driver.Items(), "Plain(401) ~Grayed(402) +Checked(403) - " + nine + " " + cut + "(404) |Broken(405)");
}

TEST_F(RightMenu, FindNextEmptyPopupSkipsSubmenusThatHoldItems)
{
    std::vector<std::string> found;
    m_clicked.contribute = [&](PelcRightMenu& menu, WPARAM) {
        menu.AppendMenuItem(100, "Plain", MF_STRING);
        // Positions 1 to 4: empty, one item, 256 items (a count whose low
        // byte is 0), empty.
        for (int items : {0, 1, 256, 0}) {
            HMENU h = ::CreatePopupMenu();
            for (int i = 0; i < items; ++i)
                ::AppendMenuA(h, MF_STRING, 500 + static_cast<UINT>(i), "x");
            menu.AppendMenuItem(static_cast<UINT>(reinterpret_cast<UINT_PTR>(h)), "sub", MF_POPUP);
        }
        CMenu unused;
        for (UINT start : {0u, 2u, 5u, 0xFFFFFFFFu}) {
            UINT pos = 777;
            const BOOL ok = menu.FindNextEmptyPopup(unused, pos, start);
            found.push_back(std::to_string(ok) + " " + std::to_string(pos));
        }
        return LRESULT{1};
    };
    MenuDriver driver({VK_ESCAPE});
    RightClick(driver);
    EXPECT_EQ(found, (std::vector<std::string>{"1 1", "1 4", "0 777", "0 777"}));
}

struct ListCase {
    const char* name;
    std::vector<const char*> texts;
    std::vector<UINT> ids;
    int pos;
    int count;
    const char* menu;  // after "Old(1) Older(2)"
};

const ListCase kListCases[] = {
    {"worked list appended",
     {"Open", "Sort\nBy name", "Sort\nBy date", "", "Sort\nReverse", "Close"},
     {100, 101, 102, 103, 104, 105},
     -1,
     -1,
     "Old(1) Older(2) Open(100) [Sort: By name(101) By date(102)] - [Sort: Reverse(104)] Close(105)"},
    {"nested paths", {"A\nB\nX", "A\nB\nY", "A\nZ"}, {7, 8, 9}, -1, -1, "Old(1) Older(2) [A: [B: X(7) Y(8)] Z(9)]"},
    {"a path ending in a newline", {"File\n"}, {5}, -1, -1, "Old(1) Older(2) [File: -]"},
    {"an empty submenu label", {"\nX"}, {5}, -1, -1, "Old(1) Older(2) [: X(5)]"},
    {"ID 0 is grayed", {"Off", "On"}, {0, 6}, -1, -1, "Old(1) Older(2) ~Off(0) On(6)"},
    {"inserted at the front, in list order", {"A", "B\nC"}, {10, 11}, 0, -1, "A(10) [B: C(11)] Old(1) Older(2)"},
    {"inserted in the middle", {"A", "B"}, {10, 11}, 1, -1, "Old(1) A(10) B(11) Older(2)"},
    {"count 2 of 5", {"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5}, -1, 2, "Old(1) Older(2) A(1) B(2)"},
    {"count 0", {"A"}, {1}, -1, 0, "Old(1) Older(2)"},
    {"a shorter ID list leaves the rest out", {"A", "B", "C"}, {10}, -1, -1, "Old(1) Older(2) A(10)"},
};

TEST(MenuList, InsertsItsEntriesIntoAMenu)
{
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 1, "Old");
        menu.AppendMenu(MF_STRING, 2, "Older");
        CStringArray texts;
        for (const char* t : c.texts)
            texts.Add(t);
        CUIntArray ids;
        for (UINT id : c.ids)
            ids.Add(id);
        pelctest::TraceCapture trace;
        PelcRightMenu::InsertMenuList(&menu, c.pos, ids, texts, c.count);
        EXPECT_EQ(Render(menu.m_hMenu), c.menu);
        // Only the list with too few IDs is reported.
        const bool tooFewIds = c.ids.size() == 1 && c.texts.size() == 3;
        const std::vector<pelctest::AssertReport> expected =
            tooFewIds ? std::vector<pelctest::AssertReport>{{"pelcrmnu", 305}} : std::vector<pelctest::AssertReport>{};
        EXPECT_EQ(trace.Asserts(), expected);
    }
}

TEST(MenuCopy, CopiesTextsStatesAndSubmenusInDepth)
{
    CMenu src, dest;
    ASSERT_TRUE(src.CreatePopupMenu());
    ASSERT_TRUE(dest.CreatePopupMenu());
    dest.AppendMenu(MF_STRING, 1, "Kept");
    const std::string hundred(100, 'x');
    src.AppendMenu(MF_STRING, 10, hundred.c_str());
    HMENU sub = ::CreatePopupMenu();
    HMENU inner = ::CreatePopupMenu();
    ::AppendMenuA(inner, MF_STRING | MF_CHECKED, 30, "Deep");
    ::AppendMenuA(sub, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(inner), "Inner");
    ::AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
    src.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");
    PelcRightMenu::AppendMenu(nullptr, &dest, src);
    EXPECT_EQ(Render(dest.m_hMenu), "Kept(1) " + std::string(79, 'x') + "(10) [Sub: ~[Inner: +Deep(30)] -]");
    // The copy is a copy: its submenus are menus of its own.
    EXPECT_NE(::GetSubMenu(dest.m_hMenu, 2), sub);
    ::DestroyMenu(src.Detach());
    EXPECT_EQ(Render(dest.m_hMenu), "Kept(1) " + std::string(79, 'x') + "(10) [Sub: ~[Inner: +Deep(30)] -]");
}

TEST(MenuList, APathDeeperThanTheSystemTakesKeepsWhatItAccepts)
{
    // Wine refuses to attach a submenu holding more than 30 levels; each
    // submenu is attached whole, so what it refuses is freed and the levels
    // above stay. Very deep paths neither exhaust the stack nor the menu handles.
    struct Case {
        int depth;
        bool whole;     // all levels kept
        int maxLevels;  // counting the menu itself
    };
    for (const Case& c : {Case{10, true, 11}, Case{20000, false, 32}}) {
        SCOPED_TRACE(c.depth);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        std::string path;
        for (int i = 0; i < c.depth; ++i)
            path += "A\n";
        List list({(path + "X").c_str()}, {5});
        PelcRightMenu::InsertMenuList(&menu, -1, list.ids, list.texts, -1);
        int levels = 0;
        HMENU last = nullptr;
        for (HMENU h = menu.m_hMenu; h != nullptr; h = ::GetSubMenu(h, 0)) {
            ++levels;
            last = h;
        }
        EXPECT_LE(levels, c.maxLevels);
        EXPECT_EQ(levels == c.depth + 1 && Render(last) == "X(5)", c.whole);
        EXPECT_TRUE(menu.DestroyMenu());
    }
}

}  // namespace
