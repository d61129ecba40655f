// The combo edit in a dialog: the whole text selected when the focus
// arrives, Up and Down stepping the list with wrap-around at both ends (and
// doing nothing in an empty list) without a selection-change notification,
// Enter reporting CBN_SELENDOK to the combo's parent once, Escape and Delete
// doing nothing, Tab and Shift+Tab leaving, typing switched off, and the
// attach failing with its reports on a window that is not a combo box.
#include "edittest.h"

#include <algorithm>
#include <cstring>

using namespace edittest;

namespace {

// The destructor body destroys the window while edit, dlg and scope still exist, since members go
// only after it. edit is declared before dlg and so outlives it. A failed Open leaves scope null,
// which each test checks before going on.
struct ComboDialog {
    PelcComboEdit edit;
    TestDialog dlg;
    std::unique_ptr<pelctest::DialogPumpScope> scope;
    BOOL attached = FALSE;

    explicit ComboDialog(std::initializer_list<const char*> items = {"Red", "Green", "Blue"})
    {
        // The lambda copies only the view of items, not the array behind it, which lasts until the
        // full expression that constructs this object ends. Open runs attach from OnInitDialog
        // within the constructor, so the array is still there.
        dlg.attach = [this, items](TestDialog& d) {
            for (const char* item : items)
                d.SendDlgItemMessage(IDC_SUBJECT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            attached = edit.SubclassComboBoxItem(IDC_SUBJECT, &d);
        };
        scope = Open(dlg, IDD_COMBO);
    }
    ~ComboDialog()
    {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    }
    HWND Combo() const { return dlg.Item(IDC_SUBJECT); }
    int CurSel() const { return static_cast<int>(::SendMessageA(Combo(), CB_GETCURSEL, 0, 0)); }
    // Tabs from the edit before the combo into the combo's edit.
    bool Enter()
    {
        // Starting from the control before the combo makes the Tab a real arrival. The wait is on
        // the edit's handle because the focus goes to the combo's inner edit, not to the combo
        // window.
        if (!Focus(dlg, dlg.Item(IDC_BEFORE)))
            return false;
        Press({{VK_TAB}});
        return WaitFocus(edit.m_hWnd);
    }
};

// Records the combo's notifications to the dialog.
struct ComboNotices {
    pelctest::MessageRecorder rec;
    explicit ComboNotices(HWND dlg)
    {
        rec.SetFilter(std::set<UINT>{WM_COMMAND});
        rec.Attach(dlg);
    }
    std::vector<WORD> Codes(int id) const
    {
        std::vector<WORD> codes;
        // WM_COMMAND carries the control ID in the low word of wParam and the notification code in
        // the high word, so one control's codes come out in the order of the record.
        for (const auto& m : rec.All())
            if (LOWORD(m.wParam) == id)
                codes.push_back(HIWORD(m.wParam));
        return codes;
    }
    size_t Count(int id, WORD code) const
    {
        auto codes = Codes(id);
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), code));
    }
};

}  // namespace

TEST(ComboEdit, AttachesToTheEditOfTheComboBox)
{
    ComboDialog c;
    ASSERT_TRUE(c.scope);
    EXPECT_TRUE(c.attached);
    EXPECT_EQ(::GetParent(c.edit.m_hWnd), c.Combo());
    // 1001 is the ID Windows gives the edit inside a combo box, so later tests that expect a
    // FocusID of 1001 mean this edit.
    EXPECT_EQ(c.edit.GetDlgCtrlID(), 1001);
}

