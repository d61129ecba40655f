// CWinApp: the application object and its message loop.
#include "afx/win/afxapp.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximage.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"
#include "afx/core/afxobj.h"

#include <atomic>

// Holds the one running application and carries it from start to exit. The CWinApp constructor
// registers the object, normally a global built before WinMain, and AfxWinMain fetches it through
// AfxGetApp, fills in the start parameters and runs it. The wait cursor count and the saved cursor
// are shared by the whole process, not kept per application.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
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
    // The application is the thread that constructs it; it is not deleted
    // when its loop ends, and its thread is not its own to close.
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
    CWinApp* expected = nullptr;
    // Registers only if no application is set, in one atomic step, so a second object never
    // replaces the first.
    if (!g_pApp.compare_exchange_strong(expected, this))
        QuoTrace("WARNING: a second CWinApp was constructed; the first stays the application\n");
}

CWinApp::~CWinApp()
{
    // Clears the pointer only if it names this object; destroying a second CWinApp leaves the
    // first registered.
    CWinApp* expected = this;
    g_pApp.compare_exchange_strong(expected, nullptr);
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CWinThread::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const
{
    // The search is by group resource because LoadIcon takes the name of a group and picks the
    // fitting image from it.
    HINSTANCE h = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    return h ? ::LoadIconA(h, lpszResourceName) : nullptr;
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const
{
    HINSTANCE h = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR));
    return h ? ::LoadCursorA(h, lpszResourceName) : nullptr;
}

void CWinApp::DoWaitCursor(int nCode) { pelcafx::WaitCursorStep(nCode); }

void pelcafx::WaitCursorStep(int nCode)
{
    HCURSOR hcurWait = ::LoadCursorA(nullptr, IDC_WAIT);
    if (nCode > 0) {
        // Only the outermost begin saves the cursor. For two nested begins the count goes 0, 1, 2;
        // the first end leaves 1 and keeps the hourglass, the second reaches 0 and restores.
        if (g_nWaitCursorCount++ == 0)
            g_hcurWaitCursorRestore = ::SetCursor(hcurWait);
        else
            ::SetCursor(hcurWait);
    } else if (nCode < 0) {
        // An end without a begin must not make the count negative, or the next begin would not see
        // 0 and would save no cursor.
        if (g_nWaitCursorCount <= 0) {
            QuoTrace("WARNING: EndWaitCursor without BeginWaitCursor\n");
            return;
        }
        // The saved handle is null when no cursor was set before, and the arrow stands in for it.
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
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CImageList::DeleteTempMap();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        QuoTrace("ERROR: AfxWinMain found no application object\n");
        return -1;
    }
    // Replaces the module handle set by the constructor, before the Init functions can ask for it.
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // InitInstance is skipped when InitApplication fails. Either failure destroys a main window
    // that was already made, and ExitInstance gives the exit code without the message loop having
    // run.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
