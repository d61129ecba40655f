// The time control in a dialog, driven through the real input path: midnight
// at creation and a spin centred at once, the arrows' walk for each layout,
// stepping with the designator flipping where the 12-hour hour passes 11 and
// 12 (also for a spin delta of 5), typing into hours, minutes and designators,
// the settings rewrites (clock, seconds, en-US, de-DE and a locale with the
// designator before the time), completion when the focus leaves, the relayed
// WM_PELC_EDITDONE, no Tab handed on, the guarded members and ValidateTime.
#include "dtcdialog.h"
#include "sequences.h"

#include "support/tracecapture.h"

using namespace dtctest;

namespace {

using TimeTest = DtcTest;

// The fixture's dialog has already built the control, so these values are read before any click or
// key has reached it.
TEST_F(TimeTest, ANewControlShowsMidnightWithACentredSpin)
{
    EXPECT_EQ(TextOf(TimeEdit()), "12:00:00 AM");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 0));
    EXPECT_EQ(::GetDlgCtrlID(TimeEdit()), 1001);
    // The position 500 lies midway between 1 and 1000, which leaves the spin room to move either
    // way from the start. UDM_GETPOS returns the position in its low word and an error flag in the
    // high word, hence LOWORD.
    int lo = 0, hi = 0;
    ::SendMessageA(TimeSpin(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(1, 1000));
    EXPECT_EQ(LOWORD(::SendMessageA(TimeSpin(), UDM_GETPOS, 0, 0)), 500);
    // 0x89 is DLGC_WANTARROWS (0x01), DLGC_HASSETSEL (0x08) and DLGC_WANTCHARS (0x80).
    // DLGC_WANTTAB (0x02) is not among them, so the control does not claim Tab from the dialog
    // manager.
    EXPECT_EQ(static_cast<UINT>(::SendMessageA(dlg.m_time.m_hWnd, WM_GETDLGCODE, 0, 0)), 0x89u);
}

TEST_F(TimeTest, TheSpinSitsTwentyPixelsWideAtTheRightEdge)
{
    // The layout is checked for the dialog's own control, for one made through Create, and again
    // after that one grows from 160 to 200 pixels, since the parts must follow the new right edge.
    ExpectPartsAtTheRightEdge(dlg.m_time.m_hWnd);
    PelcTime made;
    CRect rect(10, 100, 170, 124);
    made.Create(WS_CHILD | WS_VISIBLE, rect, &dlg, 121);
    ASSERT_NE(made.m_hWnd, nullptr);
    made.TimeInitByLocale(0x0409);
    EXPECT_EQ(TextOf(::GetDlgItem(made.m_hWnd, PELC_IDC_TIMEEDIT)), "12:00:00 AM");
    ExpectPartsAtTheRightEdge(made.m_hWnd);
    made.MoveWindow(10, 100, 200, 24);
    pelctest::PumpUntilIdle();
    ExpectPartsAtTheRightEdge(made.m_hWnd);
    made.DestroyWindow();
}

// With nothing selected the spin selects the hour (the field at the caret)
// and focuses the editor; the first click on either half steps the right way.
TEST_F(TimeTest, TheFirstSpinClickOnTheUpperHalfStepsUp)
{
    // No click in the editor comes first: the selection is still the empty (0, 0), so the spin
    // click itself has to pick the field.
    ClickSpin(TimeSpin(), true);
    EXPECT_EQ(TextOf(TimeEdit()), "01:00:00 AM");  // 12 up wraps to 01 and keeps AM
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
    EXPECT_EQ(::GetFocus(), TimeEdit());
}

TEST_F(TimeTest, TheFirstSpinClickOnTheLowerHalfStepsDown)
{
    ClickSpin(TimeSpin(), false);
    EXPECT_EQ(TextOf(TimeEdit()), "11:00:00 PM");  // 12 AM down is 11 PM
    EXPECT_EQ(::GetFocus(), TimeEdit());
}

