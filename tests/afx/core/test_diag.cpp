// Trace lines and assertion reports: sinks, exact text, standard error with PELC_TRACE=1.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/processguard.h"
#include "support/tracecapture.h"

#include <string>

namespace {

TEST(Diagnostics, TraceFormatsAndReachesTheSinkAsItStands)
{
    pelctest::TraceCapture capture;
    QuoTrace("ERROR: %s failed with %d\n", "open", -3);
    QuoTrace("no newline");
    // 3000 characters must arrive whole, so formatting may not cut a line at a fixed buffer size.
    QuoTrace("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0], "ERROR: open failed with -3\n");
    EXPECT_EQ(capture.Lines()[1], "no newline");
    EXPECT_EQ(capture.Lines()[2].size(), 3000u);
}

TEST(Diagnostics, AssertionsReportAndGoOn)
{
    pelctest::TraceCapture capture;
    // The report answers 0 and returns to its caller, so the second one below is reached and both
    // are recorded in order.
    EXPECT_EQ(QuoAssertFailedLine("pelcbuf", 42), 0);
    QuoAssertFailedLine("pelcms", 107);
    EXPECT_EQ(capture.Asserts(), (std::vector<pelctest::AssertReport>{{"pelcbuf", 42}, {"pelcms", 107}}));
}

TEST(Diagnostics, SinksChainAndComeBack)
{
    std::vector<std::string> outer;
    // The lambda captures nothing so that it can serve as a plain function pointer; the vector
    // reaches it through the context argument.
    auto old = pelcafx::SetTraceSink([](const char* line, void* v) { static_cast<std::vector<std::string>*>(v)->push_back(line); },
                                     &outer);
    {
        pelctest::TraceCapture inner;
        QuoTrace("inner\n");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    // Only this line may land in outer: the inner capture took its own line and gave the sink back
    // when its scope ended.
    QuoTrace("outer\n");
    // Put back before outer goes out of scope, or later traces would write into a dead vector.
    pelcafx::SetTraceSink(old.sink, old.context);
    EXPECT_EQ(outer, std::vector<std::string>{"outer\n"});
}

// The child half: run by the test below with PELC_TRACE=1 and its standard error in a pipe.
TEST(Diagnostics, DISABLED_ChildWritesTrace)
{
    QuoTrace("PELC.DLL Initializing!\n");
    QuoAssertFailedLine("pelcedtf", 522);
}

// Runs this same executable again, filtered to the disabled test above, whose texts must match
// those searched for below.
std::string RunChildAndReadStderr(const char* traceValue)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = std::string("\"") + self +
                          "\" --gtest_also_run_disabled_tests --gtest_filter=Diagnostics.DISABLED_ChildWritesTrace";
    SetEnvironmentVariableA("PELC_TRACE", traceValue);
    const pelctest::ProgramRun run = pelctest::RunProgram(command, pelctest::kProgramWaitMs, false);
    // A null value deletes the variable, so later tests do not inherit it.
    SetEnvironmentVariableA("PELC_TRACE", nullptr);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.ended) << "the child did not end within 60 s";
    return run.output;
}

TEST(Diagnostics, TraceGoesToStandardErrorOnlyWithPelcTrace)
{
    std::string on = RunChildAndReadStderr("1");
    EXPECT_NE(on.find("PELC.DLL Initializing!\n"), std::string::npos) << on;
    EXPECT_NE(on.find("ASSERTION FAILED: pelcedtf, line 522\n"), std::string::npos) << on;
    // The variable is set here, but to 0, which must count as off.
    std::string off = RunChildAndReadStderr("0");
    EXPECT_EQ(off.find("Initializing"), std::string::npos) << off;
}

}  // namespace
