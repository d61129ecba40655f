// libFuzzer target of the icon resource check: a module (a library or an
// executable file, or the image as the system maps it) in, checked in both
// layouts for the groups the seeds hold; an icon file's images go to the image
// check. Every range an accepted group reports is read from a block of exactly
// the input's size, so that AddressSanitizer stops any that lies outside it,
// and must hold what the check says it holds.
#include "pelc/image/pelcires_parse.h"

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

std::uint32_t Read32(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void CheckModule(const std::vector<unsigned char>& block, pelcires::Layout layout, std::uint16_t id)
{
    const unsigned char* p = block.empty() ? nullptr : block.data();
    pelcires::IconGroupCheck c = pelcires::CheckIconGroup(p, block.size(), layout, id);
    if (!c.IsOk()) {
        // Refused before the group was reached: nothing found on the way.
        if (c.verdict == pelcires::Verdict::NotModule || c.verdict == pelcires::Verdict::NoResources ||
            c.verdict == pelcires::Verdict::GroupNotFound)
            Check(c.groups.empty() && c.icons.empty());
        return;
    }
    Check(!c.groups.empty());
    unsigned sum = 0;
    std::uint32_t named = 0;
    for (const pelcires::Range& g : c.groups) {
        Check(g.offset <= block.size() && g.size <= block.size() - g.offset);
        // A group holds its 6-byte header and 14 bytes per image it counts.
        Check(g.size >= 6);
        const std::uint32_t count = block[g.offset + 4] | (block[g.offset + 5] << 8);
        Check(6 + 14 * std::size_t{count} <= g.size);
        named += count;
        if (count > 0)
            sum += block[g.offset + 6 + 14 * (count - 1) + 13];
    }
    Check(named == c.imagesNamed);
    for (const pelcires::Range& r : c.icons) {
        Check(r.offset <= block.size() && r.size <= block.size() - r.offset);
        Check(pelcires::CheckIconImage(block.data() + r.offset, r.size));
        sum += block[r.offset] + block[r.offset + r.size - 1];
    }
    volatile unsigned sink = sum;
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exactly sized heap copy.
    const std::vector<unsigned char> block(data, data + size);
    for (pelcires::Layout layout : {pelcires::Layout::File, pelcires::Layout::Image})
        for (std::uint16_t id : {1, 101, 102, 103})
            CheckModule(block, layout, id);

    // An icon file: a 6-byte header (0, 1, count) and 16 bytes per image, each
    // giving the image's size and offset; every image goes to the image check.
    if (size >= 6 && block[0] == 0 && block[1] == 0 && block[2] == 1 && block[3] == 0) {
        const std::size_t count = block[4] | (block[5] << 8);
        for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= size; ++i) {
            const std::uint32_t bytes = Read32(block, 6 + 16 * i + 8);
            const std::uint32_t offset = Read32(block, 6 + 16 * i + 12);
            if (offset > size || bytes > size - offset)
                continue;
            // A copy of exactly the image's bytes. More bytes never make an
            // accepted image a refused one.
            const std::vector<unsigned char> image(block.begin() + offset, block.begin() + offset + bytes);
            const unsigned char* q = image.empty() ? nullptr : image.data();
            const bool whole = pelcires::CheckIconImage(q, image.size());
            if (!image.empty() && pelcires::CheckIconImage(q, image.size() - 1))
                Check(whole);
        }
    }
    return 0;
}
