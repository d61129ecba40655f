// The field edit under real input in a dialog: stepping between fields by
// Tab, Shift+Tab, Space and Ctrl+arrows, plain arrows moving the caret, the
// focus leaving by a failed step at either end (and an empty text), a double
// click selecting a field, ranged fields refusing typed values, refused
// characters, the spin beside the edit stepping ranged fields past both ends
// (ranges below zero included), the spin acting only with the focus, its
// geometry, and the spin following the edit's enabled and shown states.
#include "edittest.h"

#include "support/clipboard.h"

#include <cctype>

using namespace edittest;

namespace {

// Field 0 ranges 1 to 12, field 1 ranges -5 to 5, the rest are unranged.
// Fields are split at '/' only, so that a minus sign belongs to its number;
// digits, the minus sign and the delimiter may be typed.
class RangedEdit : public PelcFieldEdit {
public:
    RangedEdit() { SetDelim("/"); }
    // Mutable because InvalidChar is const in the base class and still has to count.
    mutable int m_nRefused = 0;

    BOOL IsWordChar(UINT nChar) const override { return std::isdigit(static_cast<int>(nChar)) || nChar == '-'; }
    // Counts the refusal and does not call the base class, so a test can tell a refused character
    // from a refused value.
    void InvalidChar() const override { ++m_nRefused; }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override
    {
        if (nField == 0) {
            *pMin = 1;
            *pMax = 12;
        } else if (nField == 1) {
            *pMin = -5;
            *pMax = 5;
        } else {
            // From field 2 on the base class decides, which is what the tests treat as unranged.
            PelcFieldEdit::GetRange(nField, pMin, pMax);
        }
    }
};

// Clicks the upper (up) or lower (down) half of the spin.
void ClickSpin(HWND spin, bool up)
{
    RECT r;
    ::GetClientRect(spin, &r);
    // A quarter and three quarters of the height are the middles of the two halves: in a spin 24
    // high the clicks land at 6 and 18, well away from the dividing line.
    ASSERT_TRUE(pelctest::Click(spin, POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4}));
    pelctest::PumpUntilIdle();
}

// A client point just inside character n.
POINT CharPoint(HWND edit, int n)
{
    // The message packs x and y into 16 bits each. The cast to short keeps the sign of an x
    // scrolled off to the left, and the 2 added moves the point off the character's left edge.
    auto a = static_cast<DWORD>(::SendMessageA(edit, EM_POSFROMCHAR, n, 0));
    RECT r;
    ::GetClientRect(edit, &r);
    return POINT{static_cast<short>(LOWORD(a)) + 2, r.bottom / 2};
}

}  // namespace

