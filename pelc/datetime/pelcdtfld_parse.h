// The field model of the date and time controls, shared by both editors, both
// controls and the locale rules: how a text splits into fields (the kinds
// from left to right, the boundaries between them, the designator texts that
// stand as one field), the kind, position and range of each field, the
// readers of a field and of a whole value, and the editors' rules for a typed
// digit, a step and a rendered field. Plain C++ over bytes, so that it also
// builds natively.
#pragma once

#include <string>
#include <string_view>

#include "pelc/datetime/pelclocl_parse.h"

// How a text splits into fields. It refers to the settings it was made from
// (the boundaries and designators are views of their strings), so it lives
// no longer than they do.
struct PelcFieldLayout {
    // The boundaries tested at each place, in order; an empty one is left
    // out, so that every scan moves on.
    std::string_view boundaries[2];
    int boundaryCount = 0;
    // The field kinds from left to right; none for a date order outside 0-2.
    int kinds[4] = {};
    int kindCount = 0;
    // On the 12-hour clock, the position of the designator: there the longer
    // designator text that stands at the field's start is one field even
    // when it holds a boundary ("p. m.").
    int designatorAt = -1;
    // Time layouts read a field equal to amText as 0 and to pmText as 1.
    bool readsDesignators = false;
    std::string_view amText;
    std::string_view pmText;
    const PelcLeadBytes* lead = nullptr;  // the code page's characters (pelcchar.h); null: single-byte

    void AddBoundary(std::string_view b)
    {
        if (!b.empty() && boundaryCount < 2)
            boundaries[boundaryCount++] = b;
    }
    // The kind at a zero-based position, 0 when there is none.
    int KindAt(int position) const
    {
        return position >= 0 && position < kindCount ? kinds[position] : 0;
    }
    // The position of a kind, -1 when the layout lacks it.
    int PositionOf(int kind) const
    {
        for (int i = 0; kind != 0 && i < kindCount; ++i) {
            if (kinds[i] == kind)
                return i;
        }
        return -1;
    }
};

PELC_PURE_API PelcFieldLayout PelcDateFieldLayout(const PelcDateSettings& settings, const PelcLeadBytes* lead);
PELC_PURE_API PelcFieldLayout PelcTimeFieldLayout(const PelcTimeSettings& settings, const PelcLeadBytes* lead);
// A layout of temporary settings would outlive the strings it views.
PelcFieldLayout PelcDateFieldLayout(const PelcDateSettings&& settings, const PelcLeadBytes* lead) = delete;
PelcFieldLayout PelcTimeFieldLayout(const PelcTimeSettings&& settings, const PelcLeadBytes* lead) = delete;

// Field layout: the kind at a zero-based position (0 when none) and the
// position of a kind (-1 when the layout lacks it).
PELC_PURE_API int GetDateFieldKind(int position, const PelcDateSettings& settings);
PELC_PURE_API int GetTimeFieldKind(int position, const PelcTimeSettings& settings);
PELC_PURE_API int GetDateFieldPosition(int kind, const PelcDateSettings& settings);
PELC_PURE_API int GetTimeFieldPosition(int kind, const PelcTimeSettings& settings);

// The lowest and highest value of a field kind (0 and 0 for no field).
PELC_PURE_API void GetFieldRange(int kind, const PelcDateSettings& settings, int* lowest, int* highest);
PELC_PURE_API void GetFieldRange(int kind, const PelcTimeSettings& settings, int* lowest, int* highest);

// The byte range [*start, *end) of the field at a zero-based position; false
// when the text is empty or ends before that field (also directly after a
// boundary).
PELC_PURE_API bool PelcFieldSpanAt(std::string_view text, int position, const PelcFieldLayout& layout, int* start,
                                   int* end);

// The number of boundaries that begin before byte offset `offset`: the
// position of the field that a selection starting there belongs to.
PELC_PURE_API int PelcFieldIndexAt(std::string_view text, int offset, const PelcFieldLayout& layout);

// The field a click on the character at byte offset `offset` selects: the
// field holding it, or for a character of a boundary the field to its right
// (empty at the end of the text). False for an offset outside the text.
PELC_PURE_API bool PelcFieldSpanOfChar(std::string_view text, int offset, const PelcFieldLayout& layout, int* start,
                                       int* end);

// The kind the arrows select from `kind`: the field beside it in direction
// `dir` (-1 left, +1 right), the same kind at either end, 0 when the layout
// lacks `kind`.
PELC_PURE_API int PelcNeighbourKind(const PelcFieldLayout& layout, int kind, int dir);

// The bytes of the character at `offset` in the code page of `lead`
// (pelcchar.h: 2 for a double-byte character, up to 4 in UTF-8), 0 at or
// past the end.
PELC_PURE_API int PelcCharBytes(std::string_view text, int offset, const PelcLeadBytes* lead);

// atoi over the text (white space, sign, digits), saturating at the int limits.
PELC_PURE_API int PelcLeadingNumber(std::string_view text);

// The value of the field at `position` of a text: 0 when there is no such
// field; on a time layout 0 for amText and 1 for pmText (compared whole, in
// that order); otherwise its leading number.
PELC_PURE_API int PelcReadField(std::string_view text, int position, const PelcFieldLayout& layout);

