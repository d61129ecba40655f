// Random texts, boundaries, designators and lead-byte tables to the editors'
// field rules: every span lies inside the text, every scan ends, and the
// shifting and stepping rules stay within their bounds.
#include "pelc/datetime/pelcdtfld_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

namespace {

void CheckSpan(bool found, int start, int end, const std::string& text)
{
    if (found && (start < 0 || end < start || static_cast<size_t>(end) > text.size()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PelcLeadBytes lead{};
    const bool useLead = size > 0 && (data[0] & 1);
    if (size > 0) {
        for (int b = 0x80; b < 0x100; ++b)
            lead.isLead[b] = ((b + data[0]) % 3) == 0;
    }
    PelcTimeSettings s;
    s.delimiter = fuzzinput::TakeString(data, size, 3);
    s.separator = fuzzinput::TakeString(data, size, 2);
    s.amText = fuzzinput::TakeString(data, size, 5);
    s.pmText = fuzzinput::TakeString(data, size, 5);
    s.markPosition = size > 0 ? data[0] & 1 : 0;
    s.secondsShown = size > 1 ? data[1] & 1 : 1;
    const std::string text = fuzzinput::TakeString(data, size, 64);
    const PelcFieldLayout layout = PelcTimeFieldLayout(s, useLead ? &lead : nullptr);

    for (int position = -1; position < 6; ++position) {
        int a = 0, b = 0;
        CheckSpan(PelcFieldSpanAt(text, position, layout, &a, &b), a, b, text);
    }
    for (int offset = -1; offset <= static_cast<int>(text.size()); ++offset) {
        int a = 0, b = 0;
        CheckSpan(PelcFieldSpanOfChar(text, offset, layout, &a, &b), a, b, text);
        if (PelcFieldIndexAt(text, offset, layout) < 0)
            std::abort();
        PelcCharBytes(text, offset, layout.lead);
    }

    const int lo = fuzzinput::TakeInt(data, size) % 100;
    const int hi = lo + std::abs(fuzzinput::TakeInt(data, size) % 10000);
    const int cur = fuzzinput::TakeInt(data, size);
    const int delta = fuzzinput::TakeInt(data, size);
    bool wrapped = false;
    const int next = PelcStepValue(cur, delta, lo, hi, &wrapped);
    if (!wrapped && (next < lo || next > hi))
        std::abort();
    const char digit = static_cast<char>('0' + static_cast<unsigned>(cur) % 10);
    PelcShiftDigit(text, digit, PelcFieldWidth::TwoDigits, lo, hi);
    PelcShiftDigit(text, digit, PelcFieldWidth::FourDigits, 1, 9999);
    return 0;
}
