// The date control in a dialog, driven through the real input path: today's
// date at creation, the shifting digit rule per field kind, stepping and
// wrapping by arrows and by the spin (its first click on either half, a
// delta larger than one), clicks on fields and delimiters, completion and the
// relayed WM_PELC_EDITDONE when the focus leaves, Tab handed on, the settings
// rewrites (en-US, de-DE, SetFormat, SetDelim including the character 0), the
// guarded members before initialisation and with no parts, and the geometry
// of the parts (the spin 20 pixels wide at the right edge, also after a
// resize and for a control made by Create).
#include "dtcdialog.h"
#include "sequences.h"

#include "support/pixels.h"
#include "support/tracecapture.h"

using namespace dtctest;

namespace {

using DateTest = DtcTest;

TEST_F(DateTest, ANewControlShowsTodayWithNoSelection)
{
    EXPECT_EQ(TextOf(DateEdit()), "02/05/1997");
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 0));
    EXPECT_EQ(dlg.m_date.GetYear(), 1997);
    EXPECT_EQ(dlg.m_date.GetMonth(), 2);
    EXPECT_EQ(dlg.m_date.GetDay(), 5);
    EXPECT_EQ(::GetDlgCtrlID(DateEdit()), 1002);
    EXPECT_EQ(::GetDlgCtrlID(DateSpin()), 1000);
    EXPECT_EQ(static_cast<UINT>(::SendMessageA(dlg.m_date.m_hWnd, WM_GETDLGCODE, 0, 0)), 0x8Bu);
}

// Typing: the field under the click, then the keys, then the whole text.
TEST_F(DateTest, TypingShiftsDigitsThroughTheSelectedField)
{
    struct Case {
        int order;
        int y, m, d;
        int clickAt;  // a character of the field to type into
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {1, 1997, 4, 30, 0, "2", "02/04/1997"},
        {1, 1997, 4, 30, 0, "29", "29/04/1997"},
        {1, 1997, 4, 30, 0, "31", "31/04/1997"},   // a day takes 1 to 31 whatever the month
        {0, 1997, 1, 5, 0, "2", "12/05/1997"},     // month 01 + 2 = 12
        {0, 1997, 12, 5, 0, "5", "05/05/1997"},    // 125 is out of range: the digit starts again
        {0, 1997, 2, 5, 3, "00", "02/00/1997"},    // 00 + 0 stays 00
        {0, 1997, 2, 5, 6, "2", "02/05/9972"},
        {0, 1997, 2, 5, 6, "20", "02/05/9720"},
        {0, 1997, 2, 5, 6, "202", "02/05/7202"},
        {0, 1997, 2, 5, 6, "2024", "02/05/2024"},
        {0, 1997, 2, 5, 6, "5", "02/05/9975"},
        {2, 5, 2, 5, 0, "3", "0053/02/05"},        // year 0005 + 3 = 0053
        {0, 1997, 2, 5, 0, "a/{BS}x", "02/05/1997"},  // letters, the delimiter and Backspace change nothing
    };
    for (const Case& c : cases) {
        dlg.m_date.SetFormat(c.order);
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        ClickChar(DateEdit(), c.clickAt);
        ASSERT_EQ(::GetFocus(), DateEdit());
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "order " << c.order << " keys " << c.keys;
    }
}

// A value written by the program while the user is in the editor leaves a
// caret at the start and no field selected: the next digits go into the
// field at the caret, and the text stays a date (or a time), never a digit
// inserted beside a field.
TEST_F(DateTest, DigitsAfterAValueSetWhileFocusedGoIntoTheFieldAtTheCaret)
{
    struct Case {
        bool date;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {true, "3", "03/05/1997", {0, 2}},
        {true, "12", "12/05/1997", {0, 2}},
        {false, "7", "07:05:09 PM", {0, 2}},
    };
    for (const Case& c : cases) {
        HWND edit = c.date ? DateEdit() : TimeEdit();
        ClickChar(edit, 3);
        ASSERT_EQ(::GetFocus(), edit);
        if (c.date)
            ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        else
            ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        ASSERT_EQ(SelOf(edit), std::make_pair(0, 0));
        Keys(c.keys);
        EXPECT_EQ(TextOf(edit), c.text) << c.keys;
        EXPECT_EQ(SelOf(edit), c.sel) << c.keys;
    }
}

