// Positions in an edit control's text against byte offsets of that text. An
// ANSI edit control counts its positions either in bytes (a double-byte
// character takes two positions, a UTF-8 one up to four) or in the UTF-16
// units of its text (a double-byte character takes one, a UTF-8 one one or,
// beyond U+FFFF, two); which of the two a platform does is learnt at run time
// (pelcepos.h). In a single-byte code page both are the same. The characters
// of the code page come from pelcchar.h (a null table: single-byte). Plain
// C++, so that it also builds natively.
#pragma once

#include <string_view>

#include "pelc/frame/pelcchar.h"
#include "pelc/pelcpure.h"

enum class PelcEditCounting {
    Bytes,       // a position is a byte offset
    Characters,  // a position is a UTF-16 unit: one per character, two for one beyond U+FFFF
};

// The edit position of byte offset `offset` of `text`: clamped to the text;
// an offset inside a character counts as that character's start.
// A negative value (-1: "no selection" or "to the end") is passed on as it is.
PELC_PURE_API int PelcEditPosFromByte(std::string_view text, int offset, PelcEditCounting counting,
                                      const PelcLeadBytes* lead);

// The byte offset of edit position `pos` of `text`, clamped to the text; a
// negative value is passed on as it is.
PELC_PURE_API int PelcByteFromEditPos(std::string_view text, int pos, PelcEditCounting counting,
                                      const PelcLeadBytes* lead);
