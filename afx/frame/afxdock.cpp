// Docking: dock bars and their rows, the floating frame, and the dock
// context's toggling and mouse drags.
#include "afx/frame/afxdock.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxbar.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"

#include <algorithm>

// Keeps each docked bar as a slot (bar and offset) in a row of a dock bar, and turns those slots
// into window positions in a separate layout pass. A floating bar uses the same scheme: its small
// frame contains a floating dock bar that holds it. The dock context drags a bar by drawing only a
// rectangle, then asks the dock site to dock or float the bar on release. Layouts and frame moves
// write the bar's latest places into its context, and ToggleDocking reads them back. Points and
// rectangles passed between these classes are in screen coordinates, while the remembered docked
// rectangle is in the dock bar's client coordinates.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

namespace {

// How far into the frame's client area a side takes a dragged bar when its
// dock bar is thinner than this (at 96 DPI).
constexpr int kDockZone = 24;

// The longest a dock bar's rows get: a stretched dock bar's length, and the
// farthest offset a bar keeps along its row. Offsets and lengths stay within
// it, so no sum of them overflows whatever place a bar was given.
constexpr int kMaxLength = 32767;

// An ID outside the four sides, such as that of the float dock bar, gives top alignment, so a
// caller that needs another direction has to set the style afterwards.
DWORD AlignOfDockBar(UINT nID)
{
    switch (nID) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return CBRS_ALIGN_TOP;
    }
}

// The thickness of a bar across its row, and its length along it.
CSize BarSize(CControlBar* pBar, BOOL bHorz) { return pBar->CalcFixedLayout(FALSE, bHorz); }

// Hidden bars keep their slots but take up no room, so a bar shown again returns to its row and
// offset.
bool Shown(const CControlBar* pBar) { return pBar->m_hWnd != nullptr && pBar->IsVisible(); }

}  // namespace

// ---------------------------------------------------------------------------
// CDockBar

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // The bars are not owned here; only their back pointers are cleared, so that none refers to a
    // dock bar that is gone.
    for (auto& row : m_rows)
        for (Slot& s : row)
            s.pBar->m_pDockBar = nullptr;
    m_rows.clear();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr)
        return FALSE;
    DWORD ws = dwStyle;
    SplitCreateStyle(ws);
    m_dwStyle = (m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | AlignOfDockBar(nID);
    m_hWndOwner = pParentWnd->m_hWnd;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CWnd::CreateEx(0, cls, nullptr, ws | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                        pParentWnd->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // Only an edge dock bar joins the frame's control bars. A floating one is sized and laid out
    // by CMiniDockFrameWnd::RecalcLayout instead.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && !m_bFloating) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    return TRUE;
}

// A dock bar that is a member of another object, like the one in CMiniDockFrameWnd, must leave
// m_bAutoDelete clear, because a member cannot be deleted on its own.
void CDockBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// Compares pointers without reading through pBar, so null simply gives FALSE.
BOOL CDockBar::HasBar(const CControlBar* pBar) const
{
    for (const auto& row : m_rows)
        for (const Slot& s : row)
            if (s.pBar == pBar)
                return TRUE;
    return FALSE;
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (const auto& row : m_rows)
        n += static_cast<int>(row.size());
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (const auto& row : m_rows)
        for (const Slot& s : row)
            n += Shown(s.pBar) ? 1 : 0;
    return n;
}

// Moves the bar's window under this dock bar and records its slot, but does not position it; that
// waits for LayoutBars. Of lpRect only the top-left corner counts: one coordinate picks the row,
// the other the offset along it.
void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    // Leaving the old dock bar comes first, so a bar has one slot at a time and the row search
    // below sees the rows without it. If that empties a floating frame, its close is only posted,
    // which leaves time to reparent the bar before the frame and its child windows are destroyed.
    if (pBar->m_pDockBar != nullptr)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    const BOOL bHorz = IsHorizontal();
    pBar->SetBarStyle((pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | (m_dwStyle & CBRS_ALIGN_ANY));
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        pBar->SetParent(this);
    pBar->m_pDockBar = this;
    // Docked or floating, the bar's borders (its gripper) are worked out again.
    ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    size_t rowIndex = m_rows.size();
    bool newRow = true;
    int offset = 0;
    if (lpRect != nullptr) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        const int across = bHorz ? rect.top : rect.left;
        offset = std::clamp<int>(bHorz ? rect.left : rect.top, 0, kMaxLength);
        // The row the rectangle starts in; before the first row a new row
        // opens at the front, past the last one at the end.
        int pos = 0;
        if (across < 0) {
            rowIndex = 0;
        } else {
            // With rows 26 and 30 thick, a position of 10 falls in row 0 and 40 in row 1 (26 to
            // 55), while 60 opens a new last row and -5 a new first one. A row whose bars are all
            // hidden has thickness 0 and cannot be hit.
            for (size_t i = 0; i < m_rows.size(); ++i) {
                int thick = 0;
                for (const Slot& s : m_rows[i])
                    if (Shown(s.pBar)) {
                        CSize sz = BarSize(s.pBar, bHorz);
                        thick = std::max<int>(thick, bHorz ? sz.cy : sz.cx);
                    }
                if (across >= pos && across < pos + thick) {
                    rowIndex = i;
                    newRow = false;
                    break;
                }
                pos += thick;
            }
        }
    }
    if (newRow) {
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(rowIndex), std::vector<Slot>{});
    }
    auto& row = m_rows[rowIndex];
    // Keeps the row sorted by offset, which both layout methods rely on as they walk it from the
    // start. A bar with an equal offset goes after those already there: 100 put into 0, 100, 200
    // becomes the third of four.
    auto at = std::find_if(row.begin(), row.end(), [offset](const Slot& s) { return s.nOffset > offset; });
    row.insert(at, Slot{pBar, offset});
}

