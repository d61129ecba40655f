// The date and time controls in a UTF-8 process, where the locales' texts
// come whole: Taiwan (上午/下午, six bytes each, before the time), Greek
// (π.μ./μ.μ., two bytes a letter, after it), Arabic (a right-to-left mark,
// three bytes, in its date delimiter) and a Japanese clock set to 12 hours
// with SetFormat (午前/午後 before the time). Clicks select the field under
// the pointer, digits, arrows and typed letters work on whole fields, and the
// values read back stay right. Selections are read in the edit's own
// positions (support/dbcstext.h).
#include "designatorfirst.h"

#include "pelc/datetime/pelcdtfld_parse.h"
#include "support/beeps.h"
#include "unicodeclip.h"

#include <string>

using namespace dtctest;
using pelctest::AnsiOf;

namespace {

const std::wstring kTwAm = L"\x4E0A\x5348", kTwPm = L"\x4E0B\x5348";  // 上午 下午
const std::wstring kJaAm = L"\x5348\x524D", kJaPm = L"\x5348\x5F8C";  // 午前 午後

class Utf8Dtc : public DtcTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the program links the UTF-8 manifest";
        DtcTest::SetUp();
    }
    void Locale(LCID lcid)
    {
        dlg.m_date.DateInitByLocale(lcid);
        dlg.m_time.TimeInitByLocale(lcid);
        pelctest::PumpUntilIdle();
    }
};

// 上午 is 6 bytes, the separator 1: the hour starts at byte 7, the minute at
// 10, the second at 13.
TEST_F(Utf8Dtc, TaiwanDesignatorBeforeTheTime)
{
    Locale(0x0404);
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), AnsiOf(kTwPm + L" 01:05:09"));
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 7, 1, "", L"", kTwPm + L" 01:05:09", L"01", 13, 5, 9},
        {13, 8, 1, "3", L"", kTwPm + L" 03:05:09", L"03", 15, 5, 9},
        {13, 10, 1, "{D}", L"", kTwPm + L" 01:04:09", L"04", 13, 4, 9},
        {13, 13, 1, "59", L"", kTwPm + L" 01:05:59", L"59", 13, 5, 59},
        {11, 0, 3, "{R}{U}", L"", kTwPm + L" 12:05:09", L"12", 12, 5, 9},
        {13, 3, 3, "{U}", L"", kTwAm + L" 01:05:09", kTwAm, 1, 5, 9},
        {13, 3, 3, "{R}{R}{R}{R}{L}", L"", kTwPm + L" 01:05:09", L"05", 13, 5, 9},
        {13, 13, 1, "{L}{L}{L}{L}", L"", kTwPm + L" 01:05:09", kTwPm, 13, 5, 9},
    });
}

// A Japanese clock set to 12 hours with SetFormat: Wine's data gives the
// locale 24 hours and no designators of its own, so the clock shows the
// library's; the Japanese date around it and the fields stay whole.
TEST_F(Utf8Dtc, JapaneseTwelveHourClockBySetFormat)
{
    Locale(0x0411);
    dlg.m_time.SetFormat(0);
    pelctest::PumpUntilIdle();
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), "01:05:09 PM");
    EXPECT_EQ(TextOf(DateEdit()), "1997/02/05");
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 1, 1, "3", L"", L"03:05:09 PM", L"03", 15, 5, 9},
        {13, 9, 1, "{U}", L"", L"01:05:09 AM", L"AM", 1, 5, 9},
        {13, 3, 1, "{L}{D}", L"", L"12:05:09 PM", L"12", 12, 5, 9},
    });
}

