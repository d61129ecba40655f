// CWinThread and AfxBeginThread: worker threads started through the C run time.
#pragma once
#include "afx/core/afxobj.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

class PELCAFX_API CWinThread : public CObject {
    DECLARE_DYNAMIC(CWinThread)
public:
    // construction
    // A thread object for a worker function; CreateThread starts it.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread (suspended when dwCreateFlags holds CREATE_SUSPENDED);
    // FALSE when it cannot be made. With m_bAutoDelete TRUE the object may be
    // gone as soon as a running thread has been started: only a suspended
    // thread's object is safe to touch until ResumeThread.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

    // attributes
    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

    // operations
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }

    // overridables
    // Called on the thread as it ends: deletes the object when m_bAutoDelete is TRUE.
    virtual void Delete();

    HANDLE m_hThread;       // owned: closed by the destructor
    DWORD m_nThreadID;
    BOOL m_bAutoDelete;     // TRUE: the object deletes itself when its thread ends

    // The worker function the thread runs, and its argument.
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

protected:
    CWinThread();
};

// Makes a CWinThread for pfnThreadProc(pParam), gives it nPriority and starts it
// unless dwCreateFlags holds CREATE_SUSPENDED. Null when the thread cannot be
// made. The object deletes itself when the thread ends; to wait on m_hThread,
// start suspended, set m_bAutoDelete FALSE, call ResumeThread, wait, then delete it.
PELCAFX_API CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                       int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                       DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// Ends the calling thread with nExitCode, deleting its CWinThread (when it has
// one, bDelete is TRUE and the object is auto-deleting). Objects on the thread's
// stack are not destroyed.
[[noreturn]] PELCAFX_API void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);

// The CWinThread of the calling thread; null on a thread not started by one.
PELCAFX_API CWinThread* AfxGetThread();
