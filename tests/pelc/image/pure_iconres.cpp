// The icon resource check: a small library with two icon groups, intact and
// broken in each way the loader would follow outside the file, in both
// layouts (as the file and as the mapped image); the icon image check; and
// the executables and libraries of the shared corpus.
//
// Every module is checked in an exact-size vector, so that a read past the
// end shows under the native build's AddressSanitizer.
#include "pelc/image/pelcires_parse.h"

#include <gtest/gtest.h>

#include "bmpcorpus.h"
#include "bytewriter.h"
#include "iconmodule.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace pelcires {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Verdict. A failed comparison then prints the verdict's text instead of the raw value.
void PrintTo(Verdict v, std::ostream* os)
{
    *os << VerdictText(v);
}

}  // namespace pelcires

namespace {

using pelcires::Layout;
using pelcires::Verdict;
using Block = std::vector<unsigned char>;

// Passes an empty block as a null pointer explicitly, because data() of an empty vector may or may
// not be null. The size is the vector's own, so the checker is told exactly how many bytes it may
// read.
pelcires::IconGroupCheck Check(const Block& b, Layout layout, std::uint16_t id)
{
    return pelcires::CheckIconGroup(b.empty() ? nullptr : b.data(), b.size(), layout, id);
}

TEST(IconResources, TheIntactModuleInBothLayouts)
{
    // With the default side of 32 each icon image takes 40 + 4096 + 128 = 4264 bytes, and each
    // group directory 6 + 14 = 20. The expected sizes below follow from these.
    const iconmodule::Module m = iconmodule::Build();
    const Block file = m.bytes;
    const Block image = m.ImageLayout();
    for (Layout layout : {Layout::File, Layout::Image}) {
        SCOPED_TRACE(layout == Layout::File ? "file" : "image");
        const Block& b = layout == Layout::File ? file : image;
        // Where the file offsets lie in the image.
        auto at = [layout](std::size_t fileOffset) {
            // Only offsets inside the resource section may be converted, since the headers keep
            // their place in both layouts. Icon 1 lies 256 bytes into the section: 0x300 in the
            // file, 0x300 - 0x200 + 0x1000 = 0x1100 in the image.
            return layout == Layout::File ? fileOffset
                                          : fileOffset - iconmodule::kResourceFileOffset + iconmodule::kResourceRva;
        };
        // Index k pairs group 101 + k with icon k + 1, so a check that followed the wrong entry
        // would report the other icon's offset.
        for (unsigned k = 0; k < 2; ++k) {
            pelcires::IconGroupCheck c = Check(b, layout, static_cast<std::uint16_t>(101 + k));
            ASSERT_EQ(c.verdict, Verdict::Ok);
            // The counts are asserted, not just expected, because the lines after them index
            // element 0.
            ASSERT_EQ(c.groups.size(), 1u);
            EXPECT_EQ(c.groups[0].offset, at(m.groupData[k]));
            EXPECT_EQ(c.groups[0].size, 20u);
            EXPECT_EQ(c.imagesNamed, 1u);
            ASSERT_EQ(c.icons.size(), 1u);
            EXPECT_EQ(c.icons[0].offset, at(m.iconData[k]));
            EXPECT_EQ(c.icons[0].size, 40u + 4096 + 128);
        }
        EXPECT_EQ(Check(b, layout, 103).verdict, Verdict::GroupNotFound);
        EXPECT_EQ(Check(b, layout, 1).verdict, Verdict::GroupNotFound) << "an image is not a group";
    }
}

// Each breakage is tried against both groups, because damage to one must not refuse the other
// unless they share the broken directory. For "group 101 data just past the image", sizeOfImage is
// 0x4000, so the 20-byte group starts at 0x3FF8 and runs 12 bytes over the end.
TEST(IconResources, BrokenModulesAreRefusedGroupByGroup)
{
    for (const iconmodule::Breakage& breakage : iconmodule::Breakages()) {
        SCOPED_TRACE(breakage.name);
        // Built anew for each breakage, since apply changes the bytes in place and damage would
        // otherwise add up.
        iconmodule::Module m = iconmodule::Build();
        breakage.apply(m);
        const Block file = m.bytes;
        // Taken after the breakage, because ImageLayout copies the current bytes; both layouts
        // then carry the same damage.
        const Block image = m.ImageLayout();
        for (Layout layout : {Layout::File, Layout::Image}) {
            SCOPED_TRACE(layout == Layout::File ? "file" : "image");
            const Block& b = layout == Layout::File ? file : image;
            EXPECT_EQ(Check(b, layout, 101).IsOk(), breakage.group101);
            EXPECT_EQ(Check(b, layout, 102).IsOk(), breakage.group102);
        }
    }
}

// The headers on the way to the resources, each cut or wrong.
TEST(IconResources, HeadersAndCuts)
{
    const iconmodule::Module intact = iconmodule::Build();
    // The offsets follow the layout Build writes: the field at 60 points to the PE header at 64,
    // the optional header starts 24 bytes later at 88, and its count of data directories is at 88
    // + 92 = 180. A count of 2 leaves only directories 0 and 1, so the resource directory, number
    // 2, does not exist. Put16 stores the low byte first, so 0x4D5A puts "ZM" in the file.
    const struct {
        const char* name;
        void (*apply)(iconmodule::Module& m);
        Verdict verdict;
    } cases[] = {
        {"no MZ", [](iconmodule::Module& m) { m.Put16(0, 0x4D5A); }, Verdict::NotModule},
        {"PE header past the end", [](iconmodule::Module& m) { m.Put32(60, 0xFFFFFFF0u); }, Verdict::NotModule},
        {"no PE signature", [](iconmodule::Module& m) { m.Put32(64, 0x00004551); }, Verdict::NotModule},
        {"unknown optional header", [](iconmodule::Module& m) { m.Put16(64 + 24, 0x107); }, Verdict::NotModule},
        {"two data directories", [](iconmodule::Module& m) { m.Put32(64 + 24 + 92, 2); }, Verdict::NoResources},
        {"resource directory address 0", [](iconmodule::Module& m) { m.Put32(m.resourceDirectoryRva, 0); },
         Verdict::NoResources},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iconmodule::Module m = intact;
        c.apply(m);
        EXPECT_EQ(Check(m.bytes, Layout::File, 101).verdict, c.verdict);
        EXPECT_EQ(Check(m.ImageLayout(), Layout::Image, 101).verdict, c.verdict);
    }
    // Cut anywhere, the file is refused or still whole where the group needs it; never read past.
    for (std::size_t n = 0; n < intact.bytes.size(); n += 7) {
        // Group 102's directory is the last data in the file, ending at 9336 of 9728 bytes.
        // Shorter cuts lose part of it; from n = 9338 on, only the zero padding is cut. The step
        // of 7 keeps the number of cuts down while still landing on unaligned lengths.
        Block cut(intact.bytes.begin(), intact.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        pelcires::IconGroupCheck c = Check(cut, Layout::File, 102);
        if (c.IsOk()) {
            for (const pelcires::Range& r : c.icons)
                EXPECT_LE(r.offset + r.size, n);
        }
    }
    EXPECT_EQ(Check(Block{}, Layout::File, 101).verdict, Verdict::NotModule);
    // A null pointer must be refused even when the size claims 100 bytes.
    EXPECT_EQ(pelcires::CheckIconGroup(nullptr, 100, Layout::Image, 101).verdict, Verdict::NotModule);
}

TEST(IconResources, IconImages)
{
    // Writes the ten fields of the 40-byte layout whatever the size argument says, so a case can
    // claim a false header size. Width and height are signed to let a case pass -4; the cast keeps
    // its bit pattern. Height counts colour rows and mask rows together, so a 16 x 16 icon passes
    // 32.
    auto header = [](std::uint32_t size, std::int32_t width, std::int32_t height, unsigned bits, std::uint32_t compression,
                     std::uint32_t colours) {
        bytewriter::Writer w;
        w.U32(size).U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height)).U16(1).U16(bits);
        w.U32(compression).U32(0).U32(0).U32(0).U32(colours).U32(0);
        return w;
    };
    const Block whole = iconmodule::IconImage(0x123456);
    // Fill gives the bytes after the header. For 16 x 16 at 4 bits that is 16 entries of 4 bytes
    // (64), 16 colour rows of 8 and 16 mask rows of 4, the mask's 2 bytes being padded to 4.
    // Several refused cases hold enough bytes, so that the field itself must cause the refusal:
    // 257 colours come with their full 1028-byte table and 32 bytes of rows, and the image 1025
    // pixels wide needs only 8 + 132 + 132 bytes of its 1024.
    const struct {
        const char* name;
        Block bytes;
        bool ok;
    } cases[] = {
        {"32 x 32, 32 bits, with its mask", whole, true},
        {"one byte short of its mask", Block(whole.begin(), whole.end() - 1), false},
        {"16 x 16, 4 bits: table, rows, mask", header(40, 16, 32, 4, 0, 0).Fill(64 + 8 * 16 + 4 * 16).Take(), true},
        {"16 x 16, 4 bits, one byte short", header(40, 16, 32, 4, 0, 0).Fill(64 + 8 * 16 + 4 * 16 - 1).Take(), false},
        {"8 bits, 3 colours used", header(40, 4, 8, 8, 0, 3).Fill(12 + 4 * 4 + 4 * 4).Take(), true},
        {"8 bits, 257 colours used", header(40, 4, 8, 8, 0, 257).Fill(1028 + 32).Take(), false},
        {"bit fields, 32 bits", header(40, 1, 2, 32, 3, 0).Fill(12 + 4 + 4).Take(), true},
        {"RLE8", header(40, 1, 2, 8, 1, 0).Fill(2048).Take(), false},
        {"2 bits", header(40, 1, 2, 2, 0, 0).Fill(64).Take(), false},
        {"width 0", header(40, 0, 2, 8, 0, 0).Fill(2048).Take(), false},
        {"negative width", header(40, -4, 8, 8, 0, 0).Fill(4096).Take(), false},
        {"height 1: no colour rows", header(40, 4, 1, 8, 0, 0).Fill(4096).Take(), false},
        {"1025 pixels wide", header(40, 1025, 2, 1, 0, 0).Fill(1024).Take(), false},
        {"width 0x7FFFFFFF", header(40, 0x7FFFFFFF, 2, 32, 0, 0).Fill(1024).Take(), false},
        {"header size 0x7FFFFFFF", header(0x7FFFFFFF, 1, 2, 32, 0, 0).Fill(64).Take(), false},
        {"header size 39", header(39, 1, 2, 32, 0, 0).Fill(64).Take(), false},
        {"core header, 1 bit", bytewriter::Writer().U32(12).U16(8).U16(16).U16(1).U16(1).Fill(6 + 32 + 32).Take(), true},
        {"PNG signature", bytewriter::Writer().U8(0x89).U8('P').U8('N').U8('G').U8(13).U8(10).U8(26).U8(10).Take(),
         true},
        {"3 bytes", Block{40, 0, 0}, false},
        {"nothing", Block{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pelcires::CheckIconImage(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size()), c.ok);
    }
}

// The corpus's executables and libraries, read as files: their groups pass
// and name images that are there; the broken directory is refused.
TEST(IconResources, CorpusModules)
{
    std::filesystem::path bmp = bmpcorpus::FindCorpus();
    if (bmp.empty())
        GTEST_SKIP() << "no shared/corpus above the current folder";
    // The modules lie in a folder beside the bitmap folder that FindCorpus returns.
    const std::filesystem::path pe = bmp.parent_path() / "pe";
    const struct {
        const char* file;
        std::uint16_t group;
        Verdict verdict;
        // The number of images the group must yield; a refused group must yield none.
        std::size_t icons;
    } cases[] = {
        {"Demo.dll", 103, Verdict::Ok, 1},
        {"Demo64.dll", 103, Verdict::Ok, 1},
        {"Demo.dll", 1, Verdict::GroupNotFound, 0},
        {"rh.exe", 1, Verdict::Ok, 12},
        {"noicon/vs32.exe", 1, Verdict::GroupNotFound, 0},
        {"noicon/vs0.exe", 1, Verdict::NoResources, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Block b = bmpcorpus::ReadFile(pe / c.file);
        // An empty block would be judged NotModule, which would look like a fault of the check and
        // not of the reading.
        ASSERT_FALSE(b.empty());
        pelcires::IconGroupCheck check = Check(b, Layout::File, c.group);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.icons.size(), c.icons);
    }
    // Whatever its verdict, the broken directory is read inside the file.
    Block bad = bmpcorpus::ReadFile(pe / "bad" / "invalid_rsrc.exe");
    ASSERT_FALSE(bad.empty());
    // No verdict is expected here, only that the ranges reported, if there are any, end inside the
    // file.
    for (std::uint16_t id : {1, 2, 101}) {
        pelcires::IconGroupCheck check = Check(bad, Layout::File, id);
        for (const pelcires::Range& r : check.icons)
            EXPECT_LE(r.offset + r.size, bad.size());
    }
}

}  // namespace
