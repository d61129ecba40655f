// Locale mapping and value rules: the language table walk, validation, text
// composition, field layout and field reading, over bytes only.
#include "pelc/datetime/pelclocl_parse.h"

#include <climits>
#include <cstring>

// Maps a language setting to a Windows locale identifier and converts dates and times between
// numbers and field text. The table's rows must stay grouped by ascending first letter, because
// the lookup stops at the first later letter, and the first row of a language answers when no
// territory is given. Composing a text validates the numbers first, then writes them in the order
// the settings choose. Reading goes the other way: a layout turns a field kind into a position, a
// scan over the boundaries cuts out that field, and its bytes become a number. Nothing is kept
// between calls; settings, lead bytes and results all pass through parameters.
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

bool IsLeadByte(const PelcLeadBytes* lead, char c)
{
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    // Without a table each byte counts as a character of its own.
    return lead && lead->isLead[static_cast<unsigned char>(c)];
}

// The byte length of the character at p (1 or 2), never past the zero.
size_t CharLength(const PelcLeadBytes* lead, const char* p)
{
    // A lead byte directly before the terminator counts as one byte, so a caller stepping by this
    // length stops on the zero instead of jumping over it.
    return (IsLeadByte(lead, *p) && p[1] != '\0') ? 2 : 1;
}

// The same, for a counted range ending at `end`.
size_t CharLength(const PelcLeadBytes* lead, const char* p, const char* end)
{
    return (IsLeadByte(lead, *p) && p + 1 < end) ? 2 : 1;
}

// toupper of the "C" locale, without passing a negative char to <cctype>.
char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

unsigned long LowWord(unsigned long id)
{
    return id & 0xFFFFul;
}

}  // namespace

// Splits the setting at '_' and '.' into an upper-cased language and territory, then searches the
// table: "American_America.X" looks up AMERICAN and AMERICA and gives 0x0409. A null, empty or
// overlong setting gives 0, while a well-formed one that no row holds gives systemDefault, so
// callers can tell the two apart.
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
        if (*p == '.')
            break;
        if (*p == '_') {
            // Each further '_' starts the territory over, so "A_B_C" looks up the territory "C".
            part = territory;
            partLength = &territoryLength;
            *partLength = 0;
            ++p;
            continue;
        }
        // A double-byte character is taken whole, so that a trail byte with the value of '_' does
        // not split the setting and one with the value of a small letter is not changed.
        const size_t n = CharLength(lead, p);
        // Tested before storing, for both bytes at once: a double-byte character that would only
        // half fit ends the lookup too. This also leaves room for the terminator.
        if (*partLength + n > QuorinLocalePartMax)
            return 0;
        if (n == 1) {
            part[(*partLength)++] = UpperAscii(*p);
        } else {
            part[(*partLength)++] = p[0];
            part[(*partLength)++] = p[1];
        }
        p += n;
    }
    language[languageLength] = '\0';
    // The zero is needed here although the buffer began cleared: after "A_LONG_C" the restarted
    // territory holds "CONG" until it is cut to "C".
    territory[territoryLength] = '\0';

    // A setting such as "_" or ".X" names neither part and counts as empty.
    if (languageLength == 0 && territoryLength == 0)
        return 0;

    // With a territory alone the first row holding it wins, so "_CANADA" gives 0x1009 from the
    // ENGLISH row, not 0x0C0C from the FRENCH one. Rows without a territory cannot match here.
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
        // A language alone takes its first row ("ARABIC" gives 0x1401), and a row without a
        // territory accepts whatever territory was given.
        if (territoryLength == 0 || !row.territory)
            return LowWord(row.localeId);
        if (std::strcmp(row.territory, territory) == 0)
            return LowWord(row.localeId);
    }
    // Reached when no later letter group ended the walk: the language starts with the table's last
    // letter or one beyond it.
    return systemDefault;
}