// Drops the bar's slot, and its row too when that was the last one, so no empty rows remain. The
// bar's window stays a child of this dock bar until the caller gives it another parent.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    for (auto r = m_rows.begin(); r != m_rows.end(); ++r) {
        auto it = std::find_if(r->begin(), r->end(), [pBar](const Slot& s) { return s.pBar == pBar; });
        if (it == r->end())
            continue;
        r->erase(it);
        // Erasing invalidates the loop's iterators, which is why the method returns from inside
        // the loop and does not go on searching.
        if (r->empty())
            m_rows.erase(r);
        if (pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
        // An empty floating frame goes once the message at hand is done.
        if (m_bFloating && m_rows.empty() && m_hWnd != nullptr) {
            // The parent is the small frame. Its WM_CLOSE handler destroys it if GetBar finds no
            // bar by then.
            HWND hFrame = ::GetParent(m_hWnd);
            if (hFrame != nullptr) {
                ::ShowWindow(hFrame, SW_HIDE);
                ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
            }
        }
        return TRUE;
    }
    return FALSE;
}

// Measures the visible bars by this dock bar's own alignment; the orientation argument is ignored.
// With bStretch the length is kMaxLength whatever the bars need.
CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    const BOOL bHorz = IsHorizontal();
    if (m_bFloating) {
        // A floating dock bar holds its one bar at the origin.
        for (const auto& row : m_rows)
            for (const Slot& s : row)
                if (Shown(s.pBar))
                    return BarSize(s.pBar, bHorz);
        return CSize(0, 0);
    }
    // Summed in 64 bits and kept within the longest length: neither a bar's
    // offset nor the size a bar reports can make the sums overflow.
    long long thickness = 0, length = 0;
    for (const auto& row : m_rows) {
        long long thick = 0, along = 0;
        for (const Slot& s : row) {
            if (!Shown(s.pBar))
                continue;
            CSize sz = BarSize(s.pBar, bHorz);
            thick = std::max<long long>(thick, bHorz ? sz.cy : sz.cx);
            // A bar starts at its offset or at the end of the bar before it, whichever is farther.
            // Lengths 100 at offset 0 and 50 at offset 80 need 150; with the second at offset 200
            // they need 250.
            along = std::max<long long>(along, s.nOffset) + (bHorz ? sz.cx : sz.cy);
        }
        thickness += std::clamp<long long>(thick, 0, kMaxLength);
        length = std::max(length, along);
    }
    const int across = static_cast<int>(std::min<long long>(thickness, kMaxLength));
    const int along = bStretch ? kMaxLength : static_cast<int>(std::clamp<long long>(length, 0, kMaxLength));
    return bHorz ? CSize(along, across) : CSize(across, along);
}

