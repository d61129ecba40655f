// Random settings, values and texts to the date and time field rules, in a
// single-byte, a double-byte or the UTF-8 code page. Checked
// for every result: the field layout (each kind at one position, its range)
// agrees with itself and with the settings; the value readers agree with the
// editors' field walk over the same text; a date and a time that validate
// compose into a text that reads back as the same values, wherever the
// boundaries cannot be taken for part of a number; the composers answer what
// the validators answer; the default formats and the rendered fields keep
// their form. For the additions: a composed date or time reads back whole as
// its values, a whole reader that refuses leaves its outputs alone and one
// that accepts gives a valid value; carrying steps keep a valid value within
// the calendar and the day; steps under limits stay within them; ranks
// convert back.
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelclocl_parse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzinput.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool Has(const std::string& s, const char* chars)
{
    return s.find_first_of(chars) != std::string::npos;
}

bool StartsWith(const std::string& s, const std::string& head)
{
    return s.compare(0, head.size(), head) == 0;
}

const char kDigits[] = "0123456789";

// The field layout of the settings: every position holds a known kind or
// none, a kind found at a position is found there again, each kind of the
// layout appears once, and its range is the one the editors step within.
void CheckDateLayout(const PelcDateSettings& date)
{
    const bool known = date.order >= PELC_DATE_ORDER_MDY && date.order <= PELC_DATE_ORDER_YMD;
    int seen = 0;
    for (int position = -2; position < 6; ++position) {
        const int kind = GetDateFieldKind(position, date);
        Check(kind >= PELC_DATE_FIELD_NONE && kind <= PELC_DATE_FIELD_YEAR);
        Check((kind != PELC_DATE_FIELD_NONE) == (known && position >= 0 && position < 3));
        if (kind != PELC_DATE_FIELD_NONE) {
            Check((seen & (1 << kind)) == 0);
            seen |= 1 << kind;
            Check(GetDateFieldPosition(kind, date) == position);
        }
    }
    // The year stands first exactly in year-month-day order.
    Check(!known || (GetDateFieldKind(0, date) == PELC_DATE_FIELD_YEAR) == (date.order == PELC_DATE_ORDER_YMD));
    const int ranges[4][2] = {{0, 0}, {1, 31}, {1, 12}, {1, 9999}};
    for (int kind = -1; kind < 6; ++kind) {
        int lo = -7, hi = -7;
        GetFieldRange(kind, date, &lo, &hi);
        const int k = kind >= 0 && kind < 4 ? kind : 0;
        Check(lo == ranges[k][0] && hi == ranges[k][1]);
    }
    const PelcFieldLayout layout = PelcDateFieldLayout(date, nullptr);
    Check(layout.boundaryCount == (date.delimiter.empty() ? 0 : 1) && layout.designatorAt == -1);
    Check(layout.boundaryCount == 0 || layout.boundaries[0] == date.delimiter);
}

void CheckTimeLayout(const PelcTimeSettings& time)
{
    const bool twelve = time.clock == PELC_CLOCK_12;
    const bool seconds = time.secondsShown != 0;
    const int fields = 2 + (seconds ? 1 : 0) + (twelve ? 1 : 0);
    int seen = 0;
    for (int position = -2; position < 7; ++position) {
        const int kind = GetTimeFieldKind(position, time);
        Check(kind >= PELC_TIME_FIELD_NONE && kind <= PELC_TIME_FIELD_DESIGNATOR);
        Check((kind != PELC_TIME_FIELD_NONE) == (position >= 0 && position < fields));
        if (kind != PELC_TIME_FIELD_NONE) {
            Check((seen & (1 << kind)) == 0);
            seen |= 1 << kind;
            Check(GetTimeFieldPosition(kind, time) == position);
        }
    }
    Check(GetTimeFieldPosition(PELC_TIME_FIELD_SECOND, time) == (seconds ? fields - 1 - (twelve && !time.markPosition) : -1));
    const int designatorAt = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, time);
    Check(designatorAt == (!twelve ? -1 : time.markPosition ? 0 : fields - 1));
    Check(GetTimeFieldPosition(PELC_TIME_FIELD_HOUR, time) == (designatorAt == 0 ? 1 : 0));
    for (int kind = -1; kind < 6; ++kind) {
        int lo = -7, hi = -7;
        GetFieldRange(kind, time, &lo, &hi);
        switch (kind) {
        case PELC_TIME_FIELD_HOUR: Check(twelve ? lo == 1 && hi == 12 : lo == 0 && hi == 23); break;
        case PELC_TIME_FIELD_MINUTE:
        case PELC_TIME_FIELD_SECOND: Check(lo == 0 && hi == 59); break;
        case PELC_TIME_FIELD_DESIGNATOR: Check(lo == 0 && hi == 1); break;
        default: Check(lo == 0 && hi == 0); break;
        }
    }
}

