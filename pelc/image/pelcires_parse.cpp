// The icon resources of a module: the loader's walk from the headers to every
// byte of an icon group and its images, each step checked against the bytes.
#include "pelc/image/pelcires_parse.h"

#include <optional>

namespace pelcires {

namespace {

constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeGroupIcon = 14;
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::size_t kSectionSize = 40;
// Set in an entry's target, this bit means another directory; clear, it means a data entry. The
// other 31 bits are an offset from the resource root.
constexpr std::uint32_t kSubdirectory = 0x80000000u;
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;
// Widths and row counts are held to this limit before any size is computed from them, which keeps
// those products small.
constexpr std::uint32_t kMaxIconSide = 1024;

// The bytes, with reads that never leave them.
class Bytes {
public:
    // A null pointer counts as zero bytes, so U16 and U32 then answer nothing instead of reading
    // through it.
    Bytes(const unsigned char* p, std::size_t n) : m_p(p), m_n(p != nullptr ? n : 0) {}

    std::size_t Size() const { return m_n; }
    // The offset is compared first so that the subtraction cannot wrap, and offset + size is never
    // formed, as that sum could. With 100 bytes, offset 98 and size 4 fail because only 2 remain;
    // size 0 at offset 100 passes.
    bool Holds(std::size_t offset, std::size_t size) const { return offset <= m_n && size <= m_n - offset; }
    std::optional<std::uint16_t> U16(std::size_t offset) const
    {
        if (!Holds(offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(m_p[offset] | (m_p[offset + 1] << 8));
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const
    {
        if (!Holds(offset, 4))
            return std::nullopt;
        return static_cast<std::uint32_t>(m_p[offset]) | (static_cast<std::uint32_t>(m_p[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(m_p[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(m_p[offset + 3]) << 24);
    }
    // Unlike U16 and U32 this checks nothing: the caller must pass an offset already known to be
    // inside, such as one from Locate.
    const unsigned char* At(std::size_t offset) const { return m_p + offset; }

private:
    const unsigned char* m_p;
    std::size_t m_n;
};

// The headers' facts the walk needs.
struct Module {
    Layout layout = Layout::Image;
    std::size_t sections = 0;       // offset of the section table
    std::uint16_t sectionCount = 0;
    std::uint32_t headersSize = 0;  // the optional header's size of headers
    std::size_t root = 0;           // offset of the resource directory
};

// Where the size bytes at address rva lie; nothing when they are not inside
// the bytes (or, for a file, inside one section's raw data).
std::optional<std::size_t> Locate(const Bytes& b, const Module& m, std::uint32_t rva, std::uint32_t size,
                                  bool direct = false)
{
    // In a module laid out as an image an address is its own offset from the base, so the section
    // table is not consulted. The same holds for an address passed as direct.
    if (m.layout == Layout::Image || direct) {
        if (!b.Holds(rva, size))
            return std::nullopt;
        return rva;
    }
    for (std::uint16_t i = 0; i < m.sectionCount; ++i) {
        const std::size_t s = m.sections + i * kSectionSize;
        const auto va = b.U32(s + 12);
        const auto rawSize = b.U32(s + 16);
        const auto rawOffset = b.U32(s + 20);
        if (!va || !rawSize || !rawOffset)
            return std::nullopt;
        // Testing rva against the section's start first keeps the subtraction from wrapping. Raw
        // size is the limit, since only those bytes exist in a file.
        if (rva < *va || rva - *va >= *rawSize)
            continue;
        const std::uint64_t inside = rva - *va;
        // The section holding the first byte must hold them all; no later section is tried. With a
        // section at 0x1000, raw size 0x200 and raw offset 0x400, address 0x1010 and size 0x20
        // give offset 0x410, but size 0x1F8 would end at 0x208 and is refused.
        if (inside + size > *rawSize)
            return std::nullopt;
        const std::uint64_t offset = std::uint64_t{*rawOffset} + inside;
        // The 64-bit offset is compared before it is narrowed, as a 32-bit size_t could cut it to
        // a small value that seems to fit.
        if (offset > b.Size() || !b.Holds(static_cast<std::size_t>(offset), size))
            return std::nullopt;
        return static_cast<std::size_t>(offset);
    }
    return std::nullopt;
}

// Fills m step by step, so its fields can be relied on only after Ok. Resources needs the layout,
// section table and root set here.
Verdict ReadHeaders(const Bytes& b, Layout layout, Module& m)
{
    m.layout = layout;
    if (!b.Holds(0, 64) || *b.U16(0) != 0x5A4D)
        return Verdict::NotModule;
    const std::uint32_t pe = *b.U32(60);
    // 24 bytes are the 4-byte signature and the 20-byte file header, which covers the unchecked
    // reads at pe + 6 and pe + 20.
    if (!b.Holds(pe, 24) || *b.U32(pe) != 0x00004550u)
        return Verdict::NotModule;
    m.sectionCount = *b.U16(pe + 6);
    const std::uint16_t optionalSize = *b.U16(pe + 20);
    const std::size_t optional = pe + 24;
    const auto magic = b.U16(optional);
    if (!magic)
        return Verdict::NotModule;
    std::size_t countAt = 0;
    // The 32-bit and 64-bit optional headers differ in the width of some fields, which moves the
    // directory count from offset 92 to 108. The size of headers is at 60 in both.
    if (*magic == 0x10B)
        countAt = optional + 92;
    else if (*magic == 0x20B)
        countAt = optional + 108;
    else
        return Verdict::NotModule;
    const auto headersSize = b.U32(optional + 60);
    const auto dirCount = b.U32(countAt);
    if (!headersSize || !dirCount)
        return Verdict::NotModule;
    m.headersSize = *headersSize;
    m.sections = optional + optionalSize;
    // Only the file layout translates addresses through the section table, so an image is not
    // refused for a table that is out of reach.
    if (layout == Layout::File && !b.Holds(m.sections, std::size_t{m.sectionCount} * kSectionSize))
        return Verdict::NotModule;
    // The resource directory has index 2, so at least three entries must be present. Its address
    // follows the 4-byte count and two 8-byte entries: offset 112 in the 32-bit form, 128 in the
    // 64-bit one.
    if (*dirCount <= 2)
        return Verdict::NoResources;
    const auto rva = b.U32(countAt + 4 + 2 * 8);
    if (!rva)
        return Verdict::NotModule;
    if (*rva == 0)
        return Verdict::NoResources;
    // An address within the headers is taken as it stands, as the loader does.
    auto root = Locate(b, m, *rva, kDirectorySize, *rva < m.headersSize);
    if (!root)
        return Verdict::DirectoryOutside;
    m.root = *root;
    return Verdict::Ok;
}

// A directory at offset d whose entries all lie inside the bytes; answers the
// number of entries, or nothing.
std::optional<std::size_t> Directory(const Bytes& b, std::size_t d)
{
    if (!b.Holds(d, kDirectorySize))
        return std::nullopt;
    // Named entries come first and numbered ones follow, so both counts make up one array. Two
    // 16-bit counts give at most 131070 entries, so the byte size below cannot overflow.
    const std::size_t count = std::size_t{*b.U16(d + 12)} + *b.U16(d + 14);
    if (!b.Holds(d + kDirectorySize, count * kEntrySize))
        return std::nullopt;
    return count;
}

// The offset of a subdirectory an entry names, relative to the root.
std::optional<std::size_t> Subdirectory(const Bytes& b, const Module& m, std::uint32_t target)
{
    const std::size_t offset = target & ~kSubdirectory;
    // The root was located inside the bytes, so the subtraction does not wrap. An offset exactly
    // at the end passes here and is refused by Directory, which needs 16 bytes there.
    if (offset > b.Size() - m.root)
        return std::nullopt;
    return m.root + offset;
}

// The entries of directory d (with count entries) whose id is id: among the
// entries after the named ones, by the low 16 bits of the name field.
std::vector<std::size_t> EntriesWithId(const Bytes& b, std::size_t d, std::size_t count, std::uint16_t id)
{
    // Directory must have accepted d and count first, as the reads below are not checked again.
    // Duplicate ids are all returned, so that the caller checks each of them.
    std::vector<std::size_t> found;
    const std::size_t named = *b.U16(d + 12);
    for (std::size_t i = named; i < count; ++i) {
        const std::size_t e = d + kDirectorySize + i * kEntrySize;
        if ((*b.U32(e) & 0xFFFFu) == id)
            found.push_back(e);
    }
    return found;
}

// Every data entry under resource type type, number id: the ranges of their
// data. Nothing found is an empty list with Ok.
Verdict Resources(const Bytes& b, const Module& m, std::uint16_t type, std::uint16_t id, std::vector<Range>& out)
{
    // The walk has a fixed depth of type, name and language, so directories that point back at one
    // another cannot keep it going. Ranges are appended to out, and those found before a refusal
    // stay in it.
    const auto rootCount = Directory(b, m.root);
    if (!rootCount)
        return Verdict::DirectoryOutside;
    for (std::size_t typeEntry : EntriesWithId(b, m.root, *rootCount, type)) {
        const std::uint32_t typeTarget = *b.U32(typeEntry + 4);
        if (!(typeTarget & kSubdirectory))
            continue;  // the loader wants a directory here and skips anything else
        const auto names = Subdirectory(b, m, typeTarget);
        const auto nameCount = names ? Directory(b, *names) : std::nullopt;
        if (!nameCount)
            return Verdict::DirectoryOutside;
        for (std::size_t nameEntry : EntriesWithId(b, *names, *nameCount, id)) {
            const std::uint32_t nameTarget = *b.U32(nameEntry + 4);
            if (!(nameTarget & kSubdirectory))
                continue;
            const auto languages = Subdirectory(b, m, nameTarget);
            const auto languageCount = languages ? Directory(b, *languages) : std::nullopt;
            if (!languageCount)
                return Verdict::DirectoryOutside;
            // Any entry of the language directory may be the one taken.
            for (std::size_t i = 0; i < *languageCount; ++i) {
                const std::uint32_t target = *b.U32(*languages + kDirectorySize + i * kEntrySize + 4);
                // The language level is the last one: its entries must lead to data, so a further
                // directory is refused rather than skipped as at the levels above.
                if (target & kSubdirectory)
                    return Verdict::DirectoryOutside;
                const std::size_t dataEntry = m.root + target;
                if (target > b.Size() - m.root || !b.Holds(dataEntry, kDataEntrySize))
                    return Verdict::DataOutside;
                const std::uint32_t rva = *b.U32(dataEntry);
                const std::uint32_t size = *b.U32(dataEntry + 4);
                // A data entry stores a module address, not an offset from the root like the
                // directory targets, so it has to go through Locate.
                const auto data = Locate(b, m, rva, size);
                if (!data)
                    return Verdict::DataOutside;
                out.push_back(Range{*data, size});
            }
        }
    }
    return Verdict::Ok;
}

std::uint64_t Stride(std::uint64_t width, std::uint64_t bits)
{
    // Rows are padded to whole 32-bit units: 33 pixels at 1 bit give 64 / 32 = 2 units, so 8
    // bytes.
    return (width * bits + 31) / 32 * 4;
}

}  // namespace

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::NotModule:
        return "not a module";
    case Verdict::NoResources:
        return "no resources";
    case Verdict::DirectoryOutside:
        return "resource directory outside the file";
    case Verdict::GroupNotFound:
        return "group not found";
    case Verdict::DataOutside:
        return "resource data outside the file";
    case Verdict::GroupShort:
        return "group short";
    case Verdict::IconBroken:
        return "icon image broken";
    }
    return "unknown verdict";
}

// Decides from the image's own header whether its n bytes can hold everything that header
// describes. A PNG is accepted on its 8-byte signature alone; anything else must be a bitmap
// header.
bool CheckIconImage(const unsigned char* p, std::size_t n)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes b(p, n);
    if (b.Holds(0, sizeof kPng)) {
        bool png = true;
        for (std::size_t i = 0; i < sizeof kPng; ++i)
            png = png && p[i] == kPng[i];
        if (png)
            return true;
    }
    const auto headerSize = b.U32(0);
    // The whole header must be present, which is what lets both branches below read their fields
    // without a check.
    if (!headerSize || !b.Holds(0, *headerSize))
        return false;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t colours = 0;
    std::uint64_t entry = 4;
    if (*headerSize == 12) {
        width = *b.U16(4);
        height = *b.U16(6);
        bits = *b.U16(10);
        entry = 3;
    } else if (*headerSize >= 40) {
        const std::int32_t w = static_cast<std::int32_t>(*b.U32(4));
        const std::int32_t h = static_cast<std::int32_t>(*b.U32(8));
        // A negative height means rows stored top-down and is accepted by its magnitude. INT32_MIN
        // is refused, as it has no positive 32-bit counterpart.
        if (w <= 0 || h == 0 || h == INT32_MIN)
            return false;
        width = static_cast<std::uint64_t>(w);
        height = static_cast<std::uint64_t>(h < 0 ? -static_cast<std::int64_t>(h) : h);
        bits = *b.U16(14);
        compression = *b.U32(16);
        colours = *b.U32(32);
    } else {
        return false;
    }
    // The height counts the colour rows and the mask rows.
    const std::uint64_t rows = height / 2;
    if (width == 0 || rows == 0 || width > kMaxIconSide || rows > kMaxIconSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
        return false;
    // Zero means a full table for the bit count, such as 16 entries for 4 bits. Above 8 bits zero
    // stays zero, so no table is counted.
    if (colours == 0 && bits <= 8)
        colours = std::uint64_t{1} << bits;
    if (colours > 256)
        return false;
    // Only a 40-byte header is followed by separate masks; in the longer forms they lie inside the
    // header size already counted.
    const std::uint64_t masks = compression == 3 && *headerSize == 40 ? 12 : 0;
    // A 32 x 32 icon of 4 bits needs 40 + 16 x 4 + 16 x 32 + 4 x 32 = 744 bytes: header, colours,
    // colour rows and 1-bit mask rows.
    const std::uint64_t needed =
        *headerSize + masks + colours * entry + Stride(width, bits) * rows + Stride(width, 1) * rows;
    return needed <= n;
}

// Checks every group found under the id, in every language, and stops at the first refusal. The
// lists in the result then keep what was gathered up to that point.
IconGroupCheck CheckIconGroup(const unsigned char* p, std::size_t n, Layout layout, std::uint16_t groupId)
{
    IconGroupCheck check;
    const Bytes b(p, n);
    Module m;
    check.verdict = ReadHeaders(b, layout, m);
    if (check.verdict != Verdict::Ok)
        return check;
    check.verdict = Resources(b, m, kTypeGroupIcon, groupId, check.groups);
    if (check.verdict != Verdict::Ok)
        return check;
    // Resources answers Ok for an id it does not find, so the empty list has to be turned into a
    // refusal here.
    if (check.groups.empty()) {
        check.verdict = Verdict::GroupNotFound;
        return check;
    }
    for (const Range& group : check.groups) {
        const auto count = b.U16(group.offset + 4);
        // The group size is tested before the header size is subtracted, so that cannot wrap. A
        // group of 34 bytes has room for (34 - 6) / 14 = 2 entries; a count of 3 is refused.
        if (group.size < kGroupHeader || !count || std::size_t{*count} * kGroupEntry > group.size - kGroupHeader) {
            check.verdict = Verdict::GroupShort;
            return check;
        }
        // This counts entries, not images found: an icon id without a resource adds nothing to
        // icons and is no refusal, while one with several languages adds several.
        check.imagesNamed += *count;
        for (std::size_t i = 0; i < *count; ++i) {
            // The icon's resource number is the last 2 bytes of the 14-byte entry; the count check
            // above keeps this read inside the group.
            const std::uint16_t iconId = *b.U16(group.offset + kGroupHeader + i * kGroupEntry + 12);
            std::vector<Range> icons;
            check.verdict = Resources(b, m, kTypeIcon, iconId, icons);
            if (check.verdict != Verdict::Ok)
                return check;
            for (const Range& icon : icons) {
                // The size comes from the resource's data entry; the size the group entry states
                // is not used.
                if (!CheckIconImage(b.At(icon.offset), icon.size)) {
                    check.verdict = Verdict::IconBroken;
                    return check;
                }
                check.icons.push_back(icon);
            }
        }
    }
    check.verdict = Verdict::Ok;
    return check;
}

}  // namespace pelcires