TEST(FieldEdit, FieldsFollowTheDelimiters)
{
    struct Case {
        const char* text;
        int fields;
        const char* second;
    };
    // The default delimiters include the slash, space, colon, backslash and minus. Empty stretches
    // between delimiters are no fields, so "//" has none, and asking for a word that is not there
    // gives an empty string.
    const Case cases[] = {
        {"12/31/97", 3, "31"}, {"12 31", 2, "31"}, {"10:45", 2, "45"}, {"a\\b-c", 3, "b"}, {"", 0, ""},
        {"//", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FieldDialog<PelcFieldEdit> f(c.text);
        ASSERT_TRUE(f.scope);
        EXPECT_EQ(f.edit.NumFields(), c.fields);
        // Words count from 0, so index 1 is the second field.
        EXPECT_STREQ(f.edit.GetWord(1), c.second);
        EXPECT_TRUE(f.edit.IsValid());
    }
}

TEST(FieldEdit, FieldSearchReportsADirectionOutsideItsThree)
{
    FieldDialog<PelcFieldEdit> f("12/31/97");
    ASSERT_TRUE(f.scope);
    // Positions 3 to 5 are the "31", which makes field 1 the current one for all the searches
    // below.
    f.edit.SetSel(3, 5);
    struct Case {
        int dir;
        int field;
        std::pair<int, int> bounds;
        size_t asserts;
    };
    // Direction -1 finds the field before, 0 the current one and 1 the next. Direction 2 is
    // reported by one assert and then answers as 1 does, with field 2 at 6 to 8.
    const Case cases[] = {{-1, 0, {0, 2}, 0}, {0, 1, {3, 5}, 0}, {1, 2, {6, 8}, 0}, {2, 2, {6, 8}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        pelctest::TraceCapture trace;
        // The -1 is no valid bound here, so a search that left the bounds unwritten would show.
        int start = -1, end = -1;
        const int field = f.edit.GetNextField(c.dir, &start, &end);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(std::make_pair(start, end), c.bounds);
        // Fatal on a mismatch, because the next check reads the first report.
        ASSERT_EQ(trace.Asserts().size(), c.asserts);
        if (c.asserts) {
            EXPECT_EQ(trace.Asserts()[0], (pelctest::AssertReport{"pelcedtf", 205}));
        }
    }
    // Null bounds are allowed.
    EXPECT_EQ(f.edit.GetNextField(1, nullptr, nullptr), 2);
}

TEST(FieldEdit, KeysStepBetweenFieldsAndAFailedStepMovesTheFocus)
{
    struct Case {
        const char* name;
        const char* text;
        int from;              // the control the focus starts in
        std::vector<Key> keys;
        int focus;             // where the focus ends
        std::pair<int, int> sel;  // the field edit's selection at the end
    };
    // In "12/31/97" the fields lie at 0 to 2, 3 to 5 and 6 to 8. A row that ends outside the edit
    // still names a selection: a failed step must leave the last field reached as it was selected.
    const Case cases[] = {
        {"arriving by Tab selects the first field", "12/31/97", IDC_BEFORE, {{VK_TAB}}, IDC_SUBJECT, {0, 2}},
        {"Tab steps forward", "12/31/97", IDC_BEFORE, {{VK_TAB}, {VK_TAB}, {VK_TAB}}, IDC_SUBJECT, {6, 8}},
        {"Tab on the last field leaves", "12/31/97", IDC_BEFORE, {{VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB}}, IDC_AFTER,
         {6, 8}},
        {"arriving by Shift+Tab selects the last field", "12/31/97", IDC_AFTER, {{VK_TAB, Modifiers::Shift}},
         IDC_SUBJECT, {6, 8}},
        {"Shift+Tab on the first field leaves backwards", "12/31/97", IDC_AFTER,
         {{VK_TAB, Modifiers::Shift}, {VK_TAB, Modifiers::Shift}, {VK_TAB, Modifiers::Shift},
          {VK_TAB, Modifiers::Shift}},
         IDC_BEFORE, {0, 2}},
        {"Space steps forward and leaves like Tab", "12/31/97", IDC_BEFORE,
         {{VK_TAB}, {VK_SPACE}, {VK_SPACE}, {VK_SPACE}}, IDC_AFTER, {6, 8}},
        {"plain arrows move the caret inside the text", "12/31/97", IDC_BEFORE, {{VK_TAB}, {VK_HOME}, {VK_RIGHT}},
         IDC_SUBJECT, {1, 1}},
        {"Ctrl+Right from a caret selects the next field", "12/31/97", IDC_BEFORE,
         {{VK_TAB}, {VK_HOME}, {VK_RIGHT}, {VK_RIGHT, Modifiers::Ctrl}}, IDC_SUBJECT, {3, 5}},
        {"Ctrl+Left steps back", "12/31/97", IDC_AFTER,
         {{VK_TAB, Modifiers::Shift}, {VK_LEFT, Modifiers::Ctrl}}, IDC_SUBJECT, {3, 5}},
        {"Ctrl+Right on the last field leaves", "12/31/97", IDC_AFTER,
         {{VK_TAB, Modifiers::Shift}, {VK_RIGHT, Modifiers::Ctrl}}, IDC_AFTER, {6, 8}},
        {"Ctrl+Left on the first field leaves backwards", "12/31/97", IDC_BEFORE,
         {{VK_TAB}, {VK_LEFT, Modifiers::Ctrl}}, IDC_BEFORE, {0, 2}},
        {"an empty text lets Tab leave at once", "", IDC_BEFORE, {{VK_TAB}, {VK_TAB}}, IDC_AFTER, {0, 0}},
        {"Tab and Space characters never reach the text", "1 2", IDC_BEFORE, {{VK_TAB}, {VK_SPACE}}, IDC_SUBJECT,
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldDialog<PelcFieldEdit> f(c.text);
        ASSERT_TRUE(f.scope);
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(c.from)));
        // Capturing starts once the focus is placed, so the asserts counted come from the keys
        // alone.
        pelctest::TraceCapture trace;
        Press(c.keys);
        // The focus is waited for, since a failed step posts its key back and the dialog moves the
        // focus only when that message is handled.
        EXPECT_TRUE(WaitFocus(f.dlg.Item(c.focus)));
        EXPECT_EQ(FocusID(), c.focus);
        EXPECT_EQ(Sel(f.edit.m_hWnd), c.sel);
        // Stepping must not edit: a Space or Tab that also arrived as a character would replace
        // the selected field.
        EXPECT_EQ(Text(f.edit.m_hWnd), c.text);
        EXPECT_TRUE(trace.Asserts().empty());
    }
}

TEST(FieldEdit, AFailedStepOutsideADialogIsHandedBackOnce)
{
    // Without a dialog manager the posted key comes back to the edit itself:
    // it must not be posted again and again.
    CWnd parent;
    // A plain window stands in for the dialog, so nothing here turns the Tab key into a focus
    // change.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "plain parent", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 300, 100,
                                nullptr, nullptr));
    PelcFieldEdit edit(FALSE);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 34}, &parent, IDC_SUBJECT));
    edit.SetWindowText("7");
    ASSERT_TRUE(pelctest::BringToFront(parent.m_hWnd));
    edit.SetFocus();
    ASSERT_TRUE(WaitFocus(edit.m_hWnd));
    pelctest::MessageRecorder rec;
    // Only key presses are recorded; the release and the character message would blur the count.
    rec.SetFilter(std::set<UINT>{WM_KEYDOWN});
    ASSERT_TRUE(rec.Attach(edit.m_hWnd));
    Press({{VK_TAB}});
    // A key posted again each time it arrived would keep the queue busy, so going idle within the
    // limit is part of the check.
    EXPECT_TRUE(pelctest::PumpUntilIdle(1000));
    EXPECT_EQ(rec.All().size(), 2u) << "the key and the one posted back";
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    rec.Detach(edit.m_hWnd);
    parent.DestroyWindow();
}