// Places the visible bars within the current client area, so the dock bar's window must already
// have its final size. The stored offsets are only read: a bar pushed back on a short row returns
// to its own offset when the row grows.
void CDockBar::LayoutBars()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    CRect client;
    GetClientRect(&client);
    m_nLength = bHorz ? client.Width() : client.Height();
    int across = 0;
    for (const auto& row : m_rows) {
        int pos = 0, thick = 0;
        for (const Slot& s : row) {
            CControlBar* pBar = s.pBar;
            if (!Shown(pBar))
                continue;
            CSize sz = BarSize(pBar, bHorz);
            const int along = bHorz ? sz.cx : sz.cy;
            // In a row 300 long, a bar of length 100 at offset 250 would end at 350, so it moves
            // back to 200. If the bar before it ends at 250, it stays at 250 and runs past the
            // end, since bars do not overlap.
            int start = m_bFloating ? 0 : std::max(pos, s.nOffset);
            // A bar that would pass the end moves back as far as the bars before it allow.
            if (!m_bFloating && start + along > m_nLength)
                start = std::max(pos, m_nLength - along);
            CRect rect = bHorz ? CRect(start, across, start + sz.cx, across + sz.cy)
                               : CRect(across, start, across + sz.cx, start + sz.cy);
            ::SetWindowPos(pBar->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
            // Remembers the place actually given, not the stored offset, for ToggleDocking.
            // Floating layouts are left out so that the last docked place survives while the bar
            // floats.
            if (pBar->m_pDockContext != nullptr && !m_bFloating) {
                pBar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
                pBar->m_pDockContext->m_rectMRUDockPos = rect;
            }
            pos = start + along;
            thick = std::max<int>(thick, bHorz ? sz.cy : sz.cx);
        }
        across += thick;
    }
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CDockBar::DoPaint(CDC*) {}

LRESULT CDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dock bar has no items: a press on its empty room is not a drag.
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CMiniDockFrameWnd

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pDockSite, DWORD dwBarStyle)
{
    m_pDockSite = pDockSite;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The size is a placeholder until RecalcLayout fits the frame to its bar.
    CRect rect(0, 0, 40, 40);
    // A tool window's small caption, with the bar's title and a close button.
    if (!CFrameWnd::Create(cls, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rect, pDockSite, nullptr,
                           WS_EX_TOOLWINDOW))
        return FALSE;  // the frame has deleted itself
    // Create derives the alignment from the ID, and the float ID gives top. The requested side is
    // therefore set again once the dock bar exists, with top standing in when dwBarStyle names
    // none.
    DWORD align = dwBarStyle & CBRS_ALIGN_ANY;
    UINT nID = AFX_IDW_DOCKBAR_FLOAT;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (align ? align : CBRS_ALIGN_TOP), nID)) {
        DestroyWindow();
        return FALSE;
    }
    // The float dock bar lays its bar out across or down as the style asks.
    m_wndDockBar.SetBarStyle((m_wndDockBar.GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) |
                             (align ? align : CBRS_ALIGN_TOP));
    return TRUE;
}

