// CFrameWnd: creation, the message bar and its texts, layout and the command route.
#include "afx/frame/afxframe.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/frame/afxbar.h"
#include "afx/frame/afxcmdui.h"
#include "afx/frame/afxdock.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxmenu.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxobj.h"

#include <commctrl.h>

#include <algorithm>

// Runs a top-level frame window: it creates the window with its menu and icon, divides the client
// area, docks and floats control bars, and routes texts and commands. Bars register in
// m_listControlBars; RecalcLayout walks that list, cuts each visible bar's strip off one shrinking
// rectangle and gives what is left to the pane. Sizing, docking, floating and DPI changes lay out
// at once, while DelayRecalcLayout sets a flag that the next idle update acts on. EnableDocking
// has to run before DockControlBar, because a bar can dock only on a side that already has a dock
// bar.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {
// Sent when the window moved to a screen of another DPI (or that screen's DPI changed).
constexpr UINT kDpiChanged = WM_DPICHANGED;
}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(kDpiChanged, &CFrameWnd::OnDpiChanged)
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0};

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A derived class that has already chosen a window class keeps it; only a null name is filled
    // in. COLOR_WINDOW + 1 is the Win32 form for passing a system colour in place of a brush
    // handle.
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
    // Only the left edge is tested, and it decides for both sizes. A real rectangle such as {10,
    // 20, 310, 220} gives 300 by 200, while 0 minus CW_USEDEFAULT would overflow.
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
        // For "Editor\nDocument" Find returns 6 and the title becomes "Editor". A missing string
        // resource leaves the title empty, and the frame is still created.
        int nl = title.Find('\n');
        if (nl >= 0)
            title = title.Left(nl);
    }
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hIconInst = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    // A missing icon resource is no failure: the standard application icon stands in for it.
    HICON hIcon = hIconInst ? ::LoadIconA(hIconInst, name) : ::LoadIconA(nullptr, IDI_APPLICATION);
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    // The menu is looked for first because Create fails when it is given a menu name it cannot
    // load; passing null makes a frame without a menu.
    bool hasMenu = AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_MENU)) != nullptr;
    return Create(cls, title, dwDefaultStyle, rectDefault, pParentWnd, hasMenu ? name : nullptr, 0, pContext);
}

// The pointer is dead once the window is gone, so a frame has to live on the heap, and code that
// runs after its destruction must not touch its members.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnDestroy()
{
    // The menu Win32 destroys with the window is the one it shows; the
    // loaded one is destroyed here when another replaced it.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    // Cleared so that the handle cannot be destroyed a second time or used after the window has
    // gone.
    m_hMenuDefault = nullptr;
    Default();
}

// The bar is looked up by identifier on every call and no pointer is kept, so a bar that is
// created later or destroyed needs no bookkeeping here.
CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR); }

// The message is sent, not posted, so the caller's text need only stay valid until this call
// returns.
void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText)); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