// The walk stops at both ends instead of wrapping: a fifth Right stays on the designator and a
// fourth Left stays on the hour.
TEST_F(TimeTest, ArrowsWalkTheFieldsOfEachLayout)
{
    struct Case {
        const char* what;
        int clock;
        BOOL seconds;
        const char* keys;
        // Start and end of the selection, the end exclusive. "01:05:09 PM" has its fields at 0-2,
        // 3-5, 6-8 and 9-11; without seconds the designator moves up to 6-8.
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {"12-hour", 0, TRUE, "{R}", {3, 5}},
        {"12-hour", 0, TRUE, "{R}{R}", {6, 8}},
        {"12-hour", 0, TRUE, "{R}{R}{R}{R}{R}", {9, 11}},  // the designator, and it stays
        {"12-hour", 0, TRUE, "{R}{R}{R}{L}{L}{L}{L}", {0, 2}},
        {"12-hour no seconds", 0, FALSE, "{R}{R}", {6, 8}},
        {"24-hour", 1, TRUE, "{R}{R}{R}", {6, 8}},
        {"24-hour no seconds", 1, FALSE, "{R}{R}", {3, 5}},
    };
    for (const Case& c : cases) {
        // Clock and seconds carry over from one case to the next, so each case sets both before it
        // writes the time.
        dlg.m_time.SetFormat(c.clock);
        dlg.m_time.SetSecondsDisplay(c.seconds);
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        // The click on character 0 selects the hour, the starting point that the expected
        // positions count from.
        ClickChar(TimeEdit(), 0);
        Keys(c.keys);
        EXPECT_EQ(SelOf(TimeEdit()), c.sel) << c.what << " keys " << c.keys;
    }
}

// A step changes its own field and does not carry: 13:59 with the minute stepped up gives 01:00
// PM, not 02:00 PM. The one side effect is the designator, which flips when the hour passes
// between 11 and 12 but not when it wraps between 12 and 01.
TEST_F(TimeTest, SteppingWrapsAndFlipsTheDesignatorBetweenElevenAndTwelve)
{
    struct Case {
        int h, m, s;
        // Character index that picks the field to step: 0 the hour, 3 the minute, 6 the second, 9
        // the designator.
        int clickAt;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {11, 0, 0, 0, "{U}", "12:00:00 PM"},
        {12, 0, 0, 0, "{D}", "11:00:00 AM"},
        {0, 0, 0, 0, "{D}", "11:00:00 PM"},
        {12, 0, 0, 0, "{U}", "01:00:00 PM"},  // the wrap keeps the designator
        {13, 0, 0, 0, "{D}", "12:00:00 PM"},
        {13, 5, 9, 9, "{U}", "01:05:09 AM"},  // the designator toggles whatever the direction
        {1, 5, 9, 9, "{D}", "01:05:09 PM"},
        {13, 59, 9, 3, "{U}", "01:00:09 PM"},  // the minute wraps, the hour stays
        {13, 0, 9, 3, "{D}", "01:59:09 PM"},
        {13, 5, 59, 6, "{U}", "01:05:00 PM"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, c.m, c.s));
        ClickChar(TimeEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << c.h << ":" << c.m << ":" << c.s << " keys " << c.keys;
    }
}

// A spin stepping by 5: 12 PM down 5 is 7 AM, 9 AM up 5 stops at 12 PM, and
// a step cut to nothing wraps without flipping.
TEST_F(TimeTest, ALargerSpinDeltaFlipsTheDesignatorToo)
{
    // The first member is the delay in seconds and the second the increment, so steps of 5 apply
    // from the first click. The setting stays on the spin for all the cases.
    UDACCEL accel{0, 5};
    ::SendMessageA(TimeSpin(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    struct Case {
        int h;
        bool upper;
        const char* text;
    };
    // The step is cut at the end of the range 1 to 12 before it is applied. 9 + 5 would be 14, so
    // it stops at 12 and, having passed 11, turns AM into PM. From 12 upwards nothing is left of
    // the step, so the hour wraps to 01 and PM stays.
    const Case cases[] = {
        {12, false, "07:00:00 AM"},
        {0, false, "07:00:00 PM"},
        {9, true, "12:00:00 PM"},
        {12, true, "01:00:00 PM"},
        {3, false, "01:00:00 AM"},  // 3 - 5 is cut back to 3 - 2
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, 0, 0));
        ClickChar(TimeEdit(), 0);
        ClickSpin(TimeSpin(), c.upper);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "hour " << c.h << (c.upper ? " up" : " down");
    }
}

