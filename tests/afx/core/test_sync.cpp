// Critical sections, single locks and worker threads.
// Covers: recursion of a critical section on one thread and its exclusion of
// other threads (seen through TryEnterCriticalSection), a counter kept exact by
// several AfxBeginThread workers under CSingleLock, waiting on workers started
// suspended with m_bAutoDelete FALSE, thread priority and suspension counts,
// CWinThread deleting itself when its thread ends, AfxEndThread and AfxGetThread.
#include <afx.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "support/processguard.h"

namespace {

// Waits for every handle, long enough for a machine many times busier than
// it has cores; a failure instead of a hang when a thread does not end.
testing::AssertionResult WaitForThreads(const std::vector<HANDLE>& handles)
{
    if (handles.empty() || handles.size() > MAXIMUM_WAIT_OBJECTS)
        return testing::AssertionFailure() << handles.size() << " threads to wait for";
    const DWORD rc = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE,
                                            2 * pelctest::kProgramWaitMs);
    if (rc < WAIT_OBJECT_0 + handles.size())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the threads did not end within " << 2 * pelctest::kProgramWaitMs / 1000
                                       << " s";
}

// Starts a worker that the caller waits on and deletes.
CWinThread* BeginWaitable(AFX_THREADPROC proc, void* param, int nPriority = THREAD_PRIORITY_NORMAL)
{
    CWinThread* thread = AfxBeginThread(proc, param, nPriority, 0, CREATE_SUSPENDED);
    if (thread)
        thread->m_bAutoDelete = FALSE;
    return thread;
}

struct TryEnterProbe {
    CCriticalSection* section;
    BOOL entered;
};

UINT TryEnterFromAnotherThread(LPVOID param)
{
    auto* probe = static_cast<TryEnterProbe*>(param);
    probe->entered = TryEnterCriticalSection(*probe->section);
    if (probe->entered)
        LeaveCriticalSection(*probe->section);
    return 0;
}

// Answers whether another thread could enter the section right now.
bool OtherThreadCanEnter(CCriticalSection& section)
{
    auto probe = std::make_unique<TryEnterProbe>(TryEnterProbe{&section, FALSE});
    CWinThread* thread = BeginWaitable(&TryEnterFromAnotherThread, probe.get());
    EXPECT_NE(thread, nullptr);
    if (!thread)
        return false;
    thread->ResumeThread();
    if (!WaitForThreads({thread->m_hThread})) {
        ADD_FAILURE() << "the probing thread did not end";
        probe.release();  // left to the thread, with its object
        return false;
    }
    delete thread;
    return probe->entered != FALSE;
}

TEST(CriticalSection, RecursiveOnItsThreadExclusiveToOthers)
{
    CCriticalSection section;
    EXPECT_TRUE(OtherThreadCanEnter(section));
    {
        CSingleLock outer(&section, TRUE);
        ASSERT_TRUE(outer.IsLocked());
        {
            // The owner enters again without blocking.
            CSingleLock inner(&section);
            EXPECT_FALSE(inner.IsLocked());
            ASSERT_TRUE(inner.Lock());
            EXPECT_TRUE(inner.IsLocked());
            EXPECT_FALSE(OtherThreadCanEnter(section));
            EXPECT_TRUE(inner.Unlock());
            EXPECT_FALSE(inner.IsLocked());
        }
        // Still held once.
        EXPECT_FALSE(OtherThreadCanEnter(section));
        // A second Lock of the same CSingleLock does not enter twice.
        EXPECT_TRUE(outer.Lock());
    }
    // The scope's end released the only entry.
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

struct SharedCounter {
    CCriticalSection section;
    long value = 0;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
};

// Each increment may hand the lock to a sleeping thread, which takes a
// millisecond on a busy machine: enough of them to lose updates without the
// lock, few enough to end in seconds there.
constexpr int kIncrements = 1000;

UINT IncrementUnderLock(LPVOID param)
{
    auto* shared = static_cast<SharedCounter*>(param);
    for (int i = 0; i < kIncrements; ++i) {
        CSingleLock lock(&shared->section, TRUE);
        if (shared->inside.fetch_add(1) != 0)
            shared->overlaps.fetch_add(1);
        // A read, a chance for another thread to run, then the write: without
        // the lock, updates are lost.
        long value = shared->value;
        if (i % 16 == 0)
            SwitchToThread();
        shared->value = value + 1;
        shared->inside.fetch_sub(1);
    }
    return 0x55;
}

TEST(CriticalSection, WorkersCountExactlyUnderTheLock)
{
    constexpr int kWorkers = 6;
    // What the workers use lives on the heap, so that workers still running
    // when the wait gives up never touch freed memory.
    auto owned = std::make_unique<SharedCounter>();
    SharedCounter& shared = *owned;
    std::vector<CWinThread*> threads;
    std::vector<HANDLE> handles;
    for (int i = 0; i < kWorkers; ++i) {
        CWinThread* thread = BeginWaitable(&IncrementUnderLock, &shared);
        ASSERT_NE(thread, nullptr);
        threads.push_back(thread);
        handles.push_back(thread->m_hThread);
    }
    for (CWinThread* thread : threads)
        EXPECT_EQ(thread->ResumeThread(), 1u);
    if (!WaitForThreads(handles)) {
        owned.release();  // left to the workers that still run, with their objects
        FAIL() << "the workers did not end: " << shared.value << " of " << kWorkers * kIncrements << " counted";
    }
    EXPECT_EQ(shared.value, static_cast<long>(kWorkers) * kIncrements);
    EXPECT_EQ(shared.overlaps.load(), 0);
    for (CWinThread* thread : threads) {
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(*thread, &code));
        EXPECT_EQ(code, 0x55u);
        delete thread;
    }
}

