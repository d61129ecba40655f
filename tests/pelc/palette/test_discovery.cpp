// Discovery of the tools registered under HKEY_CLASSES_ROOT, with real keys
// imported from a .reg file: which keys make records and with what, the trace
// lines of the walk, the launch kinds, keys with long names, blank images.
#include <afx/core/afxdiag.h>
#include <gtest/gtest.h>
#include <pelc/image/pelcdib.h>
#include <pelc/palette/pelctai.h>
#include <pelc/palette/pelctp.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "palettetest.h"
#include "support/tracecapture.h"

namespace {

using namespace palettetest;
using Lines = std::vector<std::string>;

// A palette that takes this process's test keys as its tools.
class TestPalette : public PelcToolPalette {
public:
    explicit TestPalette(bool bAcceptTools = true) : m_bAcceptTools(bAcceptTools) {}
    // A palette without a window holds its records until here.
    ~TestPalette() override { DropRecords(); }
    BOOL IsToolPaletteApp(char* lpszKey) override
    {
        return m_bAcceptTools && std::strncmp(lpszKey, KeyPrefix().c_str(), KeyPrefix().size()) == 0;
    }
    int Count() const { return static_cast<int>(m_arrApps.GetSize()); }
    PelcToolAppInfo* Find(const std::string& key) const
    {
        for (int i = 0; i < Count(); ++i)
            if (key == GetInfo(i)->GetIntName())
                return GetInfo(i);
        return nullptr;
    }
    void DropRecords()
    {
        for (INT_PTR i = 0; i < m_arrApps.GetSize(); ++i)
            delete static_cast<PelcToolAppInfo*>(m_arrApps[i]);
        m_arrApps.RemoveAll();
    }
    static BOOL DefIcon(const PelnString& clsid, CString* pIcon) { return GetDefIcon(clsid, pIcon); }

private:
    bool m_bAcceptTools;
};

// The lines of the walk that concern this process's keys.
Lines OwnLines(const Lines& all)
{
    Lines own;
    for (const std::string& line : all)
        if (line.find(KeyPrefix()) != std::string::npos || line.rfind("WARNING: server_type", 0) == 0)
            own.push_back(line);
    return own;
}

const char kClsid[] = "{0B2F3A44-1C5D-4E6F-8A9B-0C1D2E3F4A5B}";
const GUID kGuid = {0x0b2f3a44, 0x1c5d, 0x4e6f, {0x8a, 0x9b, 0x0c, 0x1d, 0x2e, 0x3f, 0x4a, 0x5b}};

struct Expected {
    const char* key;  // without the prefix
    bool found;
    PelcToolExecLevel level;
    bool image;
};

TEST(Discovery, EachKeyIsTakenOrDroppedByItsEntries)
{
    ProductHome home;
    const std::string P = KeyPrefix();
    const std::string tool = ArgTool();
    const std::string longName = P + std::string(90, 'L');
    const std::vector<ToolKey> keys = {
        {P + "A_exec", "Exec tool", "EXEC", nullptr, tool, nullptr},
        {P + "B_ole", "OLE tool", nullptr, kClsid, tool, nullptr},
        {P + "C_ole_no_clsid", "OLE tool", nullptr, nullptr, tool, nullptr},
        {P + "D_lower_exec", "Lower", "exec", nullptr, tool, nullptr},
        {P + "E_lower_exec_clsid", "Lower", "exec", kClsid, tool, nullptr},
        {P + "F_bad_clsid", "Bad", "OLE_AUTOMATION", "{not-a-class}", tool, nullptr},
        {P + "G_no_server", "No server", "EXEC", nullptr, "", nullptr},
        {P + "H_no_description", nullptr, "EXEC", nullptr, tool, nullptr},
        {P + "I_params", "Params", "EXEC_PARAMS", nullptr, tool + " -x 1", nullptr},
        {P + "J_bitmap", "Bitmap", "EXEC", nullptr, tool, nullptr},
        {longName, "Long", "EXEC", nullptr, tool, nullptr},
        {P + "M_after_long", "After", "EXEC", nullptr, tool, nullptr},
        {"." + P + "dot", "Dot", "EXEC", nullptr, tool, nullptr},
        {P + "N_quoted", "Quoted", "EXEC", nullptr, "\"" + tool + "\"", nullptr},
    };
    const std::string bitmap = Picture("tool_magenta.bmp");
    std::vector<ToolKey> withIcon = keys;
    withIcon[9].icon = bitmap.c_str();
    ToolRegistration registration(withIcon);
    ASSERT_TRUE(registration.Valid()) << "reg import failed";

    pelctest::TraceCapture trace;
    TestPalette palette;
    palette.FindToolPaletteApps();

    const Expected expected[] = {
        {"A_exec", true, PelcToolExec, true},
        {"B_ole", true, PelcToolOleAutomation, true},
        {"C_ole_no_clsid", false, PelcToolOleAutomation, false},
        {"D_lower_exec", false, PelcToolOleAutomation, false},
        {"E_lower_exec_clsid", true, PelcToolOleAutomation, true},
        {"F_bad_clsid", false, PelcToolOleAutomation, false},
        {"G_no_server", false, PelcToolExec, false},
        {"H_no_description", false, PelcToolExec, false},
        // The image comes from the program the launch would run: unquoted
        // parameters make the whole text a program that does not exist; a
        // quoted program has its own icon.
        {"I_params", true, PelcToolExecParams, false},
        {"J_bitmap", true, PelcToolExec, true},
        {"M_after_long", true, PelcToolExec, true},
        {"N_quoted", true, PelcToolExec, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        PelcToolAppInfo* pInfo = palette.Find(P + e.key);
        ASSERT_EQ(pInfo != nullptr, e.found);
        if (pInfo == nullptr)
            continue;
        EXPECT_EQ(pInfo->GetExecLevel(), e.level);
        EXPECT_STREQ(pInfo->GetMessage(), (P + e.key).c_str());
        EXPECT_EQ(pInfo->HasImage() != FALSE, e.image);
    }
    // A key name of 80 characters or more neither ends the walk nor is lost.
    ASSERT_NE(palette.Find(longName), nullptr);
    EXPECT_EQ(palette.Count(), 8);

    PelcToolAppInfo* pExec = palette.Find(P + "A_exec");
    EXPECT_STREQ(pExec->GetPath(), tool.c_str());
    EXPECT_STREQ(pExec->GetTip(), "Exec tool");
    EXPECT_EQ(IconColour(pExec->GetIcon()), kArgToolColour);
    EXPECT_TRUE(IsEqualGUID(palette.Find(P + "B_ole")->GetCLSID(), kGuid));
    EXPECT_TRUE(IsEqualGUID(palette.Find(P + "E_lower_exec_clsid")->GetCLSID(), kGuid));
    EXPECT_STREQ(palette.Find(P + "I_params")->GetPath(), (tool + " -x 1").c_str());
    EXPECT_STREQ(palette.Find(P + "N_quoted")->GetPath(), tool.c_str());
    PelcToolAppInfo* pBitmap = palette.Find(P + "J_bitmap");
    ASSERT_NE(pBitmap->GetDib(), nullptr);
    EXPECT_EQ(pBitmap->GetIcon(), nullptr);
    EXPECT_STREQ(pBitmap->GetDib()->GetPathName(), bitmap.c_str());

    // Every key is traced (the extension key excepted), and each unknown launch kind is warned of.
    Lines lines = OwnLines(trace.Lines());
    Lines expectedLines;
    for (const ToolKey& k : keys)
        if (k.name[0] != '.')
            expectedLines.push_back("key = " + k.name + " \n");
    expectedLines.push_back("WARNING: server_type 'exec' unknown; ignored\n");
    expectedLines.push_back("WARNING: server_type 'exec' unknown; ignored\n");
    std::sort(lines.begin(), lines.end());
    std::sort(expectedLines.begin(), expectedLines.end());
    EXPECT_EQ(lines, expectedLines);

    // A second walk appends every tool again.
    palette.FindToolPaletteApps();
    EXPECT_EQ(palette.Count(), 16);
}

TEST(Discovery, APaletteThatTakesNoKeysFindsNothingButTracesEveryKey)
{
    const std::string P = KeyPrefix();
    ToolRegistration registration({{P + "only", "Only", "EXEC", nullptr, ArgTool(), nullptr}});
    ASSERT_TRUE(registration.Valid());
    pelctest::TraceCapture trace;
    TestPalette palette(false);
    palette.FindToolPaletteApps();
    EXPECT_EQ(palette.Count(), 0);
    EXPECT_EQ(OwnLines(trace.Lines()), (Lines{"key = " + P + "only \n"}));
}

TEST(Discovery, RecordsWithoutAnImageAreDroppedOnlyWhenBlankIconsAreRefused)
{
    ProductHome home;
    const std::string P = KeyPrefix();
    // The image test fails on a program path with parameters (the whole text names no file).
    ToolRegistration registration({{P + "blank", "Blank", "EXEC", nullptr, ArgTool() + " -x", nullptr},
                                   {P + "image", "Image", "EXEC", nullptr, ArgTool(), nullptr}});
    ASSERT_TRUE(registration.Valid());
    for (BOOL bAllow : {TRUE, FALSE}) {
        SCOPED_TRACE(bAllow);
        TestPalette palette;
        EXPECT_TRUE(palette.BlankIconsAllowed());
        palette.AllowBlankIcon(bAllow);
        EXPECT_EQ(palette.BlankIconsAllowed(), bAllow);
        palette.FindToolPaletteApps();
        ASSERT_NE(palette.Find(P + "image"), nullptr);
        EXPECT_EQ(palette.Find(P + "blank") != nullptr, bAllow != FALSE);
        if (bAllow) {
            EXPECT_FALSE(palette.Find(P + "blank")->HasImage());
        }
    }
}

// Entries no installer of ours writes: texts far longer than any buffer of a
// fixed size, values of other types, a class identifier of junk, a bitmap
// file cut short. Each tool is read as far as its entries allow, or dropped.
TEST(Discovery, HostileEntriesAreReadWholeOrDropTheirTool)
{
    ProductHome home;
    TempFolder files("pelc-hostile");
    const std::string P = KeyPrefix();
    const std::string longText(10000, 'd');
    const std::string longServer = "C:\\" + std::string(3000, 's') + ".exe";
    const std::string cut = files.Path() + "\\cut.bmp";
    ASSERT_TRUE(WriteFileText(cut, std::string("BM\x36\x0C\0\0\0\0\0\0\x36\0\0\0\x28\0", 16)));
    std::string text = "REGEDIT4\r\n";
    auto key = [&](const std::string& name, const std::string& value) {
        text += "\r\n[HKEY_CLASSES_ROOT\\" + name + "]\r\n" + value + "\r\n";
    };
    key(P + "long_texts", "@=" + pelctest::RegString(longText));
    key(P + "long_texts\\server_type", "@=\"EXEC\"");
    key(P + "long_texts\\protocol\\StdFileEditing\\server", "@=" + pelctest::RegString(longServer));
    key(P + "dword_description", "@=dword:00000001");
    key(P + "dword_description\\server_type", "@=\"EXEC\"");
    key(P + "dword_description\\protocol\\StdFileEditing\\server", "@=" + pelctest::RegString(ArgTool()));
    key(P + "binary_type", "@=\"Binary\"");
    key(P + "binary_type\\server_type", "@=hex:45,58,45,43");
    key(P + "binary_type\\CLSID", "@=" + pelctest::RegString(std::string(1000, '{')));
    key(P + "binary_type\\protocol\\StdFileEditing\\server", "@=" + pelctest::RegString(ArgTool()));
    key(P + "cut_bitmap", "@=\"Cut\"");
    key(P + "cut_bitmap\\server_type", "@=\"EXEC\"");
    key(P + "cut_bitmap\\protocol\\StdFileEditing\\server", "@=" + pelctest::RegString(ArgTool()));
    key(P + "cut_bitmap\\Icon", "@=" + pelctest::RegString(cut));
    ASSERT_EQ(pelctest::RegImport(text), 0);

    TestPalette palette;
    palette.FindToolPaletteApps();
    // Kept whole: the description and the path.
    PelcToolAppInfo* pLong = palette.Find(P + "long_texts");
    ASSERT_NE(pLong, nullptr);
    EXPECT_EQ(std::string(pLong->GetTip()), longText);
    EXPECT_EQ(std::string(pLong->GetPath()), longServer);
    EXPECT_FALSE(pLong->HasImage());
    // A description that is no text is none; a launch kind that is no text is
    // absent (OLE), and then the junk class identifier drops the tool.
    EXPECT_EQ(palette.Find(P + "dword_description"), nullptr);
    EXPECT_EQ(palette.Find(P + "binary_type"), nullptr);
    // A bitmap that cannot be read gives way to the program's icon.
    PelcToolAppInfo* pCut = palette.Find(P + "cut_bitmap");
    ASSERT_NE(pCut, nullptr);
    EXPECT_EQ(pCut->GetDib(), nullptr);
    EXPECT_EQ(IconColour(pCut->GetIcon()), kArgToolColour);
    EXPECT_EQ(palette.Count(), 2);

    std::string removal = "REGEDIT4\r\n";
    for (const char* k : {"long_texts", "dword_description", "binary_type", "cut_bitmap"})
        removal += "\r\n[-HKEY_CLASSES_ROOT\\" + P + k + "]\r\n";
    pelctest::RegImport(removal);
}

TEST(Discovery, TheDefaultIconEntryOfAClassIsRead)
{
    CLSID clsid;
    ASSERT_EQ(CoCreateGuid(&clsid), S_OK);
    const std::string text = pelctest::ClsidText(clsid);
    ASSERT_EQ(pelctest::RegImport("REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID\\" + text +
                                  "\\DefaultIcon]\r\n@=\"tool.exe,1\"\r\n"),
              0);
    CString icon;
    EXPECT_TRUE(TestPalette::DefIcon(PelnString(text.c_str()), &icon));
    EXPECT_STREQ(icon, "tool.exe,1");
    EXPECT_FALSE(TestPalette::DefIcon(PelnString("{00000000-0000-0000-0000-0000000000AB}"), &icon));
    pelctest::RegImport("REGEDIT4\r\n\r\n[-HKEY_CLASSES_ROOT\\CLSID\\" + text + "]\r\n");
}

}  // namespace
