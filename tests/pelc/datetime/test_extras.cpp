// The opt-in additions of the date and time controls under real input, each
// switched on by its own call: the delimiter key moving on to the next field
// (and, with the addition off, typed delimiters changing nothing); typing
// over a field entered, so that what was typed is what is kept; limits set
// by SetRange (read back, refused setters, steps by keys and the spin that
// stop at a limit, typed values brought to the nearest limit on leaving); the
// stepping policy (wrap, stop at a field's ends, carry into the next field);
// pasting a whole value by Ctrl+V and Shift+Insert (refused with a beep when
// it does not read as one; digits into the selected field by the typing rule);
// no value (Delete or Backspace empties, leaving keeps it empty, typing or stepping starts
// a value, the getters tell); following the user's locale when the user's
// settings change (a real broadcast of WM_SETTINGCHANGE after SetLocaleInfo,
// the settings put back after the test).
#include "dtcdialog.h"

#include "support/beeps.h"
#include "support/clipboard.h"

#include <algorithm>
#include <vector>

using namespace dtctest;

namespace {

using ExtrasTest = DtcTest;

TEST_F(ExtrasTest, TypingTheDelimiterMovesToTheNextDateField)
{
    struct Case {
        bool on;
        int order;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {false, 0, 0, "/", "02/05/1997", {0, 2}},          // off: the delimiter changes nothing
        {true, 0, 0, "/", "02/05/1997", {3, 5}},
        {true, 0, 0, "//", "02/05/1997", {6, 10}},
        {true, 0, 0, "///", "02/05/1997", {6, 10}},        // the last field stays selected
        {true, 0, 0, "3/7/2024", "03/07/2024", {6, 10}},   // a whole date typed as it is written
        {true, 1, 0, "7/3/2024", "07/03/2024", {6, 10}},
        {true, 2, 0, "2024/3/7", "2024/03/07", {8, 10}},
        {true, 0, 0, "-x", "02/05/1997", {0, 2}},          // other characters still change nothing
    };
    for (const Case& c : cases) {
        dlg.m_date.EnableDelimMove(c.on);
        dlg.m_date.SetFormat(c.order);
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "on " << c.on << " keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "on " << c.on << " keys " << c.keys;
    }
    dlg.m_date.EnableDelimMove(TRUE);
    dlg.m_date.SetFormat(0);
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ClickChar(DateEdit(), 0);
    Keys("12/31/1999");
    EXPECT_EQ(dlg.m_date.GetYear(), 1999);
    EXPECT_EQ(dlg.m_date.GetMonth(), 12);
    EXPECT_EQ(dlg.m_date.GetDay(), 31);
}

TEST_F(ExtrasTest, ADelimiterOfTheLocaleMovesOnToo)
{
    dlg.m_date.DateInitByLocale(0x0407);  // de-DE: day.month.year
    dlg.m_date.EnableDelimMove(TRUE);
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ClickChar(DateEdit(), 0);
    Keys("7.3.");
    EXPECT_EQ(TextOf(DateEdit()), "07.03.1997");
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(6, 10));
    Keys("/");  // another locale's delimiter is no boundary here
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(6, 10));
}

TEST_F(ExtrasTest, TheTimeDelimiterAndSeparatorMoveToTheNextTimeField)
{
    struct Case {
        bool on;
        int clock;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {false, PELC_CLOCK_12, ":", "01:05:09 PM", {0, 2}},
        {true, PELC_CLOCK_12, ":", "01:05:09 PM", {3, 5}},
        {true, PELC_CLOCK_12, ":: ", "01:05:09 PM", {9, 11}},   // the separator moves onto the designator
        {true, PELC_CLOCK_12, "0:3:1 A", "10:53:01 AM", {9, 11}},  // digits shift into each field
        {true, PELC_CLOCK_24, "23:9:", "23:59:09", {6, 8}},
        {true, PELC_CLOCK_24, "::::", "13:05:09", {6, 8}},
    };
    for (const Case& c : cases) {
        dlg.m_time.EnableDelimMove(c.on);
        dlg.m_time.EnableTypeOver(FALSE);  // these rows show digits shifting while the delimiter moves on
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        ClickChar(TimeEdit(), 0);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "on " << c.on << " keys " << c.keys;
        EXPECT_EQ(SelOf(TimeEdit()), c.sel) << "on " << c.on << " keys " << c.keys;
    }
}

void LeaveTo(HWND other)
{
    ClickOnce(other, POINT{5, 5});
    ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == other; }, 2000));
    pelctest::PumpUntilIdle();
}

COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

COleDateTime Clock(int h, int m, int s)
{
    COleDateTime t;
    t.SetTime(h, m, s);
    return t;
}