namespace {

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Appends `value` in decimal with at least `width` digits (leading zeros).
void AppendNumber(std::string* out, int value, int width)
{
    char digits[12];
    int n = 0;
    // The magnitude is formed in unsigned arithmetic because negating INT_MIN as an int would
    // overflow.
    unsigned int v = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    // Digits are collected from the last to the first and written out in reverse below. The do
    // loop runs at least once, so that 0 still yields a digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 11);
    if (value < 0)
        out->push_back('-');
    // The sign does not count towards the width: 7 at width 4 gives "0007", -5 at width 2 gives
    // "-05".
    for (int i = n; i < width; ++i)
        out->push_back('0');
    while (n > 0)
        out->push_back(digits[--n]);
}

bool Is12HourClock(const PelcTimeSettings& s)
{
    return s.clock == PELC_CLOCK_12;
}

bool SecondsShown(const PelcTimeSettings& s)
{
    return s.secondsShown != 0;
}

bool DesignatorFirst(const PelcTimeSettings& s)
{
    return s.markPosition != 0;
}

}  // namespace

// Refuses a year, month or day outside its general range, but shortens a day that is merely too
// late for its month: 31 April becomes 30, 29 February 1900 becomes 28. Only *day is ever changed,
// and only when the result is true, since all refusals come first.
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
    if (*month == 2) {
        const int last = IsGregorianLeapYear(*year) ? 29 : 28;
        if (*day > last)
            *day = last;
    }
    return 1;
}

// The hour is on the 24-hour scale whatever clock is shown. A hidden second is not looked at, so a
// value such as 75 passes then.
BOOL ValidateTime(int hour, int minute, int second, BOOL secondsShown)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return 0;
    if (secondsShown && (second < 0 || second > 59))
        return 0;
    return 1;
}

BOOL BuildDateText(int year, int month, int day, const PelcDateSettings& settings, std::string* text)
{
    // The arguments are copies, so a shortened day reaches the text but not the caller: 30
    // February 2023 is written with day 28.
    if (!ValidateDate(&year, &month, &day))
        return 0;
    std::string out;
    // An order outside the three known ones leaves the text empty, yet the call still succeeds.
    // The test also guards the array indexes below.
    if (settings.order >= PELC_DATE_ORDER_MDY && settings.order <= PELC_DATE_ORDER_YMD) {
        out.reserve(8 + 2 * settings.delimiter.size());
        const int fields[3][3] = {{month, day, year}, {day, month, year}, {year, month, day}};
        // The columns of both arrays must stay in step, so that the year gets its four digits: day
        // 5, month 3, year 987 in day-month-year order with "." gives "05.03.0987".
        const int widths[3][3] = {{2, 2, 4}, {2, 2, 4}, {4, 2, 2}};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                out += settings.delimiter;
            AppendNumber(&out, fields[settings.order][i], widths[settings.order][i]);
        }
    }
    // A null text makes the call a pure check of the values.
    if (text)
        *text = std::move(out);
    return 1;
}

BOOL BuildTimeText(int hour, int minute, int second, const PelcTimeSettings& settings, std::string* text)
{
    if (!ValidateTime(hour, minute, second, settings.secondsShown))
        return 0;
    std::string time;
    int shownHour = hour;
    const std::string* designator = nullptr;
    if (Is12HourClock(settings)) {
        designator = hour < 12 ? &settings.amText : &settings.pmText;
        // The 12-hour clock has no hour 0: 0 is shown as 12, 12 stays 12 and 13 becomes 1. The
        // designator is chosen from the unconverted hour, which is what keeps 0 and 12 apart.
        shownHour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    }
    AppendNumber(&time, shownHour, 2);
    time += settings.delimiter;
    AppendNumber(&time, minute, 2);
    if (SecondsShown(settings)) {
        time += settings.delimiter;
        AppendNumber(&time, second, 2);
    }
    std::string out;
    // The separator is written even beside an empty designator, and it is left out completely on
    // the 24-hour clock.
    if (!designator)
        out = std::move(time);
    else if (DesignatorFirst(settings))
        out = *designator + settings.separator + time;
    else
        out = time + settings.separator + *designator;
    if (text)
        *text = std::move(out);
    return 1;
}