TEST(ComboEdit, FocusArrivingSelectsTheWholeText)
{
    ComboDialog c;
    ASSERT_TRUE(c.scope);
    ::SendMessageA(c.Combo(), CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(c.Enter());
    EXPECT_EQ(Sel(c.edit.m_hWnd), std::make_pair(0, 5));
    // Focus given by the application, with a caret set beforehand.
    ASSERT_TRUE(Focus(c.dlg, c.dlg.Item(IDC_AFTER)));
    ::SendMessageA(c.edit.m_hWnd, EM_SETSEL, 2, 2);
    // SetFocus bypasses the dialog manager, which selects an edit's text by itself when it moves
    // the focus there. With the caret put at 2 beforehand, a selection of 0 to 5 can only come
    // from the combo edit.
    c.edit.SetFocus();
    ASSERT_TRUE(WaitFocus(c.edit.m_hWnd));
    EXPECT_EQ(Sel(c.edit.m_hWnd), std::make_pair(0, 5));
}

TEST(ComboEdit, UpAndDownStepTheListWithWrapAround)
{
    struct Case {
        const char* name;
        int start;  // -1: nothing selected
        std::vector<Key> keys;
        std::vector<int> selections;  // after each key
    };
    // With three items the steps wrap at 2 and 0: from 1, Down gives 2, Down again wraps to 0 and
    // Up wraps back to 2.
    const Case cases[] = {
        {"Down, Down, Up from Green", 1, {{VK_DOWN}, {VK_DOWN}, {VK_UP}}, {2, 0, 2}},
        {"Up from the first wraps to the last", 0, {{VK_UP}, {VK_UP}}, {2, 1}},
        {"Down with nothing selected selects the first", -1, {{VK_DOWN}}, {0}},
        {"Up with nothing selected selects the last", -1, {{VK_UP}}, {2}},
    };
    const char* const names[] = {"Red", "Green", "Blue"};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ComboDialog c;
        ASSERT_TRUE(c.scope);
        ::SendMessageA(c.Combo(), CB_SETCURSEL, static_cast<WPARAM>(t.start), 0);
        ASSERT_TRUE(c.Enter());
        // Recording starts after the selection is set and the focus has arrived, so that the
        // notifications counted belong to the keys alone.
        ComboNotices notices(c.dlg.m_hWnd);
        pelctest::TraceCapture trace;
        for (size_t i = 0; i < t.keys.size(); ++i) {
            Press({t.keys[i]});
            EXPECT_EQ(c.CurSel(), t.selections[i]) << "after key " << i;
            EXPECT_EQ(Text(c.edit.m_hWnd), names[t.selections[i]]) << "after key " << i;
        }
        EXPECT_EQ(notices.Count(IDC_SUBJECT, CBN_SELCHANGE), 0u);
        EXPECT_EQ(::GetFocus(), c.edit.m_hWnd);
        EXPECT_TRUE(trace.Asserts().empty());
    }
}

TEST(ComboEdit, AnEmptyListIsNotStepped)
{
    // The empty braces replace the default three colours with no items, so CB_GETCURSEL has
    // nothing to report but CB_ERR.
    ComboDialog c({});
    ASSERT_TRUE(c.scope);
    ASSERT_TRUE(c.Enter());
    pelctest::TraceCapture trace;
    Press({{VK_DOWN}, {VK_UP}});
    EXPECT_EQ(c.CurSel(), CB_ERR);
    EXPECT_EQ(Text(c.edit.m_hWnd), "");
    EXPECT_TRUE(trace.Asserts().empty());
}

TEST(ComboEdit, EnterConfirmsTheSelectionToTheComboParentOnce)
{
    ComboDialog c;
    ASSERT_TRUE(c.scope);
    ::SendMessageA(c.Combo(), CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(c.Enter());
    ComboNotices notices(c.dlg.m_hWnd);
    Press({{VK_RETURN}});
    EXPECT_EQ(notices.Count(IDC_SUBJECT, CBN_SELENDOK), 1u);
    // Count looks at wParam alone. This loop checks that lParam carries the combo's handle, as a
    // combo's own notification does; the count above ensures that the check is not passed over for
    // want of a match.
    for (const auto& m : notices.rec.All())
        if (m.wParam == MAKEWPARAM(IDC_SUBJECT, CBN_SELENDOK)) {
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(c.Combo()));
        }
    EXPECT_EQ(notices.Count(IDOK, BN_CLICKED), 0u) << "the dialog's default button is not pressed";
    EXPECT_EQ(Text(c.edit.m_hWnd), "Green");
    EXPECT_EQ(::GetFocus(), c.edit.m_hWnd);
}

