// PelcDib: the runtime class found by name once the library is loaded; reading
// bitmap files (every file of the BMP corpus, hand-made edge cases, a bitmap
// inside a larger file, file and other exceptions), palettes, drawing unscaled,
// placed, stretched and clipped on a memory canvas, SetBitmap, the saved block
// byte for byte and its restores (empty, full, path only, truncated, corrupt),
// and that no global memory, palette or heap block outlives its object.
#include <pelc.h>
#include "pelc/image/pelcdib_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bmpcorpus.h"
#include "bytewriter.h"
#include "support/tracecapture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// ---------------------------------------------------------------------------
// Bytes of bitmap files

using bytewriter::Writer;

Bytes Le32(std::uint32_t v)
{
    return Writer().U32(v).Take();
}

// A packed DIB with the 40-byte header; palette holds 0x00RRGGBB colours.
Bytes InfoDib(std::uint32_t width, std::uint32_t height, unsigned bits, std::uint32_t coloursUsed,
              const std::vector<std::uint32_t>& palette, const Bytes& rows)
{
    Writer w;
    w.U32(40).U32(width).U32(height).U16(1).U16(bits).U32(0).U32(static_cast<std::uint32_t>(rows.size()));
    w.U32(2835).U32(2835).U32(coloursUsed).U32(0);
    for (std::uint32_t c : palette)
        w.U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF).U8(0);
    return w.Add(rows).Take();
}

// A packed DIB with the 12-byte core header and 3-byte entries.
Bytes CoreDib(unsigned width, unsigned height, unsigned bits, const std::vector<std::uint32_t>& palette,
              const Bytes& rows)
{
    Writer w;
    w.U32(12).U16(width).U16(height).U16(1).U16(bits);
    for (std::uint32_t c : palette)
        w.U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF);
    return w.Add(rows).Take();
}

// The file: "BM", the file size, two reserved words, the offset to the bits
// (which the reader ignores: written as the header size), then the packed DIB.
Bytes BmpFile(const Bytes& dib, const char magic[2] = "BM")
{
    Writer w;
    w.U8(static_cast<unsigned char>(magic[0])).U8(static_cast<unsigned char>(magic[1]));
    w.U32(static_cast<std::uint32_t>(14 + dib.size())).U16(0).U16(0).U32(14 + 40);
    return w.Add(dib).Take();
}

// 24-bit rows, bottom-up, each padded to 4 bytes; colours given top row first.
Bytes Rows24(const std::vector<std::vector<std::uint32_t>>& topDown)
{
    Writer w;
    for (auto row = topDown.rbegin(); row != topDown.rend(); ++row) {
        std::size_t n = 0;
        for (std::uint32_t c : *row) {
            w.U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF);
            n += 3;
        }
        for (; n % 4 != 0; ++n)
            w.U8(0);
    }
    return w.Take();
}

