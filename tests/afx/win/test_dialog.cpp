// Dialogs under real input: focus moving between two edits by Tab, a child
// that claims Tab, an up-down click and its notifications, modal dialogs from
// a resource and from memory run and ended by scripted input, and a modeless
// dialog driven by the application's own message loop.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/dlgtemplate.h"
#include "wintest_ids.h"

#include "support/eventlog.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/tracecapture.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Log = pelctest::EventLog;

namespace {

// How long a test waits for what its input causes.
constexpr DWORD kWaitMs = 3000;

// Registers the up-down window class. It has to run before a dialog with such a control is
// created, because the dialog manager cannot create a control of an unknown class.
void InitUpDown()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
}

// An edit that logs its focus changes and may claim the Tab key.
class CFocusEdit : public CEdit {
public:
    // Must be set before the edit is subclassed: the focus handlers use it without a null check.
    Log* m_pLog = nullptr;
    bool m_bWantTab = false;
    int m_nTabKeys = 0;

protected:
    // The line is logged before the base handler runs, because the edit sends EN_SETFOCUS to its
    // parent from there. That gives the order WM_SETFOCUS, EN_SETFOCUS which the tests expect;
    // OnKillFocus works the same way.
    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        m_pLog->Add(pelctest::EventLine("WM_SETFOCUS", GetDlgCtrlID()));
        CEdit::OnSetFocus(pOldWnd);
    }
    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        m_pLog->Add(pelctest::EventLine("WM_KILLFOCUS", GetDlgCtrlID()));
        CEdit::OnKillFocus(pNewWnd);
    }
    // The dialog manager asks the focused control for this code before it acts on a Tab. With
    // DLGC_WANTTAB added to the edit's own flags, the key is passed on to OnKeyDown instead of
    // moving the focus.
    afx_msg UINT OnGetDlgCode()
    {
        UINT code = CEdit::OnGetDlgCode();
        return m_bWantTab ? code | DLGC_WANTTAB : code;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        if (nChar == VK_TAB)
            ++m_nTabKeys;
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFocusEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTwoEditsDlg : public CDialog {
public:
    CTwoEditsDlg() : CDialog(IDD_TWOEDITS) {}
    Log log;
    CFocusEdit m_edit1, m_edit2;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The log pointers come first, since a subclassed edit may get a focus message at once.
        m_edit1.m_pLog = m_edit2.m_pLog = &log;
        m_edit1.SubclassDlgItem(IDC_EDIT1, this);
        m_edit2.SubclassDlgItem(IDC_EDIT2, this);
        return TRUE;
    }
    // One handler serves both edits; the control's identifier arrives as nID and tells the log
    // lines apart.
    afx_msg void OnEditKillFocus(UINT nID) { log.Add(pelctest::EventLine("EN_KILLFOCUS", nID)); }
    afx_msg void OnEditSetFocus(UINT nID) { log.Add(pelctest::EventLine("EN_SETFOCUS", nID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTwoEditsDlg, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_EDIT1, IDC_EDIT2, &CTwoEditsDlg::OnEditKillFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_EDIT1, IDC_EDIT2, &CTwoEditsDlg::OnEditSetFocus)
END_MESSAGE_MAP()

}  // namespace

TEST(Dialog, TabMovesTheFocusBetweenTwoEdits)
{
    pelctest::FrameworkPumpScope pump;
    CTwoEditsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TWOEDITS));
    ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
    struct Case {
        WORD vk;
        pelctest::Modifiers modifiers;
        int from, to;
    };
    const Case cases[] = {
        {VK_TAB, pelctest::Modifiers::None, IDC_EDIT1, IDC_EDIT2},
        {VK_TAB, pelctest::Modifiers::Shift, IDC_EDIT2, IDC_EDIT1},
    };
    for (const Case& c : cases) {
        // The focus is put on the starting edit and waited for before the log is cleared, so that
        // only the lines caused by the key press are compared.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(c.from));
        ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(dlg.m_hWnd, c.from); }, kWaitMs));
        dlg.log.Clear();
        pelctest::PressKey(c.vk, c.modifiers);
        // One move gives four lines: the old edit's WM_KILLFOCUS and EN_KILLFOCUS, then the new
        // edit's WM_SETFOCUS and EN_SETFOCUS.
        EXPECT_TRUE(pelctest::PumpUntil([&] { return dlg.log.lines.size() >= 4; }, kWaitMs));
        const std::vector<std::string> expected = {
            pelctest::EventLine("WM_KILLFOCUS", c.from), pelctest::EventLine("EN_KILLFOCUS", c.from),
            pelctest::EventLine("WM_SETFOCUS", c.to), pelctest::EventLine("EN_SETFOCUS", c.to)};
        EXPECT_EQ(dlg.log.lines, expected) << "from " << c.from;
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, c.to));
    }
    dlg.DestroyWindow();
    // The member objects outlive their windows, so both the dialog and its subclassed edit must
    // have let go of their handles.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit1.m_hWnd, nullptr);
}