// 午前 and 午後 (six bytes each, the same first character) as designators of
// the field model in UTF-8: before and after the time, every byte of a
// designator lies in its field, the hour's field starts after the
// separator, and each reads back as morning or afternoon.
TEST_F(Utf8Dtc, JapaneseDesignatorsAreWholeFieldsOfTheFieldModel)
{
    const std::string am = AnsiOf(kJaAm), pm = AnsiOf(kJaPm);
    const PelcLeadBytes* chars = PelcAnsiLeadBytes();
    for (int mark : {0, 1}) {
        PelcTimeSettings s;
        s.amText = am;
        s.pmText = pm;
        s.markPosition = mark;
        for (int hour : {1, 13}) {
            std::string text;
            ASSERT_TRUE(BuildTimeText(hour, 5, 9, s, &text));
            const PelcFieldLayout layout = PelcTimeFieldLayout(s, chars);
            const int designator = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s);
            int start = 0, end = 0;
            ASSERT_TRUE(PelcFieldSpanAt(text, designator, layout, &start, &end));
            EXPECT_EQ(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), hour < 12 ? am : pm);
            for (int at = start; at < end; ++at) {
                int s2 = 0, e2 = 0;
                ASSERT_TRUE(PelcFieldSpanOfChar(text, at, layout, &s2, &e2));
                EXPECT_EQ(std::make_pair(s2, e2), std::make_pair(start, end)) << "mark " << mark << " byte " << at;
            }
            ASSERT_TRUE(PelcFieldSpanAt(text, GetTimeFieldPosition(PELC_TIME_FIELD_HOUR, s), layout, &start, &end));
            EXPECT_EQ(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), "01");
            int h = -1, m = -1, sec = -1;
            ReadTimeValue(text, s, chars, &h, &m, &sec);
            EXPECT_EQ(h, hour) << text;
        }
    }
}

// π.μ. and μ.μ. after the time: two bytes a letter, dots inside.
TEST_F(Utf8Dtc, GreekDesignatorAfterTheTime)
{
    Locale(0x0408);
    const std::wstring am = L"\x03C0.\x03BC.", pm = L"\x03BC.\x03BC.";
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ASSERT_EQ(TextOf(TimeEdit()), AnsiOf(L"01:05:09 " + pm));
    int h = -1, m = -1, s = -1;
    dlg.m_time.GetTime(&h, &m, &s);
    EXPECT_EQ(h, 13) << "the afternoon reads back";
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 0, 1, "3", L"", L"03:05:09 " + pm, L"03", 15, 5, 9},
        {13, 9, 2, "", L"", L"01:05:09 " + pm, pm, 13, 5, 9},
        {13, 11, 1, "{U}", L"", L"01:05:09 " + am, am, 1, 5, 9},
        {13, 9, 2, "{L}", L"", L"01:05:09 " + pm, L"09", 13, 5, 9},
    });
}

// The Arabic date "05‏/02‏/1997": the delimiter is a right-to-left mark and a
// slash (four bytes); the month starts at byte 6, the year at 12.
TEST_F(Utf8Dtc, ArabicDateWithARightToLeftMark)
{
    Locale(0x0401);
    const std::wstring mark = L"\x200F/";
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ASSERT_EQ(TextOf(DateEdit()), AnsiOf(L"05" + mark + L"02" + mark + L"1997"));
    struct Case {
        int clickAt;
        const char* keys;
        std::wstring text;
        std::wstring selected;
        int year, month, day;
    };
    const Case cases[] = {
        {6, "", L"05" + mark + L"02" + mark + L"1997", L"02", 1997, 2, 5},
        {7, "11", L"05" + mark + L"11" + mark + L"1997", L"11", 1997, 11, 5},
        {0, "{R}", L"05" + mark + L"02" + mark + L"1997", L"02", 1997, 2, 5},
        {12, "{L}{U}", L"05" + mark + L"03" + mark + L"1997", L"03", 1997, 3, 5},
        {13, "2024", L"05" + mark + L"02" + mark + L"2024", L"2024", 2024, 2, 5},
        {6, "{R}{R}", L"05" + mark + L"02" + mark + L"1997", L"1997", 1997, 2, 5},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        const std::string what = "click " + std::to_string(c.clickAt) + " keys " + c.keys;
        EXPECT_EQ(TextOf(DateEdit()), AnsiOf(c.text)) << what;
        EXPECT_EQ(pelctest::SelectedBytesText(DateEdit()), AnsiOf(c.selected)) << what;
        int y = 0, m = 0, d = 0;
        dlg.m_date.GetDate(&y, &m, &d);
        EXPECT_EQ(y, c.year) << what;
        EXPECT_EQ(m, c.month) << what;
        EXPECT_EQ(d, c.day) << what;
    }
}

