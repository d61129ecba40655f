// Locale mapping and value rules: the language table walk, validation and
// text composition, over bytes only.
#include "pelc/datetime/pelclocl_parse.h"

#include "pelc/datetime/pelcdtfld_parse.h"

#include <cstring>

// Turns a language setting into a Windows locale identifier, and checks and writes date and time
// values as text. The lookup splits a setting into language and territory, then walks the table
// below, where the first fitting row wins, so the order of rows within a language decides what a
// bare language gives. The text builders validate first and then ask the field model for the kind
// at each position, so that the texts they write follow the same layout as the field readers. The
// functions share no changing state: results depend on the arguments and the constant table.
const PelcLocaleRow QuorinLocaleTable[QuorinLocaleTableSize] = {
    {"AMERICAN", "AMERICA", 0x0409},
    {"ARABIC", "ALGERIA", 0x1401},
    {"ARABIC", "BAHRAIN", 0x3C01},
    {"ARABIC", "EGYPT", 0x0C01},
    {"ARABIC", "IRAQ", 0x0801},
    {"ARABIC", "JORDAN", 0x2C01},
    {"ARABIC", "KUWAIT", 0x3401},
    {"ARABIC", "LEBANON", 0x3001},
    {"ARABIC", "LIBYA", 0x1001},
    {"ARABIC", "MOROCCO", 0x1801},
    {"ARABIC", "OMAN", 0x2001},
    {"ARABIC", "QATAR", 0x4001},
    {"ARABIC", "SAUDI ARABIA", 0x0401},
    {"ARABIC", "SYRIA", 0x2801},
    {"ARABIC", "TUNISIA", 0x1C01},
    {"ARABIC", "UNITED ARAB EMIRATES", 0x3801},
    {"ARABIC", "YEMEN", 0x2401},
    {"BULGARIAN", "BULGARIA", 0x0402},
    {"BRAZILIAN PORTUGUESE", nullptr, 0x0416},
    {"CANADIAN FRENCH", nullptr, 0x0C0C},
    {"CATALAN", "CATALONIA", 0x0403},
    {"CROATIAN", "CROATIA", 0x041A},
    {"CZECH", "CZECH REPUBLIC", 0x0405},
    {"DANISH", "DENMARK", 0x0406},
    {"DUTCH", "THE NETHERLANDS", 0x0413},
    {"EGYPTIAN", nullptr, 0x0C01},
    {"ENGLISH", "CANADA", 0x1009},
    {"ENGLISH", "UNITED KINGDOM", 0x0809},
    {"ESTONIAN", "ESTONIA", 0x0425},
    {"FINNISH", "FINLAND", 0x040B},
    {"FRENCH", "CANADA", 0x0C0C},
    {"FRENCH", "CIS", 0x040C},
    {"FRENCH", "DJIBOUTI", 0x040C},
    {"FRENCH", "FRANCE", 0x040C},
    {"FRENCH", "MAURITANIA", 0x040C},
    {"FRENCH", "SOMALIA", 0x040C},
    {"FRENCH", "SUDAN", 0x040C},
    {"FRENCH", "SWITZERLAND", 0x100C},
    {"GERMAN", "AUSTRIA", 0x0C07},
    {"GERMAN", "GERMANY", 0x0407},
    {"GERMAN", "SWITZERLAND", 0x0807},
    {"GERMAN DIN", nullptr, 0x0407},
    {"GREEK", "GREECE", 0x0408},
    {"HEBREW", "ISRAEL", 0x040D},
    {"HUNGARIAN", "HUNGARY", 0x040E},
    {"ICELANDIC", "ICELAND", 0x040F},
    {"ITALIAN", "ITALY", 0x0410},
    {"ITALIAN", "SWITZERLAND", 0x0810},
    {"JAPANESE", "JAPAN", 0x0411},
    {"KOREAN", "KOREA", 0x0412},
    {"LATIN AMERICAN SPANISH", nullptr, 0x080A},
    {"LITHUANIAN", "LITHUANIA", 0x0427},
    {"MEXICAN SPANISH", "MEXICO", 0x080A},
    {"NORWEGIAN", "NORWAY", 0x0414},
    {"POLISH", "POLAND", 0x0415},
    {"PORTUGUESE", "BRAZIL", 0x0416},
    {"PORTUGUESE", "PORTUGAL", 0x0816},
    {"ROMANIAN", "ROMANIA", 0x0418},
    {"RUSSIAN", nullptr, 0x0419},
    {"SLOVAK", "SLOVAKIA", 0x041B},
    {"SLOVENIAN", "SLOVENIA", 0x0424},
    {"SIMPLIFIED CHINESE", "CHINA", 0x0804},
    {"SPANISH", "SPAIN", 0x040A},
    {"SWEDISH", "SWEDEN", 0x041D},
    {"THAI", "THAILAND", 0x041E},
    {"TRADITIONAL CHINESE", "HONG KONG", 0x0404},
    {"TRADITIONAL CHINESE", "TAIWAN", 0x0404},
    {"TURKISH", "TURKEY", 0x041F},
    {"UKRAINIAN", "UKRAINE", 0x0422},
};

