// Locale mapping and value rules of the date and time controls: the pure part
// (the language table and its walk, the settings, validation and text
// composition), plain C++ over bytes so that it also builds natively. The
// fields of a text (layouts, kinds, ranges, readers) are the field model's,
// pelcdtfld_parse.h.
#pragma once

#include <string>

#include "pelc/edit/pelcepos_parse.h"
#include "pelc/pelcpure.h"

// The Windows BOOL, declared identically so that this header and windows.h agree.
typedef int BOOL;

// One row of the database language table: upper-case ASCII names, the
// territory null where the row has none.
struct PelcLocaleRow {
    const char* language;
    const char* territory;
    unsigned long localeId;
};

constexpr int QuorinLocaleTableSize = 69;
PELC_PURE_API extern const PelcLocaleRow QuorinLocaleTable[QuorinLocaleTableSize];

// The longest language or territory part that is looked up; a part of this
// length plus one makes the result 0.
constexpr int QuorinLocalePartMax = 39;

// Maps a database language setting (LANGUAGE_TERRITORY.CHARSET) to a locale
// identifier. 0 for a null or empty setting, a setting of only "_" and ".",
// or a part longer than 39 bytes; `systemDefault` when no row matches. A
// double-byte character counts two bytes and is kept as it is: its trail byte
// is neither upper-cased nor taken for "_" or ".".
PELC_PURE_API unsigned long QuorinToWinLocale(const char* setting, unsigned long systemDefault,
                                              const PelcLeadBytes* lead);

// Date display settings of the date field editor.
struct PelcDateSettings {
    std::string delimiter = "/";
    int order = 0;  // PELC_DATE_ORDER_*; a locale may give any value
};

enum PelcDateOrder {
    PELC_DATE_ORDER_MDY = 0,
    PELC_DATE_ORDER_DMY = 1,
    PELC_DATE_ORDER_YMD = 2,
};

// Time display settings of the time field editor.
struct PelcTimeSettings {
    std::string separator = " ";  // between the time and the designator
    BOOL secondsShown = 1;        // any non-zero value shows the seconds
    std::string delimiter = ":";
    int clock = 0;                // 0 = 12-hour with designator; anything else 24-hour
    std::string amText = "AM";
    std::string pmText = "PM";
    int markPosition = 0;         // 0 = designator after the time, otherwise before it
};

enum PelcTimeClock {
    PELC_CLOCK_12 = 0,
    PELC_CLOCK_24 = 1,
};

// Field kinds; 0 means no field.
enum PelcDateFieldKind {
    PELC_DATE_FIELD_NONE = 0,
    PELC_DATE_FIELD_DAY = 1,
    PELC_DATE_FIELD_MONTH = 2,
    PELC_DATE_FIELD_YEAR = 3,
};

enum PelcTimeFieldKind {
    PELC_TIME_FIELD_NONE = 0,
    PELC_TIME_FIELD_HOUR = 1,
    PELC_TIME_FIELD_SECOND = 2,
    PELC_TIME_FIELD_MINUTE = 3,
    PELC_TIME_FIELD_DESIGNATOR = 4,
};

// Checks month 1-12, year 1-9999 and day 1-31 in that order (FALSE, nothing
// changed, at the first failure), then lowers the day to the last day of the
// month. Leap years follow the Gregorian rule: a century year is a leap year
// only when divisible by 400. A null pointer gives FALSE.
PELC_PURE_API BOOL ValidateDate(int* year, int* month, int* day);

// Hour 0-23, minute 0-59 and, when secondsShown, second 0-59. Nothing is adjusted.
PELC_PURE_API BOOL ValidateTime(int hour, int minute, int second, BOOL secondsShown = 1);

// Composes the control text ("02/05/1997"); FALSE and *text unchanged when the
// date does not validate. An order code outside 0-2 gives the empty text.
PELC_PURE_API BOOL BuildDateText(int year, int month, int day, const PelcDateSettings& settings,
                                 std::string* text);

// Composes the control text ("01:05:09 PM"); FALSE and *text unchanged when
// the time does not validate with the settings' secondsShown.
PELC_PURE_API BOOL BuildTimeText(int hour, int minute, int second, const PelcTimeSettings& settings,
                                 std::string* text);

// strftime-style formats of the string getters ("%#m/%#d/%#Y"); a "%" of the
// delimiter is doubled so that it stays a literal character.
PELC_PURE_API std::string DefaultDateFormat(const PelcDateSettings& settings);
PELC_PURE_API std::string DefaultTimeFormat(const PelcTimeSettings& settings);