// With the delimiter move and typing over on, a date typed as it is written
// is the date kept, in US English and in German, whatever was shown before;
// with typing over off the digits shift into the old value as always.
TEST_F(ExtrasTest, TypingOverAFieldKeepsWhatWasTyped)
{
    struct Case {
        bool over;
        LCID lcid;
        int y, m, d;  // shown before
        bool limited;  // to 1990-2030
        const char* keys;
        const char* left;  // the text once the editor is left
    };
    const Case cases[] = {
        {true, 0x0407, 2027, 1, 3, false, "2.1.2027", "02.01.2027"},
        {true, 0x0409, 2027, 1, 3, false, "2/28/2027", "02/28/2027"},
        {true, 0x0409, 2027, 1, 3, false, "3/1/2027", "03/01/2027"},
        {true, 0x0409, 2027, 1, 3, true, "1/3/19", "01/03/2019"},  // a two-digit year in the window
        {true, 0x0407, 2027, 1, 3, true, "3.1.19", "03.01.2019"},
        {true, 0x0409, 2027, 1, 3, false, "1/3/29", "01/03/2029"},  // the window's last year
        {true, 0x0409, 2027, 1, 3, false, "1/3/30", "01/03/1930"},  // and its first
        {true, 0x0409, 2027, 1, 3, false, "1/3/5/", "01/03/2005"},  // committed by the delimiter
        {true, 0x0409, 2027, 1, 3, false, "1/3/0019", "01/03/0019"},  // four digits are the year as typed
        {true, 0x0409, 2027, 11, 1, false, "{R}2", "11/02/2027"},    // entered by an arrow
        {true, 0x0409, 2027, 1, 1, false, "{R}{U}1", "01/01/2027"},  // a step leaves the field to be typed over
        {true, 0x0409, 2027, 1, 3, false, "12/31", "12/31/2027"},  // later digits shift in
        {false, 0x0409, 2027, 1, 3, false, "2/28/2027", "12/28/2027"},
        {false, 0x0407, 2027, 1, 3, false, "2.1.2027", "02.11.2027"},
    };
    for (const Case& c : cases) {
        // The delimiter move alone types over; switched off, digits shift.
        dlg.m_date.EnableDelimMove(TRUE);
        if (!c.over)
            dlg.m_date.EnableTypeOver(FALSE);
        dlg.m_date.DateInitByLocale(c.lcid);
        if (c.limited)
            ASSERT_TRUE(dlg.m_date.SetRange(Day(1990, 1, 1), Day(2030, 12, 31)));
        else
            dlg.m_date.ClearRange();
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        ClickChar(DateEdit(), 0);
        Keys(c.keys);
        LeaveTo(Other());
        EXPECT_EQ(TextOf(DateEdit()), c.left) << "over " << c.over << " keys " << c.keys;
    }
}

TEST_F(ExtrasTest, TypingOverATimeFieldKeepsWhatWasTyped)
{
    struct Case {
        bool over;
        LCID lcid;
        int h, m, s;  // shown before
        const char* keys;
        const char* left;
        int hour;  // read back
    };
    const Case cases[] = {
        {true, 0x0409, 11, 45, 50, "1:30:00 P", "01:30:00 PM", 13},
        {true, 0x0409, 1, 5, 9, "2:3:4 P", "02:03:04 PM", 14},
        {true, 0x0407, 1, 5, 9, "2:3:4", "02:03:04", 2},
        {true, 0x0407, 11, 45, 50, "13:30:00", "13:30:00", 13},
        {false, 0x0409, 1, 5, 9, "2:3:4 P", "12:53:04 PM", 12},
        {false, 0x0407, 1, 5, 9, "2:3:4", "12:53:04", 12},
    };
    for (const Case& c : cases) {
        // The delimiter move alone types over; switched off, digits shift.
        dlg.m_time.EnableDelimMove(TRUE);
        if (!c.over)
            dlg.m_time.EnableTypeOver(FALSE);
        dlg.m_time.TimeInitByLocale(c.lcid);
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, c.m, c.s));
        ClickChar(TimeEdit(), 0);
        Keys(c.keys);
        LeaveTo(Other());
        EXPECT_EQ(TextOf(TimeEdit()), c.left) << "over " << c.over << " keys " << c.keys;
        EXPECT_EQ(dlg.m_time.GetHour(), c.hour) << "over " << c.over << " keys " << c.keys;
    }
}