namespace {

// The kinds from left to right of each layout, ended by NONE.
const int kDateLayouts[3][4] = {
    {PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_YEAR, PELC_DATE_FIELD_NONE},
    {PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_YEAR, PELC_DATE_FIELD_NONE},
    {PELC_DATE_FIELD_YEAR, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_NONE},
};

// Null stands for an unknown order; KindAt and PositionOf treat it as a layout without fields.
const int* DateLayout(const PelcDateSettings& s)
{
    if (s.order < PELC_DATE_ORDER_MDY || s.order > PELC_DATE_ORDER_YMD)
        return nullptr;
    return kDateLayouts[s.order];
}

// Time layouts: [12-hour?][designator first?][seconds shown?]. Any non-zero
// secondsShown counts as shown, as in the text rules.
const int kTimeLayouts[2][2][2][5] = {
    {   // 24-hour: the designator position plays no part
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_NONE},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND, PELC_TIME_FIELD_NONE}},
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_NONE},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND, PELC_TIME_FIELD_NONE}},
    },
    {
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_DESIGNATOR, PELC_TIME_FIELD_NONE},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND, PELC_TIME_FIELD_DESIGNATOR,
          PELC_TIME_FIELD_NONE}},
        {{PELC_TIME_FIELD_DESIGNATOR, PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_NONE},
         {PELC_TIME_FIELD_DESIGNATOR, PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND,
          PELC_TIME_FIELD_NONE}},
    },
};

const int* TimeLayout(const PelcTimeSettings& s)
{
    // Each setting is reduced to 0 or 1 first, so unexpected values cannot index outside the table
    // and a time always has a layout.
    return kTimeLayouts[Is12HourClock(s) ? 1 : 0][DesignatorFirst(s) ? 1 : 0][SecondsShown(s) ? 1 : 0];
}

// Walks up to the end mark instead of indexing directly, so a position beyond the last field gives
// 0 rather than a read past the row.
int KindAt(const int* layout, int position)
{
    if (!layout || position < 0)
        return 0;
    for (int i = 0; layout[i] != 0; ++i) {
        if (i == position)
            return layout[i];
    }
    return 0;
}

// The inverse of KindAt. Kind 0 is refused because it is the end mark, and a kind that the layout
// does not show gives -1, which FindField in turn rejects.
int PositionOf(const int* layout, int kind)
{
    if (!layout || kind == 0)
        return -1;
    for (int i = 0; layout[i] != 0; ++i) {
        if (layout[i] == kind)
            return i;
    }
    return -1;
}

}  // namespace

int GetDateFieldKind(int position, const PelcDateSettings& settings)
{
    return KindAt(DateLayout(settings), position);
}

int GetTimeFieldKind(int position, const PelcTimeSettings& settings)
{
    return KindAt(TimeLayout(settings), position);
}

int GetDateFieldPosition(int kind, const PelcDateSettings& settings)
{
    return PositionOf(DateLayout(settings), kind);
}

// Gives -1 for the seconds while they are hidden and for the designator on the 24-hour clock.
int GetTimeFieldPosition(int kind, const PelcTimeSettings& settings)
{
    return PositionOf(TimeLayout(settings), kind);
}

// The settings only select this overload. The day's limit is 31 for every month; ValidateDate does
// the shortening by month. An unknown kind gives 0 to 0.
void GetFieldRange(int kind, const PelcDateSettings&, int* lowest, int* highest)
{
    int lo = 0;
    int hi = 0;
    switch (kind) {
    case PELC_DATE_FIELD_DAY: lo = 1; hi = 31; break;
    case PELC_DATE_FIELD_MONTH: lo = 1; hi = 12; break;
    case PELC_DATE_FIELD_YEAR: lo = 1; hi = 9999; break;
    default: break;
    }
    if (lowest)
        *lowest = lo;
    if (highest)
        *highest = hi;
}

// Hours run from 1 to 12 or from 0 to 23 by the clock. The designator counts as a number too, 0
// for amText and 1 for pmText, matching ReadTimeField.
void GetFieldRange(int kind, const PelcTimeSettings& settings, int* lowest, int* highest)
{
    int lo = 0;
    int hi = 0;
    switch (kind) {
    case PELC_TIME_FIELD_HOUR:
        lo = Is12HourClock(settings) ? 1 : 0;
        hi = Is12HourClock(settings) ? 12 : 23;
        break;
    case PELC_TIME_FIELD_MINUTE:
    case PELC_TIME_FIELD_SECOND: hi = 59; break;
    case PELC_TIME_FIELD_DESIGNATOR: hi = 1; break;
    default: break;
    }
    if (lowest)
        *lowest = lo;
    if (highest)
        *highest = hi;
}