COLORREF Ref(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The 4 x 3 picture most drawing tests use, as 0x00RRGGBB, top row first.
const std::vector<std::vector<std::uint32_t>> kPicture = {
    {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
    {0x00FFFF, 0xFF00FF, 0x808080, 0x102030},
    {0x400000, 0x004000, 0x000040, 0xFFFFFF},
};

Bytes Picture24()
{
    return BmpFile(InfoDib(4, 3, 24, 0, {}, Rows24(kPicture)));
}

// ---------------------------------------------------------------------------
// Files and canvases

// A file under the temporary folder, deleted when the object goes.
class TempFile {
public:
    explicit TempFile(const Bytes& contents)
    {
        char dir[MAX_PATH];
        char name[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        GetTempFileNameA(dir, "dib", 0, name);
        m_path = name;
        Write(contents);
    }
    ~TempFile() { DeleteFileA(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(const Bytes& contents) const
    {
        CFile f(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        if (!contents.empty())
            f.Write(contents.data(), static_cast<UINT>(contents.size()));
        f.Close();
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A memory DC drawing into a 32-bit top-down DIB section filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(0x11, 0x22, 0x33)) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_old = m_dc.SelectObject(m_bitmap);
        std::uint32_t v = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
        for (int i = 0; m_bits != nullptr && i < width * height; ++i)
            m_bits[i] = v;
    }
    ~Canvas()
    {
        m_dc.SelectObject(m_old);
        DeleteObject(m_bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const { return m_dc.GetSafeHdc() != nullptr && m_bits != nullptr; }
    CDC* DC() { return &m_dc; }
    CRect All() const { return CRect(0, 0, m_width, m_height); }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        std::uint32_t v = m_bits[y * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    std::vector<std::uint32_t> Pixels() const
    {
        GdiFlush();
        return std::vector<std::uint32_t>(m_bits, m_bits + m_width * m_height);
    }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Sees the protected fields.
class DibProbe : public PelcDib {
public:
    HGLOBAL Handle() const { return m_hDib; }
    DWORD Size() const { return m_dwDibSize; }
    // The packed DIB's bytes.
    Bytes Block() const
    {
        if (m_hDib == nullptr)
            return {};
        const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(m_hDib));
        Bytes b(p, p + m_dwDibSize);
        GlobalUnlock(m_hDib);
        return b;
    }
    const unsigned char* Start() const
    {
        const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(m_hDib));
        GlobalUnlock(m_hDib);
        return p;
    }
};

std::vector<PALETTEENTRY> EntriesOf(CPalette* pPalette)
{
    if (pPalette == nullptr)
        return {};
    std::vector<PALETTEENTRY> e(static_cast<std::size_t>(pPalette->GetEntryCount()));
    if (!e.empty())
        pPalette->GetPaletteEntries(0, static_cast<UINT>(e.size()), e.data());
    return e;
}

std::uint32_t Rgb(const PALETTEENTRY& e)
{
    return (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
}

void ExpectEmpty(DibProbe& dib)
{
    EXPECT_FALSE(dib.IsValid());
    EXPECT_EQ(dib.Handle(), nullptr);
    EXPECT_EQ(dib.Size(), 0u);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetWidth(), 0u);
    EXPECT_EQ(dib.GetHeight(), 0u);
    CSize size = dib.GetDibSize();
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

size_t DibAsserts(const pelctest::TraceCapture& capture)
{
    size_t n = 0;
    for (const pelctest::AssertReport& r : capture.Asserts())
        n += r.file == "pelcdib";
    return n;
}

// Whether the process heap's busy bytes say what is allocated. Wine's heap
// checks (WINEDEBUG with +heap, the hardened build) hold freed blocks back for
// a while to catch late writes, so the busy bytes then grow without a leak;
// the per-handle checks still run there.
bool HeapCountIsExact()
{
    char value[256] = {};
    DWORD n = GetEnvironmentVariableA("WINEDEBUG", value, sizeof value);
    return n == 0 || n >= sizeof value || std::strstr(value, "heap") == nullptr;
}

// Busy bytes of the process heap, where global memory and GDI objects live.
SIZE_T ProcessHeapInUse()
{
    HANDLE heap = GetProcessHeap();
    SIZE_T total = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            total += entry.cbData;
    HeapUnlock(heap);
    return total;
}

// ---------------------------------------------------------------------------
// The runtime class

TEST(PelcDibClass, FoundByNameAndCreatedOnceTheLibraryIsLoaded)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("PelcDib");
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass, RUNTIME_CLASS(PelcDib));
    EXPECT_EQ(pClass->m_wSchema, 1u);
    EXPECT_EQ(pClass->GetBaseClass(), RUNTIME_CLASS(CObject));
    EXPECT_EQ(pClass->m_hModule, GetModuleHandleA("PELC.DLL"));

    CObject* pObject = CRuntimeClass::CreateObject("PelcDib");
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(PelcDib)));
    EXPECT_TRUE(pObject->IsSerializable());
    PelcDib* pDib = dynamic_cast<PelcDib*>(pObject);
    ASSERT_NE(pDib, nullptr);
    EXPECT_FALSE(pDib->IsValid());
    EXPECT_TRUE(pDib->GetPathName().IsEmpty());
    delete pObject;
}

// ---------------------------------------------------------------------------
// The BMP corpus through CreateDib

class PelcDibFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = bmpcorpus::FindCorpus();
        if (m_root.empty())
            GTEST_SKIP() << "the BMP corpus (shared/corpus/bmp beside an ancestor of the current folder "
                            "or of the program) is absent";
    }
    std::string PathOf(const std::string& rel) const { return (m_root / rel).string(); }
    std::filesystem::path m_root;
};

TEST_F(PelcDibFiles, GoodFilesLoadWithTheirSizeAndPalette)
{
    const std::map<std::string, bmpcorpus::GoodFile>& expected = bmpcorpus::GoodFiles();
    std::size_t loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_root / "g")) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        DibProbe dib;
        BOOL ok = dib.CreateDib(entry.path().string().c_str());
        if (name == "pal8topdown.bmp") {
            // Rated good by the suite, but a top-down bitmap is refused here.
            EXPECT_FALSE(ok);
            ExpectEmpty(dib);
            EXPECT_TRUE(dib.GetPathName().IsEmpty());
            continue;
        }
        auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a good file this test does not know";
        ASSERT_TRUE(ok);
        EXPECT_TRUE(dib.IsValid());
        EXPECT_EQ(std::string(dib.GetPathName()), entry.path().string());
        CSize size = dib.GetDibSize();
        EXPECT_EQ(size.cx, it->second.width);
        EXPECT_EQ(size.cy, it->second.height);
        // The packed DIB is the file without its file header.
        EXPECT_EQ(dib.Size() + 14, std::filesystem::file_size(entry.path()));
        // The rows start where the file header says they do (the reader does not use that field).
        Bytes file = bmpcorpus::ReadFile(entry.path());
        std::uint32_t offBits = file[10] | (file[11] << 8) | (file[12] << 16) | (std::uint32_t{file[13]} << 24);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(dib.GetBits()) - dib.Start() + 14, offBits);
        if (it->second.colours == 0) {
            EXPECT_EQ(dib.GetPalette(), nullptr);
        } else {
            ASSERT_NE(dib.GetPalette(), nullptr);
            EXPECT_EQ(dib.GetPalette()->GetEntryCount(), it->second.colours);
        }
        ++loaded;
    }
    EXPECT_EQ(loaded, expected.size());

    // The palettes hold the colour tables: black first or white first, and the
    // core header's 3-byte entries give the info header's colours.
    DibProbe blackFirst, whiteFirst, info, core;
    ASSERT_TRUE(blackFirst.CreateDib(PathOf("g/pal1.bmp").c_str()));
    ASSERT_TRUE(whiteFirst.CreateDib(PathOf("g/pal1wb.bmp").c_str()));
    ASSERT_TRUE(info.CreateDib(PathOf("g/pal8.bmp").c_str()));
    ASSERT_TRUE(core.CreateDib(PathOf("g/pal8os2.bmp").c_str()));
    std::vector<PALETTEENTRY> b = EntriesOf(blackFirst.GetPalette()), w = EntriesOf(whiteFirst.GetPalette());
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(Rgb(b[0]), 0x000000u);
    EXPECT_EQ(Rgb(b[1]), 0xFFFFFFu);
    EXPECT_EQ(Rgb(w[0]), 0xFFFFFFu);
    EXPECT_EQ(Rgb(w[1]), 0x000000u);
    std::vector<PALETTEENTRY> i = EntriesOf(info.GetPalette()), c = EntriesOf(core.GetPalette());
    ASSERT_EQ(i.size(), 252u);
    ASSERT_EQ(c.size(), 256u);
    for (std::size_t k = 0; k < i.size(); ++k) {
        EXPECT_EQ(Rgb(i[k]), Rgb(c[k])) << "entry " << k;
        EXPECT_EQ(i[k].peFlags, 0);
    }
}

