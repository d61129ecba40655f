// The characters of the process code page: how many bytes the character at a
// byte takes, and cuts that keep whole characters. Everything in the library
// that walks, cuts, selects or compares text asks here. Plain C++ (but
// PelcProcessChars), so that it also builds natively.
//
// A single-byte code page has one byte per character. A double-byte code page
// (932, 936, 949, 950) has lead bytes, each starting a character of two. In
// code page 65001 a character is a UTF-8 sequence of one to four bytes; bytes
// that form no sequence are taken as the platform's conversion takes them
// (MultiByteToWideChar without MB_ERR_INVALID_CHARS): every longest start of
// a sequence that breaks off, and every other stray byte, is one character,
// one U+FFFD. Conversions differ in one point, learnt from the platform's
// own: whether a lead byte takes any continuation byte as its second (Wine:
// E0 80 is one U+FFFD) or only one that can still make a character (E0 80 is
// two). No answer ever reaches past the text's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pelc/pelcpure.h"

// The characters of a code page. A null table means a single-byte code page;
// `utf8` means code page 65001 (then isLead is all false), `anySecond` its
// conversion that groups a lead byte with any continuation byte after it;
// otherwise isLead names the lead bytes of a double-byte code page.
struct PelcLeadBytes {
    bool isLead[256];
    bool utf8 = false;
    bool anySecond = false;
};

// The tables of code page 65001: the second byte of a character only one
// that can still make it (the Unicode standard's practice), or any
// continuation byte.
PELC_PURE_API const PelcLeadBytes* PelcUtf8Chars();
PELC_PURE_API const PelcLeadBytes* PelcUtf8CharsAnySecond();

// The table of the process code page (GetACP): null for a single-byte code
// page; in UTF-8 the one the platform's conversion follows. Read once.
// Windows only.
PELC_PURE_API const PelcLeadBytes* PelcProcessChars();

// The bytes of the character at byte `at`: 0 at or past the end, else 1 to 4,
// never past the end. A lead byte followed by nothing or by a zero byte
// stands alone.
PELC_PURE_API size_t PelcCharLen(std::string_view text, size_t at, const PelcLeadBytes* chars);

// The UTF-16 units the platform's conversion makes of the character at `at`:
// 2 for a four-byte UTF-8 character, 0 at the end, 1 otherwise.
PELC_PURE_API size_t PelcCharUnits(std::string_view text, size_t at, const PelcLeadBytes* chars);

// The start of the character that holds byte `at` (`at` clamped to the text):
// also the longest prefix of whole characters within `at` bytes, the cut
// that keeps as much as fits and splits nothing.
PELC_PURE_API size_t PelcCharStart(std::string_view text, size_t at, const PelcLeadBytes* chars);

// The start of the character before byte `at` (0 at the start).
PELC_PURE_API size_t PelcPrevChar(std::string_view text, size_t at, const PelcLeadBytes* chars);

// The number of characters of the text.
PELC_PURE_API size_t PelcCharCount(std::string_view text, const PelcLeadBytes* chars);

// The byte offset after the first `count` characters, clamped to the text.
PELC_PURE_API size_t PelcCharsToBytes(std::string_view text, size_t count, const PelcLeadBytes* chars);

// Whether `bytes` start one character that more bytes complete: a lead byte
// of a double-byte code page alone, a UTF-8 sequence cut short (a typed
// character whose bytes come one message at a time).
PELC_PURE_API bool PelcCharWantsMore(std::string_view bytes, const PelcLeadBytes* chars);

// A character of up to four bytes held in one number, its first byte the
// most significant (a double-byte character is lead * 256 + trail), and
// back. No byte of a character is zero.
inline unsigned PelcPackChar(std::string_view bytes)
{
    unsigned packed = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        packed = packed << 8 | static_cast<unsigned char>(bytes[i]);
    return packed;
}

inline std::string PelcUnpackChar(unsigned packed)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = static_cast<char>((packed >> shift) & 0xFF);
        if (byte != '\0' || !bytes.empty())
            bytes.push_back(byte);
    }
    return bytes;
}

// The longest prefix of at most `maxUnits` UTF-16 units of `text` (length
// units) that does not split a surrogate pair: a pair the limit would split
// goes whole. A half that was alone in the text stays as it was.
template <typename Unit>
size_t PelcWideCut(const Unit* text, size_t length, size_t maxUnits)
{
    if (length <= maxUnits)
        return length;
    size_t cut = maxUnits;
    if (cut > 0) {
        const unsigned before = static_cast<unsigned>(text[cut - 1]) & 0xFFFFu;
        const unsigned after = static_cast<unsigned>(text[cut]) & 0xFFFFu;
        if (before >= 0xD800u && before <= 0xDBFFu && after >= 0xDC00u && after <= 0xDFFFu)
            --cut;
    }
    return cut;
}
