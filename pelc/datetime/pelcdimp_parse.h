// The field rules of the date and time editors over their text: where a
// field starts and ends, which field a position or a clicked character
// belongs to, the shifting digit rule and the stepping rule. Plain C++ over
// bytes, shared by both editors, so that it also builds natively.
#pragma once

#include <string>

#include "pelc/datetime/pelclocl_parse.h"

// How a text splits into fields: the boundaries tested at each place in
// order (an empty one is left out, so that every scan moves on), and on the
// 12-hour clock the designator texts that stand as one field at their place
// even when they hold a boundary ("p. m.").
struct PelcFieldLayout {
    std::string boundaries[2];
    int boundaryCount = 0;
    int designatorAt = -1;
    std::string amText;
    std::string pmText;
    const PelcLeadBytes* lead = nullptr;  // null: a single-byte code page

    void AddBoundary(const std::string& b)
    {
        if (!b.empty() && boundaryCount < 2)
            boundaries[boundaryCount++] = b;
    }
};

PELC_PURE_API PelcFieldLayout PelcDateFieldLayout(const PelcDateSettings& settings, const PelcLeadBytes* lead);
PELC_PURE_API PelcFieldLayout PelcTimeFieldLayout(const PelcTimeSettings& settings, const PelcLeadBytes* lead);

// The byte range [*start, *end) of the field at a zero-based position; false
// when the text is empty or ends before that field (also directly after a
// boundary).
PELC_PURE_API bool PelcFieldSpanAt(const std::string& text, int position, const PelcFieldLayout& layout, int* start,
                                   int* end);

// The number of boundaries that begin before byte offset `offset`: the
// position of the field that a selection starting there belongs to.
PELC_PURE_API int PelcFieldIndexAt(const std::string& text, int offset, const PelcFieldLayout& layout);

// The field a click on the character at byte offset `offset` selects: the
// field holding it, or for a character of a boundary the field to its right
// (empty at the end of the text). False for an offset outside the text.
PELC_PURE_API bool PelcFieldSpanOfChar(const std::string& text, int offset, const PelcFieldLayout& layout,
                                       int* start, int* end);

// The bytes of the character at `offset`: 2 for a lead byte followed by a
// trail byte, otherwise 1 (0 at or past the end).
PELC_PURE_API int PelcCharBytes(const std::string& text, int offset, const PelcLeadBytes* lead);

// atoi over the text (white space, sign, digits), saturating at the int limits.
PELC_PURE_API int PelcLeadingNumber(const std::string& text);

enum class PelcFieldWidth { TwoDigits, FourDigits };

// The shifting rule of a typed digit: the selected field text with the digit
// appended, cut back to the field's width so that the field stays in range
// where it can ("01" + '2' gives "12", "12" + '5' gives "05", "1997" + '2'
// gives "9972"). `digit` must be '0' to '9'.
PELC_PURE_API std::string PelcShiftDigit(const std::string& selected, char digit, PelcFieldWidth width, int lowest,
                                         int highest);

// One step of a field: delta is cut towards 0 until cur + delta is in range;
// when it reaches 0 the value wraps (to highest from lowest, else to lowest)
// and *wrapped is set. A delta of 0 wraps as well.
PELC_PURE_API int PelcStepValue(int cur, int delta, int lowest, int highest, bool* wrapped);

// A field value in decimal with "0"s in front up to the width.
PELC_PURE_API std::string PelcRenderField(int value, PelcFieldWidth width);
