// The saved layout block of a bar: reading, writing and bringing its places
// within bounds, in 64-bit arithmetic so that no value of a field overflows.
#include "pelc/toolbar/pelcstb_parse.h"

#include <algorithm>

namespace pelcstb {

namespace {

// Turns a bar's saved layout between 44 bytes and a Block, one 32-bit field at a time, building
// each value from single bytes so that neither alignment nor the machine's byte order matters.
// ReadBlock tests only the pointers and the size and takes the field values as they come. The
// limits on those values are separate functions, none of which ReadBlock calls, so a block just
// read still has to go through them.
std::uint32_t Get(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t GetInt(const unsigned char* p) { return static_cast<std::int32_t>(Get(p)); }

void Put(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

void PutInt(unsigned char* p, std::int32_t v) { Put(p, static_cast<std::uint32_t>(v)); }

// One side of FitRect: [lo, hi) ordered and fitted into [blo, bhi).
void FitSpan(std::int64_t lo, std::int64_t hi, std::int64_t blo, std::int64_t bhi, std::int32_t* outLo,
             std::int32_t* outHi)
{
    if (lo > hi)
        std::swap(lo, hi);
    // An inverted bound shrinks to nothing at blo, which makes the length 0 and puts both sides on
    // blo.
    if (bhi < blo)
        bhi = blo;
    const std::int64_t length = std::min(hi - lo, bhi - blo);
    // The length is at most bhi - blo, so the upper limit never falls below blo, as std::clamp
    // requires. A span 900 to 1100 in a bound 0 to 1000 has length 200 and moves to 800 to 1000.
    lo = std::clamp(lo, blo, bhi - length);
    *outLo = static_cast<std::int32_t>(lo);
    *outHi = static_cast<std::int32_t>(lo + length);
}

}  // namespace

bool ReadBlock(const void* data, std::size_t size, Block* out)
{
    if (data == nullptr || out == nullptr || size != kBlockSize)
        return false;
    const auto* p = static_cast<const unsigned char*>(data);
    Block b;
    b.visible = GetInt(p + 0);
    b.floating = GetInt(p + 4);
    b.dockBarID = Get(p + 8);
    b.dockRect = Rect{GetInt(p + 12), GetInt(p + 16), GetInt(p + 20), GetInt(p + 24)};
    b.floatStyle = Get(p + 28);
    b.floatPos = Point{GetInt(p + 32), GetInt(p + 36)};
    b.dockState = GetInt(p + 40);
    *out = b;
    return true;
}

void WriteBlock(const Block& b, unsigned char out[kBlockSize])
{
    PutInt(out + 0, b.visible);
    PutInt(out + 4, b.floating);
    Put(out + 8, b.dockBarID);
    PutInt(out + 12, b.dockRect.left);
    PutInt(out + 16, b.dockRect.top);
    PutInt(out + 20, b.dockRect.right);
    PutInt(out + 24, b.dockRect.bottom);
    Put(out + 28, b.floatStyle);
    PutInt(out + 32, b.floatPos.x);
    PutInt(out + 36, b.floatPos.y);
    PutInt(out + 40, b.dockState);
}

// One range test is enough because the four identifiers are consecutive, 0xE81B to 0xE81E.
bool IsDockBarID(std::uint32_t id) { return id >= kDockBarTop && id <= kDockBarBottom; }

std::uint32_t FloatAlign(std::uint32_t style)
{
    const std::uint32_t align = style & kAlignAny;
    return align != 0 ? align : kAlignTop;
}

Rect FitRect(const Rect& rect, const Rect& bound)
{
    Rect r{};
    FitSpan(rect.left, rect.right, bound.left, bound.right, &r.left, &r.right);
    FitSpan(rect.top, rect.bottom, bound.top, bound.bottom, &r.top, &r.bottom);
    return r;
}

bool WindowFits(const Point& pt, std::int32_t cx, std::int32_t cy, const Rect& bound)
{
    if (cx <= 0 || cy <= 0)
        return false;
    // Added in 64 bits: x 2147483647 with cx 1 gives 2147483648, which fails the bound test
    // instead of wrapping to a negative number.
    const std::int64_t right = static_cast<std::int64_t>(pt.x) + cx;
    const std::int64_t bottom = static_cast<std::int64_t>(pt.y) + cy;
    return pt.x >= bound.left && pt.y >= bound.top && right <= bound.right && bottom <= bound.bottom;
}

}  // namespace pelcstb
