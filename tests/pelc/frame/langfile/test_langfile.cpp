// PelxCoreUtility::GetLanguageFile for the user's interface language. ctest
// runs this program once per language with its own LANG; the name each
// language gives is written out below, never computed with the calls the
// library makes.
#include <pelc.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Language {
    const char* lang;      // the LANG the run has
    LANGID language;       // the interface language Wine makes of it
    const char* fileName;  // GetLanguageFile("peltpd", "bmp")
    const char* bare;      // GetLanguageFile("a", "")
};

const Language kLanguages[] = {
    {"en_US.UTF-8", 0x0409, "peltpdus.bmp", "aus"},
    {"de_DE.UTF-8", 0x0407, "peltpdde.bmp", "ade"},
    {"ja_JP.UTF-8", 0x0411, "peltpdja.bmp", "aja"},
    {"ko_KR.UTF-8", 0x0412, "peltpdko.bmp", "ako"},
    {"zh_TW.UTF-8", 0x0404, "peltpdzh.bmp", "azh"},
    {"it_IT.UTF-8", 0x0410, "peltpdit.bmp", "ait"},
    {"el_GR.UTF-8", 0x0408, "peltpdel.bmp", "ael"},
};

TEST(GetLanguageFile, TheNameOfThisRunsLanguage)
{
    char lang[64] = {};
    const DWORD n = GetEnvironmentVariableA("LANG", lang, sizeof lang);
    ASSERT_TRUE(n > 0 && n < sizeof lang) << "the run sets LANG";
    const Language* row = nullptr;
    for (const Language& l : kLanguages)
        if (std::string(l.lang) == lang)
            row = &l;
    ASSERT_NE(row, nullptr) << "no expected name for LANG=" << lang;
    ASSERT_EQ(GetUserDefaultUILanguage(), row->language) << "the interface language of LANG=" << lang;

    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("peltpd", "bmp")), row->fileName);
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("peltpd", ".bmp")), row->fileName)
        << "a leading dot is not doubled";
    EXPECT_EQ(std::string(PelxCoreUtility::GetLanguageFile("a", "")), row->bare);
}

}  // namespace