TEST(ComboEdit, KeysThatLeaveOrDoNothing)
{
    struct Case {
        const char* name;
        bool readOnly;
        std::vector<Key> keys;
        const char* text;
        int focus;
    };
    // Each case starts at item 1 with "Green" selected whole. Home puts the caret before the G, so
    // Delete would have a character to remove if it worked, and End does the same for Backspace.
    // The stepping case goes from 1 to 2, wraps to 0, and goes back to 2, "Blue".
    const Case cases[] = {
        {"Escape does nothing and stays", false, {{VK_ESCAPE}}, "Green", 1001},
        {"Delete never deletes", false, {{VK_HOME}, {VK_DELETE}, {VK_DELETE}}, "Green", 1001},
        {"Delete never deletes, read-only either", true, {{VK_HOME}, {VK_DELETE}}, "Green", 1001},
        {"Tab leaves to the next control", false, {{VK_TAB}}, "Green", IDC_AFTER},
        {"Shift+Tab leaves to the previous control", false, {{VK_TAB, Modifiers::Shift}}, "Green", IDC_BEFORE},
        {"typing replaces the selected text", false, {{'X'}}, "x", 1001},
        {"pasting replaces the selected text", false, {{'V', Modifiers::Ctrl}}, "zz", 1001},
        {"read-only: letters change nothing", true, {{'X'}, {'Y'}}, "Green", 1001},
        {"read-only: Backspace changes nothing", true, {{VK_END}, {VK_BACK}}, "Green", 1001},
        {"read-only: Ctrl+X changes nothing", true, {{'X', Modifiers::Ctrl}}, "Green", 1001},
        {"read-only: Ctrl+V changes nothing", true, {{'V', Modifiers::Ctrl}}, "Green", 1001},
        {"read-only: Up and Down still step", true, {{VK_DOWN}, {VK_DOWN}, {VK_UP}}, "Blue", 1001},
    };
    // Something to paste, so that a refused Ctrl+V is seen.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The clipboard needs movable memory; three bytes hold "zz" and its null. SetClipboardData
    // hands the block to the system, so it is not freed here.
    HGLOBAL clip = ::GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(::GlobalLock(clip), "zz", 3);
    ::GlobalUnlock(clip);
    ::SetClipboardData(CF_TEXT, clip);
    ::CloseClipboard();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ComboDialog c;
        ASSERT_TRUE(c.scope);
        // Read-only mode is set before the selection, so the "Green" expected afterwards also
        // shows that the list can still change the text.
        c.edit.SetReadOnly(t.readOnly);
        EXPECT_EQ(c.edit.GetReadOnly(), t.readOnly ? TRUE : FALSE);
        ::SendMessageA(c.Combo(), CB_SETCURSEL, 1, 0);
        ASSERT_TRUE(c.Enter());
        ComboNotices notices(c.dlg.m_hWnd);
        Press(t.keys);
        EXPECT_TRUE(pelctest::PumpUntilIdle());
        EXPECT_EQ(Text(c.edit.m_hWnd), t.text);
        EXPECT_EQ(FocusID(), t.focus);
        EXPECT_EQ(notices.Count(IDCANCEL, BN_CLICKED), 0u) << "Escape never reaches the dialog";
    }
}

TEST(ComboEdit, ReadOnlyEnterStillConfirms)
{
    ComboDialog c;
    ASSERT_TRUE(c.scope);
    c.edit.SetReadOnly(TRUE);
    ::SendMessageA(c.Combo(), CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(c.Enter());
    ComboNotices notices(c.dlg.m_hWnd);
    Press({{VK_RETURN}});
    EXPECT_EQ(notices.Count(IDC_SUBJECT, CBN_SELENDOK), 1u);
}

TEST(ComboEdit, AttachingToSomethingElseFailsWithItsReports)
{
    ComboDialog c;
    ASSERT_TRUE(c.scope);
    struct Case {
        const char* name;
        std::function<BOOL(PelcComboEdit&)> attach;
        std::vector<pelctest::AssertReport> reports;
    };
    // Expected reports are compared as a whole list, so their number and order count: a missing
    // combo gives one more than the plain edit does, and then the same three.
    const Case cases[] = {
        {"no parent", [](PelcComboEdit& e) { return e.SubclassComboBoxItem(IDC_SUBJECT, nullptr); },
         {{"pelccedt", 85}}},
        {"a parent without a window", [](PelcComboEdit& e) { CWnd none; return e.SubclassComboBoxItem(IDC_SUBJECT, &none); },
         {{"pelccedt", 85}}},
        {"a missing combo", [&](PelcComboEdit& e) { return e.SubclassComboBoxItem(4242, &c.dlg); },
         {{"pelccedt", 92}, {"pelccedt", 93}, {"pelccedt", 94}, {"pelccedt", 95}}},
        {"an edit, not a combo",
         [&](PelcComboEdit& e) { return e.SubclassComboBox(CWnd::FromHandle(c.dlg.Item(IDC_AFTER))); },
         {{"pelccedt", 93}, {"pelccedt", 94}, {"pelccedt", 95}}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        PelcComboEdit other;
        pelctest::TraceCapture trace;
        EXPECT_FALSE(t.attach(other));
        EXPECT_EQ(other.m_hWnd, nullptr);
        EXPECT_EQ(trace.Asserts(), t.reports);
    }
}
