// CControlBar and CToolBar: borders, styles, idle updates, the mouse over a
// bar (drags, double clicks, fly-by prompts), and the toolbar's buttons,
// sizes, image strip and tooltips over Win32's toolbar control.
#include "afx/frame/afxbar.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/frame/afxcmdui.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

// Puts borders, a gripper and docking by mouse round a bar window, and runs a Win32 toolbar
// control inside them. WindowProc answers the non-client messages from the border members, then
// offers the message to HandleMouse before the control sees it. Toolbar sizes are kept in 96 DPI
// pixels and scaled by m_nLayoutDpi. Changes to buttons or sizes set m_bDelayedButtonLayout, and
// the next CalcFixedLayout wraps the buttons and measures them. The strip m_hbmImageWell stays
// beside the image list so that the list can be built again for a new size or DPI.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The gripper's room at the start of a bar that has CBRS_GRIPPER.
constexpr int kGripperRoom = 8;

// A stretched bar takes all the length its dock bar has.
CSize Stretched(CSize size, BOOL bStretch, BOOL bHorz)
{
    // The conditional below yields the member itself, so the assignment changes size: (200, 30)
    // becomes (32767, 30) for a horizontal bar and (200, 32767) for a vertical one.
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

// The width value of a separator.
constexpr int kSeparatorWidth = 8;
// Toolbar bitmaps show light grey where the bar's face shows through.
constexpr COLORREF kImageBackground = RGB(192, 192, 192);

// A COLORREF has red in its low byte, a 32-bit DIB pixel has blue there, so the two change places:
// RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 here. The top byte comes out 0.
DWORD DibColor(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// nCount cells of a strip from nFirstCell on, each scaled from sizeCell to
// nDpi. The light grey the bar's face shows through stays exactly that grey
// where a scaled pixel is mostly background; the edges of an image blend
// with the face colour, not with the grey, so no grey seam shows round it.
// Null when a bitmap cannot be made.
HBITMAP ScaledCells(HBITMAP hStrip, int nFirstCell, int nCount, SIZE sizeCell, UINT nDpi)
{
    // The working bitmaps hold just the wanted cells: 3 cells of 16 by 15 make 48 by 15.
    const int width = nCount * sizeCell.cx, height = sizeCell.cy;
    DWORD* colour = nullptr;
    DWORD* mask = nullptr;
    HBITMAP hColour = AfxCreateDib32(width, height, &colour);
    HBITMAP hMask = AfxCreateDib32(width, height, &mask);
    HBITMAP hScaled = nullptr, hScaledMask = nullptr;
    HDC src = ::CreateCompatibleDC(nullptr);
    HDC dst = ::CreateCompatibleDC(nullptr);
    // When one of the four could not be made, the scaled handles stay null and the code at the end
    // still frees the others.
    if (hColour && hMask && src && dst) {
        HGDIOBJ oldSrc = ::SelectObject(src, hStrip);
        HGDIOBJ oldDst = ::SelectObject(dst, hColour);
        ::BitBlt(dst, 0, 0, width, height, src, nFirstCell * sizeCell.cx, 0, SRCCOPY);
        ::SelectObject(src, oldSrc);
        ::SelectObject(dst, oldDst);
        ::GdiFlush();
        // GDI may hold the BitBlt back in a batch; the flush above makes its pixels arrive before
        // the loop reads them through the DIB's own pointer.
        const DWORD key = DibColor(kImageBackground), face = DibColor(::GetSysColor(COLOR_BTNFACE));
        for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
            // Only the low 24 bits are colour. The fourth byte of the pixel may hold anything,
            // while key has 0 there.
            const bool background = (colour[i] & 0xFFFFFFu) == key;
            // White for background and black for image: after scaling, the brightness of a mask
            // pixel tells how much of it is background.
            mask[i] = background ? 0xFFFFFFu : 0;
            if (background)
                colour[i] = face;
        }
        // Both bitmaps go through the same scaling, so that a pixel of one describes the same
        // pixel of the other.
        hScaled = AfxScaleBitmapForDpi(hColour, sizeCell, nDpi);
        hScaledMask = AfxScaleBitmapForDpi(hMask, sizeCell, nDpi);
    }
    DIBSECTION dsColour{}, dsMask{};
    // GetObject fills a whole DIBSECTION only for a DIB section, so the size it answers shows
    // whether the pixels can be reached directly. Equal dimensions let one index serve both
    // bitmaps.
    if (hScaled && hScaledMask && ::GetObjectA(hScaled, sizeof dsColour, &dsColour) == sizeof dsColour &&
        ::GetObjectA(hScaledMask, sizeof dsMask, &dsMask) == sizeof dsMask && dsColour.dsBm.bmBits &&
        dsMask.dsBm.bmBits && dsColour.dsBm.bmWidth == dsMask.dsBm.bmWidth &&
        dsColour.dsBm.bmHeight == dsMask.dsBm.bmHeight) {
        auto* out = static_cast<DWORD*>(dsColour.dsBm.bmBits);
        const auto* covered = static_cast<const DWORD*>(dsMask.dsBm.bmBits);
        const DWORD key = DibColor(kImageBackground);
        // One byte of the grey mask is enough to judge a pixel. Three quarters background scales
        // to about 0xBF, which is 0x80 or more, and the pixel becomes the exact key; one quarter
        // gives about 0x40 and the blended colour stays.
        for (size_t i = 0, n = static_cast<size_t>(dsColour.dsBm.bmWidth) * static_cast<size_t>(dsColour.dsBm.bmHeight);
             i < n; ++i)
            if (((covered[i] >> 8) & 0xFFu) >= 0x80u)
                out[i] = key;
    } else if (hScaled) {
        ::DeleteObject(hScaled);
        // Without the key colour put back, the image list could not mask the background, so the
        // scaled bitmap is given up and the caller gets null.
        hScaled = nullptr;
    }
    // hScaled alone outlives the function; the caller has to delete it.
    for (HBITMAP h : {hColour, hMask, hScaledMask})
        if (h)
            ::DeleteObject(h);
    if (src)
        ::DeleteDC(src);
    if (dst)
        ::DeleteDC(dst);
    return hScaled;
}

// Mouse messages carry client coordinates, but the dock context is driven with screen points,
// which keep their meaning when a drag moves the bar's own window.
CPoint ScreenPoint(HWND hWnd, LPARAM lParam)
{
    CPoint pt(lParam);
    ::ClientToScreen(hWnd, &pt);
    return pt;
}

// The update of one toolbar button from its command's update handler.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(CToolBar* pBar) : m_pBar(pBar) {}
    void Enable(BOOL bOn) override
    {
        // Set even when the state stays as it was: it records that a handler has settled the
        // enabled state of this command.
        m_bEnableChanged = TRUE;
        SetStateBits(TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
    }
    void SetCheck(int nCheck) override
    {
        // Both bits are in the mask, so setting one clears the other: 1 checks, 2 gives the
        // indeterminate look, and 0 or another value clears both.
        SetStateBits(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
                     nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {}  // buttons show no text

private:
    CToolBar* m_pBar;
    // Changes only the bits in mask and keeps the button's others, such as TBSTATE_WRAP, which
    // WrapButtons relies on. m_nIndex is the loop position set by CToolBar::OnUpdateCmdUI.
    void SetStateBits(BYTE mask, BYTE bits)
    {
        TBBUTTON tb{};
        if (!m_pBar->SendMessage(TB_GETBUTTON, m_nIndex, reinterpret_cast<LPARAM>(&tb)))
            return;
        BYTE state = static_cast<BYTE>((tb.fsState & ~mask) | bits);
        // Idle updates come again and again; an unchanged state is not sent, which spares the
        // button needless repainting.
        if (state == tb.fsState)
            return;
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        // TBIF_BYINDEX makes the control read wParam as an index; without it, it would be taken
        // for a command ID.
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        info.fsState = state;
        m_pBar->SendMessage(TB_SETBUTTONINFOA, m_nIndex, reinterpret_cast<LPARAM>(&info));
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// CControlBar

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

// The window is destroyed only while the permanent handle map still names this object, so a window
// that belongs to another object is left alone. DestroyWindow brings OnDestroy, which undoes the
// docking; the checks after it serve a bar that still holds a dock bar or a site.
CControlBar::~CControlBar()
{
    // A bar that goes before its window: the window goes now, while the bar
    // can still leave its dock bar and frame.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    // Deleted after the window, because OnDestroy still uses the context to cancel a drag.
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCTA& cs) { return CWnd::PreCreateWindow(cs); }

// The CBRS_ bits travel in the same word as the window style. They are moved to m_dwStyle,
// replacing what was there, and cleared in the caller's word so that they are not taken for window
// or control styles.
void CControlBar::SplitCreateStyle(DWORD& dwWindowStyle)
{
    m_dwStyle = dwWindowStyle & CBRS_ALL;
    dwWindowStyle &= ~static_cast<DWORD>(CBRS_ALL);
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    DWORD old = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The exclusive-or leaves the bits that differ, so turning on CBRS_FLYBY alone, for instance,
    // does not make the frame be worked out again.
    if (m_hWnd != nullptr && ((old ^ m_dwStyle) & (CBRS_ORIENT_ANY | CBRS_GRIPPER))) {
        // The borders turn with the bar: the non-client area is worked out again.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Reads the bar's own WS_VISIBLE bit and does not ask its parents: a shown bar in a hidden frame
// still counts as visible.
BOOL CControlBar::IsVisible() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }

BOOL CControlBar::IsFloating() const { return m_pDockBar != nullptr && m_pDockBar->m_bFloating; }

// A floating bar is dragged by its frame's caption: it shows no gripper.
bool CControlBar::HasGripper() const { return (m_dwStyle & CBRS_GRIPPER) != 0 && !IsFloating(); }

// The noted site comes first, because the parent frame of a floating bar need not be the frame it
// docks to.
CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite != nullptr ? m_pDockSite : GetParentFrame(); }

// A second call changes the existing context instead of making another. A style with no side
// deletes the context, and HandleMouse then starts no drag and toggles no docking; the site is
// kept.
void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    // A site that is already known stays, so a call made while the bar sits under another parent
    // does not change its frame.
    if (m_pDockSite == nullptr)
        m_pDockSite = GetParentFrame();
    if (m_dwDockStyle == 0) {
        delete m_pDockContext;
        m_pDockContext = nullptr;
        return;
    }
    if (m_pDockContext == nullptr)
        m_pDockContext = new CDockContext(this);
    m_pDockContext->m_dwDockStyle = m_dwDockStyle;
    m_pDockContext->m_pDockSite = m_pDockSite;
}

UINT CControlBar::GetDpi() const { return AfxGetDpiForWindow(m_hWnd); }

int CControlBar::ScaleForDpi(int nPixels) const { return AfxScaleForDpi(nPixels, GetDpi()); }

// Shrinks rect by the scaled borders and the gripper. At 96 DPI with borders of 6 left, 2 top, 6
// right and 2 bottom and a gripper, a horizontal (0, 0, 200, 30) becomes (14, 2, 194, 28), and a
// vertical (0, 0, 30, 200) becomes (2, 14, 28, 194). The result is not clamped: a small rect comes
// out inverted, which CalcFixedLayout uses and WM_NCCALCSIZE has to correct.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const UINT dpi = GetDpi();
    const int left = AfxScaleForDpi(m_cxLeftBorder, dpi), right = AfxScaleForDpi(m_cxRightBorder, dpi);
    const int top = AfxScaleForDpi(m_cyTopBorder, dpi), bottom = AfxScaleForDpi(m_cyBottomBorder, dpi);
    const int gripper = HasGripper() ? AfxScaleForDpi(kGripperRoom, dpi) : 0;
    // A vertical bar has its borders turned: the top border goes on the left.
    if (bHorz) {
        rect.left += left + gripper;
        rect.top += top;
        rect.right -= right;
        rect.bottom -= bottom;
    } else {
        rect.left += top;
        rect.top += left + gripper;
        rect.right -= bottom;
        rect.bottom -= right;
    }
}

void CControlBar::CalcBorderRect(CRect& rect) const { CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0); }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Shrinking an empty rectangle gives the room the borders take: left 14 and right -6 make a
    // width of 20, top 2 and bottom -2 a height of 4.
    CRect border(0, 0, 0, 0);
    CalcInsideRect(border, bHorz);
    return Stretched(CSize(border.left - border.right, border.top - border.bottom), bStretch, bHorz);
}

// The plain bar has one size for each orientation, so the wanted length and the other mode bits
// play no part.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Paints in window coordinates, the whole bar included; the WM_NCPAINT case cuts the client area
// out of the device context beforehand.
void CControlBar::DoPaint(CDC* pDC)
{
    if (pDC == nullptr || m_hWnd == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // Moves the screen rectangle to (0, 0), where a window device context has its origin.
    rect.OffsetRect(-rect.left, -rect.top);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    UINT sides = 0;
    if (m_dwStyle & CBRS_BORDER_LEFT) sides |= BF_LEFT;
    if (m_dwStyle & CBRS_BORDER_TOP) sides |= BF_TOP;
    if (m_dwStyle & CBRS_BORDER_RIGHT) sides |= BF_RIGHT;
    if (m_dwStyle & CBRS_BORDER_BOTTOM) sides |= BF_BOTTOM;
    if (sides != 0)
        pDC->DrawEdge(&rect, (m_dwStyle & CBRS_BORDER_3D) ? EDGE_ETCHED : BDR_RAISEDINNER, sides);
    if (HasGripper()) {
        // Two raised lines across the start of the bar, three pixels wide and
        // four apart at 96 DPI.
        const UINT dpi = GetDpi();
        const int width = AfxScaleForDpi(3, dpi), step = AfxScaleForDpi(4, dpi);
        // The first line starts one pixel before the end of the left border. With a border of 6 at
        // 96 DPI the lines cover 5 to 8 and 9 to 12, within the 14 pixels that CalcInsideRect
        // keeps free (6 and kGripperRoom).
        const int start = AfxScaleForDpi(m_cxLeftBorder, dpi) - AfxScaleForDpi(1, dpi);
        const int top = AfxScaleForDpi(m_cyTopBorder, dpi), bottom = AfxScaleForDpi(m_cyBottomBorder, dpi);
        CRect grip = rect;
        // On a vertical bar the gripper lies across the top, and the top and bottom borders bound
        // it left and right, as in CalcInsideRect.
        if (m_dwStyle & CBRS_ORIENT_HORZ) {
            grip.left += start;
            grip.right = grip.left + width;
            grip.top += top;
            grip.bottom -= bottom;
            pDC->DrawEdge(&grip, BDR_RAISEDINNER, BF_RECT);
            grip.OffsetRect(step, 0);
        } else {
            grip.top += start;
            grip.bottom = grip.top + width;
            grip.left += top;
            grip.right -= bottom;
            pDC->DrawEdge(&grip, BDR_RAISEDINNER, BF_RECT);
            grip.OffsetRect(0, step);
        }
        // grip has been shifted by step in either branch, so this draws the second line.
        pDC->DrawEdge(&grip, BDR_RAISEDINNER, BF_RECT);
    }
}

// A plain bar has no items, so with a dock context a press anywhere on it can start a drag.
BOOL CControlBar::IsOnItem(CPoint) const { return FALSE; }

// 0 means no command at the point; HandleMouse turns it into -1 for SetStatusText.
UINT CControlBar::CommandAt(CPoint) const { return 0; }

// Called for each mouse move over a fly-by bar, so it sends a message only when the command under
// the mouse changes. The new value is noted even when there is no owner window to tell.
void CControlBar::SetStatusText(int nHit)
{
    if (nHit == m_nFlyByID)
        return;
    m_nFlyByID = nHit;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->m_hWnd == nullptr)
        return;
    // An nHit of 0 or -1 asks for the idle message, which takes the old prompt away.
    pOwner->SendMessage(WM_SETMESSAGESTRING, nHit > 0 ? static_cast<WPARAM>(nHit) : AFX_IDS_IDLEMESSAGE);
}

// wParam carries the flag that disables commands without a handler and is handed on as it is. A
// hidden bar does no work.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible())
        return 0;
    CWnd* pOwner = GetOwner();
    // An owner that is a frame gets the updates; only otherwise is the parent frame asked. The two
    // can differ when SetOwner has been used.
    CFrameWnd* pTarget = (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                             ? static_cast<CFrameWnd*>(pOwner)
                             : GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

// Undoes the docking while the window still exists: first a running drag, then the dock bar, then
// the frame.
void CControlBar::OnDestroy()
{
    if (m_pDockContext != nullptr)
        m_pDockContext->CancelDrag();
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        // Cleared so that the destructor does not take the bar out of the frame a second time, and
        // so that the context, which lives on, keeps no pointer to a frame that may go before it.
        m_pDockSite = nullptr;
        if (m_pDockContext != nullptr)
            m_pDockContext->m_pDockSite = nullptr;
    }
    // WM_DESTROY has to reach the control's own window procedure too, so that the control can free
    // what it holds.
    Default();
}

void CControlBar::PostNcDestroy()
{
    // Nothing may touch the object after this when m_bAutoDelete is TRUE; such a bar has to be
    // made with new.
    if (m_bAutoDelete)
        delete this;
}

// TRUE means the message is used up and WindowProc must not pass it on. During a drag only the
// messages that steer or end it count, and fly-by prompts rest. Otherwise a press or a double
// click off the items goes to the dock context, while moves are only watched.
BOOL CControlBar::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    CDockContext* pContext = m_pDockContext;
    if (pContext != nullptr && pContext->IsDragging()) {
        switch (message) {
        case WM_MOUSEMOVE:
            pContext->Move(ScreenPoint(m_hWnd, lParam), (wParam & MK_CONTROL) != 0);
            return TRUE;
        case WM_LBUTTONUP:
            pContext->EndDrag(ScreenPoint(m_hWnd, lParam), (wParam & MK_CONTROL) != 0);
            return TRUE;
        case WM_RBUTTONDOWN:
            pContext->CancelDrag();
            return TRUE;
        // Only Escape is used up; other keys go on to the control during a drag.
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                pContext->CancelDrag();
                return TRUE;
            }
            break;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window cancels the drag, since its button release
            // would never arrive here; a message that names this bar as the new holder is ignored.
            // FALSE lets the control hear of the change as well.
            if (reinterpret_cast<HWND>(lParam) != m_hWnd)
                pContext->CancelDrag();
            return FALSE;
        default:
            break;
        }
        return FALSE;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        // A press on an item, or on a bar without a dock context, falls through so that the
        // control can press its button.
        if (pContext != nullptr && !IsOnItem(CPoint(lParam))) {
            pContext->StartDrag(ScreenPoint(m_hWnd, lParam));
            return TRUE;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (pContext != nullptr && !IsOnItem(CPoint(lParam))) {
            pContext->ToggleDocking();
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_dwStyle & CBRS_FLYBY) {
            UINT nID = CommandAt(CPoint(lParam));
            SetStatusText(nID != 0 ? static_cast<int>(nID) : -1);
            // One TrackMouseEvent request brings one WM_MOUSELEAVE, so it is made again only after
            // that has come. If the request fails, the flag stays FALSE and the next move tries
            // again.
            if (!m_bTrackingLeave) {
                TRACKMOUSEEVENT tme{};
                tme.cbSize = sizeof tme;
                tme.dwFlags = TME_LEAVE;
                tme.hwndTrack = m_hWnd;
                m_bTrackingLeave = ::TrackMouseEvent(&tme);
            }
        }
        break;
    case WM_MOUSELEAVE:
        m_bTrackingLeave = FALSE;
        // The mouse has gone without a last move over the bar's face, so the prompt is taken away
        // here.
        if (m_dwStyle & CBRS_FLYBY)
            SetStatusText(-1);
        break;
    default:
        break;
    }
    return FALSE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Shrinking an empty rectangle shows whether there are borders. The result, such as (6, 2, -6,
    // -2), is inverted and counts as empty, so a left or top other than 0 is what tells.
    CRect border(0, 0, 0, 0);
    CalcBorderRect(border);
    const bool hasBorder = !border.IsRectEmpty() || border.left != 0 || border.top != 0;
    switch (message) {
    case WM_NCCALCSIZE:
        if (hasBorder) {
            // With wParam TRUE, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
            // proposed window; with FALSE it is a plain RECT. Either way the rectangle is replaced
            // in place by the client area.
            RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
            CRect rect(*pRect);
            CalcBorderRect(rect);
            // A window smaller than its borders gets an empty client area, not an inverted one: 10
            // wide with 14 and 6 taken off gives left 14 and right -2 + 6 = 4, and right becomes
            // 14.
            if (rect.right < rect.left) rect.right = rect.left;
            if (rect.bottom < rect.top) rect.bottom = rect.top;
            *pRect = rect;
            return 0;
        }
        break;
    case WM_NCPAINT:
        if (hasBorder) {
            // A window device context reaches the borders, which the usual client one does not.
            CWindowDC dc(this);
            CRect window, client;
            GetWindowRect(&window);
            GetClientRect(&client);
            ClientToScreen(&client);
            // Screen coordinates less the window's corner give the coordinates of the window
            // device context.
            client.OffsetRect(-window.left, -window.top);
            // Without this, the background fill in DoPaint would wipe out the control's buttons.
            dc.ExcludeClipRect(&client);
            DoPaint(&dc);
            return 0;
        }
        break;
    case WM_NCHITTEST:
        if (hasBorder) {
            // The borders belong to the bar: a press there is the bar's own.
            CPoint pt(lParam);
            CRect client;
            GetClientRect(&client);
            ClientToScreen(&client);
            CRect window;
            GetWindowRect(&window);
            // HTCLIENT makes Windows send WM_LBUTTONDOWN and its kin for the borders, where
            // HandleMouse looks for them; a non-client answer would bring the WM_NC messages
            // instead. The client coordinates of such a press can be negative.
            if (window.PtInRect(pt) && !client.PtInRect(pt))
                return HTCLIENT;
        }
        break;
    default:
        break;
    }
    LRESULT result = 0;
    // The dock context comes before the message maps and the control, so a message used up here
    // reaches neither.
    if (HandleMouse(message, wParam, lParam, &result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CToolBar

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

// The window goes here and not in the base destructor, because CToolBar's handlers are reached
// only while the object is still a CToolBar. The image list goes after the window, since the
// control draws from it.
CToolBar::~CToolBar()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // m_ctrl only borrows the bar's handle; with it cleared, destroying the member finds no
    // window.
    m_ctrl.m_hWnd = nullptr;
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = nullptr;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The rectangle carries four border widths, not a position; passing the present ones leaves
    // them as they are.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                    nID);
}

// dwStyle holds CBRS_ bits and window styles together, while dwCtrlStyle gives the control's own
// styles in its low word. FALSE when there is no parent window or the control cannot be made.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        QuoTrace("WARNING: CToolBar::Create needs a parent window\n");
        return FALSE;
    }
    // Set before the window is made: creation already sends WM_NCCALCSIZE, and WindowProc reads
    // the borders for it.
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    DWORD ws = dwStyle;
    SplitCreateStyle(ws);
    // CalcBorderRect and DoPaint take the orientation from these bits, so a style that names no
    // side gets the top.
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_TOP;
    ws &= 0xFFFF0000u;  // the low word is the control's
    // The CCS_ styles keep the control from placing and sizing itself along the parent's edge,
    // which would work against the bar's own layout.
    ws |= WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | (dwCtrlStyle & 0xFFFFu);
    if (m_dwStyle & CBRS_TOOLTIPS)
        ws |= TBSTYLE_TOOLTIPS;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_hWndOwner = pParentWnd->m_hWnd;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, ws, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    // Tells the control which TBBUTTON layout the program uses; it has to come before the first
    // button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Commands and notifications of the control go straight to the owner.
    SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWndOwner));
    // Noted before SendSizes, which scales by it. UpdateForDpi acts once GetDpi differs from this
    // value.
    m_nLayoutDpi = GetDpi();
    SendSizes();
    // A parent outside any frame is accepted; the bar then has no dock site and joins no frame's
    // bars.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