TEST_F(DateTest, ArrowsWalkTheFieldsAndStepWithWrapping)
{
    struct Case {
        int order;
        int y, m, d;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {0, 1997, 2, 5, 0, "{R}", "02/05/1997", {3, 5}},
        {0, 1997, 2, 5, 0, "{R}{R}{R}{R}", "02/05/1997", {6, 10}},  // stops at the last field
        {0, 1997, 2, 5, 6, "{L}{L}{L}", "02/05/1997", {0, 2}},      // and at the first
        {1, 1997, 2, 5, 0, "{R}", "05/02/1997", {3, 5}},             // day to month
        {2, 1997, 2, 5, 8, "{L}", "1997/02/05", {5, 7}},             // day to month
        {0, 1997, 1, 31, 3, "{U}", "01/01/1997", {3, 5}},            // day 31 up wraps to 01
        {0, 1997, 1, 5, 0, "{D}", "12/05/1997", {0, 2}},             // month 01 down wraps to 12
        {0, 9999, 1, 5, 6, "{U}", "01/05/0001", {6, 10}},            // year 9999 up wraps to 0001
        {0, 1997, 2, 5, 0, "{U}{U}{D}", "03/05/1997", {0, 2}},
        {0, 1997, 2, 5, 4, "{D}{R}{U}", "02/04/1998", {6, 10}},      // no carry into the next field
    };
    for (const Case& c : cases) {
        dlg.m_date.SetFormat(c.order);
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "keys " << c.keys;
    }
}

TEST_F(DateTest, ClicksSelectTheFieldUnderThePointer)
{
    struct Case {
        int clickAt;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {0, {0, 2}}, {1, {0, 2}},
        {2, {3, 5}},  // the delimiter between month and day selects the day
        {4, {3, 5}}, {5, {6, 10}}, {9, {6, 10}},
    };
    for (const Case& c : cases) {
        ClickChar(DateEdit(), c.clickAt);
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "click on character " << c.clickAt;
    }
}

TEST_F(DateTest, AClickRightOfTheTextSelectsNothingAndKeepsTheFocus)
{
    ClickOnce(Other(), POINT{5, 5});
    ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == Other(); }, 2000));
    RECT r;
    ::GetClientRect(DateEdit(), &r);
    ClickOnce(DateEdit(), POINT{r.right - 3, r.bottom / 2});
    pelctest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), Other());
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 0));
}

// The spin is centred as soon as it exists, so that the very first click on
// either half steps the right way; with nothing selected it selects the first
// field of the order and focuses the editor.
TEST_F(DateTest, TheFirstSpinClickOnEachHalfStepsTheRightWay)
{
    int lo = 0, hi = 0;
    ::SendMessageA(DateSpin(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 1000);
    EXPECT_EQ(LOWORD(::SendMessageA(DateSpin(), UDM_GETPOS, 0, 0)), 500);

    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "03/05/1997");
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 2));
    EXPECT_EQ(::GetFocus(), DateEdit());
}

TEST_F(DateTest, TheFirstSpinClickOnTheLowerHalfStepsDown)
{
    dlg.m_date.SetFormat(1);
    ClickSpin(DateSpin(), false);
    EXPECT_EQ(TextOf(DateEdit()), "04/02/1997");  // the day, first field of order 1
    EXPECT_EQ(::GetFocus(), DateEdit());
    for (int i = 0; i < 3; ++i)
        ClickSpin(DateSpin(), false);
    EXPECT_EQ(TextOf(DateEdit()), "01/02/1997");
    ClickSpin(DateSpin(), false);
    EXPECT_EQ(TextOf(DateEdit()), "31/02/1997");  // a single step wraps
    EXPECT_EQ(LOWORD(::SendMessageA(DateSpin(), UDM_GETPOS, 0, 0)), 499);  // re-centred before each step
}

