// Writes the fuzz targets' own seeds: small inputs of each form a target
// reads, beside the shared corpus files the run adds (BMP, ICO and PE files).
// Usage: seedgen DIR; each target's seeds go to DIR/<target>/.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bytewriter.h"
#include "iconmodule.h"

namespace {

using Bytes = std::vector<unsigned char>;
using bytewriter::Writer;

std::filesystem::path g_root;

bool Write(const std::string& target, const std::string& name, const Bytes& bytes)
{
    std::filesystem::path dir = g_root / target;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// A length-prefixed string, as the targets' input readers take them.
Bytes Counted(const std::string& s)
{
    Bytes b{static_cast<unsigned char>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes BmpFile(const Bytes& dib)
{
    return Writer().U8('B').U8('M').U32(static_cast<std::uint32_t>(14 + dib.size())).U32(0).U32(54).Add(dib).Take();
}

Bytes InfoDib(std::uint32_t width, std::uint32_t height, unsigned bits, std::uint32_t compression,
              std::uint32_t colours, const Bytes& rest, std::uint32_t headerSize = 40)
{
    Writer w;
    w.U32(headerSize).U32(width).U32(height).U16(1).U16(bits).U32(compression);
    w.U32(static_cast<std::uint32_t>(rest.size())).U32(2835).U32(2835).U32(colours).U32(0);
    if (headerSize > 40)
        w.Fill(headerSize - 40);
    return w.Add(rest).Take();
}

void Bitmaps()
{
    const std::string t = "fuzz_pelcdib";
    Write(t, "rgb24.bmp", BmpFile(InfoDib(4, 3, 24, 0, 0, Bytes(48, 0x40))));
    Write(t, "pal8-20.bmp", BmpFile(InfoDib(5, 3, 8, 0, 20, Bytes(80 + 24, 3))));
    Write(t, "pal1.bmp", BmpFile(InfoDib(9, 2, 1, 0, 0, Bytes(8 + 8, 0x55))));
    Write(t, "core4.bmp", BmpFile(Writer().U32(12).U16(7).U16(2).U16(1).U16(4).Fill(48 + 8, 0x12).Take()));
    Write(t, "rle8.bmp", BmpFile(InfoDib(4, 2, 8, 1, 2, Cat({Bytes(8, 0x80), {2, 1, 0, 0, 2, 0, 0, 1}}))));
    Write(t, "rle4.bmp", BmpFile(InfoDib(4, 2, 4, 2, 2, Cat({Bytes(8, 0x80), {4, 0x11, 0, 0, 0, 1}}))));
    Write(t, "rle8-4gb.bmp", BmpFile(InfoDib(65536, 65537, 8, 1, 2, Cat({Bytes(8, 0x80), {2, 1, 0, 1}}))));
    Write(t, "bitfields16.bmp",
          BmpFile(InfoDib(3, 2, 16, 3, 0, Cat({Writer().U32(0xF800).U32(0x07E0).U32(0x001F).Take(), Bytes(16, 7)}))));
    Write(t, "v5-pal8.bmp", BmpFile(InfoDib(3, 2, 8, 0, 2, Cat({Bytes(8, 9), Bytes(8, 1)}), 124)));
    Write(t, "bare-dib", InfoDib(2, 2, 32, 0, 0, Bytes(16, 0xEE)));
}

void IconResources()
{
    const std::string t = "fuzz_iconres";
    // The broken variants with 4 x 4 images: a seed of 1 KB, most of it read by the check.
    const iconmodule::Module intact = iconmodule::Build(4);
    Write(t, "icons32.dll", iconmodule::Build().bytes);
    Write(t, "icons.dll", intact.bytes);
    Write(t, "icons.image", intact.ImageLayout());
    int n = 0;
    for (const iconmodule::Breakage& b : iconmodule::Breakages()) {
        iconmodule::Module m = intact;
        b.apply(m);
        Write(t, "broken-" + std::to_string(n++) + ".dll", m.bytes);
    }
    // An icon file with the same red image.
    const Bytes image = iconmodule::IconImage(0xFF0000);
    Writer ico;
    ico.U16(0).U16(1).U16(1).U8(32).U8(32).U8(0).U8(0).U16(1).U16(32);
    ico.U32(static_cast<std::uint32_t>(image.size())).U32(22).Add(image);
    Write(t, "red.ico", ico.Take());
}

void Texts()
{
    const char* specs[] = {
        "C:\\tools\\app.dll 101,102 x 103", "app.exe", "lib.dll -1 +2 2147483647 2147483648 -2147483649",
        " , ,tool.exe,,7 ", "\x83\x41\x83\x43.dll 1 2", "\x95\x5C.exe 32512",
    };
    int n = 0;
    for (const char* s : specs)
        Write("fuzz_icontext", "text-" + std::to_string(n++), Text(s));

    const char* settings[] = {
        "\x00" "AMERICAN_AMERICA.WE8ISO8859P1", "\x00" "GERMAN_GERMANY.UTF8", "\x00" "japanese_japan.ja16sjis",
        "\x01" "JAPANESE_JAPAN.JA16SJIS", "\x00" "_UNITED KINGDOM", "\x00" "FRENCH_CANADA.WE8DEC",
        "\x01" "TRADITIONAL CHINESE_TAIWAN.ZHT16BIG5", "\x00" "SIMPLIFIED CHINESE_CHINA.ZHS16GBK",
        "\x00" "KOREAN_KOREA.KO16KSC5601", "\x00" "GREEK_GREECE.EL8MSWIN1253", "\x00" "RUSSIAN.CL8MSWIN1251",
        "\x00" "ENGLISH", "\x01" "\x83\x41_\x83\x43.X",
    };
    n = 0;
    for (const char* s : settings) {
        std::string setting(1, s[0]);
        setting += s + 1;
        Write("fuzz_locale", "setting-" + std::to_string(n++), Text(setting));
    }

    // The field readers: flags (lead table, clock, designator in front,
    // seconds), the date delimiter and order, the time delimiter, separator
    // and designators, a date and a time (each field one above its value, the
    // year in two bytes), then the text.
    struct Fields {
        unsigned char flags;
        const char* dateDelimiter;
        unsigned char order;
        const char* timeDelimiter;
        const char* amText;
        const char* pmText;
        int values[6];
        const char* text;
    } fields[] = {
        {0x10, "/", 0, ":", "AM", "PM", {1999, 12, 31, 23, 59, 59}, "12/31/1999 11:59:59 PM"},
        {0x12, ".", 1, ":", "", "", {1999, 12, 31, 23, 59, 59}, "31.12.1999 23:59:59"},
        {0x13, "/", 2, ":", "\x8C\xDF\x91\x4F", "\x8C\xDF\x8C\xE3", {1999, 12, 31, 0, 5, 9}, "1999/12/31 23:59:59"},
        {0x18, ". ", 2, ":", "AM", "PM", {1999, 12, 31, 12, 0, 0}, "1999. 12. 31. PM 11:59:59"},
        {0, "-", 0, ":", "AM", "PM", {2000, 2, 30, 0, 0, 0}, "2/29/2000 12:00 AM"},
    };
    n = 0;
    for (const Fields& f : fields) {
        const int year = f.values[0] + 1;
        Bytes values{static_cast<unsigned char>(year >> 8), static_cast<unsigned char>(year)};
        for (int i = 1; i < 6; ++i)
            values.push_back(static_cast<unsigned char>(f.values[i] + 1));
        Bytes seed = Cat({{f.flags}, Counted(f.dateDelimiter), {f.order}, Counted(f.timeDelimiter), Counted(" "),
                          Counted(f.amText), Counted(f.pmText), values, Text(f.text)});
        Write("fuzz_fields", "fields-" + std::to_string(n++), seed);
        // The editors' rules: the time settings, a text, then four ints.
        Bytes edit = Cat({Counted(f.timeDelimiter), Counted(" "), Counted(f.amText), Counted(f.pmText),
                          Counted(f.text), Writer().U32(0x01000000).U32(0x3B000000).U32(0x1E000000).U32(0x01000000).Take()});
        Write("fuzz_editfields", "edit-" + std::to_string(n - 1), edit);
    }
}

// Context menu lists: a count byte, then the entries' texts separated by zeros
// (each a path of submenus and a label, split at newlines; an empty label is a
// separator), with double-byte labels of code page 932.
void MenuLists()
{
    const std::string t = "fuzz_menulist";
    const std::vector<std::string> lists[] = {
        {"Open", "Save", "", "Close"},
        {"Edit\nCopy", "Edit\nPaste", "Edit\n", "Edit\nFormat\nBold", "Edit\nFormat\nItalic", "Help"},
        {"View\nZoom", "Print", "View\nGrid", "View\nView\nDeep\nDeeper"},
        {"\x83\x74\x83\x40\x83\x43\x83\x8B\n\x8A\x4A\x82\xAD", "\x83\x74\x83\x40\x83\x43\x83\x8B\n\x95\xDB\x91\xB6",
         "\x95\x5C\x8E\xA6"},
    };
    int n = 0;
    for (const std::vector<std::string>& list : lists) {
        Bytes seed{static_cast<unsigned char>(list.size() + 40 * (n + 1))};
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0)
                seed.push_back(0);
            seed.insert(seed.end(), list[i].begin(), list[i].end());
        }
        Write(t, "list-" + std::to_string(n++), seed);
    }
}

// Texts for the character walker: the first byte chooses single-byte (0),
// code page 932 (1) or UTF-8 (2); UTF-8 with characters of 2, 3 and 4 bytes,
// a cut sequence, an overlong form, a surrogate and stray bytes.
void CharTexts()
{
    const std::string t = "fuzz_chars";
    const std::string texts[] = {
        std::string("\x02") + "Jos\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80!",
        std::string("\x02") + "ab\xE6\x97" + "c\xC0\xAF\xED\xA0\x80\x80\xF4\x90\x80\x80\xFF\xF0\x9F\x98",
        std::string("\x01") + "\x93\xFA\x96\x7B 12:30 \x8C\xDF\x91\x4F\x82",
        std::string("\x00") + "plain text, one byte each",
    };
    int n = 0;
    for (const std::string& text : texts)
        Write(t, "text-" + std::to_string(n++), Bytes(text.begin(), text.end()));
}

Bytes Int(std::int32_t v)
{
    return Writer().U32(static_cast<std::uint32_t>(v)).Take();
}

Bytes Record(const std::string& s)
{
    return Cat({Int(static_cast<std::int32_t>(s.size() + 1)), Text(s), {0}});
}

void SaveBlocks()
{
    const std::string t = "fuzz_pelcbuf";
    const Bytes rect = Cat({Int(1), Int(2), Int(300), Int(400)});
    const Bytes pane = Cat({rect, Record("left"), Int(7), Record("")});
    // No schema of its own: the whole input is the fixed layout record.
    Write(t, "layout", Cat({{0}, Int(2), rect, Int(-5), Int(9), Record("Console"), pane, pane}));
    // A schema of an int, a string and a rectangle, then its block.
    Write(t, "schema", Cat({{3, 0, 3, 1}, Int(42), Record("abc"), rect}));
    // Cut inside a string record.
    Write(t, "short", Cat({{0}, Int(2), rect, Int(-5), Int(9), Int(30), Text("Con")}));
}

// Bar layout blocks: a docked and a floating one, the block of a report with
// its docked rectangle at the far end of the range, every field at each of
// its extremes, blocks one byte short and long, and blocks with a bound after
// them (16 bytes: left, top, right, bottom).
void BarBlocks()
{
    const std::string t = "fuzz_barblock";
    const std::int32_t kMax = 0x7FFFFFFF, kMin = -kMax - 1;
    auto block = [](std::initializer_list<std::int32_t> fields) {
        Bytes b;
        for (std::int32_t f : fields)
            b = Cat({b, Int(f)});
        return b;
    };
    const Bytes docked = block({1, 0, 0xE81C, 0, 0, 30, 90, 0x2000, -1, -1, 1});
    Write(t, "docked-left", docked);
    Write(t, "floating", block({1, 1, 0xE81B, 10, 0, 200, 28, 0x2000, 300, 250, 1}));
    Write(t, "far-rectangle", block({1, 1, 0xE81B, kMax - 10, kMax - 10, kMax, kMax, 0x2000, 200, 200, 1}));
    int n = 0;
    for (std::int32_t extreme : {kMin, -1, 0, 1, kMax}) {
        for (int field = 0; field < 11; ++field) {
            Bytes b = docked;
            const Bytes v = Int(extreme);
            std::copy(v.begin(), v.end(), b.begin() + field * 4);
            Write(t, "extreme-" + std::to_string(n++), b);
        }
    }
    Write(t, "short", Bytes(docked.begin(), docked.end() - 1));
    Write(t, "long", Cat({docked, {0}}));
    Write(t, "empty", Bytes());
    Write(t, "bound-screen", Cat({docked, block({0, 0, 1024, 768})}));
    Write(t, "bound-inverted", Cat({docked, block({500, 500, 10, 10})}));
    Write(t, "bound-extremes", Cat({block({1, 1, 0xE81E, kMin, kMax, kMax, kMin, -1, kMax, kMin, 1}),
                                    block({kMin, kMin, kMax, kMax})}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seedgen DIR\n");
        return 2;
    }
    g_root = argv[1];
    Bitmaps();
    IconResources();
    Texts();
    MenuLists();
    CharTexts();
    SaveBlocks();
    BarBlocks();
    return 0;
}