// m_ctrl is a second view of the same window. Its handle is copied afresh here, and OnDestroy and
// the destructor clear it, so the reference should not be kept past the window.
CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

// The control sends its commands and notifications to a window it has noted for itself, so a new
// owner has to be told to it as well.
void CToolBar::SetOwner(CWnd* pOwnerWnd)
{
    CWnd::SetOwner(pOwnerWnd);
    if (m_hWnd != nullptr)
        SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(SafeHwnd(pOwnerWnd)));
}

// Scales by m_nLayoutDpi and not by the window's DPI of the moment, so that buttons, images and
// separators agree until UpdateForDpi moves them together. At 144 DPI a 24 by 22 button becomes 36
// by 33.
CSize CToolBar::GetScaledButtonSize() const
{
    return CSize(AfxScaleForDpi(m_sizeButton.cx, m_nLayoutDpi), AfxScaleForDpi(m_sizeButton.cy, m_nLayoutDpi));
}

CSize CToolBar::GetScaledImageSize() const
{
    return CSize(AfxScaleForDpi(m_sizeImage.cx, m_nLayoutDpi), AfxScaleForDpi(m_sizeImage.cy, m_nLayoutDpi));
}

// The button size goes last, so that the control works it out with the new image size in place.
void CToolBar::SendSizes()
{
    const CSize image = GetScaledImageSize(), button = GetScaledButtonSize();
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

// Moves the control to the window's present DPI; TRUE when there was a change. CalcFixedLayout
// calls it, so a bar adapts at its next layout.
BOOL CToolBar::UpdateForDpi()
{
    const UINT dpi = GetDpi();
    if (m_hWnd == nullptr || dpi == m_nLayoutDpi)
        return FALSE;
    // Worked out before m_nLayoutDpi changes, because the old width is how a standard separator is
    // known below. From 96 to 144 DPI, separators 8 wide become 12, while one that was given 20
    // stays at 20.
    const int oldSeparator = AfxScaleForDpi(kSeparatorWidth, m_nLayoutDpi);
    m_nLayoutDpi = dpi;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(GetScaledImageSize().cx, GetScaledImageSize().cy));
    if (m_hbmImageWell != nullptr) {
        // The images are made again from the strip at the new size.
        HBITMAP hbm = m_hbmImageWell;
        m_hbmImageWell = nullptr;
        SetBitmap(hbm);
    }
    // Separators of the standard width take it at the new DPI; the control
    // takes a separator's width when the button is added, so all are put in afresh.
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    bool separators = false;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if ((b.fsStyle & TBSTYLE_SEP) && b.iBitmap == oldSeparator) {
            b.iBitmap = AfxScaleForDpi(kSeparatorWidth, dpi);
            separators = true;
        }
    }
    if (separators) {
        // Button 0 is deleted count times, since the others move down after each deletion.
        for (int i = 0; i < count; ++i)
            SendMessage(TB_DELETEBUTTON, 0);
        SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    }
    SendSizes();
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
    return TRUE;
}

