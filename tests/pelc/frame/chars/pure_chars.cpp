// The character walker over the three kinds of code page: UTF-8 sequences of
// 1 to 4 bytes and the invalid forms (cut, overlong, surrogate, beyond
// U+10FFFF, stray bytes), double-byte characters of code page 932, and
// single-byte text; cuts at every byte of a long text; wide cuts and
// surrogate pairs.
#include "pelc/frame/pelcchar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PelcLeadBytes Cp932Like()
{
    PelcLeadBytes lead{};
    for (int b = 0; b < 256; ++b)
        lead.isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead;
}

// The lengths of the characters of a text, from the left.
std::vector<size_t> Lengths(std::string_view text, const PelcLeadBytes* chars)
{
    std::vector<size_t> out;
    for (size_t at = 0; at < text.size(); at += out.back())
        out.push_back(PelcCharLen(text, at, chars));
    return out;
}

TEST(Chars, Utf8SequencesAndInvalidForms)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {"2, 3 and 4 bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", {2, 3, 4}},
        {"ascii around", "a\xC3\xA9z", {1, 2, 1}},
        {"cut at the end", "ab\xE6\x97", {1, 1, 2}},
        {"cut 4-byte at the end", "\xF0\x9F\x98", {3}},
        {"cut before ascii", "\xE6\x97" "a", {2, 1}},
        {"lone continuation bytes", "\x80\xBF" "a", {1, 1, 1}},
        {"overlong 2-byte", "\xC0\xAF\xC1\xBF", {1, 1, 1, 1}},
        {"overlong 3-byte", "\xE0\x80\xAF", {1, 1, 1}},
        {"overlong 4-byte", "\xF0\x80\x80\xAF", {1, 1, 1, 1}},
        {"surrogate", "\xED\xA0\x80", {1, 1, 1}},
        {"last before surrogates", "\xED\x9F\xBF", {3}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {1, 1, 1, 1}},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", {4}},
        {"F5 and FF", "\xF5\x80\xFF", {1, 1, 1}},
        {"lead then lead", "\xE6\xE6\x97\xA5", {1, 3}},
        {"zero inside", std::string("\xE6\0\x97", 3), {1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lengths(c.text, PelcUtf8Chars()), c.lengths) << c.what;
}