// The same picture stored with other headers, a colour table of its own size,
// run-length codes or no colour table draws the same pixels.
TEST_F(PelcDibFiles, OnePictureDrawsAlikeFromEveryForm)
{
    const std::vector<std::vector<std::string>> families = {
        {"g/pal8.bmp", "g/pal8-0.bmp", "g/pal8os2.bmp", "g/pal8rle.bmp", "g/pal8v4.bmp", "g/pal8v5.bmp"},
        {"g/pal4.bmp", "g/pal4rle.bmp"},
        {"g/rgb24.bmp", "g/rgb24pal.bmp", "g/rgb32.bmp", "g/rgb32bf.bmp", "g/rgb32bfdef.bmp"},
        {"g/rgb16.bmp", "g/rgb16bfdef.bmp"},
    };
    for (const auto& family : families) {
        std::vector<std::uint32_t> first;
        for (const std::string& rel : family) {
            SCOPED_TRACE(rel);
            PelcDib dib;
            ASSERT_TRUE(dib.CreateDib(PathOf(rel).c_str()));
            Canvas canvas(127, 64);
            ASSERT_TRUE(canvas.Ready());
            dib.DrawBitmap(canvas.DC(), canvas.All(), nullptr);
            std::vector<std::uint32_t> pixels = canvas.Pixels();
            if (first.empty()) {
                first = pixels;
                // Something was drawn: the canvas colour is gone from the corners.
                EXPECT_NE(canvas.At(0, 0), RGB(0x11, 0x22, 0x33));
                EXPECT_NE(canvas.At(126, 63), RGB(0x11, 0x22, 0x33));
                continue;
            }
            std::size_t differ = 0;
            for (std::size_t k = 0; k < pixels.size(); ++k)
                differ += pixels[k] != first[k];
            EXPECT_EQ(differ, 0u) << "pixels unlike " << family.front();
        }
    }
}

// Questionable, bad and not-BMP files: read (and, when held, drawn and copied
// to a bitmap) with nothing read outside the block, nothing leaked, and a result
// that agrees with the pure reader's verdict on the same bytes.
TEST_F(PelcDibFiles, EveryFileIsReadSafelyAndFreed)
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"g", "q", "b", "x"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, ec))
            files.push_back(entry.path());
    }
    ASSERT_GE(files.size(), 85u);

    auto readAll = [&](bool check) {
        for (const std::filesystem::path& path : files) {
            SCOPED_TRACE(path.string());
            Bytes file = bmpcorpus::ReadFile(path);
            bool expectOk = pelcdib::CheckFileHeader(file.data(), file.size()) == pelcdib::Verdict::Ok &&
                            pelcdib::ParsePackedDib(file.data() + 14, file.size() - 14).IsOk();
            HGLOBAL handle = nullptr;
            HPALETTE palette = nullptr;
            {
                DibProbe dib;
                BOOL ok = dib.CreateDib(path.string().c_str());
                if (check) {
                    EXPECT_EQ(ok != FALSE, expectOk);
                }
                if (ok) {
                    handle = dib.Handle();
                    palette = dib.GetPalette() != nullptr ? static_cast<HPALETTE>(dib.GetPalette()->m_hObject)
                                                          : nullptr;
                    // Held once, and the look-ups leave no lock behind.
                    EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
                    Canvas canvas(64, 64);
                    dib.DrawBitmap(canvas.DC(), canvas.All(), nullptr);
                    CRect stretched(0, 0, 20, 30);
                    dib.DrawBitmap(canvas.DC(), canvas.All(), &stretched);
                    CBitmap bitmap;
                    bitmap.CreateBitmap(static_cast<int>(dib.GetWidth()), static_cast<int>(dib.GetHeight()), 1, 8,
                                        nullptr);
                    dib.SetBitmap(&bitmap);
                    EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
                } else if (check) {
                    ExpectEmpty(dib);
                }
            }
            if (handle != nullptr) {
                EXPECT_EQ(GlobalFlags(handle), GMEM_INVALID_HANDLE) << "global memory outlived its object";
            }
            if (palette != nullptr) {
                EXPECT_EQ(GetObjectType(palette), 0u) << "the palette outlived its object";
            }
        }
    };
    // A first round warms the caches of the system's own code.
    readAll(true);
    SIZE_T before = ProcessHeapInUse();
    readAll(false);
    readAll(false);
    if (HeapCountIsExact()) {
        EXPECT_LE(ProcessHeapInUse(), before + 4096) << "process heap grew by reading files";
    }
}

// ---------------------------------------------------------------------------
// Reading hand-made files

struct ReadCase {
    const char* name;
    Bytes file;
    bool ok;
    int width, height;
    std::vector<std::uint32_t> palette;  // expected entries, 0x00RRGGBB
    std::size_t bitsOffset;              // of the first row in the packed DIB
};