// Both sizes are meant at 96 DPI. An empty one is refused, as AddCells and SetGrownBitmap divide
// by the image width.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    if (sizeButton.cx < 1 || sizeButton.cy < 1 || sizeImage.cx < 1 || sizeImage.cy < 1) {
        QuoTrace("WARNING: CToolBar::SetSizes refuses an empty size\n");
        return;
    }
    // Compared before the members are overwritten. Only a new image size calls for cutting the
    // strip again, which costs a whole new image list.
    const bool imageChanged = m_sizeImage != sizeImage;
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != nullptr) {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(GetScaledImageSize().cx, GetScaledImageSize().cy));
        if (imageChanged && m_hbmImageWell != nullptr) {
            // The strip is cut into cells of the new size.
            HBITMAP hbm = m_hbmImageWell;
            m_hbmImageWell = nullptr;
            SetBitmap(hbm);
        }
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(GetScaledButtonSize().cx, GetScaledButtonSize().cy));
        Invalidate();
    }
    m_bDelayedButtonLayout = TRUE;
}

// The width and the images stay. cyHeight is meant at 96 DPI, so 30 is sent as 45 at 144 DPI.
void CToolBar::SetHeight(int cyHeight)
{
    if (cyHeight < 1)
        return;
    m_sizeButton.cy = cyHeight;
    if (m_hWnd != nullptr)
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(GetScaledButtonSize().cx, GetScaledButtonSize().cy));
    m_bDelayedButtonLayout = TRUE;
}

