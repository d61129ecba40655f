// The field model of the date and time controls: layouts, the one walk over
// a text's fields, kinds, ranges, readers, and the digit, step and render rules.
#include "pelc/datetime/pelcdtfld_parse.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The kinds from left to right of each date order.
const int kDateKinds[3][3] = {
    {PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_YEAR},
    {PELC_DATE_FIELD_DAY, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_YEAR},
    {PELC_DATE_FIELD_YEAR, PELC_DATE_FIELD_MONTH, PELC_DATE_FIELD_DAY},
};

// Time layouts, indexed [12-hour?][designator first?][seconds shown?], ended
// by NONE. Any non-zero secondsShown counts as shown, as in the text rules;
// on the 24-hour clock the designator position plays no part.
const int kTimeKinds[2][2][2][5] = {
    {
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND}},
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND}},
    },
    {
        {{PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_DESIGNATOR},
         {PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND, PELC_TIME_FIELD_DESIGNATOR}},
        {{PELC_TIME_FIELD_DESIGNATOR, PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE},
         {PELC_TIME_FIELD_DESIGNATOR, PELC_TIME_FIELD_HOUR, PELC_TIME_FIELD_MINUTE, PELC_TIME_FIELD_SECOND}},
    },
};

// A clock value other than PELC_CLOCK_12 counts as the 24-hour clock, so there is no invalid clock
// as there is an invalid date order.
bool Is12HourClock(const PelcTimeSettings& s)
{
    return s.clock == PELC_CLOCK_12;
}

// Points into the static table, so the caller frees nothing. An order outside the table gives null
// with a count of 0; the helpers below compare with the count before they index, which is what
// keeps the null from being read.
const int* DateKinds(const PelcDateSettings& s, int* count)
{
    if (s.order < PELC_DATE_ORDER_MDY || s.order > PELC_DATE_ORDER_YMD) {
        *count = 0;
        return nullptr;
    }
    *count = 3;
    return kDateKinds[s.order];
}

const int* TimeKinds(const PelcTimeSettings& s, int* count)
{
    // The flags are squeezed to 0 or 1 because they index the table directly; a raw secondsShown
    // of 2 would run past its row.
    const int* kinds = kTimeKinds[Is12HourClock(s) ? 1 : 0][s.markPosition != 0 ? 1 : 0][s.secondsShown != 0 ? 1 : 0];
    int n = 0;
    // Table entries not written out are 0, which ends a row. With the designator last and seconds
    // shown, the 12-hour row has four kinds and n stops at 4.
    while (n < 4 && kinds[n] != 0)
        ++n;
    *count = n;
    return kinds;
}

void SetKinds(PelcFieldLayout* layout, const int* kinds, int count)
{
    for (int i = 0; i < count; ++i)
        layout->kinds[i] = kinds[i];
    layout->kindCount = count;
}

// The answer 0 means no field, for a position outside the layout as well as for a date order that
// has no table row.
int KindAt(const int* kinds, int count, int position)
{
    return position >= 0 && position < count ? kinds[position] : 0;
}

// Kind 0 is refused before the search since it stands for no field. The -1 may be passed straight
// on as a position: PelcFieldSpanAt refuses it and PelcReadField then gives 0.
int PositionOf(const int* kinds, int count, int kind)
{
    for (int i = 0; kind != 0 && i < count; ++i) {
        if (kinds[i] == kind)
            return i;
    }
    return -1;
}

}  // namespace

// The layout keeps the lead pointer itself, so what it points to must live as long as the layout
// is used. An invalid order leaves a layout with no kinds, from which whole-value reading accepts
// nothing.
PelcFieldLayout PelcDateFieldLayout(const PelcDateSettings& settings, const PelcLeadBytes* lead)
{
    PelcFieldLayout layout;
    layout.AddBoundary(settings.delimiter);
    int count = 0;
    const int* kinds = DateKinds(settings, &count);
    SetKinds(&layout, kinds, count);
    layout.lead = lead;
    return layout;
}