TEST_F(ExtrasTest, ADateRangeIsReadBackAndRefusesWhatLiesOutside)
{
    COleDateTime lo, hi;
    EXPECT_FALSE(dlg.m_date.GetRange(&lo, &hi));  // none by default
    EXPECT_FALSE(dlg.m_date.SetRange(Day(1997, 12, 20), Day(1997, 1, 10)));  // lowest after highest
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(dlg.m_date.SetRange(bad, Day(1997, 1, 10)));
    EXPECT_FALSE(dlg.m_date.GetRange(&lo, &hi));
    EXPECT_EQ(TextOf(DateEdit()), "02/05/1997");

    ASSERT_TRUE(dlg.m_date.SetRange(Day(1997, 3, 1), Day(1997, 12, 20)));
    EXPECT_EQ(TextOf(DateEdit()), "03/01/1997");  // the shown date comes to the nearest limit
    ASSERT_TRUE(dlg.m_date.GetRange(&lo, &hi));
    EXPECT_EQ(lo.GetYear() * 10000 + lo.GetMonth() * 100 + lo.GetDay(), 19970301);
    EXPECT_EQ(hi.GetYear() * 10000 + hi.GetMonth() * 100 + hi.GetDay(), 19971220);
    EXPECT_TRUE(dlg.m_date.GetRange(nullptr, nullptr));

    EXPECT_FALSE(dlg.m_date.SetDate(1997, 12, 21));
    EXPECT_FALSE(dlg.m_date.SetDate(1997, 2, 28));
    EXPECT_EQ(TextOf(DateEdit()), "03/01/1997");
    EXPECT_TRUE(dlg.m_date.SetDate(1997, 12, 20));
    EXPECT_EQ(TextOf(DateEdit()), "12/20/1997");

    dlg.m_date.ClearRange();
    EXPECT_FALSE(dlg.m_date.GetRange(&lo, &hi));
    EXPECT_TRUE(dlg.m_date.SetDate(2024, 2, 29));
}

TEST_F(ExtrasTest, DateStepsStopAtTheLimits)
{
    ASSERT_TRUE(dlg.m_date.SetRange(Day(1997, 1, 10), Day(1997, 12, 20)));
    struct Case {
        int y, m, d;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {1997, 12, 18, 3, "{U}{U}{U}{U}", "12/20/1997", {3, 5}},  // day up stops at the highest
        {1997, 11, 25, 0, "{U}", "12/20/1997", {0, 2}},           // a month up past it stops there too
        {1997, 6, 15, 6, "{U}", "12/20/1997", {6, 10}},
        {1997, 1, 12, 3, "{D}{D}{D}{D}", "01/10/1997", {3, 5}},
        {1997, 6, 15, 6, "{D}", "01/10/1997", {6, 10}},
        {1997, 3, 31, 3, "{U}", "03/01/1997", {3, 5}},            // a wrap within the limits is kept
        {1997, 12, 1, 3, "{D}", "12/01/1997", {3, 5}},            // a wrap that would land outside is not made
        {1997, 12, 20, 3, "{D}{D}", "12/18/1997", {3, 5}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << c.y << "-" << c.m << "-" << c.d << " keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << c.y << "-" << c.m << "-" << c.d << " keys " << c.keys;
    }
    // The spin stops there as well.
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 12, 19));
    ClickChar(DateEdit(), 3);
    ClickSpin(DateSpin(), true);
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "12/20/1997");
    // With the range cleared the field rules alone hold again.
    dlg.m_date.ClearRange();
    ClickChar(DateEdit(), 3);
    Keys("{U}");
    EXPECT_EQ(TextOf(DateEdit()), "12/21/1997");
}

TEST_F(ExtrasTest, ATypedDateOutsideTheLimitsComesToTheNearestOneOnLeaving)
{
    ASSERT_TRUE(dlg.m_date.SetRange(Day(1997, 1, 10), Day(1997, 12, 20)));
    struct Case {
        const char* keys;  // into the year
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {"2024", "06/15/2024", "12/20/1997"},
        {"1500", "06/15/1500", "01/10/1997"},
        {"1997", "06/15/1997", "06/15/1997"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 6, 15));
        ClickChar(DateEdit(), 6);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.typed) << c.keys;  // kept while typing
        LeaveTo(Other());
        EXPECT_EQ(TextOf(DateEdit()), c.left) << c.keys;
    }
    // A day the month lacks is lowered first, then the limit applies.
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 12, 20));
    ClickChar(DateEdit(), 3);
    Keys("31");
    LeaveTo(Other());
    EXPECT_EQ(TextOf(DateEdit()), "12/20/1997");
}