// Appends the strip's cells from nFirstCell on to hList and leaves the strip itself unchanged.
// Having nothing to add counts as success.
BOOL CToolBar::AddCells(HIMAGELIST hList, HBITMAP hbm, int nFirstCell)
{
    BITMAP bm{};
    if (::GetObjectA(hbm, sizeof bm, &bm) == 0)
        return FALSE;
    // The division drops an incomplete cell at the end: a strip 70 wide with cells of 16 has 4,
    // and with nFirstCell 3 one is added.
    const int count = bm.bmWidth / m_sizeImage.cx - nFirstCell;
    if (count <= 0)
        return TRUE;
    if (m_nLayoutDpi != AFX_DEFAULT_DPI) {
        HBITMAP hScaled = ScaledCells(hbm, nFirstCell, count, m_sizeImage, m_nLayoutDpi);
        // ImageList_AddMasked answers the index of the first new image, or -1 when it fails.
        // hScaled is a bitmap of its own, so it may be blackened without harm to the strip.
        const BOOL added = hScaled != nullptr && ImageList_AddMasked(hList, hScaled, kImageBackground) >= 0;
        if (hScaled)
            ::DeleteObject(hScaled);
        return added;
    }
    // The image list masks its copy: light grey lets the bar's face show.
    // ImageList_AddMasked blackens the masked pixels of the bitmap it is
    // given, so it gets a copy of the cells and the strip stays as it was.
    HDC screen = ::GetDC(nullptr);
    HDC src = ::CreateCompatibleDC(screen);
    HDC dst = ::CreateCompatibleDC(screen);
    // Made from the screen's device context: a bitmap compatible with a new memory context would
    // be monochrome.
    HBITMAP hCells = ::CreateCompatibleBitmap(screen, count * m_sizeImage.cx, m_sizeImage.cy);
    BOOL ok = FALSE;
    if (src && dst && hCells) {
        HGDIOBJ oldSrc = ::SelectObject(src, hbm);
        HGDIOBJ oldDst = ::SelectObject(dst, hCells);
        ::BitBlt(dst, 0, 0, count * m_sizeImage.cx, m_sizeImage.cy, src, nFirstCell * m_sizeImage.cx, 0, SRCCOPY);
        ::SelectObject(src, oldSrc);
        ::SelectObject(dst, oldDst);
        // By now hCells is out of dst, as it has to be, since the image list selects it into a
        // context of its own.
        ok = ImageList_AddMasked(hList, hCells, kImageBackground) >= 0;
    }
    if (hCells)
        ::DeleteObject(hCells);
    if (src)
        ::DeleteDC(src);
    if (dst)
        ::DeleteDC(dst);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

// On TRUE the bar owns the bitmap and has deleted the one before it; on FALSE it stays the
// caller's.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell) { return SetGrownBitmap(hbmImageWell, 0); }

// nKeptCells tells how many leading cells are the same as those already in the list, so that only
// the rest need adding; 0 builds the list anew. A null strip takes the images away.
BOOL CToolBar::SetGrownBitmap(HBITMAP hbmImageWell, int nKeptCells)
{
    HIMAGELIST hNew = nullptr;
    if (hbmImageWell != nullptr) {
        BITMAP bm{};
        if (::GetObjectA(hbmImageWell, sizeof bm, &bm) == 0) {
            QuoTrace("WARNING: CToolBar::SetBitmap was given no bitmap\n");
            return FALSE;
        }
        const int count = bm.bmWidth / m_sizeImage.cx;
        // The list is extended only when it holds exactly nKeptCells images, since otherwise image
        // indexes and strip cells would part. Growing from 5 cells to 7 with nKeptCells 5 adds
        // cells 5 and 6.
        if (m_hImageList != nullptr && nKeptCells > 0 && nKeptCells <= count &&
            ImageList_GetImageCount(m_hImageList) == nKeptCells) {
            // The list goes on: only the new cells are added to it.
            if (!AddCells(m_hImageList, hbmImageWell, nKeptCells))
                return FALSE;
            // The same handle may be passed again, and then it must not be deleted.
            if (m_hbmImageWell != nullptr && m_hbmImageWell != hbmImageWell)
                ::DeleteObject(m_hbmImageWell);
            m_hbmImageWell = hbmImageWell;
            if (m_hWnd != nullptr) {
                SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
                Invalidate();
            }
            return TRUE;
        }
        // ILC_MASK is what lets ImageList_AddMasked hide the background. A strip narrower than one
        // cell still gives a valid, empty list.
        hNew = ImageList_Create(GetScaledImageSize().cx, GetScaledImageSize().cy, ILC_COLOR24 | ILC_MASK, count > 0 ? count : 1, 16);
        if (hNew == nullptr)
            return FALSE;
        if (count > 0 && !AddCells(hNew, hbmImageWell, 0)) {
            // Nothing has been replaced so far, so the bar goes on with its old list and strip.
            ImageList_Destroy(hNew);
            return FALSE;
        }
    }
    if (m_hWnd != nullptr) {
        // The control draws from a list it does not own, so it is given the new one before the old
        // one is destroyed below.
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hNew));
        // Setting a list may change the button size the control uses.
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(GetScaledButtonSize().cx, GetScaledButtonSize().cy));
        Invalidate();
    }
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    m_hImageList = hNew;
    if (m_hbmImageWell != nullptr && m_hbmImageWell != hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    return TRUE;
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (hInst == nullptr)
        return FALSE;
    // LR_CREATEDIBSECTION keeps the bitmap's own colours and does not map them to the display's,
    // which matters because the background grey is matched exactly.
    auto hbm = static_cast<HBITMAP>(::LoadImageA(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hbm == nullptr)
        return FALSE;
    if (!SetBitmap(hbm)) {
        ::DeleteObject(hbm);
        return FALSE;
    }
    return TRUE;
}

// Reads the image size and the command IDs from the resource, then sets the sizes, loads the
// bitmap of the same name and puts in the buttons, in that order. SetButtons needs the window, so
// on a bar not yet created the answer is FALSE even though sizes and images have been taken.
BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEA(241) /* RT_TOOLBAR */);
    HRSRC hRes = hInst ? ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(241)) : nullptr;
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* p = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    const DWORD size = hRes ? ::SizeofResource(hInst, hRes) : 0;
    if (p == nullptr) {
        QuoTrace("WARNING: CToolBar::LoadToolBar found no toolbar resource\n");
        return FALSE;
    }
    // Two layouts are met: 16-bit fields after a version word of 1 (version,
    // width, height, count, items), and the 32-bit fields without a version
    // that GNU windres writes (width, height, count, items). Each is taken
    // only when its count matches the resource's size exactly.
    auto word = [p](DWORD i) { return static_cast<DWORD>(p[i] | (p[i + 1] << 8)); };
    auto dword = [p](DWORD i) { return static_cast<DWORD>(p[i] | (p[i + 1] << 8) | (p[i + 2] << 16) | (p[i + 3] << 24)); };
    DWORD cx = 0, cy = 0, count = 0;
    std::vector<UINT> ids;
    // Five items take 8 + 2 * 5 = 18 bytes in this layout.
    if (size >= 8 && word(0) == 1 && size == 8 + 2 * word(6)) {
        cx = word(2);
        cy = word(4);
        count = word(6);
        for (DWORD i = 0; i < count; ++i)
            ids.push_back(word(8 + 2 * i));
    } else if (size >= 12 && dword(8) <= (size - 12) / 4 && size == 12 + 4 * dword(8)) {
        // The count was held to (size - 12) / 4 before it was multiplied, so a huge one cannot
        // wrap round to a matching size. Five items take 12 + 4 * 5 = 32 bytes.
        cx = dword(0);
        cy = dword(4);
        count = dword(8);
        for (DWORD i = 0; i < count; ++i)
            ids.push_back(dword(12 + 4 * i));
    } else {
        QuoTrace("WARNING: CToolBar::LoadToolBar: the toolbar resource is malformed\n");
        return FALSE;
    }
    if (cx < 1 || cy < 1 || cx > 256 || cy > 256) {
        QuoTrace("WARNING: CToolBar::LoadToolBar: the toolbar resource has an unusable image size\n");
        return FALSE;
    }
    // Kept so that the sizes can be put back when the bitmap is missing.
    const CSize oldImage = m_sizeImage, oldButton = m_sizeButton;
    // A button is 7 pixels larger than its image each way: 16 by 15 gives 23 by 22. This comes
    // before LoadBitmap, which cuts the strip by m_sizeImage.
    SetSizes(CSize(static_cast<int>(cx) + 7, static_cast<int>(cy) + 7), CSize(static_cast<int>(cx), static_cast<int>(cy)));
    if (!LoadBitmap(lpszResourceName)) {
        QuoTrace("WARNING: CToolBar::LoadToolBar found no bitmap for the toolbar\n");
        SetSizes(oldButton, oldImage);
        return FALSE;
    }
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

