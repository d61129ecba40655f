// Settings from real locales (GetLocaleInfoA with explicit identifiers: en-US,
// de-DE, it-IT, ko-KR, zh-TW), the platform form of QuorinToWinLocale, round
// trips of composed texts and of the string getters' formats through
// COleDateTime, and GetLanguageFile.
#include <pelc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const LCID kEnUs = 0x0409, kDeDe = 0x0407, kItIt = 0x0410, kKoKr = 0x0412, kZhTw = 0x0404;
const LCID kLocales[] = {kEnUs, kDeDe, kItIt, kKoKr, kZhTw};

// The item in the process code page, or in the locale's own when the process
// code page turns characters of it into question marks.
std::string LocaleText(LCID lcid, LCTYPE item)
{
    char buffer[100] = {};
    EXPECT_GT(GetLocaleInfoA(lcid, item | LOCALE_USE_CP_ACP, buffer, sizeof buffer), 0) << std::hex << lcid << " item " << item;
    WCHAR wide[100] = {};
    GetLocaleInfoW(lcid, item, wide, 100);
    if (std::count(buffer, buffer + std::strlen(buffer), '?') != std::count(wide, wide + lstrlenW(wide), L'?'))
        GetLocaleInfoA(lcid, item, buffer, sizeof buffer);
    return buffer;
}

int LocaleNumber(LCID lcid, LCTYPE item)
{
    return std::atoi(LocaleText(lcid, item).c_str());
}

class RealLocale : public testing::TestWithParam<LCID> {};

TEST_P(RealLocale, DateSettingsComeFromTheLocale)
{
    const LCID lcid = GetParam();
    PelcDateSettings s;
    s.delimiter = "?";
    s.order = 9;
    DateSettingsFromLocale(lcid, &s);
    EXPECT_EQ(s.order, LocaleNumber(lcid, LOCALE_IDATE));
    EXPECT_EQ(s.delimiter, LocaleText(lcid, LOCALE_SDATE));
}

TEST_P(RealLocale, TimeSettingsComeFromTheLocale)
{
    const LCID lcid = GetParam();
    PelcTimeSettings s;
    s.amText = "?";
    s.pmText = "?";
    s.separator = "?";
    s.markPosition = 9;
    TimeSettingsFromLocale(lcid, &s);
    EXPECT_EQ(s.clock, LocaleNumber(lcid, LOCALE_ITIME));
    EXPECT_EQ(s.delimiter, LocaleText(lcid, LOCALE_STIME));
    const bool formatHasSeconds = LocaleText(lcid, LOCALE_STIMEFORMAT).find('s') != std::string::npos;
    EXPECT_EQ(s.secondsShown != 0, formatHasSeconds);
    if (s.clock == 0) {
        EXPECT_EQ(s.separator, " ");
        EXPECT_EQ(s.amText, LocaleText(lcid, LOCALE_S1159));
        EXPECT_EQ(s.pmText, LocaleText(lcid, LOCALE_S2359));
        EXPECT_EQ(s.markPosition, LocaleNumber(lcid, LOCALE_ITIMEMARKPOSN));
    } else {
        // The designators are not read on the 24-hour clock.
        EXPECT_EQ(s.separator, "");
        EXPECT_EQ(s.amText, "?");
        EXPECT_EQ(s.markPosition, 9);
    }
}

TEST_P(RealLocale, HiddenSecondsAreNeverShownAgain)
{
    PelcTimeSettings s;
    s.secondsShown = FALSE;
    TimeSettingsFromLocale(GetParam(), &s);
    EXPECT_FALSE(s.secondsShown);
}

TEST_P(RealLocale, ComposedTextsReadBack)
{
    const LCID lcid = GetParam();
    PelcDateSettings date;
    DateSettingsFromLocale(lcid, &date);
    for (int day : {1, 9, 28}) {
        std::string text;
        ASSERT_TRUE(BuildDateText(2000, 2, day, date, &text));
        int y = 0, m = 0, d = 0;
        ReadDateValue(text.c_str(), date, PelcAnsiLeadBytes(), &y, &m, &d);
        EXPECT_EQ(y, 2000) << text;
        EXPECT_EQ(m, 2) << text;
        EXPECT_EQ(d, day) << text;
        EXPECT_EQ(ReadDateField(text.c_str(), GetDateFieldPosition(PELC_DATE_FIELD_DAY, date), date), day);
    }
    for (BOOL seconds : {FALSE, TRUE}) {
        PelcTimeSettings time;
        time.secondsShown = seconds;
        TimeSettingsFromLocale(lcid, &time);
        for (int hour = 0; hour < 24; ++hour) {
            std::string text;
            ASSERT_TRUE(BuildTimeText(hour, 30, 15, time, &text));
            int h = -1, m = -1, s = -1;
            ReadTimeValue(text.c_str(), time, PelcAnsiLeadBytes(), &h, &m, &s);
            EXPECT_EQ(h, hour) << text;
            EXPECT_EQ(m, 30) << text;
            EXPECT_EQ(s, time.secondsShown ? 15 : 0) << text;
        }
    }
}

