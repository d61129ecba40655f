// COleDateTime: the day count from 30 December 1899, the calendar checks of
// SetDateTime (Gregorian leap years), the parts, Format's codes and the "#"
// flag, ParseDateTime through the platform's parser, and texts that do not parse.
#include <afx.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of calendar parts with the m_dt they must map to. The parts and the number have to
// describe the same instant, because each row is checked in both directions.
struct DayCount {
    int y, mo, d, h, mi, s;
    double dt;
};

class OleDateDayCount : public testing::TestWithParam<DayCount> {};

TEST_P(OleDateDayCount, CountsFromTheEpochAndBack)
{
    const DayCount& c = GetParam();
    COleDateTime t;
    // Stops the row here on failure, since the checks below would read a value that was never set.
    ASSERT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    // The tolerance is in days: 1e-9 is about 86 microseconds, while one second is about 1.16e-5,
    // so a result off by a single second still fails.
    EXPECT_NEAR(t.m_dt, c.dt, 1e-9);

    // Starts again from the expected number instead of from t, so an error in one direction cannot
    // cancel out in the other.
    const COleDateTime back(c.dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s);
}

// The whole part picks the day and the fraction's size the time of day. For -1.25, -1 is 29
// December and .25 is 06:00. The last two rows are the ends of the range, years 100 and 9999.
INSTANTIATE_TEST_SUITE_P(Dates, OleDateDayCount, testing::Values(
    DayCount{1899, 12, 30, 0, 0, 0, 0.0},
    DayCount{1899, 12, 31, 0, 0, 0, 1.0},
    DayCount{1900, 1, 1, 0, 0, 0, 2.0},
    DayCount{1900, 2, 28, 0, 0, 0, 60.0},
    DayCount{1900, 3, 1, 0, 0, 0, 61.0},       // no 29 February 1900 in between
    DayCount{2000, 2, 29, 0, 0, 0, 36585.0},
    DayCount{1997, 2, 5, 0, 0, 0, 35466.0},
    DayCount{1899, 12, 30, 12, 0, 0, 0.5},
    DayCount{1899, 12, 29, 6, 0, 0, -1.25},    // before the epoch the fraction counts forward
    DayCount{100, 1, 1, 0, 0, 0, -657434.0},
    DayCount{9999, 12, 31, 0, 0, 0, 2958465.0}));

TEST(OleDateTime, SetDateTimeRefusesWhatTheCalendarLacks)
{
    struct Case {
        int y, mo, d, h, mi, s;
        bool ok;
    };
    // Century years are leap only when 400 divides them, so 2000 and 1600 have a 29 February while
    // 1900 and 2100 do not. The other rows step just past a limit: year 99 or 10000, month 0 or
    // 13, hour 24, second 60.
    const Case cases[] = {
        {1900, 2, 29, 0, 0, 0, false}, {2100, 2, 29, 0, 0, 0, false}, {2001, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},  {1600, 2, 29, 0, 0, 0, true},  {2004, 2, 29, 23, 59, 59, true},
        {1997, 4, 31, 0, 0, 0, false}, {1997, 4, 30, 0, 0, 0, true},  {1997, 0, 1, 0, 0, 0, false},
        {1997, 13, 1, 0, 0, 0, false}, {1997, 1, 0, 0, 0, 0, false},  {1997, 1, 32, 0, 0, 0, false},
        {99, 1, 1, 0, 0, 0, false},    {100, 1, 1, 0, 0, 0, true},    {10000, 1, 1, 0, 0, 0, false},
        {1997, 1, 1, 24, 0, 0, false}, {1997, 1, 1, 0, 60, 0, false}, {1997, 1, 1, 0, 0, 60, false},
        {1997, 1, 1, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Starts from a valid value, so an invalid status afterwards can only come from the
        // refused call, and old parts that survived it would show up.
        COleDateTime t(1997, 2, 5, 1, 2, 3);
        const int result = t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(result == 0, c.ok) << c.y << '-' << c.mo << '-' << c.d << ' ' << c.h << ':' << c.mi << ':' << c.s;
        EXPECT_EQ(t.GetStatus(), c.ok ? COleDateTime::valid : COleDateTime::invalid);
        if (!c.ok) {
            EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
            EXPECT_EQ(t.GetSecond(), AFX_OLE_DATETIME_ERROR);
            EXPECT_EQ(t.Format("%Y"), "Invalid DateTime");
        }
    }
    COleDateTime t(1900, 2, 29, 0, 0, 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.SetDate(1900, 2, 28), 0);  // a good value makes it valid again
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetDay(), 28);
}

