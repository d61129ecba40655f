// Edit positions against byte offsets, for both ways of counting.
#include "pelc/edit/pelcepos_parse.h"

namespace {

int TextSize(std::string_view text)
{
    return text.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(text.size());
}

}  // namespace

int PelcEditPosFromByte(std::string_view text, int offset, PelcEditCounting counting, const PelcLeadBytes* lead)
{
    if (offset < 0)
        return offset;
    const int size = TextSize(text);
    if (offset > size)
        offset = size;
    if (counting == PelcEditCounting::Bytes || lead == nullptr)
        return offset;
    int pos = 0;
    for (int at = 0; at < offset;) {
        const int n = static_cast<int>(PelcCharLen(text, static_cast<size_t>(at), lead));
        if (at + n > offset)
            break;  // inside this character: its start
        pos += static_cast<int>(PelcCharUnits(text, static_cast<size_t>(at), lead));
        at += n;
    }
    return pos;
}

int PelcByteFromEditPos(std::string_view text, int pos, PelcEditCounting counting, const PelcLeadBytes* lead)
{
    if (pos < 0)
        return pos;
    const int size = TextSize(text);
    if (counting == PelcEditCounting::Bytes || lead == nullptr)
        return pos > size ? size : pos;
    // A position between the two units of one character counts as its start.
    int at = 0;
    for (int units = 0; at < size;) {
        units += static_cast<int>(PelcCharUnits(text, static_cast<size_t>(at), lead));
        if (units > pos)
            break;
        at += static_cast<int>(PelcCharLen(text, static_cast<size_t>(at), lead));
    }
    return at;
}
