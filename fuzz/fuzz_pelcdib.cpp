// libFuzzer target of the packed-DIB reader: a bitmap file (or a bare packed
// DIB) in; every palette entry and the last byte of the pixel rows it reports
// are read from a block of exactly the input's size, so that AddressSanitizer
// stops any layout that lies outside it. Checked for every accepted block: its
// parts follow each other as the header says, its rows are the stride times
// the height (or the size-image field for the run-length forms), the image it
// decodes to is one the display driver can size, and a byte more after it
// changes nothing.
#include "pelc/image/pelcdib_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Files start with the 14-byte file header; other inputs are taken as the
    // packed DIB itself, so that the header rules are reached directly too.
    std::size_t skip = pelcdib::CheckFileHeader(data, size) == pelcdib::Verdict::Ok ? pelcdib::FileHeaderSize : 0;
    std::vector<unsigned char> block(data + skip, data + size);
    const unsigned char* p = block.empty() ? nullptr : block.data();

    pelcdib::DibInfo info = pelcdib::ParsePackedDib(p, block.size());
    if (!info.IsOk()) {
        Check(!pelcdib::PaletteEntry(p, block.size(), info, 0));  // a refusal gives no palette
        return 0;
    }

    // The parts in order, inside the block.
    Check(info.form == (info.headerSize == pelcdib::CoreHeaderSize ? pelcdib::HeaderForm::Core
                                                                   : pelcdib::HeaderForm::Info));
    Check(info.entrySize == (info.form == pelcdib::HeaderForm::Core ? 3u : 4u));
    Check(info.colourTableOffset == info.headerSize + info.masksSize);
    Check(info.colourTableSize == std::size_t{info.colourCount} * info.entrySize);
    Check(info.bitsOffset == info.colourTableOffset + info.colourTableSize);
    Check(info.bitsOffset <= block.size() && info.bitsSize <= block.size() - info.bitsOffset);
    Check(info.width < 0x80000000u && info.height < 0x80000000u && info.colourCount <= 0xFFFFu);

    // What the display driver computes in an int: the row's bits and the decoded image.
    const std::uint64_t rowBits = std::uint64_t{info.width} * info.bitsPerPixel + 31;
    const std::uint64_t stride = rowBits / 32 * 4;
    Check(rowBits <= 0x7FFFFFFFu);
    Check(stride == info.stride && stride * info.height == info.decodedSize);
    Check(info.decodedSize <= 0x7FFFFFFFu);
    const bool rle = info.compression == pelcdib::CompressionRle8 || info.compression == pelcdib::CompressionRle4;
    if (rle)
        Check(info.bitsSize == info.sizeImage && info.sizeImage > 0);
    else
        Check(info.bitsSize == info.decodedSize);

    unsigned sum = 0;
    for (std::uint32_t i = 0; i < info.colourCount; ++i) {
        auto e = pelcdib::PaletteEntry(p, block.size(), info, i);
        Check(e.has_value());  // an accepted block holds its whole colour table
        sum += e->red + e->green + e->blue;
    }
    Check(!pelcdib::PaletteEntry(p, block.size(), info, info.colourCount));
    if (info.bitsSize > 0)
        sum += block[info.bitsOffset + info.bitsSize - 1];

    // Bytes after the rows are allowed and ignored.
    block.push_back(0);
    pelcdib::DibInfo longer = pelcdib::ParsePackedDib(block.data(), block.size());
    Check(longer.IsOk() && longer.bitsOffset == info.bitsOffset && longer.bitsSize == info.bitsSize);
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