// A digit is appended to the number shown; if the result exceeds the field's maximum, the digit
// starts the field anew. On the 24-hour clock 13 and "2" make 132, so 02 remains; then "5" makes
// 25, beyond 23, so 05 remains. Minutes 05 with "596" go to 55, then 09 (559 is too big), then 06
// (96 is too big).
TEST_F(TimeTest, TypingIntoHoursMinutesAndTheDesignator)
{
    struct Case {
        int clock;
        int h, m, s;
        int clickAt;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {0, 13, 5, 9, 9, "P", "01:05:09 PM"},
        {0, 1, 5, 9, 9, "P", "01:05:09 PM"},
        {0, 13, 5, 9, 9, "A", "01:05:09 AM"},
        {0, 13, 5, 9, 9, "M", "01:05:09 AM"},  // found in amText first
        {0, 13, 5, 9, 9, "X", "01:05:09 PM"},
        {0, 13, 5, 9, 9, "a", "01:05:09 PM"},  // case counts
        {0, 12, 5, 9, 0, "1", "01:05:09 PM"},   // 121 lies beyond 12
        {0, 12, 5, 9, 0, "13", "03:05:09 PM"},  // and so does 13
        {0, 12, 5, 9, 0, "0", "00:05:09 PM"},
        {0, 13, 5, 9, 0, "0", "10:05:09 PM"},
        {0, 13, 5, 9, 0, "{TAB}x/", "01:05:09 PM"},
        {1, 0, 5, 9, 0, "1", "01:05:09"},
        {1, 0, 5, 9, 0, "13", "13:05:09"},
        {1, 13, 5, 9, 0, "2", "02:05:09"},
        {1, 13, 5, 9, 0, "25", "05:05:09"},
        {1, 13, 5, 9, 3, "5", "13:55:09"},
        {1, 13, 5, 9, 3, "59", "13:09:09"},
        {1, 13, 5, 9, 3, "596", "13:06:09"},
    };
    for (const Case& c : cases) {
        dlg.m_time.SetFormat(c.clock);
        // Typing depends on the digits already shown, so each case writes its own starting time
        // first: the same "0" turns 01 into 10 but 12 into 00.
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, c.m, c.s));
        ClickChar(TimeEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "clock " << c.clock << " keys " << c.keys;
    }
}

TEST_F(TimeTest, SettingsRewriteTheText)
{
    struct Case {
        const char* what;
        // Applied to a control that shows 13:05:09 on the 12-hour en-US layout with seconds and
        // colons.
        std::function<void(PelcTime&)> change;
        const char* text;
    };
    // Hiding the seconds loses their value: after off and on again the text ends in 00, not 09.
    // Format 2 gives the same text as format 0.
    const Case cases[] = {
        {"SetFormat 1", [](PelcTime& t) { t.SetFormat(1); }, "13:05:09"},
        {"SetFormat 1 then 0", [](PelcTime& t) { t.SetFormat(1), t.SetFormat(0); }, "01:05:09 PM"},
        {"SetFormat 2", [](PelcTime& t) { t.SetFormat(2); }, "01:05:09 PM"},
        {"seconds off", [](PelcTime& t) { t.SetSecondsDisplay(FALSE); }, "01:05 PM"},
        {"seconds off and on", [](PelcTime& t) { t.SetSecondsDisplay(FALSE), t.SetSecondsDisplay(TRUE); },
         "01:05:00 PM"},
        {"de-DE", [](PelcTime& t) { t.TimeInitByLocale(0x0407); }, "13:05:09"},
        {"ko-KR, designator first", [](PelcTime& t) { t.TimeInitByLocale(0x0412); }, "PM 01:05:09"},
        {"SetDelim .", [](PelcTime& t) { t.SetDelim('.'), t.SetTime(13, 5, 9); }, "01.05.09 PM"},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case changed. The locale comes first because it also sets the
        // clock, as the de-DE case shows by turning a 12-hour control to 24 hours; called later it
        // could override SetFormat.
        dlg.m_time.TimeInitByLocale(0x0409);
        dlg.m_time.SetFormat(0);
        dlg.m_time.SetSecondsDisplay(TRUE);
        dlg.m_time.SetDelim(':');
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        c.change(dlg.m_time);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << c.what;
        // GetHour answers on the 24-hour scale whatever the display, so 13 must survive each
        // rewrite.
        EXPECT_EQ(dlg.m_time.GetHour(), 13) << c.what;
    }
}