TEST(FieldEdit, DoubleClickSelectsTheFieldUnderThePointer)
{
    struct Case {
        int charIndex;
        std::pair<int, int> sel;
    };
    // Character 4 is the "1" of "31", inside the field from 3 to 5; characters 0 and 7 do the same
    // for the first and last fields.
    const Case cases[] = {{0, {0, 2}}, {4, {3, 5}}, {7, {6, 8}}};
    FieldDialog<PelcFieldEdit> f("12/31/97");
    ASSERT_TRUE(f.scope);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charIndex);
        // The focus is moved away before each double click, so the click must both bring it in and
        // select the field, not rely on the previous case's state.
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
        ASSERT_TRUE(pelctest::DoubleClick(f.edit.m_hWnd, CharPoint(f.edit.m_hWnd, c.charIndex)));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(::GetFocus(), f.edit.m_hWnd);
        EXPECT_EQ(Sel(f.edit.m_hWnd), c.sel);
    }
}

TEST(FieldEdit, RangedFieldsRefuseOutOfRangeTextAndRefusedCharactersAreDropped)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<Key> keys;  // after arriving by Tab (field 0 selected)
        const char* typed;
        const char* result;
        size_t beeps;
        int refused;
    };
    // The keys only place the caret or selection. In the first row the caret ends up after "12",
    // so typing 3 would make 123 and the old text comes back. With no keys field 0 is still
    // selected, so typing 0 replaces the 5 and falls below 1.
    const Case cases[] = {
        {"123 is past 12", "12/0/x", {{VK_END}, {VK_HOME}, {VK_RIGHT}, {VK_RIGHT}}, "3", "12/0/x", 1, 0},
        {"a value within the range is kept", "1/0/x", {{VK_HOME}, {VK_RIGHT}}, "1", "11/0/x", 0, 0},
        {"0 is below 1", "5/0/x", {}, "0", "5/0/x", 1, 0},
        {"field 1 accepts -5", "5/5/x", {{VK_HOME}, {VK_RIGHT}, {VK_RIGHT}}, "-", "5/-5/x", 0, 0},
        {"field 1 refuses -50", "5/-5/x", {{VK_HOME}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}}, "0",
         "5/-5/x", 1, 0},
        {"a field that stops being a number is refused", "5/5/x", {{VK_TAB}}, "-", "5/5/x", 1, 0},
        {"letters are refused without a beep", "5/0/x", {{VK_TAB}}, "ab", "5/0/x", 0, 2},
        {"the period is always accepted, and makes a ranged field invalid", "5/0/x", {{VK_HOME}, {VK_RIGHT}}, ".",
         "5/0/x", 1, 0},
        {"an unranged field may hold anything typed", "5/0/7", {{VK_TAB}, {VK_TAB}}, "8", "5/0/8", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        FieldDialog<RangedEdit> f(c.text);
        ASSERT_TRUE(f.scope);
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
        Press({{VK_TAB}});
        ASSERT_TRUE(WaitFocus(f.edit.m_hWnd));
        Press(c.keys);
        // Beeps from arriving and moving are dropped, so the count belongs to the typing alone.
        beeps.Clear();
        ASSERT_TRUE(pelctest::TypeText(c.typed));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(f.edit.m_hWnd), c.result);
        EXPECT_EQ(beeps.Beeps().size(), c.beeps);
        // The two refusals differ: a letter calls InvalidChar without a beep, while an allowed
        // character that spoils a ranged value beeps and leaves this count alone.
        EXPECT_EQ(f.edit.m_nRefused, c.refused);
    }
}