namespace {

// The byte length of the character at p (1 to 4), never past the zero: at
// most four bytes are looked at, and a zero ends every character.
size_t CharLength(const PelcLeadBytes* lead, const char* p)
{
    size_t n = 0;
    while (n < 4 && p[n] != '\0')
        ++n;
    return PelcCharLen(std::string_view(p, n), 0, lead);
}

// toupper of the "C" locale, without passing a negative char to <cctype>.
char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Cuts an identifier to its low 16 bits, the language identifier. Only table rows go through it;
// the system default is returned as the caller gave it.
unsigned long LowWord(unsigned long id)
{
    return id & 0xFFFFul;
}

}  // namespace

// Gives 0 for a null setting, one with both parts empty or one with a part too long, and the
// system default when no row fits. "french_canada.x" is split into FRENCH and CANADA and gives
// 0x0C0C.
unsigned long QuorinToWinLocale(const char* setting, unsigned long systemDefault, const PelcLeadBytes* lead)
{
    if (!setting)
        return 0;

    // Each part holds at most 39 bytes; reaching the 40th ends the lookup.
    char language[QuorinLocalePartMax + 1] = {};
    char territory[QuorinLocalePartMax + 1] = {};
    size_t languageLength = 0;
    size_t territoryLength = 0;
    char* part = language;
    size_t* partLength = &languageLength;

    for (const char* p = setting; *p != '\0';) {
        // Whatever follows the first dot is ignored, so its length does not count towards the
        // limit of a part.
        if (*p == '.')
            break;
        // Each underscore starts the territory afresh, so "A_B_C" leaves the territory "C". The
        // scan moves by whole characters, so a trail byte with the value of an underscore does not
        // split the text.
        if (*p == '_') {
            part = territory;
            partLength = &territoryLength;
            *partLength = 0;
            ++p;
            continue;
        }
        const size_t n = CharLength(lead, p);
        // Tested for the whole character before any byte is stored: with 38 bytes held, a two-byte
        // character is refused rather than cut in half. The last array element stays free for the
        // zero.
        if (*partLength + n > QuorinLocalePartMax)
            return 0;
        if (n == 1) {
            part[(*partLength)++] = UpperAscii(*p);
        } else {
            // Bytes of a longer character are copied unchanged, since a trail byte can have the
            // value of a small letter and upper-casing it would make another character.
            for (size_t i = 0; i < n; ++i)
                part[(*partLength)++] = p[i];
        }
        p += n;
    }
    language[languageLength] = '\0';
    // Needed although the array began as zeros: a second underscore resets only the length, so
    // bytes of a longer earlier territory may still stand behind the new one.
    territory[territoryLength] = '\0';

    if (languageLength == 0 && territoryLength == 0)
        return 0;

    // With a territory alone, as in "_CANADA", the first row naming it decides: here the ENGLISH
    // row, 0x1009. Rows without a territory are passed over.
    if (languageLength == 0) {
        for (const PelcLocaleRow& row : QuorinLocaleTable) {
            if (row.territory && std::strcmp(row.territory, territory) == 0)
                return LowWord(row.localeId);
        }
        return systemDefault;
    }

    // The rows are grouped by ascending first letter, so the walk stops at the
    // first group beyond the language's letter. The letters are compared as
    // signed bytes: a first byte of 0x80 or above is below every row's letter.
    const signed char first = static_cast<signed char>(language[0]);
    for (const PelcLocaleRow& row : QuorinLocaleTable) {
        const signed char rowFirst = static_cast<signed char>(row.language[0]);
        if (rowFirst != first) {
            if (rowFirst > first)
                return systemDefault;
            continue;
        }
        if (std::strcmp(row.language, language) != 0)
            continue;
        // A bare language takes its first row, so "GERMAN" gives 0x0C07 because Austria stands
        // first. A row with a null territory accepts whatever territory was given.
        if (territoryLength == 0 || !row.territory)
            return LowWord(row.localeId);
        if (std::strcmp(row.territory, territory) == 0)
            return LowWord(row.localeId);
    }
    // Reached when no later group ended the walk, as for a language whose letter is U or beyond.
    return systemDefault;
}

namespace {

bool IsGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Appends `value` in decimal with at least `width` digits (leading zeros).
// Appends a number in decimal with "0"s in front up to the width, in one piece.
void AppendNumber(std::string* out, int value, int width)
{
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    // Negated as unsigned, because the lowest int has no positive counterpart and negating it as
    // an int would overflow.
    unsigned int v = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    // Padding stops one byte short of the buffer's start, which keeps room for the minus sign. The
    // sign is not counted in the width.
    while (end - p < width && p > buffer + 1)
        *--p = '0';
    if (value < 0)
        *--p = '-';
    out->append(p, static_cast<size_t>(end - p));
}

bool Is12HourClock(const PelcTimeSettings& s)
{
    return s.clock == PELC_CLOCK_12;
}

}  // namespace

