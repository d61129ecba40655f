// Tool records: the texts made up when not given, the path's quotes, the
// button image's sources in their order with the default bitmap last, the
// trace lines, and a program file that is only looked at, never run.
#include <afx/core/afxdiag.h>
#include <gtest/gtest.h>
#include <pelc/image/pelcdib.h>
#include <pelc/palette/pelctai.h>

#include <string>
#include <vector>

#include "palettetest.h"
#include "support/tracecapture.h"

namespace {

using namespace palettetest;
using Lines = std::vector<std::string>;

const GUID kClsid = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

std::string Generated(const char* what, const std::string& made, const std::string& from)
{
    return std::string("WARNING: Generated ") + what + ":'" + made + "' from '" + from + "'\n";
}

// Texts alone: paths that name nothing, so no image step writes anything.
struct TextCase {
    const char* name;
    const char* path;
    const char* tip;      // null: made from the path
    const char* message;  // null: made from the path
    const char* storedPath;
    const char* storedTip;
    const char* storedMessage;
};

const TextCase kTextCases[] = {
    {"quoted path loses its quotes", "\"Z:\\no where\\tool.exe\"", nullptr, nullptr, "Z:\\no where\\tool.exe",
     "tool.exe", "Z:\\no where\\tool.exe"},
    {"parameters stay", "Z:\\none\\tool.exe -x \"a b\"", nullptr, nullptr, "Z:\\none\\tool.exe -x \"a b\"",
     "tool.exe -x \"a b\"", "Z:\\none\\tool.exe -x \"a b\""},
    {"no backslash: the tip is the whole path", "tool-none.exe", nullptr, nullptr, "tool-none.exe", "tool-none.exe",
     "tool-none.exe"},
    {"a trailing backslash: an empty tip", "Z:\\none\\", nullptr, nullptr, "Z:\\none\\", "", "Z:\\none\\"},
    {"empty texts given stay empty", "Z:\\none\\tool.exe", "", "", "Z:\\none\\tool.exe", "", ""},
    {"texts given are kept", "Z:\\none\\tool.exe", "Tip", "Message", "Z:\\none\\tool.exe", "Tip", "Message"},
    {"one quote is both ends", "\"", nullptr, nullptr, "", "", ""},
    {"an empty pair", "\"\"", nullptr, nullptr, "", "", ""},
    {"an opening quote alone stays", "\"Z:\\none\\t.exe", nullptr, nullptr, "\"Z:\\none\\t.exe", "t.exe",
     "\"Z:\\none\\t.exe"},
};

TEST(ToolRecord, TextsAreKeptOrMadeFromThePath)
{
    ProductHome home;
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        pelctest::TraceCapture trace;
        PelcToolAppInfo info(kClsid, c.path, "Internal", c.message, c.tip, nullptr, 0);
        EXPECT_STREQ(info.GetPath(), c.storedPath);
        EXPECT_STREQ(info.GetTip(), c.storedTip);
        EXPECT_STREQ(info.GetMessage(), c.storedMessage);
        EXPECT_STREQ(info.GetIntName(), "Internal");
        EXPECT_FALSE(info.HasImage());
        Lines expected;
        if (!c.tip)
            expected.push_back(Generated("tip", c.storedTip, c.path));
        if (!c.message)
            expected.push_back(Generated("message", c.storedMessage, c.path));
        EXPECT_EQ(trace.Lines(), expected);
        EXPECT_TRUE(trace.Asserts().empty());
    }
}

TEST(ToolRecord, IdentityAndLaunchKind)
{
    PelcToolAppInfo info(kClsid, "Z:\\none\\tool.exe", nullptr, "m", "t", nullptr, 0);
    EXPECT_TRUE(IsEqualGUID(info.GetCLSID(), kClsid));
    EXPECT_STREQ(info.GetIntName(), "");
    EXPECT_EQ(info.GetExecLevel(), PelcToolOleAutomation);
    info.SetExecLevel(PelcToolExecParams);
    EXPECT_EQ(info.GetExecLevel(), PelcToolExecParams);
}

