// The palette's tips in a UTF-8 process: a tip of 1- to 4-byte characters
// asked for in buffers of every size keeps whole characters only, as many
// as fit.
#include <gtest/gtest.h>
#include <pelc/palette/pelctp.h>
#include "pelc/palette/tippalette.h"

#include "pelc/frame/pelcchar.h"

#include <string>

namespace {

TEST(Utf8Palette, ATipIsCutAtWholeCharactersForEveryBufferSize)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    std::string tip;
    while (tip.size() < 120)
        tip += "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
    TipPalette palette(tip);
    ASSERT_NE(palette.GetInfo(0), nullptr);
    for (UINT size = 1; size <= 100; ++size) {
        char buf[101];
        std::fill(std::begin(buf), std::end(buf), '#');
        ASSERT_TRUE(palette.GetToolTipText(0, buf, size));
        const std::string got(buf);
        ASSERT_LT(got.size(), size) << size;
        EXPECT_EQ(got, tip.substr(0, got.size())) << size;
        EXPECT_TRUE(got.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, got.data(),
                                                         static_cast<int>(got.size()), nullptr, 0) > 0)
            << "whole characters only: " << size;
        EXPECT_GE(got.size() + PelcCharLen(tip, got.size(), PelcUtf8Chars()), size) << "as many as fit: " << size;
    }
}

}  // namespace
