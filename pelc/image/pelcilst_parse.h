// The icon list text of PelcIconList: a file name followed by icon
// resource numbers, read as plain C++ over bytes with no Windows header, so
// that it also builds natively for fuzzing.
//
// The text is split into words at spaces and commas (runs of them never make
// empty words). Word 0 is the file name; every further word that is a decimal
// integer (an optional sign and at least one digit, within the range of a
// 32-bit int) is an icon number, kept in order; any other word is skipped.
// A text without words has an empty file name and no numbers.
//
// A character of several bytes (a double-byte one, or a UTF-8 sequence) is
// never a delimiter, as the suite's word splitter reads it; the caller gives
// the characters of the code page (pelcchar.h; null: a single-byte one).
#pragma once
#include "pelc/frame/pelcchar.h"
#include "pelc/pelcpure.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pelcilst {

struct IconListText {
    std::string fileName;
    std::vector<int> iconNumbers;
};

// Reads length bytes of text (a zero byte ends the text early, as it ends a C string).
PELC_PURE_API IconListText ParseIconListText(const char* text, size_t length, const PelcLeadBytes* chars = nullptr);

// The word as a decimal int; false (and value untouched) when it is not one.
PELC_PURE_API bool ReadDecimalInt(const std::string& word, int& value);

}  // namespace pelcilst