// With the designator in front the fields lie at 0-2 (designator), 3-5 (hour), 6-8 (minute) and
// 9-11 (second), so a click at 0 selects the designator and not the hour.
TEST_F(TimeTest, DesignatorFirstLayoutWalksAndSteps)
{
    dlg.m_time.TimeInitByLocale(0x0412);
    ASSERT_TRUE(dlg.m_time.SetTime(11, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), "AM 11:05:09");
    ClickChar(TimeEdit(), 0);
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
    Keys("{R}");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(3, 5));
    // Passing from 11 to 12 rewrites the designator, which lies outside the selection; the hour
    // must stay selected so that further steps go on from it.
    Keys("{U}");
    EXPECT_EQ(TextOf(TimeEdit()), "PM 12:05:09");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(3, 5));
    // The third Right finds the walk already on the second, and the fourth Left finds it on the
    // designator, so both ends are tested in one run.
    Keys("{R}{R}{R}{L}{L}{L}{L}");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
}

TEST_F(TimeTest, LeavingNormalisesTheTwelveHourHourAndTellsTheParent)
{
    struct Case {
        int clock;
        bool clear;
        const char* keys;  // typed into the hour
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0", "12:05:09 PM"},  // 12 PM typed as 00 PM
        {0, true, "", "12:00:00 AM"},
        {1, false, "0", "00:05:09"},
        {1, true, "", ""},  // the 24-hour clock keeps the text as it is
    };
    for (const Case& c : cases) {
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(12, 5, 9));
        // A cleared control has no character to click on, so the focus is set directly.
        if (c.clear) {
            dlg.m_time.ClearTime();
            ::SetFocus(TimeEdit());
            pelctest::PumpUntilIdle();
        } else {
            ClickChar(TimeEdit(), 0);
        }
        Keys(c.keys);
        // Recording begins after the typing, so the expected notice can only come from leaving the
        // editor.
        auto& rec = Record({WM_PELC_EDITDONE});
        LeaveToOther();
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "clock " << c.clock << " keys " << c.keys;
        EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 0));
        EXPECT_SEQUENCE(rec.All(), datetimetest::EditDoneNotice(dlg.m_time.m_hWnd));
        // Ends this round's recording before the next case sets its time and types.
        recorder.reset();
    }
}

TEST_F(TimeTest, TabIsNotHandedOn)
{
    // Puts the focus in the editor before recording starts, so the Tab goes to the control and the
    // list holds nothing from the click.
    ClickChar(TimeEdit(), 0);
    auto& rec = Record({WM_KEYDOWN, WM_CHAR});
    pelctest::PressKey(VK_TAB);
    pelctest::PumpUntilIdle();
    EXPECT_SEQUENCE(rec.All(), {});
    EXPECT_EQ(TextOf(TimeEdit()), "12:00:00 AM");
}

TEST_F(TimeTest, AClickBesideTheTextStillFocusesAndSelectsTheFirstField)
{
    // The focus has to be elsewhere first, or the check below would pass without the click moving
    // it.
    LeaveToOther();
    RECT r;
    ::GetClientRect(TimeEdit(), &r);
    // Three pixels from the right edge is past the end of the text. The first field gets selected,
    // not the last one, though that lies nearer to the click.
    ClickOnce(TimeEdit(), POINT{r.right - 3, r.bottom / 2});
    pelctest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), TimeEdit());
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
}

