// The saved bar block as bytes: its fields read and written in place, and its
// places brought within a bound whatever the fields hold.
#include "pelc/toolbar/pelcstb_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using pelcstb::Rect;

// Written as -kMax - 1 because 2147483648 does not fit an int32, so the lowest value has no plain
// int literal to negate.
constexpr std::int32_t kMax = 0x7FFFFFFF, kMin = -kMax - 1;

TEST(BarBlock, OnlyFortyFourBytesAreABlockAndTheyWriteBackTheSame)
{
    // Low byte first: 0xf5, 0xff, 0xff, 0x7f is 0x7FFFFFF5, which is kMax - 10, and 0x1b, 0xe8 is
    // 0xE81B, the value of kDockBarTop.
    const unsigned char report[44] = {1, 0, 0, 0, 1, 0, 0, 0, 0x1b, 0xe8, 0, 0, 0xf5, 0xff, 0xff, 0x7f,
                                      0xf5, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f,
                                      0, 0x20, 0, 0, 0xc8, 0, 0, 0, 0xc8, 0, 0, 0, 1, 0, 0, 0};
    pelcstb::Block block;
    ASSERT_TRUE(pelcstb::ReadBlock(report, sizeof report, &block));
    EXPECT_EQ(block.dockBarID, pelcstb::kDockBarTop);
    EXPECT_EQ(block.dockRect.left, kMax - 10);
    EXPECT_EQ(block.dockRect.bottom, kMax);
    EXPECT_EQ(block.floatPos.x, 200);
    EXPECT_EQ(block.dockState, 1);
    unsigned char again[44];
    pelcstb::WriteBlock(block, again);
    EXPECT_EQ(std::memcmp(again, report, 44), 0);

    // Empty, one byte short and one byte long: the size must match exactly, so a longer buffer is
    // refused too, not read up to byte 44.
    for (std::size_t size : {std::size_t{0}, std::size_t{43}, std::size_t{45}}) {
        std::vector<unsigned char> bytes(report, report + 44);
        bytes.resize(size, 0);
        pelcstb::Block untouched;
        // No field of the report holds 7, so a refused read that still wrote this field would
        // show.
        untouched.visible = 7;
        EXPECT_FALSE(pelcstb::ReadBlock(bytes.data(), size, &untouched)) << size;
        EXPECT_EQ(untouched.visible, 7) << size;
    }
    // The size is right here, so only the null pointer can cause the refusal.
    EXPECT_FALSE(pelcstb::ReadBlock(nullptr, 44, &block));
}

TEST(BarBlock, RectanglesAreOrderedCutToTheBoundAndMovedIntoIt)
{
    struct Case {
        Rect rect, bound, fitted;
    };
    const Rect screen{0, 0, 1024, 768};
    // A rectangle that fits keeps its size and is only moved: the report's 10 by 10 block ends at
    // 1024, 768 and so starts at 1014, 758. From kMin to kMax the width exceeds an int32, so it
    // must not be computed in 32 bits. An inverted bound gives an empty rectangle at its left and
    // top.
    const Case cases[] = {
        {{10, 20, 110, 48}, screen, {10, 20, 110, 48}},                 // already inside
        {{kMax - 10, kMax - 10, kMax, kMax}, screen, {1014, 758, 1024, 768}},  // the report's block
        {{kMin, kMin, kMax, kMax}, screen, {0, 0, 1024, 768}},          // wider than the bound
        {{110, 48, 10, 20}, screen, {10, 20, 110, 48}},                 // sides swapped
        {{kMax, 5, kMin, 7}, screen, {0, 5, 1024, 7}},
        {{-50, -30, -10, -5}, screen, {0, 0, 40, 25}},                  // left of and above
        {{5, 5, 50, 50}, {500, 500, 10, 10}, {500, 500, 500, 500}},     // an inverted bound
        {{5, 5, 50, 50}, {kMin, kMin, kMax, kMax}, {5, 5, 50, 50}},
    };
    for (const Case& c : cases) {
        const Rect f = pelcstb::FitRect(c.rect, c.bound);
        EXPECT_EQ(f.left, c.fitted.left) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(f.top, c.fitted.top) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(f.right, c.fitted.right) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(f.bottom, c.fitted.bottom) << c.rect.left << "," << c.rect.top;
    }
}

TEST(BarBlock, AWindowFitsOnlyWhollyWithinTheBound)
{
    struct Case {
        pelcstb::Point pt;
        std::int32_t cx, cy;
        bool fits;
    };
    const Rect screen{0, 0, 1024, 768};
    // Touching the edge still fits: 924 + 100 is 1024, while 925 is one too far. kMax - 50 + 100
    // would wrap negative in 32 bits and pass a plain comparison with the right side.
    const Case cases[] = {
        {{200, 200}, 100, 40, true},   {{924, 728}, 100, 40, true},  {{925, 728}, 100, 40, false},
        {{-1, -1}, 100, 40, false},    {{kMax, kMax}, 100, 40, false}, {{kMax - 50, 0}, 100, 40, false},
        {{kMin, kMin}, kMax, kMax, false}, {{10, 10}, 0, 40, false},  {{10, 10}, -5, 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelcstb::WindowFits(c.pt, c.cx, c.cy, screen), c.fits) << c.pt.x << "," << c.pt.y;
}

TEST(BarBlock, OnlyTheFourSidesAreDockBarsAndAFloatStyleKeepsItsAlignment)
{
    // 0xE81A and 0xE81F lie directly outside the range at either end.
    for (std::uint32_t id : {0u, 0xE81Au, 0xE81Fu, 0xDEADBEEFu})
        EXPECT_FALSE(pelcstb::IsDockBarID(id)) << id;
    for (std::uint32_t id = pelcstb::kDockBarTop; id <= pelcstb::kDockBarBottom; ++id)
        EXPECT_TRUE(pelcstb::IsDockBarID(id)) << id;
    // Without alignment bits the answer is top; other bits are masked off, so 0x1040 gives 0x1000.
    EXPECT_EQ(pelcstb::FloatAlign(0), pelcstb::kAlignTop);
    EXPECT_EQ(pelcstb::FloatAlign(0xFFFFFFFF), pelcstb::kAlignAny);
    EXPECT_EQ(pelcstb::FloatAlign(0x1000 | 0x0040), 0x1000u);
}

}  // namespace
