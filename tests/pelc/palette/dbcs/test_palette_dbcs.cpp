// Tool records and launch command lines with double-byte text, in a process
// whose ANSI code page is 932 or 950: a character whose trail byte is a
// backslash is no folder separator, and a tip is cut at whole characters.
#include <gtest/gtest.h>
#include <pelc/palette/pelctai.h>
#include <pelc/palette/pelctp.h>
#include "../tippalette.h"

#include <string>
#include <vector>

#include "../palettetest.h"
#include "support/tracecapture.h"

namespace {

using namespace palettetest;

// A character of the code page whose second byte is 0x5C, the backslash.
std::string TrailBackslash()
{
    switch (GetACP()) {
    case 932:
        return "\x95\x5C";  // U+8868
    case 950:
        return "\xB3\x5C";  // U+8A31
    default:
        return "";
    }
}

class DoubleByte : public testing::Test {
protected:
    void SetUp() override
    {
        m_ch = TrailBackslash();
        ASSERT_FALSE(m_ch.empty()) << "the ANSI code page is " << GetACP() << ", not 932 or 950 (LANG)";
    }
    std::string m_ch;
};

TEST_F(DoubleByte, TheGeneratedTipKeepsCharactersWhoseTrailByteIsABackslash)
{
    struct Case {
        std::string path;
        std::string tip;
    } cases[] = {
        {"C:\\tools\\" + m_ch + m_ch + ".exe", m_ch + m_ch + ".exe"},
        {"C:\\tools\\" + m_ch, m_ch},  // ends in a character, not in a backslash
        {m_ch + "tool", m_ch + "tool"},
        {"C:\\tools\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pelctest::TraceCapture trace;
        PelcToolAppInfo info(GUID_NULL, c.path.c_str(), "Tool", "m", nullptr, nullptr, 0);
        EXPECT_EQ(std::string(info.GetTip()), c.tip);
        EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"WARNING: Generated tip:'" + c.tip + "' from '" + c.path + "'\n"}));
    }
}

TEST_F(DoubleByte, ATipIsCutAtWholeCharacters)
{
    std::string tip;
    for (int i = 0; i < 60; ++i)
        tip += m_ch;  // 120 bytes
    TipPalette palette(tip);
    ASSERT_NE(palette.GetInfo(0), nullptr);
    char buf[80];
    EXPECT_TRUE(palette.GetToolTipText(0, buf, sizeof buf));
    // 79 bytes would split the 40th character: 39 whole ones are kept.
    EXPECT_EQ(std::string(buf), tip.substr(0, 78));
    char odd[8];
    EXPECT_TRUE(palette.GetToolTipText(0, odd, sizeof odd));
    EXPECT_EQ(std::string(odd), tip.substr(0, 6));
}

// The program in a folder with a space is the whole path (quoted whole for
// the launch) or the quoted part, and its icon is found there.
TEST_F(DoubleByte, TheProgramInAFolderWithASpaceIsFoundAndQuoted)
{
    TempFolder folder("pelc-dbcs");
    const std::string dir = folder.Path() + "\\" + m_ch + " " + m_ch;
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    const std::string tool = dir + "\\" + m_ch + ".exe";
    ASSERT_TRUE(CopyFileA(ArgTool().c_str(), tool.c_str(), FALSE));
    const std::string quoted = "\"" + tool + "\" -a";
    EXPECT_STREQ(pelct::SafeCommandLine(tool.c_str()), ("\"" + tool + "\"").c_str());
    EXPECT_STREQ(pelct::SafeCommandLine(quoted.c_str()), quoted.c_str());
    EXPECT_TRUE(pelct::ProgramExists(tool.c_str()));
    EXPECT_TRUE(pelct::ProgramExists(quoted.c_str()));
    EXPECT_FALSE(pelct::ProgramExists((tool + " -a").c_str()));
    EXPECT_FALSE(pelct::ProgramExists((dir + "\\gone.exe").c_str()));
    for (const std::string& path : {tool, quoted}) {
        SCOPED_TRACE(path);
        PelcToolAppInfo info(GUID_NULL, path.c_str(), "Tool", "m", "t", nullptr, 0);
        ASSERT_NE(info.GetIcon(), nullptr);
        EXPECT_EQ(IconColour(info.GetIcon()), kArgToolColour);
    }
}

}  // namespace