// A text in lParam wins over a string identifier in wParam; with neither, the pane is emptied. The
// result is the identifier set by the previous message, which lets a sender put the old prompt
// back.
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
                // For "Open a file\nOpen" the new line is at 11, so the bar shows "Open a file";
                // OnToolTipText uses the other half.
                int nl = text.Find('\n');
                if (nl >= 0)
                    text = text.Left(nl);
            }
        }
        // The text goes straight to part 0 of the control. UpdateWindow then paints it at once
        // instead of waiting for the message queue to run empty.
        pBar->SendMessage(SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.GetString()));
        pBar->UpdateWindow();
    }
    // Remembered even when there is no message bar. A plain text arrives with wParam 0 and so
    // resets the identifier to 0.
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return nIDLast;
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    // Moving the bars can send messages that lead back here; the flag turns such a nested call
    // into a no-op, so the outer pass keeps its rectangle consistent.
    if (m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Cleared before the work starts, so a delayed request made while the layout runs is kept for
    // the next idle time.
    m_bLayoutPending = FALSE;
    CRect client;
    GetClientRect(&client);
    if (CWnd* pBar = GetMessageBar(); pBar != nullptr && pBar->IsWindowVisible()) {
        // The status control places itself at the bottom of its parent on WM_SIZE.
        pBar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        // Measured after the WM_SIZE, once the control has settled its own height. Only the
        // difference of the edges is used, so it does not matter that they are screen coordinates.
        RECT bar;
        pBar->GetWindowRect(&bar);
        client.bottom -= bar.bottom - bar.top;
        // A frame lower than its status bar leaves an empty rectangle, never an inverted one.
        if (client.bottom < client.top)
            client.bottom = client.top;
    }
    // Bars that are children of the frame itself, along the side their style names.
    for (CControlBar* pBar : std::vector<CControlBar*>(m_listControlBars)) {
        // Left out here are bars without a window, bars that sit in a dock bar or another window,
        // the dock bars themselves, the message bar placed above, and hidden bars. The loop runs
        // over a copy of the list, so a bar that registers or leaves meanwhile does not upset the
        // iteration.
        if (pBar->m_hWnd == nullptr || ::GetParent(pBar->m_hWnd) != m_hWnd || pBar->IsKindOf(RUNTIME_CLASS(CDockBar)) ||
            pBar->GetDlgCtrlID() == AFX_IDW_STATUS_BAR || !pBar->IsVisible())
            continue;
        const DWORD align = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        // A bar is vertical only when its style names vertical sides and no horizontal one. A
        // style without any side counts as horizontal and goes to the top.
        const BOOL bHorz = !(align & CBRS_ORIENT_VERT) || (align & CBRS_ORIENT_HORZ);
        CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
        CRect rect = client;
        if (bHorz) {
            // A bar gets no more than what is left: one of height 40 in a remaining 30 is cut to
            // 30, and the client rectangle ends up empty.
            size.cy = std::min<LONG>(size.cy, client.Height());
            if (align & CBRS_ALIGN_BOTTOM) {
                rect.top = client.bottom - size.cy;
                client.bottom = rect.top;
            } else {
                // With the client from 0 to 600 and a bar 28 high, the bar takes 0 to 28 and the
                // next one starts at 28. Bars on the same side therefore stack in the order in
                // which they registered.
                rect.bottom = client.top + size.cy;
                client.top = rect.bottom;
            }
        } else {
            size.cx = std::min<LONG>(size.cx, client.Width());
            if (align & CBRS_ALIGN_RIGHT) {
                rect.left = client.right - size.cx;
                client.right = rect.left;
            } else {
                rect.right = client.left + size.cx;
                client.left = rect.right;
            }
        }
        pBar->MoveWindow(&rect);
    }
    // The dock bars: top and bottom across the whole width, then left and right between them.
    static const UINT sides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                 AFX_IDW_DOCKBAR_RIGHT};
    // Each side is cut from what the earlier ones left, so the order of the array is part of the
    // layout. In 800 by 600 with a top bar of 30 and no bottom bar, a left bar 50 wide covers x 0
    // to 50 and y 30 to 600.
    for (UINT nID : sides) {
        CDockBar* pDock = GetDockBar(nID);
        if (pDock == nullptr)
            continue;
        CSize size = pDock->CalcFixedLayout(FALSE, pDock->IsHorizontal());
        CRect rect = client;
        switch (nID) {
        case AFX_IDW_DOCKBAR_TOP:
            rect.bottom = client.top + std::min<LONG>(size.cy, client.Height());
            client.top = rect.bottom;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            rect.top = client.bottom - std::min<LONG>(size.cy, client.Height());
            client.bottom = rect.top;
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            rect.right = client.left + std::min<LONG>(size.cx, client.Width());
            client.left = rect.right;
            break;
        // Only the right side reaches this case, since the array holds just the four identifiers.
        default:
            rect.left = client.right - std::min<LONG>(size.cx, client.Width());
            client.right = rect.left;
            break;
        }
        // The dock bar gets its rectangle before LayoutBars runs, so that its bars are arranged in
        // the new size and not in the old one.
        pDock->MoveWindow(&rect);
        pDock->LayoutBars();
    }
    // The pane comes last because its rectangle is known only when all bars have taken their
    // share. A frame without such a child leaves the area alone.
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); hPane != nullptr)
        ::MoveWindow(hPane, client.left, client.top, client.Width(), client.Height(), TRUE);
    // Each path that sets the flag has to arrive here; an early return added above would block all
    // later layouts.
    m_bInRecalcLayout = FALSE;
}

// Only marks the layout as due. Several requests before the next idle time end in a single
// RecalcLayout, called from OnIdleUpdateCmdUI.
void CFrameWnd::DelayRecalcLayout(BOOL /*bNotify*/) { m_bLayoutPending = TRUE; }

