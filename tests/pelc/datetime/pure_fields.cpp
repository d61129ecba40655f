// The editors' field rules over their text: field spans and the field of a
// position or a clicked character (empty and multi-byte boundaries, a
// designator holding the separator, lead bytes against a single-byte code
// page), the shifting digit rule, stepping with its cut and wrap, and that
// no scan hangs on an empty boundary.
#include "pelc/datetime/pelcdtfld_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

std::pair<int, int> SpanAt(const std::string& text, int position, const PelcFieldLayout& layout)
{
    int s = -1, e = -1;
    if (!PelcFieldSpanAt(text, position, layout, &s, &e))
        return {-1, -1};
    return {s, e};
}

std::pair<int, int> SpanOfChar(const std::string& text, int offset, const PelcFieldLayout& layout)
{
    int s = -1, e = -1;
    if (!PelcFieldSpanOfChar(text, offset, layout, &s, &e))
        return {-1, -1};
    return {s, e};
}

TEST(FieldSpans, DateFieldsByPositionAndByCharacter)
{
    PelcDateSettings s;
    s.delimiter = ". ";
    const PelcFieldLayout layout = PelcDateFieldLayout(s, nullptr);
    const std::string text = "1997. 02. 05";
    EXPECT_EQ(SpanAt(text, 0, layout), std::make_pair(0, 4));
    EXPECT_EQ(SpanAt(text, 1, layout), std::make_pair(6, 8));
    EXPECT_EQ(SpanAt(text, 2, layout), std::make_pair(10, 12));
    EXPECT_EQ(SpanAt(text, 3, layout), std::make_pair(-1, -1));
    const PelcDateSettings slash;
    EXPECT_EQ(SpanAt("02/05/", 2, PelcDateFieldLayout(slash, nullptr)), std::make_pair(-1, -1));
    EXPECT_EQ(SpanAt("", 0, layout), std::make_pair(-1, -1));
    // A click on either byte of the delimiter selects the field to its right.
    EXPECT_EQ(SpanOfChar(text, 4, layout), std::make_pair(6, 8));
    EXPECT_EQ(SpanOfChar(text, 5, layout), std::make_pair(6, 8));
    EXPECT_EQ(SpanOfChar(text, 3, layout), std::make_pair(0, 4));
    EXPECT_EQ(SpanOfChar(text, 12, layout), std::make_pair(-1, -1));
    EXPECT_EQ(SpanOfChar("02/", 2, PelcDateFieldLayout(slash, nullptr)), std::make_pair(3, 3));
    // The field of a selection start: the boundaries that begin before it.
    EXPECT_EQ(PelcFieldIndexAt(text, 0, layout), 0);
    EXPECT_EQ(PelcFieldIndexAt(text, 4, layout), 0);
    EXPECT_EQ(PelcFieldIndexAt(text, 5, layout), 1);
    EXPECT_EQ(PelcFieldIndexAt(text, 10, layout), 2);
    EXPECT_EQ(PelcFieldIndexAt(text, 99, layout), 2);
}

TEST(FieldSpans, AnEmptyDelimiterIsNoBoundary)
{
    PelcDateSettings s;
    s.delimiter.clear();
    const PelcFieldLayout layout = PelcDateFieldLayout(s, nullptr);
    EXPECT_EQ(layout.boundaryCount, 0);
    EXPECT_EQ(SpanAt("02051997", 0, layout), std::make_pair(0, 8));
    EXPECT_EQ(SpanAt("02051997", 1, layout), std::make_pair(-1, -1));
    EXPECT_EQ(PelcFieldIndexAt("02051997", 5, layout), 0);
    EXPECT_EQ(SpanOfChar("02051997", 7, layout), std::make_pair(0, 8));
}

TEST(FieldSpans, TimeDesignatorsAsWholeFields)
{
    PelcTimeSettings s;
    s.amText = "a. m.";
    s.pmText = "p. m.";
    const PelcFieldLayout layout = PelcTimeFieldLayout(s, nullptr);
    const std::string text = "01:05:09 p. m.";
    EXPECT_EQ(SpanAt(text, 3, layout), std::make_pair(9, 14));
    EXPECT_EQ(SpanOfChar(text, 11, layout), std::make_pair(9, 14));  // the space inside the designator
    EXPECT_EQ(SpanOfChar(text, 8, layout), std::make_pair(9, 14));   // the separator
    s.markPosition = 1;
    const PelcFieldLayout before = PelcTimeFieldLayout(s, nullptr);
    const std::string first = "a. m. 01:05:09";
    EXPECT_EQ(SpanAt(first, 0, before), std::make_pair(0, 5));
    EXPECT_EQ(SpanAt(first, 1, before), std::make_pair(6, 8));
    EXPECT_EQ(PelcFieldIndexAt(first, 6, before), 1);
    EXPECT_EQ(SpanOfChar(first, 2, before), std::make_pair(0, 5));
}

