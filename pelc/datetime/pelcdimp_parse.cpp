// The field rules of the date and time editors: field spans, the field of a
// position or of a clicked character, the shifting digit rule and stepping.
#include "pelc/datetime/pelcdimp_parse.h"

#include <algorithm>
#include <climits>
#include <cstring>

PelcFieldLayout PelcDateFieldLayout(const PelcDateSettings& settings, const PelcLeadBytes* lead)
{
    PelcFieldLayout layout;
    layout.AddBoundary(settings.delimiter);
    layout.lead = lead;
    return layout;
}

PelcFieldLayout PelcTimeFieldLayout(const PelcTimeSettings& settings, const PelcLeadBytes* lead)
{
    PelcFieldLayout layout;
    layout.AddBoundary(settings.delimiter);
    if (settings.clock == PELC_CLOCK_12) {
        layout.AddBoundary(settings.separator);
        layout.designatorAt = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, settings);
        layout.amText = settings.amText;
        layout.pmText = settings.pmText;
    }
    layout.lead = lead;
    return layout;
}

namespace {

bool StartsWithAt(const std::string& text, size_t at, const std::string& s)
{
    return !s.empty() && text.size() - at >= s.size() && std::memcmp(text.data() + at, s.data(), s.size()) == 0;
}

// The length of the boundary that matches at `at`, 0 when none does.
size_t BoundaryAt(const std::string& text, size_t at, const PelcFieldLayout& layout)
{
    for (int i = 0; i < layout.boundaryCount; ++i) {
        if (StartsWithAt(text, at, layout.boundaries[i]))
            return layout.boundaries[i].size();
    }
    return 0;
}

size_t CharBytesAt(const std::string& text, size_t at, const PelcLeadBytes* lead)
{
    if (at >= text.size())
        return 0;
    if (lead && lead->isLead[static_cast<unsigned char>(text[at])] && at + 1 < text.size())
        return 2;
    return 1;
}

// One field of the walk: [begin, end) and the boundary behind it (0 at the end).
struct FieldStep {
    size_t begin;
    size_t end;
    size_t boundary;
};

// Walks the fields from the left and calls visit(index, step) for each until
// visit answers false or the text ends. Every step moves on by at least one
// byte (empty boundaries are never part of a layout), so the walk ends.
template <typename Visit>
void WalkFields(const std::string& text, const PelcFieldLayout& layout, Visit visit)
{
    size_t p = 0;
    for (int index = 0;; ++index) {
        if (index > 0 && p >= text.size())
            return;  // the text ends directly after a boundary
        size_t end = p;
        size_t whole = 0;
        if (index == layout.designatorAt) {
            for (const std::string* d : {&layout.amText, &layout.pmText}) {
                if (d->size() > whole && StartsWithAt(text, p, *d)
                    && (p + d->size() == text.size() || BoundaryAt(text, p + d->size(), layout) != 0))
                    whole = d->size();
            }
        }
        if (whole != 0) {
            end = p + whole;
        } else {
            while (end < text.size() && BoundaryAt(text, end, layout) == 0)
                end += CharBytesAt(text, end, layout.lead);
        }
        const size_t boundary = end < text.size() ? BoundaryAt(text, end, layout) : 0;
        if (!visit(index, FieldStep{p, end, boundary}) || end >= text.size())
            return;
        p = end + boundary;
    }
}

}  // namespace

bool PelcFieldSpanAt(const std::string& text, int position, const PelcFieldLayout& layout, int* start, int* end)
{
    if (text.empty() || position < 0)
        return false;
    bool found = false;
    WalkFields(text, layout, [&](int index, const FieldStep& step) {
        if (index != position)
            return true;
        *start = static_cast<int>(step.begin);
        *end = static_cast<int>(step.end);
        found = true;
        return false;
    });
    return found;
}

int PelcFieldIndexAt(const std::string& text, int offset, const PelcFieldLayout& layout)
{
    int count = 0;
    WalkFields(text, layout, [&](int, const FieldStep& step) {
        if (step.boundary == 0 || static_cast<long long>(step.end) >= offset)
            return false;
        ++count;
        return true;
    });
    return count;
}

bool PelcFieldSpanOfChar(const std::string& text, int offset, const PelcFieldLayout& layout, int* start, int* end)
{
    if (offset < 0 || static_cast<size_t>(offset) >= text.size())
        return false;
    const auto at = static_cast<size_t>(offset);
    bool found = false;
    bool takeNext = false;
    WalkFields(text, layout, [&](int, const FieldStep& step) {
        if (takeNext || at < step.end) {
            *start = static_cast<int>(step.begin);
            *end = static_cast<int>(step.end);
            found = true;
            return false;
        }
        if (at < step.end + step.boundary) {
            // On a boundary: the field to its right, which may be empty at the end.
            const size_t next = step.end + step.boundary;
            if (next >= text.size()) {
                *start = *end = static_cast<int>(text.size());
                found = true;
                return false;
            }
            takeNext = true;
        }
        return true;
    });
    return found;
}

int PelcCharBytes(const std::string& text, int offset, const PelcLeadBytes* lead)
{
    if (offset < 0)
        return 0;
    return static_cast<int>(CharBytesAt(text, static_cast<size_t>(offset), lead));
}

int PelcLeadingNumber(const std::string& text)
{
    size_t p = 0;
    while (p < text.size() && std::strchr(" \t\n\v\f\r", text[p]) && text[p] != '\0')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        value = value * 10 + (text[p] - '0');
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string PelcShiftDigit(const std::string& selected, char digit, PelcFieldWidth width, int lowest, int highest)
{
    std::string s = selected;
    s.push_back(digit);
    const int v = PelcLeadingNumber(s);
    if (width == PelcFieldWidth::FourDigits) {
        // Every test looks at the value of the whole text with the digit.
        if (v < lowest || v > highest)
            s.erase(0, 1);
        if (v < 10)
            s = std::string("000") + digit;
        else if (v < 100)
            s = "00" + std::to_string(v);
        else if (v < 1000)
            s = "0" + std::to_string(v);
        else if (s.size() > 4)
            s.erase(0, 1);
        return s;
    }
    if (v >= lowest && v <= highest && v >= 10) {
        if (s.size() > 2)
            s.erase(0, 1);
        return s;
    }
    return std::string("0") + digit;
}

int PelcStepValue(int cur, int delta, int lowest, int highest, bool* wrapped)
{
    // The delta moves towards 0 one at a time until cur + delta is in range:
    // that is the largest step in its direction that stays in range, or none.
    // Worked out in 64 bits so that no value near the int limits overflows.
    const long long c = cur;
    long long d = delta;
    if (d > 0) {
        d = std::min<long long>(d, static_cast<long long>(highest) - c);
        if (d < 1 || c + d < lowest)
            d = 0;
    } else if (d < 0) {
        d = std::max<long long>(d, static_cast<long long>(lowest) - c);
        if (d > -1 || c + d > highest)
            d = 0;
    }
    if (wrapped)
        *wrapped = d == 0;
    if (d == 0)
        return cur == lowest ? highest : lowest;
    return static_cast<int>(c + d);
}

std::string PelcRenderField(int value, PelcFieldWidth width)
{
    std::string s = std::to_string(value);
    const size_t want = width == PelcFieldWidth::FourDigits ? 4 : 2;
    if (value >= 0 && s.size() < want)
        s.insert(0, want - s.size(), '0');
    return s;
}
