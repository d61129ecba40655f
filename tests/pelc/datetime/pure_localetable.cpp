// The database language table checked against its 69 rows written out here,
// independently of the library's table: every row, in order, and the setting
// of every row (upper and lower case, with a character set) mapped to its
// identifier; then the lookups that depend on the row order.
#include "pelc/datetime/pelclocl_parse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The value is absent from the id column of kRows, so a lookup that returns it can only have
// fallen through to the default, not matched a row.
constexpr unsigned long kDefault = 0xBEEF;  // stands for the system default identifier

struct Row {
    const char* language;
    const char* territory;  // null: the row has none
    // Identifiers are not unique: EGYPT under ARABIC and the EGYPTIAN row share 0x0C01. A matching
    // identifier alone therefore does not prove that the right row was found, which is why the
    // names are compared too.
    unsigned long id;
};

// The order is part of the expectation and is not strictly alphabetical: BULGARIAN stands before
// BRAZILIAN PORTUGUESE, and SLOVENIAN before SIMPLIFIED CHINESE. Sorting the rows would break the
// row-by-row comparison. A new row needs the same place in the library's table and a change to
// both size checks and the loop bound.
const Row kRows[] = {
    {"AMERICAN", "AMERICA", 0x0409},
    {"ARABIC", "ALGERIA", 0x1401},
    {"ARABIC", "BAHRAIN", 0x3C01},
    {"ARABIC", "EGYPT", 0x0C01},
    {"ARABIC", "IRAQ", 0x0801},
    {"ARABIC", "JORDAN", 0x2C01},
    {"ARABIC", "KUWAIT", 0x3401},
    {"ARABIC", "LEBANON", 0x3001},
    {"ARABIC", "LIBYA", 0x1001},
    {"ARABIC", "MOROCCO", 0x1801},
    {"ARABIC", "OMAN", 0x2001},
    {"ARABIC", "QATAR", 0x4001},
    {"ARABIC", "SAUDI ARABIA", 0x0401},
    {"ARABIC", "SYRIA", 0x2801},
    {"ARABIC", "TUNISIA", 0x1C01},
    {"ARABIC", "UNITED ARAB EMIRATES", 0x3801},
    {"ARABIC", "YEMEN", 0x2401},
    {"BULGARIAN", "BULGARIA", 0x0402},
    {"BRAZILIAN PORTUGUESE", nullptr, 0x0416},
    {"CANADIAN FRENCH", nullptr, 0x0C0C},
    {"CATALAN", "CATALONIA", 0x0403},
    {"CROATIAN", "CROATIA", 0x041A},
    {"CZECH", "CZECH REPUBLIC", 0x0405},
    {"DANISH", "DENMARK", 0x0406},
    {"DUTCH", "THE NETHERLANDS", 0x0413},
    {"EGYPTIAN", nullptr, 0x0C01},
    {"ENGLISH", "CANADA", 0x1009},
    {"ENGLISH", "UNITED KINGDOM", 0x0809},
    {"ESTONIAN", "ESTONIA", 0x0425},
    {"FINNISH", "FINLAND", 0x040B},
    {"FRENCH", "CANADA", 0x0C0C},
    {"FRENCH", "CIS", 0x040C},
    {"FRENCH", "DJIBOUTI", 0x040C},
    {"FRENCH", "FRANCE", 0x040C},
    {"FRENCH", "MAURITANIA", 0x040C},
    {"FRENCH", "SOMALIA", 0x040C},
    {"FRENCH", "SUDAN", 0x040C},
    {"FRENCH", "SWITZERLAND", 0x100C},
    {"GERMAN", "AUSTRIA", 0x0C07},
    {"GERMAN", "GERMANY", 0x0407},
    {"GERMAN", "SWITZERLAND", 0x0807},
    {"GERMAN DIN", nullptr, 0x0407},
    {"GREEK", "GREECE", 0x0408},
    {"HEBREW", "ISRAEL", 0x040D},
    {"HUNGARIAN", "HUNGARY", 0x040E},
    {"ICELANDIC", "ICELAND", 0x040F},
    {"ITALIAN", "ITALY", 0x0410},
    {"ITALIAN", "SWITZERLAND", 0x0810},
    {"JAPANESE", "JAPAN", 0x0411},
    {"KOREAN", "KOREA", 0x0412},
    {"LATIN AMERICAN SPANISH", nullptr, 0x080A},
    {"LITHUANIAN", "LITHUANIA", 0x0427},
    {"MEXICAN SPANISH", "MEXICO", 0x080A},
    {"NORWEGIAN", "NORWAY", 0x0414},
    {"POLISH", "POLAND", 0x0415},
    {"PORTUGUESE", "BRAZIL", 0x0416},
    {"PORTUGUESE", "PORTUGAL", 0x0816},
    {"ROMANIAN", "ROMANIA", 0x0418},
    {"RUSSIAN", nullptr, 0x0419},
    {"SLOVAK", "SLOVAKIA", 0x041B},
    {"SLOVENIAN", "SLOVENIA", 0x0424},
    {"SIMPLIFIED CHINESE", "CHINA", 0x0804},
    {"SPANISH", "SPAIN", 0x040A},
    {"SWEDISH", "SWEDEN", 0x041D},
    {"THAI", "THAILAND", 0x041E},
    {"TRADITIONAL CHINESE", "HONG KONG", 0x0404},
    {"TRADITIONAL CHINESE", "TAIWAN", 0x0404},
    {"TURKISH", "TURKEY", 0x041F},
    {"UKRAINIAN", "UKRAINE", 0x0422},
};

