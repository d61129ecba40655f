// PelcBitmapButton: the toggle state, its pictures and the clicks that flip it.
#include "pelc/image/pelcbbtn.h"
#include "afx/win/afxdpi.h"

namespace {
constexpr const char* kSource = "pelcbbtn";
}

BEGIN_MESSAGE_MAP(PelcBitmapButton, CBitmapButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

PelcBitmapButton::PelcBitmapButton(BOOL bToggleOnDoubleClick) : m_bToggleOnDoubleClick(bToggleOnDoubleClick) {}

PelcBitmapButton::~PelcBitmapButton() = default;

BOOL PelcBitmapButton::LoadBitmaps(UINT nIDUp, UINT nIDDown, UINT nIDFocus, UINT nIDDisabled)
{
    m_nIDUp = nIDUp;
    m_nIDDown = nIDDown;
    m_nIDFocus = nIDFocus;
    m_nIDDisabled = nIDDisabled;
    BOOL loaded = LoadStateBitmaps();
    // A button already on the screen shows the new pictures at once.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return loaded;
}

BOOL PelcBitmapButton::LoadStateBitmaps()
{
    const UINT nNormal = m_bDown ? m_nIDDown : m_nIDUp;
    const UINT nSelected = m_bDown ? m_nIDUp : m_nIDDown;
    const BOOL loaded = CBitmapButton::LoadBitmaps(nNormal, nSelected, m_nIDFocus, m_nIDDisabled);
    ScaleForDpi();
    return loaded;
}

void PelcBitmapButton::ScaleForDpi()
{
    // The images are designed for 96 DPI; at another DPI each is replaced by
    // a smooth copy at that DPI's size (a button not made yet takes the
    // system's DPI).
    const UINT dpi = AfxGetDpiForWindow(m_hWnd);
    if (dpi == AFX_DEFAULT_DPI)
        return;
    for (CBitmap* bitmap : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled}) {
        HBITMAP hbm = static_cast<HBITMAP>(bitmap->GetSafeHandle());
        if (hbm == nullptr)
            continue;
        // A copy that cannot be made leaves the designed image: a small
        // picture is better than none.
        if (HBITMAP scaled = AfxScaleBitmapForDpi(hbm, SIZE{}, dpi)) {
            bitmap->DeleteObject();
            bitmap->Attach(scaled);
        }
    }
}

void PelcBitmapButton::SetState(BOOL bDown)
{
    m_bDown = bDown ? TRUE : FALSE;
    LoadStateBitmaps();
    // The platform button repaints only when its own pushed state changes;
    // the pictures changed here, so the button is painted again.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL PelcBitmapButton::IsDown() const
{
    PELC_ASSERT(m_bDown == FALSE || m_bDown == TRUE, kSource, __LINE__);
    return m_bDown;
}

UINT PelcBitmapButton::GetState() const
{
    UINT state = m_bDown ? 4u : 0u;  // BST_PUSHED
    if (m_hWnd != nullptr && ::GetFocus() == m_hWnd)
        state |= 8u;  // BST_FOCUS
    return state;
}

void PelcBitmapButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bTracking = TRUE;
    Default();
}

void PelcBitmapButton::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        m_bTracking = FALSE;
    Default();
    if (m_bTracking)
        m_bDown = !m_bDown;
    SetState(m_bDown);
    m_bTracking = FALSE;
}

void PelcBitmapButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bToggleOnDoubleClick) {
        const LPARAM lParam = MAKELPARAM(point.x, point.y);
        SendMessage(WM_LBUTTONDOWN, nFlags, lParam);
        SendMessage(WM_LBUTTONUP, nFlags, lParam);
    }
    Default();
}