// Makes the given IDs the bar's whole set of buttons. A null array gives nIDCount separators,
// which SetButtonInfo can turn into buttons one by one.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr)
        return FALSE;
    if (nIDCount < 0) {
        QuoTrace("WARNING: CToolBar::SetButtons: a negative button count\n");
        nIDCount = 0;
    }
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    // Counts images apart from positions, since separators use none: two buttons, a separator and
    // a third button get images 0, 1 and 2.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        UINT nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (nID == ID_SEPARATOR) {
            b.iBitmap = AfxScaleForDpi(kSeparatorWidth, m_nLayoutDpi);
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.iBitmap = iImage++;
            b.idCommand = static_cast<int>(nID);
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
        }
    }
    // Buttons already there as this set would make them stay (the control
    // lays itself out again for each button taken out); the rest go.
    const int current = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    int same = 0;
    for (; same < current && same < nIDCount; ++same) {
        TBBUTTON now{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(same), reinterpret_cast<LPARAM>(&now));
        const TBBUTTON& want = buttons[static_cast<size_t>(same)];
        // TBSTATE_WRAP is left out because WrapButtons adds it for the layout. A button that an
        // update has disabled or checked counts as different, so it and those after it are put in
        // afresh.
        if (now.iBitmap != want.iBitmap || now.idCommand != want.idCommand || now.fsStyle != want.fsStyle ||
            (now.fsState & ~TBSTATE_WRAP) != want.fsState)
            break;
    }
    // Taken from the end, so that the indexes still to be deleted stay right.
    for (int n = current; n > same; --n)
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(n - 1));
    // When all wanted buttons are already there, nothing is added and the answer is TRUE.
    BOOL ok = same == nIDCount ||
              static_cast<BOOL>(SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(nIDCount - same),
                                            reinterpret_cast<LPARAM>(buttons.data() + same)));
    // Read back from the control, so that m_nCount tells what is there even when adding failed.
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
    return ok;
}