TEST(FieldEdit, InvalidTextFoundAtFocusArrivalIsReported)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Letters in a ranged field make the text invalid; in an unranged one they are never looked at.
    const Case cases[] = {{"ab/0/1", false}, {"5/0/xyz", true}, {"13/0/1", false}, {"12/-6", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeepCounter beeps;
        FieldDialog<RangedEdit> f(c.text);
        ASSERT_TRUE(f.scope);
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
        // Asked before the edit gets the focus, so the test sees the verdict on the text before
        // arrival can clear it.
        EXPECT_EQ(f.edit.IsValid(), c.valid ? TRUE : FALSE);
        pelctest::TraceCapture trace;
        Press({{VK_TAB}});
        ASSERT_TRUE(WaitFocus(f.edit.m_hWnd));
        // Arriving on invalid text clears the edit, with one beep and one assert; valid text stays
        // as it was.
        EXPECT_EQ(Text(f.edit.m_hWnd), c.valid ? c.text : "");
        // The counter is not cleared after opening, so the single beep covers the whole case and
        // the IsValid call above must add none.
        EXPECT_EQ(beeps.Beeps().size(), c.valid ? 0u : 1u);
        const std::vector<pelctest::AssertReport> none;
        const std::vector<pelctest::AssertReport> one{{"pelcedtv", 75}};
        EXPECT_EQ(trace.Asserts(), c.valid ? none : one);
    }
}