TEST(PelcDibRead, HeaderFormsAndRefusals)
{
    std::vector<std::uint32_t> twenty;
    for (std::uint32_t k = 0; k < 20; ++k)
        twenty.push_back(0x010203u * k + 0x400000u);
    std::vector<std::uint32_t> sixteen;
    for (std::uint32_t k = 0; k < 16; ++k)
        sixteen.push_back((k * 16) << 16 | (255 - k * 16) << 8 | k);
    Bytes rows8(8 * 3, 7);    // 5 x 3 at 8 bits: stride 8
    Bytes rows4(4 * 2, 0x12); // 7 x 2 at 4 bits: stride 4
    Bytes truncated = Picture24();
    truncated.pop_back();
    Bytes negative = BmpFile(InfoDib(4, static_cast<std::uint32_t>(-3), 24, 0, {}, Rows24(kPicture)));
    Bytes shortHeader = BmpFile(Writer().U32(40).U32(4).U32(3).Take());

    const ReadCase cases[] = {
        {"24 bits, no colour table", Picture24(), true, 4, 3, {}, 40},
        {"8 bits, 20 colours used", BmpFile(InfoDib(5, 3, 8, 20, twenty, rows8)), true, 5, 3, twenty, 40 + 80},
        {"core header, 4 bits, 3-byte entries", BmpFile(CoreDib(7, 2, 4, sixteen, rows4)), true, 7, 2, sixteen,
         12 + 48},
        {"wrong magic", BmpFile(InfoDib(4, 3, 24, 0, {}, Rows24(kPicture)), "MB"), false, 0, 0, {}, 0},
        {"negative height", negative, false, 0, 0, {}, 0},
        {"last row one byte short", truncated, false, 0, 0, {}, 0},
        {"header cut short", shortHeader, false, 0, 0, {}, 0},
        {"20 colours used, table cut short",
         BmpFile(InfoDib(5, 3, 8, 20, std::vector<std::uint32_t>(twenty.begin(), twenty.begin() + 10), {})), false, 0,
         0, {}, 0},
        {"file header only", Bytes{'B', 'M', 14, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}, false, 0, 0, {}, 0},
        {"13 bytes", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0, {}, 0},
        {"empty file", Bytes{}, false, 0, 0, {}, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.file);
        DibProbe dib;
        EXPECT_EQ(dib.CreateDib(file.Path().c_str()) != FALSE, c.ok);
        if (!c.ok) {
            ExpectEmpty(dib);
            EXPECT_TRUE(dib.GetPathName().IsEmpty());
            continue;
        }
        EXPECT_TRUE(dib.IsValid());
        EXPECT_EQ(std::string(dib.GetPathName()), file.Path());
        EXPECT_EQ(dib.GetWidth(), static_cast<DWORD>(c.width));
        EXPECT_EQ(dib.GetHeight(), static_cast<DWORD>(c.height));
        EXPECT_EQ(dib.Size(), c.file.size() - 14);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(dib.GetBits()) - dib.Start(),
                  static_cast<std::ptrdiff_t>(c.bitsOffset));
        std::vector<PALETTEENTRY> entries = EntriesOf(dib.GetPalette());
        ASSERT_EQ(entries.size(), c.palette.size());
        EXPECT_EQ(c.palette.empty(), dib.GetPalette() == nullptr);
        for (std::size_t k = 0; k < entries.size(); ++k)
            EXPECT_EQ(Rgb(entries[k]), c.palette[k]) << "entry " << k;
    }
}

// Run-length bitmaps are small in the file whatever size they decode to; the
// display driver sizes the decoded image in an int. One that decodes beyond
// that is refused, so it is never handed to the driver; one that decodes
// within it reads and draws.
TEST(PelcDibRead, RunLengthBitmapsThatDecodeTooLargeAreRefused)
{
    // Two colours; the rows: a run of 2 pixels of colour 1, end of line, end of bitmap.
    auto rle = [](std::uint32_t width, std::uint32_t height, unsigned bits, std::uint32_t compression) {
        Bytes data{2, static_cast<unsigned char>(bits == 4 ? 0x11 : 0x01), 0, 0, 0, 1};
        Writer w;
        w.U32(40).U32(width).U32(height).U16(1).U16(bits).U32(compression).U32(static_cast<std::uint32_t>(data.size()));
        w.U32(0).U32(0).U32(2).U32(0);
        w.U8(0).U8(0).U8(0).U8(0).U8(0xFF).U8(0xFF).U8(0xFF).U8(0);
        return BmpFile(w.Add(data).Take());
    };
    const struct {
        const char* name;
        Bytes file;
        bool ok;
    } cases[] = {
        {"8 bits, 65536 x 65537 (4 GB decoded)", rle(65536, 65537, 8, 1), false},
        {"8 bits, 65536 x 32768 (2 GB decoded)", rle(65536, 32768, 8, 1), false},
        {"4 bits, 131072 x 65537", rle(131072, 65537, 4, 2), false},
        {"8 bits, widest row", rle(0x7FFFFFFFu, 1, 8, 1), false},
        {"8 bits, 4 x 2", rle(4, 2, 8, 1), true},
        {"4 bits, 4 x 2", rle(4, 2, 4, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.file);
        DibProbe dib;
        EXPECT_EQ(dib.CreateDib(file.Path().c_str()) != FALSE, c.ok);
        Canvas canvas(8, 8);
        ASSERT_TRUE(canvas.Ready());
        // Drawn at its own size, as the icon and toolbar code does.
        dib.DrawBitmap(canvas.DC(), canvas.All(), nullptr);
        if (!c.ok) {
            ExpectEmpty(dib);
            EXPECT_EQ(canvas.At(0, 1), RGB(0x11, 0x22, 0x33)) << "nothing drawn";
            continue;
        }
        EXPECT_EQ(canvas.At(0, 1), RGB(0xFF, 0xFF, 0xFF)) << "the bottom row's run of colour 1";
        EXPECT_EQ(canvas.At(1, 1), RGB(0xFF, 0xFF, 0xFF));
    }
}

// A bitmap stored inside a larger file is read from the file's position.
TEST(PelcDibRead, BitmapInsideALargerFileReadsFromThePosition)
{
    Bytes prefix(1000, 0xA5);
    Bytes picture = Picture24();
    Bytes all = prefix;
    all.insert(all.end(), picture.begin(), picture.end());
    TempFile file(all);

    CFile f(file.Path().c_str(), CFile::modeRead);
    f.Seek(static_cast<LONGLONG>(prefix.size()), CFile::begin);
    DibProbe dib;
    ASSERT_TRUE(dib.Read(&f));
    EXPECT_EQ(dib.GetWidth(), 4u);
    EXPECT_EQ(dib.GetHeight(), 3u);
    EXPECT_EQ(dib.Size(), picture.size() - 14);
    EXPECT_EQ(dib.Block(), Bytes(picture.begin() + 14, picture.end()));
    EXPECT_EQ(f.GetPosition(), all.size());
    // Read leaves the path alone: only CreateDib knows one.
    EXPECT_TRUE(dib.GetPathName().IsEmpty());
}

// Each read replaces what was held; one that fails leaves neither the old
// bitmap nor its palette, and the path of the last successful CreateDib stays.
TEST(PelcDibRead, AFailedReadEmptiesTheObjectPaletteIncluded)
{
    std::vector<std::uint32_t> two = {0x000000, 0xFFFFFF};
    TempFile palettised(BmpFile(InfoDib(8, 1, 1, 0, two, Bytes{0xAA, 0, 0, 0})));
    TempFile plain(Picture24());
    TempFile broken(BmpFile(InfoDib(4, 3, 24, 0, {}, {}), "BA"));

    DibProbe dib;
    ASSERT_TRUE(dib.CreateDib(palettised.Path().c_str()));
    ASSERT_NE(dib.GetPalette(), nullptr);
    HPALETTE first = static_cast<HPALETTE>(dib.GetPalette()->m_hObject);
    HGLOBAL firstBlock = dib.Handle();

    ASSERT_TRUE(dib.CreateDib(plain.Path().c_str()));
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_EQ(GetObjectType(first), 0u);
    // Freed, or its handle taken again by the new block.
    EXPECT_TRUE(GlobalFlags(firstBlock) == GMEM_INVALID_HANDLE || firstBlock == dib.Handle());
    EXPECT_EQ(dib.GetWidth(), 4u);

    ASSERT_TRUE(dib.CreateDib(palettised.Path().c_str()));
    ASSERT_NE(dib.GetPalette(), nullptr);
    HPALETTE second = static_cast<HPALETTE>(dib.GetPalette()->m_hObject);
    EXPECT_FALSE(dib.CreateDib(broken.Path().c_str()));
    ExpectEmpty(dib);
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(std::string(dib.GetPathName()), palettised.Path());

    // A file that cannot be opened changes nothing.
    ASSERT_TRUE(dib.CreateDib(plain.Path().c_str()));
    EXPECT_FALSE(dib.CreateDib("Z:\\no\\such\\folder\\none.bmp"));
    EXPECT_TRUE(dib.IsValid());
    EXPECT_EQ(std::string(dib.GetPathName()), plain.Path());
}

// A file that throws while it is read.
class ThrowingFile : public CFile {
public:
    enum class Throw { File, Memory };
    ThrowingFile(const char* path, Throw what, int nReadsBefore)
        : CFile(path, CFile::modeRead), m_what(what), m_nReadsLeft(nReadsBefore)
    {
    }
    UINT Read(void* lpBuf, UINT nCount) override
    {
        if (m_nReadsLeft-- == 0) {
            if (m_what == Throw::File)
                AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT, "throwing");
            AfxThrowMemoryException();
        }
        return CFile::Read(lpBuf, nCount);
    }

private:
    Throw m_what;
    int m_nReadsLeft;
};

