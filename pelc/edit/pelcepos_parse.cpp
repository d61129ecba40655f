// Edit positions against byte offsets, for both ways of counting.
#include "pelc/edit/pelcepos_parse.h"

namespace {

// The bytes of the character at `at`: two for a lead byte followed by a
// trail byte, one otherwise (a lead byte at the very end stands alone).
int CharBytes(std::string_view text, size_t at, const PelcLeadBytes* lead)
{
    if (lead && lead->isLead[static_cast<unsigned char>(text[at])] && at + 1 < text.size())
        return 2;
    return 1;
}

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
        const int n = CharBytes(text, static_cast<size_t>(at), lead);
        if (at + n > offset)
            break;  // inside this character: its start
        at += n;
        ++pos;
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
    int at = 0;
    for (int i = 0; i < pos && at < size; ++i)
        at += CharBytes(text, static_cast<size_t>(at), lead);
    return at;
}