TEST_F(ExtrasTest, TimeLimitsStopStepsAndBringTypedTimesToTheNearestOne)
{
    COleDateTime lo, hi;
    EXPECT_FALSE(dlg.m_time.GetRange(&lo, &hi));
    EXPECT_FALSE(dlg.m_time.SetRange(Clock(17, 30, 0), Clock(8, 0, 0)));
    ASSERT_TRUE(dlg.m_time.SetRange(Clock(8, 0, 0), Clock(17, 30, 0)));
    EXPECT_EQ(TextOf(TimeEdit()), "08:00:00 AM");  // midnight came to the lowest
    ASSERT_TRUE(dlg.m_time.GetRange(&lo, &hi));
    EXPECT_EQ(PelcTimeRank(lo.GetHour(), lo.GetMinute(), lo.GetSecond()), 8 * 3600);
    EXPECT_EQ(PelcTimeRank(hi.GetHour(), hi.GetMinute(), hi.GetSecond()), 17 * 3600 + 30 * 60);
    EXPECT_FALSE(dlg.m_time.SetTime(17, 30, 1));
    EXPECT_FALSE(dlg.m_time.SetTime(7, 59, 59));

    struct Case {
        int clock;
        int h, m, s;
        int clickAt;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {PELC_CLOCK_24, 17, 29, 0, 3, "{U}{U}{U}", "17:30:00"},
        {PELC_CLOCK_24, 17, 0, 0, 0, "{U}", "17:30:00"},
        {PELC_CLOCK_24, 8, 0, 5, 6, "{D}{D}{D}{D}{D}{D}{D}", "08:00:00"},
        {PELC_CLOCK_24, 8, 0, 0, 6, "{D}", "08:00:00"},          // at the lowest no wrap either
        {PELC_CLOCK_24, 8, 0, 30, 6, "{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}",
         "08:00:00"},  // a wrap of the second within the limits is kept
        {PELC_CLOCK_12, 11, 0, 0, 0, "{U}{U}{U}{U}{U}{U}{U}", "05:30:00 PM"},  // through noon's flip to the highest
        {PELC_CLOCK_12, 17, 0, 0, 9, "{U}", "05:00:00 PM"},     // PM to AM would wrap below: not made
    };
    for (const Case& c : cases) {
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, c.m, c.s));
        ClickChar(TimeEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << c.h << ":" << c.m << ":" << c.s << " keys " << c.keys;
    }

    dlg.m_time.SetFormat(PELC_CLOCK_24);
    ASSERT_TRUE(dlg.m_time.SetTime(12, 0, 0));
    ClickChar(TimeEdit(), 0);
    Keys("20");
    EXPECT_EQ(TextOf(TimeEdit()), "20:00:00");
    LeaveTo(Other());
    EXPECT_EQ(TextOf(TimeEdit()), "17:30:00");
}

TEST_F(ExtrasTest, TheStepPolicyChoosesWrapStopOrCarryForDates)
{
    EXPECT_EQ(dlg.m_date.GetStepPolicy(), PELC_STEP_WRAP);
    EXPECT_FALSE(dlg.m_date.SetStepPolicy(3));
    EXPECT_EQ(dlg.m_date.GetStepPolicy(), PELC_STEP_WRAP);
    struct Case {
        int policy;
        int y, m, d;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {PELC_STEP_WRAP, 1997, 1, 31, 3, "{U}", "01/01/1997", {3, 5}},
        {PELC_STEP_STOP, 1997, 1, 31, 3, "{U}", "01/31/1997", {3, 5}},
        {PELC_STEP_STOP, 1997, 1, 2, 3, "{D}{D}{D}", "01/01/1997", {3, 5}},
        {PELC_STEP_STOP, 1997, 12, 5, 0, "{U}", "12/05/1997", {0, 2}},
        {PELC_STEP_STOP, 9999, 1, 5, 6, "{U}", "01/05/9999", {6, 10}},
        {PELC_STEP_CARRY, 1997, 1, 31, 3, "{U}", "02/01/1997", {3, 5}},
        {PELC_STEP_CARRY, 1997, 3, 1, 3, "{D}", "02/28/1997", {3, 5}},
        {PELC_STEP_CARRY, 1999, 12, 31, 3, "{U}", "01/01/2000", {3, 5}},
        {PELC_STEP_CARRY, 1997, 12, 5, 0, "{U}", "01/05/1998", {0, 2}},
        {PELC_STEP_CARRY, 1997, 1, 31, 0, "{U}", "02/28/1997", {0, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetStepPolicy(c.policy));
        ASSERT_TRUE(dlg.m_date.SetDate(c.y, c.m, c.d));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "policy " << c.policy << " keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "policy " << c.policy << " keys " << c.keys;
    }
    // The spin carries as well, in the day-first order of another locale.
    dlg.m_date.SetFormat(PELC_DATE_ORDER_DMY);
    ASSERT_TRUE(dlg.m_date.SetStepPolicy(PELC_STEP_CARRY));
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 4, 30));
    ClickChar(DateEdit(), 0);
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "01/05/1997");
    // Carrying respects limits too.
    ASSERT_TRUE(dlg.m_date.SetRange(Day(1997, 1, 1), Day(1997, 5, 2)));
    ClickChar(DateEdit(), 0);
    Keys("{U}{U}{U}");
    EXPECT_EQ(TextOf(DateEdit()), "02/05/1997");
}

