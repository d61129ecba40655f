// The icon resources of a module that the icon list hands to user32, checked
// against the bytes that are really mapped, as plain C++ over bytes with no
// Windows header, so that it also builds natively for fuzzing.
//
// The system's icon loader trusts the resource directory of the module it is
// given: an entry whose offset or size points outside the mapped file makes it
// read outside the mapping. Before an icon group is loaded, the icon list runs
// CheckIconGroup over the mapped bytes; only a group that passes is loaded.
//
// The walk is the loader's: the resource directory of the optional header's
// data directory 2 (PE32 and PE32+), the type directory entry RT_GROUP_ICON
// (14), the name directory entry with the group's number, and every entry of
// that language directory (the loader may take any of them); then the group
// directory (a 6-byte header and 14 bytes per image, each naming an RT_ICON
// number) and, for every image the group names, the same walk under RT_ICON
// (3). Entries are matched by the low 16 bits of their name field, as the
// loader matches them. Checked on the way: every directory with all of its
// entries, every data entry, and every piece of data lies inside the bytes;
// a group holds the images it counts; an image is a PNG stream or a bitmap
// header whose colour table, colour rows and mask rows fit inside it, with
// sizes that the loader computes without overflow (at most 1024 pixels wide
// and high, 1, 4, 8, 16, 24 or 32 bits, BI_RGB or BI_BITFIELDS). An image the
// group names but the module does not hold is allowed: the loader answers "not
// found" for it by itself.
//
// Two layouts: a module mapped as an image (sections at their virtual
// addresses, so an address inside the module is an offset into the bytes; the
// system maps a module loaded normally or as an image resource this way) and a
// file read as it is (addresses are found through the section table, as the
// loader does for a module loaded as a plain data file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pelc/pelcpure.h"

namespace pelcires {

enum class Layout {
    Image,  // mapped at the sections' virtual addresses
    File,   // the file's bytes as they are
};

enum class Verdict {
    Ok,
    NotModule,         // no MZ header, no PE header, or an unknown optional header
    NoResources,       // no resource directory
    DirectoryOutside,  // a resource directory, or one of its entries, runs outside the bytes
    GroupNotFound,     // no icon group of that number
    DataOutside,       // a data entry, or the data it names, lies outside the bytes
    GroupShort,        // the group counts more images than it holds
    IconBroken,        // an image's header, colour table or rows do not fit in it
};

// A short English text for a verdict ("ok", "group not found", ...), for traces.
PELC_PURE_API const char* VerdictText(Verdict verdict);

// A piece of the bytes: its offset and size.
struct Range {
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct IconGroupCheck {
    Verdict verdict = Verdict::NotModule;
    std::vector<Range> groups;    // every data entry of the group's language directory
    std::vector<Range> icons;     // every data entry of every image a group names and the module holds
    std::uint32_t imagesNamed = 0;  // images named by the groups, counted once per group

    bool IsOk() const { return verdict == Verdict::Ok; }
};

// Checks icon group groupId of the module whose n readable bytes start at p.
// With Ok, every range answered lies inside the n bytes. p may be null when n is 0.
PELC_PURE_API IconGroupCheck CheckIconGroup(const unsigned char* p, std::size_t n, Layout layout,
                                            std::uint16_t groupId);

// Whether the n bytes at p are an icon image the loader can read safely: a
// PNG stream, or a bitmap header with its colour table, colour rows and mask rows.
PELC_PURE_API bool CheckIconImage(const unsigned char* p, std::size_t n);

}  // namespace pelcires