// A character whose first byte is 0x80 or above is two positions only where
// that byte leads a double-byte character of the code page.
TEST(FieldSpans, HighBytesCountTwoOnlyAsLeadBytes)
{
    PelcLeadBytes dbcs{};
    dbcs.isLead[0xE0] = true;
    PelcTimeSettings s;
    s.amText = "\xE0";  // one high byte followed by the separator
    s.markPosition = 1;
    const std::string text = "\xE0 01:05:09";
    const PelcFieldLayout single = PelcTimeFieldLayout(s, nullptr);
    EXPECT_EQ(PelcCharBytes(text, 0, nullptr), 1);
    EXPECT_EQ(SpanAt(text, 1, single), std::make_pair(2, 4));
    EXPECT_EQ(SpanOfChar(text, 1, single), std::make_pair(2, 4));
    // Read as a lead byte, the high byte would take the separator with it,
    // and the hour would be lost in the first field.
    EXPECT_EQ(PelcCharBytes(text, 0, &dbcs), 2);
    PelcTimeSettings other = s;
    other.amText = "AM";
    other.pmText = "PM";
    EXPECT_EQ(SpanAt(text, 0, PelcTimeFieldLayout(other, nullptr)), std::make_pair(0, 1));
    EXPECT_EQ(SpanAt(text, 0, PelcTimeFieldLayout(other, &dbcs)), std::make_pair(0, 4));
    EXPECT_EQ(PelcCharBytes("\xE0", 0, &dbcs), 1);  // a lead byte at the very end stands alone
}

TEST(ShiftDigit, TwoDigitFields)
{
    struct Case {
        const char* selected;
        char digit;
        int lo, hi;
        const char* result;
    };
    const Case cases[] = {
        {"01", '2', 1, 12, "12"}, {"12", '5', 1, 12, "05"}, {"00", '0', 1, 31, "00"}, {"30", '1', 1, 31, "01"},
        {"03", '1', 1, 31, "31"}, {"", '5', 1, 12, "05"},   {"05", '2', 1, 12, "02"}, {"13", '2', 0, 23, "02"},
        {"01", '3', 0, 23, "13"}, {"12", '0', 1, 12, "00"}, {"xy", '7', 0, 59, "07"}, {"", '1', 0, 0, "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelcShiftDigit(c.selected, c.digit, PelcFieldWidth::TwoDigits, c.lo, c.hi), c.result)
            << c.selected << " + " << c.digit;
}

TEST(ShiftDigit, TheYearKeepsFourDigits)
{
    struct Case {
        const char* selected;
        char digit;
        const char* result;
    };
    const Case cases[] = {
        {"1997", '2', "9972"}, {"9972", '0', "9720"}, {"9720", '2', "7202"}, {"7202", '4', "2024"},
        {"0005", '3', "0053"}, {"0053", '1', "0531"}, {"0531", '9', "5319"}, {"0000", '0', "0000"},
        {"", '5', "0005"},     {"0123", '4', "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelcShiftDigit(c.selected, c.digit, PelcFieldWidth::FourDigits, 1, 9999), c.result)
            << c.selected << " + " << c.digit;
}

TEST(StepValue, CutsTowardsZeroThenWraps)
{
    struct Case {
        int cur, delta, lo, hi;
        int result;
        bool wrapped;
    };
    const Case cases[] = {
        {31, 1, 1, 31, 1, true},   {1, -1, 1, 12, 12, true},     {9999, 1, 1, 9999, 1, true},
        {29, 5, 1, 31, 31, false}, {31, 5, 1, 31, 1, true},      {3, -5, 1, 12, 1, false},
        {12, -5, 1, 12, 7, false}, {5, 0, 1, 12, 1, true},       {0, 1, 1, 31, 1, false},
        {0, -1, 1, 31, 1, true},   {INT_MAX, 1, 1, 31, 1, true}, {INT_MIN, -1000, 0, 59, 0, true},
        {40, -3, 1, 31, 1, true},  {59, 1, 0, 59, 0, true},      {0, -1, 0, 59, 59, true},
    };
    for (const Case& c : cases) {
        bool wrapped = false;
        EXPECT_EQ(PelcStepValue(c.cur, c.delta, c.lo, c.hi, &wrapped), c.result) << c.cur << " + " << c.delta;
        EXPECT_EQ(wrapped, c.wrapped) << c.cur << " + " << c.delta;
    }
}

TEST(RenderField, WidthsAndLeadingNumbers)
{
    EXPECT_EQ(PelcRenderField(5, PelcFieldWidth::TwoDigits), "05");
    EXPECT_EQ(PelcRenderField(12, PelcFieldWidth::TwoDigits), "12");
    EXPECT_EQ(PelcRenderField(5, PelcFieldWidth::FourDigits), "0005");
    EXPECT_EQ(PelcRenderField(97, PelcFieldWidth::FourDigits), "0097");
    EXPECT_EQ(PelcLeadingNumber(" 12ab"), 12);
    EXPECT_EQ(PelcLeadingNumber("-7"), -7);
    EXPECT_EQ(PelcLeadingNumber("99999999999"), INT_MAX);
    EXPECT_EQ(PelcLeadingNumber(""), 0);
}

}  // namespace