PelcFieldLayout PelcTimeFieldLayout(const PelcTimeSettings& settings, const PelcLeadBytes* lead)
{
    PelcFieldLayout layout;
    // The delimiter goes in before the separator, and BoundaryAt takes the first match, so the
    // delimiter wins where both would match.
    layout.AddBoundary(settings.delimiter);
    int count = 0;
    const int* kinds = TimeKinds(settings, &count);
    SetKinds(&layout, kinds, count);
    // On the 24-hour clock the separator is no boundary, and text equal to it is simply part of a
    // field.
    if (Is12HourClock(settings)) {
        layout.AddBoundary(settings.separator);
        layout.designatorAt = layout.PositionOf(PELC_TIME_FIELD_DESIGNATOR);
    }
    // Set on both clocks: a field that equals a designator text reads as 0 or 1 even where the
    // layout has no designator field.
    layout.readsDesignators = true;
    layout.amText = settings.amText;
    layout.pmText = settings.pmText;
    layout.lead = lead;
    return layout;
}

int GetDateFieldKind(int position, const PelcDateSettings& settings)
{
    int count = 0;
    const int* kinds = DateKinds(settings, &count);
    return KindAt(kinds, count, position);
}

int GetTimeFieldKind(int position, const PelcTimeSettings& settings)
{
    int count = 0;
    const int* kinds = TimeKinds(settings, &count);
    return KindAt(kinds, count, position);
}

int GetDateFieldPosition(int kind, const PelcDateSettings& settings)
{
    int count = 0;
    const int* kinds = DateKinds(settings, &count);
    return PositionOf(kinds, count, kind);
}

int GetTimeFieldPosition(int kind, const PelcTimeSettings& settings)
{
    int count = 0;
    const int* kinds = TimeKinds(settings, &count);
    return PositionOf(kinds, count, kind);
}

// The day's range is 1 to 31 whatever the month; fitting it to the month is left to ValidateDate
// and PelcCarryDate. An unknown kind gives 0 to 0, and either pointer may be null.
void GetFieldRange(int kind, const PelcDateSettings&, int* lowest, int* highest)
{
    int lo = 0;
    int hi = 0;
    switch (kind) {
    case PELC_DATE_FIELD_DAY: lo = 1; hi = 31; break;
    case PELC_DATE_FIELD_MONTH: lo = 1; hi = 12; break;
    case PELC_DATE_FIELD_YEAR: lo = 1; hi = 9999; break;
    default: break;
    }
    if (lowest)
        *lowest = lo;
    if (highest)
        *highest = hi;
}

// The 12-hour clock shows 12 where the 24-hour clock has 0, hence 1 to 12. The designator's 0 and
// 1 are the numbers PelcReadField gives for the AM and PM texts.
void GetFieldRange(int kind, const PelcTimeSettings& settings, int* lowest, int* highest)
{
    int lo = 0;
    int hi = 0;
    switch (kind) {
    case PELC_TIME_FIELD_HOUR:
        lo = Is12HourClock(settings) ? 1 : 0;
        hi = Is12HourClock(settings) ? 12 : 23;
        break;
    case PELC_TIME_FIELD_MINUTE:
    case PELC_TIME_FIELD_SECOND: hi = 59; break;
    case PELC_TIME_FIELD_DESIGNATOR: hi = 1; break;
    default: break;
    }
    if (lowest)
        *lowest = lo;
    if (highest)
        *highest = hi;
}

