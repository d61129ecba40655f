// Composing a date's control text and reading its fields back, against
// snprintf and strtol of the same fields.
#include <pelc.h>
#include "benchpair.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Date {
    int year, month, day;
};

// The dates include a leap day and a year below 1000, which the baseline pads to "0005". All the
// fields together add up to 6148.
const Date kDates[] = {{1997, 2, 5}, {2000, 2, 29}, {5, 12, 31}, {2024, 11, 30}};

}  // namespace

TEST_CASE("date text composed and read back")
{
    // The delimiter has two characters, so a reader has to step over its whole length to reach the
    // next field.
    const PelcDateSettings settings{". ", PELC_DATE_ORDER_YMD};

    PELC_BENCHMARK("BuildDateText + ReadDateField", 1.0)
    {
        int sum = 0;
        std::string text;
        for (const Date& d : kDates) {
            BuildDateText(d.year, d.month, d.day, settings, &text);
            sum += ReadDateField(text.c_str(), 0, settings);
            sum += ReadDateField(text.c_str(), 1, settings);
            sum += ReadDateField(text.c_str(), 2, settings);
        }
        return sum;
    }

    PELC_BASELINE("snprintf + strtol")
    {
        int sum = 0;
        char text[32];
        for (const Date& d : kDates) {
            std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", d.year, settings.delimiter.c_str(), d.month,
                          settings.delimiter.c_str(), d.day);
            char* end = nullptr;
            sum += static_cast<int>(std::strtol(text, &end, 10));
            // strtol stops at the first character that is no digit, so end is left on the
            // delimiter. In "1997. 02. 05" that is offset 4, and two more give the month at 6.
            // Base 10 keeps the leading zero from meaning octal.
            sum += static_cast<int>(std::strtol(end + settings.delimiter.size(), &end, 10));
            sum += static_cast<int>(std::strtol(end + settings.delimiter.size(), &end, 10));
        }
        return sum;
    };
}
