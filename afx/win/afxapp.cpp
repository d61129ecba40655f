// CWinApp: the application object and its message loop.
#include "afx/win/afxapp.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxmenu.h"

#include <atomic>

// Keeps one registered application object and drives its message loop. The constructor puts the
// object into g_pApp, so it must exist before AfxWinMain runs; AfxWinMain stores the start-up
// values, calls the two initialisers and hands control to Run. Run alternates OnIdle rounds with
// PumpMessage, which reads into m_msgCur and lets PreTranslateMessage take a message before
// dispatch. ExitInstance later reads the exit code from that same m_msgCur.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {
std::atomic<CWinApp*> g_pApp{nullptr};
std::atomic<int> g_nWaitCursorCount{0};
HCURSOR g_hcurWaitCursorRestore = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_pApp.load(); }

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_hInstance != nullptr)
        return pApp->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName), m_hInstance(::GetModuleHandleA(nullptr))
{
    CWinApp* expected = nullptr;
    if (!g_pApp.compare_exchange_strong(expected, this))
        QuoTrace("WARNING: a second CWinApp was constructed; the first stays the application\n");
}

CWinApp::~CWinApp()
{
    CWinApp* expected = this;
    // Clears the slot only when it holds this object, so destroying a second application leaves
    // the first one registered.
    g_pApp.compare_exchange_strong(expected, nullptr);
}

// WM_QUIT carries the exit code in wParam: PostQuitMessage(3) makes Run return 3. If no message
// was ever pumped, m_msgCur is still zeroed and the result is 0.
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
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

BOOL CWinApp::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Round 0 updates the bars and asks for round 1, which deletes the temporary objects and ends
    // the idle work. Pointers to such objects must therefore not be kept from one message to the
    // next.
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

int CWinApp::Run()
{
    LONG lIdleCount = 0;
    bool idle = true;
    MSG peek;
    for (;;) {
        // PM_NOREMOVE leaves the message queued for PumpMessage. A timer message that arrives
        // after round 0 does not reset the count, so round 1 comes next.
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
            // WM_PAINT is also among the messages that leave the count alone; otherwise a repaint
            // caused by the updates in OnIdle could start the next round.
            if (m != WM_TIMER && m != WM_PAINT && m != WM_IDLEUPDATECMDUI && m != 0x0118 /* WM_SYSTIMER */) {
                idle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const
{
    HINSTANCE h = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    return h ? ::LoadIconA(h, lpszResourceName) : nullptr;
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const
{
    HINSTANCE h = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR));
    return h ? ::LoadCursorA(h, lpszResourceName) : nullptr;
}

// Ends the forwarding begun in CCmdTarget::DoWaitCursor, which hands the step to the application.
void CWinApp::DoWaitCursor(int nCode) { pelcafx::WaitCursorStep(nCode); }

void pelcafx::WaitCursorStep(int nCode)
{
    HCURSOR hcurWait = ::LoadCursorA(nullptr, IDC_WAIT);
    if (nCode > 0) {
        // Only the first begin saves the cursor, since a nested one would save the wait cursor
        // itself. Steps 1, 1, -1, -1 take the count through 1, 2, 1, 0, and the saved cursor
        // returns at the last.
        if (g_nWaitCursorCount++ == 0)
            g_hcurWaitCursorRestore = ::SetCursor(hcurWait);
        else
            ::SetCursor(hcurWait);
    } else if (nCode < 0) {
        if (g_nWaitCursorCount <= 0) {
            QuoTrace("WARNING: EndWaitCursor without BeginWaitCursor\n");
            return;
        }
        if (--g_nWaitCursorCount == 0)
            ::SetCursor(g_hcurWaitCursorRestore ? g_hcurWaitCursorRestore : ::LoadCursorA(nullptr, IDC_ARROW));
    } else if (g_nWaitCursorCount > 0) {
        ::SetCursor(hcurWait);
    }
}

void pelcafx::DeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        QuoTrace("ERROR: AfxWinMain found no application object\n");
        return -1;
    }
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        // A failed start may already have created the main window, so it is destroyed here without
        // entering Run.
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
