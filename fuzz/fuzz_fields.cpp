// Random texts and settings to the date and time field readers, and the
// composed texts of the values they read back.
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelclocl_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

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
    for (int position = -1; position < 6; ++position) {
        ReadDateField(text.c_str(), position, date, leadTable);
        ReadTimeField(text.c_str(), position, time, leadTable);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ReadDateValue(text.c_str(), date, leadTable, &y, &mo, &d);
    ReadTimeValue(text.c_str(), time, leadTable, &h, &mi, &s);

    // Whatever validates composes into a text whose values read back the same
    // where the delimiter cannot be taken for a digit, a sign or a space.
    std::string composed;
    if (BuildDateText(y, mo, d, date, &composed) && date.order >= 0 && date.order <= 2
        && !date.delimiter.empty() && date.delimiter.find('\0') == std::string::npos
        && date.delimiter.find_first_of("0123456789+- \t\n\v\f\r") == std::string::npos) {
        int vy = y, vm = mo, vd = d;
        ValidateDate(&vy, &vm, &vd);
        int ry = 0, rm = 0, rd = 0;
        ReadDateValue(composed.c_str(), date, nullptr, &ry, &rm, &rd);
        if (ry != vy || rm != vm || rd != vd)
            std::abort();
    }
    BuildTimeText(h, mi, s, time, &composed);
    DefaultDateFormat(date);
    DefaultTimeFormat(time);
    return 0;
}
