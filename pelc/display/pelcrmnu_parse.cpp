// The list format of the context menu builder: planning the items of a list.
#include "pelc/display/pelcrmnu_parse.h"

namespace pelcrmnu {

namespace {
// A submenu being filled: the node that opens it and the length of the path
// that leads into it (its label and newline and those of the menus around it).
// Every open submenu's path is a start of the innermost one's path, so one
// comparison with the innermost path tells how many of them an entry belongs to.
struct OpenMenu {
    int node;
    size_t pathLength;
};

size_t CommonLength(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}
}  // namespace

std::vector<MenuNode> PlanMenuList(const std::vector<std::string_view>& texts, size_t count)
{
    if (count > texts.size())
        count = texts.size();
    std::vector<MenuNode> nodes;
    std::vector<OpenMenu> open;
    std::string_view innermostPath;  // the path of open.back(), a start of the entry that made it

    for (size_t i = 0; i < count; ++i) {
        const std::string_view text = texts[i];
        // Close the submenus whose path this entry does not begin with.
        if (!open.empty()) {
            const size_t common = CommonLength(text, innermostPath);
            while (!open.empty() && open.back().pathLength > common)
                open.pop_back();
            innermostPath = innermostPath.substr(0, open.empty() ? 0 : open.back().pathLength);
        }
        size_t pos = open.empty() ? 0 : open.back().pathLength;
        // Each further segment opens a new submenu that this entry starts.
        for (;;) {
            const int parent = open.empty() ? -1 : open.back().node;
            const size_t newline = text.find('\n', pos);
            if (newline == std::string_view::npos) {
                const std::string_view label = text.substr(pos);
                nodes.push_back({label.empty() ? NodeKind::Separator : NodeKind::Item, parent, i, std::string(label)});
                break;
            }
            nodes.push_back({NodeKind::Submenu, parent, i, std::string(text.substr(pos, newline - pos))});
            pos = newline + 1;
            open.push_back({static_cast<int>(nodes.size() - 1), pos});
            innermostPath = text.substr(0, pos);
        }
    }
    return nodes;
}

size_t CutAtCharacter(const char* text, size_t length, size_t maxBytes, const PelcLeadBytes* chars)
{
    if (length <= maxBytes)
        return length;
    return PelcCharStart(std::string_view(text, length), maxBytes, chars);
}

}  // namespace pelcrmnu
