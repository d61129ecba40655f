// A small 32-bit library file holding two icon groups, 101 (one red 32 x 32
// image, RT_ICON 1) and 102 (one green image, RT_ICON 2), or images of another
// side (the fuzz seeds take 4 x 4, so that most of a seed's bytes are ones the
// check reads), built byte by byte
// for the icon tests, with the file offsets of the fields a test may break.
// Pure: no Windows header, so that the native tests and the fuzz seeds use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytewriter.h"

namespace iconmodule {

constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kResourceRva = 0x1000;
constexpr std::uint32_t kResourceFileOffset = 0x200;

struct Module {
    std::vector<unsigned char> bytes;  // the file
    std::uint32_t sizeOfImage = 0;
    // File offsets of fields.
    std::size_t resourceDirectoryRva = 0;  // the optional header's data directory 2
    std::size_t rootIdCount = 0;           // the root directory's count of id entries
    std::size_t groupTypeEntry = 0;        // the root entry of RT_GROUP_ICON (name field; +4 its target)
    std::size_t groupNameCount = 0;        // the group name directory's count of id entries
    std::size_t groupLanguageEntry[2] = {};  // the language entry of groups 101, 102 (+4 its target)
    std::size_t groupDataEntry[2] = {};    // the data entries of groups 101, 102 (+0 address, +4 size)
    std::size_t iconDataEntry[2] = {};     // the data entries of icons 1, 2
    std::size_t groupData[2] = {};         // the group directories (+4 count, +6 + 12 the icon number)
    std::size_t iconData[2] = {};          // the icon images (a 40-byte header first)

