// CWinThread, AfxBeginThread, AfxEndThread.
#include "afx/win/afxthread.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxwin.h"

#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {

thread_local CWinThread* t_pThread = nullptr;

// The thread's start: _beginthreadex sets up the C run time for it first.
unsigned __stdcall ThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    UINT nExitCode = 0;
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
    CWinThread* pThread = t_pThread;
    t_pThread = nullptr;
    if (pThread && bDelete)
        pThread->Delete();
    _endthreadex(nExitCode);
    // _endthreadex does not come back.
    __builtin_unreachable();
}

CWinThread* AfxGetThread()
{
    if (t_pThread != nullptr)
        return t_pThread;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_nThreadID == ::GetCurrentThreadId() ? pApp : nullptr;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    HWND hWndMain = CWnd::SafeHwnd(m_pMainWnd);
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // A message for a window outside the main window's tree still reaches the main window.
    if (m_pMainWnd != nullptr && hWndMain != nullptr && pMsg->hwnd != hWndMain &&
        !::IsChild(hWndMain, pMsg->hwnd) && m_pMainWnd->PreTranslateMessage(pMsg))
        return TRUE;
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount == 0) {
        if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    pelcafx::DeleteTempMaps();
    return FALSE;
}

int CWinThread::Run()
{
    LONG lIdleCount = 0;
    bool idle = true;
    MSG peek;
    for (;;) {
        while (idle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                idle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Input and paint start another round of idle work; timers and
            // the bars' own updates do not.
            UINT m = m_msgCur.message;
            if (m != WM_TIMER && m != WM_PAINT && m != WM_IDLEUPDATECMDUI && m != 0x0118 /* WM_SYSTIMER */) {
                idle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