TEST_F(ExtrasTest, TheStepPolicyChoosesWrapStopOrCarryForTimes)
{
    struct Case {
        int policy;
        int clock;
        int h, m, s;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {PELC_STEP_WRAP, PELC_CLOCK_24, 10, 59, 0, 3, "{U}", "10:00:00", {3, 5}},
        {PELC_STEP_STOP, PELC_CLOCK_24, 10, 59, 0, 3, "{U}", "10:59:00", {3, 5}},
        {PELC_STEP_STOP, PELC_CLOCK_24, 0, 0, 1, 6, "{D}{D}", "00:00:00", {6, 8}},
        {PELC_STEP_STOP, PELC_CLOCK_12, 11, 0, 0, 0, "{U}", "12:00:00 PM", {0, 2}},
        {PELC_STEP_STOP, PELC_CLOCK_12, 11, 0, 0, 0, "{U}{U}", "01:00:00 PM", {0, 2}},  // on past noon
        {PELC_STEP_STOP, PELC_CLOCK_12, 13, 0, 0, 0, "{D}{D}", "11:00:00 AM", {0, 2}},
        {PELC_STEP_STOP, PELC_CLOCK_12, 22, 0, 0, 0, "{U}{U}", "11:00:00 PM", {0, 2}},  // the day's ends stop it
        {PELC_STEP_STOP, PELC_CLOCK_12, 1, 0, 0, 0, "{D}{D}", "12:00:00 AM", {0, 2}},
        {PELC_STEP_CARRY, PELC_CLOCK_24, 10, 59, 59, 6, "{U}", "11:00:00", {6, 8}},
        {PELC_STEP_CARRY, PELC_CLOCK_24, 11, 0, 0, 3, "{D}", "10:59:00", {3, 5}},
        {PELC_STEP_CARRY, PELC_CLOCK_24, 23, 30, 0, 0, "{U}", "23:30:00", {0, 2}},
        {PELC_STEP_CARRY, PELC_CLOCK_12, 11, 59, 0, 3, "{U}", "12:00:00 PM", {3, 5}},
        {PELC_STEP_CARRY, PELC_CLOCK_12, 11, 0, 0, 0, "{U}{U}", "01:00:00 PM", {0, 2}},
        {PELC_STEP_CARRY, PELC_CLOCK_24, 23, 59, 59, 6, "{U}", "23:59:59", {6, 8}},  // never past the day's end
        {PELC_STEP_CARRY, PELC_CLOCK_24, 0, 0, 0, 6, "{D}", "00:00:00", {6, 8}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_time.SetStepPolicy(c.policy));
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(c.h, c.m, c.s));
        ClickChar(TimeEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "policy " << c.policy << " keys " << c.keys;
        EXPECT_EQ(SelOf(TimeEdit()), c.sel) << "policy " << c.policy << " keys " << c.keys;
    }
}

// Stepping that stops, with limits, on the US English 12-hour clock and the
// German 24-hour one: the hour goes on past noon up to the limit and stays.
TEST_F(ExtrasTest, AStoppingHourGoesPastNoonUpToTheLimit)
{
    ASSERT_TRUE(dlg.m_time.SetStepPolicy(PELC_STEP_STOP));
    const std::pair<LCID, const char*> cases[] = {{0x0409, "05:00:00 PM"}, {0x0407, "17:00:00"}};
    for (const auto& [lcid, text] : cases) {
        dlg.m_time.TimeInitByLocale(lcid);
        ASSERT_TRUE(dlg.m_time.SetRange(Clock(9, 0, 0), Clock(17, 0, 0)));
        ASSERT_TRUE(dlg.m_time.SetTime(9, 0, 0));
        ClickChar(TimeEdit(), 0);
        Keys("{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}{U}");
        EXPECT_EQ(TextOf(TimeEdit()), text) << "locale " << lcid;
        EXPECT_EQ(dlg.m_time.GetHour(), 17) << "locale " << lcid;
    }
}

TEST_F(ExtrasTest, PastingAWholeDateFillsAllFieldsAndAnythingElseIsRefused)
{
    struct Case {
        bool on;
        int clickAt;
        const char* pasted;
        const char* text;
        std::pair<int, int> sel;
        size_t beeps;
    };
    const Case cases[] = {
        {false, 0, "12/31/1999", "02/05/1997", {0, 2}, 0},  // off: a paste does nothing
        {true, 0, "12/31/1999", "12/31/1999", {0, 2}, 0},
        {true, 3, "3/7/2024\r\n", "03/07/2024", {3, 5}, 0},  // unpadded, a line end after it
        {true, 0, "02/29/1996", "02/29/1996", {0, 2}, 0},
        {true, 0, "02/29/1997", "02/05/1997", {0, 2}, 1},    // no such day
        {true, 0, "13/01/1997", "02/05/1997", {0, 2}, 1},
        {true, 0, "12/31", "02/05/1997", {0, 2}, 1},          // a field missing
        {true, 0, "12/31/1999/5", "02/05/1997", {0, 2}, 1},   // one too many
        {true, 0, "12-31-1999", "02/05/1997", {0, 2}, 1},     // another delimiter
        {true, 0, "12/31/19999", "02/05/1997", {0, 2}, 1},    // wider than the year
        {true, 0, "1x/31/1999", "02/05/1997", {0, 2}, 1},
        {true, 0, "", "02/05/1997", {0, 2}, 1},
        {true, 0, "1", "01/05/1997", {0, 2}, 0},              // digits into the field, as typed
        {true, 6, "2024", "02/05/2024", {6, 10}, 0},
        {true, 0, "5a", "02/05/1997", {0, 2}, 1},
    };
    for (const Case& c : cases) {
        pelctest::BeepCounter beeps;
        ASSERT_TRUE(beeps.Hooked());
        dlg.m_date.EnablePaste(c.on);
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), c.clickAt);
        Paste(DateEdit(), c.pasted, false);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "on " << c.on << " pasted " << c.pasted;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "on " << c.on << " pasted " << c.pasted;
        EXPECT_EQ(beeps.Beeps().size(), c.beeps) << "on " << c.on << " pasted " << c.pasted;
    }
    // Shift+Insert pastes too; a date outside the limits is refused.
    dlg.m_date.EnablePaste(TRUE);
    ClickChar(DateEdit(), 0);
    Paste(DateEdit(), "06/15/1998", true);
    EXPECT_EQ(TextOf(DateEdit()), "06/15/1998");
    ASSERT_TRUE(dlg.m_date.SetRange(Day(1998, 1, 1), Day(1998, 12, 31)));
    pelctest::BeepCounter beeps;
    ClickChar(DateEdit(), 0);
    Paste(DateEdit(), "06/15/1999", false);
    EXPECT_EQ(TextOf(DateEdit()), "06/15/1998");
    EXPECT_EQ(beeps.Beeps().size(), 1u);
}

