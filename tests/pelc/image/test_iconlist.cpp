// The icon list: icons named by a file and their numbers, brought to the
// list's image size, read back by drawing the list's images.
// Covers: 32 x 32 lists taking icons unchanged; 16 x 16 lists taking the
// icon's top-left quarter on the grey cell, magenta turned transparent; words
// that are not numbers skipped; numbers not found and empty lists traced as
// they stand; a text with only a file name; the predefined icons when the file
// cannot be mapped; the list outliving the object; real executables and
// libraries (the shared corpus), mapped as data without running them.
#include <pelc.h>
#include <gtest/gtest.h>

#include "iconmodule.h"
#include "support/tempfile.h"
#include "support/tracecapture.h"
#include "test_strip_ids.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(0x5C, 0x5C, 0x5C);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The shared corpus folder of kind ("pe", "ico"), found by walking up from the
// program's folder; empty when there is none.
std::string CorpusDir(const char* kind)
{
    std::string dir = ProgramPath();
    for (;;) {
        size_t slash = dir.find_last_of("\\/");
        if (slash == std::string::npos)
            return {};
        dir.resize(slash);
        std::string candidate = dir + "\\shared\\corpus\\" + kind;
        DWORD attributes = GetFileAttributesA(candidate.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return candidate;
    }
}

// Image nImage of the list drawn transparently on white, as COLORREFs.
class Drawn {
public:
    Drawn(HIMAGELIST hList, int nImage)
    {
        ImageList_GetIconSize(hList, &m_cx, &m_cy);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = m_cx;
        bi.bmiHeader.biHeight = -m_cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP hbm = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(hdc, hbm);
        RECT all{0, 0, m_cx, m_cy};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        m_drawn = ImageList_Draw(hList, nImage, hdc, 0, 0, ILD_TRANSPARENT) != FALSE;
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        m_pixels.assign(p, p + static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
        SelectObject(hdc, old);
        DeleteObject(hbm);
        DeleteDC(hdc);
    }
    bool Drawn_() const { return m_drawn; }
    COLORREF At(int x, int y) const
    {
        uint32_t v = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_cx = 0;
    int m_cy = 0;
    bool m_drawn = false;
    std::vector<uint32_t> m_pixels;
};

// A list of cx x cy masked images holding one first image (a white cell).
void CreateWithFirstImage(CImageList& list, int cx, int cy)
{
    ASSERT_TRUE(list.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 4));
    CClientDC screen(static_cast<HWND>(nullptr));
    CBitmap first;
    ASSERT_TRUE(first.CreateCompatibleBitmap(&screen, cx, cy));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap* old = mem.SelectObject(&first);
    mem.FillSolidRect(0, 0, cx, cy, kWhite);
    mem.SelectObject(old);
    ASSERT_EQ(list.Add(&first, CLR_NONE), 0);
}

class IconList : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = ProgramPath();
        ASSERT_EQ(m_program.find_first_of(" ,"), std::string::npos)
            << "the program's path has a space or a comma and cannot be named in the text: " << m_program;
    }
    std::string IconText(const char* numbers) const { return m_program + " " + numbers; }

    std::string m_program;
    pelctest::TraceCapture m_trace;
};

TEST_F(IconList, LargeIconsAreAddedUnchanged)
{
    PelcIconList list;
    CreateWithFirstImage(list, 32, 32);
    EXPECT_TRUE(list.AddExtImages(IconText("101,102 x 103").c_str()));
    EXPECT_TRUE(m_trace.Lines().empty());
    ASSERT_EQ(list.GetImageCount(), 4) << "101, 102 and 103 after the first image; x is skipped";

    Drawn quarters(list, 1);
    ASSERT_TRUE(quarters.Drawn_());
    EXPECT_EQ(quarters.At(2, 2), kWhite) << "the icon's transparent band";
    EXPECT_EQ(quarters.At(12, 2), kMagenta) << "an opaque magenta pixel stays: the icon's own mask decides";
    EXPECT_EQ(quarters.At(12, 12), kRed);
    EXPECT_EQ(quarters.At(24, 24), kBlue) << "the whole icon, not a quarter";
    EXPECT_EQ(Drawn(list, 2).At(16, 16), kGreen);
    EXPECT_EQ(Drawn(list, 3).At(16, 16), kYellow);
}

TEST_F(IconList, SmallListsTakeTheTopLeftOfTheIconOnGrey)
{
    PelcIconList list;
    CreateWithFirstImage(list, 16, 16);
    EXPECT_TRUE(list.AddExtImages(IconText("101 102").c_str()));
    EXPECT_TRUE(m_trace.Lines().empty());
    ASSERT_EQ(list.GetImageCount(), 3);

    Drawn quarters(list, 1);
    ASSERT_TRUE(quarters.Drawn_());
    EXPECT_EQ(quarters.At(2, 2), kGrey) << "the icon's transparent part shows the grey cell, which stays";
    EXPECT_EQ(quarters.At(7, 15), kGrey);
    EXPECT_EQ(quarters.At(8, 0), kWhite) << "magenta is the list's transparent colour";
    EXPECT_EQ(quarters.At(15, 7), kWhite);
    EXPECT_EQ(quarters.At(8, 8), kRed) << "drawn at its standard size, not scaled";
    EXPECT_EQ(quarters.At(15, 15), kRed) << "cut at the cell's edge: no blue";
    EXPECT_EQ(Drawn(list, 2).At(15, 15), kGreen);
}