TEST(PelcDibRead, FileExceptionsAreCaughtAndTheFileAborted)
{
    // Large enough (12 KiB of rows) for a block left behind to show in the heap.
    TempFile file(BmpFile(InfoDib(64, 64, 24, 0, {}, Bytes(64 * 64 * 3, 0x44))));
    // Thrown by the framework's own file: reading a file opened for writing.
    {
        pelctest::TraceCapture capture;
        CFile f(file.Path().c_str(), CFile::modeWrite);
        DibProbe dib;
        EXPECT_FALSE(dib.Read(&f));
        ExpectEmpty(dib);
        EXPECT_EQ(f.m_hFile, CFile::hFileNull);
        EXPECT_EQ(DibAsserts(capture), 0u);
    }
    // Thrown at the file header and at the data, after the block was allocated.
    for (int nReadsBefore : {0, 1}) {
        SCOPED_TRACE(nReadsBefore);
        pelctest::TraceCapture capture;
        SIZE_T before = ProcessHeapInUse();
        {
            ThrowingFile f(file.Path().c_str(), ThrowingFile::Throw::File, nReadsBefore);
            DibProbe dib;
            EXPECT_FALSE(dib.Read(&f));
            ExpectEmpty(dib);
            EXPECT_EQ(f.m_hFile, CFile::hFileNull);
        }
        if (HeapCountIsExact()) {
            EXPECT_LE(ProcessHeapInUse(), before + 256);
        }
        EXPECT_EQ(DibAsserts(capture), 0u);
    }
}

// Any other framework exception is reported and passes on, the object emptied.
TEST(PelcDibRead, OtherExceptionsAreReportedAndPassOn)
{
    TempFile file(Picture24());
    std::vector<std::uint32_t> two = {0x000000, 0xFFFFFF};
    TempFile palettised(BmpFile(InfoDib(8, 1, 1, 0, two, Bytes{0xAA, 0, 0, 0})));
    pelctest::TraceCapture capture;
    DibProbe dib;
    ASSERT_TRUE(dib.CreateDib(palettised.Path().c_str()));
    ThrowingFile f(file.Path().c_str(), ThrowingFile::Throw::Memory, 1);
    bool caught = false;
    try {
        dib.Read(&f);
    } catch (CMemoryException* e) {
        caught = true;
        e->Delete();
    }
    EXPECT_TRUE(caught);
    ExpectEmpty(dib);
    EXPECT_EQ(DibAsserts(capture), 1u);
    // The file is the caller's to close.
    EXPECT_NE(f.m_hFile, CFile::hFileNull);
}

// ---------------------------------------------------------------------------
// Drawing

struct DrawCase {
    const char* name;
    CRect clip;
    bool hasTarget;
    CRect target;
    int scale;  // 1 unscaled, 2 doubled; the picture's pixel (x, y) covers a scale x scale square
};

