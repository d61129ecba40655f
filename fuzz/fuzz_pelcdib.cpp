// libFuzzer target of the packed-DIB reader: a bitmap file (or a bare packed
// DIB) in; every palette entry and the last byte of the pixel rows it reports
// are read from a block of exactly the input's size, so that AddressSanitizer
// stops any layout that lies outside it.
#include "pelc/image/pelcdib_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Files start with the 14-byte file header; other inputs are taken as the
    // packed DIB itself, so that the header rules are reached directly too.
    std::size_t skip = pelcdib::CheckFileHeader(data, size) == pelcdib::Verdict::Ok ? pelcdib::FileHeaderSize : 0;
    std::vector<unsigned char> block(data + skip, data + size);
    const unsigned char* p = block.empty() ? nullptr : block.data();

    pelcdib::DibInfo info = pelcdib::ParsePackedDib(p, block.size());
    if (!info.IsOk()) {
        if (pelcdib::PaletteEntry(p, block.size(), info, 0))
            std::abort();  // a refusal gives no palette
        return 0;
    }
    if (info.bitsOffset > block.size() || info.bitsSize > block.size() - info.bitsOffset)
        std::abort();
    unsigned sum = 0;
    for (std::uint32_t i = 0; i < info.colourCount; ++i) {
        auto e = pelcdib::PaletteEntry(p, block.size(), info, i);
        if (!e)
            std::abort();  // an accepted block holds its whole colour table
        sum += e->red + e->green + e->blue;
    }
    if (info.bitsSize > 0)
        sum += block[info.bitsOffset + info.bitsSize - 1];
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
