// The characters of a code page: the byte walk, the cuts and, on Windows, the
// table of the process code page.
#include "pelc/frame/pelcchar.h"

#if defined(_WIN32) && !defined(PELC_PURE_NATIVE)
#include <windows.h>
#endif

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// The bytes of the UTF-8 character at `at` (at < size): a whole sequence, or
// the longest start of one that breaks off, or one stray byte.
size_t Utf8Len(std::string_view text, size_t at, bool anySecond)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t need = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (InRange(lead, 0xC2, 0xDF)) {
        need = 1;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        need = 2;
        if (lead == 0xE0)
            low = 0xA0;  // shorter forms are overlong
        else if (lead == 0xED)
            high = 0x9F;  // surrogates are not characters
    } else if (InRange(lead, 0xF0, 0xF4)) {
        need = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 1;  // a continuation byte, C0, C1 or F5..FF
    }
    if (anySecond && at + 1 < text.size()) {
        const unsigned char second = static_cast<unsigned char>(text[at + 1]);
        if (InRange(second, 0x80, 0xBF) && !InRange(second, low, high))
            return 2;  // taken with its lead, and the character ends there
    }
    size_t n = 1;
    for (; n <= need && at + n < text.size(); ++n) {
        const unsigned char next = static_cast<unsigned char>(text[at + n]);
        if (!InRange(next, low, high))
            break;
        low = 0x80;
        high = 0xBF;
    }
    return n;
}

}  // namespace

const PelcLeadBytes* PelcUtf8Chars()
{
    static const PelcLeadBytes table = [] {
        PelcLeadBytes t{};
        t.utf8 = true;
        return t;
    }();
    return &table;
}

const PelcLeadBytes* PelcUtf8CharsAnySecond()
{
    static const PelcLeadBytes table = [] {
        PelcLeadBytes t{};
        t.utf8 = true;
        t.anySecond = true;
        return t;
    }();
    return &table;
}

size_t PelcCharLen(std::string_view text, size_t at, const PelcLeadBytes* chars)
{
    if (at >= text.size())
        return 0;
    if (chars == nullptr)
        return 1;
    if (chars->utf8)
        return Utf8Len(text, at, chars->anySecond);
    if (chars->isLead[static_cast<unsigned char>(text[at])] && at + 1 < text.size() && text[at + 1] != '\0')
        return 2;
    return 1;
}

size_t PelcCharUnits(std::string_view text, size_t at, const PelcLeadBytes* chars)
{
    const size_t n = PelcCharLen(text, at, chars);
    return n == 4 ? 2 : n == 0 ? 0 : 1;
}

size_t PelcCharStart(std::string_view text, size_t at, const PelcLeadBytes* chars)
{
    if (at >= text.size())
        return text.size();
    if (chars == nullptr)
        return at;
    size_t from = 0;
    if (chars->utf8) {
        // A UTF-8 character is at most four bytes: its start is at most three
        // bytes back, and any byte below 0x80 or of C0..FF starts a walk.
        from = at;
        while (from > 0 && at - from < 3 && InRange(static_cast<unsigned char>(text[from]), 0x80, 0xBF))
            --from;
    }
    for (;;) {
        const size_t n = PelcCharLen(text, from, chars);
        if (from + n > at)
            return from;
        from += n;
    }
}

size_t PelcPrevChar(std::string_view text, size_t at, const PelcLeadBytes* chars)
{
    if (at == 0 || text.empty())
        return 0;
    return PelcCharStart(text, (at > text.size() ? text.size() : at) - 1, chars);
}

bool PelcCharWantsMore(std::string_view bytes, const PelcLeadBytes* chars)
{
    if (bytes.empty() || chars == nullptr || PelcCharLen(bytes, 0, chars) != bytes.size())
        return false;
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    size_t whole = 1;  // the bytes of a whole character with this lead
    if (!chars->utf8)
        whole = chars->isLead[lead] ? 2 : 1;
    else if (InRange(lead, 0xC2, 0xDF))
        whole = 2;
    else if (InRange(lead, 0xE0, 0xEF))
        whole = 3;
    else if (InRange(lead, 0xF0, 0xF4))
        whole = 4;
    return bytes.size() < whole;
}

size_t PelcCharCount(std::string_view text, const PelcLeadBytes* chars)
{
    if (chars == nullptr)
        return text.size();
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += PelcCharLen(text, at, chars))
        ++count;
    return count;
}

size_t PelcCharsToBytes(std::string_view text, size_t count, const PelcLeadBytes* chars)
{
    if (chars == nullptr)
        return count < text.size() ? count : text.size();
    size_t at = 0;
    for (size_t i = 0; i < count && at < text.size(); ++i)
        at += PelcCharLen(text, at, chars);
    return at;
}

#if defined(_WIN32) && !defined(PELC_PURE_NATIVE)
const PelcLeadBytes* PelcProcessChars()
{
    static const PelcLeadBytes* const chars = []() -> const PelcLeadBytes* {
        if (::GetACP() == CP_UTF8) {
            // An overlong start and a letter: two units or three.
            WCHAR wide[4] = {};
            const int n = ::MultiByteToWideChar(CP_UTF8, 0, "\xE0\x80z", 3, wide, 4);
            return n == 2 ? PelcUtf8CharsAnySecond() : PelcUtf8Chars();
        }
        CPINFO info{};
        if (!::GetCPInfo(CP_ACP, &info) || info.MaxCharSize < 2)
            return nullptr;
        static PelcLeadBytes table{};
        for (int b = 0; b < 256; ++b)
            table.isLead[b] = ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b)) != FALSE;
        return &table;
    }();
    return chars;
}
#endif
