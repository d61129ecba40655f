// The main of every Windows test program: GoogleTest, with the process heap and
// the C runtime's heap validated after each test, so that a write past a block
// fails the test that made it (Wine checks block tails when warn+heap is on).
// A program whose every test skipped exits with kAllSkipped, which ctest
// reports as skipped rather than passed. A watchdog ends a test that runs past
// its limit (PELC_TEST_LIMIT seconds, 240 by default, below the 300 s that
// some programs give ctest): it names the test, ends the programs the test's
// guards hold (support/processguard.h) and stops the program with a failure,
// so that no wait of a test lasts for ever. The watchdog's thread ends before
// the program's static objects go: left running, it would wake during a slow
// exit and read what the test framework had freed.
#include <gtest/gtest.h>

#include <malloc.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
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

class Watchdog : public testing::EmptyTestEventListener {
public:
    explicit Watchdog(unsigned limitSeconds)
        : m_limitMs(static_cast<ULONGLONG>(limitSeconds) * 1000), m_thread([this] { Watch(); })
    {
    }
    // The thread is stopped and joined before anything it reads goes.
    ~Watchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void OnTestStart(const testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = std::string(info.test_suite_name()) + "." + info.name();
        m_started = GetTickCount64();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name.clear();
    }
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; });
            if (m_stopping)
                return;
            if (m_name.empty() || GetTickCount64() - m_started < m_limitMs)
                continue;
            const std::string name = m_name;
            lock.unlock();
            std::fprintf(stderr,
                         "[ TIMEOUT  ] %s did not end within %llu s (PELC_TEST_LIMIT): it waits for something that "
                         "never came; the programs its guards hold are ended and this program stops\n",
                         name.c_str(), m_limitMs / 1000);
            std::fflush(stderr);
            std::fflush(stdout);
            pelctest::EndAllGuardedProcesses();
            TerminateProcess(GetCurrentProcess(), kTestHung);
            return;
        }
    }

    const ULONGLONG m_limitMs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::string m_name;
    ULONGLONG m_started = 0;
    std::thread m_thread;  // last: it starts once the rest is there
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
    auto* watchdog = new Watchdog(TestLimitSeconds());
    testing::UnitTest::GetInstance()->listeners().Append(watchdog);
    int rc = RUN_ALL_TESTS();
    // Every test has ended: the watchdog goes now, its thread with it.
    delete testing::UnitTest::GetInstance()->listeners().Release(watchdog);
    if (rc != 0 || g_heapCorrupted)
        return rc != 0 ? rc : 1;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count())
        return kAllSkipped;
    return 0;
}