// The string getters format with the default formats; the platform's parser
// reads the result back in the same locale.
TEST_P(RealLocale, DefaultFormatsParseBack)
{
    const LCID lcid = GetParam();
    PelcDateSettings date;
    DateSettingsFromLocale(lcid, &date);
    const COleDateTime value(1997, 2, 5, 13, 5, 9);
    const CString dateText = value.Format(DefaultDateFormat(date).c_str());
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(dateText, VAR_DATEVALUEONLY, lcid)) << dateText.GetString();
    EXPECT_EQ(parsed.GetYear(), 1997);
    EXPECT_EQ(parsed.GetMonth(), 2);
    EXPECT_EQ(parsed.GetDay(), 5);
    EXPECT_EQ(parsed.GetHour(), 0);

    PelcTimeSettings time;
    TimeSettingsFromLocale(lcid, &time);
    // "%p" gives the formatter's own "AM"/"PM", which VarDateFromStr reads
    // after the time in every locale here.
    {
        const CString timeText = value.Format(DefaultTimeFormat(time).c_str());
        ASSERT_TRUE(parsed.ParseDateTime(timeText, VAR_TIMEVALUEONLY, lcid)) << timeText.GetString();
        EXPECT_EQ(parsed.GetHour(), 13);
        EXPECT_EQ(parsed.GetMinute(), 5);
        EXPECT_EQ(parsed.GetSecond(), 9);
        EXPECT_LT(parsed.m_dt, 1.0);  // no date part
    }
}

TEST_P(RealLocale, LocaleFormatRoundTrips)
{
    const LCID lcid = GetParam();
    // Wine 8's VarDateFromStr does not read a designator that stands before
    // the time (ko-KR, zh-TW), and the zh-TW designators do not survive the
    // conversion to code page 1252; the whole text is read back only where the
    // designator follows the time. Nor does it read the closing "." of the
    // Korean short date ("1997. 2. 5."), so that form is not read back at all.
    const bool wholeText = LocaleNumber(lcid, LOCALE_ITIMEMARKPOSN) == 0;
    const bool dateText = lcid != kKoKr;
    for (const COleDateTime& value : {COleDateTime(1997, 2, 5, 13, 5, 9), COleDateTime(2000, 2, 29, 0, 0, 1),
                                      COleDateTime(1900, 3, 1, 23, 59, 59)}) {
        COleDateTime parsed;
        if (wholeText) {
            const CString text = value.Format(0, lcid);
            ASSERT_TRUE(parsed.ParseDateTime(text, 0, lcid)) << text.GetString();
            EXPECT_EQ(parsed.Format("%Y-%m-%d %H:%M:%S"), value.Format("%Y-%m-%d %H:%M:%S")) << text.GetString();
        }
        if (!dateText)
            continue;
        const CString dateOnly = value.Format(VAR_DATEVALUEONLY, lcid);
        ASSERT_TRUE(parsed.ParseDateTime(dateOnly, VAR_DATEVALUEONLY, lcid)) << dateOnly.GetString();
        EXPECT_EQ(parsed.Format("%Y-%m-%d %H:%M:%S"), value.Format("%Y-%m-%d 00:00:00")) << dateOnly.GetString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, RealLocale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LCID>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "lcid%04lx", static_cast<unsigned long>(info.param));
                             return std::string(name);
                         });

// A "%" in the delimiter reaches the formatter as a literal character.
TEST(LocaleSettings, PercentDelimiterStaysLiteral)
{
    const COleDateTime value(1997, 2, 5, 13, 5, 9);
    PelcDateSettings date;
    date.delimiter = "%d";
    EXPECT_EQ(value.Format(DefaultDateFormat(date).c_str()), "2%d5%d1997");
    PelcTimeSettings time;
    time.delimiter = "%";
    EXPECT_EQ(value.Format(DefaultTimeFormat(time).c_str()), "1%5%9 PM");
}

