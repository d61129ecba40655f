// The process guards of the test support and the test main's watchdog: a
// program a test started is ended by its id when the test ends, and a test
// that waits for ever is stopped, named, and its programs ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "support/processguard.h"
#include "support/regimport.h"

namespace {

std::string Program(const char* name) { return "\"" + pelctest::ProgramFolder() + name + "\""; }

// A handle of its own on a process, to see it end after its guard has gone.
struct Watch {
    HANDLE h;
    explicit Watch(DWORD id) : h(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {}
    ~Watch()
    {
        if (h != nullptr)
            ::CloseHandle(h);
    }
    bool Ended(DWORD waitMs = 0) const { return h != nullptr && ::WaitForSingleObject(h, waitMs) == WAIT_OBJECT_0; }
};

// Starts a program the way a library call would: nobody keeps its handles.
DWORD StartUnguarded(const std::string& commandLine)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return pi.dwProcessId;
}

TEST(ProcessGuard, EndsItsProgramWhenItGoesAndLeavesOneThatEndedAlone)
{
    std::unique_ptr<Watch> watch;
    {
        pelctest::ProcessGuard hung;
        ASSERT_TRUE(hung.Start(Program("hangme.exe")));
        EXPECT_FALSE(hung.WaitForExit(200));
        EXPECT_EQ(hung.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));
        watch = std::make_unique<Watch>(hung.Id());
        ASSERT_NE(watch->h, nullptr);
    }  // the guard goes, as at the end of a test that failed
    EXPECT_TRUE(watch->Ended(5000)) << "the hung program still runs after its guard went";

    pelctest::ProcessGuard quick;
    ASSERT_TRUE(quick.Start("cmd.exe /c exit 3"));
    EXPECT_TRUE(quick.WaitForExit(pelctest::kProgramWaitMs));
    EXPECT_EQ(quick.ExitCode(), 3u);
    EXPECT_FALSE(quick.End()) << "a program that ended by itself was not to be ended";
}

TEST(NewProcessesGuard, EndsWhatStartedWhileItLivedAndNothingOlder)
{
    pelctest::ProcessGuard older;
    ASSERT_TRUE(older.Start(Program("hangme.exe")));
    std::unique_ptr<Watch> watch;
    {
        pelctest::NewProcessesGuard guard("HANGME.EXE");  // names compare without case
        EXPECT_TRUE(guard.Started().empty());
        const DWORD newer = StartUnguarded(Program("hangme.exe"));
        ASSERT_NE(newer, 0u);
        EXPECT_EQ(guard.Started(), std::vector<DWORD>{newer});
        watch = std::make_unique<Watch>(newer);
        ASSERT_NE(watch->h, nullptr);
    }
    EXPECT_TRUE(watch->Ended(5000)) << "the program started under the guard still runs";
    EXPECT_FALSE(older.WaitForExit(0)) << "a program that ran before the guard was ended";
    EXPECT_TRUE(older.End());
}

// A program that is on its way out when the guard goes (as a local server is
// for seconds after its last object) ends by itself, with its own exit code:
// ended from outside, a server would leave its class registered to a process
// that is gone.
TEST(NewProcessesGuard, LetsAProgramThatIsEndingEndByItself)
{
    HANDLE h = nullptr;
    {
        pelctest::NewProcessesGuard guard("slowexit.exe");
        const DWORD id = StartUnguarded(Program("slowexit.exe"));
        ASSERT_NE(id, 0u);
        h = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        ASSERT_NE(h, nullptr);
    }
    DWORD code = STILL_ACTIVE;
    EXPECT_EQ(::WaitForSingleObject(h, 0), WAIT_OBJECT_0) << "the guard went and left the program running";
    EXPECT_TRUE(::GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, 0u) << "the program was ended before it could end by itself";
    ::CloseHandle(h);
}

TEST(RunProgram, ReadsWhatItWritesAndEndsOneThatRunsPastItsTime)
{
    const pelctest::ProgramRun echo = pelctest::RunProgram("cmd.exe /c echo written && exit 4");
    EXPECT_TRUE(echo.started);
    EXPECT_TRUE(echo.ended);
    EXPECT_EQ(echo.exitCode, 4u);
    EXPECT_NE(echo.output.find("written"), std::string::npos) << echo.output;

    const pelctest::ProgramRun hung = pelctest::RunProgram(Program("hangme.exe"), 500);
    EXPECT_TRUE(hung.started);
    EXPECT_FALSE(hung.ended);
    EXPECT_NE(hung.exitCode, static_cast<DWORD>(STILL_ACTIVE)) << "the program that ran past its time still runs";

    EXPECT_FALSE(pelctest::RunProgram(Program("no-such-program.exe")).started);
}

// The watchdog, through a program whose test hangs (tests/tools/hangingtest.cpp).
TEST(TestWatchdog, StopsAHangingTestNamesItAndEndsItsPrograms)
{
    ::SetEnvironmentVariableA("PELC_TEST_LIMIT", "2");
    const pelctest::ProgramRun run = pelctest::RunProgram(Program("hangingtest.exe"));
    ::SetEnvironmentVariableA("PELC_TEST_LIMIT", nullptr);
    const std::string& output = run.output;
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.ended) << "the watchdog did not stop the hanging test within 60 s\n" << output;
    EXPECT_EQ(run.exitCode, 124u) << output;
    EXPECT_NE(output.find("[ TIMEOUT  ] Hanging.WaitsForever did not end within 2 s"), std::string::npos) << output;
    const size_t at = output.find("hangme process ");
    ASSERT_NE(at, std::string::npos) << output;
    const DWORD hungId = std::stoul(output.substr(at + 15));
    Watch watch(hungId);
    EXPECT_TRUE(watch.h == nullptr || watch.Ended(5000)) << "the hanging test's program was left running";
}

// A program whose exit takes seconds after its tests (tests/tools/slowexit.cpp),
// run with freed heap blocks filled so that a read of one faults: the
// watchdog's thread must have ended before the exit freed what it reads.
TEST(TestWatchdog, EndsBeforeASlowExitFreesWhatItWatches)
{
    char before[256] = {};
    const bool had = ::GetEnvironmentVariableA("WINEDEBUG", before, sizeof before) > 0;
    ::SetEnvironmentVariableA("WINEDEBUG", "-all,warn+heap");
    const pelctest::ProgramRun run = pelctest::RunProgram(Program("slowexit.exe"));
    ::SetEnvironmentVariableA("WINEDEBUG", had ? before : nullptr);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.ended) << "the program did not end within 60 s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0u) << "the program failed or crashed on its way out\n" << run.output;
}

}  // namespace
