// The list format of the context menu builder, planned without Windows:
// which submenus, items and separators a list makes, in which menu and order,
// and where a copied text is cut.
// Covers: the worked six-entry list; nested paths; a path ending in a newline;
// an empty submenu label; consecutive and separated entries of one path;
// labels that only begin alike; a count below the number of texts; a path
// deeper than a native stack would hold; cuts at and before a double-byte
// character.
#include "pelc/display/pelcrmnu_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using pelcrmnu::MenuNode;
using pelcrmnu::NodeKind;

// The plan as one line: "label(entry)" for an item, "-" for a separator,
// "[label: ...]" for a submenu and what it holds.
std::string Render(const std::vector<MenuNode>& nodes, int parent)
{
    std::string out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const MenuNode& n = nodes[i];
        if (n.parent != parent)
            continue;
        if (!out.empty())
            out += ' ';
        switch (n.kind) {
        case NodeKind::Separator:
            out += '-';
            break;
        case NodeKind::Item:
            out += n.label + "(" + std::to_string(n.entry) + ")";
            break;
        case NodeKind::Submenu:
            out += "[" + n.label + ": " + Render(nodes, static_cast<int>(i)) + "]";
            break;
        }
    }
    return out;
}

std::string Plan(const std::vector<std::string_view>& texts, size_t count = static_cast<size_t>(-1))
{
    return Render(pelcrmnu::PlanMenuList(texts, count), -1);
}

struct ListCase {
    const char* name;
    std::vector<std::string_view> texts;
    size_t count;
    const char* plan;
};

const ListCase kListCases[] = {
    {"worked example",
     {"Open", "Sort\nBy name", "Sort\nBy date", "", "Sort\nReverse", "Close"},
     6,
     "Open(0) [Sort: By name(1) By date(2)] - [Sort: Reverse(4)] Close(5)"},
    {"nested paths", {"A\nB\nX", "A\nB\nY", "A\nZ"}, 3, "[A: [B: X(0) Y(1)] Z(2)]"},
    {"a path ending in a newline makes a separator in the submenu", {"File\n"}, 1, "[File: -]"},
    {"a leading newline makes a submenu with an empty label", {"\nX"}, 1, "[: X(0)]"},
    {"the submenu's own separator and further items", {"File\n", "File\nOpen", "Exit"}, 3,
     "[File: - Open(1)] Exit(2)"},
    {"a label that only begins like the path opens its own submenu", {"A\nX", "AB\nY", "A"}, 3,
     "[A: X(0)] [AB: Y(1)] A(2)"},
    {"leaving two levels at once", {"A\nB\nC\nX", "Y"}, 2, "[A: [B: [C: X(0)]]] Y(1)"},
    {"back into an outer submenu then a new inner one", {"A\nB\nX", "A\nY", "A\nB\nZ"}, 3,
     "[A: [B: X(0)] Y(1) [B: Z(2)]]"},
    {"empty labels at every level", {"\n\n", ""}, 2, "[: [: -]] -"},
    {"count 2 of 5", {"A", "B", "C", "D", "E"}, 2, "A(0) B(1)"},
    {"count beyond the texts takes them all", {"A", "B"}, 9, "A(0) B(1)"},
    {"no entries", {}, 3, ""},
    {"double-byte labels are kept whole", {"\x83\x5C\x83\x67\nX"}, 1, "[\x83\x5C\x83\x67: X(0)]"},
};

TEST(MenuList, PlansTheSubmenusItemsAndSeparatorsOfAList)
{
    for (const ListCase& c : kListCases)
        EXPECT_EQ(Plan(c.texts, c.count), c.plan) << c.name;
}

TEST(MenuList, PathsOfAnyDepthArePlannedWithoutRecursion)
{
    // 200000 levels would overflow a native stack if each level were a call.
    const std::string deep = std::string(200000, '\n') + "X";
    const std::vector<std::string_view> texts = {deep, deep};
    const std::vector<MenuNode> nodes = pelcrmnu::PlanMenuList(texts, 2);
    ASSERT_EQ(nodes.size(), 200002u);
    // The second entry shares the whole path: one more item in the innermost submenu.
    EXPECT_EQ(nodes.back().kind, NodeKind::Item);
    EXPECT_EQ(nodes.back().parent, nodes[nodes.size() - 2].parent);
    EXPECT_EQ(nodes[199999].kind, NodeKind::Submenu);
    EXPECT_EQ(nodes[199999].parent, 199998);
}

PelcLeadBytes ShiftJisLeads()
{
    PelcLeadBytes lead{};
    for (int b = 0; b < 256; ++b)
        lead.isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead;
}

TEST(MenuList, CopiedTextsAreCutAtACharacterBoundary)
{
    struct Case {
        const char* name;
        std::string text;
        const PelcLeadBytes* lead;
        size_t cut;
    };
    const PelcLeadBytes sjis = ShiftJisLeads();
    const PelcLeadBytes* utf8 = PelcUtf8Chars();
    const std::string a78(78, 'a');
    const std::string a77(77, 'a');
    const std::string a76(76, 'a');
    const Case cases[] = {
        {"short text stays", "abc", &sjis, 3},
        {"single-byte text cut at 79", std::string(100, 'a'), nullptr, 79},
        {"a character across the limit is left out", a78 + "\x83\x5C" + "bb", &sjis, 78},
        {"a character ending at the limit is kept", a77 + "\x83\x5C" + "bb", &sjis, 79},
        {"the same bytes in a single-byte code page", a78 + "\x83\x5C" + "bb", nullptr, 79},
        {"all double-byte", std::string(100, '\x88'), &sjis, 78},
        {"exactly 79 bytes ending in a lone lead byte", a78 + "\x83", &sjis, 79},
        {"utf-8: e-acute across the limit", a78 + "\xC3\xA9" + "b", utf8, 78},
        {"utf-8: a 3-byte character ending at the limit", a76 + "\xE6\x97\xA5" + "b", utf8, 79},
        {"utf-8: a 3-byte character across the limit", a77 + "\xE6\x97\xA5" + "b", utf8, 77},
        {"utf-8: an emoji across the limit", a76 + "\xF0\x9F\x98\x80", utf8, 76},
        {"utf-8: stray continuation bytes are characters", a77 + "\x80\x80\x80", utf8, 79},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelcrmnu::CutAtCharacter(c.text.data(), c.text.size(), 79, c.lead), c.cut) << c.name;
}

}  // namespace
