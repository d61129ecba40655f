// The saved layout block of a bar, read and checked as plain bytes: no Windows
// header, so that it also builds natively for fuzzing.
//
// The block is 44 bytes of little-endian 32-bit fields: visible, floating,
// dock bar identifier, docked rectangle (left, top, right, bottom), float
// style, float position (x, y), dock state present. Whatever the bytes hold,
// the checks below keep every coordinate a bar is given within its bounds and
// every sum of them inside the int range.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pelc/pelcpure.h"

namespace pelcstb {

constexpr std::size_t kBlockSize = 44;

// The framework's dock bar identifiers and bar alignment bits, as the block
// holds them.
constexpr std::uint32_t kDockBarTop = 0xE81B;
constexpr std::uint32_t kDockBarLeft = 0xE81C;
constexpr std::uint32_t kDockBarRight = 0xE81D;
constexpr std::uint32_t kDockBarBottom = 0xE81E;
constexpr std::uint32_t kAlignTop = 0x2000;
constexpr std::uint32_t kAlignAny = 0xF000;

struct Rect {
    std::int32_t left, top, right, bottom;
};

struct Point {
    std::int32_t x, y;
};

struct Block {
    std::int32_t visible = 0;
    std::int32_t floating = 0;
    std::uint32_t dockBarID = 0;
    Rect dockRect{0, 0, 0, 0};
    std::uint32_t floatStyle = 0;
    Point floatPos{0, 0};
    std::int32_t dockState = 0;
};

// Reads a block of exactly kBlockSize bytes; any other size (or null data)
// answers false and leaves *out as it was.
PELC_PURE_API bool ReadBlock(const void* data, std::size_t size, Block* out);
// Writes the block's kBlockSize bytes.
PELC_PURE_API void WriteBlock(const Block& block, unsigned char out[kBlockSize]);

// One of the four dock bar identifiers.
PELC_PURE_API bool IsDockBarID(std::uint32_t id);
// The alignment bits of a float style; the top alignment when it has none.
PELC_PURE_API std::uint32_t FloatAlign(std::uint32_t style);

// The rectangle with its sides in order, no wider or taller than the bound
// and moved (keeping its size) so that it lies within it. An empty or
// inverted bound gives the bound's top-left corner as an empty rectangle.
PELC_PURE_API Rect FitRect(const Rect& rect, const Rect& bound);
// Whether a window of width cx and height cy with its top-left corner at pt
// lies wholly within the bound (and is not empty).
PELC_PURE_API bool WindowFits(const Point& pt, std::int32_t cx, std::int32_t cy, const Rect& bound);

}  // namespace pelcstb