TEST(FieldEdit, TheSpinStepsTheFieldAtTheSelectionAndWrapsAtBothEnds)
{
    struct Case {
        const char* name;
        const char* text;
        int field;  // selected by Tab steps after arrival
        std::vector<bool> clicks;  // true: up
        const char* result;
        std::pair<int, int> sel;
    };
    // The selection has to follow the new length of the number. From 12 up to 1 it shrinks to one
    // character, and two steps down from 0 give "-2", selected from 2 to 4 with its minus sign.
    const Case cases[] = {
        {"up within the range", "5/0/x", 0, {true, true}, "7/0/x", {0, 1}},
        {"up past 12 wraps to 1", "12/0/x", 0, {true}, "1/0/x", {0, 1}},
        {"down past 1 wraps to 12", "1/0/x", 0, {false}, "12/0/x", {0, 2}},
        {"down into values below zero", "5/0/x", 1, {false, false}, "5/-2/x", {2, 4}},
        {"down past -5 wraps to 5", "5/-5/x", 1, {false}, "5/5/x", {2, 3}},
        {"up past 5 wraps to -5", "5/5/x", 1, {true}, "5/-5/x", {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        FieldDialog<RangedEdit> f(c.text);
        // Ready also asks for the spin, so a missing spin fails here and not as a click on a null
        // window.
        ASSERT_TRUE(f.Ready());
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
        Press({{VK_TAB}});
        for (int i = 0; i < c.field; ++i)
            Press({{VK_TAB}});
        ASSERT_TRUE(WaitFocus(f.edit.m_hWnd));
        for (bool up : c.clicks)
            ClickSpin(f.Spin(), up);
        EXPECT_EQ(Text(f.edit.m_hWnd), c.result);
        EXPECT_EQ(Sel(f.edit.m_hWnd), c.sel);
        // Clicking the spin must leave the focus in the edit, or the next click would change
        // nothing.
        EXPECT_EQ(::GetFocus(), f.edit.m_hWnd);
        // Wrapping lands on the other end of the range, so no step yields a value that would be
        // refused.
        EXPECT_TRUE(beeps.Beeps().empty());
    }
}

TEST(FieldEdit, TheDefaultSpinRunsFrom0To32767)
{
    struct Case {
        const char* text;
        bool up;
        const char* result;
    };
    // A stepped number is written without leading zeros, so "06" becomes "7" and not "07". An
    // empty text has no field to step and stays empty.
    const Case cases[] = {{"06", true, "7"}, {"32767", true, "0"}, {"0", false, "32767"}, {"", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FieldDialog<PelcFieldEdit> f(c.text);
        ASSERT_TRUE(f.Ready());
        ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
        Press({{VK_TAB}});
        ASSERT_TRUE(WaitFocus(f.edit.m_hWnd));
        // Starting from -1 shows that both limits were really filled in.
        int lower = -1, upper = -1;
        CSpinButtonCtrl* spin = static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(f.Spin()));
        spin->GetRange(lower, upper);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 32767);
        ClickSpin(f.Spin(), c.up);
        EXPECT_EQ(Text(f.edit.m_hWnd), c.result);
    }
}

TEST(FieldEdit, TheSpinChangesNothingWithoutTheFocus)
{
    FieldDialog<RangedEdit> f("5/0/x");
    ASSERT_TRUE(f.Ready());
    ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_BEFORE)));
    // The edit is entered and left again first, so it has had a field selected and the lost focus
    // is what stops the spin.
    Press({{VK_TAB}});
    ASSERT_TRUE(Focus(f.dlg, f.dlg.Item(IDC_AFTER)));
    ClickSpin(f.Spin(), true);
    ClickSpin(f.Spin(), true);
    EXPECT_EQ(Text(f.edit.m_hWnd), "5/0/x");
}

