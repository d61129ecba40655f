// Locale mapping and value rules of the date and time controls: the forms that
// read the platform (the system default locale, locale information and the
// characters of the process code page) over the pure rules of pelclocl_parse.h.
#pragma once
#include "pelc/pelcapi.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelclocl_parse.h"
#include "pelc/edit/pelcepos.h"

// QuorinToWinLocale with the system default locale (GetSystemDefaultLCID) for
// a setting that no row holds, and the ANSI code page's double-byte characters.
PELC_API unsigned long QuorinToWinLocale(const char* setting);

// Takes the order (LOCALE_IDATE) and the delimiter (LOCALE_SDATE) of a locale
// when both can be read; otherwise the settings stay as they were.
PELC_API void DateSettingsFromLocale(LCID lcid, PelcDateSettings* settings);

// Takes the clock and delimiter (LOCALE_ITIME, LOCALE_STIME, both or neither),
// hides the seconds when LOCALE_STIMEFORMAT has no "s", takes the designators
// and their position on the 12-hour clock (LOCALE_S1159, LOCALE_S2359,
// LOCALE_ITIMEMARKPOSN, all or none), and sets the separator: " " on the
// 12-hour clock, empty otherwise. Texts come in the process code page, or
// in the locale's own when the process code page cannot hold them.
PELC_API void TimeSettingsFromLocale(LCID lcid, PelcTimeSettings* settings);

// Field readers over the ANSI code page.
PELC_API int ReadDateField(const char* text, int position, const PelcDateSettings& settings);
PELC_API int ReadTimeField(const char* text, int position, const PelcTimeSettings& settings);