// A spin whose acceleration steps by 5: the delta is cut at the range's end
// instead of wrapping (day 29 + 5 is 31).
TEST_F(DateTest, ALargerSpinDeltaStopsAtTheEndOfTheRange)
{
    UDACCEL accel{0, 5};
    ::SendMessageA(DateSpin(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 1, 29));
    ClickChar(DateEdit(), 3);
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "01/31/1997");
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "01/01/1997");  // from the top a step can only wrap
    ClickSpin(DateSpin(), false);
    EXPECT_EQ(TextOf(DateEdit()), "01/31/1997");
    ClickSpin(DateSpin(), false);
    EXPECT_EQ(TextOf(DateEdit()), "01/26/1997");
}

// Leaving the control completes the date and relays one WM_PELC_EDITDONE
// with the control's handle.
TEST_F(DateTest, LeavingCompletesTheDateAndTellsTheParent)
{
    struct Case {
        int order;
        int y, m, d;
        bool clear;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {1, 1997, 4, 30, false, "31", "30/04/1997"},
        {1, 2000, 2, 5, false, "31", "29/02/2000"},
        {1, 1997, 2, 5, false, "31", "28/02/1997"},
        {0, 1997, 2, 5, true, "", "01/01/0001"},
        {0, 1997, 2, 5, true, "5", "05/01/0001"},
        {0, 1997, 2, 5, false, "", "02/05/1997"},
    };
    for (const Case& c : cases) {
        dlg.m_date.SetFormat(c.order);
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        if (c.clear)
            dlg.m_date.ClearDate();
        ::SetFocus(DateEdit());
        pelctest::PumpUntilIdle();
        if (!c.clear)
            ClickChar(DateEdit(), 0);
        Keys(c.keys);
        auto& rec = Record({WM_PELC_EDITDONE});
        LeaveToOther();
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 0));
        EXPECT_SEQUENCE(rec.All(), datetimetest::EditDoneNotice(dlg.m_date.m_hWnd));
        recorder.reset();
    }
}

TEST_F(DateTest, TabIsHandedOnToTheParent)
{
    ClickChar(DateEdit(), 0);
    auto& rec = Record({WM_KEYDOWN, WM_CHAR});
    pelctest::PressKey(VK_TAB);
    pelctest::PumpUntilIdle();
    EXPECT_SEQUENCE(rec.All(), {{WM_KEYDOWN, pelctest::kWParam | pelctest::kLParam, VK_TAB, 0},
                                {WM_CHAR, pelctest::kWParam | pelctest::kLParam, '\t', 0}});
}

TEST_F(DateTest, TabInADialogMovesOnAndCompletes)
{
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    dlg.m_date.ClearDate();
    pelctest::DialogPumpScope scope(dlg.m_hWnd);
    ClickChar(DateEdit(), 0);  // an empty editor: the click focuses nothing
    ::SetFocus(DateEdit());
    pelctest::PumpUntilIdle();
    auto& rec = Record({WM_PELC_EDITDONE});
    pelctest::PressKey(VK_TAB);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !rec.All().empty(); }, 2000));
    EXPECT_EQ(TextOf(DateEdit()), "01/01/0001");
    EXPECT_NE(::GetFocus(), DateEdit());
}

TEST_F(DateTest, SettingsRewriteTheText)
{
    struct Case {
        const char* what;
        std::function<void(PelcDate&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"en-US", [](PelcDate& d) { d.DateInitByLocale(0x0409); }, "02/05/1997"},
        {"de-DE", [](PelcDate& d) { d.DateInitByLocale(0x0407); }, "05.02.1997"},
        {"SetFormat 1", [](PelcDate& d) { d.SetFormat(1); }, "05/02/1997"},
        {"SetFormat 2", [](PelcDate& d) { d.SetFormat(2); }, "1997/02/05"},
        {"SetFormat 3", [](PelcDate& d) { d.SetFormat(3); }, "02/05/1997"},
        {"SetDelim -", [](PelcDate& d) { d.SetDelim('-'); }, "02/05/1997"},
        {"SetDelim - and SetDate", [](PelcDate& d) { d.SetDelim('-'), d.SetDate(1997, 2, 5); }, "02-05-1997"},
    };
    for (const Case& c : cases) {
        dlg.m_date.DateInitByLocale(0x0409);
        dlg.m_date.SetFormat(0);
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        c.change(dlg.m_date);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << c.what;
    }
    dlg.m_date.SetDelim('-');
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    dlg.m_date.SetDelim('/');
    ASSERT_EQ(TextOf(DateEdit()), "02-05-1997");
    EXPECT_EQ(dlg.m_date.GetDay(), 0);  // the whole text is one field now
    EXPECT_EQ(dlg.m_date.GetMonth(), 2);
    EXPECT_EQ(dlg.m_date.GetFormat(), 0);
}

