// The command line a tool is started with: an unquoted stored path is the
// program whole, so that a program at a shorter path (a decoy) never runs in
// its place; parameters go with a quoted program. A registered program that
// is missing runs nothing and its launch fails.
#include <gtest/gtest.h>
#include <pelc/palette/pelctp.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "palettetest.h"
#include "support/pump.h"
#include "support/tracecapture.h"

namespace {

using namespace palettetest;

// A folder with a space in its name holding the command-line tool, and a
// decoy (the same tool) at the path the folder's name is cut to.
class ToolFolder {
public:
    ToolFolder() : m_folder("pelc-launch")
    {
        CreateDirectoryA((m_folder.Path() + "\\Tool Dir").c_str(), nullptr);
        m_ok = CopyTool(m_folder.Path() + "\\Tool Dir") && CopyTool(m_folder.Path(), "Tool.exe");
    }
    bool Ok() const { return m_ok; }
    std::string Root() const { return m_folder.Path(); }
    std::string Real() const { return m_folder.Path() + "\\Tool Dir\\argtool.exe"; }
    std::string Decoy() const { return m_folder.Path() + "\\Tool.exe"; }

private:
    TempFolder m_folder;
    bool m_ok;
};

TEST(Launch, TheCommandLineNamesTheWholeProgram)
{
    ToolFolder tools;
    ASSERT_TRUE(tools.Ok());
    const std::string real = tools.Real();
    const std::string noExe = real.substr(0, real.size() - 4);
    const std::string gone = tools.Root() + "\\Gone Dir\\tool.exe";
    struct Case {
        std::string stored;
        std::string run;
    } cases[] = {
        {real, "\"" + real + "\""},
        {noExe, "\"" + noExe + "\""},                        // the program without its extension
        {"\"" + real + "\" -a \"b c\"", "\"" + real + "\" -a \"b c\""},  // parameters after a quoted program
        {real + " -a", "\"" + real + " -a\""},                // unquoted: the whole text is the program
        {tools.Decoy(), tools.Decoy()},                     // no space: nothing to choose
        {gone + " -a", "\"" + gone + " -a\""},              // nothing at a shorter path may run
        {"argtool.exe", "argtool.exe"},                     // a bare name is left to the search path
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_STREQ(pelct::SafeCommandLine(c.stored.c_str()), c.run.c_str());
    }
    EXPECT_STREQ(pelct::SafeCommandLine(nullptr), "");
}

TEST(Launch, OnlyTheNamedProgramRunsAndItsParametersArrive)
{
    ToolFolder tools;
    ASSERT_TRUE(tools.Ok());
    const std::string out = tools.Root() + "\\runs.out";
    SetEnvironmentVariableA("PELC_ARGTOOL_OUT", out.c_str());
    PelcToolPalette palette;
    EXPECT_FALSE(palette.ExecLaunchApp(("\"" + tools.Real() + "\" -a \"b c\"").c_str()));
    auto runs = [&] {
        std::string text = ReadFileText(out);
        size_t n = 0;
        for (size_t at = text.find("end\n"); at != std::string::npos; at = text.find("end\n", at + 1))
            ++n;
        return n;
    };
    ASSERT_TRUE(pelctest::PumpUntil([&] { return runs() == 1; }, 30000)) << "the tool's record in " << out;
    EXPECT_EQ(ReadFileText(out), "program=" + tools.Real() + "\ncmdline=\"" + tools.Real() +
                                     "\" -a \"b c\"\narg=-a\narg=b c\nend\n");
    SetEnvironmentVariableA("PELC_ARGTOOL_OUT", nullptr);
}

// A palette without a window: indexes that have no record, and a tooltip
// request about a button it does not have.
TEST(Launch, IndexesWithoutARecordAreHarmless)
{
    PelcToolPalette palette(1000);
    for (int nIndex : {-1, 0, 5}) {
        SCOPED_TRACE(nIndex);
        palette.LaunchApp(nIndex);
        EXPECT_EQ(palette.GetMessageString(nIndex), nullptr);
        EXPECT_TRUE(palette.GetToolTipText(nIndex).IsEmpty());
    }
    EXPECT_EQ(palette.GetInfo(0), nullptr);

    // A tooltip request about an ID without a record is reported, and read
    // through nothing: its empty tip goes on to a parent, which there is not.
    for (UINT code : {TTN_NEEDTEXTA, TTN_NEEDTEXTW}) {
        SCOPED_TRACE(code);
        pelctest::TraceCapture trace;
        NMTTDISPINFOW request = {};
        request.hdr.idFrom = 1005;
        request.hdr.code = code;
        LRESULT lResult = 7;
        EXPECT_TRUE(palette.OnToolTipTextNotify(0, &request.hdr, &lResult));
        EXPECT_EQ(lResult, 0);
        EXPECT_EQ(request.szText[0], L'\0');
        EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelctp", 317}}));
    }
}

}  // namespace
