// The image strip builder, read back pixel by pixel from the strip bitmap.
// Covers: the size of an empty strip; bitmaps appended side by side and below
// (sizes, where each picture lands, pictures cut to the strip, the uncovered
// rest of a band); a source larger than the strip, and a size GDI cannot make,
// leaving everything outside the strip and the strip itself alone; icons
// appended in cells of the default and of a given size on a background; a
// monochrome picture keeping a colour strip's colours; null arguments reported.
#include <pelc.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Each channel is 0 or 255, and kRed and kBlue are each other with the channels swapped, so a
// mix-up of red and blue in Read shows as a wrong colour.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The pixels of a bitmap (not selected into any context), as COLORREFs, top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    // Rows follow each other without padding, since 32-bit rows always end on the four-byte
    // boundary a DIB needs. In a strip 32 wide, pixel (16, 10) is element 10 * 32 + 16 = 336.
    std::vector<uint32_t> bgra;
    COLORREF At(int x, int y) const
    {
        // CLR_INVALID is 0xFFFFFFFF, which no RGB value equals. An expected area that reaches past
        // a strip that is too small therefore fails in AreaIs and does not index outside the
        // vector.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
        uint32_t p = bgra[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        // The DIB word is 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so the outer channels change
        // places: 0x00FF0000 becomes RGB(255, 0, 0). The top byte is dropped and plays no part in
        // comparisons.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// A bitmap without pixels returns early with an empty vector, and At then answers CLR_INVALID
// everywhere. GetDIBits needs a bitmap that is not selected into a context, so callers select
// theirs out first.
Pixels Read(const CBitmap& bitmap)
{
    Pixels px;
    CSize size = PelcDynamicBitmap::GetSize(bitmap);
    px.width = size.cx;
    px.height = size.cy;
    if (size.cx <= 0 || size.cy <= 0)
        return px;
    px.bgra.resize(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = size.cx;
    // The negative height asks for top-down rows. With a positive one, row 0 would be the bottom
    // row and every y in the expected areas would be mirrored.
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC hScreen = GetDC(nullptr);
    int rows = GetDIBits(hScreen, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, static_cast<UINT>(size.cy),
                         px.bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hScreen);
    // After a failed read the vector still holds zeros, which look like black. This check keeps
    // such a failure from passing as a black band.
    EXPECT_EQ(rows, size.cy) << "GetDIBits";
    return px;
}

// A screen-compatible bitmap of one colour.
void MakeSolid(CBitmap& bitmap, int cx, int cy, COLORREF colour)
{
    CClientDC screen(static_cast<HWND>(nullptr));
    // The screen context is used because a new memory context holds a 1 x 1 monochrome bitmap, and
    // a bitmap compatible with that would be monochrome too.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, cx, cy));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, cx, cy, colour);
    // A bitmap can be selected into one context at a time, so it is released here for the append
    // or the read that follows.
    mem.SelectObject(old);
}

// Checks that every pixel of the rectangle has the colour.
::testing::AssertionResult AreaIs(const Pixels& px, const CRect& area, COLORREF colour)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (px.At(x, y) != colour)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                     << px.At(x, y) << ", expected 0x" << colour;
    return ::testing::AssertionSuccess();
}

struct Append {
    int cx, cy;
    COLORREF colour;
    // TRUE goes through AppendBitmap, which adds to the right; FALSE goes through AppendDCPict,
    // which is told to add below.
    BOOL horizontal;
};
struct Area {
    CRect rect;
    COLORREF colour;
};
struct StripCase {
    const char* name;
    std::vector<Append> appends;
    CSize size;
    // In each case the areas tile the whole strip, so no pixel goes unchecked. A new case needs
    // its black remainders listed too.
    std::vector<Area> areas;
};

TEST(DynamicBitmap, NewStripIsEmpty)
{
    PelcDynamicBitmap strip;
    EXPECT_EQ(strip.GetSize(), CSize(0, 0));
    CBitmap none;
    EXPECT_EQ(PelcDynamicBitmap::GetSize(none), CSize(0, 0));
    CBitmap some;
    MakeSolid(some, 7, 5, kRed);
    EXPECT_EQ(PelcDynamicBitmap::GetSize(some), CSize(7, 5));
}

TEST(DynamicBitmap, BitmapsSideBySideAndBelow)
{
    // The first picture fixes the size across the direction of growth. Sideways, three 16-wide
    // pictures give 48 while the height stays 15, so the 20-high one loses five rows. Downwards,
    // heights 8 + 4 + 3 give 15 while the width stays 10.
    const StripCase cases[] = {
        {"one bitmap", {{16, 15, kRed, TRUE}}, {16, 15}, {{{0, 0, 16, 15}, kRed}}},
        {"two side by side",
         {{16, 15, kRed, TRUE}, {16, 15, kBlue, TRUE}},
         {32, 15},
         {{{0, 0, 16, 15}, kRed}, {{16, 0, 32, 15}, kBlue}}},
        {"a taller picture is cut to the strip",
         {{16, 15, kRed, TRUE}, {16, 15, kBlue, TRUE}, {16, 20, kGreen, TRUE}},
         {48, 15},
         {{{0, 0, 16, 15}, kRed}, {{16, 0, 32, 15}, kBlue}, {{32, 0, 48, 15}, kGreen}}},
        {"a lower picture leaves the rest of its band black",
         {{16, 15, kRed, TRUE}, {16, 10, kGreen, TRUE}},
         {32, 15},
         {{{0, 0, 16, 15}, kRed}, {{16, 0, 32, 10}, kGreen}, {{16, 10, 32, 15}, kBlack}}},
        {"below an empty strip", {{10, 8, kRed, FALSE}}, {10, 8}, {{{0, 0, 10, 8}, kRed}}},
        {"two below", {{10, 8, kRed, FALSE}, {10, 8, kBlue, FALSE}}, {10, 16},
         {{{0, 0, 10, 8}, kRed}, {{0, 8, 10, 16}, kBlue}}},
        {"a wider picture below is cut, a narrower one leaves black",
         {{10, 8, kRed, FALSE}, {20, 4, kBlue, FALSE}, {6, 3, kGreen, FALSE}},
         {10, 15},
         {{{0, 0, 10, 8}, kRed}, {{0, 8, 10, 12}, kBlue}, {{0, 12, 6, 15}, kGreen}, {{6, 12, 10, 15}, kBlack}}},
        {"below, then side by side",
         {{10, 8, kRed, FALSE}, {10, 8, kBlue, FALSE}, {5, 16, kGreen, TRUE}},
         {15, 16},
         {{{0, 0, 10, 8}, kRed}, {{0, 8, 10, 16}, kBlue}, {{10, 0, 15, 16}, kGreen}}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        PelcDynamicBitmap strip;
        for (const Append& a : c.appends) {
            // The picture is destroyed at the end of each round, before the strip is read, so the
            // strip passes only if it holds its own copy of the pixels.
            CBitmap picture;
            MakeSolid(picture, a.cx, a.cy, a.colour);
            if (a.horizontal) {
                EXPECT_TRUE(strip.AppendBitmap(&picture, nullptr));
            } else {
                CDC mem;
                ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
                CBitmap* old = mem.SelectObject(&picture);
                EXPECT_TRUE(strip.AppendDCPict(&mem, CSize(a.cx, a.cy), FALSE));
                mem.SelectObject(old);
            }
        }
        EXPECT_EQ(strip.GetSize(), c.size);
        Pixels px = Read(strip);
        for (const Area& area : c.areas)
            EXPECT_TRUE(AreaIs(px, area.rect, area.colour));
    }
}

TEST(DynamicBitmap, GivenSizeTakesPartOfTheBitmap)
{
    CBitmap picture;
    MakeSolid(picture, 30, 30, kBlue);
    PelcDynamicBitmap strip;
    CSize part(12, 9);
    EXPECT_TRUE(strip.AppendBitmap(&picture, &part));
    EXPECT_EQ(strip.GetSize(), CSize(12, 9));
    EXPECT_TRUE(AreaIs(Read(strip), CRect(0, 0, 12, 9), kBlue));

    // Sizes that add nothing leave the strip as it is.
    const CSize nothing[] = {{0, 9}, {-5, 9}, {0, 0}};
    for (CSize size : nothing) {
        EXPECT_TRUE(strip.AppendBitmap(&picture, &size));
        EXPECT_EQ(strip.GetSize(), CSize(12, 9)) << size.cx << " x " << size.cy;
    }
    PelcDynamicBitmap empty;
    // This size has a width but no height. The strip must not turn into a 10 x 0 one, and the null
    // handle below shows that no bitmap was made.
    CSize flat(10, 0);
    EXPECT_TRUE(empty.AppendBitmap(&picture, &flat));
    EXPECT_EQ(empty.GetSize(), CSize(0, 0)) << "an empty strip stays empty";
    EXPECT_EQ(empty.GetSafeHandle(), nullptr);
}

// A context much larger than the strip: only the picture's place in the strip
// changes; the source and what lies around it stay as they were.
TEST(DynamicBitmap, LargeSourceStaysInsideTheStrip)
{
    PelcDynamicBitmap strip;
    CBitmap first;
    MakeSolid(first, 16, 15, kRed);
    ASSERT_TRUE(strip.AppendBitmap(&first, nullptr));

    CBitmap big;
    MakeSolid(big, 200, 200, kGreen);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap* old = mem.SelectObject(&big);
    // Sideways the strip keeps its 15 rows, so 16 x 15 of the 200 rows are taken and the strip
    // becomes 32 x 15. The next append goes below: its 200 columns are cut to 32, and the height
    // becomes 15 + 200 = 215.
    EXPECT_TRUE(strip.AppendDCPict(&mem, CSize(16, 200), TRUE));
    EXPECT_TRUE(strip.AppendDCPict(&mem, CSize(200, 200), FALSE));
    // The source has to be out of the context before Read can fetch its pixels at the end.
    mem.SelectObject(old);

    EXPECT_EQ(strip.GetSize(), CSize(32, 215));
    Pixels px = Read(strip);
    EXPECT_TRUE(AreaIs(px, CRect(0, 0, 16, 15), kRed));
    EXPECT_TRUE(AreaIs(px, CRect(16, 0, 32, 15), kGreen));
    EXPECT_TRUE(AreaIs(px, CRect(0, 15, 32, 215), kGreen));
    EXPECT_TRUE(AreaIs(Read(big), CRect(0, 0, 200, 200), kGreen)) << "the source is only read";
}

TEST(DynamicBitmap, StripThatCannotGrowStaysAsItWas)
{
    PelcDynamicBitmap strip;
    CBitmap first;
    MakeSolid(first, 16, 15, kRed);
    ASSERT_TRUE(strip.AppendBitmap(&first, nullptr));
    CDC mem;
    // No picture is selected, because both calls are expected to fail on the size alone.
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(strip.AppendDCPict(&mem, CSize(INT_MAX, 15), TRUE)) << "wider than an int";
    // The sum 15 + 2^28 still fits an int, unlike 16 + INT_MAX above, so here it is the bitmap
    // itself that cannot be made: at 32 bits per pixel it would take 2^34 bytes.
    EXPECT_FALSE(strip.AppendDCPict(&mem, CSize(16, 1 << 28), FALSE)) << "more than GDI makes";
    EXPECT_EQ(strip.GetSize(), CSize(16, 15));
    EXPECT_TRUE(AreaIs(Read(strip), CRect(0, 0, 16, 15), kRed));
}

// A 32 x 32 icon: the left 10 columns opaque red, the rest transparent.
HICON MakeHalfIcon()
{
    const int n = 32;
    std::vector<uint32_t> colour(n * n, 0);
    // One bit per pixel makes four bytes per row, already the 16-bit alignment CreateBitmap
    // expects, so 128 bytes hold the mask without padding.
    std::vector<uint8_t> andMask(n * n / 8, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A clear mask bit is opaque and a set one keeps the background, provided the colour
            // there is 0. Pixel 10 of row 0 sets 0x80 >> 2 = 0x20 in byte 1. The alpha byte stays
            // 0 in every pixel, so the mask decides the transparency.
            if (x < 10)
                colour[static_cast<size_t>(y * n + x)] = 0x00FF0000;  // red as 0x00RRGGBB
            else
                andMask[static_cast<size_t>(y * n + x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    HBITMAP hMask = CreateBitmap(n, n, 1, 1, andMask.data());
    HBITMAP hColour = CreateBitmap(n, n, 1, 32, colour.data());
    ICONINFO info{TRUE, 0, 0, hMask, hColour};
    HICON hIcon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they can be deleted while the icon lives on.
    DeleteObject(hMask);
    DeleteObject(hColour);
    return hIcon;
}

TEST(DynamicBitmap, IconsInCellsOnTheBackground)
{
    HICON hIcon = MakeHalfIcon();
    ASSERT_NE(hIcon, nullptr);
    PelcDynamicBitmap strip;
    EXPECT_TRUE(strip.AppendIcon(hIcon, nullptr, kCyan));
    EXPECT_EQ(strip.GetSize(), CSize(32, 32)) << "the default cell";
    // Scaled to 16 pixels, the red part would be only 5 columns wide. Red across all of columns 32
    // to 41 shows that the icon is cut instead.
    CSize small(16, 16);
    EXPECT_TRUE(strip.AppendIcon(hIcon, &small, kWhite));
    CSize wide(40, 32);
    // This cell starts at 32 + 16 = 48. Its blue covers the icon's transparent columns up to 80
    // and the eight columns beyond the icon up to 88.
    EXPECT_TRUE(strip.AppendIcon(hIcon, &wide, kBlue));
    EXPECT_EQ(strip.GetSize(), CSize(32 + 16 + 40, 32));

    Pixels px = Read(strip);
    EXPECT_TRUE(AreaIs(px, CRect(0, 0, 10, 32), kRed));
    EXPECT_TRUE(AreaIs(px, CRect(10, 0, 32, 32), kCyan)) << "outside the icon's opaque part";
    EXPECT_TRUE(AreaIs(px, CRect(32, 0, 42, 16), kRed)) << "the small cell shows the icon unscaled";
    EXPECT_TRUE(AreaIs(px, CRect(42, 0, 48, 16), kWhite));
    EXPECT_TRUE(AreaIs(px, CRect(32, 16, 48, 32), kBlack)) << "below the 16-pixel cell, the band";
    EXPECT_TRUE(AreaIs(px, CRect(48, 0, 58, 32), kRed));
    EXPECT_TRUE(AreaIs(px, CRect(58, 0, 88, 32), kBlue)) << "a cell wider than the icon";
    DestroyIcon(hIcon);
}

TEST(DynamicBitmap, MonochromePictureKeepsTheStripsColours)
{
    PelcDynamicBitmap strip;
    CBitmap first;
    MakeSolid(first, 8, 8, kRed);
    ASSERT_TRUE(strip.AppendBitmap(&first, nullptr));
    // 8 x 8, one bit per pixel, all set (white); rows of two bytes.
    const BYTE rows[16] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 8, 1, 1, rows));
    ASSERT_TRUE(strip.AppendBitmap(&mono, nullptr));
    EXPECT_EQ(strip.GetSize(), CSize(16, 8));
    BITMAP bm{};
    strip.GetBitmap(&bm);
    // A strip rebuilt to match the monochrome source would have one bit per pixel and lose its
    // red.
    EXPECT_GT(bm.bmBitsPixel, 1);
    Pixels px = Read(strip);
    EXPECT_TRUE(AreaIs(px, CRect(0, 0, 8, 8), kRed));
    EXPECT_TRUE(AreaIs(px, CRect(8, 0, 16, 8), kWhite));
}

TEST(DynamicBitmap, NullArgumentsAreReported)
{
    pelctest::TraceCapture capture;
    PelcDynamicBitmap strip;
    EXPECT_FALSE(strip.AppendBitmap(nullptr, nullptr));
    EXPECT_FALSE(strip.AppendDCPict(nullptr, CSize(4, 4), TRUE));
    // This one is fatal because the lines after it index both entries.
    ASSERT_EQ(capture.Asserts().size(), 2u);
    EXPECT_EQ(capture.Asserts()[0].file, "pelcdbmp");
    EXPECT_EQ(capture.Asserts()[1].file, "pelcdbmp");
    EXPECT_EQ(strip.GetSize(), CSize(0, 0));

    CBitmap empty;
    EXPECT_TRUE(strip.AppendBitmap(&empty, nullptr)) << "a bitmap object without a bitmap adds nothing";
    EXPECT_EQ(strip.GetSize(), CSize(0, 0));
}

}  // namespace

namespace {

// A program without an idle loop (a tool filling an icon list at start-up)
// must not collect temporary GDI objects from the appends.
TEST(DynamicBitmap, AppendsLeaveNoTemporaryObjects)
{
    HICON hIcon = MakeHalfIcon();
    CBitmap picture;
    MakeSolid(picture, 8, 8, kRed);
    // Wrappers made during the set-up, for instance by SelectObject in MakeSolid, are dropped
    // first so that the count taken next is a clean baseline.
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    const size_t before = pelcafx::TemporaryGdiObjectCount();
    {
        PelcDynamicBitmap strip;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(strip.AppendBitmap(&picture, nullptr));
            EXPECT_TRUE(strip.AppendIcon(hIcon, nullptr, kCyan));
        }
        // The first picture fixes the height at 8, so each 32 x 32 icon cell is cut to eight rows,
        // and three rounds of 8 + 32 give a width of 120.
        EXPECT_EQ(strip.GetSize(), CSize(3 * (8 + 32), 8));
    }
    EXPECT_EQ(pelcafx::TemporaryGdiObjectCount(), before);
    DestroyIcon(hIcon);
}

}  // namespace