namespace {

// The first byte is compared on its own: most places of a text start no
// boundary, and the walk asks at every byte.
bool StartsWithAt(std::string_view text, size_t at, std::string_view s)
{
    // The test of at against the size must come before the subtraction, which is unsigned and
    // would wrap to a huge length for a place past the end.
    return !s.empty() && at < text.size() && text.size() - at >= s.size() && text[at] == s[0]
           && (s.size() == 1 || std::memcmp(text.data() + at + 1, s.data() + 1, s.size() - 1) == 0);
}

// The length of the boundary that matches at `at`, 0 when none does.
size_t BoundaryAt(std::string_view text, size_t at, const PelcFieldLayout& layout)
{
    // Boundaries are tried in the order they were added and the first match is taken, even when a
    // later one is longer.
    for (int i = 0; i < layout.boundaryCount; ++i) {
        if (StartsWithAt(text, at, layout.boundaries[i]))
            return layout.boundaries[i].size();
    }
    return 0;
}

// Whether a boundary of the layout starts with this byte: the one question
// the walk asks at most bytes of a field.
bool MayStartBoundary(char c, const PelcFieldLayout& layout)
{
    // This knows of two boundaries, the most that the layouts above add. A third would have to be
    // tested here too, or the walk would pass over it. Reading the first byte relies on no
    // boundary being empty.
    return (layout.boundaryCount > 0 && layout.boundaries[0][0] == c)
           || (layout.boundaryCount > 1 && layout.boundaries[1][0] == c);
}

// The walk moves by whole characters, so that a trail byte that happens to equal the delimiter's
// byte is not taken for a boundary.
size_t CharBytesAt(std::string_view text, size_t at, const PelcLeadBytes* lead)
{
    return PelcCharLen(text, at, lead);
}

// One field of the walk: [begin, end) and the boundary behind it (0 at the end).
struct FieldStep {
    size_t begin;
    size_t end;
    size_t boundary;
};

// The one walk over a text's fields: calls visit(index, step) for each field
// from the left until visit answers false or the text ends. Every step moves
// on by at least one byte (empty boundaries are never part of a layout), so
// the walk ends.
template <typename Visit>
void WalkFields(std::string_view text, const PelcFieldLayout& layout, Visit visit)
{
    size_t p = 0;
    for (int index = 0;; ++index) {
        // The index test lets an empty text still yield one empty field. "10/" yields just its
        // first field, with a boundary behind it.
        if (index > 0 && p >= text.size())
            return;  // the text ends directly after a boundary
        size_t end = p;
        size_t whole = 0;
        // A designator may itself contain a boundary, as "p. m." does when the separator is a
        // space, so it is matched whole before the search for a boundary. It counts only if the
        // text ends or a boundary follows directly, and the longer one wins if both fit.
        if (index == layout.designatorAt) {
            for (std::string_view d : {layout.amText, layout.pmText}) {
                if (d.size() > whole && StartsWithAt(text, p, d)
                    && (p + d.size() == text.size() || BoundaryAt(text, p + d.size(), layout) != 0))
                    whole = d.size();
            }
        }
        if (whole != 0) {
            end = p + whole;
        } else {
            while (end < text.size()
                   && (!MayStartBoundary(text[end], layout) || BoundaryAt(text, end, layout) == 0))
                end += CharBytesAt(text, end, layout.lead);
        }
        // This is non-zero whenever the field ends before the text does: the search stops at a
        // boundary, and a whole designator was checked to have one behind it. That is what makes
        // the next step move on.
        const size_t boundary = end < text.size() ? BoundaryAt(text, end, layout) : 0;
        if (!visit(index, FieldStep{p, end, boundary}) || end >= text.size())
            return;
        // With "/" as the delimiter, "10/25/1996" is walked as [0, 2), [3, 5) and [6, 10).
        p = end + boundary;
    }
}

}  // namespace

// On false the outputs are left untouched. An empty field between two delimiters is found, with
// start equal to end: position 1 of "10//1996" gives 3 and 3. An empty text has no field here,
// although the walk would visit one.
bool PelcFieldSpanAt(std::string_view text, int position, const PelcFieldLayout& layout, int* start, int* end)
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

// Counts the boundaries whose field ends before the offset, so a caret directly before a delimiter
// still belongs to the field on its left. In "10/25/1996" offset 2 gives 0 and offset 3 gives 1;
// in "10/" offset 3 gives 1, the field not yet begun.
int PelcFieldIndexAt(std::string_view text, int offset, const PelcFieldLayout& layout)
{
    int count = 0;
    WalkFields(text, layout, [&](int, const FieldStep& step) {
        // Compared as signed numbers, so a negative offset ends the walk at once with 0 instead of
        // turning into a huge unsigned value.
        if (step.boundary == 0 || static_cast<long long>(step.end) >= offset)
            return false;
        ++count;
        return true;
    });
    return count;
}