TEST(ToolRecord, ANullPathIsReportedAndGivesAnEmptyRecord)
{
    ProductHome home;
    pelctest::TraceCapture trace;
    PelcToolAppInfo info(kClsid, nullptr, nullptr, "m", "t", nullptr, 0);
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelctai", 81}}));
    EXPECT_STREQ(info.GetPath(), "");
    EXPECT_FALSE(info.HasImage());
}

enum class Image { None, Icon, Dib };

struct ImageCase {
    const char* name;
    std::string path;
    std::string dibFile;
    int nIcon;
    bool defaultBitmap;  // the home folder holds the default bitmap
    Image image;
    COLORREF iconColour;  // for Image::Icon
    std::string dibPath;  // for Image::Dib; "default" for the home's default bitmap
    Lines lines;          // "<default>" stands for the default bitmap's path
};

TEST(ToolRecord, TheImageComesFromTheFirstSourceThatHasOne)
{
    TempFolder files("pelc-files");
    const std::string notes = files.Path() + "\\notes.txt";
    ASSERT_TRUE(WriteFileText(notes, "not a program\r\n"));
    const std::string bitmap = Picture("tool_magenta.bmp");
    const std::string icon = Picture("probe.ico");
    const std::string missing = files.Path() + "\\missing.bmp";
    const std::string defaultLine = "Using Tool Palette Default Icon <default>\n";
    ASSERT_TRUE(CreateDirectoryA((files.Path() + "\\Tool Dir").c_str(), nullptr));
    const std::string spaced = files.Path() + "\\Tool Dir\\argtool.exe";
    ASSERT_TRUE(CopyFileA(ArgTool().c_str(), spaced.c_str(), FALSE));

    const ImageCase cases[] = {
        {"a bitmap file wins over the program's icons", ArgTool(), bitmap, 0, true, Image::Dib, 0, bitmap, {}},
        {"no bitmap file: the program's first icon", ArgTool(), "", 0, true, Image::Icon, kArgToolColour, "", {}},
        {"a bitmap that does not load: the icon", ArgTool(), missing, 0, true, Image::Icon, kArgToolColour, "", {}},
        {"no icon at that index: the default bitmap",
         ArgTool(),
         missing,
         7,
         true,
         Image::Dib,
         0,
         "default",
         {"WARNING: Unable to load icon 7 from file: " + ArgTool() + "\n", defaultLine}},
        // Windows' ExtractIcon answers 1 for a file that is no program, library
        // or icon file, which counts as an image source and then writes "No
        // Icons were found"; Wine's answers null, so such a file has no image here.
        {"a file that is no program has no image (Wine)", notes, bitmap, 0, true, Image::None, 0, "", {}},
        {"an icon file's icon", icon, "", 0, true, Image::Icon, kProbeColour, "", {}},
        {"no icon at that index in an icon file: the default bitmap is announced even when missing",
         icon,
         "",
         3,
         false,
         Image::None,
         0,
         "",
         {"WARNING: Unable to load icon 3 from file: " + icon + "\n", defaultLine}},
        {"a library's icon", Probe(), "", 0, true, Image::Icon, kProbeColour, "", {}},
        {"a path that names nothing has no image", files.Path() + "\\none.exe", bitmap, 0, true, Image::None, 0, "",
         {}},
        // The image comes from the program the launch would run: an unquoted
        // text is the program whole, a quoted one the part in its quotes.
        {"unquoted parameters are part of a program that does not exist", ArgTool() + " -x", bitmap, 0, true,
         Image::None, 0, "", {}},
        {"a quoted program's bitmap", "\"" + ArgTool() + "\"", bitmap, 0, true, Image::Dib, 0, bitmap, {}},
        {"a quoted program with parameters: its icon", "\"" + ArgTool() + "\" -x", "", 0, true, Image::Icon,
         kArgToolColour, "", {}},
        {"a folder with a space: the program's icon", spaced, "", 0, true, Image::Icon, kArgToolColour, "", {}},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProductHome home(c.defaultBitmap);
        pelctest::TraceCapture trace;
        PelcToolAppInfo info(kClsid, c.path.c_str(), "Tool", "m", "t", c.dibFile.empty() ? nullptr : c.dibFile.c_str(),
                             c.nIcon);
        Lines expected;
        for (std::string line : c.lines) {
            if (size_t at = line.find("<default>"); at != std::string::npos)
                line.replace(at, 9, home.DefaultBitmap());
            expected.push_back(line);
        }
        EXPECT_EQ(trace.Lines(), expected);
        switch (c.image) {
        case Image::None:
            EXPECT_FALSE(info.HasImage());
            EXPECT_EQ(info.GetIcon(), nullptr);
            EXPECT_EQ(info.GetDib(), nullptr);
            break;
        case Image::Icon:
            ASSERT_NE(info.GetIcon(), nullptr);
            EXPECT_EQ(info.GetDib(), nullptr);
            EXPECT_EQ(IconColour(info.GetIcon()), c.iconColour);
            break;
        case Image::Dib:
            EXPECT_EQ(info.GetIcon(), nullptr);
            ASSERT_NE(info.GetDib(), nullptr);
            EXPECT_STREQ(info.GetDib()->GetPathName(), c.dibPath == "default" ? home.DefaultBitmap().c_str()
                                                                               : c.dibPath.c_str());
            break;
        }
    }
}

