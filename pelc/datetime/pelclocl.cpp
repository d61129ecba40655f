// Locale mapping and value rules: the platform side (locale information, the
// system default locale, the ANSI code page).
#include "pelc/datetime/pelclocl.h"

#include <cstdlib>
#include <cstring>

namespace {

// Reads one locale item into a buffer of the size the rules give; the text
// comes back in the locale's own ANSI code page (no LOCALE_USE_CP_ACP), so
// the designators of a double-byte locale stay readable in a process of
// another code page. FALSE when the item cannot be read or does not fit.
template <int N>
bool ReadLocaleItem(LCID lcid, LCTYPE item, char (&buffer)[N])
{
    buffer[0] = '\0';
    return GetLocaleInfoA(lcid, item, buffer, N) > 0;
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