// Only the letters A to Z are changed, whatever the C locale is; spaces, digits, underscores and
// dots pass through. The argument is a copy, so the caller's setting keeps its upper case.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

TEST(LanguageTable, HoldsExactlyTheseRowsInThisOrder)
{
    // Both sizes are asserted, not just expected, because the loop indexes the two arrays up to 68
    // and a shorter one would be read past its end.
    ASSERT_EQ(sizeof kRows / sizeof kRows[0], 69u);
    ASSERT_EQ(QuorinLocaleTableSize, 69);
    for (std::size_t i = 0; i < 69; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_STREQ(QuorinLocaleTable[i].language, kRows[i].language);
        // A missing territory has to be a null pointer in the library's table as well; an empty
        // string would fail here.
        if (kRows[i].territory == nullptr)
            EXPECT_EQ(QuorinLocaleTable[i].territory, nullptr);
        else
            EXPECT_STREQ(QuorinLocaleTable[i].territory, kRows[i].territory);
        EXPECT_EQ(QuorinLocaleTable[i].localeId, kRows[i].id);
    }
}

TEST(LanguageTable, EveryRowsSettingGivesItsIdentifier)
{
    for (const Row& r : kRows) {
        std::string setting = r.language;
        // A row without a territory gives the bare language, such as "RUSSIAN"; the others give a
        // pair such as "ENGLISH_CANADA".
        if (r.territory != nullptr)
            setting = setting + "_" + r.territory;
        SCOPED_TRACE(setting);
        EXPECT_EQ(QuorinToWinLocale(setting.c_str(), kDefault, nullptr), r.id);
        EXPECT_EQ(QuorinToWinLocale((setting + ".WE8ISO8859P1").c_str(), kDefault, nullptr), r.id);
        // The whole text is lowered, character set included, so "english_canada.al32utf8" must
        // still give 0x1009.
        EXPECT_EQ(QuorinToWinLocale(Lower(setting + ".al32utf8").c_str(), kDefault, nullptr), r.id);
    }
}

// Lookups whose answer depends on the order of the rows, with their answers.
TEST(LanguageTable, LookupsThatFollowTheRowOrder)
{
    // A bare language or a bare territory takes the first row that fits: "_SWITZERLAND" meets the
    // French row (0x100C) before the German (0x0807) and the Italian (0x0810). When both parts are
    // given they must fit the same row: "ARABIC_FRANCE" names a known language and a known
    // territory, yet it gives the default and does not fall back to the first Arabic row.
    const struct {
        const char* setting;
        unsigned long id;
    } cases[] = {
        {"ENGLISH", 0x1009},                      // the first English row
        {"FRENCH", 0x0C0C},                       // the first French row is Canada's
        {"ARABIC", 0x1401},
        {"_CANADA", 0x1009},                      // the first row with that territory
        {"_SWITZERLAND", 0x100C},
        {"_BRAZIL", 0x0416},
        {"_MEXICO", 0x080A},
        {"_EGYPT", 0x0C01},
        {"_NOWHERE", kDefault},
        {"RUSSIAN_RUSSIA.CL8MSWIN1251", 0x0419},  // a row without a territory takes any
        {"GERMAN DIN_GERMANY", 0x0407},
        {"BRAZILIAN PORTUGUESE_PORTUGAL", 0x0416},
        {"ARABIC_FRANCE", kDefault},
        {"FRENCH_GERMANY", kDefault},
        {"SPANISH_MEXICO", kDefault},
        {"SIMPLIFIED CHINESE_TAIWAN", kDefault},
        {"TRADITIONAL CHINESE_TAIWAN", 0x0404},
        {"ZULU_SOUTH AFRICA", kDefault},
        {"KLINGON", kDefault},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuorinToWinLocale(c.setting, kDefault, nullptr), c.id) << '"' << c.setting << '"';
}

}  // namespace