TEST_F(TimeTest, StringFormsAndSecondsHidden)
{
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    CString text;
    // Without a format the string follows the 12-hour display but drops the leading zeros; with
    // one, %H gives the 24-hour hour, padded to two digits.
    dlg.m_time.GetTime(&text, nullptr);
    EXPECT_STREQ(text, "1:5:9 PM");
    dlg.m_time.GetTime(&text, "%H.%M.%S");
    EXPECT_STREQ(text, "13.05.09");
    EXPECT_TRUE(dlg.m_time.SetTime(CString("14:30:15")));
    EXPECT_EQ(TextOf(TimeEdit()), "02:30:15 PM");
    dlg.m_time.SetSecondsDisplay(FALSE);
    // The second was set to 15 just before; while hidden it reads as 0.
    EXPECT_EQ(dlg.m_time.GetSecond(), 0);
    // The 7 shows that GetTime really writes the 0 for a hidden second and does not leave the
    // variable alone.
    int h = 0, m = 0, s = 7;
    dlg.m_time.GetTime(&h, &m, &s);
    EXPECT_EQ(std::make_tuple(h, m, s), std::make_tuple(14, 30, 0));
    // A refused time changes nothing: the text still shows 02:30 PM.
    EXPECT_FALSE(dlg.m_time.SetTime(24, 0, 0));
    EXPECT_EQ(TextOf(TimeEdit()), "02:30 PM");
}

// The range check does not depend on the display: 60 is refused even while seconds are hidden, and
// also by an object that has no window.
TEST_F(TimeTest, ValidateTimeAlwaysChecksTheSecond)
{
    dlg.m_time.SetSecondsDisplay(FALSE);
    struct Case {
        int h, m, s;
        BOOL valid;
    };
    const Case cases[] = {{23, 59, 59, TRUE}, {24, 0, 0, FALSE}, {0, 60, 0, FALSE}, {0, 0, 60, FALSE}, {0, 0, 0, TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(dlg.m_time.ValidateTime(c.h, c.m, c.s), c.valid) << c.h << ":" << c.m << ":" << c.s;
    PelcTime unbuilt;
    EXPECT_FALSE(unbuilt.ValidateTime(0, 0, 60));
}

class TimeBeforeInitTest : public DtcTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is in place by then.
    TimeBeforeInitTest() { initialise = false; }
};

// The guard reports but does not stop the call: SetTime still returns TRUE and writes the text.
// The whole list of reports is compared, so a second one, for instance from SetFormat, would fail
// the test.
TEST_F(TimeBeforeInitTest, GuardedMembersReportAndCarryOn)
{
    pelctest::TraceCapture capture;
    EXPECT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    EXPECT_EQ(TextOf(TimeEdit()), "01:05:09 PM");
    dlg.m_time.SetFormat(1);  // not guarded
    const std::vector<pelctest::AssertReport> expected = {{"pelctimp", 163}};
    EXPECT_EQ(capture.Asserts(), expected);
}

// A plain TEST, so no dialog is built. The getters answer -1, SetTime answers 0 and no member
// raises an assertion.
TEST(TimeWithoutParts, MembersAnswerWithoutAWindow)
{
    pelctest::TraceCapture capture;
    PelcTime time;
    EXPECT_EQ(time.GetHour(), -1);
    EXPECT_EQ(time.GetMinute(), -1);
    EXPECT_EQ(time.GetSecond(), -1);
    EXPECT_EQ(time.GetFormat(), -1);
    EXPECT_EQ(time.SetTime(1, 2, 3), 0);
    EXPECT_EQ(time.QuorinToWinLocale("GERMAN_GERMANY"), 0u);
    // These values must come back unchanged: without a window GetTime leaves its output arguments
    // alone, so callers cannot rely on them being set.
    int h = 7, m = 8, s = 9;
    time.GetTime(&h, &m, &s);
    EXPECT_EQ(std::make_tuple(h, m, s), std::make_tuple(7, 8, 9));
    time.ClearTime();
    time.SetSecondsDisplay(FALSE);
    time.TimeInitByLocale(0x0407);
    EXPECT_TRUE(capture.Asserts().empty());
}

}  // namespace
