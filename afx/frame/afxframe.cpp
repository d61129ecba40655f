// CFrameWnd: creation, the message bar and its texts, layout and the command route.
#include "afx/frame/afxframe.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/frame/afxcmdui.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxmenu.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0};

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                           ::LoadIconA(nullptr, IDI_APPLICATION));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, void* /*pContext*/)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, reinterpret_cast<LPCSTR>(RT_MENU));
        hMenu = hInst ? ::LoadMenuA(hInst, lpszMenuName) : nullptr;
        if (hMenu == nullptr) {
            QuoTrace("WARNING: CFrameWnd::Create could not load its menu\n");
            return FALSE;
        }
    }
    m_hMenuDefault = hMenu;  // read by OnCreate handlers of derived frames
    // The default rectangle is CW_USEDEFAULT for the position and the size;
    // its width is never computed from it (CW_USEDEFAULT is the smallest int).
    int x = rect.left, y = rect.top, cx, cy;
    if (rect.left == static_cast<LONG>(CW_USEDEFAULT)) {
        cx = CW_USEDEFAULT;
        cy = CW_USEDEFAULT;
    } else {
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, SafeHwnd(pParentWnd), hMenu)) {
        // The frame has deleted itself (PostNcDestroy): only locals are used
        // here. A window that existed took its menu along.
        if (hMenu != nullptr && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext)
{
    CString title;
    if (title.LoadString(nIDResource)) {
        int nl = title.Find('\n');
        if (nl >= 0)
            title = title.Left(nl);
    }
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hIconInst = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    HICON hIcon = hIconInst ? ::LoadIconA(hIconInst, name) : ::LoadIconA(nullptr, IDI_APPLICATION);
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    bool hasMenu = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU)) != nullptr;
    return Create(cls, title, dwDefaultStyle, rectDefault, pParentWnd, hasMenu ? name : nullptr, 0, pContext);
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnDestroy()
{
    // The menu Win32 destroys with the window is the one it shows; the
    // loaded one is destroyed here when another replaced it.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    Default();
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText)); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pBar = GetMessageBar();
    if (pBar != nullptr) {
        CString text;
        if (lParam != 0) {
            text = reinterpret_cast<LPCSTR>(lParam);
        } else if (wParam != 0) {
            // A command's prompt is the part of its string before '\n' (the tooltip follows).
            if (text.LoadString(static_cast<UINT>(wParam))) {
                int nl = text.Find('\n');
                if (nl >= 0)
                    text = text.Left(nl);
            }
        }
        pBar->SendMessage(SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.GetString()));
        pBar->UpdateWindow();
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return nIDLast;
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    if (CWnd* pBar = GetMessageBar(); pBar != nullptr && pBar->IsWindowVisible()) {
        // The status control places itself at the bottom of its parent on WM_SIZE.
        pBar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        RECT bar;
        pBar->GetWindowRect(&bar);
        client.bottom -= bar.bottom - bar.top;
        if (client.bottom < client.top)
            client.bottom = client.top;
    }
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); hPane != nullptr)
        ::MoveWindow(hPane, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame itself, then the application.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    Default();
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separators and submenus
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The prompt of the item under the cursor; the idle text when the menu closes.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        m_nIDTracking = 0;
        SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(""));
    } else if (!(nFlags & (MF_POPUP | MF_SEPARATOR)) && nItemID != 0) {
        m_nIDTracking = nItemID;
        SendMessage(WM_SETMESSAGESTRING, nItemID, 0);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }
