// The packed-DIB reader behind PelcDib: header rules, colour table and pixel rows.
#include "pelc/image/pelcdib_parse.h"

namespace pelcdib {

namespace {

// Little-endian fields; the caller has checked that they lie inside the block.
std::uint16_t Read16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The colour count implied by the bit count alone.
std::uint32_t ColoursForBitCount(std::uint16_t bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool IsPlainBitCount(std::uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Whether the compression code goes with the bit count; every other
// combination is one the display driver refuses to draw.
Verdict CheckCompression(std::uint32_t compression, std::uint16_t bits)
{
    switch (compression) {
    case CompressionRgb:
        return IsPlainBitCount(bits) ? Verdict::Ok : Verdict::BitCountUnsupported;
    case CompressionRle8:
        return bits == 8 ? Verdict::Ok : Verdict::CompressionUnsupported;
    case CompressionRle4:
        return bits == 4 ? Verdict::Ok : Verdict::CompressionUnsupported;
    case CompressionBitfields:
        return bits == 16 || bits == 32 ? Verdict::Ok : Verdict::CompressionUnsupported;
    default:
        return Verdict::CompressionUnsupported;
    }
}

// Reads the header fields; answers Ok or the refusal of the header itself.
Verdict ReadHeader(const unsigned char* p, std::size_t n, DibInfo& info)
{
    if (n < 4)
        return Verdict::HeaderShort;
    info.headerSize = Read32(p);
    if (info.headerSize == CoreHeaderSize) {
        if (n < CoreHeaderSize)
            return Verdict::HeaderShort;
        info.form = HeaderForm::Core;
        info.width = Read16(p + 4);
        info.height = Read16(p + 6);
        info.bitsPerPixel = Read16(p + 10);
        info.entrySize = 3;
        return Verdict::Ok;
    }
    if (info.headerSize < InfoHeaderSize)
        return Verdict::HeaderSizeUnsupported;
    if (n < info.headerSize)
        return Verdict::HeaderShort;
    info.form = HeaderForm::Info;
    info.width = Read32(p + 4);
    info.height = Read32(p + 8);
    info.bitsPerPixel = Read16(p + 14);
    info.compression = Read32(p + 16);
    info.sizeImage = Read32(p + 20);
    info.entrySize = 4;
    return Verdict::Ok;
}

Verdict Parse(const unsigned char* p, std::size_t n, DibInfo& info)
{
    if (Verdict v = ReadHeader(p, n, info); v != Verdict::Ok)
        return v;
    if (info.width >= 0x80000000u || info.height >= 0x80000000u)
        return Verdict::SizeOutOfRange;
    if (Verdict v = CheckCompression(info.compression, info.bitsPerPixel); v != Verdict::Ok)
        return v;

    std::uint32_t colours = ColoursForBitCount(info.bitsPerPixel);
    if (info.form == HeaderForm::Info) {
        std::uint32_t used = Read32(p + 32);
        if (used > 0xFFFFu)
            return Verdict::ColourCountTooLarge;
        if (used != 0)
            colours = used;
    }
    info.colourCount = colours;

    // Everything below is bounded by n: the header is inside the block.
    std::size_t tableStart = info.headerSize;
    if (info.compression == CompressionBitfields && tableStart < BitfieldsEnd) {
        info.masksSize = BitfieldsEnd - info.headerSize;
        tableStart = BitfieldsEnd;
    }
    info.colourTableOffset = tableStart;
    if (tableStart > n)
        return Verdict::ColourTableShort;
    // At most 65535 entries of 4 bytes: no overflow even in a 32-bit size_t.
    std::size_t tableSize = static_cast<std::size_t>(info.colourCount) * info.entrySize;
    info.colourTableSize = tableSize;
    if (tableSize > n - tableStart)
        return Verdict::ColourTableShort;
    info.bitsOffset = tableStart + tableSize;

    // Width below 2^31 and at most 32 bits per pixel: the row and the stride fit
    // easily in 64 bits; the product with the height is checked all the same.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(info.width) * info.bitsPerPixel + 31;
    info.stride = rowBits / 32 * 4;
    std::uint64_t decoded = 0;
    const bool decodedOverflows =
        __builtin_mul_overflow(info.stride, static_cast<std::uint64_t>(info.height), &decoded);
    info.decodedSize = decodedOverflows ? UINT64_MAX : decoded;

    std::uint64_t needed = 0;
    if (info.compression == CompressionRle8 || info.compression == CompressionRle4) {
        if (info.sizeImage == 0)
            return Verdict::CompressedSizeMissing;
        needed = info.sizeImage;
    } else {
        // An overflow cannot fit any block.
        if (decodedOverflows)
            return Verdict::PixelRowsShort;
        needed = decoded;
    }
    info.bitsSize = needed;
    if (needed > n - info.bitsOffset)
        return Verdict::PixelRowsShort;
    if (rowBits > MaxDecodedSize || info.decodedSize > MaxDecodedSize)
        return Verdict::DecodedSizeTooLarge;
    return Verdict::Ok;
}

}  // namespace

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::FileHeaderShort:
        return "file header short";
    case Verdict::NotBitmapFile:
        return "not a bitmap file";
    case Verdict::HeaderShort:
        return "bitmap header short";
    case Verdict::HeaderSizeUnsupported:
        return "bitmap header size unsupported";
    case Verdict::SizeOutOfRange:
        return "width or height out of range";
    case Verdict::CompressionUnsupported:
        return "compression unsupported";
    case Verdict::BitCountUnsupported:
        return "bit count unsupported";
    case Verdict::ColourCountTooLarge:
        return "colour count too large";
    case Verdict::ColourTableShort:
        return "colour table short";
    case Verdict::CompressedSizeMissing:
        return "compressed size missing";
    case Verdict::PixelRowsShort:
        return "pixel rows short";
    case Verdict::DecodedSizeTooLarge:
        return "decoded size too large";
    }
    return "unknown verdict";
}

Verdict CheckFileHeader(const unsigned char* p, std::size_t n)
{
    if (p == nullptr || n < FileHeaderSize)
        return Verdict::FileHeaderShort;
    if (p[0] != 'B' || p[1] != 'M')
        return Verdict::NotBitmapFile;
    return Verdict::Ok;
}

DibInfo ParsePackedDib(const unsigned char* p, std::size_t n)
{
    DibInfo info;
    if (p == nullptr)
        n = 0;
    info.verdict = Parse(p, n, info);
    return info;
}

std::optional<PaletteColour> PaletteEntry(const unsigned char* p, std::size_t n, const DibInfo& info,
                                          std::uint32_t index)
{
    if (p == nullptr || !info.IsOk() || index >= info.colourCount)
        return std::nullopt;
    std::size_t offset = info.colourTableOffset + static_cast<std::size_t>(index) * info.entrySize;
    // The info may come from another block: check against these n bytes too.
    if (info.colourTableOffset > n || offset > n || n - offset < 3)
        return std::nullopt;
    const unsigned char* entry = p + offset;
    return PaletteColour{entry[2], entry[1], entry[0]};
}

}  // namespace pelcdib