UINT ReturnParam(LPVOID param) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(param)); }

TEST(WinThread, PriorityAndSuspension)
{
    CWinThread* thread = BeginWaitable(&ReturnParam, reinterpret_cast<LPVOID>(7), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->m_hThread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_TRUE(thread->SetThreadPriority(THREAD_PRIORITY_ABOVE_NORMAL));
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_ABOVE_NORMAL);
    // Suspended once by its creation, then once more.
    EXPECT_EQ(thread->SuspendThread(), 1u);
    EXPECT_EQ(thread->ResumeThread(), 2u);
    EXPECT_EQ(WaitForSingleObject(*thread, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(thread->ResumeThread(), 1u);
    ASSERT_TRUE(WaitForThreads({thread->m_hThread}));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(*thread, &code));
    EXPECT_EQ(code, 7u);
    delete thread;
}

// A thread object that says when it is destroyed.
class CSignallingThread : public CWinThread {
public:
    CSignallingThread(AFX_THREADPROC proc, LPVOID param, HANDLE hDestroyed)
        : CWinThread(proc, param), m_hDestroyed(hDestroyed)
    {
    }
    ~CSignallingThread() override { SetEvent(m_hDestroyed); }

private:
    HANDLE m_hDestroyed;
};

struct SelfReport {
    CWinThread* seen = nullptr;
    HANDLE hGo = nullptr;
};

UINT RecordCurrentThread(LPVOID param)
{
    auto* report = static_cast<SelfReport*>(param);
    report->seen = AfxGetThread();
    WaitForSingleObject(report->hGo, 30000);
    return 0;
}

UINT EndThroughAfxEndThread(LPVOID param)
{
    static_cast<SelfReport*>(param)->seen = AfxGetThread();
    AfxEndThread(42);
}

struct AutoDeleteCase {
    const char* name;
    AFX_THREADPROC proc;
};

TEST(WinThread, AutoDeletingObjectIsDestroyedWhenItsThreadEnds)
{
    const AutoDeleteCase cases[] = {
        {"the function returns", &RecordCurrentThread},
        {"the function calls AfxEndThread", &EndThroughAfxEndThread},
    };
    for (const AutoDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE hDestroyed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // On the heap: left to a thread that has not ended when the wait gives up.
        auto owned = std::make_unique<SelfReport>();
        SelfReport& report = *owned;
        report.hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        auto* thread = new CSignallingThread(c.proc, &report, hDestroyed);
        EXPECT_TRUE(thread->m_bAutoDelete);  // the default
        CWinThread* started = thread;
        ASSERT_TRUE(thread->CreateThread());
        // The object must not be touched from here on: it may be gone.
        if (c.proc == &RecordCurrentThread) {
            EXPECT_EQ(WaitForSingleObject(hDestroyed, 100), static_cast<DWORD>(WAIT_TIMEOUT))
                << "destroyed while its thread still runs";
        }
        SetEvent(report.hGo);
        if (WaitForSingleObject(hDestroyed, 2 * pelctest::kProgramWaitMs) != WAIT_OBJECT_0) {
            owned.release();
            FAIL() << "the thread object was not destroyed within " << 2 * pelctest::kProgramWaitMs / 1000 << " s";
        }
        EXPECT_EQ(report.seen, started);
        CloseHandle(report.hGo);
        CloseHandle(hDestroyed);
    }
}

TEST(WinThread, AfxEndThreadKeepsAnObjectThatIsNotAutoDeleting)
{
    auto owned = std::make_unique<SelfReport>();
    SelfReport& report = *owned;
    CWinThread* thread = BeginWaitable(&EndThroughAfxEndThread, &report);
    ASSERT_NE(thread, nullptr);
    thread->ResumeThread();
    if (!WaitForThreads({thread->m_hThread})) {
        owned.release();  // left to the thread, with its object
        FAIL() << "the thread did not end";
    }
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(*thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(report.seen, thread);
    delete thread;
    // The test's own thread was not started by a CWinThread.
    EXPECT_EQ(AfxGetThread(), nullptr);
}

TEST(WinThread, DefaultAfxBeginThreadRunsAtOnce)
{
    HANDLE hDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CWinThread* thread = AfxBeginThread([](LPVOID p) -> UINT { return SetEvent(static_cast<HANDLE>(p)) ? 0 : 1; },
                                        hDone);
    EXPECT_NE(thread, nullptr);  // answered, and then the object deletes itself: not touched
    EXPECT_EQ(WaitForSingleObject(hDone, 2 * pelctest::kProgramWaitMs), WAIT_OBJECT_0);
    CloseHandle(hDone);
}

TEST(WinThread, NoFunctionNoThread)
{
    CWinThread* thread = AfxBeginThread(nullptr, nullptr);
    EXPECT_EQ(thread, nullptr);
}

}  // namespace