TEST(FieldEdit, TheSpinSitsBesideTheEditAndFollowsItsStates)
{
    // Without a spin the edit keeps its width and no window is added.
    {
        PelcFieldEdit edit(FALSE);
        TestDialog dlg;
        RECT before{};
        dlg.attach = [&](TestDialog& d) {
            // The rectangle is taken inside attach, before Open pumps the queue, and is compared
            // with the width once the dialog is up.
            edit.SubclassDlgItem(IDC_SUBJECT, &d);
            ::GetWindowRect(edit.m_hWnd, &before);
        };
        auto scope = Open(dlg, IDD_FIELDS);
        ASSERT_TRUE(scope);
        RECT after{};
        ::GetWindowRect(edit.m_hWnd, &after);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        // The spin's helper would be the dialog's child with ID 1, so its absence shows that no
        // window was added.
        EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, 1), nullptr);
        dlg.DestroyWindow();
    }
    PelcFieldEdit edit;
    TestDialog dlg;
    RECT before{};
    // The rectangle read right after subclassing has to be the edit's full width, as the checks
    // below subtract the spin from it. The edit therefore gives up the room later than this, but
    // before Open returns.
    dlg.attach = [&](TestDialog& d) {
        edit.SubclassDlgItem(IDC_SUBJECT, &d);
        ::GetWindowRect(edit.m_hWnd, &before);
    };
    auto scope = Open(dlg, IDD_FIELDS);
    ASSERT_TRUE(scope);
    HWND help = ::GetDlgItem(dlg.m_hWnd, 1);
    ASSERT_NE(help, nullptr);
    // The spin is a child of the helper, not of the dialog, and both have ID 1, so it takes two
    // lookups to reach it.
    HWND spin = ::GetDlgItem(help, 1);
    ASSERT_NE(spin, nullptr);
    RECT edited{}, helpRect{}, spinRect{};
    ::GetWindowRect(edit.m_hWnd, &edited);
    ::GetWindowRect(help, &helpRect);
    ::GetWindowRect(spin, &spinRect);
    // The helper is a square with the edit's height as its side, cut from the edit's right end. An
    // edit 100 wide and 20 high would become 80 wide, with the helper in the last 20.
    const int h = before.bottom - before.top;
    EXPECT_EQ(edited.left, before.left);
    EXPECT_EQ(edited.right, before.right - h);
    EXPECT_EQ(helpRect.left, before.right - h);
    EXPECT_EQ(helpRect.right, before.right);
    EXPECT_EQ(helpRect.top, before.top);
    EXPECT_EQ(helpRect.bottom - helpRect.top, h);
    // The spin is given the helper's whole square; Wine's up-down keeps a
    // width of its own, so only its height and place are compared.
    EXPECT_EQ(spinRect.left, helpRect.left);
    EXPECT_EQ(spinRect.top, helpRect.top);
    EXPECT_EQ(spinRect.bottom - spinRect.top, h);
    EXPECT_LE(spinRect.right - spinRect.left, h);
    // The mask leaves out the other style bits, and comparing with both flags demands that both
    // are set.
    EXPECT_EQ(::GetWindowLongPtrA(spin, GWL_STYLE) & (UDS_WRAP | UDS_ARROWKEYS), UDS_WRAP | UDS_ARROWKEYS);

    // Only the edit is told of each change; the spin and its helper have to follow by themselves.
    edit.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(spin));
    edit.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(spin));
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(spin));
    EXPECT_FALSE(::IsWindowVisible(help));
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(spin));

    // Destroying the edit takes the spin and its helper with it.
    edit.DestroyWindow();
    // The helper must go with the edit while the dialog still exists, so this is asked before the
    // dialog is destroyed.
    EXPECT_FALSE(::IsWindow(help));
    dlg.DestroyWindow();
}

