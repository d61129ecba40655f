// Locale mapping and value rules: the platform side (locale information, the
// system default locale, the ANSI code page).
#include "pelc/datetime/pelclocl.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Whether the process code page holds the whole text of a locale item: in
// UTF-8 always; otherwise when its conversion needs no default character.
bool ProcessCodePageHolds(LCID lcid, LCTYPE item)
{
    if (::GetACP() == CP_UTF8)
        return true;
    WCHAR wide[100];
    if (::GetLocaleInfoW(lcid, item, wide, static_cast<int>(std::size(wide))) <= 0)
        return true;  // nothing to lose: the ANSI read answers as it can
    char narrow[400];
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, narrow, sizeof narrow, nullptr,
                                        &usedDefault);
    return n > 0 && !usedDefault;
}

// Reads one locale item into a buffer of the size the rules give. The text
// comes in the process code page (LOCALE_USE_CP_ACP), the one every control
// shows and walks its text in; in UTF-8 every locale's texts come whole. A
// text that code page cannot hold (Chinese designators in code page 1252)
// would come as question marks, the morning's and the afternoon's alike, and
// a time would read back wrong: it comes in the locale's own code page
// instead, as distinct bytes. FALSE when the item cannot be read or does not
// fit.
template <int N>
bool ReadLocaleItem(LCID lcid, LCTYPE item, char (&buffer)[N])
{
    buffer[0] = '\0';
    const LCTYPE flags = ProcessCodePageHolds(lcid, item) ? LOCALE_USE_CP_ACP : 0;
    return GetLocaleInfoA(lcid, item | flags, buffer, N) > 0;
}

}  // namespace

unsigned long QuorinToWinLocale(const char* setting)
{
    return QuorinToWinLocale(setting, GetSystemDefaultLCID(), PelcAnsiLeadBytes());
}

void DateSettingsFromLocale(LCID lcid, PelcDateSettings* settings)
{
    if (!settings)
        return;
    char order[4];
    char delimiter[100];
    const bool haveOrder = ReadLocaleItem(lcid, LOCALE_IDATE, order);
    const bool haveDelimiter = ReadLocaleItem(lcid, LOCALE_SDATE, delimiter);
    if (haveOrder && haveDelimiter) {
        settings->order = std::atoi(order);  // taken as it comes: the rules know what to do with 3
        settings->delimiter = delimiter;
    }
}

void TimeSettingsFromLocale(LCID lcid, PelcTimeSettings* settings)
{
    if (!settings)
        return;
    char clock[4];
    char delimiter[100];
    const bool haveClock = ReadLocaleItem(lcid, LOCALE_ITIME, clock);
    const bool haveDelimiter = ReadLocaleItem(lcid, LOCALE_STIME, delimiter);
    if (haveClock && haveDelimiter) {
        settings->clock = std::atoi(clock);
        settings->delimiter = delimiter;
    }

    // The format only ever hides the seconds; it never shows them again.
    char format[100];
    if (ReadLocaleItem(lcid, LOCALE_STIMEFORMAT, format) && !std::strchr(format, 's'))
        settings->secondsShown = FALSE;

    if (settings->clock == 0) {
        char am[100];
        char pm[100];
        char markPosition[4];
        const bool haveAm = ReadLocaleItem(lcid, LOCALE_S1159, am);
        const bool havePm = ReadLocaleItem(lcid, LOCALE_S2359, pm);
        const bool haveMark = ReadLocaleItem(lcid, LOCALE_ITIMEMARKPOSN, markPosition);
        if (haveAm && havePm && haveMark) {
            settings->amText = am;
            settings->pmText = pm;
            settings->markPosition = std::atoi(markPosition);
        }
        settings->separator = " ";
    } else {
        settings->separator.clear();
    }
}

int ReadDateField(const char* text, int position, const PelcDateSettings& settings)
{
    return ReadDateField(text, position, settings, PelcAnsiLeadBytes());
}

int ReadTimeField(const char* text, int position, const PelcTimeSettings& settings)
{
    return ReadTimeField(text, position, settings, PelcAnsiLeadBytes());
}
