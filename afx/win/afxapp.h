// CWinApp: the application object, its message loop with idle processing,
// and the global accessors of the running application.
#pragma once
#include "afx/win/afxthread.h"
#include "afx/win/afxwin.h"

// The application: the main thread's CWinThread, whose message loop it runs.
class PELCAFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The object registers itself as the running application; one at a time.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // overridables
    virtual BOOL InitApplication() { return TRUE; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void DoWaitCursor(int nCode) override;

    // resources: the application, then the extension libraries
    HICON LoadIcon(LPCSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
    HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEA(nIDResource)); }
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

    DECLARE_MESSAGE_MAP()
};

PELCAFX_API CWinApp* AfxGetApp();
PELCAFX_API CWnd* AfxGetMainWnd();
// The application's instance (the program's module when no application runs).
PELCAFX_API HINSTANCE AfxGetInstanceHandle();
// Runs the application object: InitApplication, InitInstance, then Run or,
// when InitInstance fails, ExitInstance. A program's WinMain calls it (see afxwinmain.h).
PELCAFX_API int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace pelcafx {
// One step of the wait cursor count (1 on, -1 off, 0 restore).
PELCAFX_API void WaitCursorStep(int nCode);
// Deletes the calling thread's temporary framework objects: windows, menus,
// GDI objects, device contexts and image lists.
PELCAFX_API void DeleteTempMaps();
}  // namespace pelcafx