// -1 both when no button has the command and when there is no window.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    if (m_hWnd == nullptr)
        return -1;
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON tb{};
    if (m_hWnd == nullptr || nIndex < 0 || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tb)))
        return 0;
    return (tb.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(tb.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    // A hidden button has no rectangle in the control, so it gives an empty one, as a bad index
    // does.
    if (m_hWnd == nullptr || nIndex < 0 || !SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON tb{};
    if (m_hWnd == nullptr || nIndex < 0 || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tb)))
        return 0;
    // The style is in the low word and the state in the high word, with the enabled bit turned
    // round: a plain enabled button reads as 0, and a disabled one has TBSTATE_ENABLED set in the
    // high word.
    return MAKELONG(tb.fsStyle, tb.fsState ^ TBSTATE_ENABLED);
}

// Reads the button and writes it back, so that its ID and image stay. The index is tested here
// too, so a bad one is passed over without SetButtonInfo's warning.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    UINT nID;
    UINT nOldStyle;
    int iImage;
    GetButtonInfo(nIndex, nID, nOldStyle, iImage);
    if (nIndex >= 0 && nIndex < static_cast<int>(SendMessage(TB_BUTTONCOUNT)))
        SetButtonInfo(nIndex, nID, nStyle, iImage);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON tb{};
    if (m_hWnd == nullptr || nIndex < 0 || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tb))) {
        nID = 0;
        nStyle = 0;
        iImage = 0;
        return;
    }
    nID = (tb.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(tb.idCommand);
    nStyle = MAKELONG(tb.fsStyle, tb.fsState ^ TBSTATE_ENABLED);
    // For a separator this is its width, as the control keeps both in the same field.
    iImage = tb.iBitmap;
}