// The conversion that takes any continuation byte as a lead's second: a bad
// start of two bytes is one character; the rest as before.
TEST(Chars, Utf8WithAnySecondByte)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {"overlong 3-byte", "\xE0\x80\xAF", {2, 1}},
        {"surrogate", "\xED\xA0\x80", {2, 1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {2, 1, 1}},
        {"overlong 4-byte", "\xF0\x8F\xBF\xBF", {2, 1, 1}},
        {"C0 and C1 stay alone", "\xC0\xAF\xC1\xBF", {1, 1, 1, 1}},
        {"a lead before a letter", "\xE0" "a", {1, 1}},
        {"valid text as before", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", {2, 3, 4}},
        {"a cut at the end as before", "\xE6\x97", {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lengths(c.text, PelcUtf8CharsAnySecond()), c.lengths) << c.what;
}

TEST(Chars, DoubleByteAndSingleByte)
{
    const PelcLeadBytes cp932 = Cp932Like();
    const std::string text = "\x93\xFA" "a\x96\x7B\x82";  // 日, a, 本, a lead byte at the end
    EXPECT_EQ(Lengths(text, &cp932), (std::vector<size_t>{2, 1, 2, 1}));
    EXPECT_EQ(Lengths(std::string("\x82\0a", 3), &cp932), (std::vector<size_t>{1, 1, 1}));  // never takes a zero
    EXPECT_EQ(Lengths(text, nullptr), std::vector<size_t>(6, 1));
    EXPECT_EQ(Lengths("\xC3\xA9", &cp932), (std::vector<size_t>{1, 1}));
}

TEST(Chars, UnitsCountAndPrefix)
{
    const std::string text = "Zo\xC3\xAB \xE6\x97\xA5\xF0\x9F\x98\x80!";  // Zoë 日😀!
    const PelcLeadBytes* utf8 = PelcUtf8Chars();
    EXPECT_EQ(PelcCharCount(text, utf8), 7u);
    size_t units = 0;
    for (size_t at = 0; at < text.size(); at += PelcCharLen(text, at, utf8))
        units += PelcCharUnits(text, at, utf8);
    EXPECT_EQ(units, 8u);  // the emoji is a surrogate pair
    const size_t prefix[] = {0, 1, 2, 4, 5, 8, 12, 13, 13};
    for (size_t n = 0; n < std::size(prefix); ++n)
        EXPECT_EQ(PelcCharsToBytes(text, n, utf8), prefix[n]) << n;
}

// A long text of 1- to 4-byte characters, cut at every byte: the cut keeps
// whole characters only and as many as fit.
TEST(Chars, CutsAtEveryByteOfALongText)
{
    const PelcLeadBytes cp932 = Cp932Like();
    struct Case {
        const char* what;
        const PelcLeadBytes* chars;
        std::string piece;
    };
    const Case cases[] = {
        {"utf-8", PelcUtf8Chars(), "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xE6\x97"},
        {"932", &cp932, "a\x93\xFA\x96\x7B\x82" "b"},
        {"single", nullptr, "abc\xE9"},
    };
    for (const Case& c : cases) {
        std::string text;
        std::vector<size_t> ends{0};
        while (text.size() < 300) {
            text += c.piece;
        }
        for (size_t at = 0; at < text.size(); at += PelcCharLen(text, at, c.chars))
            ends.push_back(at + PelcCharLen(text, at, c.chars));
        for (size_t limit = 0; limit <= text.size() + 2; ++limit) {
            size_t best = 0;
            for (size_t e : ends)
                if (e <= limit)
                    best = e;
            EXPECT_EQ(PelcCharStart(text, limit, c.chars), best) << c.what << " " << limit;
        }
        for (size_t i = 1; i < ends.size(); ++i)
            EXPECT_EQ(PelcPrevChar(text, ends[i], c.chars), ends[i - 1]) << c.what << " " << i;
    }
}

TEST(Chars, WideCutKeepsSurrogatePairs)
{
    const char16_t text[] = u"ab\U0001F600c";  // a b <high> <low> c
    struct Case {
        size_t max;
        size_t cut;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 5}, {9, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(PelcWideCut(text, 5, c.max), c.cut) << c.max;
    const char16_t lone[] = {u'a', 0xD83D, u'b'};  // a half alone in the text is no pair
    EXPECT_EQ(PelcWideCut(lone, 3, 2), 2u);
}

// A typed character whose bytes come one at a time: more are wanted while
// they start a character that is not whole yet; packed and unpacked whole.
TEST(Chars, BytesThatWantMoreAndPackedCharacters)
{
    const PelcLeadBytes cp932 = Cp932Like();
    struct Case {
        const PelcLeadBytes* chars;
        std::string bytes;
        bool wantsMore;
    };
    const Case cases[] = {
        {PelcUtf8Chars(), "\xE4", true},          {PelcUtf8Chars(), "\xE4\xB8", true},
        {PelcUtf8Chars(), "\xE4\xB8\x8A", false}, {PelcUtf8Chars(), "\xF0\x9F\x98", true},
        {PelcUtf8Chars(), "\xE0\x80", false},      {PelcUtf8Chars(), "\x80", false},
        {PelcUtf8Chars(), "a", false},             {PelcUtf8Chars(), "", false},
        {&cp932, "\x82", true},                   {&cp932, "\x82\x50", false},
        {&cp932, "a", false},                      {nullptr, "\x82", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelcCharWantsMore(c.bytes, c.chars), c.wantsMore) << ::testing::PrintToString(c.bytes);
    for (const char* bytes : {"a", "\x82\x50", "\xE4\xB8\x8A", "\xF0\x9F\x98\x80"})
        EXPECT_EQ(PelcUnpackChar(PelcPackChar(bytes)), bytes);
    EXPECT_EQ(PelcPackChar("\x82\x50"), 0x8250u);
    EXPECT_EQ(PelcUnpackChar(0), "");
}

}  // namespace