// Refuses a day outside 1 to 31 but lowers one that is merely too late for its month, writing it
// back through the pointer: 31 April becomes 30 April. The refusals come first, so a failed call
// changes nothing.
BOOL ValidateDate(int* year, int* month, int* day)
{
    if (!year || !month || !day)
        return 0;
    if (*month < 1 || *month > 12)
        return 0;
    if (*year < 1 || *year > 9999)
        return 0;
    if (*day < 1 || *day > 31)
        return 0;
    if ((*month == 4 || *month == 6 || *month == 9 || *month == 11) && *day > 30)
        *day = 30;
    // 30 February becomes the 29th in 2000 and the 28th in 1900, a century year not divisible by
    // 400.
    if (*month == 2) {
        const int last = IsGregorianLeapYear(*year) ? 29 : 28;
        if (*day > last)
            *day = last;
    }
    return 1;
}

// Hidden seconds are not looked at, so a value outside 0 to 59 passes then.
BOOL ValidateTime(int hour, int minute, int second, BOOL secondsShown)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return 0;
    if (secondsShown && (second < 0 || second > 59))
        return 0;
    return 1;
}

// The parts are copies, so a day lowered by the validation shows in the text but not in the
// caller's values. A null text makes the call a mere check; on failure the text is left as it was.
BOOL BuildDateText(int year, int month, int day, const PelcDateSettings& settings, std::string* text)
{
    if (!ValidateDate(&year, &month, &day))
        return 0;
    // The fields in the order of the field model's layout.
    std::string out;
    out.reserve(8 + 2 * settings.delimiter.size());
    // The layout ends the loop. One without fields gives an empty text, and the call still
    // succeeds.
    for (int position = 0;; ++position) {
        const int kind = GetDateFieldKind(position, settings);
        if (kind == PELC_DATE_FIELD_NONE)
            break;
        if (position > 0)
            out += settings.delimiter;
        const int value = kind == PELC_DATE_FIELD_YEAR ? year : kind == PELC_DATE_FIELD_MONTH ? month : day;
        AppendNumber(&out, value, kind == PELC_DATE_FIELD_YEAR ? 4 : 2);
    }
    if (text)
        *text = std::move(out);
    return 1;
}

BOOL BuildTimeText(int hour, int minute, int second, const PelcTimeSettings& settings, std::string* text)
{
    if (!ValidateTime(hour, minute, second, settings.secondsShown))
        return 0;
    // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1; the designator tells them
    // apart.
    const int shownHour = !Is12HourClock(settings) ? hour : hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    // The fields in the order of the field model's layout: the delimiter
    // between two numbers, the separator beside the designator.
    std::string out;
    int previous = PELC_TIME_FIELD_NONE;
    for (int position = 0;; ++position) {
        const int kind = GetTimeFieldKind(position, settings);
        if (kind == PELC_TIME_FIELD_NONE)
            break;
        if (previous != PELC_TIME_FIELD_NONE) {
            const bool besideDesignator = kind == PELC_TIME_FIELD_DESIGNATOR || previous == PELC_TIME_FIELD_DESIGNATOR;
            out += besideDesignator ? settings.separator : settings.delimiter;
        }
        // Chosen from the 24-hour value, not the shown hour, which is 12 at midnight and at noon
        // alike.
        if (kind == PELC_TIME_FIELD_DESIGNATOR)
            out += hour < 12 ? settings.amText : settings.pmText;
        else
            AppendNumber(&out, kind == PELC_TIME_FIELD_HOUR ? shownHour : kind == PELC_TIME_FIELD_MINUTE ? minute : second,
                         2);
        previous = kind;
    }
    if (text)
        *text = std::move(out);
    return 1;
}

namespace {

// Doubles each percent sign, so that a delimiter holding one is printed as text instead of
// starting a format code.
std::string FormatLiteral(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        out.push_back(c);
        if (c == '%')
            out.push_back('%');
    }
    return out;
}

}  // namespace

// The "#" flag drops leading zeros in the Microsoft runtime's strftime, so 5 March 2024 in
// month-day-year order with "/" reads 3/5/2024, where BuildDateText writes 03/05/2024. An order
// without a case gives an empty format.
std::string DefaultDateFormat(const PelcDateSettings& settings)
{
    const std::string d = FormatLiteral(settings.delimiter);
    switch (settings.order) {
    case PELC_DATE_ORDER_MDY: return "%#m" + d + "%#d" + d + "%#Y";
    case PELC_DATE_ORDER_DMY: return "%#d" + d + "%#m" + d + "%#Y";
    case PELC_DATE_ORDER_YMD: return "%#Y" + d + "%#m" + d + "%#d";
    default: return std::string();
    }
}

// Depends on the clock and the delimiter alone. With ":" on the 24-hour clock, 09:05:07 reads
// 9:5:7; an unknown clock gives an empty format.
std::string DefaultTimeFormat(const PelcTimeSettings& settings)
{
    const std::string d = FormatLiteral(settings.delimiter);
    switch (settings.clock) {
    case PELC_CLOCK_12: return "%#I" + d + "%#M" + d + "%#S %p";
    case PELC_CLOCK_24: return "%#H" + d + "%#M" + d + "%#S";
    default: return std::string();
    }
}