// Takes the offset of a character, not of a caret, so a hit on a delimiter goes to the right:
// offset 2 of "10/25/1996" gives 3 to 5. False, with the outputs untouched, for an offset outside
// the text.
bool PelcFieldSpanOfChar(std::string_view text, int offset, const PelcFieldLayout& layout, int* start, int* end)
{
    if (offset < 0 || static_cast<size_t>(offset) >= text.size())
        return false;
    const auto at = static_cast<size_t>(offset);
    bool found = false;
    bool takeNext = false;
    WalkFields(text, layout, [&](int, const FieldStep& step) {
        // No test of step.begin is needed, since the earlier steps have already ruled out
        // everything to the left of this field.
        if (takeNext || at < step.end) {
            *start = static_cast<int>(step.begin);
            *end = static_cast<int>(step.end);
            found = true;
            return false;
        }
        if (at < step.end + step.boundary) {
            // On a boundary: the field to its right, which may be empty at the end.
            const size_t next = step.end + step.boundary;
            // The walk makes no further visit after a boundary that ends the text, so the empty
            // span there has to be given here.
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

// Only the sign of dir matters. At either end the same kind comes back, so there is no going
// round; 0 means that the kind is not in the layout.
int PelcNeighbourKind(const PelcFieldLayout& layout, int kind, int dir)
{
    const int at = layout.PositionOf(kind);
    if (at < 0)
        return 0;
    // A kind that was found means at least one kind in the layout, so the upper bound of the clamp
    // is never below 0.
    const int to = std::clamp(at + (dir > 0 ? 1 : dir < 0 ? -1 : 0), 0, layout.kindCount - 1);
    return layout.kinds[to];
}

int PelcCharBytes(std::string_view text, int offset, const PelcLeadBytes* lead)
{
    if (offset < 0)
        return 0;
    return static_cast<int>(CharBytesAt(text, static_cast<size_t>(offset), lead));
}

// Reads like atoi but saturates: blanks, one sign, then digits up to the first other character.
// "12abc" gives 12, a text without a number gives 0, and "99999999999" gives INT_MAX.
int PelcLeadingNumber(std::string_view text)
{
    size_t p = 0;
    while (p < text.size()
           && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' || text[p] == '\v' || text[p] == '\f'
               || text[p] == '\r'))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    // The negative side reaches one further than the positive, so the limit depends on the sign.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        value = value * 10 + (text[p] - '0');
        // Holding the value at the limit after each digit keeps the next multiplication by 10 well
        // inside 64 bits, however many digits follow.
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

// A field that is missing reads as 0, the same as a typed 0 or the AM designator; callers that
// must tell them apart look for the span first.
int PelcReadField(std::string_view text, int position, const PelcFieldLayout& layout)
{
    int start = 0, end = 0;
    if (!PelcFieldSpanAt(text, position, layout, &start, &end))
        return 0;
    const std::string_view field = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    if (layout.readsDesignators) {
        if (field == layout.amText)
            return 0;
        if (field == layout.pmText)
            return 1;
    }
    return PelcLeadingNumber(field);
}

int ReadDateField(const char* text, int position, const PelcDateSettings& settings, const PelcLeadBytes* lead)
{
    // A null text must be caught before the call, because a string_view cannot be made from a null
    // pointer.
    if (!text)
        return 0;
    return PelcReadField(text, position, PelcDateFieldLayout(settings, lead));
}

int ReadTimeField(const char* text, int position, const PelcTimeSettings& settings, const PelcLeadBytes* lead)
{
    if (!text)
        return 0;
    return PelcReadField(text, position, PelcTimeFieldLayout(settings, lead));
}

// Each number is looked up by its kind, so the caller gets year, month and day whatever the order
// on screen: day first, "25/10/1996" gives 1996, 10 and 25. The numbers are not validated, and
// each pointer may be null.
void ReadDateValue(std::string_view text, const PelcDateSettings& settings, const PelcLeadBytes* lead, int* year,
                   int* month, int* day)
{
    const PelcFieldLayout layout = PelcDateFieldLayout(settings, lead);
    const auto read = [&](int kind) { return PelcReadField(text, layout.PositionOf(kind), layout); };
    if (year)
        *year = read(PELC_DATE_FIELD_YEAR);
    if (month)
        *month = read(PELC_DATE_FIELD_MONTH);
    if (day)
        *day = read(PELC_DATE_FIELD_DAY);
}

void ReadTimeValue(std::string_view text, const PelcTimeSettings& settings, const PelcLeadBytes* lead, int* hour,
                   int* minute, int* second)
{
    const PelcFieldLayout layout = PelcTimeFieldLayout(settings, lead);
    const auto read = [&](int kind) { return PelcReadField(text, layout.PositionOf(kind), layout); };
    int h = read(PELC_TIME_FIELD_HOUR);
    // The hour is handed out on the 24-hour clock: 12 AM becomes 0, 12 PM stays 12 and 1 PM
    // becomes 13. A missing designator reads as 0 and so counts as AM.
    if (Is12HourClock(settings)) {
        if (read(PELC_TIME_FIELD_DESIGNATOR) == 0)
            h = h == 12 ? 0 : h;
        else if (h != 12)
            h = h > INT_MAX - 12 ? INT_MAX : h + 12;  // an absurd hour saturates, it never overflows
    }
    if (hour)
        *hour = h;
    if (minute)
        *minute = read(PELC_TIME_FIELD_MINUTE);
    // With seconds not shown the kind has no position, and the second comes out as 0.
    if (second)
        *second = read(PELC_TIME_FIELD_SECOND);
}

std::string PelcShiftDigit(std::string_view selected, char digit, PelcFieldWidth width, int lowest, int highest)
{
    std::string s(selected);
    s.push_back(digit);
    const int v = PelcLeadingNumber(s);
    // A year lets its oldest digit fall out on the left: "0199" and 6 give "1996", and "1996" and
    // 2 give "9962". The value is not worked out again after the erase, so "1000" and 5, tested as
    // 10005, give "0005".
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
    // Two-digit fields start afresh with the new digit when the longer number does not fit. For a
    // month, "01" and 2 give "12", while "12" and 3 would be 123 and give "03".
    if (v >= lowest && v <= highest && v >= 10) {
        if (s.size() > 2)
            s.erase(0, 1);
        return s;
    }
    return std::string("0") + digit;
}

// A step too large for the room left goes to the end first, and just a step with no room wraps. In
// 1 to 12, 10 and +5 give 12, 12 and +1 give 1, and 1 and -1 give 12.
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

// Pads with zeros but never cuts: 7 gives "07", the year 96 gives "0096", and 123 in a two-digit
// field stays "123". A negative number is not padded, as the zeros would land before its sign.
std::string PelcRenderField(int value, PelcFieldWidth width)
{
    std::string s = std::to_string(value);
    const size_t want = width == PelcFieldWidth::FourDigits ? 4 : 2;
    if (value >= 0 && s.size() < want)
        s.insert(0, want - s.size(), '0');
    return s;
}

// A number for comparing dates, not for counting days: 25 October 1996 is 19961025, and the
// difference of two ranks is no number of days. PelcDateOfRank takes it apart again.
int PelcDateRank(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

// The rank of a time is its seconds since midnight, so 13:05:00 is 47100.
int PelcTimeRank(int hour, int minute, int second)
{
    return hour * 3600 + minute * 60 + second;
}

void PelcDateOfRank(int rank, int* year, int* month, int* day)
{
    *year = rank / 10000;
    *month = rank / 100 % 100;
    *day = rank % 100;
}

void PelcTimeOfRank(int rank, int* hour, int* minute, int* second)
{
    *hour = rank / 3600;
    *minute = rank / 60 % 60;
    *second = rank % 60;
}

// Fits a step that was already worked out to the limits, which must be in order for the clamp.
// With limits 10 to 20, a step up from 20 stays at 20 even if it wrapped to 1, and one from 15 to
// 25 stops at 20.
int PelcStepWithinLimits(int before, int after, int dir, int lowest, int highest)
{
    if ((dir > 0 && before == highest) || (dir < 0 && before == lowest))
        return before;
    if (after >= lowest && after <= highest)
        return after;
    if (dir > 0 && after > highest)
        return highest;
    if (dir < 0 && after < lowest)
        return lowest;
    // Reached when the step came out beyond the limit opposite to its direction, as by a wrap:
    // going up from 15 to 5 with limits 10 to 20 keeps 15.
    if (before >= lowest && before <= highest)
        return before;
    // Neither value lies within the limits, so the result goes to the limit nearest the new one.
    return std::clamp(after, lowest, highest);
}

// The sum is made in 64 bits so that it cannot overflow before the clamp. In 0 to 59, 58 and +5
// give 59.
int PelcStepStopping(int cur, int delta, int lowest, int highest)
{
    const long long next = static_cast<long long>(cur) + delta;
    return static_cast<int>(std::clamp<long long>(next, lowest, highest));
}

namespace {

int LastDayOf(int year, int month)
{
    int y = year, m = month, d = 31;
    // Asks for day 31 and relies on ValidateDate to write back the last day the month has. The
    // result is ignored because 31 is expected not to fit shorter months.
    ValidateDate(&y, &m, &d);
    return d;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar, and back
// (the usual era arithmetic: 400 years are 146097 days).
long long DayNumber(int year, int month, int day)
{
    // Counting years from March puts the leap day last, so it shifts no other month. The year must
    // be at least 1 here, since the divisions would round the wrong way for negative years.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    // The fraction gives the days before the month, with March as 0: for April, (153 + 2) / 5 is
    // 31.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe;
}

void DateOfDayNumber(long long n, int* year, int* month, int* day)
{
    const long long era = n / 146097;
    const int doe = static_cast<int>(n - era * 146097);
    // The corrections take out leap days so that the last day of a leap year does not spill into
    // the next. For 29 February 2000 doe is 146096, and (146096 - 100 + 4 - 1) / 365 gives 399,
    // not 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(era * 400 + yoe) + (*month <= 2 ? 1 : 0);
}

}  // namespace

// The date is first forced into a valid one, so a half-typed value can be stepped too; this
// happens for any kind, even one that carries nothing.
void PelcCarryDate(int kind, int delta, int* year, int* month, int* day)
{
    int y = std::clamp(*year, 1, 9999);
    int m = std::clamp(*month, 1, 12);
    int d = std::clamp(*day, 1, LastDayOf(y, m));
    if (kind == PELC_DATE_FIELD_DAY) {
        // Going through the day number carries into month and year: 31 December 1996 and +1 give 1
        // January 1997. The clamp stops at the first day of year 1 and the last of 9999.
        const long long n = std::clamp(DayNumber(y, m, d) + delta, DayNumber(1, 1, 1), DayNumber(9999, 12, 31));
        DateOfDayNumber(n, &y, &m, &d);
    } else if (kind == PELC_DATE_FIELD_MONTH) {
        // Months are counted from year 0, so 12 is January of year 1. 31 January 1997 and +1 give
        // 23965, which is February 1997, and the day then drops to 28.
        const long long months = std::clamp(y * 12LL + (m - 1) + delta, 12LL, 9999 * 12LL + 11);
        y = static_cast<int>(months / 12);
        m = static_cast<int>(months % 12) + 1;
        d = std::min(d, LastDayOf(y, m));
    } else if (kind == PELC_DATE_FIELD_YEAR) {
        y = PelcStepStopping(y, delta, 1, 9999);
        // 29 February 1996 stepped by one year becomes 28 February 1997.
        d = std::min(d, LastDayOf(y, m));
    }
    *year = y;
    *month = m;
    *day = d;
}

void PelcCarryTime(int kind, int delta, int* hour, int* minute, int* second)
{
    // Any other kind, such as the designator, has a unit of 0 and leaves the time as it is after
    // clamping.
    const int unit = kind == PELC_TIME_FIELD_HOUR ? 3600 : kind == PELC_TIME_FIELD_MINUTE ? 60
                                                       : kind == PELC_TIME_FIELD_SECOND   ? 1
                                                                                          : 0;
    const long long now = std::clamp(*hour, 0, 23) * 3600LL + std::clamp(*minute, 0, 59) * 60LL
                          + std::clamp(*second, 0, 59);
    // 10:59:30 and one minute give 11:00:30. A step past midnight is dropped whole, not cut short
    // as dates are: 23:30 and one hour stay 23:30.
    long long next = now + static_cast<long long>(delta) * unit;
    if (next < 0 || next > 86399)
        next = now;  // nothing to carry into past either end of the day
    *hour = static_cast<int>(next / 3600);
    *minute = static_cast<int>(next / 60 % 60);
    *second = static_cast<int>(next % 60);
}

namespace {

std::string_view TrimmedPaste(std::string_view text)
{
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    // A first character that is not blank was found, so the search from the end finds one as well.
    // A text of blanks alone comes back empty, which FieldsAccepted refuses.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Stricter than PelcLeadingNumber, which would let a sign, blanks or trailing letters through.
bool AllDigits(std::string_view field, size_t widest)
{
    if (field.empty() || field.size() > widest)
        return false;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Every field of the layout present, nothing after the last one, and each
// field accepted by `accept(kind, field text)`.
template <class Accept>
bool FieldsAccepted(std::string_view text, const PelcFieldLayout& layout, Accept accept)
{
    if (text.empty() || layout.kindCount == 0)
        return false;
    int start = 0, end = 0;
    for (int i = 0; i < layout.kindCount; ++i) {
        if (!PelcFieldSpanAt(text, i, layout, &start, &end))
            return false;
        if (!accept(layout.kinds[i], text.substr(start, end - start)))
            return false;
    }
    // The end of the last field must be the end of the text, so "10/25/1996/" fails with 10
    // against a size of 11, as does a text with a fourth field.
    return end == static_cast<int>(text.size());
}

}  // namespace

bool PelcReadWholeDate(std::string_view text, const PelcDateSettings& settings, const PelcFieldLayout& layout,
                       int* year, int* month, int* day)
{
    text = TrimmedPaste(text);
    const bool fieldsOk = FieldsAccepted(text, layout, [](int kind, std::string_view field) {
        return AllDigits(field, kind == PELC_DATE_FIELD_YEAR ? 4 : 2);
    });
    if (!fieldsOk)
        return false;
    int y = 0, m = 0, d = 0;
    ReadDateValue(text, settings, layout.lead, &y, &m, &d);
    int dy = d;
    // ValidateDate may lower the day to fit the month, so it works on a copy, and a changed day
    // refuses the paste: 31 April is not quietly read as 30 April. The outputs are written only on
    // success.
    if (!ValidateDate(&y, &m, &dy) || dy != d)
        return false;
    *year = y;
    *month = m;
    *day = d;
    return true;
}

bool PelcReadWholeTime(std::string_view text, const PelcTimeSettings& settings, const PelcFieldLayout& layout,
                       int* hour, int* minute, int* second)
{
    text = TrimmedPaste(text);
    const bool twelve = settings.clock == PELC_CLOCK_12;
    const bool fieldsOk = FieldsAccepted(text, layout, [&](int kind, std::string_view field) {
        // The designator must match exactly here, because ReadTimeValue would take an unknown text
        // for AM.
        if (kind == PELC_TIME_FIELD_DESIGNATOR)
            return !field.empty() && (field == settings.amText || field == settings.pmText);
        if (!AllDigits(field, 2))
            return false;
        // The hour has to be tested as it is written, before the conversion: "0:30 PM" would
        // otherwise become 12:30 and "13:00 AM" would become 13:00, both valid times by then.
        if (kind == PELC_TIME_FIELD_HOUR && twelve) {
            const int h = PelcLeadingNumber(field);
            return h >= 1 && h <= 12;
        }
        return true;
    });
    if (!fieldsOk)
        return false;
    int h = 0, m = 0, s = 0;
    ReadTimeValue(text, settings, layout.lead, &h, &m, &s);
    if (!ValidateTime(h, m, s, settings.secondsShown))
        return false;
    *hour = h;
    *minute = m;
    *second = s;
    return true;
}