LRESULT CFrameWnd::OnDpiChanged(WPARAM, LPARAM lParam)
{
    // With the scaling off everything stays laid out for 96 DPI, and the
    // window keeps its size.
    if (!AfxIsDpiScaling())
        return Default();
    // The bars' borders and grippers are worked out again for the new DPI.
    for (CControlBar* pBar : std::vector<CControlBar*>(m_listControlBars))
        if (pBar->m_hWnd != nullptr && ::GetParent(pBar->m_hWnd) != nullptr)
            ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The rectangle the system suggests keeps the frame as large on the new
    // screen as it looked on the old one; a frame without one lays out where it is.
    const auto* pSuggested = reinterpret_cast<const RECT*>(lParam);
    // An empty or inverted rectangle is ignored as well as a missing one, so the frame is never
    // shrunk to nothing.
    if (pSuggested != nullptr && pSuggested->right > pSuggested->left && pSuggested->bottom > pSuggested->top)
        SetWindowPos(static_cast<HWND>(nullptr), pSuggested->left, pSuggested->top, pSuggested->right - pSuggested->left,
                     pSuggested->bottom - pSuggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Called explicitly because SetWindowPos brings a WM_SIZE only when the size really changes,
    // while the bars need a new layout for the new DPI in any case.
    RecalcLayout();
    Invalidate();
    return 0;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar is entered once however often it is docked or floated. The list holds plain pointers
    // that it does not own, so a bar must be taken out with RemoveControlBar before it goes away.
    if (pBar != nullptr && std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // Removing a bar that was never registered changes nothing, as erase then gets an empty range.
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CDockBar* CFrameWnd::GetDockBar(UINT nDockBarID) const
{
    // The range test relies on the TOP identifier being the lowest of the dock bar identifiers and
    // the BOTTOM one the highest.
    if (nDockBarID < AFX_IDW_DOCKBAR_TOP || nDockBarID > AFX_IDW_DOCKBAR_BOTTOM)
        return nullptr;
    // The parent has to be this frame, so a registered dock bar that sits in another window is not
    // returned even when its identifier matches.
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CDockBar)) &&
            static_cast<UINT>(pBar->GetDlgCtrlID()) == nDockBarID && ::GetParent(pBar->m_hWnd) == m_hWnd)
            return static_cast<CDockBar*>(pBar);
    return nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // The first match in registration order wins. Bars without a window are passed over because
    // they have no control identifier to ask for.
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    static const UINT sides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                 AFX_IDW_DOCKBAR_RIGHT};
    // Runs parallel to sides: entry i of both arrays must name the same side. CBRS_ALIGN_TOP |
    // CBRS_ALIGN_LEFT, for example, selects entries 0 and 2.
    static const DWORD aligns[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    if (m_hWnd == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        // Sides that already have a dock bar are skipped, so the function can be called again to
        // add further sides.
        if (!(dwDockStyle & aligns[i]) || GetDockBar(sides[i]) != nullptr)
            continue;
        auto* pDock = new CDockBar;
        // No pointer is kept here after the loop, so the dock bar has to delete itself along with
        // its window.
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | aligns[i], sides[i]))
            delete pDock;
    }
}

