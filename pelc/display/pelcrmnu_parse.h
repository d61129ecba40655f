// The list format of the context menu builder, read as plain C++ over bytes
// with no Windows header, so that it also builds natively for fuzzing.
//
// Entry i of a list is a text; the text is a path whose segments are separated
// by newlines ('\n'). All segments but the last name submenus, the last is the
// item's label; an empty label makes a separator. Consecutive entries that
// begin with the same submenu path fill the same submenu, which is placed
// where the first of them stands; the same path met again after other entries
// makes a second submenu of the same label.
//
// The newline byte is never the trail byte of a double-byte character in the
// code pages the suite runs in, so paths are compared and split byte by byte.
#pragma once
#include "pelc/frame/pelcchar.h"
#include "pelc/pelcpure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelcrmnu {

enum class NodeKind { Separator, Item, Submenu };

// One menu item to be made. Nodes come in the order in which a reader meets
// them: a submenu's node before the nodes it holds, and the nodes of one menu
// in their menu order.
struct MenuNode {
    NodeKind kind;
    int parent;          // index of the submenu node holding it; -1 for the menu itself
    size_t entry;        // the list entry that made it (the command ID's index)
    std::string label;   // empty for a separator; a submenu's label may be empty
};

// Plans the first `count` entries of `texts` (count is cut to the number of
// texts). Works without recursion, so paths of any depth are planned in a
// bounded stack, and in time linear in the bytes read.
PELC_PURE_API std::vector<MenuNode> PlanMenuList(const std::vector<std::string_view>& texts, size_t count);

// The length of the longest start of text[0, length) that holds at most
// maxBytes bytes and does not end inside a character of the code page
// (pelcchar.h; null: a single-byte code page).
PELC_PURE_API size_t CutAtCharacter(const char* text, size_t length, size_t maxBytes, const PelcLeadBytes* chars);

}  // namespace pelcrmnu
