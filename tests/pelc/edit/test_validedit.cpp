// The validating edit and the spin helper under real input: the last valid
// text put back after a typed character (beep, selection kept), Ctrl+Z as a
// restore without a beep, invalid text set by the application met at focus
// arrival (beep, restore, assertion), the plain class accepting everything,
// and the spin helper's reports reaching its owner or else its parent.
#include "edittest.h"

#include <cctype>

using namespace edittest;

namespace {

// Valid while every character is a digit.
class DigitsEdit : public PelcValidEdit {
public:
    BOOL IsValid() const override
    {
        CString text;
        GetWindowText(text);
        for (int i = 0; i < text.GetLength(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return FALSE;
        return TRUE;
    }
};

struct ValidCase {
    const char* name;
    const char* typed;            // typed first, character by character
    std::vector<Key> keys;        // then pressed
    const char* afterKeys;        // typed after the keys
    const char* text;
    std::pair<int, int> sel;
    size_t beeps;
};

}  // namespace

TEST(ValidEdit, TypedCharactersAndCtrlZKeepTheLastValidText)
{
    const ValidCase cases[] = {
        {"invalid last character", "12a", {}, "", "12", {2, 2}, 1},
        {"invalid character in front, caret kept", "123", {{VK_HOME}}, "x", "123", {1, 1}, 1},
        {"digits only", "4711", {}, "", "4711", {4, 4}, 0},
        {"Ctrl+Z without a change", "12", {{'Z', Modifiers::Ctrl}}, "", "12", {2, 2}, 0},
        {"Ctrl+Z after Delete", "123", {{VK_HOME}, {VK_DELETE}, {VK_DELETE}, {'Z', Modifiers::Ctrl}}, "", "123",
         {0, 0}, 0},
        {"Ctrl+Z after a selection was cut by Backspace",
         "123", {{VK_HOME}, {VK_RIGHT, Modifiers::Shift}, {VK_BACK}, {'Z', Modifiers::Ctrl}}, "", "23", {0, 0}, 0},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        ASSERT_TRUE(beeps.Hooked());
        DigitsEdit edit;
        TestDialog dlg;
        dlg.attach = [&](TestDialog& d) { edit.SubclassDlgItem(IDC_SUBJECT, &d); };
        auto scope = Open(dlg, IDD_VALID);
        ASSERT_TRUE(scope);
        ASSERT_TRUE(Focus(dlg, edit.m_hWnd));
        ASSERT_TRUE(pelctest::TypeText(c.typed));
        Press(c.keys);
        ASSERT_TRUE(pelctest::TypeText(c.afterKeys));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(edit.m_hWnd), c.text);
        EXPECT_EQ(Sel(edit.m_hWnd), c.sel);
        EXPECT_EQ(beeps.Beeps().size(), c.beeps);
        for (UINT type : beeps.Beeps())
            EXPECT_EQ(type, static_cast<UINT>(MB_ICONHAND));
        dlg.DestroyWindow();
    }
}

TEST(ValidEdit, InvalidTextSetByTheApplicationIsPutBackWhenTheFocusArrives)
{
    struct Case {
        const char* name;
        const char* typedFirst;  // typed while the edit had the focus once before
        const char* setByApp;
        const char* restored;
        size_t beeps;
        size_t asserts;
    };
    const Case cases[] = {
        {"never validated: back to empty", nullptr, "ab", "", 1, 1},
        {"back to the text validated when the focus left", "42", "4x2", "42", 1, 1},
        {"valid text set by the application is kept", "42", "77", "77", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        DigitsEdit edit;
        TestDialog dlg;
        dlg.attach = [&](TestDialog& d) { edit.SubclassDlgItem(IDC_SUBJECT, &d); };
        auto scope = Open(dlg, IDD_VALID);
        ASSERT_TRUE(scope);
        if (c.typedFirst) {
            ASSERT_TRUE(Focus(dlg, edit.m_hWnd));
            ASSERT_TRUE(pelctest::TypeText(c.typedFirst));
        }
        ASSERT_TRUE(Focus(dlg, dlg.Item(IDC_BEFORE)));
        edit.SetWindowText(c.setByApp);
        beeps.Clear();
        pelctest::TraceCapture trace;
        Press({{VK_TAB}});
        ASSERT_TRUE(WaitFocus(edit.m_hWnd));
        EXPECT_EQ(Text(edit.m_hWnd), c.restored);
        EXPECT_EQ(beeps.Beeps().size(), c.beeps);
        EXPECT_EQ(trace.Asserts().size(), c.asserts);
        if (c.asserts) {
            EXPECT_EQ(trace.Asserts()[0], (pelctest::AssertReport{"pelcedtv", 75}));
        }
        dlg.DestroyWindow();
    }
}

TEST(ValidEdit, ThePlainClassAcceptsEveryTextAndRecordsIt)
{
    BeepCounter beeps;
    PelcValidEdit edit;
    TestDialog dlg;
    dlg.attach = [&](TestDialog& d) { edit.SubclassDlgItem(IDC_SUBJECT, &d); };
    auto scope = Open(dlg, IDD_VALID);
    ASSERT_TRUE(scope);
    ASSERT_TRUE(Focus(dlg, edit.m_hWnd));
    ASSERT_TRUE(pelctest::TypeText("a1!"));
    EXPECT_EQ(Text(edit.m_hWnd), "a1!");
    // Backspace is a character too: the shorter text is what Ctrl+Z returns to.
    Press({{VK_BACK}, {VK_HOME}, {VK_DELETE}, {'Z', Modifiers::Ctrl}});
    EXPECT_EQ(Text(edit.m_hWnd), "a1");
    EXPECT_TRUE(beeps.Beeps().empty());
    dlg.DestroyWindow();
}

namespace {

// A window that only records: the owner a spin helper may report to.
class RecordingChild : public CWnd {};

}  // namespace

TEST(SpinHelp, ForwardsTheSpinReportsToItsOwnerOrElseItsParent)
{
    for (bool withOwner : {false, true}) {
        SCOPED_TRACE(withOwner ? "owner set" : "no owner");
        PelcSpinHelp help;
        CSpinButtonCtrl spin;
        RecordingChild owner;
        TestDialog dlg;
        auto scope = Open(dlg, IDD_SPINHELP);
        ASSERT_TRUE(scope);
        ASSERT_TRUE(help.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{150, 10, 180, 40}, &dlg, 1));
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 30, 30}, &help, 1));
        spin.SetRange(0, 10);
        spin.SetPos(3);
        ASSERT_TRUE(owner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &dlg, IDC_AFTER));
        if (withOwner)
            help.SetOwner(&owner);

        pelctest::MessageRecorder rec;
        rec.SetFilter(std::set<UINT>{WM_VSCROLL});
        ASSERT_TRUE(rec.Attach(dlg.m_hWnd));
        ASSERT_TRUE(rec.Attach(owner.m_hWnd));
        pelctest::PumpUntilIdle();
        // The upper half of the spin is its up arrow.
        ASSERT_TRUE(pelctest::Click(spin.m_hWnd, POINT{15, 7}));
        ASSERT_TRUE(pelctest::PumpUntil([&] { return rec.All().size() >= 2; }, 2000));
        const HWND target = withOwner ? owner.m_hWnd : dlg.m_hWnd;
        const LPARAM from = reinterpret_cast<LPARAM>(spin.m_hWnd);
        EXPECT_SEQUENCE(rec.All(), {{WM_VSCROLL, pelctest::kWParam | pelctest::kLParam | pelctest::kWindow,
                                     MAKEWPARAM(SB_THUMBPOSITION, 4), from, target},
                                    {WM_VSCROLL, pelctest::kWParam | pelctest::kLParam | pelctest::kWindow,
                                     MAKEWPARAM(SB_ENDSCROLL, 4), from, target}});
        rec.Detach(dlg.m_hWnd);
        rec.Detach(owner.m_hWnd);
        dlg.DestroyWindow();
    }
}
