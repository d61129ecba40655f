// Strips with a transparent colour scaled for a DPI: the transparent pixels
// stay exactly that colour, so that a mask by it cuts a crisp outline, and
// the pixels shown keep their own colour at the outline; inside a picture
// the scaling still smooths.
#include "dpirun.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr COLORREF kKey = RGB(192, 192, 192);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> px;
    COLORREF At(int x, int y) const
    {
        const DWORD v = px[static_cast<size_t>(y) * width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
};

Pixels Read(HBITMAP hbm)
{
    DIBSECTION ds{};
    Pixels p;
    if (::GetObjectA(hbm, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32)
        return p;
    p.width = ds.dsBm.bmWidth;
    p.height = ds.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    p.px.assign(bits, bits + p.width * p.height);
    return p;
}

bool Near(COLORREF c, COLORREF want)
{
    return std::abs(GetRValue(c) - GetRValue(want)) <= 2 && std::abs(GetGValue(c) - GetGValue(want)) <= 2 &&
           std::abs(GetBValue(c) - GetBValue(want)) <= 2;
}

// Two 16 x 15 cells on the transparent colour: a green square of 8 x 7 at
// (4, 4) in the first, a red and blue square of 8 x 7 in the second. The
// strip is selected into no context, as a bar's strip is.
HBITMAP MakeStrip()
{
    return dpitest::MakeBitmap(32, 15, kKey,
                               {{RECT{4, 4, 12, 11}, kGreen}, {RECT{20, 4, 24, 11}, kRed}, {RECT{24, 4, 28, 11}, kBlue}});
}

// The strip's pixel as a COLORREF.
COLORREF StripAt(HBITMAP strip, int x, int y)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, strip);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return c;
}

}  // namespace

TEST(MaskedScale, TheTransparentColourStaysExactAndPicturesKeepTheirColour)
{
    HBITMAP strip = MakeStrip();
    ASSERT_NE(strip, nullptr);
    for (UINT dpi : {96u, 120u, 144u, 192u}) {
        SCOPED_TRACE(dpi);
        HBITMAP scaled = AfxScaleMaskedBitmapForDpi(strip, SIZE{16, 15}, dpi, kKey);
        ASSERT_NE(scaled, nullptr);
        const Pixels p = Read(scaled);
        const int cx = AfxScaleForDpi(16, dpi), cy = AfxScaleForDpi(15, dpi);
        ASSERT_EQ(p.width, 2 * cx);
        ASSERT_EQ(p.height, cy);
        int greens = 0, blends = 0;
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                const COLORREF c = p.At(x, y);
                ASSERT_TRUE(c == kKey || Near(c, kGreen)) << x << "," << y << ": " << std::hex << c;
                greens += c != kKey;
            }
            for (int x = cx; x < 2 * cx; ++x) {
                // Red, blue or a mix of them: no green from the grey around them.
                const COLORREF c = p.At(x, y);
                ASSERT_TRUE(c == kKey || GetGValue(c) <= 2) << x << "," << y << ": " << std::hex << c;
                blends += c != kKey && GetRValue(c) > 2 && GetBValue(c) > 2;
            }
        }
        // The square covers its scaled area, within a pixel each way.
        const int w = AfxScaleForDpi(8, dpi), h = AfxScaleForDpi(7, dpi);
        EXPECT_GE(greens, (w - 1) * (h - 1));
        EXPECT_LE(greens, (w + 1) * (h + 1));
        if (dpi > 96) {
            EXPECT_GT(blends, 0) << "the edge inside a picture is smoothed";
        } else {
            EXPECT_EQ(blends, 0);
        }
        ::DeleteObject(scaled);
    }
    ::DeleteObject(strip);
}

TEST(MaskedScale, AtNinetySixTheCopyIsExact)
{
    HBITMAP strip = MakeStrip();
    HBITMAP copy = AfxScaleMaskedBitmapForDpi(strip, SIZE{16, 15}, 96, kKey);
    ASSERT_NE(copy, nullptr);
    const Pixels p = Read(copy);
    ASSERT_EQ(p.width, 32);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(p.At(x, y), StripAt(strip, x, y)) << x << "," << y;
    ::DeleteObject(copy);
    ::DeleteObject(strip);
}

TEST(MaskedScale, AnUnreadableBitmapGivesNoCopy)
{
    EXPECT_EQ(AfxScaleMaskedBitmapForDpi(nullptr, SIZE{16, 15}, 144, kKey), nullptr);
    HBITMAP fake = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x1234));
    EXPECT_EQ(AfxScaleMaskedBitmapForDpi(fake, SIZE{16, 15}, 144, kKey), nullptr);
}