// The character 0 as delimiter is no boundary: the text is one field, every
// scan ends, and completing writes the fields with nothing between them.
TEST_F(DateTest, AnEmptyDelimiterMakesOneFieldAndNeverHangs)
{
    dlg.m_date.SetDelim('\0');
    EXPECT_EQ(TextOf(DateEdit()), "02/05/1997");
    EXPECT_EQ(dlg.m_date.GetMonth(), 2);
    EXPECT_EQ(dlg.m_date.GetDay(), 0);
    ClickChar(DateEdit(), 7);
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 10));
    Keys("{R}{L}{U}");
    EXPECT_EQ(TextOf(DateEdit()), "03");
    LeaveToOther();
    EXPECT_EQ(TextOf(DateEdit()), "03010001");
}

TEST_F(DateTest, StringFormsUseTheDefaultFormatOrTheCallers)
{
    CString text;
    dlg.m_date.GetDate(&text, nullptr);
    EXPECT_STREQ(text, "2/5/1997");
    dlg.m_date.GetDate(&text, "%Y-%m-%d");
    EXPECT_STREQ(text, "1997-02-05");
    int y = 0, m = 0, d = 0;
    EXPECT_TRUE(dlg.m_date.SetDate(CString("3/4/2001")));
    dlg.m_date.GetDate(&y, &m, &d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2001, 3, 4));
    EXPECT_FALSE(dlg.m_date.SetDate(CString("not a date")));
    EXPECT_FALSE(dlg.m_date.SetDate(1997, 13, 1));
    EXPECT_EQ(TextOf(DateEdit()), "03/04/2001");
}

TEST_F(DateTest, DisablingTheControlDisablesBothParts)
{
    dlg.m_date.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(DateEdit()));
    EXPECT_FALSE(::IsWindowEnabled(DateSpin()));
    dlg.m_date.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(DateEdit()));
    EXPECT_TRUE(::IsWindowEnabled(DateSpin()));
}

TEST_F(DateTest, TheSpinSitsTwentyPixelsWideAtTheRightEdge)
{
    ExpectPartsAtTheRightEdge(dlg.m_date.m_hWnd);
    RECT r;
    ::GetWindowRect(dlg.m_date.m_hWnd, &r);
    ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    dlg.m_date.MoveWindow(r.left, r.top, r.right - r.left + 40, r.bottom - r.top);
    pelctest::PumpUntilIdle();
    ExpectPartsAtTheRightEdge(dlg.m_date.m_hWnd);
}

TEST_F(DateTest, AControlMadeByCreateBuildsItsParts)
{
    PelcDate made;
    CRect rect(10, 100, 170, 124);
    made.Create(WS_CHILD | WS_VISIBLE, rect, &dlg, 120);
    ASSERT_NE(made.m_hWnd, nullptr);
    made.DateInitByLocale(0x0409);
    EXPECT_EQ(TextOf(::GetDlgItem(made.m_hWnd, PELC_IDC_DATEEDIT)), "02/05/1997");
    ExpectPartsAtTheRightEdge(made.m_hWnd);
    made.DestroyWindow();
}

