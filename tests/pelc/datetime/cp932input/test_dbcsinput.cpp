// Double-byte input under code page 932: a full-width digit typed into a
// field is stored as its single-byte digit, a double-byte character that is
// dropped takes its trail byte with it (the trail byte of a full-width 1 is
// "P", which the designator field would otherwise take), the time editor's
// fields count a double-byte designator as two positions, and a Japanese
// 12-hour clock (its designators before the time) takes clicks, typing,
// arrows and the spin on whole fields, and with typing over a time typed
// from the designator on as it is written.
#include "designatorfirst.h"

#include "pelc/datetime/pelcdtfld_parse.h"

#include <vector>

using namespace dtctest;

namespace {

using DbcsInputTest = DtcTest;

TEST_F(DbcsInputTest, TheProcessRunsInCodePage932)
{
    ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8 (the locale must be generated)";
    ASSERT_TRUE(::IsDBCSLeadByte(0x82));
}

TEST_F(DbcsInputTest, FullWidthDigitsAreStoredAsSingleByteDigits)
{
    struct Case {
        const char* what;
        int clickAt;
        std::wstring typed;
        const char* text;
    };
    const Case cases[] = {
        {"month", 0, L"\xFF11\xFF12", "12/05/1997"},
        {"day", 3, L"\xFF13\xFF11", "02/31/1997"},
        {"year", 6, L"\xFF12\xFF10\xFF12\xFF14", "02/05/2024"},
        {"mixed", 0, L"1\xFF11", "11/05/1997"},
        {"a full-width letter is dropped", 0, L"\xFF21", "02/05/1997"},
        {"a dropped letter, then a digit", 0, L"\xFF21" L"3", "03/05/1997"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), c.clickAt);
        pelctest::TypeUnicode(c.typed);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << c.what;
    }
}

TEST_F(DbcsInputTest, TheTrailByteOfADroppedCharacterIsNoKeyOfItsOwn)
{
    // Full-width 1 is 0x82 0x50 in code page 932: its trail byte is "P".
    ASSERT_TRUE(dlg.m_time.SetTime(1, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), "01:05:09 AM");
    ClickChar(TimeEdit(), 9);
    pelctest::TypeUnicode(L"\xFF11");
    EXPECT_EQ(TextOf(TimeEdit()), "01:05:09 AM");
    pelctest::TypeUnicode(L"P");
    EXPECT_EQ(TextOf(TimeEdit()), "01:05:09 PM");
    // In the hour, the full-width 1 is a digit.
    dlg.m_time.SetFormat(1);
    ClickChar(TimeEdit(), 0);
    pelctest::TypeUnicode(L"\xFF11\xFF17");
    EXPECT_EQ(TextOf(TimeEdit()), "17:05:09");
}

// The Japanese designators (two double-byte characters each) before and
// after the time: every byte of a designator lies in the designator field,
// and the field next to it starts right after the separator.
TEST_F(DbcsInputTest, DoubleByteDesignatorsTakeTwoPositionsPerCharacter)
{
    char am[100] = {};
    ASSERT_GT(::GetLocaleInfoA(0x0411, LOCALE_S1159, am, sizeof am), 0);
    ASSERT_TRUE(::IsDBCSLeadByte(static_cast<BYTE>(am[0])));
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    for (int mark : {0, 1}) {
        PelcTimeSettings s;
        s.amText = am;
        s.markPosition = mark;
        std::string text;
        ASSERT_TRUE(BuildTimeText(1, 5, 9, s, &text));
        const PelcFieldLayout layout = PelcTimeFieldLayout(s, lead);
        const int designator = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s);
        int start = 0, end = 0;
        ASSERT_TRUE(PelcFieldSpanAt(text, designator, layout, &start, &end));
        EXPECT_EQ(end - start, static_cast<int>(std::strlen(am))) << "mark " << mark;
        for (int at = start; at < end; at += PelcCharBytes(text, at, lead)) {
            EXPECT_EQ(PelcCharBytes(text, at, lead), 2);
            int s2 = 0, e2 = 0;
            ASSERT_TRUE(PelcFieldSpanOfChar(text, at, layout, &s2, &e2));
            EXPECT_EQ(std::make_pair(s2, e2), std::make_pair(start, end)) << "mark " << mark << " byte " << at;
        }
        const int hour = GetTimeFieldPosition(PELC_TIME_FIELD_HOUR, s);
        ASSERT_TRUE(PelcFieldSpanAt(text, hour, layout, &start, &end));
        EXPECT_EQ(text.substr(start, end - start), "01") << "mark " << mark;
        EXPECT_EQ(ReadTimeField(text.c_str(), designator, s), 0);
    }
}


// A Japanese user who chose a 12-hour clock with the designator first
// ("tt hh:mm:ss" in the regional settings): the designators are two
// double-byte characters each and start with the same one. The setting is
// the user's own, in this test prefix, and is put back afterwards.
class JapaneseTwelveHourTest : public DtcTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8 (the locale must be generated)";
        ASSERT_EQ(GetUserDefaultLCID(), 0x0411ul);
        ASSERT_GT(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, m_format, sizeof m_format), 0);
        ASSERT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, "tt hh:mm:ss"));
        m_changed = true;
        DtcTest::SetUp();
        dlg.m_time.TimeInitByLocale(0x0411);
        pelctest::PumpUntilIdle();
    }
    void TearDown() override
    {
        DtcTest::TearDown();
        if (m_changed) {
            EXPECT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, m_format));
        }
    }

    char m_format[100] = {};
    bool m_changed = false;
};