TEST(LocaleSettings, KoreanAndTaiwaneseDesignatorsStandBeforeTheTime)
{
    for (LCID lcid : {kKoKr, kZhTw}) {
        PelcTimeSettings s;
        TimeSettingsFromLocale(lcid, &s);
        ASSERT_EQ(s.clock, 0) << std::hex << lcid;
        EXPECT_EQ(s.markPosition, 1) << std::hex << lcid;
        std::string text;
        ASSERT_TRUE(BuildTimeText(13, 5, 9, s, &text));
        EXPECT_EQ(text, s.pmText + " 01" + s.delimiter + "05" + s.delimiter + "09");
        EXPECT_EQ(GetTimeFieldKind(0, s), PELC_TIME_FIELD_DESIGNATOR);
    }
}

TEST(LocaleSettings, TwentyFourHourLocaleHasNoSeparator)
{
    PelcTimeSettings s;
    TimeSettingsFromLocale(kDeDe, &s);
    ASSERT_EQ(LocaleNumber(kDeDe, LOCALE_ITIME), 1);
    EXPECT_EQ(s.clock, 1);
    EXPECT_EQ(s.separator, "");
    std::string text;
    ASSERT_TRUE(BuildTimeText(13, 5, 9, s, &text));
    EXPECT_EQ(text, "13" + s.delimiter + "05" + s.delimiter + "09");
    EXPECT_EQ(GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s), -1);
}

// A locale that cannot answer leaves the settings as they were, except the
// separator, which follows the clock whatever the queries gave.
TEST(LocaleSettings, UnknownLocaleKeepsTheSettings)
{
    const LCID unknown = 0x7FFF;  // a language identifier no locale has
    char probe[8];
    ASSERT_EQ(GetLocaleInfoA(unknown, LOCALE_IDATE, probe, sizeof probe), 0);

    PelcDateSettings date;
    date.delimiter = "#";
    date.order = 2;
    DateSettingsFromLocale(unknown, &date);
    EXPECT_EQ(date.delimiter, "#");
    EXPECT_EQ(date.order, 2);

    PelcTimeSettings time;
    time.separator = "x";
    time.amText = "vorm.";
    time.markPosition = 1;
    TimeSettingsFromLocale(unknown, &time);
    EXPECT_EQ(time.clock, 0);
    EXPECT_EQ(time.delimiter, ":");
    EXPECT_EQ(time.amText, "vorm.");
    EXPECT_EQ(time.markPosition, 1);
    EXPECT_TRUE(time.secondsShown);
    EXPECT_EQ(time.separator, " ");

    time.clock = 1;
    time.separator = "x";
    TimeSettingsFromLocale(unknown, &time);
    EXPECT_EQ(time.separator, "");
}

TEST(QuorinToWinLocale, PlatformForm)
{
    EXPECT_EQ(QuorinToWinLocale("AMERICAN_AMERICA.US7ASCII"), 0x0409ul);
    EXPECT_EQ(QuorinToWinLocale("korean_korea.ko16ksc5601"), 0x0412ul);
    EXPECT_EQ(QuorinToWinLocale("GERMAN_LIECHTENSTEIN"), static_cast<unsigned long>(GetSystemDefaultLCID()));
    EXPECT_EQ(QuorinToWinLocale("KLINGON"), static_cast<unsigned long>(GetSystemDefaultLCID()));
    EXPECT_EQ(QuorinToWinLocale(""), 0ul);
    EXPECT_EQ(QuorinToWinLocale("_."), 0ul);
    EXPECT_EQ(QuorinToWinLocale(nullptr), 0ul);
}

// Every identifier of the table is a locale the platform knows.
TEST(QuorinToWinLocale, EveryRowIsARealLocale)
{
    for (const PelcLocaleRow& row : QuorinLocaleTable) {
        char buffer[8];
        EXPECT_GT(GetLocaleInfoA(static_cast<LCID>(row.localeId), LOCALE_IDATE, buffer, sizeof buffer), 0)
            << row.language << " " << std::hex << row.localeId;
    }
}

TEST(AnsiLeadBytes, FollowTheCodePage)
{
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    ASSERT_NE(lead, nullptr);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(lead->isLead[b], IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE) << b;
}

TEST(GetLanguageFile, BaseLanguageAndExtension)
{
    const LANGID ui = GetUserDefaultUILanguage();
    std::string code = "us";
    if (ui != MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)) {
        char iso[9] = {};
        GetLocaleInfoA(MAKELCID(ui, SORT_DEFAULT), LOCALE_SISO639LANGNAME, iso, sizeof iso);
        code = iso;
    }
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("peltpd", "bmp")), "peltpd" + code + ".bmp");
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("peltpd", ".bmp")), "peltpd" + code + ".bmp");
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("a", "")), "a" + code);
    EXPECT_EQ(code.size(), 2u);
}

}  // namespace