TEST(Dialog, ChildThatClaimsTabKeepsTheFocus)
{
    pelctest::FrameworkPumpScope pump;
    for (bool wantTab : {true, false}) {
        CTwoEditsDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_TWOEDITS));
        // Setting this after Create is early enough, because the edit reads it each time it is
        // asked for its dialog code.
        dlg.m_edit1.m_bWantTab = wantTab;
        ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
        dlg.GotoDlgCtrl(&dlg.m_edit1);
        ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == dlg.m_edit1.m_hWnd; }, kWaitMs));
        pelctest::PressKey(VK_TAB);
        if (wantTab) {
            // The edit itself gets the key; the dialog does not navigate.
            EXPECT_TRUE(pelctest::PumpUntil([&] { return dlg.m_edit1.m_nTabKeys == 1; }, kWaitMs));
            // Leaves time for an unwanted focus change to show before the focus is checked.
            pelctest::PumpFor(50);
            EXPECT_EQ(::GetFocus(), dlg.m_edit1.m_hWnd);
        } else {
            EXPECT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == dlg.m_edit2.m_hWnd; }, kWaitMs));
            // The dialog manager used up the Tab for navigation, so the edit never saw it as a key
            // press.
            EXPECT_EQ(dlg.m_edit1.m_nTabKeys, 0);
        }
        dlg.DestroyWindow();
    }
}

namespace {

// An up-down whose own object may see UDN_DELTAPOS first and cancel the step.
class CCancelSpin : public CSpinButtonCtrl {
public:
    Log* m_pLog = nullptr;

protected:
    afx_msg void OnDeltaPos(NMHDR*, LRESULT* pResult)
    {
        m_pLog->Add("reflected UDN_DELTAPOS");
        *pResult = 1;  // cancels the change
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCancelSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CCancelSpin::OnDeltaPos)
END_MESSAGE_MAP()

class CSpinDlg : public CDialog {
public:
    CSpinDlg() : CDialog(IDD_SPIN) {}
    Log log;
    CSpinButtonCtrl m_plainSpin;
    CCancelSpin m_cancelSpin;
    // Set this before Create: OnInitDialog calls Spin() to choose which of the two objects is
    // attached to the control, and the other stays without a window.
    bool m_bCancelling = false;
    CSpinButtonCtrl* Spin() { return m_bCancelling ? &m_cancelSpin : &m_plainSpin; }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_cancelSpin.m_pLog = &log;
        Spin()->SubclassDlgItem(IDC_SPIN, this);
        Spin()->SetBuddy(GetDlgItem(IDC_BUDDY));
        // The range is set explicitly because an up-down's default range runs backwards, and its
        // upper arrow would then count down. From 5 within 0 to 10, one click up gives 6.
        Spin()->SetRange32(0, 10);
        Spin()->SetPos32(5);
        return TRUE;
    }
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* ud = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        // At this point iPos still holds the position before the step, so a click from 5 logs
        // "UDN_DELTAPOS 5 1".
        log.Add(pelctest::EventLine("UDN_DELTAPOS", ud->iPos, ud->iDelta));
        *pResult = 0;
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        log.Add(pelctest::EventLine("WM_VSCROLL", nSBCode, nPos));
        // The sender is an up-down and not a scroll bar, so the pointer is only compared as an
        // address. A mismatch adds a line, which makes the comparison with the expected log fail.
        if (reinterpret_cast<CWnd*>(pScrollBar) != Spin())
            log.Add("WM_VSCROLL from another window");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSpinDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, &CSpinDlg::OnDeltaPos)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

}  // namespace