// Reads the field at a zero-based position of a zero-terminated text; 0 for a
// null or empty text, a position beyond the text or -1. A number follows atoi
// (white space, sign, digits) but saturates at the int limits instead of
// overflowing. An empty delimiter or separator is no boundary at all: it never
// matches, so the scan always moves on and the text holds fewer fields.
PELC_PURE_API int ReadDateField(const char* text, int position, const PelcDateSettings& settings,
                                const PelcLeadBytes* lead);
// A time field equal to amText reads 0, to pmText 1, otherwise as a number.
// On the 12-hour clock the designator field is matched whole against amText
// and pmText first, so a designator holding the separator or the delimiter
// ("p. m.") stays one field.
PELC_PURE_API int ReadTimeField(const char* text, int position, const PelcTimeSettings& settings,
                                const PelcLeadBytes* lead);

// The value of a whole text: the date from its year, month and day fields, the
// time with the 12-hour hour and designator combined (12 AM is 0, 1 PM is 13).
PELC_PURE_API void ReadDateValue(std::string_view text, const PelcDateSettings& settings, const PelcLeadBytes* lead,
                                 int* year, int* month, int* day);
PELC_PURE_API void ReadTimeValue(std::string_view text, const PelcTimeSettings& settings, const PelcLeadBytes* lead,
                                 int* hour, int* minute, int* second);

enum class PelcFieldWidth { TwoDigits, FourDigits };

// The shifting rule of a typed digit: the selected field text with the digit
// appended, cut back to the field's width so that the field stays in range
// where it can ("01" + '2' gives "12", "12" + '5' gives "05", "1997" + '2'
// gives "9972"). `digit` must be '0' to '9'.
PELC_PURE_API std::string PelcShiftDigit(std::string_view selected, char digit, PelcFieldWidth width, int lowest,
                                         int highest);

// One step of a field: delta is cut towards 0 until cur + delta is in range;
// when it reaches 0 the value wraps (to highest from lowest, else to lowest)
// and *wrapped is set. A delta of 0 wraps as well.
PELC_PURE_API int PelcStepValue(int cur, int delta, int lowest, int highest, bool* wrapped);

// A field value in decimal with "0"s in front up to the width.
PELC_PURE_API std::string PelcRenderField(int value, PelcFieldWidth width);

// ---- limits (a range set on a control)

// A whole value ranked as one number, so that values compare as numbers: a
// date as year * 10000 + month * 100 + day, a time as seconds of the day.
PELC_PURE_API int PelcDateRank(int year, int month, int day);
PELC_PURE_API int PelcTimeRank(int hour, int minute, int second);
PELC_PURE_API void PelcDateOfRank(int rank, int* year, int* month, int* day);
PELC_PURE_API void PelcTimeOfRank(int rank, int* hour, int* minute, int* second);

// The value a step in direction `dir` (+1 up, -1 down) keeps under limits
// [lowest, highest], from the value before the step and the one the field
// rules made. A value at a limit does not step past it; otherwise the one
// made when it is within the limits; the limit it passed when it went past
// one in the step's direction (the step stops there); else (a wrap that
// would land outside) the value before, or the nearest limit if that was
// outside too.
PELC_PURE_API int PelcStepWithinLimits(int before, int after, int dir, int lowest, int highest);

// ---- stepping policy

// How a step treats a field's ends: wrap round to the other end (the
// default), stop at the end, or carry into the next larger field (the day
// past the month's last day is the next month's first; a field with nothing
// larger to carry into stops).
enum PelcStepPolicy {
    PELC_STEP_WRAP = 0,
    PELC_STEP_STOP = 1,
    PELC_STEP_CARRY = 2,
};

// A step that stops at the ends: cur + delta brought within [lowest, highest].
PELC_PURE_API int PelcStepStopping(int cur, int delta, int lowest, int highest);

// A carrying step of the field of `kind` by `delta`, on a whole value made
// valid first (each part brought within its range, the day within its
// month). A date stays within 1 January 1 and 31 December 9999 and keeps its
// day where the month has it (31 January one month up is 28 or 29
// February); a time step that would leave the day (00:00:00 to 23:59:59)
// is not made.
PELC_PURE_API void PelcCarryDate(int kind, int delta, int* year, int* month, int* day);
PELC_PURE_API void PelcCarryTime(int kind, int delta, int* hour, int* minute, int* second);

// ---- a whole value pasted

// Reads a pasted text (white space around it ignored) as a whole value by the
// control's own rules: every field of the layout present and nothing after
// the last one, each number all digits and no wider than its field (four for
// the year, two otherwise), a designator exactly the AM or PM text, and the
// value itself valid (a day the month has, a 12-hour hour of 1 to 12, a time
// that validates). False, the outputs untouched, otherwise.
PELC_PURE_API bool PelcReadWholeDate(std::string_view text, const PelcDateSettings& settings,
                                     const PelcFieldLayout& layout, int* year, int* month, int* day);
PELC_PURE_API bool PelcReadWholeTime(std::string_view text, const PelcTimeSettings& settings,
                                     const PelcFieldLayout& layout, int* hour, int* minute, int* second);
