// CWinThread, AfxBeginThread, AfxEndThread.
#include "afx/core/afxthread.h"
#include "afx/core/afxdiag.h"

#include <process.h>

// Runs a worker function on a thread of its own and ties a CWinThread object to it. AfxBeginThread
// makes the object and CreateThread starts ThreadEntry, which records the object in the
// thread-local t_pThread, calls the function and hands the object to Delete. A thread leaves by
// returning from its function or through AfxEndThread, and both clear t_pThread before Delete can
// free what it points to.
IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {

thread_local CWinThread* t_pThread = nullptr;

// The thread's start: _beginthreadex sets up the C run time for it first.
unsigned __stdcall ThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    UINT nExitCode = 0;
    // Null for an object made by the default constructor; the thread then ends with exit code 0.
    if (pThread->m_pfnThreadProc)
        nExitCode = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else
        QuoTrace("WARNING: CWinThread: the thread has no function to run\n");
    t_pThread = nullptr;
    pThread->Delete();
    return nExitCode;
}

}  // namespace

CWinThread::CWinThread() : CWinThread(nullptr, nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_hThread(nullptr), m_nThreadID(0), m_bAutoDelete(TRUE), m_pfnThreadProc(pfnThreadProc),
      m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The handle stays set after the thread ends, so an object that has started one thread refuses
    // another. A failed start leaves it null and may be tried again.
    if (m_hThread) {
        QuoTrace("WARNING: CWinThread::CreateThread: the thread has been started already\n");
        return FALSE;
    }
    // Made suspended, so that m_hThread and m_nThreadID are set before the
    // thread can run (and, auto-deleting, end and delete this object).
    unsigned nThreadID = 0;
    uintptr_t hThread = _beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, this,
                                       dwCreateFlags | CREATE_SUSPENDED, &nThreadID);
    if (hThread == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(hThread);
    m_nThreadID = nThreadID;
    // No member is touched after this call, because the running thread may already have deleted
    // the object.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(reinterpret_cast<HANDLE>(hThread));
    return TRUE;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc) {
        QuoTrace("WARNING: AfxBeginThread: no thread function\n");
        return nullptr;
    }
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    // Suspended whatever the caller asked for, so the object still exists when its priority is
    // set.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    // _endthreadex never returns to ThreadEntry, so its cleanup is repeated here.
    CWinThread* pThread = t_pThread;
    t_pThread = nullptr;
    if (pThread && bDelete)
        pThread->Delete();
    _endthreadex(nExitCode);
    // _endthreadex does not come back.
    __builtin_unreachable();
}

CWinThread* AfxGetThread() { return t_pThread; }