// A character of several bytes reaches an ANSI window as one WM_CHAR per
// byte, the way the platform hands over a double-byte one. (Wine 8 hands an
// ANSI window of a UTF-8 process a typed 下 as '?', so the bytes are posted
// here as the platform posts them.) The editor takes them as one character:
// 下 and 上 share their first two bytes; π (two bytes) is only in the
// Greek morning; 中 and ϊ are in no designator, though their first bytes
// start one.
TEST_F(Utf8Dtc, ACharacterOfSeveralBytesPicksItsDesignator)
{
    struct Case {
        LCID lcid;
        std::wstring am, pm;
        int hour;
        std::wstring typed;
        int readHour;
    };
    const Case cases[] = {
        {0x0404, kTwAm, kTwPm, 1, L"\x4E0B", 13},
        {0x0404, kTwAm, kTwPm, 13, L"\x4E0A", 1},
        {0x0408, L"\x03C0.\x03BC.", L"\x03BC.\x03BC.", 13, L"\x03C0", 1},
        // In neither designator, though their first bytes are: nothing changes.
        {0x0404, kTwAm, kTwPm, 13, L"\x4E2D", 13},                             // 中
        {0x0408, L"\x03C0.\x03BC.", L"\x03BC.\x03BC.", 13, L"\x03CA", 13},  // ϊ
    };
    for (const Case& c : cases) {
        Locale(c.lcid);
        ASSERT_TRUE(dlg.m_time.SetTime(c.hour, 5, 9));
        const std::string text = TextOf(TimeEdit());
        const std::string designator = AnsiOf(c.hour < 12 ? c.am : c.pm);
        const size_t at = text.find(designator);
        ASSERT_NE(at, std::string::npos) << text;
        ClickChar(TimeEdit(), static_cast<int>(at), static_cast<int>(PelcCharLen(text, at, PelcProcessChars())));
        ASSERT_EQ(pelctest::SelectedBytesText(TimeEdit()), designator);
        for (unsigned char byte : AnsiOf(c.typed))
            ::PostMessageA(TimeEdit(), WM_CHAR, byte, 1);
        pelctest::PumpUntilIdle();
        int h = -1, m = -1, s = -1;
        dlg.m_time.GetTime(&h, &m, &s);
        EXPECT_EQ(h, c.readHour) << AnsiOf(c.typed);
        EXPECT_EQ(pelctest::SelectedBytesText(TimeEdit()), AnsiOf(c.readHour < 12 ? c.am : c.pm)) << AnsiOf(c.typed);
    }
}

// A whole time pasted from a clipboard that holds Unicode text, as other
// programs leave it: the designator comes in UTF-8, not as question marks.
TEST_F(Utf8Dtc, AWholeTaiwanTimeIsPastedFromUnicodeText)
{
    Locale(0x0404);
    dlg.m_time.EnablePaste(TRUE);
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ClickChar(TimeEdit(), 7);
    pelctest::BeepCounter beeps;
    ASSERT_TRUE(utf8test::SetClipboardUnicode(TimeEdit(), AnsiOf(kTwAm + L" 03:04:05")));
    pelctest::PressKey('V', pelctest::Modifiers::Ctrl);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(kTwAm + L" 03:04:05"));
    EXPECT_EQ(dlg.m_time.GetHour(), 3);
    if (beeps.Hooked()) {
        EXPECT_TRUE(beeps.Beeps().empty());
    }
}

}  // namespace