namespace {

// A bar that can be docked or floated: it has a live window and a dock context.
bool UsableBar(CControlBar* pBar, const char* what)
{
    // IsWindow also catches a handle whose window has been destroyed. The dock context is not
    // tested, so callers check m_pDockContext for null themselves.
    if (pBar == nullptr || pBar->m_hWnd == nullptr || !::IsWindow(pBar->m_hWnd)) {
        QuoTrace("WARNING: CFrameWnd::%s: the bar has no window\n", what);
        return false;
    }
    return true;
}

}  // namespace

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!UsableBar(pBar, "DockControlBar"))
        return;
    CDockBar* pDock = nDockBarID != 0 ? GetDockBar(nDockBarID) : nullptr;
    // The three-way AND leaves a bit only when the bar allows the very side this dock bar stands
    // on. A bar with dock style 0 is accepted on any side.
    if (pDock != nullptr && pBar->m_dwDockStyle != 0 && !(pBar->m_dwDockStyle & pDock->GetBarStyle() & CBRS_ALIGN_ANY))
        pDock = nullptr;  // a side the bar does not dock on
    if (pDock == nullptr) {
        if (nDockBarID != 0)
            QuoTrace("WARNING: CFrameWnd::DockControlBar: no dock bar %u for the bar; the first allowed one takes it\n",
                     nDockBarID);
        static const UINT sides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                     AFX_IDW_DOCKBAR_RIGHT};
        // A bar that allows only left and right passes over top and bottom and takes the left dock
        // bar, or the right one when the frame has no left.
        for (UINT nID : sides) {
            CDockBar* p = GetDockBar(nID);
            if (p != nullptr && (pBar->m_dwDockStyle == 0 || (pBar->m_dwDockStyle & p->GetBarStyle() & CBRS_ALIGN_ANY))) {
                pDock = p;
                break;
            }
        }
    }
    if (pDock == nullptr) {
        QuoTrace("WARNING: CFrameWnd::DockControlBar: the frame has no dock bar for the bar\n");
        return;
    }
    DockControlBar(pBar, pDock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!UsableBar(pBar, "DockControlBar"))
        return;
    // The other overload comes back only with a dock bar from GetDockBar, which has a window, so
    // the two cannot call each other endlessly. The cast picks that overload; a bare 0 could also
    // mean a null dock bar and would be ambiguous.
    if (pDockBar == nullptr || pDockBar->m_hWnd == nullptr) {
        DockControlBar(pBar, static_cast<UINT>(0), lpRect);
        return;
    }
    // The bar, the frame's list and the dock context are all set to this frame before the dock bar
    // takes the bar over, so they agree while it is being moved.
    pBar->m_pDockSite = this;
    AddControlBar(pBar);
    if (pBar->m_pDockContext != nullptr)
        pBar->m_pDockContext->m_pDockSite = this;
    pDockBar->DockControlBar(pBar, lpRect);
    RecalcLayout();
    // Done after the layout, when the bar has its final place. RDW_FRAME includes the non-client
    // area in the repaint.
    if (pBar->IsVisible())
        ::RedrawWindow(pBar->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!UsableBar(pBar, "FloatControlBar") || m_hWnd == nullptr)
        return;
    pBar->m_pDockSite = this;
    AddControlBar(pBar);
    if (pBar->m_pDockContext != nullptr)
        pBar->m_pDockContext->m_pDockSite = this;
    CMiniDockFrameWnd* pMini = nullptr;
    // A bar that already floats keeps its small frame, which is only moved. In that case dwStyle
    // does not rearrange it and is merely remembered further down.
    if (pBar->IsFloating()) {
        // The parent of the bar's dock bar is the floating frame. FromHandlePermanent gives null
        // when no lasting object belongs to that window, hence the test below.
        pMini = static_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(pBar->m_pDockBar->m_hWnd)));
    } else {
        pMini = new CMiniDockFrameWnd;
        if (!pMini->Create(this, dwStyle))
            return;  // it has deleted itself
        // The small frame has a dock bar of its own, so floating is docking into another window;
        // that moves the bar out of its former place.
        pMini->m_wndDockBar.DockControlBar(pBar, nullptr);
        char title[256] = "";
        ::GetWindowTextA(pBar->m_hWnd, title, sizeof title);
        pMini->SetWindowText(title);
    }
    if (pMini == nullptr)
        return;
    // The layout comes first because the clamping below needs the final width and height of the
    // small frame.
    pMini->RecalcLayout();
    // The whole floating frame stays on a monitor: a point far off every
    // monitor moves onto the nearest one's work area.
    CRect window;
    pMini->GetWindowRect(&window);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (::GetMonitorInfoA(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &mi)) {
        const RECT& work = mi.rcWork;
        // On a work area from 0 to 1920 a frame 300 wide may start at 1620 at most, so x = 5000
        // becomes 1620. The inner max keeps the upper bound from falling below the lower one,
        // which std::clamp forbids; a frame wider than the work area starts at its left edge.
        point.x = std::clamp<LONG>(point.x, work.left, std::max<LONG>(work.left, work.right - window.Width()));
        point.y = std::clamp<LONG>(point.y, work.top, std::max<LONG>(work.top, work.bottom - window.Height()));
    }
    // A hidden bar floats without its small frame being shown; ShowControlBar shows both later.
    const UINT show = pBar->IsVisible() ? SWP_SHOWWINDOW : 0;
    pMini->SetWindowPos(HWND_TOP, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | show);
    if (pBar->m_pDockContext != nullptr) {
        // The point is stored after clamping, so the remembered position is the one really used.
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        // A style that names no side is remembered as top.
        pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle & CBRS_ALIGN_ANY ? dwStyle & CBRS_ALIGN_ANY : CBRS_ALIGN_TOP;
    }
    // Closes the gap the bar leaves when it was docked in this frame before.
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!UsableBar(pBar, "ShowControlBar"))
        return;
    pBar->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // The small frame is shown and hidden along with its bar, otherwise an empty frame would stay
    // on the screen. It is laid out first, so that it appears in the right size.
    if (pBar->IsFloating()) {
        HWND hMini = ::GetParent(pBar->m_pDockBar->m_hWnd);
        if (CWnd* pMini = CWnd::FromHandlePermanent(hMini); pMini != nullptr) {
            static_cast<CFrameWnd*>(pMini)->RecalcLayout();
            ::SetWindowPos(hMini, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
    }
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == nullptr)
        return FALSE;
    UINT_PTR nID = pNMHDR->idFrom;
    // The ANSI and the Unicode request use different structures, so the code decides how pNMHDR
    // may be cast from here on.
    const bool wide = pNMHDR->code == TTN_NEEDTEXTW;
    const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags : reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags;
    // With this flag idFrom holds the window handle of the tool, and the command is that window's
    // control identifier.
    if (flags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    CString tip;
    if (nID != 0 && tip.LoadString(static_cast<UINT>(nID))) {
        // "Open a file\nOpen" gives "Open". A string without a new line has no tooltip part, so
        // the tip stays empty and the function returns FALSE.
        int nl = tip.Find('\n');
        tip = nl >= 0 ? tip.Mid(nl + 1) : CString();
    }
    if (wide) {
        auto* p = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        // The conversion returns 0 when the text does not fit and may then leave the buffer
        // without an end, so the last character is set to zero. The ANSI copy below cuts and
        // terminates by itself.
        if (::MultiByteToWideChar(CP_ACP, 0, tip.GetString(), -1, p->szText, static_cast<int>(std::size(p->szText))) == 0)
            p->szText[std::size(p->szText) - 1] = L'\0';
        // Points into the notification structure, which outlives this call; the local string does
        // not.
        p->lpszText = p->szText;
    } else {
        auto* p = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        ::lstrcpynA(p->szText, tip.GetString(), static_cast<int>(std::size(p->szText)));
        p->lpszText = p->szText;
    }
    if (pResult != nullptr)
        *pResult = 0;
    return !tip.IsEmpty();
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class goes first, so a handler found there can replace the standard tooltip text.
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    const UINT code = pelcafx::NotifyHeader(lParam).code;
    if (code == TTN_NEEDTEXTA || code == TTN_NEEDTEXTW)
        return OnToolTipText(0, reinterpret_cast<NMHDR*>(lParam), pResult);
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized frame has no client area to share out. Restoring it brings another WM_SIZE,
    // which lays it out.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame itself, then the application.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached only when the frame did not handle the message, so a frame handler takes precedence
    // over an application handler for the same command. Without an application object the result
    // is FALSE.
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    Default();
    // The items of the system menu belong to Windows and do not take part in the command route.
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    // The index and its limit live in state, which every update handler receives, so a handler
    // that changes them also steers this loop.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separators and submenus
        state.m_pSubMenu = nullptr;
        // Identifiers from 0xF000 up are still offered to the handlers, but are not disabled for
        // want of one.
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
        // Submenu headings and separators do not get here, so the last prompt stays while the
        // cursor is over them.
        m_nIDTracking = nItemID;
        SendMessage(WM_SETMESSAGESTRING, nItemID, 0);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Runs before the updates are sent on. RecalcLayout clears the flag itself, so an idle pass
    // with nothing pending costs only this test.
    if (m_bLayoutPending)
        RecalcLayout();
    // Floating bars are no descendants of the frame: they get their update here.
    for (CControlBar* pBar : std::vector<CControlBar*>(m_listControlBars))
        if (pBar->m_hWnd != nullptr && pBar->IsFloating())
            pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam, 0);
    return 0;
}
