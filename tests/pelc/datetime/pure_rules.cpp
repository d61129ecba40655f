// Value rules of the date and time fields: validation (Gregorian leap years),
// text composition, field layout and ranges, field reading (short, empty and
// oddly delimited texts, whole designators, double-byte characters) and the
// default formats of the string getters.
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelclocl_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// ValidateDate ---------------------------------------------------------------

struct DateCase {
    int year, month, day;
    BOOL ok;
    int dayAfter;  // the day after the call
};

class ValidateDateCases : public testing::TestWithParam<DateCase> {};

// The day is both input and output. With 1997-4-31 the call succeeds and leaves 30 in d, while
// year and month must come back as they went in, whether the call succeeds or fails.
TEST_P(ValidateDateCases, ChecksAndLowersTheDay)
{
    const DateCase& c = GetParam();
    // The parameter is const and the function writes through its pointers, so it works on copies;
    // the originals remain for the comparison and the failure message.
    int y = c.year, m = c.month, d = c.day;
    EXPECT_EQ(ValidateDate(&y, &m, &d), c.ok) << c.year << '-' << c.month << '-' << c.day;
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.dayAfter) << c.year << '-' << c.month << '-' << c.day;
}

// A day from 1 to 31 is accepted in any month and then lowered to that month's last day, so
// 1600-2-31 succeeds with 29. Day 32 fails even in January. Months run from 1 to 12 and years from
// 1 to 9999, and the last row shows that extreme integers fail without being altered.
INSTANTIATE_TEST_SUITE_P(MonthEndsAndLeapYears, ValidateDateCases, testing::Values(
    DateCase{1900, 2, 29, 1, 28},   // 1900 is no leap year (Gregorian rule)
    DateCase{2100, 2, 29, 1, 28},
    DateCase{2000, 2, 29, 1, 29},   // divisible by 400
    DateCase{1600, 2, 31, 1, 29},
    DateCase{2004, 2, 29, 1, 29},
    DateCase{2001, 2, 29, 1, 28},
    DateCase{2000, 2, 30, 1, 29},
    DateCase{1997, 2, 28, 1, 28},
    DateCase{1997, 4, 31, 1, 30},
    DateCase{1997, 6, 31, 1, 30},
    DateCase{1997, 9, 31, 1, 30},
    DateCase{1997, 11, 31, 1, 30},
    DateCase{1997, 1, 31, 1, 31},
    DateCase{1997, 12, 31, 1, 31},
    DateCase{97, 2, 29, 1, 28},     // no century added: 97 is not a leap year
    DateCase{96, 2, 29, 1, 29},
    DateCase{1, 1, 1, 1, 1},
    DateCase{9999, 12, 31, 1, 31},
    DateCase{1997, 1, 32, 0, 32},   // failures change nothing
    DateCase{1997, 1, 0, 0, 0},
    DateCase{1997, 0, 5, 0, 5},
    DateCase{1997, 13, 5, 0, 5},
    DateCase{0, 1, 5, 0, 5},
    DateCase{10000, 1, 5, 0, 5},
    DateCase{1997, 13, 40, 0, 40},
    DateCase{INT_MIN, INT_MAX, INT_MIN, 0, INT_MIN}));

TEST(ValidateDate, NullPointersFail)
{
    // The three values form a valid date, so the null pointer is the only possible reason for a
    // failure.
    int y = 1997, m = 2, d = 5;
    EXPECT_FALSE(ValidateDate(nullptr, &m, &d));
    EXPECT_FALSE(ValidateDate(&y, nullptr, &d));
    EXPECT_FALSE(ValidateDate(&y, &m, nullptr));
}

TEST(ValidateTime, RangesAndHiddenSeconds)
{
    struct Case {
        int h, m, s;
        BOOL shown, ok;
    };
    // Hiding the seconds lifts the check on the second alone: 0:00:75 passes when hidden, but hour
    // 24 fails with or without seconds.
    const Case cases[] = {
        {0, 0, 0, 1, 1}, {23, 59, 59, 1, 1}, {24, 0, 0, 1, 0}, {-1, 0, 0, 1, 0}, {0, 60, 0, 1, 0},
        {0, -1, 0, 1, 0}, {0, 0, 60, 1, 0},  {0, 0, -1, 1, 0}, {0, 0, 75, 0, 1}, {24, 0, 0, 0, 0},
        {0, 0, 60, 2, 0},  // any non-zero flag checks the second
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateTime(c.h, c.m, c.s, c.shown), c.ok) << c.h << ':' << c.m << ':' << c.s << " shown " << c.shown;
    EXPECT_FALSE(ValidateTime(0, 0, 60));  // the plain form always checks the second
}