TEST(Dialog, UpDownClickNotifiesDeltaThenThumbPositionThenEndScroll)
{
    pelctest::FrameworkPumpScope pump;
    InitUpDown();
    struct Case {
        bool cancel;
        std::vector<std::string> expected;
        int posAfter;
    };
    // In the WM_VSCROLL lines the first number is the scroll code, 4 for SB_THUMBPOSITION and 8
    // for SB_ENDSCROLL, and the second is the position: 6 after a step from 5, or 5 when the step
    // was cancelled.
    const Case cases[] = {
        {false, {"UDN_DELTAPOS 5 1", "WM_VSCROLL 4 6", "WM_VSCROLL 8 6"}, 6},
        // The reflected handler cancels: the parent never sees UDN_DELTAPOS and the
        // position stays; the up-down still reports the (unchanged) position.
        {true, {"reflected UDN_DELTAPOS", "WM_VSCROLL 4 5", "WM_VSCROLL 8 5"}, 5},
    };
    for (const Case& c : cases) {
        CSpinDlg dlg;
        dlg.m_bCancelling = c.cancel;
        ASSERT_TRUE(dlg.Create(IDD_SPIN));
        ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
        HWND hSpin = dlg.Spin()->m_hWnd;
        RECT r;
        ::GetClientRect(hSpin, &r);
        // A quarter of the way down lies within the upper half of the control.
        pelctest::Click(hSpin, POINT{r.right / 2, r.bottom / 4});  // the upper arrow
        EXPECT_TRUE(pelctest::PumpUntil([&] { return dlg.log.lines.size() >= c.expected.size(); }, kWaitMs));
        // Once the expected number of lines is there, pumping a little longer lets any surplus
        // line arrive and fail the comparison.
        pelctest::PumpFor(50);
        EXPECT_EQ(dlg.log.lines, c.expected) << "cancel=" << c.cancel;
        EXPECT_EQ(dlg.Spin()->GetPos32(), c.posAfter);
        dlg.DestroyWindow();
    }
}

namespace {

// Passes the dialog's handle from the thread that runs it to the script's thread, hence atomic.
// Null means that no dialog is up yet. It is not cleared when a dialog closes, so a reader has to
// check it with IsWindow.
std::atomic<HWND> g_hWndDialogUp{nullptr};

class CModalDlg : public CDialog {
public:
    using CDialog::CDialog;
    CString m_strText;
    bool m_bInitialized = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bInitialized = true;
        SetForegroundWindow();
        GotoDlgCtrl(GetDlgItem(IDC_EDIT1));
        // Published last, after the focus is on the edit, because the script may start typing as
        // soon as it sees the handle.
        g_hWndDialogUp = m_hWnd;
        return FALSE;  // the focus is set already
    }
    void OnOK() override
    {
        // The text is fetched while the control still exists. Cancelling does not come through
        // here, so m_strText then stays empty.
        GetDlgItemText(IDC_EDIT1, m_strText);
        CDialog::OnOK();
    }
};

// Types on another thread once the dialog is the foreground window, so that
// the input reaches the dialog manager's own loop through the system queue.
class ScriptedInput {
public:
    explicit ScriptedInput(std::function<void()> script)
    {
        // Clears the handle of an earlier dialog before the thread starts. The handle of the new
        // dialog must therefore be published after this constructor, or it would be lost.
        g_hWndDialogUp = nullptr;
        m_thread = std::thread([this, script] {
            // The thread works in two stages of up to five seconds each: it waits for the dialog
            // to be in front and runs the script once, then watches until the dialog's window is
            // gone.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!m_bStop && std::chrono::steady_clock::now() < deadline) {
                HWND h = g_hWndDialogUp;
                if (h != nullptr && ::GetForegroundWindow() == h) {
                    script();
                    break;
                }
                ::Sleep(5);
            }
            // A dialog that the input did not end is cancelled, so that the
            // test fails instead of hanging.
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Ends at once if no handle was ever published; otherwise it ends when the window is
            // gone, on a stop request, or after cancelling.
            while (HWND h = g_hWndDialogUp) {
                if (!::IsWindow(h) || m_bStop)
                    return;
                if (std::chrono::steady_clock::now() > deadline) {
                    ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                    return;
                }
                ::Sleep(5);
            }
        });
    }
    ~ScriptedInput()
    {
        // The flag is raised before the join, so that either waiting loop ends early. The join
        // also keeps the script from outliving the local variables it captured by reference.
        m_bStop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

}  // namespace