TEST_F(ExtrasTest, PastingAWholeTimeFillsAllFieldsAndAnythingElseIsRefused)
{
    struct Case {
        int clock;
        int clickAt;
        const char* pasted;
        const char* text;
        size_t beeps;
    };
    const Case cases[] = {
        {PELC_CLOCK_12, 0, "10:30:15 PM", "10:30:15 PM", 0},
        {PELC_CLOCK_12, 0, "1:2:3 AM", "01:02:03 AM", 0},
        {PELC_CLOCK_12, 0, "13:30:15 PM", "01:05:09 PM", 1},  // no 12-hour hour
        {PELC_CLOCK_12, 0, "10:30:15 XM", "01:05:09 PM", 1},
        {PELC_CLOCK_12, 0, "10:30:15", "01:05:09 PM", 1},     // the designator missing
        {PELC_CLOCK_12, 9, "AM", "01:05:09 AM", 0},           // a designator into its field
        {PELC_CLOCK_24, 0, "23:59:59", "23:59:59", 0},
        {PELC_CLOCK_24, 0, "24:00:00", "13:05:09", 1},
        {PELC_CLOCK_24, 0, "12:60:00", "13:05:09", 1},
        {PELC_CLOCK_24, 3, "4", "13:54:09", 0},               // digits by the typing rule
    };
    dlg.m_time.EnablePaste(TRUE);
    for (const Case& c : cases) {
        pelctest::BeepCounter beeps;
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        ClickChar(TimeEdit(), c.clickAt);
        Paste(TimeEdit(), c.pasted, c.clickAt != 0);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "pasted " << c.pasted;
        EXPECT_EQ(beeps.Beeps().size(), c.beeps) << "pasted " << c.pasted;
    }
}

TEST_F(ExtrasTest, APastedTimeOutsideTheLimitsIsRefused)
{
    ASSERT_TRUE(dlg.m_time.SetRange(Clock(9, 0, 0), Clock(17, 0, 0)));
    dlg.m_time.SetFormat(PELC_CLOCK_24);
    dlg.m_time.EnablePaste(TRUE);
    const std::pair<const char*, const char*> cases[] = {
        {"08:59:59", "10:00:00"}, {"17:00:01", "10:00:00"}, {"17:00:00", "17:00:00"}, {"09:00:00", "09:00:00"}};
    for (const auto& [pasted, text] : cases) {
        pelctest::BeepCounter beeps;
        ASSERT_TRUE(dlg.m_time.SetTime(10, 0, 0));
        ClickChar(TimeEdit(), 0);
        Paste(TimeEdit(), pasted, false);
        EXPECT_EQ(TextOf(TimeEdit()), text) << "pasted " << pasted;
        EXPECT_EQ(beeps.Beeps().size(), std::string(pasted) == text ? 0u : 1u) << "pasted " << pasted;
    }
}

// Backspace, as Delete, empties a control that may hold no value, and
// changes nothing in one that may not.
TEST_F(ExtrasTest, BackspaceEmptiesAControlWithNoValueAsDeleteDoes)
{
    for (bool noValue : {false, true}) {
        dlg.m_date.EnableNoValue(noValue);
        dlg.m_time.EnableNoValue(noValue);
        for (HWND edit : {DateEdit(), TimeEdit()}) {
            const std::string before = TextOf(edit);
            ClickChar(edit, 3);
            Keys("{BS}");
            EXPECT_EQ(TextOf(edit), noValue ? "" : before) << "no value " << noValue;
        }
        EXPECT_EQ(dlg.m_date.HasValue(), !noValue);
        EXPECT_EQ(dlg.m_time.HasValue(), !noValue);
        dlg.m_date.ClearRange();
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ASSERT_TRUE(dlg.m_time.SetTime(0, 0, 0));
    }
}

