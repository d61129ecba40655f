// The packed-DIB reader behind PelcDib: the file header check, the header and
// colour-table rules and where the pixel rows lie, as plain C++ over bytes with
// no Windows header, so that it also builds natively for fuzzing.
//
// A packed DIB is a bitmap header, an optional block of colour masks, a colour
// table and the pixel rows, in that order and with nothing between them (the
// file header's offset-to-bits field is not used). The reader reads every
// field it looks at from inside the block it is given and answers one verdict
// for the whole block.
//
// What the reader accepts:
// - A header size field of 12 is the core header: 16-bit width at offset 4,
//   16-bit height at offset 6, bit count at offset 10, no compression field and
//   3-byte colour table entries (blue, green, red). Every header of 40 bytes or
//   more (the info header and the longer forms that extend it, V4 and V5
//   among them) is read with the 40-byte layout: 32-bit width at offset 4,
//   32-bit height at offset 8, bit count at offset 14, compression at 16,
//   size-image at 20, colours-used at 32, and 4-byte entries (blue, green,
//   red, reserved). Any other size is refused: those forms would be misread.
// - A width or a height that, read as an unsigned 32-bit number, is 0x80000000
//   or more is refused; so a negative height (a top-down bitmap) is refused.
// - Colour count: with the 40-byte layout the colours-used field when it is not
//   0, otherwise (and always for the core header) 2, 16 or 256 for 1, 4 or 8
//   bits per pixel and 0 (no colour table) for any other bit count. The count
//   is a 16-bit number: a colours-used field above 65535 is refused instead of
//   being cut to its low 16 bits, and the table size is the count times the
//   entry size, computed in full. Counts from 257 to 65535 are kept as they
//   stand (the table really holds that many entries).
// - Compression BI_RGB (0) with 1, 4, 8, 16, 24 or 32 bits per pixel (the core
//   header, which has no compression field, counts as BI_RGB); BI_RLE8
//   (1) with 8 and BI_RLE4 (2) with 4 bits; BI_BITFIELDS (3) with 16 or 32 bits.
//   The three 32-bit masks of BI_BITFIELDS lie at offsets 40 to 52 whatever the
//   header size, as the display driver reads them: right after a 40-byte header
//   (so the colour table then starts at 52), inside the V2 to V5 headers. Every
//   other compression (JPEG, PNG, alpha bit fields, the OS/2 Huffman and RLE24
//   codes) and every other bit count is refused: nothing could draw it.
// - Bytes the pixel rows need: for BI_RGB and BI_BITFIELDS the stride
//   ((width x bits + 31) / 32) x 4 times the height, computed in 64 bits; for
//   the RLE forms the size-image field, which must not be 0.
// - What the display driver can take: it sizes the decoded image (the stride
//   of the bit count times the height) and a row's bits (width x bits + 31)
//   in an int, so a block whose decoded image is larger than 0x7FFFFFFF bytes,
//   or whose row bits do not fit an int, is refused, whatever its compression.
//   A run-length block is small in the file but decodes to that size: 74 bytes
//   can describe a 65536 x 65537 bitmap of 4 GB.
//
// A block whose header, masks, colour table or pixel rows do not fit inside it
// is refused, never drawn in part: drawing hands the block to the display
// driver with the header's own row count, and copying pixels into a bitmap
// takes whole rows, so a block that passes here can be given to both as it is.
// Bytes after the pixel rows are allowed and ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pelc/pelcpure.h"