// Takes nStyle in the form GetButtonInfo gives. For a separator iImage is the width in device
// pixels, since it is not scaled here.
void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= static_cast<int>(SendMessage(TB_BUTTONCOUNT))) {
        QuoTrace("WARNING: CToolBar::SetButtonInfo: no button at that index\n");
        return;
    }
    // A button may become a separator and back: it is put in again whole.
    TBBUTTON tb{};
    tb.idCommand = static_cast<int>(nID);
    tb.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    tb.fsState = static_cast<BYTE>(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    tb.iBitmap = iImage;
    // Leaves a separator as SetButtons makes one, without a command or the enabled state.
    if (tb.fsStyle & TBSTYLE_SEP) {
        tb.idCommand = 0;
        tb.fsState &= static_cast<BYTE>(~TBSTATE_ENABLED);
    }
    // Putting the new button in at the same index keeps the places of the others.
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex));
    SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tb));
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
}

// One line for a horizontal bar, one button a line for a vertical one. The two members are set so
// that CalcFixedLayout does not come here again until something changes.
void CToolBar::LayoutButtons(BOOL bHorz)
{
    m_bDelayedButtonLayout = FALSE;
    m_bHorzLayout = bHorz;
    WrapButtons(bHorz ? 0 : 1);
}

// Sets TBSTATE_WRAP on the last button of each line and clears it elsewhere; 0 means a single
// line. With 7 buttons and 3 per line, indexes 2 and 5 wrap. The last button of all never does, as
// no line follows it.
void CToolBar::WrapButtons(int nPerLine)
{
    if (m_hWnd == nullptr)
        return;
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        const bool wrap = nPerLine > 0 && (i + 1) % nPerLine == 0 && i + 1 < count;
        BYTE state = wrap ? static_cast<BYTE>(b.fsState | TBSTATE_WRAP) : static_cast<BYTE>(b.fsState & ~TBSTATE_WRAP);
        if (state != b.fsState) {
            b.fsState = state;
            changed = true;
        }
    }
    // Wraps that are already right leave the control alone, sparing it the removal and adding of
    // its buttons.
    if (!changed)
        return;
    // The control lays its buttons out again when they are added, so the
    // wrapped set is put in afresh.
    for (int i = 0; i < count; ++i)
        SendMessage(TB_DELETEBUTTON, 0);
    if (count > 0)
        SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