TEST(FieldEdit, ArrivingByAnArrowStepsInItsDirection)
{
    // Two field edits one after the other: a failed Ctrl+arrow step in one
    // hands the arrow to the dialog, which moves the focus to the other while
    // the arrow is still down. The dialog selects all of the new edit's text
    // first, so a step forward lands on its first field, a step back on its last.
    struct Case {
        const char* name;
        int from;
        WORD vk;
        int to;
        std::pair<int, int> sel;
    };
    // The selections belong to the edit arrived in: 0 to 1 is the "4" of "4/5/6", and 4 to 5 is
    // the "3" of "1/2/3".
    const Case cases[] = {
        {"Ctrl+Right past the last field", IDC_SUBJECT, VK_RIGHT, IDC_AFTER, {0, 1}},
        {"Ctrl+Left before the first field", IDC_AFTER, VK_LEFT, IDC_SUBJECT, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without spins the two edits are the only field controls involved, and they are declared
        // before the dialog so that they outlive it.
        PelcFieldEdit first(FALSE), second(FALSE);
        TestDialog dlg;
        dlg.attach = [&](TestDialog& d) {
            first.SubclassDlgItem(IDC_SUBJECT, &d);
            second.SubclassDlgItem(IDC_AFTER, &d);
            first.SetWindowText("1/2/3");
            second.SetWindowText("4/5/6");
        };
        auto scope = Open(dlg, IDD_FIELDS);
        ASSERT_TRUE(scope);
        // This first arrival happens with no arrow held and leaves the whole text selected, so the
        // first step lands on an end field and not on a second one.
        ASSERT_TRUE(Focus(dlg, dlg.Item(c.from)));
        pelctest::TraceCapture trace;
        // Three steps cross the three fields; the fourth fails.
        for (int i = 0; i < 4; ++i)
            Press({{c.vk, Modifiers::Ctrl}});
        EXPECT_TRUE(WaitFocus(dlg.Item(c.to)));
        EXPECT_EQ(Sel(dlg.Item(c.to)), c.sel);
        EXPECT_TRUE(trace.Asserts().empty());
        dlg.DestroyWindow();
    }
}

TEST(FieldEdit, WithDelimiterMoveATypedDelimiterSelectsTheNextField)
{
    struct Case {
        const char* name;
        bool on;
        const char* text;
        const char* typed;  // after arriving by Tab (field 0 selected)
        const char* result;
        std::pair<int, int> sel;
    };
    // Without the option the slash is typed over the selected "12" and the caret stands at 1. With
    // it, the slash only moves the selection, and on a selected last field it changes nothing.
    // From a caret at the end of "5" it is added to the text, so that 6 starts a new field.
    const Case cases[] = {
        {"off: the delimiter replaces the field", false, "12/31/97", "/", "//31/97", {1, 1}},
        {"on: the next field", true, "12/31/97", "/", "12/31/97", {3, 5}},
        {"on: and the one after", true, "12/31/97", "//", "12/31/97", {6, 8}},
        {"on: the last field is kept", true, "12/31/97", "///", "12/31/97", {6, 8}},
        {"on: typing and moving", true, "12/31/97", "1/2/3", "1/2/3", {5, 5}},
        {"on: a new field begins at the end", true, "5", "5/6", "5/6", {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldDialog<PelcFieldEdit> f(c.text);
        ASSERT_TRUE(f.scope);
        // Just the slash is left as a delimiter, and both settings are made before the edit is
        // entered.
        f.edit.SetDelim("/");
        f.edit.EnableDelimMove(c.on);
        ASSERT_TRUE(f.Enter());
        ASSERT_TRUE(pelctest::TypeText(c.typed));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(f.edit.m_hWnd), c.result);
        EXPECT_EQ(Sel(f.edit.m_hWnd), c.sel);
    }
}

TEST(FieldEdit, WithPasteAWholeTextReplacesTheTextOnlyWhenValid)
{
    struct Case {
        const char* name;
        bool on;
        const char* pasted;
        const char* result;
        size_t beeps;
    };
    // Field 0 is selected when the paste comes, so with the option off "3/4" replaces just the 5
    // and gives "3/4/0/x". With it on, a text holding a delimiter is taken as the whole value: 13
    // is past 12 and "a" may not be typed, so both leave the old text and beep once.
    const Case cases[] = {
        {"off: pasted into the field as it is", false, "3/4", "3/4/0/x", 0},
        {"on: a whole valid text", true, "3/4/7", "3/4/7", 0},
        {"on: a ranged field out of range is refused", true, "13/4/7", "5/0/x", 1},
        {"on: a character that may not be typed is refused", true, "3/a/7", "5/0/x", 1},
        {"on: no delimiter, into the field as before", true, "7", "7/0/x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepCounter beeps;
        FieldDialog<RangedEdit> f("5/0/x");
        ASSERT_TRUE(f.scope);
        f.edit.EnablePaste(c.on);
        ASSERT_TRUE(f.Enter());
        ASSERT_TRUE(pelctest::SetClipboardText(f.edit.m_hWnd, c.pasted));
        // Cleared just before the key, so the count is that of the paste.
        beeps.Clear();
        ASSERT_TRUE(pelctest::PressKey('V', pelctest::Modifiers::Ctrl));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(f.edit.m_hWnd), c.result);
        EXPECT_EQ(beeps.Beeps().size(), c.beeps);
    }
}