namespace pelcdib {

// Size of the bitmap file header that comes before the packed DIB in a file.
constexpr std::size_t FileHeaderSize = 14;
// Sizes of the two header layouts.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
// The colour masks of BI_BITFIELDS end at this offset of the block.
constexpr std::uint32_t BitfieldsEnd = 52;

// Compression codes of the 40-byte layout that the reader accepts.
constexpr std::uint32_t CompressionRgb = 0;
constexpr std::uint32_t CompressionRle8 = 1;
constexpr std::uint32_t CompressionRle4 = 2;
constexpr std::uint32_t CompressionBitfields = 3;

enum class Verdict {
    Ok,
    FileHeaderShort,         // fewer than 14 bytes of file header
    NotBitmapFile,           // the file header does not start with "BM"
    HeaderShort,             // the block is shorter than its header (or than the size field)
    HeaderSizeUnsupported,   // the size field is neither 12 nor 40 or more
    SizeOutOfRange,          // width or height is 0x80000000 or more (a top-down bitmap)
    CompressionUnsupported,  // a compression code, or a code and bit count, nothing draws
    BitCountUnsupported,     // a bit count other than 1, 4, 8, 16, 24 or 32 without compression
    ColourCountTooLarge,     // a colours-used field above 65535
    ColourTableShort,        // the colour masks or the colour table run past the end
    CompressedSizeMissing,   // an RLE bitmap whose size-image field is 0
    PixelRowsShort,          // the pixel rows the header describes run past the end
    DecodedSizeTooLarge,     // the decoded image, or one row's bits, is beyond what the driver can size
};

// The largest decoded image and the largest row in bits the display driver sizes correctly.
constexpr std::uint64_t MaxDecodedSize = 0x7FFFFFFFu;

// A short English text for a verdict ("ok", "header short", ...), for traces.
PELC_PURE_API const char* VerdictText(Verdict verdict);

enum class HeaderForm {
    Unknown,  // the size field was not read or is refused
    Core,     // 12 bytes, 16-bit sizes, 3-byte entries
    Info,     // 40 bytes or more, 32-bit sizes, 4-byte entries
};

// What the header of a packed DIB says and where its parts lie. Every field
// that the reader reached before its verdict is filled; with a refusal the
// later ones stay 0. Offsets are from the start of the packed DIB.
struct DibInfo {
    Verdict verdict = Verdict::HeaderShort;
    HeaderForm form = HeaderForm::Unknown;
    std::uint32_t headerSize = 0;        // the size field
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;       // 0 for the core header
    std::uint32_t sizeImage = 0;         // the size-image field; 0 for the core header
    std::uint32_t colourCount = 0;       // entries of the colour table, at most 65535
    std::uint32_t entrySize = 0;         // 4, or 3 for the core header
    std::uint32_t masksSize = 0;         // bytes of colour masks after the header (12 after a 40-byte one)
    std::size_t colourTableOffset = 0;   // where the colour table starts
    std::size_t colourTableSize = 0;     // colourCount x entrySize
    std::size_t bitsOffset = 0;          // where the pixel rows start
    std::uint64_t stride = 0;            // bytes of one decoded pixel row, for every form
    std::uint64_t bitsSize = 0;          // bytes the pixel rows need in the block
    std::uint64_t decodedSize = 0;       // stride x height: the image the driver decodes to

    bool IsOk() const { return verdict == Verdict::Ok; }
};

// One colour table entry.
struct PaletteColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const PaletteColour&) const = default;
};

// Checks the 14-byte file header at p: Ok when at least 14 bytes are there and
// the first two are "BM", FileHeaderShort or NotBitmapFile otherwise.
PELC_PURE_API Verdict CheckFileHeader(const unsigned char* p, std::size_t n);

// Reads the header of the packed DIB of n bytes at p and checks that its parts
// lie inside those n bytes. p may be null when n is 0.
PELC_PURE_API DibInfo ParsePackedDib(const unsigned char* p, std::size_t n);

// Colour table entry index of the packed DIB of n bytes at p that info was
// read from; nothing when info is a refusal, index is not below its colour
// count or the entry is not inside the n bytes.
PELC_PURE_API std::optional<PaletteColour> PaletteEntry(const unsigned char* p, std::size_t n,
                                                            const DibInfo& info, std::uint32_t index);

}  // namespace pelcdib
