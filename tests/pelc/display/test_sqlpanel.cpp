// The SQL text panel in a real dialog, its controls found and measured as any
// window would be.
// Covers: the three controls' texts, styles, IDs, fonts and places below a
// 300 x 200 client area; showing and hiding with and without resizing the
// dialog, each twice; text set while hidden and while shown; a new line count
// taking effect at the next Init only; Init called again, also while shown;
// calls before Init, with a missing parent and after the parent is gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "afx/win/afxwin.h"
#include "pelc/display/pelcsqlp.h"
#include "support/dlgtemplate.h"
#include "support/tracecapture.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The style, ID and rectangle each window was created with, as a CBT hook sees
// them (controls change their own styles afterwards: an edit takes its border
// into its own drawing).
struct Creation {
    DWORD style;
    int id;
    RECT rect;
};

class CreationRecorder {
public:
    CreationRecorder()
    {
        s_current = this;
        m_hook = ::SetWindowsHookExA(WH_CBT, &CreationRecorder::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CreationRecorder()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    std::vector<Creation> made;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && s_current != nullptr) {
            const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            s_current->made.push_back({static_cast<DWORD>(cs->style),
                                       static_cast<int>(reinterpret_cast<INT_PTR>(cs->hMenu)),
                                       {cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy}});
        }
        (void)wParam;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static CreationRecorder* s_current;
    HHOOK m_hook = nullptr;
};
CreationRecorder* CreationRecorder::s_current = nullptr;

std::string TextOf(HWND h)
{
    char text[256] = {};
    ::GetWindowTextA(h, text, sizeof text);
    return text;
}

// A modeless dialog with the dialog font whose client area is 300 x 200,
// seen by the framework through a window object of its own.
class SqlPanel : public testing::Test {
protected:
    void SetUp() override
    {
        pelctest::DialogTemplate t("sql", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 100);
        m_hDlg = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), nullptr, &PlainDialogProc, 0);
        ASSERT_NE(m_hDlg, nullptr);
        RECT r = {0, 0, 300, 200};
        ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongA(m_hDlg, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongA(m_hDlg, GWL_EXSTYLE)));
        ::SetWindowPos(m_hDlg, nullptr, 50, 60, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
        RECT client;
        ::GetClientRect(m_hDlg, &client);
        ASSERT_EQ(client.right, 300);
        ASSERT_EQ(client.bottom, 200);
        ASSERT_TRUE(m_parent.Attach(m_hDlg));
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd != nullptr)
            m_parent.Detach();
        if (::IsWindow(m_hDlg))
            ::DestroyWindow(m_hDlg);
    }

    HWND Frame() const { return ::FindWindowExA(m_hDlg, nullptr, "Static", "SQL Frame"); }
    HWND Caption() const { return ::FindWindowExA(m_hDlg, Frame(), "Static", nullptr); }
    HWND Text() const { return ::GetDlgItem(m_hDlg, 11801); }
    // A control's rectangle in the dialog's client coordinates.
    RECT Place(HWND h) const
    {
        RECT r{};
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(nullptr, m_hDlg, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    RECT Window() const
    {
        RECT r{};
        ::GetWindowRect(m_hDlg, &r);
        return r;
    }
    int Children() const
    {
        int n = 0;
        for (HWND h = ::GetWindow(m_hDlg, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    }
    bool AllVisible(bool visible) const
    {
        for (HWND h : {Frame(), Caption(), Text()})
            if ((::IsWindowVisible(h) != FALSE) != visible)
                return false;
        return true;
    }

    HWND m_hDlg = nullptr;
    CWnd m_parent;
};

void ExpectRect(RECT r, int x, int y, int cx, int cy)
{
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, cx);
    EXPECT_EQ(r.bottom - r.top, cy);
}

TEST_F(SqlPanel, InitLaysTheHiddenControlsOutBelowTheClientArea)
{
    PelcSQLPanel panel;
    CreationRecorder recorder;
    ASSERT_TRUE(panel.Init(&m_parent, TRUE));
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(Children(), 3);
    ASSERT_EQ(recorder.made.size(), 3u);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageA(m_hDlg, WM_GETFONT, 0, 0));
    ASSERT_NE(dialogFont, nullptr);

    struct Control {
        const char* name;
        HWND hwnd;
        const char* text;
        DWORD style;  // as made, before hiding
        int id;
        bool keepsFont;  // a static frame takes no font: it shows no text
        int x, y, cx, cy;
    };
    const Control controls[] = {
        {"frame", Frame(), "SQL Frame", 0x50000008, 0xFFFF, false, 8, 208, 284, 76},
        {"caption", Caption(), "SQL Text", 0x50000000, 0xFFFF, true, 15, 200, 60, 14},
        {"text", Text(), "", 0x50A00804, 11801, true, 16, 216, 268, 60},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Control& c = controls[i];
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.hwnd, nullptr);
        EXPECT_EQ(TextOf(c.hwnd), c.text);
        EXPECT_EQ(recorder.made[i].style, c.style);
        EXPECT_EQ(recorder.made[i].id, c.id);
        const RECT start = {0, 0, 1, 1};
        EXPECT_TRUE(::EqualRect(&recorder.made[i].rect, &start));
        EXPECT_FALSE(::IsWindowVisible(c.hwnd));
        EXPECT_EQ(::GetDlgCtrlID(c.hwnd), c.id);
        const HFONT expectedFont = c.keepsFont ? dialogFont : nullptr;
        EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(c.hwnd, WM_GETFONT, 0, 0)), expectedFont);
        ExpectRect(Place(c.hwnd), c.x, c.y, c.cx, c.cy);
    }
}