// The icon is sought in the whole program path, spaces kept; a path that
// starts with a space is used whole too, and traced.
TEST(ToolRecord, TheIconIsSoughtInTheWholeProgramPath)
{
    ProductHome home;
    TempFolder files("pelc-files");
    // An icon file whose name holds a space, as a program in such a folder does.
    std::string spaced = files.Path() + "\\x -y.ico";
    ASSERT_TRUE(CopyFileA(Picture("probe.ico").c_str(), spaced.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(Picture("probe.ico").c_str(), (files.Path() + "\\ lead.ico").c_str(), FALSE));
    {
        pelctest::TraceCapture trace;
        PelcToolAppInfo info(kClsid, spaced.c_str(), "Tool", "m", "t", nullptr, 0);
        EXPECT_EQ(trace.Lines(), Lines{});
        ASSERT_NE(info.GetIcon(), nullptr);
        EXPECT_EQ(IconColour(info.GetIcon()), kProbeColour);
    }
    // A relative name that starts with a space, found in the current folder.
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cwd);
    ASSERT_TRUE(SetCurrentDirectoryA(files.Path().c_str()));
    {
        pelctest::TraceCapture trace;
        PelcToolAppInfo info(kClsid, " lead.ico", "Tool", "m", "t", nullptr, 0);
        EXPECT_EQ(trace.Lines(), (Lines{"WARNING: Leading space found in:  lead.ico\n"}));
        ASSERT_NE(info.GetIcon(), nullptr);
        EXPECT_EQ(IconColour(info.GetIcon()), kProbeColour);
    }
    SetCurrentDirectoryA(cwd);
}

// Whether a program holds images is learnt without running any of its code:
// the probe library's entry point would set PELC_TOOLPROBE_RAN.
TEST(ToolRecord, TheProgramFileIsLookedAtButNeverRun)
{
    ProductHome home;
    SetEnvironmentVariableA("PELC_TOOLPROBE_RAN", nullptr);
    {
        PelcToolAppInfo info(kClsid, Probe().c_str(), "Probe", "m", "t", nullptr, 0);
        EXPECT_TRUE(info.HasImage());
    }
    char ran[8] = {};
    EXPECT_EQ(GetEnvironmentVariableA("PELC_TOOLPROBE_RAN", ran, sizeof ran), 0u) << "the probe's entry point ran";
    EXPECT_EQ(GetModuleHandleA("toolprobe.dll"), nullptr);
}

}  // namespace