const std::wstring kGozen = L"\x5348\x524D";  // morning
const std::wstring kGogo = L"\x5348\x5F8C";   // afternoon

// The designator is 4 bytes, the separator 1: the hour starts at byte 5, the
// minute at 8, the second at 11.
TEST_F(JapaneseTwelveHourTest, ClicksTypingAndArrowsWorkOnWholeFields)
{
    using pelctest::AnsiOf;
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), AnsiOf(kGogo + L" 01:05:09"));
    EXPECT_EQ(PelcAnsiEditCounting() == PelcEditCounting::Characters, pelctest::EditCountsCharacters(TimeEdit()));
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 5, 1, "", L"", kGogo + L" 01:05:09", L"01", 13, 5, 9},
        {13, 6, 1, "3", L"", kGogo + L" 03:05:09", L"03", 15, 5, 9},
        {13, 8, 1, "{D}", L"", kGogo + L" 01:04:09", L"04", 13, 4, 9},
        {13, 12, 1, "42", L"", kGogo + L" 01:05:42", L"42", 13, 5, 42},
        {11, 0, 2, "{R}{U}", L"", kGogo + L" 12:05:09", L"12", 12, 5, 9},
        {12, 2, 2, "{R}{D}", L"", kGozen + L" 11:05:09", L"11", 11, 5, 9},
        {13, 2, 2, "{U}", L"", kGozen + L" 01:05:09", kGozen, 1, 5, 9},
        {1, 0, 2, "", L"\x5F8C", kGogo + L" 01:05:09", kGogo, 13, 5, 9},   // the second character of the afternoon
        {13, 0, 2, "", L"\x5348", kGozen + L" 01:05:09", kGozen, 1, 5, 9},  // in both: the morning comes first
        {13, 11, 1, "{L}{L}{L}{L}", L"", kGogo + L" 01:05:09", kGogo, 13, 5, 9},
        {13, 0, 2, "{R}{R}{R}{R}{L}", L"", kGogo + L" 01:05:09", L"05", 13, 5, 9},
    });
    // The spin steps the selected field; leaving keeps the value.
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ClickChar(TimeEdit(), 8);
    ClickSpin(TimeSpin(), true);
    EXPECT_EQ(pelctest::SelectedBytesText(TimeEdit()), "06");
    LeaveToOther();
    EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(kGogo + L" 01:06:09"));
    EXPECT_EQ(dlg.m_time.GetHour(), 13);
    EXPECT_EQ(dlg.m_time.GetMinute(), 6);
}

// With the delimiter move and typing over on, a time typed from its
// double-byte designator on is the time kept: the designator by one of its
// characters, the separator and the delimiters moving on, each field typed
// over; with typing over off the digits shift into the old value.
TEST_F(JapaneseTwelveHourTest, TypingOverFromTheDesignatorKeepsWhatWasTyped)
{
    dlg.m_time.EnableDelimMove(TRUE);
    for (bool over : {true, false}) {
        dlg.m_time.EnableTypeOver(over);
        const std::vector<DesignatorFirstCase> typedOver = {
            {1, 0, 2, "", L"\x5F8C 2:3:4", kGogo + L" 02:03:04", L"04", 14, 3, 4},
            {13, 0, 2, "", L"\x5348 2:3:4", kGozen + L" 02:03:04", L"04", 2, 3, 4},
            {13, 5, 1, "", L"11:4", kGogo + L" 11:04:09", L"04", 23, 4, 9},
        };
        const std::vector<DesignatorFirstCase> shifted = {
            {1, 0, 2, "", L"\x5F8C 2:3:4", kGogo + L" 12:53:04", L"04", 12, 53, 4},
            {13, 0, 2, "", L"\x5348 2:3:4", kGozen + L" 12:53:04", L"04", 0, 53, 4},
            {13, 5, 1, "", L"11:4", kGogo + L" 01:54:09", L"54", 13, 54, 9},
        };
        PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), over ? typedOver : shifted);
    }
}

// A stopping hour goes on past noon with the designator before the time, and
// stops at the day's ends.
TEST_F(JapaneseTwelveHourTest, AStoppingHourGoesPastNoon)
{
    ASSERT_TRUE(dlg.m_time.SetStepPolicy(PELC_STEP_STOP));
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {11, 5, 1, "{U}{U}", L"", kGogo + L" 01:05:09", L"01", 13, 5, 9},
        {13, 5, 1, "{D}{D}", L"", kGozen + L" 11:05:09", L"11", 11, 5, 9},
        {23, 5, 1, "{U}", L"", kGogo + L" 11:05:09", L"11", 23, 5, 9},
        {0, 5, 1, "{D}", L"", kGozen + L" 12:05:09", L"12", 0, 5, 9},
    });
}

}  // namespace