TEST_F(SqlPanel, ShowingGrowsTheDialogOnceAndHidingGivesItsHeightBack)
{
    PelcSQLPanel panel;
    panel.Init(&m_parent, TRUE);
    const RECT before = Window();
    const int height = before.bottom - before.top;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(panel.Show(TRUE));
        EXPECT_TRUE(panel.IsShowing());
        EXPECT_TRUE(AllVisible(true));
        const RECT shown = Window();
        EXPECT_EQ(shown.bottom - shown.top, height + 12 * 5 + 24);
        EXPECT_EQ(shown.left, before.left);
        EXPECT_EQ(shown.top, before.top);
        EXPECT_EQ(shown.right, before.right);
        // The client area now ends at the frame's bottom edge.
        RECT client;
        ::GetClientRect(m_hDlg, &client);
        EXPECT_EQ(client.bottom, Place(Frame()).bottom);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(panel.Show(FALSE));
        EXPECT_FALSE(panel.IsShowing());
        EXPECT_TRUE(AllVisible(false));
        const RECT hidden = Window();
        EXPECT_TRUE(::EqualRect(&hidden, &before));
    }
}

TEST_F(SqlPanel, WithoutResizingTheDialogKeepsItsSize)
{
    PelcSQLPanel panel;
    panel.Init(&m_parent, FALSE);
    const RECT before = Window();
    panel.Show(TRUE);
    EXPECT_TRUE(AllVisible(true));
    const RECT shown = Window();
    EXPECT_TRUE(::EqualRect(&shown, &before));
    ExpectRect(Place(Frame()), 8, 208, 284, 76);
    panel.Show(FALSE);
    const RECT hidden = Window();
    EXPECT_TRUE(::EqualRect(&hidden, &before));
}

TEST_F(SqlPanel, TextSetWhileHiddenShowsAtTheNextShowWithItsLineBreaks)
{
    PelcSQLPanel panel;
    panel.SetSQLText("SELECT name\nFROM t");  // before Init: kept
    panel.Init(&m_parent, TRUE);
    panel.SetSQLText("SELECT name\nFROM t\nWHERE id = 1");
    EXPECT_EQ(TextOf(Text()), "");
    panel.Show(TRUE);
    EXPECT_EQ(TextOf(Text()), "SELECT name\r\nFROM t\r\nWHERE id = 1");
    EXPECT_EQ(::SendMessageA(Text(), EM_GETLINECOUNT, 0, 0), 3);
    // While shown, at once.
    panel.SetSQLText("a\rb");
    EXPECT_EQ(TextOf(Text()), "a\r\nb");
    panel.SetPanelText("Statement");
    EXPECT_EQ(TextOf(Caption()), "Statement");
}

TEST_F(SqlPanel, ALineCountTakesEffectAtTheNextInitWhichReplacesTheControls)
{
    PelcSQLPanel panel;
    panel.Init(&m_parent, TRUE);
    const RECT original = Window();
    panel.SetNumLines(8);
    ExpectRect(Place(Frame()), 8, 208, 284, 76);
    ExpectRect(Place(Text()), 16, 216, 268, 60);

    // Made again while shown: the dialog first gets its height back, so the
    // new panel lies under the original client area.
    panel.Show(TRUE);
    pelctest::TraceCapture trace;
    EXPECT_TRUE(panel.Init(&m_parent, TRUE));
    EXPECT_TRUE(trace.Asserts().empty());
    EXPECT_FALSE(panel.IsShowing());
    const RECT after = Window();
    EXPECT_TRUE(::EqualRect(&after, &original));
    EXPECT_EQ(Children(), 3);
    ExpectRect(Place(Frame()), 8, 208, 284, 12 * 8 + 16);
    ExpectRect(Place(Text()), 16, 216, 268, 12 * 8);
    EXPECT_TRUE(AllVisible(false));
    panel.Show(TRUE);
    const RECT grown = Window();
    EXPECT_EQ(grown.bottom - grown.top, original.bottom - original.top + 12 * 8 + 24);
}

TEST_F(SqlPanel, CallsWithoutAParentAreReportedAndChangeNothing)
{
    pelctest::TraceCapture trace;
    PelcSQLPanel panel;
    panel.SetPanelText("nothing yet");
    EXPECT_TRUE(panel.Show(TRUE));
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_TRUE(panel.Init(nullptr, TRUE));
    CWnd noWindow;
    EXPECT_TRUE(panel.Init(&noWindow, TRUE));
    EXPECT_TRUE(panel.Show(TRUE));
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{
                                   {"pelcsqlp", 103}, {"pelcsqlp", 85}, {"pelcsqlp", 85}, {"pelcsqlp", 103}}));
}

TEST_F(SqlPanel, APanelOutlivingItsDialogIsLeftAlone)
{
    pelctest::TraceCapture trace;
    auto* panel = new PelcSQLPanel;
    panel->Init(&m_parent, TRUE);
    panel->Show(TRUE);
    m_parent.Detach();
    ::DestroyWindow(m_hDlg);
    EXPECT_TRUE(panel->Show(FALSE));
    EXPECT_TRUE(panel->Show(TRUE));
    panel->SetSQLText("gone");
    panel->SetPanelText("gone");
    delete panel;
    EXPECT_TRUE(trace.Asserts().empty());
}

}  // namespace
