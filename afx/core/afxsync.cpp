// CSyncObject, CCriticalSection, CSingleLock.
#include "afx/core/afxsync.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CSyncObject::~CSyncObject() = default;

namespace {

// A thread that finds a section busy waits for it without queueing for a
// while, in pauses (the processor's spin-wait hint), before it sleeps. The
// framework's sections guard short work (a look-up, a list update), so the
// holder nearly always comes out within this budget; a holder that blocks or
// is preempted costs each waiter only this much spinning.
constexpr int kSpinsBeforeSleep = 20000;
// The wait between two looks at the section starts short and doubles up to
// this, so that the holder, not a crowd of spinners, keeps the section's
// cache line: a thread leaving and entering again runs on undisturbed.
constexpr int kMinBackoff = 16;
constexpr int kMaxBackoff = 1024;

}  // namespace

// The spin count serves callers that enter m_sect themselves.
CCriticalSection::CCriticalSection() { InitializeCriticalSectionAndSpinCount(&m_sect, kSpinsBeforeSleep); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock(DWORD)
{
    // A waiter that has gone to sleep is handed the section when its holder
    // leaves, and every thread entering after that queues behind the wake-up:
    // under contention the lock then moves at the pace of thread switches
    // (measured under Wine: 3 to 12 times slower than a mutex for 8 threads).
    // A running thread therefore first waits without queueing, reading the
    // owner field (a plain read) and trying to enter only once it looks free.
    if (TryEnterCriticalSection(&m_sect))
        return TRUE;
    const volatile HANDLE* pOwner = &m_sect.OwningThread;
    int nBackoff = kMinBackoff;
    for (int nSpun = 0; nSpun < kSpinsBeforeSleep;) {
        for (int i = 0; i < nBackoff; ++i, ++nSpun)
            YieldProcessor();
        if (*pOwner == nullptr && TryEnterCriticalSection(&m_sect))
            return TRUE;
        nBackoff = nBackoff < kMaxBackoff ? nBackoff * 2 : kMaxBackoff;
    }
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject), m_bAcquired(FALSE)
{
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeout)
{
    // A repeated call answers TRUE without entering again, since the single Unlock would not
    // balance a second entry. Without an object the answer is FALSE.
    if (!m_pObject || m_bAcquired)
        return m_bAcquired;
    m_bAcquired = m_pObject->Lock(dwTimeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // The flag clears only when the object reports success; the destructor then releases nothing
    // after an explicit Unlock.
    if (m_pObject && m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}
