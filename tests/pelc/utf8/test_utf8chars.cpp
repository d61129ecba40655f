// The character walker against the platform's own UTF-8 conversion
// (MultiByteToWideChar without MB_ERR_INVALID_CHARS): for every text of
// three bytes drawn from the bytes where UTF-8 changes its mind, and for
// hostile texts, the characters the walker finds convert one by one to
// exactly the units the whole text converts to. The string component counts
// and cuts those characters.
#include <pelc.h>

#include "pelc/frame/pelcchar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Convert(std::string_view text)
{
    if (text.empty())
        return std::wstring();
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// The text converted character by character, as the walker cuts it.
std::wstring ConvertByCharacters(std::string_view text, size_t* units)
{
    std::wstring out;
    *units = 0;
    for (size_t at = 0, n = 0; at < text.size(); at += n) {
        n = PelcCharLen(text, at, PelcProcessChars());
        *units += PelcCharUnits(text, at, PelcProcessChars());
        out += Convert(text.substr(at, n));
    }
    return out;
}

TEST(Utf8Chars, TheWalkerCutsWhereThePlatformsConversionDoes)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                   0xDF, 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> texts;
    for (unsigned char a : edges)
        for (unsigned char b : edges)
            for (unsigned char c : edges)
                texts.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
    for (const char* hostile : {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\x80", "ab\xE6", "\xF4\x8F\xBF\xBF\xF4\x90",
                                "\xE6\x97\xA5\xE6\x97" "a", "\xED\x9F\xBF\xED\xA0\x80"})
        texts.push_back(hostile);
    // Each text is followed by plain letters: Wine's conversion (not
    // Windows') takes a sequence that the end of its input cuts short as one
    // unit with all the bytes up to the end, whatever they are.
    int mismatches = 0;
    for (std::string& text : texts) {
        text += "zzz";
        size_t units = 0;
        const std::wstring pieces = ConvertByCharacters(text, &units);
        const std::wstring whole = Convert(text);
        if (pieces != whole || units != whole.size()) {
            ADD_FAILURE() << "bytes " << ::testing::PrintToString(text) << ": the whole converts to "
                          << ::testing::PrintToString(std::vector<int>(whole.begin(), whole.end()))
                          << ", its characters to "
                          << ::testing::PrintToString(std::vector<int>(pieces.begin(), pieces.end()));
            if (++mismatches > 10)
                break;
        }
    }
}

TEST(Utf8Chars, TheStringComponentCountsAndCutsCharacters)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    const PelnString text("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");  // 日本語
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.GetByteLength(), 9);
    EXPECT_STREQ(static_cast<const char*>(text.Left(1)), "\xE6\x97\xA5");
    EXPECT_STREQ(static_cast<const char*>(text.Mid(1, 1)), "\xE6\x9C\xAC");
    EXPECT_STREQ(static_cast<const char*>(text[2]), "\xE8\xAA\x9E");
    const PelnString mixed("Jos\xC3\xA9/\xF0\x9F\x98\x80/7");  // José/😀/7
    EXPECT_EQ(mixed.GetLength(), 8);
    EXPECT_EQ(mixed.ByteOffset(6), 10);
    PelnSplitString words(mixed);
    words.SetDelim("/");
    ASSERT_EQ(words.NumWords(), 3);
    EXPECT_STREQ(static_cast<const char*>(words.GetWord(1)), "\xF0\x9F\x98\x80");
}

}  // namespace
