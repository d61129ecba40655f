// The locale rules under code page 932: ja-JP settings from GetLocaleInfoA,
// double-byte designators through composition and the field readers (a trail
// byte equal to a boundary stays inside its character), COleDateTime in the
// user's default locale, and GetLanguageFile for a Japanese user.
#include <pelc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const LCID kJaJp = 0x0411;

std::string LocaleText(LCID lcid, LCTYPE item)
{
    char buffer[100] = {};
    EXPECT_GT(GetLocaleInfoA(lcid, item, buffer, sizeof buffer), 0) << "item " << item;
    return buffer;
}

TEST(CodePage932, TheProcessRunsInCodePage932)
{
    ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8 (the locale must be generated)";
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    EXPECT_TRUE(lead->isLead[0x81]);
    EXPECT_TRUE(lead->isLead[0x9F]);
    EXPECT_TRUE(lead->isLead[0xE0]);
    EXPECT_FALSE(lead->isLead[0x41]);
    EXPECT_FALSE(lead->isLead[0xA5]);  // a single-byte katakana
}

TEST(CodePage932, JapaneseSettings)
{
    PelcDateSettings date;
    DateSettingsFromLocale(kJaJp, &date);
    EXPECT_EQ(date.order, std::atoi(LocaleText(kJaJp, LOCALE_IDATE).c_str()));
    EXPECT_EQ(date.delimiter, LocaleText(kJaJp, LOCALE_SDATE));

    PelcTimeSettings time;
    TimeSettingsFromLocale(kJaJp, &time);
    EXPECT_EQ(time.clock, std::atoi(LocaleText(kJaJp, LOCALE_ITIME).c_str()));
    EXPECT_EQ(time.delimiter, LocaleText(kJaJp, LOCALE_STIME));
    EXPECT_EQ(time.separator, time.clock == 0 ? " " : "");
    if (time.clock == 0) {
        EXPECT_EQ(time.amText, LocaleText(kJaJp, LOCALE_S1159));
        EXPECT_EQ(time.pmText, LocaleText(kJaJp, LOCALE_S2359));
    }
}

// The Japanese designators on the 12-hour clock, before and after the time.
TEST(CodePage932, DoubleByteDesignatorsReadBack)
{
    const std::string am = LocaleText(kJaJp, LOCALE_S1159);
    const std::string pm = LocaleText(kJaJp, LOCALE_S2359);
    ASSERT_TRUE(PelcAnsiLeadBytes()->isLead[static_cast<unsigned char>(am[0])]) << "a double-byte designator";
    for (int mark : {0, 1}) {
        PelcTimeSettings s;
        s.amText = am;
        s.pmText = pm;
        s.markPosition = mark;
        for (int hour : {0, 11, 12, 13, 23}) {
            std::string text;
            ASSERT_TRUE(BuildTimeText(hour, 59, 1, s, &text));
            EXPECT_EQ(text.find(hour < 12 ? am : pm), mark == 0 ? text.size() - am.size() : 0u) << text;
            int h = -1, m = -1, sec = -1;
            ReadTimeValue(text.c_str(), s, PelcAnsiLeadBytes(), &h, &m, &sec);
            EXPECT_EQ(h, hour) << text;
            EXPECT_EQ(m, 59) << text;
            EXPECT_EQ(sec, 1) << text;
            EXPECT_EQ(ReadTimeField(text.c_str(), GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s), s),
                      hour < 12 ? 0 : 1);
        }
    }
}

// A delimiter equal to the trail byte of a character: "\\" (0x5C) is the
// trail byte of many code page 932 characters ("\x95\x5C"). Read with the
// code page's lead bytes, the character stays whole.
TEST(CodePage932, TrailByteIsNoDelimiter)
{
    PelcDateSettings date;
    date.delimiter = "\\";
    const char* text = "\x95\x5C\\12\\7";
    EXPECT_EQ(ReadDateField(text, 1, date), 12);
    EXPECT_EQ(ReadDateField(text, 2, date), 7);
    EXPECT_EQ(ReadDateField(text, 1, date, nullptr), 0);  // byte by byte the trail byte splits it

    PelcTimeSettings time;
    time.amText = LocaleText(kJaJp, LOCALE_S1159);
    time.pmText = LocaleText(kJaJp, LOCALE_S2359);
    time.delimiter = "\\";
    for (int hour : {0, 12, 13}) {
        std::string built;
        ASSERT_TRUE(BuildTimeText(hour, 7, 8, time, &built));
        const std::string typed = "\x95\x5C" + built;  // a stray character before the hour
        EXPECT_EQ(ReadTimeField(typed.c_str(), 1, time), 7) << typed;
        EXPECT_EQ(ReadTimeField(typed.c_str(), 3, time), hour < 12 ? 0 : 1) << typed;
    }
}

TEST(CodePage932, OleDateTimeInTheUserLocale)
{
    ASSERT_EQ(PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())), LANG_JAPANESE);
    const COleDateTime value(1997, 2, 5, 13, 5, 9);
    const CString text = value.Format();
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(text)) << text.GetString();
    EXPECT_EQ(parsed, value);

    PelcDateSettings date;
    DateSettingsFromLocale(kJaJp, &date);
    const CString dateText = value.Format(DefaultDateFormat(date).c_str());
    ASSERT_TRUE(parsed.ParseDateTime(dateText, VAR_DATEVALUEONLY)) << dateText.GetString();
    EXPECT_EQ(parsed.GetYear(), 1997);
    EXPECT_EQ(parsed.GetMonth(), 2);
    EXPECT_EQ(parsed.GetDay(), 5);

    EXPECT_FALSE(parsed.ParseDateTime("\x8c\xdf\x91\x4f"));  // a designator alone is no date
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
}

TEST(CodePage932, LanguageFileOfAJapaneseUser)
{
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE);
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("peltpd", "bmp")), "peltpdja.bmp");
}

}  // namespace