// BuildDateText -----------------------------------------------------------------

TEST(BuildDateText, OrdersPaddingAndDelimiters)
{
    struct Case {
        int y, m, d, order;
        const char* delimiter;
        const char* text;
    };
    // The date is validated before it is written, so 1997-4-31 comes out as 30/04/1997. Month and
    // day are padded to two digits and the year to four. The delimiter is copied literally, even
    // "%d", so it must not reach a formatting function as part of the format.
    const Case cases[] = {
        {1997, 2, 5, 0, "/", "02/05/1997"},
        {1997, 2, 5, 1, "/", "05/02/1997"},
        {1997, 2, 5, 2, "/", "1997/02/05"},
        {1997, 4, 31, 1, "/", "30/04/1997"},
        {1900, 2, 29, 0, "/", "02/28/1900"},
        {5, 1, 1, 0, "/", "01/01/0005"},
        {97, 12, 31, 2, ".", "0097.12.31"},
        {999, 10, 10, 1, "-", "10-10-0999"},
        {1997, 2, 5, 2, ". ", "1997. 02. 05"},
        {1997, 2, 5, 0, "", "02051997"},
        {1997, 2, 5, 0, "%d", "02%d05%d1997"},
        {1997, 2, 5, 3, "/", ""},     // an order from a locale that has no layout
        {1997, 2, 5, -1, "/", ""},
    };
    for (const Case& c : cases) {
        PelcDateSettings s;
        s.order = c.order;
        s.delimiter = c.delimiter;
        // The old content makes the rows with an empty result meaningful: an order without a
        // layout still counts as success and must replace the text with an empty one, not leave it
        // alone.
        std::string text = "old";
        ASSERT_TRUE(BuildDateText(c.y, c.m, c.d, s, &text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(BuildDateText, InvalidDateLeavesTheText)
{
    const PelcDateSettings s;
    // One string goes through all three failing calls, for a bad month, year and day, so a write
    // by any of them would show at the end.
    std::string text = "old";
    EXPECT_FALSE(BuildDateText(1997, 13, 1, s, &text));
    EXPECT_FALSE(BuildDateText(10000, 1, 1, s, &text));
    EXPECT_FALSE(BuildDateText(1997, 1, 32, s, &text));
    EXPECT_EQ(text, "old");
}

// BuildTimeText -----------------------------------------------------------------

PelcTimeSettings TimeSettings(int clock, int markPosition, BOOL seconds)
{
    PelcTimeSettings s;
    s.clock = clock;
    s.markPosition = markPosition;
    s.secondsShown = seconds;
    // Only the 12-hour clock gets a separator, the blank between time and designator. The
    // delimiter and the designator texts keep their defaults, which the expected texts below rely
    // on being ":", "AM" and "PM".
    s.separator = clock == 0 ? " " : "";
    return s;
}

TEST(BuildTimeText, ClocksDesignatorsAndSeconds)
{
    struct Case {
        int h, m, s, clock, mark;
        BOOL seconds;
        const char* text;
    };
    // On clock 0 the hour is shown modulo 12, with 0 written as 12: hour 0 gives 12 AM, hour 12
    // gives 12 PM and hour 13 gives 01 PM. The designator comes from the original hour, below 12
    // or not.
    const Case cases[] = {
        {13, 5, 9, 0, 0, 1, "01:05:09 PM"},
        {0, 0, 0, 0, 0, 1, "12:00:00 AM"},
        {11, 59, 59, 0, 0, 1, "11:59:59 AM"},
        {12, 0, 0, 0, 0, 1, "12:00:00 PM"},
        {23, 59, 0, 0, 0, 1, "11:59:00 PM"},
        {12, 0, 0, 0, 1, 1, "PM 12:00:00"},
        {0, 30, 0, 0, 1, 0, "AM 12:30"},
        {13, 5, 75, 0, 0, 0, "01:05 PM"},   // a hidden second is not checked
        {13, 5, 9, 1, 0, 1, "13:05:09"},
        {13, 5, 9, 1, 1, 1, "13:05:09"},    // no designator on the 24-hour clock
        {13, 5, 75, 1, 0, 0, "13:05"},
        {0, 0, 0, 1, 0, 1, "00:00:00"},
        {15, 1, 2, 7, 0, 1, "15:01:02"},    // another clock shows the hour unchanged
        {13, 5, 9, 0, 5, 1, "PM 01:05:09"}, // any non-zero mark position is "before"
    };
    for (const Case& c : cases) {
        std::string text;
        ASSERT_TRUE(BuildTimeText(c.h, c.m, c.s, TimeSettings(c.clock, c.mark, c.seconds), &text))
            << c.h << ':' << c.m << ':' << c.s;
        EXPECT_EQ(text, c.text);
    }
}

TEST(BuildTimeText, InvalidTimeLeavesTheText)
{
    // The third call fails on second 60 only because default settings show the seconds; with
    // hidden seconds it would succeed.
    std::string text = "old";
    EXPECT_FALSE(BuildTimeText(24, 0, 0, PelcTimeSettings(), &text));
    EXPECT_FALSE(BuildTimeText(0, 60, 0, PelcTimeSettings(), &text));
    EXPECT_FALSE(BuildTimeText(0, 0, 60, PelcTimeSettings(), &text));
    EXPECT_EQ(text, "old");
}

// Layout and ranges -------------------------------------------------------------

TEST(FieldLayout, DatePositionsAndKinds)
{
    // The outer index is the order and the inner one the position, so layouts[1][0] is the day:
    // order 1 starts with it.
    const std::vector<std::vector<int>> layouts = {
        {PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_YEAR},
        {PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_YEAR},
        {PELC_DATE_FIELD_YEAR, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY},
    };
    for (int order = 0; order < 3; ++order) {
        PelcDateSettings s;
        s.order = order;
        // The two functions must be inverses of each other: position to kind and kind back to the
        // same position.
        for (int pos = 0; pos < 3; ++pos) {
            EXPECT_EQ(GetDateFieldKind(pos, s), layouts[order][pos]) << "order " << order;
            EXPECT_EQ(GetDateFieldPosition(layouts[order][pos], s), pos) << "order " << order;
        }
        // The two functions report "not found" differently. Kinds start at 1, so 0 can mean no
        // field, but 0 is a valid position, so a missing position has to be -1.
        EXPECT_EQ(GetDateFieldKind(3, s), 0);
        EXPECT_EQ(GetDateFieldKind(-1, s), 0);
        EXPECT_EQ(GetDateFieldPosition(0, s), -1);
        EXPECT_EQ(GetDateFieldPosition(4, s), -1);
    }
    PelcDateSettings odd;
    odd.order = 3;
    EXPECT_EQ(GetDateFieldKind(0, odd), 0);
    EXPECT_EQ(GetDateFieldPosition(PELC_DATE_FIELD_YEAR, odd), -1);
}

TEST(FieldLayout, TimePositionsAndKinds)
{
    const int H = PELC_TIME_FIELD_HOUR, M = PELC_TIME_FIELD_MINUTE, S = PELC_TIME_FIELD_SECOND,
              A = PELC_TIME_FIELD_DESIGNATOR;
    struct Case {
        int clock, mark;
        BOOL seconds;
        std::vector<int> kinds;
    };
    // The designator exists only on clock 0, before or after the numbers as the mark says. The
    // last row shows that another clock value, here 2, is laid out like the 24-hour clock and
    // ignores the mark. Hiding the seconds moves a trailing designator from position 3 to 2.
    const Case cases[] = {
        {1, 0, 1, {H, M, S}},    {1, 1, 0, {H, M}},       {0, 0, 1, {H, M, S, A}},
        {0, 0, 0, {H, M, A}},    {0, 1, 1, {A, H, M, S}}, {0, 1, 0, {A, H, M}},
        {2, 1, 1, {H, M, S}},
    };
    for (const Case& c : cases) {
        const PelcTimeSettings s = TimeSettings(c.clock, c.mark, c.seconds);
        for (size_t pos = 0; pos < c.kinds.size(); ++pos) {
            EXPECT_EQ(GetTimeFieldKind(static_cast<int>(pos), s), c.kinds[pos]);
            EXPECT_EQ(GetTimeFieldPosition(c.kinds[pos], s), static_cast<int>(pos));
        }
        EXPECT_EQ(GetTimeFieldKind(static_cast<int>(c.kinds.size()), s), 0);
        // A kind missing from the layout must have no position: with clock 1 and hidden seconds,
        // both the second and the designator give -1.
        for (int kind : {H, M, S, A}) {
            if (std::find(c.kinds.begin(), c.kinds.end(), kind) == c.kinds.end()) {
                EXPECT_EQ(GetTimeFieldPosition(kind, s), -1) << "kind " << kind;
            }
        }
    }
}

TEST(FieldRange, EveryKind)
{
    struct Case {
        int kind, lo, hi;
    };
    const PelcDateSettings date;
    // The upper limit of the day is 31 whatever the month, since the range depends on the kind
    // alone; lowering to the month's end is left to validation. Unknown kinds give the range 0 to
    // 0.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 31}, Case{2, 1, 12}, Case{3, 1, 9999}, Case{9, 0, 0}}) {
        // The start value -5 is no limit of any kind, so it shows up if an output is left
        // unwritten, even for an unknown kind.
        int lo = -5, hi = -5;
        GetFieldRange(c.kind, date, &lo, &hi);
        EXPECT_EQ(lo, c.lo) << "date kind " << c.kind;
        EXPECT_EQ(hi, c.hi) << "date kind " << c.kind;
    }
    for (int clock : {0, 1}) {
        const PelcTimeSettings time = TimeSettings(clock, 0, 1);
        // Only the hour depends on the clock: 1 to 12 on the 12-hour clock, 0 to 23 otherwise. The
        // designator counts as a number too, 0 for AM and 1 for PM.
        const Case cases[] = {{0, 0, 0}, {1, clock == 0 ? 1 : 0, clock == 0 ? 12 : 23}, {2, 0, 59},
                              {3, 0, 59}, {4, 0, 1}, {5, 0, 0}};
        for (const Case& c : cases) {
            int lo = -5, hi = -5;
            GetFieldRange(c.kind, time, &lo, &hi);
            EXPECT_EQ(lo, c.lo) << "clock " << clock << " kind " << c.kind;
            EXPECT_EQ(hi, c.hi) << "clock " << clock << " kind " << c.kind;
        }
    }
}

// Reading fields ----------------------------------------------------------------

TEST(ReadDateField, ShortEmptyAndOddlyDelimitedTexts)
{
    struct Case {
        const char* text;
        const char* delimiter;
        int position, value;
    };
    // Position n is the text after the nth delimiter. The number there may have leading blanks and
    // a sign and ends at the first other character, so "+7x" gives 7. Values too large for an int
    // stop at INT_MAX or INT_MIN. A delimiter of two characters must match whole: in "1997.02" the
    // lone dot does not match ". ", so position 1 is empty and gives 0.
    const Case cases[] = {
        {"02/05/1997", "/", 0, 2},   {"02/05/1997", "/", 1, 5},   {"02/05/1997", "/", 2, 1997},
        {"02/05", "/", 2, 0},        // only one delimiter
        {"02/05/", "/", 2, 0},       // the text ends right after the boundary
        {"02/05/", "/", 3, 0},       {"", "/", 0, 0},             {"02/05/1997", "/", -1, 0},
        {"02/05/1997", "/", 9, 0},   {"//7", "/", 0, 0},          {"//7", "/", 2, 7},
        {" 12/ -3/+7x", "/", 0, 12}, {" 12/ -3/+7x", "/", 1, -3}, {" 12/ -3/+7x", "/", 2, 7},
        {"ab/cd", "/", 1, 0},        {"99999999999", "/", 0, INT_MAX}, {"-99999999999/1", "/", 0, INT_MIN},
        {"1997. 02. 05.", ". ", 0, 1997}, {"1997. 02. 05.", ". ", 2, 5}, {"1997.02", ". ", 1, 0},
        {"12-", "--", 0, 12},        {"12-", "--", 1, 0},         {"1--2", "--", 1, 2},
        {"02051997", "", 0, 2051997}, {"02051997", "", 1, 0},     // an empty delimiter is no boundary
        {"5%%6", "%%", 1, 6},
    };
    for (const Case& c : cases) {
        PelcDateSettings s;
        s.delimiter = c.delimiter;
        EXPECT_EQ(ReadDateField(c.text, c.position, s, nullptr), c.value)
            << '"' << c.text << "\" delimiter \"" << c.delimiter << "\" position " << c.position;
    }
    EXPECT_EQ(ReadDateField(nullptr, 0, PelcDateSettings(), nullptr), 0);
}

TEST(ReadTimeField, DesignatorsAndBoundaries)
{
    // On the 12-hour clock with the designator last, the separator is a boundary as well as the
    // colon, which puts "PM" at position 3.
    PelcTimeSettings s = TimeSettings(0, 0, 1);
    EXPECT_EQ(ReadTimeField("01:05:09 PM", 0, s, nullptr), 1);
    EXPECT_EQ(ReadTimeField("01:05:09 PM", 2, s, nullptr), 9);
    EXPECT_EQ(ReadTimeField("01:05:09 PM", 3, s, nullptr), 1);
    EXPECT_EQ(ReadTimeField("01:05:09 AM", 3, s, nullptr), 0);
    EXPECT_EQ(ReadTimeField("01:05:09 XM", 3, s, nullptr), 0);
    EXPECT_EQ(ReadTimeField("01:05:09 pm", 3, s, nullptr), 0);  // compared exactly
    EXPECT_EQ(ReadTimeField("01:05:09 ", 3, s, nullptr), 0);
    EXPECT_EQ(ReadTimeField("01:05:09 PM", 4, s, nullptr), 0);
    EXPECT_EQ(ReadTimeField("", 0, s, nullptr), 0);

    // On the 24-hour clock the separator is no boundary.
    PelcTimeSettings h24 = TimeSettings(1, 0, 1);
    h24.separator = " ";
    // Position 1 starts after the colon and gives 9; if the blank counted as a boundary, it would
    // give 5.
    EXPECT_EQ(ReadTimeField("13 05:09", 1, h24, nullptr), 9);

    // An empty separator and delimiter never loop.
    PelcTimeSettings empty = s;
    empty.delimiter.clear();
    empty.separator.clear();
    EXPECT_EQ(ReadTimeField("010509PM", 0, empty, nullptr), 10509);
    EXPECT_EQ(ReadTimeField("010509PM", 1, empty, nullptr), 0);
}

struct TimeValueCase {
    const char* text;
    int clock, mark;
    BOOL seconds;
    int h, m, s;
};

class ReadTimeValueCases : public testing::TestWithParam<TimeValueCase> {};

TEST_P(ReadTimeValueCases, CombinesHourAndDesignator)
{
    const TimeValueCase& c = GetParam();
    // Starting from -1 shows that all three outputs are written, including a second that the text
    // does not hold, which must become 0.
    int h = -1, m = -1, s = -1;
    ReadTimeValue(c.text, TimeSettings(c.clock, c.mark, c.seconds), nullptr, &h, &m, &s);
    EXPECT_EQ(h, c.h) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(s, c.s) << c.text;
}

// Hour 12 counts as 0 before the designator is applied, and PM then adds 12: 12:30 AM is 0:30,
// 12:30 PM is 12:30 and 01:00 PM is 13:00. The addition must not overflow, so an hour of
// 2147483647 with PM stays at INT_MAX. An empty text gives midnight.
INSTANTIATE_TEST_SUITE_P(TwelveAndTwentyFour, ReadTimeValueCases, testing::Values(
    TimeValueCase{"12:30 AM", 0, 0, 0, 0, 30, 0},
    TimeValueCase{"12:30:00 AM", 0, 0, 1, 0, 30, 0},
    TimeValueCase{"12:30:00 PM", 0, 0, 1, 12, 30, 0},
    TimeValueCase{"01:00:00 PM", 0, 0, 1, 13, 0, 0},
    TimeValueCase{"11:59:59 PM", 0, 0, 1, 23, 59, 59},
    TimeValueCase{"11:59:59 AM", 0, 0, 1, 11, 59, 59},
    TimeValueCase{"PM 01:02:03", 0, 1, 1, 13, 2, 3},
    TimeValueCase{"AM 12:02", 0, 1, 0, 0, 2, 0},
    TimeValueCase{"01:00:00 ??", 0, 0, 1, 1, 0, 0},  // a text without digits counts as AM
    TimeValueCase{"01:00:00 7", 0, 0, 1, 13, 0, 0},  // any other designator value as PM
    TimeValueCase{"2147483647:00:00 PM", 0, 0, 1, INT_MAX, 0, 0},
    TimeValueCase{"13:05", 1, 0, 0, 13, 5, 0},
    TimeValueCase{"13:05:09", 1, 0, 1, 13, 5, 9},
    TimeValueCase{"", 0, 0, 1, 0, 0, 0}));

TEST(ReadTimeValue, DesignatorHoldingTheSeparatorIsOneField)
{
    for (int mark : {0, 1}) {
        for (BOOL seconds : {0, 1}) {
            PelcTimeSettings s = TimeSettings(0, mark, seconds);
            // Both designators contain a blank, which is also the separator. Splitting at every
            // blank would cut "p. m." in two and, with the mark in front, shift the hour and all
            // later fields by one position.
            s.amText = "a. m.";
            s.pmText = "p. m.";
            // All 24 hours go through text and back: hour 13 with seconds and the mark behind is
            // written "01:07:08 p. m." and must be read as 13 again.
            for (int hour = 0; hour < 24; ++hour) {
                std::string text;
                ASSERT_TRUE(BuildTimeText(hour, 7, 8, s, &text));
                int h = -1, m = -1, sec = -1;
                ReadTimeValue(text.c_str(), s, nullptr, &h, &m, &sec);
                EXPECT_EQ(h, hour) << text;
                EXPECT_EQ(m, 7) << text;
                EXPECT_EQ(sec, seconds ? 8 : 0) << text;
            }
            std::string text;
            ASSERT_TRUE(BuildTimeText(13, 0, 0, s, &text));
            // The position varies with the settings: 0 with the mark in front, otherwise 3 with
            // seconds and 2 without.
            const int at = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s);
            EXPECT_EQ(ReadTimeField(text.c_str(), at, s, nullptr), 1) << text;
        }
    }
    // A designator holding the delimiter, and one that is a prefix of the other.
    PelcTimeSettings s = TimeSettings(0, 1, 1);
    // With the mark in front, hour 13 is written "A:M:P 01:01:02". Accepting the shorter "A:M" as
    // soon as it fits would turn PM into AM and leave ":P" to be taken for a field.
    s.amText = "A:M";
    s.pmText = "A:M:P";
    for (int hour : {0, 11, 12, 13, 23}) {
        std::string text;
        ASSERT_TRUE(BuildTimeText(hour, 1, 2, s, &text));
        int h = -1;
        // Null is allowed for outputs the caller does not need, here the minute and the second.
        ReadTimeValue(text.c_str(), s, nullptr, &h, nullptr, nullptr);
        EXPECT_EQ(h, hour) << text;
    }
}

TEST(ReadValue, RoundTripsOfComposedTexts)
{
    // The set includes a blank, a percent sign and letters, and delimiters of one and of two
    // characters. None contains a digit, which could not be told from the fields.
    const char* delimiters[] = {"/", ".", ". ", "-", "%", "ab"};
    for (int order = 0; order < 3; ++order) {
        for (const char* d : delimiters) {
            PelcDateSettings s;
            s.order = order;
            s.delimiter = d;
            for (int y : {1, 97, 1900, 2000, 9999}) {
                for (int m : {1, 2, 12}) {
                    std::string text;
                    // Day 28 exists in all the months used, February included, so composing does
                    // not lower it and the date read back can equal the one put in.
                    ASSERT_TRUE(BuildDateText(y, m, 28, s, &text));
                    int ry = 0, rm = 0, rd = 0;
                    ReadDateValue(text.c_str(), s, nullptr, &ry, &rm, &rd);
                    EXPECT_EQ(ry, y) << text;
                    EXPECT_EQ(rm, m) << text;
                    EXPECT_EQ(rd, 28) << text;
                }
            }
        }
    }
}

// Double-byte characters: a trail byte that equals a boundary is no boundary.
TEST(ReadField, TrailBytesAreNoBoundaries)
{
    // The braces clear the whole table first, so only bytes 0x81 to 0x9F count as lead bytes.
    PelcLeadBytes lead{};
    for (int b = 0x81; b <= 0x9F; ++b)
        lead.isLead[b] = true;
    PelcDateSettings date;
    date.delimiter = "@";
    // Without a table the "@" after byte 0x81 is a boundary and position 1 is 12. With the table
    // the two bytes form one character, the first boundary is the "@" after 12, and position 1 is
    // 34.
    EXPECT_EQ(ReadDateField("\x81@12@34", 1, date, nullptr), 12);
    EXPECT_EQ(ReadDateField("\x81@12@34", 1, date, &lead), 34);
    EXPECT_EQ(ReadDateField("12@\x81", 1, date, &lead), 0);  // a lone lead byte at the end

    PelcTimeSettings time = TimeSettings(0, 1, 0);
    time.delimiter = "A";
    time.amText = "\x8c\xdf\x91\x41";  // a designator whose trail byte is the delimiter
    time.pmText = "\x8c\xdf\x8c\xe3";
    // The designator follows the time here, whatever was passed to TimeSettings above. Hour 0 is
    // thus written as 12, "A", 04, a blank and the four designator bytes, the last of which looks
    // like another delimiter.
    time.markPosition = 0;
    for (int hour : {0, 11, 12, 13, 23}) {
        std::string text;
        ASSERT_TRUE(BuildTimeText(hour, 4, 0, time, &text));
        int h = -1, m = -1;
        ReadTimeValue(text.c_str(), time, &lead, &h, &m, nullptr);
        EXPECT_EQ(h, hour) << text;
        EXPECT_EQ(m, 4) << text;
    }
}

// Default formats -----------------------------------------------------------------

TEST(DefaultFormat, DateAndTime)
{
    struct DateCase {
        int order;
        const char* delimiter;
        const char* format;
    };
    // A percent sign in the delimiter is doubled because the result is a format string: "%d"
    // becomes "%%d" and prints as "%d" again. An order without a layout gives an empty format, in
    // line with the empty text of BuildDateText.
    for (const DateCase& c : {DateCase{0, "/", "%#m/%#d/%#Y"}, DateCase{1, ".", "%#d.%#m.%#Y"},
                              DateCase{2, ". ", "%#Y. %#m. %#d"}, DateCase{2, "%", "%#Y%%%#m%%%#d"},
                              DateCase{0, "%d", "%#m%%d%#d%%d%#Y"}, DateCase{3, "/", ""}}) {
        PelcDateSettings s;
        s.order = c.order;
        s.delimiter = c.delimiter;
        EXPECT_EQ(DefaultDateFormat(s), c.format);
    }
    struct TimeCase {
        int clock, mark;
        BOOL seconds;
        const char* delimiter;
        const char* format;
    };
    // The default format ignores the mark position and the seconds flag: the first two rows differ
    // in both and give the same result. Clock 2 gives an empty format, although BuildTimeText
    // treats such a clock like the 24-hour one.
    for (const TimeCase& c : {TimeCase{0, 0, 1, ":", "%#I:%#M:%#S %p"}, TimeCase{0, 1, 0, ":", "%#I:%#M:%#S %p"},
                              TimeCase{1, 0, 0, ".", "%#H.%#M.%#S"}, TimeCase{1, 0, 1, "%", "%#H%%%#M%%%#S"},
                              TimeCase{2, 0, 1, ":", ""}}) {
        PelcTimeSettings s = TimeSettings(c.clock, c.mark, c.seconds);
        s.delimiter = c.delimiter;
        EXPECT_EQ(DefaultTimeFormat(s), c.format);
    }
}

}  // namespace

// Steps under limits 100 to 200, each row one step: before, after, direction, kept.
TEST(StepWithinLimits, StopsAtTheLimitsAndRefusesWrapsOutside)
{
    struct Case {
        int before, after, dir, kept;
    };
    // The direction is what tells a step from a wrap: a step up that ends lower than it began has
    // wrapped. Both 200 to 150 and 190 to 150 are such wraps, but only the one that starts at the
    // limit is refused.
    const Case cases[] = {
        {150, 151, +1, 151},  // inside: the field rules' value
        {199, 205, +1, 200},  // past the highest upwards: stops there
        {101, 95, -1, 100},   // past the lowest downwards
        {200, 150, +1, 200},  // at the highest a step up (a wrap) does nothing
        {100, 150, -1, 100},  // at the lowest a step down neither
        {190, 150, +1, 150},  // a wrap that lands inside is kept
        {110, 250, -1, 110},  // a wrap that would land outside is not made
        {300, 290, -1, 200},  // from outside (typed, not yet left) to the nearest limit
        {50, 60, +1, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelcStepWithinLimits(c.before, c.after, c.dir, 100, 200), c.kept) << c.before << " to " << c.after;
}

TEST(StepWithinLimits, RanksReadBack)
{
    int y = 0, m = 0, d = 0;
    // A rank packs the parts into one integer, the largest part first, so ranks compare in
    // calendar order and can serve as limits: 19971231 is below 19980101. Unpacking must return
    // the same parts.
    PelcDateOfRank(PelcDateRank(1997, 12, 31), &y, &m, &d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 19971231);
    EXPECT_LT(PelcDateRank(1997, 12, 31), PelcDateRank(1998, 1, 1));
    int h = 0, mi = 0, s = 0;
    PelcTimeOfRank(PelcTimeRank(23, 59, 58), &h, &mi, &s);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 235958);
}

TEST(StepPolicy, CarryingStepsMoveIntoTheNextLargerField)
{
    struct Case {
        int kind, delta;
        int y, m, d;
        int expected;  // yyyymmdd
    };
    // A day step walks through the real month lengths: 1 January 1997 plus 40 is day 41, less 31
    // for January, so 10 February. Month and year steps keep the day where they can and lower it
    // otherwise, as from 29 February 1996 to 28 February 1997. A step beyond year 1 or 9999 leaves
    // the date at the end it has reached.
    const Case cases[] = {
        {PELC_DATE_FIELD_DAY, +1, 1997, 1, 31, 19970201},
        {PELC_DATE_FIELD_DAY, -1, 1997, 3, 1, 19970228},
        {PELC_DATE_FIELD_DAY, -1, 1996, 3, 1, 19960229},   // a leap year
        {PELC_DATE_FIELD_DAY, -1, 1900, 3, 1, 19000228},   // a century that is not one
        {PELC_DATE_FIELD_DAY, +1, 1999, 12, 31, 20000101},
        {PELC_DATE_FIELD_DAY, +40, 1997, 1, 1, 19970210},
        {PELC_DATE_FIELD_DAY, +1, 1997, 4, 31, 19970501},  // a typed 31 April counts as 30
        {PELC_DATE_FIELD_DAY, +1, 9999, 12, 31, 99991231}, // the calendar's ends
        {PELC_DATE_FIELD_DAY, -1, 1, 1, 1, 10101},
        {PELC_DATE_FIELD_MONTH, +1, 1997, 12, 5, 19980105},
        {PELC_DATE_FIELD_MONTH, -1, 1997, 1, 5, 19961205},
        {PELC_DATE_FIELD_MONTH, +1, 1997, 1, 31, 19970228}, // the day lowered to the month's last
        {PELC_DATE_FIELD_MONTH, +1, 9999, 12, 5, 99991205},
        {PELC_DATE_FIELD_YEAR, +1, 1996, 2, 29, 19970228},
        {PELC_DATE_FIELD_YEAR, +1, 9999, 2, 5, 99990205},
        {PELC_DATE_FIELD_DAY, +1, 0, 0, 0, 10102},          // an empty text counts as 1 January 1
    };
    for (const Case& c : cases) {
        // The step is made in place, so it gets copies and the failure message can still show the
        // starting date.
        int y = c.y, m = c.m, d = c.d;
        PelcCarryDate(c.kind, c.delta, &y, &m, &d);
        EXPECT_EQ(PelcDateRank(y, m, d), c.expected) << c.kind << " " << c.delta << " " << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(StepPolicy, CarryingTimeStepsStayWithinTheDayAndStoppingStepsAtTheEnds)
{
    struct Case {
        int kind, delta;
        int h, m, s;
        int expected;  // hhmmss
    };
    // A carry changes the larger field and leaves smaller ones alone: 11:00:30 less one minute is
    // 10:59:30. A step that would cross midnight is dropped whole, so 23:30 plus one hour stays
    // 23:30. The designator has no step of its own here and leaves the time unchanged.
    const Case cases[] = {
        {PELC_TIME_FIELD_SECOND, +1, 10, 59, 59, 110000},
        {PELC_TIME_FIELD_MINUTE, -1, 11, 0, 30, 105930},
        {PELC_TIME_FIELD_HOUR, +1, 11, 30, 0, 123000},
        {PELC_TIME_FIELD_HOUR, +1, 23, 30, 0, 233000},   // past midnight: not made
        {PELC_TIME_FIELD_SECOND, -1, 0, 0, 0, 0},
        {PELC_TIME_FIELD_DESIGNATOR, +1, 9, 0, 0, 90000},
    };
    for (const Case& c : cases) {
        int h = c.h, m = c.m, s = c.s;
        PelcCarryTime(c.kind, c.delta, &h, &m, &s);
        EXPECT_EQ(h * 10000 + m * 100 + s, c.expected) << c.kind << " " << c.delta << " " << c.h << ":" << c.m;
    }
    // The arguments are value, step, lowest and highest. A step that would pass a limit ends on it
    // instead of wrapping: 2 less 5 gives 1, not a value near 31.
    EXPECT_EQ(PelcStepStopping(31, +1, 1, 31), 31);
    EXPECT_EQ(PelcStepStopping(2, -5, 1, 31), 1);
    EXPECT_EQ(PelcStepStopping(INT_MAX, +1, 1, 9999), 9999);  // no overflow on the way
    EXPECT_EQ(PelcStepStopping(5, +3, 1, 31), 8);
}
