// Double-byte input under code page 932: a full-width digit typed into a
// field is stored as its single-byte digit, a double-byte character that is
// dropped takes its trail byte with it (the trail byte of a full-width 1 is
// "P", which the designator field would otherwise take), and the time
// editor's fields count a double-byte designator as two positions.
#include "dtcdialog.h"

#include "pelc/datetime/pelcdtfld_parse.h"

#include <vector>

using namespace dtctest;

namespace {

// Types UTF-16 characters as the keyboard's Unicode character events, the
// way an input method hands over what it composed.
void TypeWide(const std::wstring& text)
{
    for (wchar_t ch : text) {
        INPUT events[2] = {};
        for (int i = 0; i < 2; ++i) {
            events[i].type = INPUT_KEYBOARD;
            events[i].ki.wScan = ch;
            events[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, events, sizeof(INPUT));
        pelctest::PumpUntilIdle();
    }
}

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
        TypeWide(c.typed);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << c.what;
    }
}

TEST_F(DbcsInputTest, TheTrailByteOfADroppedCharacterIsNoKeyOfItsOwn)
{
    // Full-width 1 is 0x82 0x50 in code page 932: its trail byte is "P".
    ASSERT_TRUE(dlg.m_time.SetTime(1, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), "01:05:09 AM");
    ClickChar(TimeEdit(), 9);
    TypeWide(L"\xFF11");
    EXPECT_EQ(TextOf(TimeEdit()), "01:05:09 AM");
    TypeWide(L"P");
    EXPECT_EQ(TextOf(TimeEdit()), "01:05:09 PM");
    // In the hour, the full-width 1 is a digit.
    dlg.m_time.SetFormat(1);
    ClickChar(TimeEdit(), 0);
    TypeWide(L"\xFF11\xFF17");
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

}  // namespace