// Searches the dock bar's child windows but accepts only a bar that still has a slot. A bar just
// removed and not yet reparented is still a child, and without the HasBar test the frame would
// take it for its own.
CControlBar* CMiniDockFrameWnd::GetBar() const
{
    for (HWND h = ::GetWindow(m_wndDockBar.m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* p = FromHandlePermanent(h);
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CControlBar)) && m_wndDockBar.HasBar(static_cast<CControlBar*>(p)))
            return static_cast<CControlBar*>(p);
    }
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    // Resizing the frame can bring a size message that asks for a layout again; the flag stops
    // that recursion.
    if (m_hWnd == nullptr || m_wndDockBar.m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, m_wndDockBar.IsHorizontal());
    // The client area is at least 1 by 1, even when the bar is hidden and the dock bar reports 0
    // by 0. The adjustment then adds the caption and borders for the window's DPI.
    CRect window(0, 0, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
    AfxAdjustWindowRectForDpi(&window, GetStyle(), FALSE, GetExStyle(), AfxGetDpiForWindow(m_hWnd));
    SetWindowPos(static_cast<HWND>(nullptr), 0, 0, window.Width(), window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The dock bar is sized before LayoutBars, which reads its client rectangle.
    m_wndDockBar.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.LayoutBars();
    m_bInRecalcLayout = FALSE;
}

BOOL CMiniDockFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands of a floating bar are the dock site's.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDockSite != nullptr && m_pDockSite->m_hWnd != nullptr &&
           m_pDockSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION) {
            // The caption drags the bar: docking on the way, not a plain move.
            CControlBar* pBar = GetBar();
            if (pBar != nullptr && pBar->m_pDockContext != nullptr) {
                // The message carries screen coordinates, as StartDrag expects. Returning 0 keeps
                // the default handling from starting its own move loop.
                pBar->m_pDockContext->StartDrag(CPoint(lParam));
                return 0;
            }
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION) {
            CControlBar* pBar = GetBar();
            if (pBar != nullptr && pBar->m_pDockContext != nullptr) {
                pBar->m_pDockContext->ToggleDocking();
                return 0;
            }
        }
        break;
    // A click on the floating frame does not activate it, so the window that was active stays so.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_CLOSE:
        // An empty frame, as left by RemoveControlBar, is destroyed. With a bar still inside, as
        // when the close button is pressed, the dock site is asked to hide the bar and the window
        // is kept.
        if (GetBar() == nullptr) {
            DestroyWindow();
        } else if (m_pDockSite != nullptr && m_pDockSite->m_hWnd != nullptr) {
            m_pDockSite->ShowControlBar(GetBar(), FALSE, FALSE);
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Records where the user sees the frame, for the next ToggleDocking. Positions it takes
        // while hidden are ignored.
        if (CControlBar* pBar = GetBar(); pBar != nullptr && pBar->m_pDockContext != nullptr && IsWindowVisible()) {
            CRect window;
            GetWindowRect(&window);
            pBar->m_pDockContext->m_ptMRUFloatPos = window.TopLeft();
        }
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CDockContext

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar ? pBar->m_pDockSite : nullptr) {}

// A drag still under way is cancelled, or its XOR rectangle would stay on the screen and the bar
// would keep the capture.
CDockContext::~CDockContext()
{
    if (m_bDragging)
        CancelDrag();
}

void CDockContext::ToggleDocking()
{
    CFrameWnd* pSite = m_pDockSite;
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || pSite == nullptr || pSite->m_hWnd == nullptr)
        return;
    if (m_pBar->IsFloating()) {
        // Back to the most recent docked place, in screen coordinates now.
        CDockBar* pDockBar = pSite->GetDockBar(m_uMRUDockID);
        // The remembered side may no longer exist or be allowed for this bar. The site is then
        // asked to dock with ID 0 and no rectangle.
        if (pDockBar == nullptr || !(m_dwDockStyle & AlignOfDockBar(m_uMRUDockID))) {
            pSite->DockControlBar(m_pBar, static_cast<UINT>(0));
            return;
        }
        // Works on a copy, because the stored rectangle must stay in client coordinates while
        // docking takes screen coordinates. Converting it now also accounts for the frame having
        // moved since.
        CRect rect = m_rectMRUDockPos;
        pDockBar->ClientToScreen(&rect);
        pSite->DockControlBar(m_pBar, pDockBar, &rect);
    } else {
        CPoint pt = m_ptMRUFloatPos;
        if (pt.x == -1 && pt.y == -1) {
            // No floating place yet: where the bar is now.
            CRect window;
            m_pBar->GetWindowRect(&window);
            pt = window.TopLeft();
        }
        pSite->FloatControlBar(m_pBar, pt, m_dwMRUFloatStyle);
    }
}

