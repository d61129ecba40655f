// Menu copies of double-byte texts in code page 950: the 79-byte cut of a
// copied item's text never splits a character, whose trail byte may be a
// backslash or a letter.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "afx/win/afxmenu.h"
#include "pelc/display/pelcrmnu.h"

namespace {

std::string Repeat(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(MenuCopyCp950, CutsTextsBeforeADoubleByteCharacterThatWouldNotFit)
{
    ASSERT_EQ(::GetACP(), 950u) << "run with LANG=zh_TW.UTF-8";
    // "\xA5\x5C" is one character whose trail byte is a backslash, "\xA4\x61"
    // one whose trail byte is the letter a.
    const std::string a77(77, 'a'), a78(78, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string copy;
    };
    const Case cases[] = {
        {"a character across the limit is left out", a78 + "\xA5\x5C" + "tail", a78},
        {"a character ending at the limit is kept", a77 + "\xA5\x5C" + "tail", a77 + "\xA5\x5C"},
        // The 40th character would take bytes 78 and 79.
        {"trail bytes that are letters", "aa" + Repeat("\xA4\x61", 40), "aa" + Repeat("\xA4\x61", 38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMenu src, dest;
        ASSERT_TRUE(src.CreatePopupMenu());
        ASSERT_TRUE(dest.CreatePopupMenu());
        src.AppendMenu(MF_STRING, 10, c.text.c_str());
        PelcRightMenu::AppendMenu(nullptr, &dest, src);
        char copy[256] = {};
        ::GetMenuStringA(dest.m_hMenu, 0, copy, sizeof copy, MF_BYPOSITION);
        EXPECT_EQ(std::string(copy), c.copy);
    }
}

}  // namespace
