// The editors' field model under random layouts: date orders, the clock,
// the designators and their position, seconds shown or not, boundaries and
// the code page (lead-byte tables, UTF-8 or single bytes) all come from the input, and so do the values composed
// into a text (or a raw text instead). For every input: the layout agrees with
// the kind and position rules, spans lie inside the text in order, a composed
// text has the length of its fields and boundaries and one field per kind, and a field that is typed into, stepped or
// toggled keeps its width, stays within its range's digits and reads back as
// written while the other fields keep their values.
#include "pelc/datetime/pelcdtfld_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzinput.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool AllDigits(const std::string& s)
{
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool HasDigitSignOrSpace(const std::string& s)
{
    return s.find_first_of("0123456789+- \t\n\v\f\r") != std::string::npos;
}

struct Span {
    int start;
    int end;
};

// Every field from the left; spans inside the text, in order, apart.
std::vector<Span> Fields(const std::string& text, const PelcFieldLayout& layout)
{
    std::vector<Span> spans;
    for (int position = 0; position <= static_cast<int>(text.size()); ++position) {
        Span s{};
        if (!PelcFieldSpanAt(text, position, layout, &s.start, &s.end))
            break;
        Check(s.start >= 0 && s.start <= s.end && s.end <= static_cast<int>(text.size()));
        Check(spans.empty() || spans.back().end < s.start || (spans.back().end == s.start && s.start == s.end));
        spans.push_back(s);
    }
    Check(!PelcFieldSpanAt(text, -1, layout, nullptr, nullptr));
    return spans;
}

int KindRule(int position, const PelcDateSettings& s)
{
    return GetDateFieldKind(position, s);
}

int KindRule(int position, const PelcTimeSettings& s)
{
    return GetTimeFieldKind(position, s);
}

int PositionRule(int kind, const PelcDateSettings& s)
{
    return GetDateFieldPosition(kind, s);
}

int PositionRule(int kind, const PelcTimeSettings& s)
{
    return GetTimeFieldPosition(kind, s);
}

// The layout against the kind, position and range rules of its settings.
template <typename Settings>
void CheckKinds(const PelcFieldLayout& layout, const Settings& settings)
{
    for (int position = -1; position < 6; ++position) {
        const int kind = layout.KindAt(position);
        Check(kind == KindRule(position, settings));
        if (kind != 0)
            Check(layout.PositionOf(kind) == position);
    }
    for (int kind = 0; kind <= 5; ++kind) {
        const int position = layout.PositionOf(kind);
        Check(position == PositionRule(kind, settings));
        Check(position == -1 || layout.KindAt(position) == kind);
        int lo = 0, hi = 0;
        GetFieldRange(kind, settings, &lo, &hi);
        Check(lo <= hi && (kind != 0 || (lo == 0 && hi == 0)));
        if (position >= 0) {
            Check(hi > 0);
            const int next = PelcNeighbourKind(layout, kind, +1);
            const int previous = PelcNeighbourKind(layout, kind, -1);
            Check(layout.PositionOf(next) == (position + 1 < layout.kindCount ? position + 1 : position));
            Check(layout.PositionOf(previous) == (position > 0 ? position - 1 : 0));
        } else {
            Check(PelcNeighbourKind(layout, kind, +1) == 0);
        }
    }
}

// Replaces field `at` by `field` and checks that it reads back as `value`
// while every other field keeps what it read before.
void CheckRewrite(const std::string& text, const std::vector<Span>& spans, size_t at, const std::string& field,
                  int value, const PelcFieldLayout& layout)
{
    std::string changed = text;
    changed.replace(static_cast<size_t>(spans[at].start), static_cast<size_t>(spans[at].end - spans[at].start), field);
    const std::vector<Span> after = Fields(changed, layout);
    Check(after.size() == spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        const int read = PelcReadField(changed, static_cast<int>(i), layout);
        Check(read == (i == at ? value : PelcReadField(text, static_cast<int>(i), layout)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int flags = fuzzinput::TakeByte(data, size);
    PelcLeadBytes lead{};
    const int leadSeed = fuzzinput::TakeByte(data, size);
    for (int b = 0x80; b < 0x100; ++b)
        lead.isLead[b] = ((b + leadSeed) % 3) == 0;
    // A double-byte code page, UTF-8 (in either conversion) or single bytes.
    const PelcLeadBytes* leadTable = (flags & 1)      ? &lead
                                     : (flags & 0x40) ? ((flags & 0x80) ? PelcUtf8CharsAnySecond() : PelcUtf8Chars())
                                                      : nullptr;
    const bool isDate = (flags & 2) != 0;
    const bool rawText = (flags & 4) != 0;

    PelcDateSettings date;
    PelcTimeSettings time;
    std::string text;
    bool composed = false;
    if (isDate) {
        date.delimiter = fuzzinput::TakeString(data, size, 3);
        date.order = static_cast<signed char>(fuzzinput::TakeByte(data, size)) % 5;
        // Mostly valid values, and a few beyond every range.
        const int y = static_cast<int>(static_cast<unsigned>(fuzzinput::TakeInt(data, size)) % 10001u);
        const int m = fuzzinput::TakeByte(data, size) % 14;
        const int d = fuzzinput::TakeByte(data, size) % 33;
        composed = !rawText && BuildDateText(y, m, d, date, &text);
        // Two two-digit fields and a four-digit year between two delimiters,
        // or nothing for an order the text has no layout for.
        if (composed) {
            const bool ordered = date.order >= PELC_DATE_ORDER_MDY && date.order <= PELC_DATE_ORDER_YMD;
            Check(text.size() == (ordered ? 8 + 2 * date.delimiter.size() : 0));
        }
    } else {
        time.delimiter = fuzzinput::TakeString(data, size, 3);
        time.separator = fuzzinput::TakeString(data, size, 2);
        time.amText = fuzzinput::TakeString(data, size, 5);
        time.pmText = fuzzinput::TakeString(data, size, 5);
        time.clock = (flags >> 3) % 3;
        time.markPosition = (flags >> 5) & 1;
        time.secondsShown = (flags >> 6) % 3;
        const int h = fuzzinput::TakeByte(data, size) % 26;
        const int mi = fuzzinput::TakeByte(data, size) % 62;
        const int s = fuzzinput::TakeByte(data, size) % 62;
        composed = !rawText && BuildTimeText(h, mi, s, time, &text);
        // Two-digit numbers between delimiters, and on the 12-hour clock the
        // designator of the hour beside them behind the separator.
        if (composed) {
            size_t expected = 4 + time.delimiter.size();
            if (time.secondsShown)
                expected += 2 + time.delimiter.size();
            if (time.clock == PELC_CLOCK_12)
                expected += time.separator.size() + (h < 12 ? time.amText : time.pmText).size();
            Check(text.size() == expected);
        }
    }
    if (!composed)
        text = fuzzinput::TakeString(data, size, 64);
    const PelcFieldLayout layout =
        isDate ? PelcDateFieldLayout(date, leadTable) : PelcTimeFieldLayout(time, leadTable);
    if (isDate)
        CheckKinds(layout, date);
    else
        CheckKinds(layout, time);

    // Spans, the field of an offset and of a clicked character, on any text.
    const std::vector<Span> spans = Fields(text, layout);
    int lastIndex = 0;
    for (int offset = -1; offset <= static_cast<int>(text.size()); ++offset) {
        const int index = PelcFieldIndexAt(text, offset, layout);
        Check(index >= lastIndex && index <= static_cast<int>(spans.size()));
        lastIndex = index;
        int a = 0, b = 0;
        if (PelcFieldSpanOfChar(text, offset, layout, &a, &b))
            Check(a >= 0 && a <= b && b <= static_cast<int>(text.size()) && (b > offset || a == b));
        const int bytes = PelcCharBytes(text, offset, leadTable);
        if (offset < 0 || offset >= static_cast<int>(text.size()))
            Check(bytes == 0);
        else if (leadTable && leadTable->utf8)
            Check(bytes >= 1 && bytes <= 4 && offset + bytes <= static_cast<int>(text.size()));
        else
            Check(bytes == 1
                  || (bytes == 2 && leadTable && leadTable->isLead[static_cast<unsigned char>(text[offset])]
                      && offset + 1 < static_cast<int>(text.size())));
    }
    if (!composed)
        return 0;

    // A composed text: one field per kind, once its boundaries cannot be
    // taken for digits and neither boundary holds the other.
    const std::string& d1 = isDate ? date.delimiter : time.delimiter;
    const std::string d2 = (!isDate && time.clock == PELC_CLOCK_12) ? time.separator : std::string();
    // A designator is never read for a number, and on the 12-hour clock the
    // two stand apart behind a separator.
    const bool designatorsApart =
        isDate
        || (!HasDigitSignOrSpace(time.amText) && !HasDigitSignOrSpace(time.pmText)
            && (time.clock != PELC_CLOCK_12
                || (!time.amText.empty() && !time.pmText.empty() && time.amText != time.pmText && !d2.empty())));
    const bool plain = !d1.empty() && d1.find_first_of("0123456789") == std::string::npos
                       && d2.find_first_of("0123456789") == std::string::npos
                       && (d2.empty() || (d1.find(d2) == std::string::npos && d2.find(d1) == std::string::npos))
                       && designatorsApart && leadTable == nullptr;
    if (!plain || layout.kindCount == 0)
        return 0;
    Check(static_cast<int>(spans.size()) == layout.kindCount);

    // Each field typed into, stepped and toggled as the editors do.
    for (size_t at = 0; at < spans.size(); ++at) {
        const int kind = layout.kinds[at];
        const std::string field = text.substr(static_cast<size_t>(spans[at].start),
                                              static_cast<size_t>(spans[at].end - spans[at].start));
        int lo = 0, hi = 0;
        if (isDate)
            GetFieldRange(kind, date, &lo, &hi);
        else
            GetFieldRange(kind, time, &lo, &hi);
        if (!isDate && kind == PELC_TIME_FIELD_DESIGNATOR) {
            Check(field == time.amText || field == time.pmText);
            const bool pm = field == time.pmText;
            CheckRewrite(text, spans, at, pm ? time.amText : time.pmText, pm ? 0 : 1, layout);
            continue;
        }
        const PelcFieldWidth width =
            isDate && kind == PELC_DATE_FIELD_YEAR ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits;
        const size_t digits = width == PelcFieldWidth::FourDigits ? 4 : 2;
        Check(field.size() == digits && AllDigits(field));
        const int value = PelcLeadingNumber(field);
        Check(value >= lo && value <= hi);

        std::string shifted = field;
        for (int i = 0; i < 6; ++i) {
            const char digit = static_cast<char>('0' + fuzzinput::TakeByte(data, size) % 10);
            shifted = PelcShiftDigit(shifted, digit, width, lo, hi);
            Check(shifted.size() == digits && AllDigits(shifted));
            const int v = PelcLeadingNumber(shifted);
            Check((v >= lo && v <= hi) || v < 10);
            CheckRewrite(text, spans, at, shifted, v, layout);
        }

        const int delta = static_cast<signed char>(fuzzinput::TakeByte(data, size));
        bool wrapped = false;
        const int next = PelcStepValue(value, delta, lo, hi, &wrapped);
        Check(next >= lo && next <= hi && (!wrapped || next == lo || next == hi));
        const std::string rendered = PelcRenderField(next, width);
        Check(rendered.size() == digits && PelcLeadingNumber(rendered) == next);
        CheckRewrite(text, spans, at, rendered, next, layout);
    }
    return 0;
}