    void Put16(std::size_t at, std::uint32_t v)
    {
        bytes[at] = static_cast<unsigned char>(v);
        bytes[at + 1] = static_cast<unsigned char>(v >> 8);
    }
    void Put32(std::size_t at, std::uint32_t v)
    {
        Put16(at, v & 0xFFFF);
        Put16(at + 2, v >> 16);
    }
    // The image as the system maps it: each part at its virtual address.
    std::vector<unsigned char> ImageLayout() const
    {
        std::vector<unsigned char> image(sizeOfImage, 0);
        for (std::size_t i = 0; i < kFileAlignment && i < bytes.size(); ++i)
            image[i] = bytes[i];
        for (std::size_t i = kResourceFileOffset; i < bytes.size() && kResourceRva + i - kResourceFileOffset < image.size(); ++i)
            image[kResourceRva + i - kResourceFileOffset] = bytes[i];
        return image;
    }
};

inline std::uint32_t AlignUp(std::uint32_t v, std::uint32_t a)
{
    return (v + a - 1) / a * a;
}

// One side x side icon image (32 unless told) of one opaque colour
// (0x00RRGGBB): a 40-byte header of twice the height, 32-bit colour rows and a
// 1-bit mask of zeros (rows of 4 bytes up to a side of 32).
inline std::vector<unsigned char> IconImage(std::uint32_t rgb, std::uint32_t side = 32)
{
    const std::uint32_t maskRow = (side + 31) / 32 * 4;
    bytewriter::Writer w;
    w.U32(40).U32(side).U32(2 * side).U16(1).U16(32).U32(0).U32(side * side * 4 + side * maskRow);
    w.U32(0).U32(0).U32(0).U32(0);
    for (std::uint32_t i = 0; i < side * side; ++i)
        w.U8(rgb & 0xFF).U8((rgb >> 8) & 0xFF).U8((rgb >> 16) & 0xFF).U8(0);
    w.Fill(side * maskRow, 0);
    return w.Take();
}

inline Module Build(std::uint32_t side = 32)
{
    Module m;
    const std::vector<unsigned char> icons[2] = {IconImage(0xFF0000, side), IconImage(0x00A000, side)};

    // The resource section, offsets from its start.
    // root (2 entries) | icon names (2) | group names (2) | 4 language dirs (1 each) | 4 data entries | data
    const std::uint32_t root = 0, iconNames = 32, groupNames = 64;
    const std::uint32_t languages = 96;  // icon 1, icon 2, group 101, group 102; 24 bytes each
    const std::uint32_t dataEntries = languages + 4 * 24;
    const std::uint32_t groupBytes = 6 + 14;
    const std::uint32_t data = dataEntries + 4 * 16;
    const std::uint32_t iconAt[2] = {data, data + static_cast<std::uint32_t>(icons[0].size())};
    const std::uint32_t groupAt[2] = {iconAt[1] + static_cast<std::uint32_t>(icons[1].size()),
                                      iconAt[1] + static_cast<std::uint32_t>(icons[1].size()) + groupBytes};
    const std::uint32_t resourceSize = groupAt[1] + groupBytes;

    bytewriter::Writer r;
    auto directory = [&r](unsigned ids) { r.U32(0).U32(0).U16(4).U16(0).U16(0).U16(ids); };
    directory(2);
    r.U32(3).U32(0x80000000u | iconNames);
    r.U32(14).U32(0x80000000u | groupNames);
    directory(2);
    r.U32(1).U32(0x80000000u | languages);
    r.U32(2).U32(0x80000000u | (languages + 24));
    directory(2);
    r.U32(101).U32(0x80000000u | (languages + 48));
    r.U32(102).U32(0x80000000u | (languages + 72));
    for (unsigned k = 0; k < 4; ++k) {
        directory(1);
        r.U32(0x409).U32(dataEntries + 16 * k);
    }
    r.U32(kResourceRva + iconAt[0]).U32(static_cast<std::uint32_t>(icons[0].size())).U32(0).U32(0);
    r.U32(kResourceRva + iconAt[1]).U32(static_cast<std::uint32_t>(icons[1].size())).U32(0).U32(0);
    r.U32(kResourceRva + groupAt[0]).U32(groupBytes).U32(0).U32(0);
    r.U32(kResourceRva + groupAt[1]).U32(groupBytes).U32(0).U32(0);
    r.Add(icons[0]).Add(icons[1]);
    for (unsigned k = 0; k < 2; ++k) {
        r.U16(0).U16(1).U16(1);
        r.U8(static_cast<unsigned char>(side)).U8(static_cast<unsigned char>(side)).U8(0).U8(0).U16(1).U16(32);
        r.U32(static_cast<std::uint32_t>(icons[k].size())).U16(k + 1);
    }
    const std::uint32_t rawSize = AlignUp(resourceSize, kFileAlignment);
    m.sizeOfImage = kResourceRva + AlignUp(resourceSize, kSectionAlignment);

    bytewriter::Writer w;
    // The MS-DOS header: "MZ" and the offset of the PE header.
    w.U16(0x5A4D).Fill(58).U32(64);
    // The PE header: i386, one section, a 224-byte optional header, an executable DLL.
    w.U32(0x00004550).U16(0x14C).U16(1).U32(0).U32(0).U32(0).U16(224).U16(0x2102);
    // The optional header (PE32).
    w.U16(0x10B).U8(0).U8(0).U32(0).U32(rawSize).U32(0).U32(0).U32(kResourceRva).U32(kResourceRva);
    w.U32(0x10000000u).U32(kSectionAlignment).U32(kFileAlignment).U16(4).U16(0).U16(0).U16(0).U16(4).U16(0);
    w.U32(0).U32(m.sizeOfImage).U32(kFileAlignment).U32(0).U16(2).U16(0);
    w.U32(0x100000).U32(0x1000).U32(0x100000).U32(0x1000).U32(0).U32(16);
    for (unsigned d = 0; d < 16; ++d) {
        if (d == 2)
            m.resourceDirectoryRva = w.Size();
        w.U32(d == 2 ? kResourceRva : 0).U32(d == 2 ? resourceSize : 0);
    }
    // The section table: .rsrc, initialised read-only data.
    w.U8('.').U8('r').U8('s').U8('r').U8('c').Fill(3);
    w.U32(resourceSize).U32(kResourceRva).U32(rawSize).U32(kResourceFileOffset).U32(0).U32(0).U16(0).U16(0);
    w.U32(0x40000040u);
    w.Fill(kResourceFileOffset - w.Size());
    w.Add(r.Take());
    w.Fill(kResourceFileOffset + rawSize - w.Size());
    m.bytes = w.Take();

    const std::size_t base = kResourceFileOffset;
    m.rootIdCount = base + root + 14;
    m.groupTypeEntry = base + root + 16 + 8;
    m.groupNameCount = base + groupNames + 14;
    for (unsigned k = 0; k < 2; ++k) {
        m.groupLanguageEntry[k] = base + languages + 24 * (2 + k) + 16;
        m.iconDataEntry[k] = base + dataEntries + 16 * k;
        m.groupDataEntry[k] = base + dataEntries + 16 * (2 + k);
        m.iconData[k] = base + iconAt[k];
        m.groupData[k] = base + groupAt[k];
    }
    return m;
}

// Ways to break the module, each with the groups that still pass the check
// (and load) afterwards.
struct Breakage {
    const char* name;
    void (*apply)(Module& m);
    bool group101;
    bool group102;
};

inline const std::vector<Breakage>& Breakages()
{
    static const std::vector<Breakage> all = {
        {"intact", [](Module&) {}, true, true},
        {"group 101 data at 0x7FFFFFF0", [](Module& m) { m.Put32(m.groupDataEntry[0], 0x7FFFFFF0u); }, false, true},
        {"group 101 data just past the image", [](Module& m) { m.Put32(m.groupDataEntry[0], m.sizeOfImage - 8); },
         false, true},
        {"group 101 size 0x7FFFFFFF counting 0xFFFF images",
         [](Module& m) {
             m.Put32(m.groupDataEntry[0] + 4, 0x7FFFFFFFu);
             m.Put16(m.groupData[0] + 4, 0xFFFF);
         },
         false, true},
        {"group 101 counts 2 images and holds 1", [](Module& m) { m.Put16(m.groupData[0] + 4, 2); }, false, true},
        {"icon 1 data at 0x7FFFFFF0", [](Module& m) { m.Put32(m.iconDataEntry[0], 0x7FFFFFF0u); }, false, true},
        {"icon 1 size 0x7FFFFFFF", [](Module& m) { m.Put32(m.iconDataEntry[0] + 4, 0x7FFFFFFFu); }, false, true},
        {"icon 2 data just past the image", [](Module& m) { m.Put32(m.iconDataEntry[1], m.sizeOfImage - 8); }, true,
         false},
        {"icon 1 image 0x7FFFFFFF pixels wide", [](Module& m) { m.Put32(m.iconData[0] + 4, 0x7FFFFFFFu); }, false,
         true},
        {"icon 1 image header size 0x7FFFFFFF", [](Module& m) { m.Put32(m.iconData[0], 0x7FFFFFFFu); }, false, true},
        {"group 101 language entry at 0x7FFFFFF0", [](Module& m) { m.Put32(m.groupLanguageEntry[0] + 4, 0x7FFFFFF0u); },
         false, true},
        {"group 102 language entry names a directory",
         [](Module& m) { m.Put32(m.groupLanguageEntry[1] + 4, 0x80000000u | 0x7FFFFFF0u); }, true, false},
        {"group names directory counts 0xFFFF entries", [](Module& m) { m.Put16(m.groupNameCount, 0xFFFF); }, false,
         false},
        {"root directory counts 0xFFFF entries", [](Module& m) { m.Put16(m.rootIdCount, 0xFFFF); }, false, false},
        {"group type directory at 0x7FFFFFF0", [](Module& m) { m.Put32(m.groupTypeEntry + 4, 0xFFFFFFF0u); }, false,
         false},
        {"resource directory at 0x7FFFFFF0", [](Module& m) { m.Put32(m.resourceDirectoryRva, 0x7FFFFFF0u); }, false,
         false},
    };
    return all;
}

}  // namespace iconmodule
