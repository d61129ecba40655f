// CWinThread and AfxBeginThread: threads started through the C run time, and
// the message loop of a thread with windows, which the application runs.
#pragma once
#include "afx/core/afxobj.h"
#include "afx/win/afxwin.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

// A thread: a worker function run on a thread of its own, or (the
// application's main thread) the message loop with idle processing.
class PELCAFX_API CWinThread : public CCmdTarget {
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

    // The thread's main window; null when it has none.
    CWnd* m_pMainWnd = nullptr;
    CWnd* GetMainWnd() { return m_pMainWnd; }
    // The message being processed by the loop.
    MSG m_msgCur = {};

    // overridables
    // Called on the thread as it ends: deletes the object when m_bAutoDelete is TRUE.
    virtual void Delete();
    virtual BOOL InitInstance() { return TRUE; }
    // The loop's exit code: the wParam of its WM_QUIT.
    virtual int ExitInstance();
    // The message loop: idle processing while the queue is empty, then one
    // message through PreTranslateMessage; ends at WM_QUIT with ExitInstance's code.
    virtual int Run();
    // Idle work of round lCount (0 first): updates the main window's bars,
    // then deletes the thread's temporary framework objects. TRUE asks for another round.
    virtual BOOL OnIdle(LONG lCount);
    // Gets and dispatches one message; FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // Offers the message to the windows from its target up to the main
    // window (dialog navigation, accelerators); TRUE when one took it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    HANDLE m_hThread;       // owned: closed by the destructor
    DWORD m_nThreadID;
    BOOL m_bAutoDelete;     // TRUE: the object deletes itself when its thread ends

    // The worker function the thread runs, and its argument.
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

protected:
    CWinThread();

    DECLARE_MESSAGE_MAP()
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

// The CWinThread of the calling thread: the application on its own thread;
// null on a thread not started by a CWinThread.
PELCAFX_API CWinThread* AfxGetThread();
