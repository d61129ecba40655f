// Reads arbitrary bytes as a bar's saved layout block, and brings its places
// within bounds. Checked: nothing outside the input is read (an exactly sized
// heap copy); only a 44-byte input is a block, and writing it back gives the
// same bytes; the fitted rectangle is ordered, lies within its bound and is
// no larger than the rectangle was; a window reported to fit lies within the
// bound; the bounds themselves are taken from the input's tail, so that every
// field meets every bound at its extremes.
#include "pelc/toolbar/pelcstb_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::int32_t Int(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
}

void CheckFit(const pelcstb::Rect& r, const pelcstb::Rect& bound)
{
    const pelcstb::Rect f = pelcstb::FitRect(r, bound);
    Check(f.left <= f.right && f.top <= f.bottom);
    if (bound.left <= bound.right && bound.top <= bound.bottom) {
        Check(bound.left <= f.left && f.right <= bound.right && bound.top <= f.top && f.bottom <= bound.bottom);
        const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left;
        const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top;
        Check(static_cast<std::int64_t>(f.right) - f.left <= (w < 0 ? -w : w));
        Check(static_cast<std::int64_t>(f.bottom) - f.top <= (h < 0 ? -h : h));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), data, size);

    pelcstb::Block block;
    const bool read = pelcstb::ReadBlock(copy.get(), size, &block);
    Check(read == (size == pelcstb::kBlockSize));
    // A block with bounds after it: its first 44 bytes are the block.
    if (!read && size >= pelcstb::kBlockSize)
        Check(pelcstb::ReadBlock(copy.get(), pelcstb::kBlockSize, &block));
    if (size < pelcstb::kBlockSize)
        return 0;
    unsigned char again[pelcstb::kBlockSize];
    pelcstb::WriteBlock(block, again);
    Check(std::memcmp(again, copy.get(), pelcstb::kBlockSize) == 0);

    Check(pelcstb::IsDockBarID(block.dockBarID) == (block.dockBarID >= 0xE81B && block.dockBarID <= 0xE81E));
    const std::uint32_t align = pelcstb::FloatAlign(block.floatStyle);
    Check(align != 0 && (align & ~pelcstb::kAlignAny) == 0);

    // The bound: the next 16 bytes when there are, else a screen.
    pelcstb::Rect bound{0, 0, 1024, 768};
    if (size >= pelcstb::kBlockSize + 16) {
        const std::uint8_t* b = copy.get() + pelcstb::kBlockSize;
        bound = pelcstb::Rect{Int(b), Int(b + 4), Int(b + 8), Int(b + 12)};
    }
    CheckFit(block.dockRect, bound);
    const pelcstb::Rect asPoints{block.floatPos.x, block.floatPos.y, block.dockRect.left, block.dockRect.top};
    CheckFit(asPoints, bound);
    const std::int32_t cx = block.dockRect.right, cy = block.dockRect.bottom;
    if (pelcstb::WindowFits(block.floatPos, cx, cy, bound)) {
        Check(cx > 0 && cy > 0 && block.floatPos.x >= bound.left && block.floatPos.y >= bound.top);
        Check(static_cast<std::int64_t>(block.floatPos.x) + cx <= bound.right);
        Check(static_cast<std::int64_t>(block.floatPos.y) + cy <= bound.bottom);
    }
    return 0;
}