TEST(PelcDibDraw, UnscaledAtItsOwnSizeStretchedOtherwiseAndClipped)
{
    TempFile file(Picture24());
    PelcDib dib;
    ASSERT_TRUE(dib.CreateDib(file.Path().c_str()));
    const COLORREF background = RGB(0x11, 0x22, 0x33);

    const DrawCase cases[] = {
        {"no target: own size at the origin", CRect(0, 0, 20, 20), false, CRect(), 1},
        {"target of its own size, placed", CRect(0, 0, 20, 20), true, CRect(5, 7, 9, 10), 1},
        {"target twice its size", CRect(0, 0, 20, 20), true, CRect(2, 3, 10, 9), 2},
        {"clipped to the left two columns", CRect(0, 0, 2, 20), false, CRect(), 1},
        {"stretched and clipped", CRect(0, 0, 20, 5), true, CRect(0, 0, 8, 6), 2},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20, background);
        ASSERT_TRUE(canvas.Ready());
        CRect target = c.target;
        dib.DrawBitmap(canvas.DC(), c.clip, c.hasTarget ? &target : nullptr);
        CRect placed = c.hasTarget ? c.target : CRect(0, 0, 4, 3);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                COLORREF expect = background;
                if (placed.PtInRect(CPoint(x, y)) && c.clip.PtInRect(CPoint(x, y))) {
                    int px = (x - placed.left) / c.scale, py = (y - placed.top) / c.scale;
                    expect = Ref(kPicture[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)]);
                }
                ASSERT_EQ(canvas.At(x, y), expect) << "at (" << x << ", " << y << ")";
            }
        }
        // The device context keeps the clip region.
        CRect box;
        EXPECT_EQ(canvas.DC()->GetClipBox(&box), SIMPLEREGION);
        EXPECT_EQ(box, c.clip);
    }
}

// Palette bitmaps draw their table's colours: 20 of 256 possible entries, and
// the core header's 3-byte entries at 4 bits.
TEST(PelcDibDraw, ColourTablesGiveTheColours)
{
    std::vector<std::uint32_t> twenty;
    for (std::uint32_t k = 0; k < 20; ++k)
        twenty.push_back(0x0A0B0Cu * k + 0x102030u);
    // 3 x 1 at 8 bits: indices 0, 7, 19 and a pad byte.
    TempFile eight(BmpFile(InfoDib(3, 1, 8, 20, twenty, Bytes{0, 7, 19, 0})));
    std::vector<std::uint32_t> sixteen;
    for (std::uint32_t k = 0; k < 16; ++k)
        sixteen.push_back((k * 16) << 16 | (255 - k * 16) << 8 | (k * 5));
    // 4 x 1 at 4 bits: indices 1, 15, 8, 0.
    TempFile core(BmpFile(CoreDib(4, 1, 4, sixteen, Bytes{0x1F, 0x80, 0, 0})));

    const struct {
        const char* name;
        const TempFile& file;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        {"8 bits, 20 colours used", eight, {twenty[0], twenty[7], twenty[19]}},
        {"core header, 4 bits", core, {sixteen[1], sixteen[15], sixteen[8], sixteen[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PelcDib dib;
        ASSERT_TRUE(dib.CreateDib(c.file.Path().c_str()));
        ASSERT_NE(dib.GetPalette(), nullptr);
        Canvas canvas(8, 2);
        dib.DrawBitmap(canvas.DC(), canvas.All(), nullptr);
        for (std::size_t x = 0; x < c.colours.size(); ++x)
            EXPECT_EQ(canvas.At(static_cast<int>(x), 0), Ref(c.colours[x])) << "x " << x;
        EXPECT_EQ(canvas.At(static_cast<int>(c.colours.size()), 0), RGB(0x11, 0x22, 0x33));
        // The palette was selected for the call only.
        EXPECT_NE(GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PAL), dib.GetPalette()->m_hObject);
    }
}

TEST(PelcDibDraw, AnEmptyObjectOnlySetsTheClip)
{
    PelcDib dib;
    Canvas canvas(6, 6);
    CRect target(0, 0, 6, 6);
    dib.DrawBitmap(canvas.DC(), CRect(1, 1, 3, 4), &target);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(canvas.At(x, y), RGB(0x11, 0x22, 0x33));
    CRect box;
    canvas.DC()->GetClipBox(&box);
    EXPECT_EQ(box, CRect(1, 1, 3, 4));
}

// ---------------------------------------------------------------------------
// SetBitmap

TEST(PelcDibSetBitmap, CopiesWidthTimesHeightBytesOfTheRows)
{
    // 4 x 2 at 8 bits: rows of 4 bytes, so width x height covers both rows.
    std::vector<std::uint32_t> grey(256);
    for (std::uint32_t k = 0; k < 256; ++k)
        grey[k] = k * 0x010101u;
    Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8};
    TempFile file(BmpFile(InfoDib(4, 2, 8, 0, grey, rows)));
    PelcDib dib;
    ASSERT_TRUE(dib.CreateDib(file.Path().c_str()));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 2, 1, 8, nullptr));
    ASSERT_TRUE(dib.SetBitmap(&bitmap));
    Bytes back(8, 0xEE);
    EXPECT_EQ(bitmap.GetBitmapBits(static_cast<DWORD>(back.size()), back.data()), 8u);
    EXPECT_EQ(back, rows);

    PelcDib empty;
    EXPECT_FALSE(empty.SetBitmap(&bitmap));
}

