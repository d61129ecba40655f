// Menu copies of double-byte texts in code page 932: the 79-byte cut of a
// copied item's text never splits a character, and list paths with
// double-byte labels (a trail byte may be any byte from 0x40 on) split only
// at their newlines.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "afx/core/afxcoll.h"
#include "afx/win/afxmenu.h"
#include "pelc/display/pelcrmnu.h"

namespace {

std::string ItemText(HMENU h, int pos)
{
    char text[256] = {};
    ::GetMenuStringA(h, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return text;
}

std::string Repeat(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(MenuCopyCp932, CutsTextsBeforeADoubleByteCharacterThatWouldNotFit)
{
    ASSERT_EQ(::GetACP(), 932u) << "run with LANG=ja_JP.UTF-8";
    // "\x83\x5C" is one character whose trail byte is a backslash.
    const std::string a77(77, 'a'), a78(78, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string copy;
    };
    const Case cases[] = {
        {"a character across the limit is left out", a78 + "\x83\x5C" + "tail", a78},
        {"a character ending at the limit is kept", a77 + "\x83\x5C" + "tail", a77 + "\x83\x5C"},
        {"all double-byte", Repeat("\x88\x9F", 50), Repeat("\x88\x9F", 39)},
        {"short texts stay whole", "\x83\x5C\x83\x67", "\x83\x5C\x83\x67"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMenu src, dest;
        ASSERT_TRUE(src.CreatePopupMenu());
        ASSERT_TRUE(dest.CreatePopupMenu());
        src.AppendMenu(MF_STRING, 10, c.text.c_str());
        PelcRightMenu::AppendMenu(nullptr, &dest, src);
        EXPECT_EQ(ItemText(dest.m_hMenu, 0), c.copy);
    }
}

TEST(MenuCopyCp932, DoubleByteLabelsNameSubmenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CStringArray texts;
    texts.Add("\x83\x5C\x81\x5C\n\x88\x9F");   // a submenu of two characters holding one item
    texts.Add("\x83\x5C\x81\x5C\n\x88\xA0");
    CUIntArray ids;
    ids.Add(1);
    ids.Add(2);
    PelcRightMenu::InsertMenuList(&menu, -1, ids, texts, -1);
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(ItemText(menu.m_hMenu, 0), "\x83\x5C\x81\x5C");
    HMENU sub = ::GetSubMenu(menu.m_hMenu, 0);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(::GetMenuItemCount(sub), 2);
    EXPECT_EQ(ItemText(sub, 0), "\x88\x9F");
    EXPECT_EQ(ItemText(sub, 1), "\x88\xA0");
}

}  // namespace