TEST(OleDateTime, FormatCodes)
{
    struct Case {
        COleDateTime value;
        const char* format;
        const char* text;
    };
    const COleDateTime afternoon(1997, 2, 5, 13, 5, 9);
    const COleDateTime midnight(2000, 12, 31, 0, 0, 0);
    const COleDateTime noon(100, 1, 1, 12, 30, 0);
    // On the 12-hour clock both hour 0 and hour 12 print as 12, and only %p tells them apart. Year
    // 100 shows the padding: %Y gives 0100, %#Y gives 100, %y gives 00 and %#y gives 0.
    const Case cases[] = {
        {afternoon, "%d|%#d|%m|%#m|%Y|%#Y|%y", "05|5|02|2|1997|1997|97"},
        {afternoon, "%H|%#H|%I|%#I|%M|%#M|%S|%#S|%p", "13|13|01|1|05|5|09|9|PM"},
        {midnight, "%H:%M:%S %I %#I %p", "00:00:00 12 12 AM"},
        {noon, "%I %p %Y %#Y %y %#y", "12 PM 0100 100 00 0"},
        {afternoon, "%#m/%#d/%#Y", "2/5/1997"},
        {afternoon, "%#I:%#M:%#S %p", "1:5:9 PM"},
        {afternoon, "100%% sure", "100% sure"},
        {afternoon, "%q %#q", "%q %#q"},      // unknown codes stay as they are
        {afternoon, "end %", "end %"},
        {afternoon, "end %#", "end %#"},
        {afternoon, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Format(c.format), c.text) << c.format;

    // A null value formats as empty text through both overloads, unlike an invalid one, which
    // yields a message.
    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    EXPECT_EQ(empty.Format("%Y"), "");
    EXPECT_EQ(empty.Format(0, 0x0409), "");
}

TEST(OleDateTime, ParseInAGivenLocale)
{
    const LCID us = 0x0409;
    COleDateTime t;
    ASSERT_TRUE(t.ParseDateTime("2/5/1997 1:05:09 PM", 0, us));
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "1997-02-05 13:05:09");

    // With the date flag the time in the text is dropped, leaving the bare day number 35466.
    ASSERT_TRUE(t.ParseDateTime("2/5/1997 1:05:09 PM", VAR_DATEVALUEONLY, us));
    EXPECT_DOUBLE_EQ(t.m_dt, 35466.0);

    ASSERT_TRUE(t.ParseDateTime("1:05:09 PM", VAR_TIMEVALUEONLY, us));
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    // No day may slip in: 13:05:09 is 47109 of 86400 seconds, about 0.545.
    EXPECT_LT(std::fabs(t.m_dt), 1.0);

    // The same text in day-month order.
    ASSERT_TRUE(t.ParseDateTime("5.2.1997", VAR_DATEVALUEONLY, 0x0407));
    // A month-first reading would give month 5 and day 2, so these two checks tell the orders
    // apart.
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 5);
}

TEST(OleDateTime, TextsThatDoNotParseMakeTheValueInvalid)
{
    for (const char* text : {"", "abc", "2/30/1997 25:00", "1997/13/45", "12:99", "::"}) {
        COleDateTime t(1997, 2, 5, 0, 0, 0);
        EXPECT_FALSE(t.ParseDateTime(text, 0, 0x0409)) << '"' << text << '"';
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << '"' << text << '"';
        EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
    }
    COleDateTime t;
    EXPECT_FALSE(t.ParseDateTime(nullptr));
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, UserLocaleRoundTrip)
{
    // Whole seconds only, as text without fractions could not bring them back. Hour 18 also needs
    // its PM marker to survive wherever the locale writes 12-hour times.
    const COleDateTime value(2024, 11, 30, 18, 45, 7);
    const CString text = value.Format();
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(text)) << text.GetString();
    EXPECT_EQ(parsed, value) << text.GetString();
}

TEST(OleDateTime, OrderFollowsTimeAcrossTheEpoch)
{
    // As plain numbers -1.25 is below -1.0, yet it is the later time, so comparing m_dt directly
    // would fail here.
    EXPECT_TRUE(COleDateTime(-1.0) < COleDateTime(-1.25));  // 29 Dec 00:00 before 06:00
    EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-0.0));
    EXPECT_TRUE(COleDateTime(1997, 2, 5, 0, 0, 0) < COleDateTime(1997, 2, 5, 0, 0, 1));
    EXPECT_FALSE(COleDateTime(2.5) < COleDateTime(2.5));
}

TEST(OleDateTime, CurrentTimeIsTheLocalClock)
{
    SYSTEMTIME before;
    // Must be read before GetCurrentTime, so that the difference below is not negative.
    GetLocalTime(&before);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    const COleDateTime start(before);
    // Allows two seconds to pass between the two clock readings, plus a little for rounding.
    EXPECT_LE(now.m_dt - start.m_dt, 2.0 / 86400.0 + 1e-9);
    EXPECT_GE(now.m_dt - start.m_dt, -1e-9);
}

}  // namespace