TEST_F(IconList, MissingNumbersAndEmptyListsAreTraced)
{
    struct Case {
        const char* numbers;
        bool withFirstImage;
        int added;
        std::vector<std::string> traces;
    };
    const std::string program = m_program;
    const Case cases[] = {
        {"101 150 102", true, 2, {"ERROR: icon 150 not found in " + program + "!\n"}},
        {"150,,70000", true, 0,
         {"ERROR: icon 150 not found in " + program + "!\n", "ERROR: icon 70000 not found in " + program + "!\n"}},
        {"", true, 0, {}},
        {"x y, z", true, 0, {}},
        {"101,102", false, 0,
         {"SEVERE WARNING: icon not added to image list!\n", "SEVERE WARNING: icon not added to image list!\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        m_trace.Clear();
        PelcIconList list;
        if (c.withFirstImage)
            CreateWithFirstImage(list, 16, 16);
        else
            ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
        const int before = list.GetImageCount();
        EXPECT_TRUE(list.AddExtImages(IconText(c.numbers).c_str()));
        EXPECT_EQ(list.GetImageCount() - before, c.added);
        EXPECT_EQ(m_trace.Lines(), c.traces);
    }
}

TEST_F(IconList, NumbersAreTakenModulo65536)
{
    PelcIconList list;
    CreateWithFirstImage(list, 32, 32);
    EXPECT_TRUE(list.AddExtImages(IconText("65637").c_str()));  // 65536 + 101
    EXPECT_TRUE(m_trace.Lines().empty());
    ASSERT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(Drawn(list, 1).At(24, 24), kBlue);
}

TEST_F(IconList, WithoutAListNothingIsAdded)
{
    PelcIconList list;
    EXPECT_TRUE(list.AddExtImages(IconText("101").c_str()));
    EXPECT_EQ(m_trace.Lines(), std::vector<std::string>{"SEVERE WARNING: icon not added to image list!\n"});
    m_trace.Clear();
    EXPECT_TRUE(list.AddExtImages(nullptr));
    EXPECT_TRUE(list.AddExtImages(""));
    EXPECT_TRUE(list.AddExtImages(" , "));
    EXPECT_TRUE(m_trace.Lines().empty());
}

TEST_F(IconList, UnmappableFileFallsBackToPredefinedIcons)
{
    PelcIconList list;
    CreateWithFirstImage(list, 32, 32);
    // 32512 is the predefined application icon.
    EXPECT_TRUE(list.AddExtImages("no-such-file-here.dll 32512 101"));
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(m_trace.Lines(), std::vector<std::string>{"ERROR: icon 101 not found in no-such-file-here.dll!\n"});
}

TEST_F(IconList, DestructorLeavesTheListAlive)
{
    HIMAGELIST hList = nullptr;
    {
        PelcIconList list;
        CreateWithFirstImage(list, 16, 16);
        list.AddExtImages(IconText("102").c_str());
        hList = list.GetSafeHandle();
    }
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(hList), 2) << "the list is still usable";
    EXPECT_EQ(Drawn(hList, 1).At(8, 8), kGreen);
    EXPECT_TRUE(ImageList_Destroy(hList));
}

// A library file written for one test, deleted afterwards: true when it holds
// the bytes and its path has no space or comma, so that it can be named in the
// icon list text.
bool WriteModule(pelctest::TempFile& file, const std::vector<unsigned char>& bytes)
{
    return file.Write(bytes) && file.Path().find_first_of(" ,") == std::string::npos;
}

// A small library with two icon groups, intact and broken in each way the
// system's loader would follow outside the file: a broken group is not found,
// the other still loads, and nothing is read outside the mapping.
TEST_F(IconList, BrokenLibrariesNeverReachTheLoader)
{
    for (const iconmodule::Breakage& breakage : iconmodule::Breakages()) {
        SCOPED_TRACE(breakage.name);
        iconmodule::Module m = iconmodule::Build();
        breakage.apply(m);
        pelctest::TempFile file("ico");
        ASSERT_TRUE(WriteModule(file, m.bytes)) << file.Path();
        m_trace.Clear();
        PelcIconList list;
        CreateWithFirstImage(list, 32, 32);
        EXPECT_TRUE(list.AddExtImages((file.Path() + " 101 102").c_str()));
        std::vector<std::string> traces;
        std::vector<COLORREF> colours;
        if (breakage.group101)
            colours.push_back(kRed);
        else
            traces.push_back("ERROR: icon 101 not found in " + file.Path() + "!\n");
        if (breakage.group102)
            colours.push_back(kGreen);
        else
            traces.push_back("ERROR: icon 102 not found in " + file.Path() + "!\n");
        EXPECT_EQ(m_trace.Lines(), traces);
        ASSERT_EQ(list.GetImageCount(), 1 + static_cast<int>(colours.size()));
        for (size_t k = 0; k < colours.size(); ++k)
            EXPECT_EQ(Drawn(list, static_cast<int>(k) + 1).At(16, 16), colours[k]);
        ImageList_Destroy(list.Detach());
        EXPECT_TRUE(DeleteFileA(file.Path().c_str())) << "the file is no longer mapped";
    }
}

// Bytes of the process's address space in use (reserved or committed).
unsigned long long AddressSpaceInUse()
{
    SYSTEM_INFO si{};
    GetSystemInfo(&si);
    unsigned long long used = 0;
    const char* p = static_cast<const char*>(si.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION m{};
    while (p < si.lpMaximumApplicationAddress && VirtualQuery(p, &m, sizeof m) == sizeof m && m.RegionSize > 0) {
        if (m.State != MEM_FREE)
            used += m.RegionSize;
        p = static_cast<const char*>(m.BaseAddress) + m.RegionSize;
    }
    return used;
}

// Each call maps the file for itself and releases it again: a thousand calls
// take no more address space than a few.
TEST_F(IconList, RepeatedCallsReleaseWhatTheyMap)
{
    pelctest::TempFile file("ico");
    ASSERT_TRUE(WriteModule(file, iconmodule::Build().bytes)) << file.Path();
    const std::string text = file.Path() + " 101 102";
    auto addOnce = [&text] {
        PelcIconList list;
        CreateWithFirstImage(list, 32, 32);
        list.AddExtImages(text.c_str());
        const int count = list.GetImageCount();
        ImageList_Destroy(list.Detach());
        return count;
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(addOnce(), 3);
    const unsigned long long before = AddressSpaceInUse();
    int added = 0;
    for (int i = 0; i < 1000; ++i)
        added += addOnce() - 1;
    const unsigned long long after = AddressSpaceInUse();
    EXPECT_EQ(added, 2000);
    EXPECT_LT(after, before + 4u * 1024 * 1024) << "grew by " << (after - before) / 1024 << " KB";
    EXPECT_TRUE(m_trace.Lines().empty());
}

// Executables and libraries made elsewhere. Each is mapped as a data file, so
// its code never runs and it never appears among the loaded modules.
TEST_F(IconList, CorpusExecutablesAndLibraries)
{
    const std::string pe = CorpusDir("pe");
    if (pe.empty())
        GTEST_SKIP() << "no shared/corpus/pe above " << m_program;
    struct Case {
        const char* file;
        const char* numbers;
        int added;
        size_t traces;
    };
    const Case cases[] = {
        {"Demo.dll", "103", 1, 0},          // one 48 x 48 image, brought to the standard size
        {"Demo64.dll", "103 1", 1, 1},      // 1 is an image, not an icon group
        {"rh.exe", "1", 1, 0},              // a group of twelve images
        {"noicon\\vs32.exe", "1", 0, 1},    // no icon resources
        {"noicon\\vs0.exe", "1", 0, 1},     // no resource directory at all
        {"bad\\invalid_rsrc.exe", "1 2", -1, 0},  // a broken directory: anything but a crash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_trace.Clear();
        PelcIconList list;
        CreateWithFirstImage(list, 16, 16);
        const std::string path = pe + "\\" + c.file;
        ASSERT_EQ(path.find_first_of(" ,"), std::string::npos) << path;
        EXPECT_TRUE(list.AddExtImages((path + " " + c.numbers).c_str()));
        if (c.added >= 0) {
            EXPECT_EQ(list.GetImageCount() - 1, c.added);
            EXPECT_EQ(m_trace.Lines().size(), c.traces);
        }
        const char* base = std::strrchr(c.file, '\\');
        EXPECT_EQ(GetModuleHandleA(base ? base + 1 : c.file), nullptr) << "mapped as data, not loaded";
    }
}

TEST_F(IconList, IconFilesAreNotModules)
{
    const std::string ico = CorpusDir("ico");
    if (ico.empty())
        GTEST_SKIP() << "no shared/corpus/ico above " << m_program;
    PelcIconList list;
    CreateWithFirstImage(list, 16, 16);
    const std::string path = ico + "\\icon.ico";
    EXPECT_TRUE(list.AddExtImages((path + " 1").c_str()));
    EXPECT_EQ(list.GetImageCount(), 1);
    EXPECT_EQ(m_trace.Lines(), std::vector<std::string>{"ERROR: icon 1 not found in " + path + "!\n"});
}

}  // namespace
