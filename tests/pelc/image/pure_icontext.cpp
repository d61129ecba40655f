// The icon list text: the file name, the icon numbers kept in order,
// the words skipped, the delimiters and their runs, integers at the edges of
// int, a zero byte ending the text, and double-byte characters that hold a
// delimiter byte.
//
// Texts are copied into exact-size vectors without a terminator, so that a
// read past the end shows under the native build's AddressSanitizer.
#include "pelc/image/pelcilst_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

pelcilst::IconListText Parse(const std::string& text, const PelcLeadBytes* chars = nullptr)
{
    std::vector<char> bytes(text.begin(), text.end());
    return pelcilst::ParseIconListText(bytes.data(), bytes.size(), chars);
}

TEST(IconListText, FileNameAndNumbers)
{
    struct Case {
        std::string text;
        std::string file;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"tools.dll 101,102 x 103", "tools.dll", {101, 102, 103}},
        {"tools.dll", "tools.dll", {}},
        {"  ,tools.dll,,, 7 ,", "tools.dll", {7}},
        {"C:\\app\\tool.exe 1", "C:\\app\\tool.exe", {1}},
        {"a 3 2 3", "a", {3, 2, 3}},
        {"a +5 -5 - + 5x x5 0x10 1.5", "a", {5, -5}},
        {"a 2147483647 2147483648 -2147483648 -2147483649 99999999999999999999", "a", {2147483647, -2147483648}},
        {"101 102", "101", {102}},
        {"a\t1", "a\t1", {}},  // a tab is not a delimiter here
        {"", "", {}},
        {" , ,", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pelcilst::IconListText parsed = Parse(c.text);
        EXPECT_EQ(parsed.fileName, c.file);
        EXPECT_EQ(parsed.iconNumbers, c.numbers);
    }
}

TEST(IconListText, ZeroByteEndsTheText)
{
    const std::string text("a.dll 1\0 2", 10);
    pelcilst::IconListText parsed = Parse(text);
    EXPECT_EQ(parsed.fileName, "a.dll");
    EXPECT_EQ(parsed.iconNumbers, std::vector<int>{1});
    EXPECT_TRUE(pelcilst::ParseIconListText(nullptr, 5).fileName.empty());
}

PelcLeadBytes LeadAbove0x80()
{
    PelcLeadBytes lead{};
    for (int b = 0x81; b <= 0x9F; ++b)
        lead.isLead[b] = true;
    return lead;
}

TEST(IconListText, DoubleByteCharactersAreNotSplit)
{
    // 0x81 0x2C would be a lead byte and a comma in a single-byte reading.
    const std::string text = "x\x81,y.dll 4 \x81";
    const PelcLeadBytes lead = LeadAbove0x80();
    pelcilst::IconListText dbcs = Parse(text, &lead);
    EXPECT_EQ(dbcs.fileName, "x\x81,y.dll");
    EXPECT_EQ(dbcs.iconNumbers, std::vector<int>{4}) << "a lead byte at the very end stands alone";

    pelcilst::IconListText single = Parse(text);
    EXPECT_EQ(single.fileName, "x\x81");
    EXPECT_EQ(single.iconNumbers, std::vector<int>{4});

    // In UTF-8 a cut sequence before a comma ends there: the comma delimits.
    pelcilst::IconListText utf8 = Parse("\xE6\x97\xA5\xE6\x97,y.dll 4", PelcUtf8Chars());
    EXPECT_EQ(utf8.fileName, "\xE6\x97\xA5\xE6\x97");
    EXPECT_EQ(utf8.iconNumbers, std::vector<int>{4});
}

TEST(IconListText, DecimalWords)
{
    int v = 77;
    EXPECT_FALSE(pelcilst::ReadDecimalInt("", v));
    EXPECT_FALSE(pelcilst::ReadDecimalInt("-", v));
    EXPECT_FALSE(pelcilst::ReadDecimalInt("1 ", v));
    EXPECT_EQ(v, 77) << "left alone when the word is not a number";
    EXPECT_TRUE(pelcilst::ReadDecimalInt("-0", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(pelcilst::ReadDecimalInt("00042", v));
    EXPECT_EQ(v, 42);
}

}  // namespace
