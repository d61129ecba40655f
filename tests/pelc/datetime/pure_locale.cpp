// QuorinToWinLocale: the setting walk (parts, case, character set, limits, bytes
// of 0x80 and above, double-byte characters) and every row of the language table.
#include "pelc/datetime/pelclocl_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr unsigned long kDefault = 0xBEEF;  // stands for the system default identifier

struct SettingCase {
    std::string setting;
    unsigned long expected;
};

class QuorinSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(QuorinSetting, MapsToItsLocale)
{
    const SettingCase& c = GetParam();
    EXPECT_EQ(QuorinToWinLocale(c.setting.c_str(), kDefault, nullptr), c.expected) << '"' << c.setting << '"';
}

const std::string k39(39, 'A');
const std::string k40(40, 'A');

INSTANTIATE_TEST_SUITE_P(EdgeCases, QuorinSetting, testing::Values(
    SettingCase{"american_america.abc", 0x0409},      // case folded, character set ignored
    SettingCase{"AMERICAN_AMERICA.WE8ISO8859P1", 0x0409},
    SettingCase{"AMERICAN", 0x0409},
    SettingCase{"ENGLISH", 0x1009},                   // the first ENGLISH row
    SettingCase{"English_United Kingdom", 0x0809},
    SettingCase{"GERMAN DIN_GERMANY", 0x0407},        // a row without territory takes any
    SettingCase{"EGYPTIAN_NOWHERE", 0x0C01},
    SettingCase{"GERMAN_LIECHTENSTEIN", kDefault},    // the walk stops at HEBREW
    SettingCase{"AMERICAN_UNITED KINGDOM", kDefault}, // a territory of another language
    SettingCase{"_SWITZERLAND", 0x100C},              // first row with the territory
    SettingCase{"_CANADA", 0x1009},
    SettingCase{"_canada.x", 0x1009},
    SettingCase{"_ATLANTIS", kDefault},
    SettingCase{"", 0},
    SettingCase{".", 0},
    SettingCase{"_", 0},
    SettingCase{"_.", 0},
    SettingCase{"__", 0},
    SettingCase{"._AMERICA", 0},                      // reading stops at the point
    SettingCase{k39, kDefault},                       // 39 bytes are looked up
    SettingCase{k40, 0},                              // 40 are too long
    SettingCase{k40 + ".X", 0},
    SettingCase{"AMERICAN_" + k39, kDefault},
    SettingCase{"AMERICAN_" + k40, 0},
    SettingCase{k40 + "_AMERICA", 0},                 // the language is too long before the "_"
    SettingCase{"FRENCH_CANADA_X", kDefault},         // the text after the last "_" is the territory
    SettingCase{"FRENCH_X_CANADA", 0x0C0C},
    SettingCase{"FRENCH_CANADA._X", 0x0C0C},
    SettingCase{"FRENCH_", 0x0C0C},                   // an empty territory takes the first row
    SettingCase{"SPANISH_", 0x040A},
    SettingCase{" AMERICAN", kDefault},               // spaces count like any character
    SettingCase{"AMERICAN ", kDefault},
    SettingCase{"ZULU", kDefault},                    // beyond the last group
    SettingCase{"AAA", kDefault},                     // inside a group, no row
    SettingCase{"1AMERICAN", kDefault},               // below the first group
    SettingCase{"\x80" "AMERICAN", kDefault},         // 0x80 and above: default at once
    SettingCase{"\xFF", kDefault},
    SettingCase{"\xE4merican", kDefault},             // only ASCII letters are upper-cased
    SettingCase{"AMERICAN_\xC4MERICA", kDefault},
    SettingCase{"_\xE9", kDefault},
    SettingCase{"traditional chinese_hong kong", 0x0404},
    SettingCase{"TRADITIONAL CHINESE", 0x0404},
    SettingCase{"simplified chinese_china.zhs16gbk", 0x0804},
    SettingCase{"BRAZILIAN PORTUGUESE_BRAZIL", 0x0416},
    SettingCase{"BULGARIAN", 0x0402},
    SettingCase{"SLOVENIAN", 0x0424},
    SettingCase{"SIMPLIFIED CHINESE", 0x0804}));

TEST(QuorinSetting, NullIsEmpty)
{
    EXPECT_EQ(QuorinToWinLocale(nullptr, kDefault, nullptr), 0ul);
}