// The editor takes the dialog's font from the placeholder; SetFont changes
// the editor's font only, and a null font gives the platform's own.
TEST_F(DateTest, SetFontChangesTheEditorsFontOnly)
{
    const LRESULT dialogFont = ::SendMessageA(dlg.m_hWnd, WM_GETFONT, 0, 0);
    EXPECT_EQ(::SendMessageA(DateEdit(), WM_GETFONT, 0, 0), dialogFont);
    const LRESULT spinFont = ::SendMessageA(DateSpin(), WM_GETFONT, 0, 0);
    HFONT fixed = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    dlg.m_date.SetFont(CFont::FromHandle(fixed), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(DateEdit(), WM_GETFONT, 0, 0)), fixed);
    EXPECT_EQ(::SendMessageA(DateSpin(), WM_GETFONT, 0, 0), spinFont);
    dlg.m_date.SetFont(nullptr, TRUE);
    EXPECT_EQ(::SendMessageA(DateEdit(), WM_GETFONT, 0, 0), 0);
}

// An NT-family system: no Windows 95 correction in the geometry (checked
// above) and no 3-D control library loaded.
TEST_F(DateTest, TheOptionalThreeDLibraryIsNotLoadedOnThisSystem)
{
    EXPECT_EQ(::GetModuleHandleA("CTL3D32.DLL"), nullptr);
}

// Created with an empty client area, the control keeps parts without
// children: members answer as without an editor, and a resize builds nothing.
TEST_F(DateTest, AControlWithAnEmptyAreaHasNoEditor)
{
    PelcDate empty;
    CRect rect(10, 100, 10, 100);
    empty.Create(WS_CHILD | WS_VISIBLE, rect, &dlg, 122);
    ASSERT_NE(empty.m_hWnd, nullptr);
    ASSERT_NE(empty.GetImp(), nullptr);
    EXPECT_EQ(empty.GetImp()->m_pEdit, nullptr);
    empty.DateInitByLocale(0x0409);
    EXPECT_EQ(empty.GetYear(), -1);
    EXPECT_EQ(empty.GetFormat(), -1);
    EXPECT_EQ(empty.SetDate(1997, 2, 5), 0);
    empty.MoveWindow(10, 100, 160, 24);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(::GetWindow(empty.m_hWnd, GW_CHILD), nullptr);
    empty.DestroyWindow();
}

class DateBeforeInitTest : public DtcTest {
protected:
    DateBeforeInitTest() { initialise = false; }
};

TEST_F(DateBeforeInitTest, GuardedMembersReportAndCarryOn)
{
    pelctest::TraceCapture capture;
    EXPECT_TRUE(dlg.m_date.SetDate(2001, 3, 4));
    EXPECT_EQ(dlg.m_date.GetYear(), 2001);
    dlg.m_date.SetFormat(0);  // not guarded
    const std::vector<pelctest::AssertReport> expected = {{"pelcdimp", 273}, {"pelcdimp", 384}};
    EXPECT_EQ(capture.Asserts(), expected);
    capture.Clear();
    dlg.m_date.DateInitByLocale(0x0409);
    EXPECT_EQ(dlg.m_date.GetYear(), 2001);
    EXPECT_TRUE(capture.Asserts().empty());
}

TEST(DateWithoutParts, MembersAnswerWithoutAWindow)
{
    pelctest::TraceCapture capture;
    PelcDate date;
    EXPECT_EQ(date.GetYear(), -1);
    EXPECT_EQ(date.GetMonth(), -1);
    EXPECT_EQ(date.GetDay(), -1);
    EXPECT_EQ(date.GetFormat(), -1);
    EXPECT_EQ(date.SetDate(1997, 2, 5), 0);
    EXPECT_EQ(date.SetDate(CString("2/5/1997")), 0);
    EXPECT_EQ(date.QuorinToWinLocale("AMERICAN_AMERICA.UTF8"), 0u);
    int y = 7, m = 8, d = 9;
    date.GetDate(&y, &m, &d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(7, 8, 9));
    CString text("untouched");
    date.GetDate(&text, nullptr);
    EXPECT_STREQ(text, "untouched");
    date.ClearDate();
    date.SetDelim('-');
    date.DateInitByLocale(0x0407);
    y = 2001, m = 2, d = 31;
    EXPECT_TRUE(date.ValidateDate(&y, &m, &d));
    EXPECT_EQ(d, 28);
    EXPECT_TRUE(capture.Asserts().empty());
}

}  // namespace
