// The main of every Windows test program: GoogleTest, with the process heap and
// the C runtime's heap validated after each test, so that a write past a block
// fails the test that made it (Wine checks block tails when warn+heap is on).
// A program whose every test skipped exits with kAllSkipped, which ctest
// reports as skipped rather than passed. A watchdog ends a test that runs past
// its limit (PELC_TEST_LIMIT seconds, 240 by default, below the 300 s that
// some programs give ctest): it names the test, ends the programs the test's
// guards hold (support/processguard.h) and stops the program with a failure,
// so that no wait of a test lasts for ever.
#include <gtest/gtest.h>

#include <malloc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "support/processguard.h"

namespace {

bool g_heapCorrupted = false;

// ctest's SKIP_RETURN_CODE for the test programs (tests/CMakeLists.txt).
constexpr int kAllSkipped = 77;

class HeapCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override
    {
        bool process = HeapValidate(GetProcessHeap(), 0, nullptr) != FALSE;
        bool crt = HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, nullptr) != FALSE;
        if (!process || !crt) {
            std::fprintf(stderr, "[  HEAP    ] %s.%s left the %s heap corrupted\n", info.test_suite_name(),
                         info.name(), process ? "C runtime's" : "process");
            g_heapCorrupted = true;
        }
    }
};

// Exit code of a program stopped by the watchdog.
constexpr int kTestHung = 124;

// What the watchdog's thread reads: the running test and when it started.
// GoogleTest deletes its listeners when the program ends, while the detached
// thread may still wake; so the state lives apart from the listener and is
// never freed, and the thread never reads a listener that is gone.
struct WatchState {
    explicit WatchState(ULONGLONG limit) : limitMs(limit) {}
    const ULONGLONG limitMs;
    std::mutex mutex;
    std::string name;
    ULONGLONG started = 0;
};

class Watchdog : public testing::EmptyTestEventListener {
public:
    explicit Watchdog(unsigned limitSeconds) : m_state(new WatchState(static_cast<ULONGLONG>(limitSeconds) * 1000))
    {
        std::thread([state = m_state] { Watch(*state); }).detach();
    }

private:
    void OnTestStart(const testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->name = std::string(info.test_suite_name()) + "." + info.name();
        m_state->started = GetTickCount64();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->name.clear();
    }
    static void Watch(WatchState& state)
    {
        for (;;) {
            Sleep(1000);
            std::string name;
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                if (state.name.empty() || GetTickCount64() - state.started < state.limitMs)
                    continue;
                name = state.name;
            }
            std::fprintf(stderr,
                         "[ TIMEOUT  ] %s did not end within %llu s (PELC_TEST_LIMIT): it waits for something that "
                         "never came; the programs its guards hold are ended and this program stops\n",
                         name.c_str(), state.limitMs / 1000);
            std::fflush(stderr);
            std::fflush(stdout);
            pelctest::EndAllGuardedProcesses();
            TerminateProcess(GetCurrentProcess(), kTestHung);
        }
    }

    WatchState* const m_state;  // shared with the thread, never freed
};

unsigned TestLimitSeconds()
{
    const char* text = std::getenv("PELC_TEST_LIMIT");
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return seconds > 0 ? static_cast<unsigned>(seconds) : 240u;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HeapCheck);
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(TestLimitSeconds()));
    int rc = RUN_ALL_TESTS();
    if (rc != 0 || g_heapCorrupted)
        return rc != 0 ? rc : 1;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count())
        return kAllSkipped;
    return 0;
}
