// Positions in an edit control's text against byte offsets of that text. An
// ANSI edit control counts its positions either in bytes (a double-byte
// character takes two positions) or in characters (it takes one); which of
// the two a platform does is learnt at run time (pelcepos.h). In a
// single-byte code page both are the same. Plain C++, so that it also builds
// natively.
#pragma once

#include <string_view>

#include "pelc/pelcpure.h"

// Which bytes of the ANSI code page start a double-byte character. A null
// table means a single-byte code page. The Windows side fills one from
// IsDBCSLeadByteEx; tests and fuzzers pass their own.
struct PelcLeadBytes {
    bool isLead[256];
};

enum class PelcEditCounting {
    Bytes,       // a position is a byte offset
    Characters,  // a lead byte and its trail byte are one position
};

// The edit position of byte offset `offset` of `text`: clamped to the text;
// an offset inside a double-byte character counts as that character's start.
// A negative value (-1: "no selection" or "to the end") is passed on as it is.
PELC_PURE_API int PelcEditPosFromByte(std::string_view text, int offset, PelcEditCounting counting,
                                      const PelcLeadBytes* lead);

// The byte offset of edit position `pos` of `text`, clamped to the text; a
// negative value is passed on as it is.
PELC_PURE_API int PelcByteFromEditPos(std::string_view text, int pos, PelcEditCounting counting,
                                      const PelcLeadBytes* lead);