namespace {

// A text range [begin, end).
struct Span {
    // Both pointers lead into the caller's text, so a span is good only as long as that text is.
    const char* begin;
    const char* end;
};

bool StartsWith(const char* p, const char* end, const std::string& s)
{
    // The length is compared first, so that memcmp never reads beyond the end of the range.
    return !s.empty() && static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

// The boundaries of a layout, in the order they are tested at each place. An
// empty boundary is dropped: it would match everywhere without moving on.
struct Boundaries {
    // Points at the caller's strings without copying them, so the settings must outlive this
    // object. Add does not check for room: at most two boundaries may be added.
    const std::string* items[2];
    int count = 0;

    void Add(const std::string& s)
    {
        if (!s.empty())
            items[count++] = &s;
    }

    // The length of the boundary matching at p, 0 when none does.
    size_t MatchAt(const char* p, const char* end) const
    {
        // The first one added wins where both match, so the order of the Add calls matters.
        for (int i = 0; i < count; ++i) {
            if (StartsWith(p, end, *items[i]))
                return items[i]->size();
        }
        return 0;
    }
};

// Finds the field at `position`. A field is the text from its start up to the
// next boundary; `wholeField`, when given, is tried first at the start of the
// field it names and may return the length of a field that holds boundaries.
template <typename WholeField>
bool FindField(const char* text, int position, const Boundaries& bounds, const PelcLeadBytes* lead,
               WholeField wholeField, Span* field)
{
    // An empty text has no fields at all, not one empty field.
    if (!text || *text == '\0' || position < 0)
        return false;
    const char* end = text + std::strlen(text);
    const char* p = text;
    for (int index = 0;; ++index) {
        // p is the start of field `index`.
        if (index > 0 && p == end)
            return false;  // the text ends directly after a boundary
        const char* fieldEnd = nullptr;
        const size_t whole = wholeField(index, p, end);
        if (whole != 0) {
            fieldEnd = p + whole;
        } else {
            // The field may be empty: in "1//2" with the boundary "/", position 1 is found with no
            // bytes and reads as 0. Stepping by whole characters keeps a trail byte from being
            // taken for a boundary.
            fieldEnd = p;
            while (fieldEnd < end && bounds.MatchAt(fieldEnd, end) == 0)
                fieldEnd += CharLength(lead, fieldEnd, end);
        }
        if (index == position) {
            field->begin = p;
            field->end = fieldEnd;
            return true;
        }
        if (fieldEnd >= end)
            return false;
        // A boundary always stands here, as the scan stopped at one or the whole-field rule
        // required one, so p moves forward. In "10:30 PM" with ":" and " ", p goes from "10" to
        // "30" to "PM".
        p = fieldEnd + bounds.MatchAt(fieldEnd, end);
    }
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi over a range, saturating at the int limits.
int LeadingNumber(Span s)
{
    const char* p = s.begin;
    while (p < s.end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p < s.end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    // The magnitude of INT_MIN is one more than INT_MAX, so the limit depends on the sign.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; p < s.end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Cutting back after each digit keeps the wider type from overflowing however many digits
        // follow. Text without leading digits gives 0.
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

bool SpanEquals(Span s, const std::string& t)
{
    return static_cast<size_t>(s.end - s.begin) == t.size() && std::memcmp(s.begin, t.data(), t.size()) == 0;
}

Boundaries TimeBoundaries(const PelcTimeSettings& settings)
{
    Boundaries b;
    b.Add(settings.delimiter);
    // The separator divides fields only on the 12-hour clock, where BuildTimeText writes it. The
    // delimiter is added first and so is tested first.
    if (Is12HourClock(settings))
        b.Add(settings.separator);
    return b;
}

}  // namespace

// Gives 0 for a missing field as well as for one without a number. That cannot be mistaken for a
// valid value, since all date fields start at 1: "05.03.1997" with "." gives 1997 at position 2
// and 0 at position 3.
int ReadDateField(const char* text, int position, const PelcDateSettings& settings, const PelcLeadBytes* lead)
{
    Boundaries bounds;
    bounds.Add(settings.delimiter);
    Span field;
    auto noWholeField = [](int, const char*, const char*) -> size_t { return 0; };
    if (!FindField(text, position, bounds, lead, noWholeField, &field))
        return 0;
    return LeadingNumber(field);
}

int ReadTimeField(const char* text, int position, const PelcTimeSettings& settings, const PelcLeadBytes* lead)
{
    const Boundaries bounds = TimeBoundaries(settings);
    const int designatorAt = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, settings);
    // At the designator's place a designator text is one field even when it
    // holds a boundary ("p. m." with a space separator): the longer of amText
    // and pmText that stands there, followed by a boundary or the end.
    auto designatorField = [&](int index, const char* p, const char* end) -> size_t {
        if (index != designatorAt)
            return 0;
        size_t best = 0;
        for (const std::string* d : {&settings.amText, &settings.pmText}) {
            // The boundary test keeps a designator from matching the mere front of a longer word:
            // "PMX" is not split after "PM".
            if (d->size() > best && StartsWith(p, end, *d)
                && (p + d->size() == end || bounds.MatchAt(p + d->size(), end) != 0))
                best = d->size();
        }
        return best;
    };
    Span field;
    if (!FindField(text, position, bounds, lead, designatorField, &field))
        return 0;
    // The comparison is made at every position, not just the designator's. As amText is tested
    // first, equal texts for both halves of the day read as 0.
    if (SpanEquals(field, settings.amText))
        return 0;
    if (SpanEquals(field, settings.pmText))
        return 1;
    return LeadingNumber(field);
}

// Fills in whichever of the three are not null, with the numbers as they stand in the text. No
// range is checked, and a field that cannot be found gives 0, which ValidateDate refuses.
void ReadDateValue(const char* text, const PelcDateSettings& settings, const PelcLeadBytes* lead, int* year,
                   int* month, int* day)
{
    const auto read = [&](int kind) {
        return ReadDateField(text, GetDateFieldPosition(kind, settings), settings, lead);
    };
    if (year)
        *year = read(PELC_DATE_FIELD_YEAR);
    if (month)
        *month = read(PELC_DATE_FIELD_MONTH);
    if (day)
        *day = read(PELC_DATE_FIELD_DAY);
}

// Undoes the hour conversion of BuildTimeText and returns the hour on the 24-hour scale, without
// checking ranges. Null results are skipped.
void ReadTimeValue(const char* text, const PelcTimeSettings& settings, const PelcLeadBytes* lead, int* hour,
                   int* minute, int* second)
{
    const auto read = [&](int kind) {
        return ReadTimeField(text, GetTimeFieldPosition(kind, settings), settings, lead);
    };
    int h = read(PELC_TIME_FIELD_HOUR);
    if (Is12HourClock(settings)) {
        // 12 with amText becomes 0, 12 with pmText stays 12 and 1 with pmText becomes 13. A
        // missing designator also reads as 0 and so counts as the first half of the day.
        if (read(PELC_TIME_FIELD_DESIGNATOR) == 0)
            h = h == 12 ? 0 : h;
        else if (h != 12)
            h = h > INT_MAX - 12 ? INT_MAX : h + 12;  // an absurd hour saturates, it never overflows
    }
    if (hour)
        *hour = h;
    if (minute)
        *minute = read(PELC_TIME_FIELD_MINUTE);
    // Hidden seconds have no position and therefore come back as 0.
    if (second)
        *second = read(PELC_TIME_FIELD_SECOND);
}

namespace {

// Doubles each '%' so that a delimiter holding one is printed as text and does not start a
// conversion: "%" becomes "%%".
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

// Builds a strftime pattern in which '#' is the Microsoft runtime's flag for dropping leading
// zeros, unlike the padded fields of BuildDateText. Month-day-year order with "/" gives
// "%#m/%#d/%#Y"; an unknown order gives an empty pattern.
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

// Only the clock and the delimiter shape this pattern: ":" on the 12-hour clock gives "%#I:%#M:%#S
// %p". The settings for hidden seconds, separator and designator position play no part, and an
// unknown clock gives an empty pattern.
std::string DefaultTimeFormat(const PelcTimeSettings& settings)
{
    const std::string d = FormatLiteral(settings.delimiter);
    switch (settings.clock) {
    case PELC_CLOCK_12: return "%#I" + d + "%#M" + d + "%#S %p";
    case PELC_CLOCK_24: return "%#H" + d + "%#M" + d + "%#S";
    default: return std::string();
    }
}