// On an empty control that may hold no value, each way of stepping starts
// the starting value (today, midnight) with its first field selected.
TEST_F(ExtrasTest, AnyStepOnAnEmptyControlStartsItsValue)
{
    dlg.m_date.EnableNoValue(TRUE);
    dlg.m_time.EnableNoValue(TRUE);
    struct Case {
        HWND edit;
        HWND spin;
        const char* started;
    };
    const Case controls[] = {{DateEdit(), DateSpin(), "02/05/1997"}, {TimeEdit(), TimeSpin(), "12:00:00 AM"}};
    const char* steps[] = {"{U}", "{D}", "spin up", "spin down"};
    for (const Case& c : controls) {
        for (const std::string step : steps) {
            ClickChar(c.edit, 0);
            Keys("{BS}");
            ASSERT_EQ(TextOf(c.edit), "");
            if (step[0] == '{')
                Keys(step);
            else
                ClickSpin(c.spin, step == "spin up");
            EXPECT_EQ(TextOf(c.edit), c.started) << step;
            EXPECT_EQ(SelOf(c.edit), std::make_pair(0, 2)) << step;
            EXPECT_EQ(::GetFocus(), c.edit) << step;
        }
    }
}

TEST_F(ExtrasTest, WithoutNoValueDeleteChangesNothing)
{
    ClickChar(DateEdit(), 0);
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(DateEdit()), "02/05/1997");
    EXPECT_TRUE(dlg.m_date.HasValue());
    ClickChar(TimeEdit(), 0);
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(TimeEdit()), "12:00:00 AM");
    // An emptied text is completed on leaving, as always.
    dlg.m_time.ClearTime();
    LeaveTo(Other());
    EXPECT_EQ(TextOf(TimeEdit()), "12:00:00 AM");
}

TEST_F(ExtrasTest, ADateWithNoValueIsEmptiedByDeleteAndStartedByTyping)
{
    dlg.m_date.EnableNoValue(TRUE);
    ClickChar(DateEdit(), 3);
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(DateEdit()), "");
    EXPECT_FALSE(dlg.m_date.HasValue());
    EXPECT_EQ(dlg.m_date.GetYear(), 0);
    CString shown("x");
    dlg.m_date.GetDate(&shown, nullptr);
    EXPECT_STREQ(shown, "");
    LeaveTo(Other());
    EXPECT_EQ(TextOf(DateEdit()), "");  // leaving keeps it empty

    // Typing starts today's date with the first field selected.
    ClickOnce(DateEdit(), POINT{3, 3});
    ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == DateEdit(); }, 2000));
    Keys("3");
    EXPECT_EQ(TextOf(DateEdit()), "03/05/1997");
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(0, 2));
    EXPECT_TRUE(dlg.m_date.HasValue());

    // A step starts one too, within the limits.
    ASSERT_TRUE(dlg.m_date.SetRange(Day(1998, 1, 1), Day(1998, 12, 31)));
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(DateEdit()), "");
    Keys("{U}");
    EXPECT_EQ(TextOf(DateEdit()), "01/01/1998");
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(TextOf(DateEdit()), "01/01/1998");
    EXPECT_EQ(::GetFocus(), DateEdit());
}

TEST_F(ExtrasTest, ATimeWithNoValueIsEmptiedByDeleteAndStartedByTyping)
{
    dlg.m_time.EnableNoValue(TRUE);
    ClickChar(TimeEdit(), 0);
    pelctest::PressKey(VK_DELETE);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(TimeEdit()), "");
    EXPECT_FALSE(dlg.m_time.HasValue());
    CString shown("x");
    dlg.m_time.GetTime(&shown, nullptr);
    EXPECT_STREQ(shown, "");
    LeaveTo(Other());
    EXPECT_EQ(TextOf(TimeEdit()), "");
    ClickOnce(TimeEdit(), POINT{3, 3});
    ASSERT_TRUE(pelctest::PumpUntil([&] { return ::GetFocus() == TimeEdit(); }, 2000));
    Keys("7");
    EXPECT_EQ(TextOf(TimeEdit()), "07:00:00 AM");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
    EXPECT_EQ(dlg.m_time.GetHour(), 7);
    EXPECT_TRUE(dlg.m_time.HasValue());
}

// The user's locale settings as the registry holds them (every value of
// HKCU\\Control Panel\\International), put back exactly: a value that was
// absent is removed again, so that no override outlives the test.
class InternationalSnapshot {
public:
    InternationalSnapshot()
    {
        HKEY key = Open();
        if (key == nullptr)
            return;
        for (DWORD i = 0;; ++i) {
            char name[256];
            DWORD nameSize = sizeof name, type = 0, dataSize = 0;
            if (::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS)
                break;
            Value v{name, type, std::vector<BYTE>(dataSize)};
            nameSize = sizeof name;
            if (::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, v.data.data(), &dataSize) == ERROR_SUCCESS)
                m_values.push_back(std::move(v));
        }
        ::RegCloseKey(key);
        m_taken = true;
    }
    ~InternationalSnapshot()
    {
        HKEY key = m_taken ? Open() : nullptr;
        if (key == nullptr)
            return;
        std::vector<std::string> now;
        for (DWORD i = 0;; ++i) {
            char name[256];
            DWORD nameSize = sizeof name;
            if (::RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            now.emplace_back(name);
        }
        for (const std::string& name : now) {
            if (std::none_of(m_values.begin(), m_values.end(), [&](const Value& v) { return v.name == name; }))
                ::RegDeleteValueA(key, name.c_str());
        }
        for (const Value& v : m_values)
            ::RegSetValueExA(key, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
        ::RegCloseKey(key);
    }
    bool Taken() const { return m_taken; }

private:
    struct Value {
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    static HKEY Open()
    {
        HKEY key = nullptr;
        return ::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ | KEY_WRITE, &key)
                       == ERROR_SUCCESS
                   ? key
                   : nullptr;
    }
    std::vector<Value> m_values;
    bool m_taken = false;
};

// Broadcasts a change of the locale settings as the control panel does.
void BroadcastLocaleChange()
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"), SMTO_ABORTIFHUNG,
                          2000, &result);
    pelctest::PumpUntilIdle();
}