// Begins a drag at a screen point without moving anything yet. It does nothing while another drag
// runs, so the starting point and rectangle hold for the whole drag.
void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_pDockSite == nullptr || m_bDragging)
        return;
    m_bDragging = TRUE;
    m_bMoved = FALSE;
    m_bRectShown = FALSE;
    m_ptStart = m_ptLast = pt;
    m_dwStyle = m_pBar->GetBarStyle();
    // For a floating bar the whole frame is measured, since the press is on its caption and lies
    // outside the bar's own window.
    HWND hMoved = m_pBar->m_hWnd;
    if (m_pBar->IsFloating())
        hMoved = ::GetAncestor(m_pBar->m_hWnd, GA_ROOT);
    ::GetWindowRect(hMoved, &m_rectStart);
    m_nTargetID = m_pBar->IsFloating() ? 0 : (m_pBar->m_pDockBar ? static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID()) : 0);
    // With the capture, the bar's window receives the mouse messages even when the cursor is far
    // outside it.
    m_pBar->SetCapture();
}

// Returns the first allowed side whose zone contains the point. Top and bottom are tried before
// left and right, so they win where zones meet in a corner.
UINT CDockContext::DockBarAt(CPoint pt, BOOL bForceFloat) const
{
    if (bForceFloat || ::GetKeyState(VK_CONTROL) < 0 || m_pDockSite == nullptr)
        return 0;
    CRect client;
    m_pDockSite->GetClientRect(&client);
    m_pDockSite->ClientToScreen(&client);
    const int reach = AfxScaleForDpi(kDockZone, AfxGetDpiForWindow(m_pDockSite->m_hWnd));
    static const UINT order[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    for (UINT nID : order) {
        if (!(m_dwDockStyle & AlignOfDockBar(nID)))
            continue;
        CDockBar* pDockBar = m_pDockSite->GetDockBar(nID);
        if (pDockBar == nullptr)
            continue;
        CRect zone;
        pDockBar->GetWindowRect(&zone);
        switch (nID) {
        // An empty dock bar has no thickness to aim at, so each zone reaches at least kDockZone
        // into the client area. At 96 DPI an empty top dock bar at y 100 takes points from 100 to
        // 123, while one 60 thick keeps its full 100 to 159.
        case AFX_IDW_DOCKBAR_TOP:
            zone.left = client.left, zone.right = client.right;
            zone.bottom = std::max<LONG>(zone.bottom, zone.top + reach);
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            zone.left = client.left, zone.right = client.right;
            zone.top = std::min<LONG>(zone.top, zone.bottom - reach);
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            zone.right = std::max<LONG>(zone.right, zone.left + reach);
            break;
        default:
            zone.left = std::min<LONG>(zone.left, zone.right - reach);
            break;
        }
        // Clipping to the client area means that a point outside it is floating.
        zone.IntersectRect(&zone, &client);
        if (zone.PtInRect(pt))
            return nID;
    }
    return 0;
}

// Gives the outline the bar would have at the target: its size laid out across for floating, top
// and bottom, or down for left and right. A floating outline also includes the small frame's
// caption and borders.
CRect CDockContext::DragRect(CPoint pt, UINT nTargetID) const
{
    const BOOL bHorz = nTargetID == 0 || (AlignOfDockBar(nTargetID) & CBRS_ORIENT_HORZ);
    CSize size = m_pBar->CalcFixedLayout(FALSE, bHorz);
    if (nTargetID == 0) {
        CRect frame(0, 0, size.cx, size.cy);
        AfxAdjustWindowRectForDpi(&frame, WS_POPUP | WS_CAPTION, FALSE, WS_EX_TOOLWINDOW,
                                  AfxGetDpiForWindow(m_pBar->m_hWnd));
        size = frame.Size();
    }
    // The rectangle keeps the grabbed point under the cursor, within its size.
    CPoint grab(m_ptStart.x - m_rectStart.left, m_ptStart.y - m_rectStart.top);
    // The shape can change during a drag. A bar grabbed 250 from its left edge and then shown 30
    // wide is held at 29, so the cursor stays inside the rectangle. The inner max keeps the upper
    // limit at 0 for an empty size, as clamp needs limits in order.
    grab.x = std::clamp<LONG>(grab.x, 0, std::max<LONG>(size.cx - 1, 0));
    grab.y = std::clamp<LONG>(grab.y, 0, std::max<LONG>(size.cy - 1, 0));
    return CRect(pt.x - grab.x, pt.y - grab.y, pt.x - grab.x + size.cx, pt.y - grab.y + size.cy);
}

namespace {
// The drag rectangle, two pixels wide at 96 DPI, on the screen. It is drawn
// with XOR: drawing it again takes it away.
void XorDragRect(CRect r)
{
    // The width comes from the system DPI and not from the monitor under the cursor, so a second
    // call with the same rectangle covers the same pixels and cancels the first.
    HDC hdc = ::GetDC(nullptr);
    const int width = AfxScaleForDpi(2, AfxGetSystemDpi());
    for (int i = 0; i < width; ++i) {
        ::DrawFocusRect(hdc, &r);
        // Each pass draws one pixel further in: at width 2, a rectangle from 100 to 200 is
        // followed by one from 101 to 199.
        r.DeflateRect(1, 1);
    }
    ::ReleaseDC(nullptr, hdc);
}
}  // namespace

// The old rectangle is taken away at its own coordinates before the new one is stored.
// m_bRectShown is thus set only while m_rectShown is on the screen; drawing outside this pair
// would leave traces.
void CDockContext::ShowRect(const CRect& rect)
{
    HideRect();
    XorDragRect(rect);
    m_rectShown = rect;
    m_bRectShown = TRUE;
}

void CDockContext::HideRect()
{
    if (!m_bRectShown)
        return;
    XorDragRect(m_rectShown);
    m_bRectShown = FALSE;
}

void CDockContext::Move(CPoint pt, BOOL bForceFloat)
{
    if (!m_bDragging)
        return;
    m_ptLast = pt;
    // Movement below the system's drag distance on both axes still counts as a click. Once that
    // distance is passed, m_bMoved stays set, so going back to the starting point is still a drag.
    if (!m_bMoved && std::abs(pt.x - m_ptStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pt.y - m_ptStart.y) < ::GetSystemMetrics(SM_CYDRAG))
        return;
    m_bMoved = TRUE;
    m_nTargetID = DockBarAt(pt, bForceFloat);
    ShowRect(DragRect(pt, m_nTargetID));
}

// Finishes the drag at the release point. A press that did not become a drag ends without docking
// or floating anything.
void CDockContext::EndDrag(CPoint pt, BOOL bForceFloat)
{
    if (!m_bDragging)
        return;
    // Moving once more makes the target and the Ctrl state those of the release, not of the last
    // mouse move.
    Move(pt, bForceFloat);
    // The rectangle goes before the bar moves: windows repainted under it would turn the erasing
    // XOR into a fresh mark.
    HideRect();
    // Cleared before ReleaseCapture, which sends a capture-changed message; a CancelDrag called
    // from there then returns at once.
    m_bDragging = FALSE;
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    if (!m_bMoved || m_pDockSite == nullptr || m_pDockSite->m_hWnd == nullptr)
        return;
    // A floating drop uses top alignment because DragRect measured the bar laid out across for
    // target 0.
    CRect rect = DragRect(pt, m_nTargetID);
    if (m_nTargetID != 0)
        m_pDockSite->DockControlBar(m_pBar, m_nTargetID, &rect);
    else
        m_pDockSite->FloatControlBar(m_pBar, rect.TopLeft(), CBRS_ALIGN_TOP);
}

// Only the rectangle was moved during the drag, so taking it away restores everything and the bar
// stays where it was. The capture is released only if the bar still has it, so another window's
// capture is left alone.
void CDockContext::CancelDrag()
{
    if (!m_bDragging)
        return;
    HideRect();
    m_bDragging = FALSE;
    if (m_pBar != nullptr && m_pBar->m_hWnd != nullptr && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}