// Takes the largest right and bottom edge of the shown buttons, measured from the client origin,
// so room the control leaves before the first button is included.
CSize CToolBar::CalcButtonsExtent() const
{
    CSize extent(0, 0);
    const int count = m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON tb{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tb));
        if (tb.fsState & TBSTATE_HIDDEN)
            continue;
        RECT r{};
        if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) {
            extent.cx = std::max<LONG>(extent.cx, r.right);
            extent.cy = std::max<LONG>(extent.cy, r.bottom);
        }
    }
    // An empty bar keeps the room of one button across.
    if (extent.cy == 0)
        extent.cy = GetScaledButtonSize().cy;
    if (extent.cx == 0)
        extent.cx = m_bHorzLayout ? 0 : GetScaledButtonSize().cx;
    return extent;
}

// UpdateForDpi comes first because it may ask for a new layout; the buttons are wrapped next and
// only then measured. The borders are added unstretched, since stretching is applied once to the
// sum: buttons of 69 by 22 with borders of 20 by 4 give 89 by 26.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    UpdateForDpi();
    if (m_bDelayedButtonLayout || m_bHorzLayout != bHorz)
        LayoutButtons(bHorz);
    return Stretched(CalcButtonsExtent() + CControlBar::CalcFixedLayout(FALSE, bHorz), bStretch, bHorz);
}

// The index of the button under the point, or -1 on the borders, on a separator or between
// buttons.
int CToolBar::HitButton(CPoint ptClient) const
{
    if (m_hWnd == nullptr)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(ptClient))
        return -1;
    int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&ptClient)));
    // TB_HITTEST answers a negative number for a separator or a point outside the buttons.
    if (index < 0)
        return -1;
    TBBUTTON tb{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tb)) || (tb.fsStyle & TBSTYLE_SEP))
        return -1;
    RECT r{};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return ::PtInRect(&r, ptClient) ? index : -1;
}

UINT CToolBar::CommandAt(CPoint ptClient) const
{
    int index = HitButton(ptClient);
    return index >= 0 ? GetItemID(index) : 0;
}

// One update object serves all buttons. SetStateBits sends its messages to m_nIndex, so that
// member is the loop variable itself.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state(this);
    state.m_pOther = this;
    // Counted once. If a handler takes buttons out during the loop, TB_GETBUTTON fails for the
    // indexes past the end and they are skipped.
    state.m_nIndexMax = static_cast<UINT>(SendMessage(TB_BUTTONCOUNT));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON tb{};
        if (!SendMessage(TB_GETBUTTON, state.m_nIndex, reinterpret_cast<LPARAM>(&tb)) || (tb.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nID = static_cast<UINT>(tb.idCommand);
        if (state.m_nID == 0)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Asks for a tooltip's text in turn: a reflected handler first, then the owner in narrow form. A
// wide request is first offered as it is to a reflected handler, then asked through a narrow copy
// whose answer is converted. It answers TRUE even when no text was found, so the request goes no
// further.
BOOL CToolBar::OnToolTipNeedText(NMHDR* pNMHDR, LRESULT* pResult)
{
    const WPARAM id = pNMHDR->idFrom;
    // The answer in the narrow form: a reflected handler of the bar, else the owner.
    auto askNarrow = [&](NMTTDISPINFOA* pA) {
        if (ReflectChildNotify(WM_NOTIFY, id, reinterpret_cast<LPARAM>(pA), pResult))
            return true;
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr || pOwner->m_hWnd == nullptr)
            return false;
        pOwner->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(pA));
        // What the owner returns is not looked at. An answer shows in the structure: a resource
        // instance, a text pointer moved away from szText, or something written into szText.
        return pA->hinst != nullptr || pA->lpszText != pA->szText || pA->szText[0] != '\0';
    };
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        askNarrow(reinterpret_cast<NMTTDISPINFOA*>(pNMHDR));
        return TRUE;
    }
    auto* pW = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    if (ReflectChildNotify(WM_NOTIFY, id, reinterpret_cast<LPARAM>(pW), pResult))
        return TRUE;
    NMTTDISPINFOA a{};
    a.hdr = pW->hdr;
    a.hdr.code = TTN_NEEDTEXTA;
    // Starts at the empty buffer, so that askNarrow can tell an untouched structure from an
    // answered one.
    a.lpszText = a.szText;
    a.uFlags = pW->uFlags;
    a.lParam = pW->lParam;
    if (askNarrow(&a)) {
        // A string resource ID has no narrow or wide form, so it is handed over as it is and the
        // tooltip loads the text.
        if (a.hinst != nullptr && IS_INTRESOURCE(a.lpszText)) {
            pW->hinst = a.hinst;
            pW->lpszText = reinterpret_cast<LPWSTR>(a.lpszText);
        } else if (a.lpszText != nullptr) {
            // The text is copied into the request's own buffer, because a.szText ends with this
            // function.
            pW->hinst = nullptr;
            // A longer text than the buffer is cut at its end.
            if (::MultiByteToWideChar(CP_ACP, 0, a.lpszText, -1, pW->szText, static_cast<int>(std::size(pW->szText))) == 0)
                pW->szText[std::size(pW->szText) - 1] = L'\0';
            pW->lpszText = pW->szText;
        }
    }
    return TRUE;
}

BOOL CToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The tooltip belongs to the control, whose window is the bar itself, so its requests arrive
    // here. The test of hwndFrom leaves other tooltips to the base class.
    if ((pNMHDR->code == TTN_NEEDTEXTA || pNMHDR->code == TTN_NEEDTEXTW) && m_hWnd != nullptr &&
        pNMHDR->hwndFrom == reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)))
        return OnToolTipNeedText(pNMHDR, pResult);
    return CControlBar::OnNotify(wParam, lParam, pResult);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CToolBar::OnDestroy()
{
    // The base class goes first, as it still works with the window; m_ctrl's borrowed handle is
    // dropped afterwards.
    CControlBar::OnDestroy();
    m_ctrl.m_hWnd = nullptr;
}