TEST(Dialog, ModalFromResourceEndsByScriptedInput)
{
    struct Case {
        WORD endKey;
        INT_PTR expectedResult;
        const char* expectedText;
    };
    // Both cases type "hi". Return ends in OnOK, which copies the text; Escape cancels, so the
    // text stays empty although it was typed.
    const Case cases[] = {{VK_RETURN, IDOK, "hi"}, {VK_ESCAPE, IDCANCEL, ""}};
    for (const Case& c : cases) {
        CModalDlg dlg(IDD_TWOEDITS);
        // Has to exist before DoModal, which does not return until the dialog has ended.
        ScriptedInput input([&] {
            pelctest::TypeText("hi");
            pelctest::PressKey(c.endKey);
        });
        EXPECT_EQ(dlg.DoModal(), c.expectedResult);
        EXPECT_TRUE(dlg.m_bInitialized);
        EXPECT_STREQ(dlg.m_strText, c.expectedText);
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
}

TEST(Dialog, ModalFromMemoryTemplateEndsByScriptedInput)
{
    pelctest::DialogTemplate t("In memory", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 50);
    t.AddItem(0x0081, IDC_EDIT1, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 80, 14);
    // As the default button it turns the Return key into IDOK. The edit above carries IDC_EDIT1
    // because CModalDlg focuses and reads the control of that identifier.
    t.AddItem(0x0080, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 8, 50, 14);
    CModalDlg dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get()));
    ScriptedInput input([] {
        pelctest::TypeText("mem");
        pelctest::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strText, "mem");
}

TEST(Dialog, MissingTemplateFailsWithAWarning)
{
    pelctest::TraceCapture capture;
    CDialog dlg(4242u);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242u));
    // One warning from DoModal and one from Create.
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

namespace {

class CCountingApp : public CWinApp {
public:
    int m_nIdleRounds = 0;
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdleRounds;
        return CWinApp::OnIdle(lCount);
    }
};

class CAppDlg : public CDialog {
public:
    CAppDlg() : CDialog(IDD_TWOEDITS) {}
    CString m_strText;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GotoDlgCtrl(GetDlgItem(IDC_EDIT1));
        return FALSE;
    }
    // Reads the second edit before its window goes. The base OnCancel is not called, since it ends
    // a dialog through EndDialog, which does not destroy a modeless one.
    void OnCancel() override
    {
        GetDlgItemText(IDC_EDIT2, m_strText);
        DestroyWindow();  // a modeless dialog ends by going away
    }
};

}  // namespace

TEST(Dialog, ModelessDialogDrivenByTheApplicationLoop)
{
    pelctest::FrameworkPumpScope pump;
    CCountingApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    CAppDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TWOEDITS));
    // As the main window, the dialog decides how long the loop lasts: when it is destroyed, Run
    // returns.
    app.m_pMainWnd = &dlg;
    EXPECT_EQ(AfxGetMainWnd(), &dlg);
    ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
    g_hWndDialogUp = nullptr;
    {
        // The inner block joins the script's thread before the results below are checked.
        ScriptedInput input([] {
            // Tab reaches the dialog manager only through the application's
            // PreTranslateMessage; the text then lands in the second edit.
            pelctest::PressKey(VK_TAB);
            pelctest::TypeText("ok");
            pelctest::PressKey(VK_ESCAPE);
        });
        // Set only now, because the ScriptedInput constructor clears the handle. This releases the
        // script, whose keys wait in the queue until Run fetches them.
        g_hWndDialogUp = dlg.m_hWnd;
        // Escape leads to OnCancel, which destroys the main window and so ends the loop with exit
        // code 0.
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_STREQ(dlg.m_strText, "ok");
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_GT(app.m_nIdleRounds, 0);
}
