// PelcSQLPanel: making, placing, showing and hiding the panel's three controls.
#include "pelc/display/pelcsqlp.h"

#include <climits>

#include "afx/core/afxdiag.h"
#include "afx/win/afxdpi.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kSource = "pelcsqlp";
constexpr UINT kStaticID = 0xFFFF;
constexpr UINT kEditID = 11801;
constexpr int kLineHeight = 12;
constexpr int kCaptionWidth = 60;
constexpr int kCaptionHeight = 14;
// The panel's frame lies 8 pixels in from the parent's sides and below its
// client area; the text control 8 more inside the frame.
constexpr int kFrameGap = 8;
constexpr int kCaptionLeft = 15;

// Sizes are added in 64 bits and held within int: a line count or a window
// height may be anything.
int ClampToInt(long long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v); }

// Places a freshly made control, gives it the parent's font and hides it.
void Place(CWnd& control, HFONT hFont, int x, int y, int cx, int cy)
{
    control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    control.MoveWindow(x, y, cx, cy, TRUE);
    control.ShowWindow(SW_HIDE);
}

// The panel's sizes at the DPI of its parent. A part that holds text is never
// smaller than the text of the parent's font needs; at 96 DPI every size is
// the designed one.
struct Layout {
    int gap = kFrameGap;
    int captionLeft = kCaptionLeft;
    int captionWidth = kCaptionWidth;
    int captionHeight = kCaptionHeight;
    int lineHeight = kLineHeight;
};

Layout LayoutFor(HWND hParent, HFONT hFont, const char* pszCaption)
{
    Layout l;
    const UINT dpi = AfxGetDpiForWindow(hParent);
    if (dpi == AFX_DEFAULT_DPI)
        return l;
    l.gap = AfxScaleForDpi(kFrameGap, dpi);
    l.captionLeft = AfxScaleForDpi(kCaptionLeft, dpi);
    l.captionWidth = AfxScaleForDpi(kCaptionWidth, dpi);
    l.captionHeight = AfxScaleForDpi(kCaptionHeight, dpi);
    l.lineHeight = AfxScaleForDpi(kLineHeight, dpi);
    HDC hdc = ::GetDC(hParent);
    if (hdc == nullptr)
        return l;
    HGDIOBJ old = ::SelectObject(hdc, hFont != nullptr ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    SIZE caption{};
    if (::GetTextMetricsA(hdc, &tm)) {
        l.lineHeight = std::max<int>(l.lineHeight, tm.tmHeight);
        l.captionHeight = std::max<int>(l.captionHeight, tm.tmHeight);
    }
    if (::GetTextExtentPoint32A(hdc, pszCaption, static_cast<int>(strlen(pszCaption)), &caption))
        l.captionWidth = std::max<int>(l.captionWidth, caption.cx + tm.tmAveCharWidth);
    ::SelectObject(hdc, old);
    ::ReleaseDC(hParent, hdc);
    return l;
}

int WindowHeight(HWND hWnd)
{
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    return r.bottom - r.top;
}

// Sets the window's height, keeping its position, width and z-order.
void SetWindowHeight(HWND hWnd, int height)
{
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    ::SetWindowPos(hWnd, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER);
}
}  // namespace

PelcSQLPanel::PelcSQLPanel() = default;

PelcSQLPanel::~PelcSQLPanel() { DestroyControls(); }

BOOL PelcSQLPanel::HasControls() const { return m_frame.m_hWnd != nullptr && ::IsWindow(m_frame.m_hWnd); }

void PelcSQLPanel::DestroyControls()
{
    // A control already gone with its parent has been detached and is skipped.
    for (CWnd* control : {static_cast<CWnd*>(&m_frame), static_cast<CWnd*>(&m_caption), static_cast<CWnd*>(&m_edit)})
        if (control->m_hWnd != nullptr)
            control->DestroyWindow();
}

BOOL PelcSQLPanel::Init(CWnd* pParent, BOOL bResizeParent)
{
    const HWND hParent = CWnd::SafeHwnd(pParent);
    PELC_ASSERT(hParent != nullptr && ::IsWindow(hParent), kSource, 85);
    if (hParent == nullptr || !::IsWindow(hParent))
        return TRUE;

    // Made again: the old panel goes first, and a parent it grew gets its
    // height back, so that the new panel lies below the client area as it was.
    if (HasControls() && m_bShowing)
        Show(FALSE);
    DestroyControls();

    m_pParent = pParent;
    m_bResizeParent = bResizeParent;
    m_bShowing = FALSE;

    RECT client{};
    ::GetClientRect(hParent, &client);
    const HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hParent, WM_GETFONT, 0, 0));
    const char* const caption = "SQL Text";
    const Layout l = LayoutFor(hParent, hFont, caption);
    const long long textHeight = static_cast<long long>(l.lineHeight) * m_nLines;
    const long long top = static_cast<long long>(client.bottom);
    const RECT start = {0, 0, 1, 1};

    m_frame.Create("SQL Frame", WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, start, pParent, kStaticID);
    Place(m_frame, hFont, l.gap, ClampToInt(top + l.gap), client.right - 2 * l.gap,
          ClampToInt(textHeight + 2 * l.gap));
    m_caption.Create(caption, WS_CHILD | WS_VISIBLE | SS_LEFT, start, pParent, kStaticID);
    Place(m_caption, hFont, l.captionLeft, client.bottom, l.captionWidth, l.captionHeight);
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | ES_READONLY | ES_MULTILINE, start, pParent,
                  kEditID);
    Place(m_edit, hFont, 2 * l.gap, ClampToInt(top + 2 * l.gap), client.right - 4 * l.gap, ClampToInt(textHeight));
    return TRUE;
}

void PelcSQLPanel::SetNumLines(UINT nLines) { m_nLines = nLines; }

BOOL PelcSQLPanel::Show(BOOL bShow)
{
    PELC_ASSERT(m_pParent != nullptr, kSource, 103);
    if (m_pParent == nullptr)
        return TRUE;
    // The parent is reached through the controls: a window object given to
    // Init may be a temporary one that is gone by now.
    const HWND hParent = HasControls() ? ::GetParent(m_frame.m_hWnd) : nullptr;

    if (bShow && !m_bShowing) {
        m_frame.ShowWindow(SW_SHOW);
        m_caption.ShowWindow(SW_SHOW);
        m_edit.ShowWindow(SW_SHOW);
        if (m_bResizeParent && hParent != nullptr) {
            m_nSavedHeight = WindowHeight(hParent);
            SetWindowHeight(hParent, ClampToInt(static_cast<long long>(m_nSavedHeight) + WindowHeight(m_frame.m_hWnd) +
                                                AfxScaleForDpi(kFrameGap, AfxGetDpiForWindow(hParent))));
        }
        m_edit.SetWindowText(m_strSQL);
    } else if (!bShow && m_bShowing) {
        m_frame.ShowWindow(SW_HIDE);
        m_caption.ShowWindow(SW_HIDE);
        m_edit.ShowWindow(SW_HIDE);
        if (m_bResizeParent && hParent != nullptr)
            SetWindowHeight(hParent, m_nSavedHeight);
    }
    m_bShowing = bShow;
    return TRUE;
}

void PelcSQLPanel::SetSQLText(const PelnString& strSQL)
{
    m_strSQL = strSQL.InsertCR();
    if (m_bShowing && m_edit.m_hWnd != nullptr)
        m_edit.SetWindowText(m_strSQL);
}

void PelcSQLPanel::SetPanelText(const PelnString& strText)
{
    if (m_caption.m_hWnd != nullptr)
        m_caption.SetWindowText(strText);
}