// What the editors' walk finds at a position, read as the value readers read a field.
int WalkedField(const std::string& text, int position, const PelcFieldLayout& layout, const PelcTimeSettings* time)
{
    int start = 0, end = 0;
    if (!PelcFieldSpanAt(text, position, layout, &start, &end))
        return 0;
    Check(start >= 0 && start <= end && static_cast<std::size_t>(end) <= text.size());
    const std::string field = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (time != nullptr && field == time->amText)
        return 0;
    if (time != nullptr && field == time->pmText)
        return 1;
    return PelcLeadingNumber(field);
}

// A field value rendered: the number in decimal, padded with zeros to the
// width when it is not negative.
void CheckRendered(int value)
{
    for (PelcFieldWidth width : {PelcFieldWidth::TwoDigits, PelcFieldWidth::FourDigits}) {
        const std::string s = PelcRenderField(value, width);
        const std::size_t want = width == PelcFieldWidth::FourDigits ? 4 : 2;
        Check(PelcLeadingNumber(s) == value);
        if (value < 0) {
            Check(s == std::to_string(value));
        } else {
            Check(s.size() == std::max(want, std::to_string(value).size()));
            Check(s.find_first_not_of(kDigits) == std::string::npos);
        }
    }
}

// "%" doubled, so that a delimiter stays literal in a format.
std::string Literal(const std::string& s)
{
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

void CheckFormats(const PelcDateSettings& date, const PelcTimeSettings& time)
{
    const std::string d = DefaultDateFormat(date);
    const std::string dl = Literal(date.delimiter);
    switch (date.order) {
    case PELC_DATE_ORDER_MDY: Check(d == "%#m" + dl + "%#d" + dl + "%#Y"); break;
    case PELC_DATE_ORDER_DMY: Check(d == "%#d" + dl + "%#m" + dl + "%#Y"); break;
    case PELC_DATE_ORDER_YMD: Check(d == "%#Y" + dl + "%#m" + dl + "%#d"); break;
    default: Check(d.empty()); break;
    }
    const std::string t = DefaultTimeFormat(time);
    const std::string tl = Literal(time.delimiter);
    switch (time.clock) {
    case PELC_CLOCK_12: Check(t == "%#I" + tl + "%#M" + tl + "%#S %p"); break;
    case PELC_CLOCK_24: Check(t == "%#H" + tl + "%#M" + tl + "%#S"); break;
    default: Check(t.empty()); break;
    }
}

// A date composes when it validates; then it reads back as the validated
// values, where the delimiter holds no digit, sign, space or zero.
void CheckDateRoundTrip(int y, int mo, int d, const PelcDateSettings& date, const PelcLeadBytes* lead)
{
    int vy = y, vm = mo, vd = d;
    const bool valid = ValidateDate(&vy, &vm, &vd) != 0;
    // Only a day past the month's end changes: to that end.
    Check(!valid || (vy == y && vm == mo && (vd == d || (vd < d && vd >= 28))));
    std::string composed = "unchanged";
    Check((BuildDateText(y, mo, d, date, &composed) != 0) == valid);
    if (!valid) {
        Check(composed == "unchanged");
        return;
    }
    const bool known = date.order >= PELC_DATE_ORDER_MDY && date.order <= PELC_DATE_ORDER_YMD;
    Check(known != composed.empty());
    if (!known || date.delimiter.empty() || Has(date.delimiter, "0123456789+- \t\n\v\f\r") ||
        date.delimiter.find('\0') != std::string::npos)
        return;
    int ry = 0, rm = 0, rd = 0;
    ReadDateValue(composed.c_str(), date, lead, &ry, &rm, &rd);
    Check(ry == vy && rm == vm && rd == vd);
    int wy = -5, wm = -5, wd = -5;
    Check(PelcReadWholeDate(composed, date, PelcDateFieldLayout(date, lead), &wy, &wm, &wd));
    Check(wy == vy && wm == vm && wd == vd);
    // Every field shown lies in the range its editor steps within.
    for (int position = 0; position < 3; ++position) {
        int lo = 0, hi = 0;
        GetFieldRange(GetDateFieldKind(position, date), date, &lo, &hi);
        const int v = ReadDateField(composed.c_str(), position, date, lead);
        Check(v >= lo && v <= hi);
    }
}

// A time composes when it validates; then it reads back as the same hour,
// minute and (when shown) second, where neither boundary holds a digit or a
// zero, the designators hold none and differ, and the delimiter, tested first
// at every boundary, cannot be taken for the start of what follows the time
// or the designator.
void CheckTimeRoundTrip(int h, int mi, int s, const PelcTimeSettings& time)
{
    const bool valid = ValidateTime(h, mi, s, time.secondsShown) != 0;
    std::string composed = "unchanged";
    Check((BuildTimeText(h, mi, s, time, &composed) != 0) == valid);
    if (!valid) {
        Check(composed == "unchanged");
        return;
    }
    const bool twelve = time.clock == PELC_CLOCK_12;
    const std::string& mark = h < 12 ? time.amText : time.pmText;
    if (twelve)
        Check(time.markPosition ? StartsWith(composed, mark + time.separator)
                                : composed.size() >= time.separator.size() + mark.size() &&
                                      composed.compare(composed.size() - mark.size(), mark.size(), mark) == 0);
    auto clean = [](const std::string& b) { return b.find('\0') == std::string::npos && !Has(b, kDigits); };
    if (time.delimiter.empty() || !clean(time.delimiter) || !clean(time.amText) || !clean(time.pmText))
        return;
    if (twelve) {
        if (time.separator.empty() || !clean(time.separator) || time.pmText.empty() || time.amText == time.pmText)
            return;
        // After the time comes the separator and the designator; after a
        // designator in front, the separator and the hour.
        if (StartsWith(time.separator + (time.markPosition ? "0" : mark), time.delimiter))
            return;
        // A designator in front is matched whole where it stands before a
        // boundary: the other one must not stand there as well and be longer.
        const std::string& other = h < 12 ? time.pmText : time.amText;
        if (time.markPosition && other.size() > mark.size() && StartsWith(composed, other))
            return;
    }
    int rh = -1, rm = -1, rs = -1;
    ReadTimeValue(composed.c_str(), time, nullptr, &rh, &rm, &rs);
    Check(rh == h && rm == mi && rs == (time.secondsShown ? s : 0));
    // The whole reader drops white space around a pasted text: a designator
    // that begins or ends with some is no longer the one composed.
    const char* space = " \t\r\n";
    const bool trimmed = composed.empty() || std::strchr(space, composed.front()) != nullptr || std::strchr(space, composed.back()) != nullptr;
    int wh = -5, wm = -5, ws = -5;
    if (!trimmed && PelcReadWholeTime(composed, time, PelcTimeFieldLayout(time, nullptr), &wh, &wm, &ws))
        Check(wh == h && wm == mi && ws == (time.secondsShown ? s : 0));
    // Every field shown lies in the range its editor steps within: the hour
    // of the 12-hour clock from 1 to 12, the designator the one of the hour.
    for (int position = 0; GetTimeFieldKind(position, time) != PELC_TIME_FIELD_NONE; ++position) {
        const int kind = GetTimeFieldKind(position, time);
        int lo = 0, hi = 0;
        GetFieldRange(kind, time, &lo, &hi);
        const int v = ReadTimeField(composed.c_str(), position, time, nullptr);
        Check(v >= lo && v <= hi);
        Check(kind != PELC_TIME_FIELD_DESIGNATOR || v == (h < 12 ? 0 : 1));
    }
}

// A whole reader gives a valid value or leaves the outputs as they were.
void CheckWholeReaders(const std::string& text, const PelcDateSettings& date, const PelcFieldLayout& dateLayout,
                       const PelcTimeSettings& time, const PelcFieldLayout& timeLayout)
{
    int y = -5, mo = -5, d = -5;
    if (PelcReadWholeDate(text, date, dateLayout, &y, &mo, &d)) {
        int vy = y, vm = mo, vd = d;
        Check(ValidateDate(&vy, &vm, &vd) && vy == y && vm == mo && vd == d);
    } else {
        Check(y == -5 && mo == -5 && d == -5);
    }
    int h = -5, mi = -5, s = -5;
    if (PelcReadWholeTime(text, time, timeLayout, &h, &mi, &s))
        Check(ValidateTime(h, mi, s) && h >= 0 && h <= 23);
    else
        Check(h == -5 && mi == -5 && s == -5);
}

// Carrying steps of every field by small and large amounts, and steps under
// limits around the value's rank.
void CheckCarryAndLimits(int year, int month, int day, int hour, int minute, int second)
{
    const int deltas[] = {-400, -40, -1, 1, 40, 400};
    for (int kind = PELC_DATE_FIELD_NONE; kind <= PELC_DATE_FIELD_YEAR + 1; ++kind) {
        for (int delta : deltas) {
            int y = year, mo = month, d = day;
            PelcCarryDate(kind, delta, &y, &mo, &d);
            int vy = y, vm = mo, vd = d;
            Check(ValidateDate(&vy, &vm, &vd) && vy == y && vm == mo && vd == d);
            Check(y >= 1 && y <= 9999);
            Check(PelcDateRank(y, mo, d) == y * 10000 + mo * 100 + d);
            int ry = 0, rm = 0, rd = 0;
            PelcDateOfRank(PelcDateRank(y, mo, d), &ry, &rm, &rd);
            Check(ry == y && rm == mo && rd == d);
        }
    }
    for (int kind = PELC_TIME_FIELD_NONE; kind <= PELC_TIME_FIELD_DESIGNATOR + 1; ++kind) {
        for (int delta : deltas) {
            int h = hour, mi = minute, s = second;
            PelcCarryTime(kind, delta, &h, &mi, &s);
            Check(ValidateTime(h, mi, s) != 0);
            int rh = 0, rm = 0, rs = 0;
            PelcTimeOfRank(PelcTimeRank(h, mi, s), &rh, &rm, &rs);
            Check(rh == h && rm == mi && rs == s);
        }
    }
    // A value within the limits stays within them, whatever the field rules made.
    const int before = PelcTimeRank(hour < 0 ? 0 : hour % 24, minute < 0 ? 0 : minute % 60, second < 0 ? 0 : second % 60);
    const int lowest = before - std::abs(day % 7) * 600, highest = before + std::abs(month % 5) * 900;
    for (int after : {before - 86400, before - 1, before, before + 1, before + 86400, lowest, highest}) {
        for (int dir : {-1, 1}) {
            const int kept = PelcStepWithinLimits(before, after, dir, lowest, highest);
            Check(kept >= lowest && kept <= highest);
            Check(after < lowest || after > highest || kept == after || kept == before);
        }
    }
    for (int delta : deltas) {
        const int stopped = PelcStepStopping(minute, delta, 0, 59);
        Check(stopped >= 0 && stopped <= 59);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PelcLeadBytes lead{};
    const int flags = fuzzinput::TakeByte(data, size);
    for (int b = 0x81; b <= 0xFE; ++b)
        lead.isLead[b] = (b <= 0x9F || b >= 0xE0);
    // A double-byte code page, UTF-8 (in either conversion) or single bytes.
    const PelcLeadBytes* leadTable = (flags & 1)      ? &lead
                                     : (flags & 0x20) ? ((flags & 0x40) ? PelcUtf8CharsAnySecond() : PelcUtf8Chars())
                                                      : nullptr;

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

    // A date and a time, each field from just below its range to just above.
    const int year = ((fuzzinput::TakeByte(data, size) << 8) | fuzzinput::TakeByte(data, size)) % 10002 - 1;
    const int month = fuzzinput::TakeByte(data, size) % 15 - 1;
    const int day = fuzzinput::TakeByte(data, size) % 34 - 1;
    const int hour = fuzzinput::TakeByte(data, size) % 26 - 1;
    const int minute = fuzzinput::TakeByte(data, size) % 62 - 1;
    const int second = fuzzinput::TakeByte(data, size) % 62 - 1;

    CheckDateLayout(date);
    CheckTimeLayout(time);
    CheckFormats(date, time);
    CheckDateRoundTrip(year, month, day, date, leadTable);
    CheckTimeRoundTrip(hour, minute, second, time);
    CheckCarryAndLimits(year, month, day, hour, minute, second);

    // The rest is the text, zero-terminated as the controls hand it over: the
    // readers see it up to its first zero, as the editors' walk is given it.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string text = raw.substr(0, raw.find('\0'));
    const PelcFieldLayout dateLayout = PelcDateFieldLayout(date, leadTable);
    const PelcFieldLayout timeLayout = PelcTimeFieldLayout(time, leadTable);
    for (int position = -1; position < 6; ++position) {
        const int d = ReadDateField(raw.c_str(), position, date, leadTable);
        Check(d == WalkedField(text, position, dateLayout, nullptr));
        const int t = ReadTimeField(raw.c_str(), position, time, leadTable);
        Check(t == WalkedField(text, position, timeLayout, &time));
        CheckRendered(d);
        CheckRendered(t);
    }
    // The values of the whole text are its fields at the layout's positions,
    // the hour combined with the designator on the 12-hour clock.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ReadDateValue(raw.c_str(), date, leadTable, &y, &mo, &d);
    Check(y == WalkedField(text, GetDateFieldPosition(PELC_DATE_FIELD_YEAR, date), dateLayout, nullptr));
    Check(mo == WalkedField(text, GetDateFieldPosition(PELC_DATE_FIELD_MONTH, date), dateLayout, nullptr));
    Check(d == WalkedField(text, GetDateFieldPosition(PELC_DATE_FIELD_DAY, date), dateLayout, nullptr));
    ReadTimeValue(raw.c_str(), time, leadTable, &h, &mi, &s);
    Check(mi == WalkedField(text, GetTimeFieldPosition(PELC_TIME_FIELD_MINUTE, time), timeLayout, &time));
    Check(s == WalkedField(text, GetTimeFieldPosition(PELC_TIME_FIELD_SECOND, time), timeLayout, &time));
    const int shown = WalkedField(text, GetTimeFieldPosition(PELC_TIME_FIELD_HOUR, time), timeLayout, &time);
    if (time.clock != PELC_CLOCK_12) {
        Check(h == shown);
    } else {
        const bool pm = WalkedField(text, GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, time), timeLayout, &time) != 0;
        const long long expected = !pm ? (shown == 12 ? 0 : shown) : (shown == 12 ? 12 : static_cast<long long>(shown) + 12);
        Check(h == (expected > 0x7FFFFFFF ? 0x7FFFFFFF : expected));
    }
    CheckWholeReaders(text, date, dateLayout, time, timeLayout);
    // A date read from the text composes when it validates, and reads back.
    CheckDateRoundTrip(y, mo, d, date, leadTable);
    CheckTimeRoundTrip(h, mi, s, time);
    return 0;
}