// An RLE bitmap holds fewer bytes than width x height: only those are copied.
TEST(PelcDibSetBitmap, NeverCopiesMoreThanTheBlockHolds)
{
    std::vector<std::uint32_t> grey(256);
    for (std::uint32_t k = 0; k < 256; ++k)
        grey[k] = k * 0x010101u;
    // 8 x 8 at RLE8: "8 pixels of 5", end of line, ... end of bitmap: 4 bytes held.
    Bytes codes = {8, 5, 0, 1};
    Writer w;
    w.U32(40).U32(8).U32(8).U16(1).U16(8).U32(1).U32(static_cast<std::uint32_t>(codes.size()));
    w.U32(0).U32(0).U32(0).U32(0);
    for (std::uint32_t c : grey)
        w.U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF).U8(0);
    w.Add(codes);
    TempFile file(BmpFile(w.Take()));
    PelcDib dib;
    ASSERT_TRUE(dib.CreateDib(file.Path().c_str()));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 8, nullptr));
    ASSERT_TRUE(dib.SetBitmap(&bitmap));
    Bytes back(64, 0xEE);
    bitmap.GetBitmapBits(64, back.data());
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 4), codes);
    EXPECT_EQ(Bytes(back.begin() + 4, back.end()), Bytes(60, 0)) << "bytes from beyond the block";
}

// ---------------------------------------------------------------------------
// The saved block