// Every row is found by its own language and territory, in any case and with
// a character set, which holds only with the rows in their exact order.
TEST(QuorinLocaleTable, EveryRowIsFoundByItsNames)
{
    for (int i = 0; i < QuorinLocaleTableSize; ++i) {
        const PelcLocaleRow& row = QuorinLocaleTable[i];
        std::string setting = row.language;
        if (row.territory)
            setting += std::string("_") + row.territory;
        std::string lower = setting;
        for (char& c : lower)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        EXPECT_EQ(QuorinToWinLocale(setting.c_str(), kDefault, nullptr), row.localeId) << "row " << i + 1;
        EXPECT_EQ(QuorinToWinLocale((lower + ".UTF8").c_str(), kDefault, nullptr), row.localeId)
            << "row " << i + 1;
    }
}

TEST(QuorinLocaleTable, GroupsAscendAndNamesAreUpperCaseAscii)
{
    ASSERT_EQ(QuorinLocaleTableSize, 69);
    for (int i = 0; i < QuorinLocaleTableSize; ++i) {
        const PelcLocaleRow& row = QuorinLocaleTable[i];
        if (i > 0) {
            EXPECT_LE(QuorinLocaleTable[i - 1].language[0], row.language[0]) << "row " << i + 1;
        }
        for (const char* name : {row.language, row.territory}) {
            for (const char* p = name; p && *p; ++p)
                EXPECT_TRUE((*p >= 'A' && *p <= 'Z') || *p == ' ') << "row " << i + 1;
        }
        EXPECT_EQ(row.localeId & ~0xFFFFul, 0ul) << "row " << i + 1;
    }
}

TEST(QuorinLocaleTable, RowsThatTheWalkDependsOn)
{
    struct Row {
        int number;
        const char* language;
        const char* territory;
        unsigned long id;
    };
    const Row rows[] = {
        {1, "AMERICAN", "AMERICA", 0x0409},
        {18, "BULGARIAN", "BULGARIA", 0x0402},
        {19, "BRAZILIAN PORTUGUESE", nullptr, 0x0416},
        {26, "EGYPTIAN", nullptr, 0x0C01},
        {42, "GERMAN DIN", nullptr, 0x0407},
        {60, "SLOVAK", "SLOVAKIA", 0x041B},
        {62, "SIMPLIFIED CHINESE", "CHINA", 0x0804},
        {66, "TRADITIONAL CHINESE", "HONG KONG", 0x0404},
        {69, "UKRAINIAN", "UKRAINE", 0x0422},
    };
    for (const Row& r : rows) {
        const PelcLocaleRow& row = QuorinLocaleTable[r.number - 1];
        EXPECT_STREQ(row.language, r.language) << "row " << r.number;
        if (r.territory) {
            EXPECT_STREQ(row.territory, r.territory) << "row " << r.number;
        } else {
            EXPECT_EQ(row.territory, nullptr) << "row " << r.number;
        }
        EXPECT_EQ(row.localeId, r.id) << "row " << r.number;
    }
}

// With a double-byte code page a trail byte is part of its character: it is
// neither a "_" nor upper-cased, and the character counts two bytes.
TEST(QuorinSetting, DoubleByteCharactersStayWhole)
{
    PelcLeadBytes lead{};
    for (int b = 0x81; b <= 0x9F; ++b)
        lead.isLead[b] = true;

    EXPECT_EQ(QuorinToWinLocale("_SWITZERLAND", kDefault, &lead), 0x100Cul);
    EXPECT_EQ(QuorinToWinLocale("_\x81_SWITZERLAND", kDefault, nullptr), 0x100Cul);
    EXPECT_EQ(QuorinToWinLocale("_\x81_SWITZERLAND", kDefault, &lead), kDefault);

    const std::string a38(38, 'A');
    EXPECT_EQ(QuorinToWinLocale((a38 + "\x81" "a").c_str(), kDefault, &lead), 0ul);  // 40 bytes
    EXPECT_EQ(QuorinToWinLocale((a38 + "\x81").c_str(), kDefault, &lead), kDefault);  // a lone lead byte at the end
    EXPECT_EQ(QuorinToWinLocale("\x81.", kDefault, &lead), kDefault);  // a point right after a lead byte is its trail byte
}

}  // namespace
