// Random texts and settings to the date and time field readers: the field
// readers and the value readers agree, the 12-hour hour combines with its
// designator as the rule says, a value that validates composes into a text
// that reads back the same (date and time), and the default formats never
// turn a delimiter into a conversion.
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelclocl_parse.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool Plain(const std::string& boundary)
{
    return !boundary.empty() && boundary.find('\0') == std::string::npos
           && boundary.find_first_of("0123456789+- \t\n\v\f\r") == std::string::npos;
}

bool NoNumberIn(const std::string& s)
{
    return s.find('\0') == std::string::npos && s.find_first_of("0123456789+- \t\n\v\f\r") == std::string::npos;
}

// Every "%" of a format starts a known code ("%#x") or is doubled.
void CheckFormat(const std::string& format)
{
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        Check(i + 1 < format.size());
        if (format[i + 1] == '%') {
            ++i;
            continue;
        }
        Check(format[i + 1] == '#' || format[i + 1] == 'p');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PelcLeadBytes lead{};
    const int flags = fuzzinput::TakeByte(data, size);
    for (int b = 0x81; b <= 0xFE; ++b)
        lead.isLead[b] = (b <= 0x9F || b >= 0xE0);
    const PelcLeadBytes* leadTable = (flags & 1) ? &lead : nullptr;

    PelcDateSettings date;
    date.delimiter = fuzzinput::TakeString(data, size, 4);
    date.order = static_cast<signed char>(fuzzinput::TakeByte(data, size)) % 5;

    PelcTimeSettings time;
    time.delimiter = fuzzinput::TakeString(data, size, 4);
    time.separator = fuzzinput::TakeString(data, size, 4);
    time.amText = fuzzinput::TakeString(data, size, 8);
    time.pmText = fuzzinput::TakeString(data, size, 8);
    time.clock = (flags >> 1) % 3;
    time.markPosition = (flags >> 3) & 1;
    time.secondsShown = (flags >> 4) % 3;

    // The rest is the text, zero-terminated as the controls hand it over.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = text.c_str();  // what a zero-terminated reader sees
    const PelcFieldLayout dateLayout = PelcDateFieldLayout(date, leadTable);
    const PelcFieldLayout timeLayout = PelcTimeFieldLayout(time, leadTable);
    for (int position = -1; position < 6; ++position) {
        const int d = ReadDateField(text.c_str(), position, date, leadTable);
        const int t = ReadTimeField(text.c_str(), position, time, leadTable);
        Check(d == PelcReadField(shown, position, dateLayout));
        Check(t == PelcReadField(shown, position, timeLayout));
        if (position < 0 || shown.empty()) {
            Check(d == 0 && t == 0);
        }
    }

    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ReadDateValue(shown, date, leadTable, &y, &mo, &d);
    ReadTimeValue(shown, time, leadTable, &h, &mi, &s);
    const auto dateField = [&](int kind) {
        return ReadDateField(text.c_str(), GetDateFieldPosition(kind, date), date, leadTable);
    };
    const auto timeField = [&](int kind) {
        return ReadTimeField(text.c_str(), GetTimeFieldPosition(kind, time), time, leadTable);
    };
    Check(y == dateField(PELC_DATE_FIELD_YEAR) && mo == dateField(PELC_DATE_FIELD_MONTH)
          && d == dateField(PELC_DATE_FIELD_DAY));
    Check(mi == timeField(PELC_TIME_FIELD_MINUTE) && s == timeField(PELC_TIME_FIELD_SECOND));
    if (!time.secondsShown)
        Check(s == 0);
    const int shownHour = timeField(PELC_TIME_FIELD_HOUR);
    if (time.clock != PELC_CLOCK_12)
        Check(h == shownHour);
    else if (timeField(PELC_TIME_FIELD_DESIGNATOR) == 0)
        Check(h == (shownHour == 12 ? 0 : shownHour));
    else
        Check(h == (shownHour == 12 ? 12 : (shownHour > INT_MAX - 12 ? INT_MAX : shownHour + 12)));

    // Whatever validates composes into a text whose values read back the same
    // where the boundaries cannot be taken for numbers.
    std::string composed;
    if (BuildDateText(y, mo, d, date, &composed) && date.order >= 0 && date.order <= 2 && Plain(date.delimiter)) {
        int vy = y, vm = mo, vd = d;
        ValidateDate(&vy, &vm, &vd);
        int ry = 0, rm = 0, rd = 0;
        ReadDateValue(composed, date, nullptr, &ry, &rm, &rd);
        Check(ry == vy && rm == vm && rd == vd);
    }
    const bool twelve = time.clock == PELC_CLOCK_12;
    const bool timePlain = Plain(time.delimiter) && NoNumberIn(time.amText) && NoNumberIn(time.pmText)
                           && (!twelve
                               || (!time.separator.empty() && time.separator.find('\0') == std::string::npos
                                   && time.separator.find_first_of("0123456789") == std::string::npos
                                   && time.separator.find(time.delimiter) == std::string::npos
                                   && time.delimiter.find(time.separator) == std::string::npos
                                   && !time.amText.empty() && !time.pmText.empty() && time.amText != time.pmText));
    composed.clear();
    if (BuildTimeText(h, mi, s, time, &composed)) {
        if (timePlain) {
            int rh = -1, rmi = -1, rs = -1;
            ReadTimeValue(composed, time, nullptr, &rh, &rmi, &rs);
            Check(rh == h && rmi == mi && rs == (time.secondsShown ? s : 0));
        }
    }

    const std::string dateFormat = DefaultDateFormat(date);
    Check(dateFormat.empty() == (date.order < 0 || date.order > 2));
    CheckFormat(dateFormat);
    const std::string timeFormat = DefaultTimeFormat(time);
    Check(timeFormat.empty() == (time.clock != PELC_CLOCK_12 && time.clock != PELC_CLOCK_24));
    CheckFormat(timeFormat);
    return 0;
}
