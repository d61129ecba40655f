// Reads arbitrary bytes as text of a single-byte, a double-byte (932) or the
// UTF-8 code page in either of its conversions (the first byte chooses) and
// walks it. Checked: every
// character lies inside the text and takes 1 to 4 bytes (2 at most in 932);
// a UTF-8 character is exactly the longest start of a valid sequence (an
// oracle of code point ranges, not the walker's byte ranges); the start of
// the character at every byte, the count and the prefix of N characters agree
// with one forward walk; edit positions of every character start come back to
// it; a wide cut never splits a surrogate pair and gives up at most one unit.
#include "pelc/edit/pelcepos_parse.h"
#include "pelc/frame/pelcchar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Whether bytes [0, k) can start a valid UTF-8 sequence: the code points
// their bits allow must meet the range of the sequence's length.
bool ValidUtf8Prefix(const unsigned char* b, size_t k)
{
    size_t length = 0;
    unsigned long bits = 0;
    if (b[0] < 0x80) {
        length = 1, bits = b[0];
    } else if ((b[0] & 0xE0) == 0xC0) {
        length = 2, bits = b[0] & 0x1F;
    } else if ((b[0] & 0xF0) == 0xE0) {
        length = 3, bits = b[0] & 0x0F;
    } else if ((b[0] & 0xF8) == 0xF0) {
        length = 4, bits = b[0] & 0x07;
    } else {
        return k == 0;
    }
    if (k > length)
        return false;
    for (size_t i = 1; i < k; ++i) {
        if ((b[i] & 0xC0) != 0x80)
            return false;
        bits = bits << 6 | (b[i] & 0x3F);
    }
    const size_t rest = 6 * (length - k);
    const unsigned long low = bits << rest, high = ((bits + 1) << rest) - 1;
    static const unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    static const unsigned long kMax[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
    const unsigned long from = low > kMin[length] ? low : kMin[length];
    const unsigned long to = high < kMax[length] ? high : kMax[length];
    if (from > to)
        return false;
    return !(from >= 0xD800 && to <= 0xDFFF);  // nothing but surrogates
}

// With anySecond, a lead byte of a sequence (C2..F4) followed by any
// continuation byte that makes no valid start keeps it: two bytes.
size_t OracleUtf8Len(std::string_view text, size_t at, bool anySecond)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text.data()) + at;
    size_t k = 1;
    while (k < 4 && at + k < text.size() && ValidUtf8Prefix(b, k + 1))
        ++k;
    if (anySecond && k == 1 && at + 1 < text.size() && b[0] >= 0xC2 && b[0] <= 0xF4 && (b[1] & 0xC0) == 0x80)
        k = 2;
    return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    PelcLeadBytes cp932{};
    for (int b = 0; b < 256; ++b)
        cp932.isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const PelcLeadBytes* tables[] = {nullptr, &cp932, PelcUtf8Chars(), PelcUtf8CharsAnySecond()};
    const PelcLeadBytes* chars = tables[data[0] % 4];
    const size_t maxLen = chars == nullptr ? 1 : chars->utf8 ? 4 : 2;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<size_t> startOf(text.size() + 1, text.size());
    std::vector<size_t> starts;
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t n = PelcCharLen(text, at, chars);
        Check(n >= 1 && n <= maxLen && at + n <= text.size());
        if (chars && chars->utf8)
            Check(n == OracleUtf8Len(text, at, chars->anySecond));
        const size_t u = PelcCharUnits(text, at, chars);
        Check(u == (n == 4 ? 2u : 1u));
        for (size_t i = at; i < at + n; ++i)
            startOf[i] = at;
        starts.push_back(at);
        units += u;
        at += n;
    }
    Check(PelcCharLen(text, text.size(), chars) == 0 && PelcCharUnits(text, text.size(), chars) == 0);
    Check(PelcCharCount(text, chars) == starts.size());
    for (size_t at = 0; at <= text.size() + 1; ++at) {
        const size_t expected = at < text.size() ? startOf[at] : text.size();
        Check(PelcCharStart(text, at, chars) == expected);
        if (at > 0 && at <= text.size())
            Check(PelcPrevChar(text, at, chars) == startOf[at - 1]);
    }
    Check(PelcPrevChar(text, 0, chars) == 0);
    for (size_t i = 0; i <= starts.size() + 1; ++i)
        Check(PelcCharsToBytes(text, i, chars) == (i < starts.size() ? starts[i] : text.size()));

    // Edit positions: the end is the text's units, and each start comes back.
    Check(PelcEditPosFromByte(text, static_cast<int>(text.size()), PelcEditCounting::Characters, chars)
          == static_cast<int>(chars ? units : text.size()));
    for (size_t at : starts) {
        for (PelcEditCounting counting : {PelcEditCounting::Bytes, PelcEditCounting::Characters}) {
            const int pos = PelcEditPosFromByte(text, static_cast<int>(at), counting, chars);
            Check(PelcByteFromEditPos(text, pos, counting, chars) == static_cast<int>(at));
        }
    }

    // The same bytes as UTF-16 units, cut at every length.
    std::vector<uint16_t> wide;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        wide.push_back(static_cast<uint16_t>(static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1])));
    for (size_t max = 0; max <= wide.size() + 1; ++max) {
        const size_t cut = PelcWideCut(wide.data(), wide.size(), max);
        Check(cut <= max && cut <= wide.size() && (cut + 1 >= max || cut == wide.size()));
        if (cut > 0 && cut < wide.size())
            Check(!(wide[cut - 1] >= 0xD800 && wide[cut - 1] <= 0xDBFF && wide[cut] >= 0xDC00 && wide[cut] <= 0xDFFF));
    }
    return 0;
}