// Changes one item of the user's locale settings for the test's span and
// broadcasts the change; the settings are put back after, and broadcast again.
class UserLocaleItem {
public:
    UserLocaleItem(LCTYPE item, const char* value) : m_item(item)
    {
        char old[80] = {};
        m_set = m_snapshot.Taken() && ::GetLocaleInfoA(LOCALE_USER_DEFAULT, item, old, sizeof old) > 0
                && ::SetLocaleInfoA(LOCALE_USER_DEFAULT, item, value) != FALSE;
        m_old = old;
        BroadcastLocaleChange();
    }
    // The old value through the same call (the process reads it back at
    // once); the snapshot then removes what that call left in the registry.
    ~UserLocaleItem()
    {
        if (m_set)
            ::SetLocaleInfoA(LOCALE_USER_DEFAULT, m_item, m_old.c_str());
    }
    bool Set() const { return m_set; }

private:
    // Destroyed in reverse order: the registry put back, then the broadcast.
    struct Rebroadcast {
        ~Rebroadcast() { BroadcastLocaleChange(); }
    } m_rebroadcast;
    InternationalSnapshot m_snapshot;
    LCTYPE m_item;
    std::string m_old;
    bool m_set = false;
};

TEST_F(ExtrasTest, AControlOfTheUserLocaleFollowsAChangeOfTheUsersSettings)
{
    char delimiter[8] = {};
    ASSERT_GT(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, delimiter, sizeof delimiter), 0);
    ASSERT_STRNE(delimiter, "-") << "the test needs a user locale without '-' between date fields";
    dlg.m_date.DateInitByLocale(LOCALE_USER_DEFAULT);
    dlg.m_date.EnableLocaleFollow(TRUE);
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    const std::string before = TextOf(DateEdit());
    ClickChar(DateEdit(), 3);
    const std::pair<int, int> sel = SelOf(DateEdit());

    {
        UserLocaleItem change(LOCALE_SDATE, "-");
        ASSERT_TRUE(change.Set());
        std::string expected = before;
        std::replace(expected.begin(), expected.end(), delimiter[0], '-');
        EXPECT_EQ(TextOf(DateEdit()), expected);
        EXPECT_EQ(SelOf(DateEdit()), sel);  // the same field stays selected
        EXPECT_EQ(dlg.m_date.GetYear(), 1997);
        EXPECT_EQ(dlg.m_date.GetMonth(), 2);
        EXPECT_EQ(dlg.m_date.GetDay(), 5);
        // Switched off, a further change is not followed.
        dlg.m_date.EnableLocaleFollow(FALSE);
    }
    EXPECT_EQ(TextOf(DateEdit()).find('-') != std::string::npos, true);
    dlg.m_date.EnableLocaleFollow(TRUE);
    BroadcastLocaleChange();
    EXPECT_EQ(TextOf(DateEdit()), before);  // back with the settings put back
}

TEST_F(ExtrasTest, OnlyAControlOfTheUserLocaleThatAskedFollowsIt)
{
    dlg.m_date.DateInitByLocale(0x0407);  // a locale named, not the user's: not followed
    dlg.m_date.EnableLocaleFollow(TRUE);
    dlg.m_time.TimeInitByLocale(LOCALE_USER_DEFAULT);  // the user's, but not asked to follow
    const std::string date = TextOf(DateEdit());
    const std::string time = TextOf(TimeEdit());
    UserLocaleItem change(LOCALE_SDATE, "-");
    ASSERT_TRUE(change.Set());
    UserLocaleItem changeTime(LOCALE_STIME, ".");
    ASSERT_TRUE(changeTime.Set());
    EXPECT_EQ(TextOf(DateEdit()), date);
    EXPECT_EQ(TextOf(TimeEdit()), time);
    // Asked, the time control follows its new delimiter.
    dlg.m_time.EnableLocaleFollow(TRUE);
    BroadcastLocaleChange();
    std::string expected = time;
    for (char& c : expected) {
        if (c == ':')
            c = '.';
    }
    EXPECT_EQ(TextOf(TimeEdit()), expected);
}

}  // namespace
