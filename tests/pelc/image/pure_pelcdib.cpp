// The packed-DIB reader: the file header check, colour counts, entry sizes and
// where the pixel rows start for every header form, each refusal, palette
// entries, and every file of the BMP corpus (good files load with their size
// and palette, no other file reads outside its block).
//
// Blocks are built byte by byte in exact-size vectors, so that a read past the
// end shows under the native build's AddressSanitizer.
#include "pelc/image/pelcdib_parse.h"

#include <gtest/gtest.h>

#include "bmpcorpus.h"
#include "bytewriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace pelcdib {

// Failure messages show verdicts by their text and colours as (red, green, blue).
void PrintTo(Verdict v, std::ostream* os)
{
    *os << VerdictText(v);
}

void PrintTo(const PaletteColour& c, std::ostream* os)
{
    *os << "(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ")";
}

}  // namespace pelcdib

namespace {

using pelcdib::DibInfo;
using pelcdib::HeaderForm;
using pelcdib::PaletteColour;
using pelcdib::Verdict;
using Block = std::vector<unsigned char>;

using bytewriter::Writer;

struct InfoFields {
    std::uint32_t headerSize = 40;
    std::uint32_t width = 3;
    std::uint32_t height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t coloursUsed = 0;
};

// A header of the 40-byte layout, padded with zeros to its size field (at
// least the 40 bytes the layout has).
Writer InfoHeader(const InfoFields& f)
{
    Writer w;
    w.U32(f.headerSize).U32(f.width).U32(f.height).U16(1).U16(f.bits);
    w.U32(f.compression).U32(f.sizeImage).U32(2835).U32(2835).U32(f.coloursUsed).U32(0);
    if (f.headerSize > w.Size())
        w.Fill(f.headerSize - w.Size());
    return w;
}

Writer CoreHeader(unsigned width, unsigned height, unsigned bits)
{
    Writer w;
    w.U32(12).U16(width).U16(height).U16(1).U16(bits);
    return w;
}

DibInfo Parse(const Block& b)
{
    return pelcdib::ParsePackedDib(b.data(), b.size());
}

Block Shortened(const Block& b, std::size_t by)
{
    return Block(b.begin(), b.end() - static_cast<std::ptrdiff_t>(by));
}

TEST(PelcDibParse, FileHeader)
{
    const struct {
        const char* name;
        Block bytes;
        Verdict verdict;
    } cases[] = {
        {"BM and 12 more bytes", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Verdict::Ok},
        {"BM and more than the header", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0}, Verdict::Ok},
        {"13 bytes", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Verdict::FileHeaderShort},
        {"empty", {}, Verdict::FileHeaderShort},
        {"OS/2 bitmap array", {'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Verdict::NotBitmapFile},
        {"lower case", {'b', 'm', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Verdict::NotBitmapFile},
        {"swapped", {'M', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Verdict::NotBitmapFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of exactly the given size, so that no byte after it is readable.
        Block b = c.bytes;
        EXPECT_EQ(pelcdib::CheckFileHeader(b.empty() ? nullptr : b.data(), b.size()), c.verdict);
    }
    EXPECT_EQ(pelcdib::CheckFileHeader(nullptr, 14), Verdict::FileHeaderShort);
}

// Colour count, entry size, masks, where the rows start and how many bytes they
// need, per header form. Every block is exactly as long as its rows need: it
// must be accepted, and one byte less must be refused.
TEST(PelcDibParse, LayoutOfEachHeaderForm)
{
    const struct {
        const char* name;
        bool core;
        InfoFields f;  // for the core header only width, height and bits count
        std::uint32_t colours;
        std::uint32_t entrySize;
        std::uint32_t masks;
        std::size_t bitsOffset;
        std::uint64_t stride;
        std::uint64_t bitsSize;
    } cases[] = {
        {"1 bit", false, {40, 3, 2, 1}, 2, 4, 0, 48, 4, 8},
        {"4 bits", false, {40, 9, 2, 4}, 16, 4, 0, 104, 8, 16},
        {"8 bits", false, {40, 3, 2, 8}, 256, 4, 0, 1064, 4, 8},
        {"8 bits, 20 colours used", false, {40, 5, 3, 8, 0, 0, 20}, 20, 4, 0, 120, 8, 24},
        {"8 bits, 300 colours used", false, {40, 4, 1, 8, 0, 0, 300}, 300, 4, 0, 1240, 4, 4},
        {"8 bits, 65535 colours used", false, {40, 1, 1, 8, 0, 0, 65535}, 65535, 4, 0, 40 + 262140, 4, 4},
        {"16 bits", false, {40, 3, 2, 16}, 0, 4, 0, 40, 8, 16},
        {"24 bits, no colour table", false, {40, 3, 2, 24}, 0, 4, 0, 40, 12, 24},
        {"24 bits, 256 colours used", false, {40, 3, 2, 24, 0, 0, 256}, 256, 4, 0, 1064, 12, 24},
        {"32 bits", false, {40, 3, 2, 32}, 0, 4, 0, 40, 12, 24},
        {"width 0", false, {40, 0, 5, 24}, 0, 4, 0, 40, 0, 0},
        {"height 0", false, {40, 7, 0, 24}, 0, 4, 0, 40, 24, 0},
        {"bit fields after a 40-byte header", false, {40, 3, 2, 16, 3}, 0, 4, 12, 52, 8, 16},
        {"bit fields and a colour table", false, {40, 3, 2, 32, 3, 0, 2}, 2, 4, 12, 60, 12, 24},
        {"bit fields inside a 52-byte header", false, {52, 3, 2, 32, 3}, 0, 4, 0, 52, 12, 24},
        {"bit fields inside a V4 header", false, {108, 3, 2, 16, 3}, 0, 4, 0, 108, 8, 16},
        {"V4 header, 8 bits, 252 colours", false, {108, 3, 2, 8, 0, 0, 252}, 252, 4, 0, 1116, 4, 8},
        {"V5 header, 8 bits", false, {124, 3, 2, 8}, 256, 4, 0, 1148, 4, 8},
        {"odd 66-byte header", false, {66, 3, 2, 1}, 2, 4, 0, 74, 4, 8},
        {"RLE8 takes the size-image field", false, {40, 30, 20, 8, 1, 10}, 256, 4, 0, 1064, 32, 10},
        {"RLE4 takes the size-image field", false, {40, 30, 20, 4, 2, 7, 5}, 5, 4, 0, 60, 16, 7},
        {"core, 1 bit", true, {12, 9, 2, 1}, 2, 3, 0, 18, 4, 8},
        {"core, 4 bits", true, {12, 9, 2, 4}, 16, 3, 0, 60, 8, 16},
        {"core, 8 bits", true, {12, 3, 2, 8}, 256, 3, 0, 780, 4, 8},
        {"core, 24 bits", true, {12, 3, 2, 24}, 0, 3, 0, 12, 12, 24},
        {"core, 65535 by 1", true, {12, 65535, 1, 1}, 2, 3, 0, 18, 8192, 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Writer w = c.core ? CoreHeader(c.f.width, c.f.height, c.f.bits) : InfoHeader(c.f);
        w.Fill(c.masks + std::size_t{c.colours} * c.entrySize + c.bitsSize, 0x5A);
        Block b = w.Take();
        DibInfo d = Parse(b);
        ASSERT_EQ(d.verdict, Verdict::Ok);
        EXPECT_EQ(d.form, c.core ? HeaderForm::Core : HeaderForm::Info);
        EXPECT_EQ(d.headerSize, c.f.headerSize);
        EXPECT_EQ(d.width, c.f.width);
        EXPECT_EQ(d.height, c.f.height);
        EXPECT_EQ(d.bitsPerPixel, c.f.bits);
        EXPECT_EQ(d.compression, c.core ? 0u : c.f.compression);
        EXPECT_EQ(d.colourCount, c.colours);
        EXPECT_EQ(d.entrySize, c.entrySize);
        EXPECT_EQ(d.masksSize, c.masks);
        EXPECT_EQ(d.colourTableOffset, c.f.headerSize + c.masks);
        EXPECT_EQ(d.colourTableSize, std::size_t{c.colours} * c.entrySize);
        EXPECT_EQ(d.bitsOffset, c.bitsOffset);
        EXPECT_EQ(d.stride, c.stride);
        EXPECT_EQ(d.bitsSize, c.bitsSize);
        EXPECT_EQ(d.bitsOffset + d.bitsSize, b.size());

        // One byte short: the rows (or, without rows, the table) no longer fit.
        if (b.size() > d.bitsOffset || d.colourTableSize > 0 || d.masksSize > 0) {
            DibInfo shorter = Parse(Shortened(b, 1));
            EXPECT_NE(shorter.verdict, Verdict::Ok);
            EXPECT_EQ(shorter.verdict, d.bitsSize > 0 ? Verdict::PixelRowsShort : Verdict::ColourTableShort);
        }
        // Bytes after the rows are allowed.
        Block longer = b;
        longer.push_back(0);
        EXPECT_EQ(Parse(longer).verdict, Verdict::Ok);
    }
}

// Builds a block whose header is followed by exactly `extra` bytes.
Block InfoBlock(const InfoFields& f, std::size_t extra)
{
    return InfoHeader(f).Fill(extra, 0xA5).Take();
}

TEST(PelcDibParse, Refusals)
{
    Block core11 = CoreHeader(3, 2, 24).Take();
    core11.pop_back();
    const struct {
        const char* name;
        Block bytes;
        Verdict verdict;
    } cases[] = {
        {"empty", {}, Verdict::HeaderShort},
        {"shorter than the size field", {40, 0, 0}, Verdict::HeaderShort},
        {"40-byte header cut to 39", Shortened(InfoBlock({}, 0), 1), Verdict::HeaderShort},
        {"core header cut to 11", core11, Verdict::HeaderShort},
        {"V5 header cut to 100", Shortened(InfoBlock({124}, 0), 24), Verdict::HeaderShort},
        {"size field 0xFFFFFFFF", Writer().U32(0xFFFFFFFFu).Fill(60).Take(), Verdict::HeaderShort},
        {"size field 0", Writer().U32(0).Fill(60).Take(), Verdict::HeaderSizeUnsupported},
        {"size field 16 (short OS/2 header)", Writer().U32(16).Fill(60).Take(), Verdict::HeaderSizeUnsupported},
        {"size field 39", Writer().U32(39).Fill(60).Take(), Verdict::HeaderSizeUnsupported},
        {"size field 13", Writer().U32(13).Fill(60).Take(), Verdict::HeaderSizeUnsupported},
        {"negative height", InfoBlock({40, 3, 0xFFFFFFFEu, 24}, 24), Verdict::SizeOutOfRange},
        {"height 0x80000000", InfoBlock({40, 3, 0x80000000u, 24}, 24), Verdict::SizeOutOfRange},
        {"negative width", InfoBlock({40, 0xFFFFFF81u, 2, 24}, 24), Verdict::SizeOutOfRange},
        {"width 0x80000000", InfoBlock({40, 0x80000000u, 2, 24}, 24), Verdict::SizeOutOfRange},
        {"JPEG", InfoBlock({40, 3, 2, 0, 4, 10}, 10), Verdict::CompressionUnsupported},
        {"PNG", InfoBlock({40, 3, 2, 0, 5, 10}, 10), Verdict::CompressionUnsupported},
        {"alpha bit fields", InfoBlock({40, 3, 2, 32, 6}, 16 + 24), Verdict::CompressionUnsupported},
        {"compression 0xFFFFFFFF", InfoBlock({40, 3, 2, 24, 0xFFFFFFFFu}, 24), Verdict::CompressionUnsupported},
        {"RLE8 with 4 bits", InfoBlock({40, 3, 2, 4, 1, 4}, 64 + 4), Verdict::CompressionUnsupported},
        {"RLE4 with 8 bits", InfoBlock({40, 3, 2, 8, 2, 4}, 1024 + 4), Verdict::CompressionUnsupported},
        {"bit fields with 24 bits", InfoBlock({40, 3, 2, 24, 3}, 12 + 24), Verdict::CompressionUnsupported},
        {"bit fields with 1 bit (OS/2 Huffman)", InfoBlock({64, 3, 2, 1, 3}, 8 + 8), Verdict::CompressionUnsupported},
        {"0 bits", InfoBlock({40, 3, 2, 0}, 24), Verdict::BitCountUnsupported},
        {"2 bits", InfoBlock({40, 3, 2, 2}, 16 + 8), Verdict::BitCountUnsupported},
        {"64 bits", InfoBlock({40, 3, 2, 64}, 48), Verdict::BitCountUnsupported},
        {"30000 bits", InfoBlock({40, 3, 2, 30000}, 64), Verdict::BitCountUnsupported},
        {"core, 2 bits", CoreHeader(3, 2, 2).Fill(64).Take(), Verdict::BitCountUnsupported},
        {"colours used 65536", InfoBlock({40, 1, 1, 8, 0, 0, 65536}, 4), Verdict::ColourCountTooLarge},
        {"colours used 0xFFFFFFFF", InfoBlock({40, 1, 1, 8, 0, 0, 0xFFFFFFFFu}, 4), Verdict::ColourCountTooLarge},
        {"colours used 65535 past the end", InfoBlock({40, 1, 1, 8, 0, 0, 65535}, 1024), Verdict::ColourTableShort},
        {"20 colours used, 19 present", InfoBlock({40, 1, 1, 8, 0, 0, 20}, 19 * 4 + 3), Verdict::ColourTableShort},
        {"8 bits, 255 of 256 entries and no rows", InfoBlock({40, 1, 1, 8}, 1020), Verdict::ColourTableShort},
        {"core, 8 bits, 255 of 256 entries", CoreHeader(1, 1, 8).Fill(255 * 3).Take(), Verdict::ColourTableShort},
        {"masks cut after 11 bytes", InfoBlock({40, 1, 1, 16, 3}, 11), Verdict::ColourTableShort},
        {"masks end inside a 44-byte header's tail", InfoBlock({44, 1, 1, 32, 3}, 7), Verdict::ColourTableShort},
        {"RLE8 without a size", InfoBlock({40, 3, 2, 8, 1, 0}, 1024 + 16), Verdict::CompressedSizeMissing},
        {"RLE4 without a size", InfoBlock({40, 3, 2, 4, 2, 0}, 64 + 16), Verdict::CompressedSizeMissing},
        {"RLE8 size past the end", InfoBlock({40, 3, 2, 8, 1, 17}, 1024 + 16), Verdict::PixelRowsShort},
        {"RLE8 size 0xFFFFFFFF", InfoBlock({40, 3, 2, 8, 1, 0xFFFFFFFFu}, 1024 + 16), Verdict::PixelRowsShort},
        {"rows one byte short", InfoBlock({40, 3, 2, 24}, 23), Verdict::PixelRowsShort},
        {"size-image does not count for BI_RGB", InfoBlock({40, 3, 2, 24, 0, 1}, 23), Verdict::PixelRowsShort},
        {"tallest height", InfoBlock({40, 1, 0x7FFFFFFFu, 1}, 8 + 64), Verdict::PixelRowsShort},
        {"largest size", InfoBlock({40, 0x7FFFFFFFu, 0x7FFFFFFFu, 32}, 4096), Verdict::PixelRowsShort},
        {"core, largest size", CoreHeader(65535, 65535, 24).Fill(4096).Take(), Verdict::PixelRowsShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Block b = c.bytes;
        DibInfo d = pelcdib::ParsePackedDib(b.empty() ? nullptr : b.data(), b.size());
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_FALSE(d.IsOk());
        EXPECT_FALSE(pelcdib::PaletteEntry(b.data(), b.size(), d, 0).has_value());
    }
}

// The display driver sizes the decoded image, and the bits of one row, in an
// int: whatever the compression, a block that decodes beyond 0x7FFFFFFF bytes
// is refused, however few bytes it has in the file. The uncompressed forms are
// tried with height 0 (no rows to hold) and widths whose row alone is too wide.
TEST(PelcDibParse, DecodedSizeIsBoundedForEveryForm)
{
    const struct {
        const char* name;
        InfoFields f;
        std::size_t extra;  // bytes after the header
        Verdict verdict;
        std::uint64_t decoded;
    } cases[] = {
        {"RLE8 65536 x 65537 in 74 bytes", {40, 65536, 65537, 8, 1, 12, 2}, 4 * 2 + 12, Verdict::DecodedSizeTooLarge,
         65536ull * 65537},
        {"RLE8 65536 x 32768: 2^31", {40, 65536, 32768, 8, 1, 2}, 1024 + 2, Verdict::DecodedSizeTooLarge, 1ull << 31},
        {"RLE8 65536 x 32767: below 2^31", {40, 65536, 32767, 8, 1, 2}, 1024 + 2, Verdict::Ok, 65536ull * 32767},
        {"RLE8 widest row, height 1", {40, 0x7FFFFFFFu, 1, 8, 1, 2}, 1024 + 2, Verdict::DecodedSizeTooLarge,
         0x80000000ull},
        {"RLE4 131072 x 32768: 2^31", {40, 131072, 32768, 4, 2, 2}, 64 + 2, Verdict::DecodedSizeTooLarge, 1ull << 31},
        {"RLE4 131072 x 32767", {40, 131072, 32767, 4, 2, 2}, 64 + 2, Verdict::Ok, 65536ull * 32767},
        {"RLE4 largest size", {40, 0x7FFFFFFFu, 0x7FFFFFFFu, 4, 2, 2}, 64 + 2, Verdict::DecodedSizeTooLarge,
         0x40000000ull * 0x7FFFFFFF},
        {"1 bit, row bits past an int", {40, 0x7FFFFFFFu, 0, 1}, 8, Verdict::DecodedSizeTooLarge, 0},
        {"1 bit, widest row that fits", {40, 0x7FFFFFE0u, 0, 1}, 8, Verdict::Ok, 0},
        {"8 bits, row bits past an int", {40, 0x10000000u, 0, 8}, 1024, Verdict::DecodedSizeTooLarge, 0},
        {"16 bits, row bits past an int", {40, 0x08000000u, 0, 16}, 0, Verdict::DecodedSizeTooLarge, 0},
        {"24 bits, row bits past an int", {40, 0x05555556u, 0, 24}, 0, Verdict::DecodedSizeTooLarge, 0},
        {"24 bits, widest row that fits", {40, 0x05555554u, 0, 24}, 0, Verdict::Ok, 0},
        {"32 bits, row bits past an int", {40, 0x04000000u, 0, 32}, 0, Verdict::DecodedSizeTooLarge, 0},
        {"bit fields, 32 bits, row bits past an int", {40, 0x04000000u, 0, 32, 3}, 12, Verdict::DecodedSizeTooLarge,
         0},
        {"bit fields, 16 bits, row bits past an int", {40, 0x08000000u, 0, 16, 3}, 12, Verdict::DecodedSizeTooLarge,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Block b = InfoBlock(c.f, c.extra);
        DibInfo d = Parse(b);
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_EQ(d.decodedSize, c.decoded);
    }
    // The core header's 16-bit sizes stay far below the bound.
    Block core = CoreHeader(65535, 1, 24).Fill(65535 * 3 + 3).Take();
    EXPECT_EQ(Parse(core).verdict, Verdict::Ok);
}

// A refused block still reports the fields read before the refusal.
TEST(PelcDibParse, RefusalKeepsTheFieldsRead)
{
    Block b = InfoBlock({40, 127, 0xFFFFFFC0u, 8, 0, 0, 252}, 252 * 4 + 8192);
    DibInfo d = Parse(b);
    EXPECT_EQ(d.verdict, Verdict::SizeOutOfRange);
    EXPECT_EQ(d.headerSize, 40u);
    EXPECT_EQ(d.width, 127u);
    EXPECT_EQ(d.height, 0xFFFFFFC0u);
    EXPECT_EQ(d.bitsPerPixel, 8);
    EXPECT_EQ(d.bitsOffset, 0u);
    EXPECT_EQ(d.bitsSize, 0u);

    Block rows = InfoBlock({40, 3000000, 2000000, 24}, 16);
    DibInfo big = Parse(rows);
    EXPECT_EQ(big.verdict, Verdict::PixelRowsShort);
    EXPECT_EQ(big.bitsOffset, 40u);
    EXPECT_EQ(big.stride, 9000000u);
    EXPECT_EQ(big.bitsSize, 18000000000000u);
}

TEST(PelcDibParse, PaletteEntries)
{
    // 4-byte entries (blue, green, red, reserved) after a 40-byte header.
    Writer info = InfoHeader({40, 1, 1, 8, 0, 0, 3});
    info.U8(0x01).U8(0x02).U8(0x03).U8(0xEE);
    info.U8(0x11).U8(0x12).U8(0x13).U8(0xEE);
    info.U8(0x21).U8(0x22).U8(0x23).U8(0xEE);
    info.Fill(4);
    Block b = info.Take();
    DibInfo d = Parse(b);
    ASSERT_TRUE(d.IsOk());
    ASSERT_EQ(d.colourCount, 3u);
    EXPECT_EQ(pelcdib::PaletteEntry(b.data(), b.size(), d, 0), (PaletteColour{0x03, 0x02, 0x01}));
    EXPECT_EQ(pelcdib::PaletteEntry(b.data(), b.size(), d, 1), (PaletteColour{0x13, 0x12, 0x11}));
    EXPECT_EQ(pelcdib::PaletteEntry(b.data(), b.size(), d, 2), (PaletteColour{0x23, 0x22, 0x21}));
    EXPECT_FALSE(pelcdib::PaletteEntry(b.data(), b.size(), d, 3).has_value());
    EXPECT_FALSE(pelcdib::PaletteEntry(b.data(), b.size(), d, 0xFFFFFFFFu).has_value());
    // Asked about a shorter block than the one read, the entry outside it is not read.
    EXPECT_TRUE(pelcdib::PaletteEntry(b.data(), 51, d, 2).has_value());
    EXPECT_FALSE(pelcdib::PaletteEntry(b.data(), 50, d, 2).has_value());
    EXPECT_FALSE(pelcdib::PaletteEntry(nullptr, b.size(), d, 0).has_value());

    // 3-byte entries (blue, green, red) after the core header: 16 for 4 bits.
    Writer core = CoreHeader(2, 1, 4);
    for (unsigned i = 0; i < 16; ++i)
        core.U8(i).U8(0x40 + i).U8(0x80 + i);
    core.Fill(4);
    Block c = core.Take();
    DibInfo dc = Parse(c);
    ASSERT_TRUE(dc.IsOk());
    ASSERT_EQ(dc.colourCount, 16u);
    EXPECT_EQ(dc.bitsOffset, 12u + 48u);
    for (unsigned i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        auto e = pelcdib::PaletteEntry(c.data(), c.size(), dc, i);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(*e, (PaletteColour{static_cast<std::uint8_t>(0x80 + i), static_cast<std::uint8_t>(0x40 + i),
                                     static_cast<std::uint8_t>(i)}));
    }
    EXPECT_FALSE(pelcdib::PaletteEntry(c.data(), c.size(), dc, 16).has_value());

    // The colour table of bit fields starts after the masks.
    Writer bf = InfoHeader({40, 1, 1, 16, 3, 0, 1});
    bf.U32(0xF800).U32(0x07E0).U32(0x001F).U8(0x31).U8(0x32).U8(0x33).U8(0).Fill(4);
    Block f = bf.Take();
    DibInfo df = Parse(f);
    ASSERT_TRUE(df.IsOk());
    EXPECT_EQ(pelcdib::PaletteEntry(f.data(), f.size(), df, 0), (PaletteColour{0x33, 0x32, 0x31}));
}

TEST(PelcDibParse, VerdictTexts)
{
    const Verdict all[] = {Verdict::Ok,
                           Verdict::FileHeaderShort,
                           Verdict::NotBitmapFile,
                           Verdict::HeaderShort,
                           Verdict::HeaderSizeUnsupported,
                           Verdict::SizeOutOfRange,
                           Verdict::CompressionUnsupported,
                           Verdict::BitCountUnsupported,
                           Verdict::ColourCountTooLarge,
                           Verdict::ColourTableShort,
                           Verdict::CompressedSizeMissing,
                           Verdict::PixelRowsShort};
    std::map<std::string, Verdict> seen;
    for (Verdict v : all) {
        std::string text = pelcdib::VerdictText(v);
        EXPECT_NE(text, "unknown verdict");
        EXPECT_TRUE(seen.emplace(text, v).second) << "two verdicts read \"" << text << "\"";
    }
}

// ---------------------------------------------------------------------------
// The BMP corpus (bmpcorpus.h finds it).

using bmpcorpus::FindCorpus;

Block ReadFile(const std::filesystem::path& path)
{
    return bmpcorpus::ReadFile(path);
}

std::uint32_t FileOffsetToBits(const Block& file)
{
    return static_cast<std::uint32_t>(file[10]) | (static_cast<std::uint32_t>(file[11]) << 8) |
           (static_cast<std::uint32_t>(file[12]) << 16) | (static_cast<std::uint32_t>(file[13]) << 24);
}

// Reads one file as PelcDib will: the file header, then the packed DIB in a
// block of its own exact size. Every palette entry and the last byte of the
// pixel rows are touched, so a reported layout outside the block shows.
struct Loaded {
    Verdict verdict;
    DibInfo info;
    Block dib;
    std::vector<PaletteColour> palette;
};

Loaded Load(const Block& file)
{
    Loaded r{pelcdib::CheckFileHeader(file.data(), file.size()), {}, {}, {}};
    if (r.verdict != Verdict::Ok)
        return r;
    r.dib.assign(file.begin() + pelcdib::FileHeaderSize, file.end());
    r.info = pelcdib::ParsePackedDib(r.dib.data(), r.dib.size());
    r.verdict = r.info.verdict;
    if (!r.info.IsOk())
        return r;
    for (std::uint32_t i = 0; i < r.info.colourCount; ++i) {
        auto e = pelcdib::PaletteEntry(r.dib.data(), r.dib.size(), r.info, i);
        EXPECT_TRUE(e.has_value()) << "entry " << i;
        if (e)
            r.palette.push_back(*e);
    }
    EXPECT_LE(r.info.bitsOffset + r.info.bitsSize, r.dib.size());
    if (r.info.bitsSize > 0) {
        volatile unsigned char last = r.dib[r.info.bitsOffset + r.info.bitsSize - 1];
        (void)last;
    }
    return r;
}

class PelcDibCorpus : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = FindCorpus();
        if (m_root.empty())
            GTEST_SKIP() << "the BMP corpus (shared/corpus/bmp beside an ancestor of the current folder "
                            "or of the program) is absent";
    }
    std::filesystem::path m_root;
};

// Every good file loads with the size the suite gives it, the palette size its
// header implies, and rows that start where the file header says they do.
TEST_F(PelcDibCorpus, GoodFilesLoad)
{
    const std::map<std::string, bmpcorpus::GoodFile>& expected = bmpcorpus::GoodFiles();
    std::size_t loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_root / "g")) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        Block file = ReadFile(entry.path());
        Loaded r = Load(file);
        if (name == "pal8topdown.bmp") {
            // The suite rates top-down bitmaps good; the library refuses them.
            EXPECT_EQ(r.verdict, Verdict::SizeOutOfRange);
            continue;
        }
        auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a good file this test does not know";
        ASSERT_EQ(r.verdict, Verdict::Ok);
        EXPECT_EQ(r.info.width, static_cast<std::uint32_t>(it->second.width));
        EXPECT_EQ(r.info.height, static_cast<std::uint32_t>(it->second.height));
        EXPECT_EQ(r.info.colourCount, static_cast<std::uint32_t>(it->second.colours));
        EXPECT_EQ(r.palette.size(), static_cast<std::size_t>(it->second.colours));
        EXPECT_EQ(r.info.bitsOffset + pelcdib::FileHeaderSize, FileOffsetToBits(file));
        ++loaded;
    }
    EXPECT_EQ(loaded, expected.size());

    // The two black-and-white files differ in which colour comes first.
    Loaded blackFirst = Load(ReadFile(m_root / "g" / "pal1.bmp"));
    Loaded whiteFirst = Load(ReadFile(m_root / "g" / "pal1wb.bmp"));
    ASSERT_EQ(blackFirst.palette.size(), 2u);
    ASSERT_EQ(whiteFirst.palette.size(), 2u);
    EXPECT_EQ(blackFirst.palette[0], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(blackFirst.palette[1], (PaletteColour{255, 255, 255}));
    EXPECT_EQ(whiteFirst.palette[0], (PaletteColour{255, 255, 255}));
    EXPECT_EQ(whiteFirst.palette[1], (PaletteColour{0, 0, 0}));

    // The core header's 3-byte entries give the same colours as the info header's 4-byte ones.
    Loaded info = Load(ReadFile(m_root / "g" / "pal8.bmp"));
    Loaded core = Load(ReadFile(m_root / "g" / "pal8os2.bmp"));
    ASSERT_EQ(info.palette.size(), 252u);
    ASSERT_EQ(core.palette.size(), 256u);
    EXPECT_TRUE(std::equal(info.palette.begin(), info.palette.end(), core.palette.begin()));
}

// Questionable, bad and not-BMP files: every one is read without a read outside
// its block, and the ones whose verdict follows from a rule get that verdict.
TEST_F(PelcDibCorpus, OtherFilesAreReadSafely)
{
    const std::map<std::string, Verdict> expected = {
        {"b/badbitcount.bmp", Verdict::BitCountUnsupported},
        {"b/badheadersize.bmp", Verdict::Ok},  // 66 bytes, read with the 40-byte layout
        {"b/badpalettesize.bmp", Verdict::ColourCountTooLarge},
        {"b/badwidth.bmp", Verdict::SizeOutOfRange},
        {"b/reallybig.bmp", Verdict::PixelRowsShort},
        {"b/rletopdown.bmp", Verdict::SizeOutOfRange},
        {"b/shortfile.bmp", Verdict::PixelRowsShort},
        {"b/badrle.bmp", Verdict::Ok},  // the RLE codes are the display driver's to check
        {"q/pal1huffmsb.bmp", Verdict::CompressionUnsupported},
        {"q/pal2.bmp", Verdict::BitCountUnsupported},
        {"q/pal8os2sp.bmp", Verdict::PixelRowsShort},  // fewer entries than 8 bits imply
        {"q/pal8os2v2-16.bmp", Verdict::HeaderSizeUnsupported},
        {"q/pal8os2v2.bmp", Verdict::Ok},
        {"q/pal8oversizepal.bmp", Verdict::Ok},
        {"q/rgb24jpeg.bmp", Verdict::CompressionUnsupported},
        {"q/rgb24png.bmp", Verdict::CompressionUnsupported},
        {"q/rgb24rle24.bmp", Verdict::CompressionUnsupported},
        {"q/rgb32h52.bmp", Verdict::Ok},
        {"q/rgba32abf.bmp", Verdict::CompressionUnsupported},
        {"q/rgba64.bmp", Verdict::BitCountUnsupported},
        {"x/ba-bm.bmp", Verdict::NotBitmapFile},
    };
    std::size_t files = 0, checked = 0;
    for (const char* folder : {"q", "b", "x"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, ec)) {
            std::string name = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(name);
            Block file = ReadFile(entry.path());
            Loaded r = Load(file);
            ++files;
            auto it = expected.find(name);
            if (it != expected.end()) {
                EXPECT_EQ(r.verdict, it->second);
                ++checked;
            }
            // Every block cut short anywhere is refused or still inside its bytes.
            for (std::size_t cut : {std::size_t{1}, r.dib.size() / 2, std::size_t{30}}) {
                if (cut == 0 || cut > r.dib.size())
                    continue;
                Block shorter(r.dib.begin(), r.dib.end() - static_cast<std::ptrdiff_t>(cut));
                DibInfo d = pelcdib::ParsePackedDib(shorter.data(), shorter.size());
                if (d.IsOk()) {
                    EXPECT_LE(d.bitsOffset + d.bitsSize, shorter.size());
                }
            }
        }
    }
    EXPECT_EQ(checked, expected.size());
    EXPECT_GE(files, 60u);
}

}  // namespace
