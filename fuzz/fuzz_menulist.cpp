// Reads arbitrary bytes as a context menu list (texts split at zero bytes,
// the first byte giving the count) and as a text to cut. Checked: every node
// lies in a submenu made before it; each entry makes exactly one item or
// separator, and the labels from the top down to it, joined by newlines, are
// the entry's text again; a cut (single-byte, code page 932 and UTF-8) never
// exceeds the limit, ends at a character boundary and leaves out only a
// character that would not fit.
#include "pelc/display/pelcrmnu_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
bool LeadBytes(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

void CheckPlan(const std::vector<std::string_view>& texts, size_t count)
{
    const std::vector<pelcrmnu::MenuNode> nodes = pelcrmnu::PlanMenuList(texts, count);
    const size_t used = count < texts.size() ? count : texts.size();
    std::vector<int> leaves(used, 0);
    size_t lastEntry = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const pelcrmnu::MenuNode& n = nodes[i];
        if (n.entry >= used || n.entry < lastEntry || n.label.find('\n') != std::string::npos)
            std::abort();
        lastEntry = n.entry;
        if (n.parent >= static_cast<int>(i) || n.parent < -1 ||
            (n.parent >= 0 && nodes[static_cast<size_t>(n.parent)].kind != pelcrmnu::NodeKind::Submenu))
            std::abort();
        if (n.kind == pelcrmnu::NodeKind::Submenu)
            continue;
        if ((n.kind == pelcrmnu::NodeKind::Separator) != n.label.empty())
            std::abort();
        ++leaves[n.entry];
        std::string path = n.label;
        for (int p = n.parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent)
            path = nodes[static_cast<size_t>(p)].label + "\n" + path;
        if (path != texts[n.entry])
            std::abort();
    }
    for (int count1 : leaves)
        if (count1 != 1)
            std::abort();
}

void CheckCut(const std::string& text, size_t limit)
{
    PelcLeadBytes cp932{};
    for (int b = 0; b < 256; ++b)
        cp932.isLead[b] = LeadBytes(static_cast<unsigned char>(b));
    for (const PelcLeadBytes* chars : {static_cast<const PelcLeadBytes*>(nullptr), static_cast<const PelcLeadBytes*>(&cp932), PelcUtf8Chars()}) {
        const size_t cut = pelcrmnu::CutAtCharacter(text.data(), text.size(), limit, chars);
        const size_t most = chars == nullptr ? 1 : chars->utf8 ? 4 : 2;  // bytes a character may take
        if (cut > text.size() || cut > limit || (text.size() > limit ? cut + most <= limit : cut != text.size()))
            std::abort();
        size_t i = 0;
        while (i < cut)
            i += PelcCharLen(text, i, chars);
        if (i != cut || (text.size() > limit && cut + PelcCharLen(text, cut, chars) <= limit))
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t count = data[0] % 40;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> texts;
    std::string_view rest(body);
    for (;;) {
        const size_t zero = rest.find('\0');
        texts.push_back(rest.substr(0, zero));
        if (zero == std::string_view::npos)
            break;
        rest.remove_prefix(zero + 1);
    }
    CheckPlan(texts, count);
    CheckCut(body, data[0] % 100);
    return 0;
}