Bytes StringRecord(const std::string& s)
{
    Bytes b = Le32(static_cast<std::uint32_t>(s.size() + 1));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes SavedBlock(PelcDib& dib)
{
    if (!dib.DoSaveAll())
        return {};
    const unsigned char* p = static_cast<const unsigned char*>(dib.GetBuf());
    return p != nullptr ? Bytes(p, p + dib.GetSizeUsed()) : Bytes{};
}

BOOL RestoreBlock(PelcDib& dib, Bytes block)
{
    return dib.RestoreFrom(block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
}

TEST(PelcDibSave, TheEmptyObjectsNineBytes)
{
    PelcDib dib;
    EXPECT_EQ(dib.SizeRequired(), 9);
    Bytes block = SavedBlock(dib);
    EXPECT_EQ(block, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    pelctest::TraceCapture capture;
    DibProbe back;
    EXPECT_TRUE(RestoreBlock(back, block));
    ExpectEmpty(back);
    EXPECT_TRUE(back.GetPathName().IsEmpty());
    EXPECT_EQ(DibAsserts(capture), 0u);
}

// Path record, size, packed DIB; restored from the block alone (the file is
// gone), palette rebuilt.
TEST(PelcDibSave, AFullObjectByteForByteAndBack)
{
    std::vector<std::uint32_t> twenty;
    for (std::uint32_t k = 0; k < 20; ++k)
        twenty.push_back(0x030507u * k);
    Bytes fileBytes = BmpFile(InfoDib(5, 3, 8, 20, twenty, Bytes(24, 9)));
    Bytes dibBytes(fileBytes.begin() + 14, fileBytes.end());
    std::string path;
    Bytes block;
    {
        TempFile file(fileBytes);
        path = file.Path();
        PelcDib dib;
        ASSERT_TRUE(dib.CreateDib(path.c_str()));
        block = SavedBlock(dib);
    }
    EXPECT_EQ(block, Cat({StringRecord(path), Le32(static_cast<std::uint32_t>(dibBytes.size())), dibBytes}));

    DibProbe back;
    ASSERT_TRUE(RestoreBlock(back, block));
    EXPECT_TRUE(back.IsValid());
    EXPECT_EQ(std::string(back.GetPathName()), path);
    EXPECT_EQ(back.Block(), dibBytes);
    EXPECT_EQ(back.GetWidth(), 5u);
    ASSERT_NE(back.GetPalette(), nullptr);
    EXPECT_EQ(back.GetPalette()->GetEntryCount(), 20);
    EXPECT_EQ(Rgb(EntriesOf(back.GetPalette())[19]), twenty[19]);
    // And it saves the same block again.
    EXPECT_EQ(SavedBlock(back), block);
}

// Restores that cannot take their data from the block: the path, when there
// is one, brings the bitmap back from the file; the result says whether the
// block itself was read whole.
TEST(PelcDibSave, RestoresThatFallBackOnThePath)
{
    TempFile file(Picture24());
    Bytes dibBytes = Picture24();
    dibBytes.erase(dibBytes.begin(), dibBytes.begin() + 14);
    Bytes brokenDib = dibBytes;
    brokenDib[0] = 13;  // a header size the reader refuses
    const std::uint32_t n = static_cast<std::uint32_t>(dibBytes.size());

    const struct {
        const char* name;
        Bytes block;
        bool result;
        bool heldAfter;
    } cases[] = {
        {"path and no data", Cat({StringRecord(file.Path()), Le32(0)}), true, true},
        {"path of a missing file and no data", Cat({StringRecord("Z:\\no\\such.bmp"), Le32(0)}), true, false},
        {"data the reader refuses, with a path", Cat({StringRecord(file.Path()), Le32(n), brokenDib}), true, true},
        {"data the reader refuses, no path", Cat({StringRecord(""), Le32(n), brokenDib}), true, false},
        {"size beyond the block, with a path",
         Cat({StringRecord(file.Path()), Le32(n + 1), dibBytes}), false, true},
        {"size beyond the block, no path", Cat({StringRecord(""), Le32(0xFFFFFFF0u), dibBytes}), false, false},
        {"block ends inside the size", Cat({StringRecord(""), Bytes{76, 0}}), false, false},
        {"block ends inside the path", Bytes{20, 0, 0, 0, 'C', ':'}, false, false},
        {"nothing at all", Bytes{}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pelctest::TraceCapture capture;
        SIZE_T before = ProcessHeapInUse();
        {
            DibProbe dib;
            EXPECT_EQ(RestoreBlock(dib, c.block) != FALSE, c.result);
            EXPECT_EQ(dib.IsValid() != FALSE, c.heldAfter);
            if (c.heldAfter) {
                EXPECT_EQ(dib.Block(), dibBytes);
                EXPECT_EQ(std::string(dib.GetPathName()), file.Path());
            } else {
                ExpectEmpty(dib);
            }
        }
        if (HeapCountIsExact()) {
            EXPECT_LE(ProcessHeapInUse(), before + 256);
        }
        EXPECT_EQ(DibAsserts(capture), 0u);
    }
}

// A PelcDib inside another object's block: as a part of an owner (SaveInto
// and RestoreFrom in the owner's own fields) and as the base of a subclass with
// a field of its own. The whole block comes back; a block cut anywhere fails,
// and no field after the cut is read from inside the bitmap's bytes.
Bytes BlockOf(const PelcBuffer& b)
{
    const unsigned char* p = static_cast<const unsigned char*>(b.GetBuf());
    return p != nullptr ? Bytes(p, p + b.GetSizeUsed()) : Bytes{};
}

class DibOwner : public PelcBuffer {
public:
    int m_nHead = 0;
    DibProbe m_dib;
    int m_nTail = 0;

protected:
    BOOL SaveAll() override
    {
        Save(&m_nHead, sizeof m_nHead);
        m_dib.SaveInto(this);
        return Save(&m_nTail, sizeof m_nTail);
    }
    BOOL RestoreAll() override
    {
        Restore(&m_nHead, sizeof m_nHead);
        m_dib.RestoreFrom(this);
        return Restore(&m_nTail, sizeof m_nTail);
    }
};

class DibWithTail : public DibProbe {
public:
    int m_nTail = 0;
    BOOL SaveAll() override
    {
        PelcDib::SaveAll();
        return Save(&m_nTail, sizeof m_nTail);
    }
    BOOL RestoreAll() override
    {
        PelcDib::RestoreAll();
        return Restore(&m_nTail, sizeof m_nTail);
    }
};

TEST(PelcDibSave, InsideAnotherBlockWholeAndCut)
{
    // Read through a CFile, so that no path is kept and nothing is read again from a file.
    std::vector<std::uint32_t> two = {0x000000, 0x282828};
    TempFile file(BmpFile(InfoDib(8, 4, 8, 2, two, Bytes(32, 1))));
    CFile in(file.Path().c_str(), CFile::modeRead);
    DibOwner owner;
    ASSERT_TRUE(owner.m_dib.Read(&in));
    in.Close();
    owner.m_nHead = 0x1234;
    owner.m_nTail = 0x7E57;
    ASSERT_TRUE(owner.DoSaveAll());
    const Bytes ownerBlock = BlockOf(owner);
    const Bytes dibBytes = owner.m_dib.Block();
    ASSERT_EQ(ownerBlock.size(), 4 + 5 + 4 + dibBytes.size() + 4);

    DibWithTail sub;
    in.Open(file.Path().c_str(), CFile::modeRead);
    ASSERT_TRUE(sub.Read(&in));
    in.Close();
    sub.m_nTail = 0x7E57;
    ASSERT_TRUE(sub.DoSaveAll());
    const Bytes subBlock = BlockOf(sub);
    ASSERT_EQ(subBlock.size(), 5 + 4 + dibBytes.size() + 4);

    const std::size_t n = dibBytes.size();
    // Bytes cut from the end: inside the tail, the tail and one data byte, the
    // middle of the data (the bitmap's rows hold 0x01 and its table 0x28), all
    // data, inside the size, inside the path record.
    const std::size_t cuts[] = {0, 1, 3, 4, 5, 10, 4 + n / 2, 4 + n - 1, 4 + n, 4 + n + 2, 4 + n + 4 + 3};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        pelctest::TraceCapture capture;
        const bool whole = cut == 0;
        const bool dibWhole = cut <= 4;

        Bytes a(ownerBlock.begin(), ownerBlock.end() - static_cast<std::ptrdiff_t>(cut));
        DibOwner ownerBack;
        ownerBack.m_nTail = -1;
        EXPECT_EQ(ownerBack.RestoreFrom(a.data(), static_cast<int>(a.size())) != FALSE, whole);
        EXPECT_EQ(ownerBack.m_nHead, 0x1234);
        EXPECT_EQ(ownerBack.m_nTail, whole ? 0x7E57 : -1) << "never read from inside the bitmap";
        EXPECT_EQ(ownerBack.m_dib.IsValid() != FALSE, dibWhole);
        if (dibWhole) {
            EXPECT_EQ(ownerBack.m_dib.Block(), dibBytes);
        }

        Bytes b(subBlock.begin(), subBlock.end() - static_cast<std::ptrdiff_t>(cut));
        DibWithTail subBack;
        subBack.m_nTail = -1;
        EXPECT_EQ(subBack.RestoreFrom(b.data(), static_cast<int>(b.size())) != FALSE, whole);
        EXPECT_EQ(subBack.m_nTail, whole ? 0x7E57 : -1);
        EXPECT_EQ(subBack.IsValid() != FALSE, dibWhole);
        EXPECT_EQ(DibAsserts(capture), 0u);
    }
}

// Restoring into an object that holds a bitmap is reported; the restored one
// replaces it.
TEST(PelcDibSave, RestoringIntoAFullObjectIsReported)
{
    TempFile file(Picture24());
    PelcDib source;
    ASSERT_TRUE(source.CreateDib(file.Path().c_str()));
    Bytes block = SavedBlock(source);

    std::vector<std::uint32_t> two = {0x000000, 0xFFFFFF};
    TempFile palettised(BmpFile(InfoDib(8, 1, 1, 0, two, Bytes{0xAA, 0, 0, 0})));
    DibProbe dib;
    ASSERT_TRUE(dib.CreateDib(palettised.Path().c_str()));
    HGLOBAL old = dib.Handle();
    pelctest::TraceCapture capture;
    EXPECT_TRUE(RestoreBlock(dib, block));
    EXPECT_EQ(DibAsserts(capture), 1u);
    EXPECT_TRUE(GlobalFlags(old) == GMEM_INVALID_HANDLE || old == dib.Handle());
    EXPECT_EQ(dib.GetWidth(), 4u);
    EXPECT_EQ(dib.GetPalette(), nullptr);
}

}  // namespace
