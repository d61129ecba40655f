// PelcSQLPanel: making, placing, showing and hiding the panel's three controls.
#include "pelc/display/pelcsqlp.h"

#include <climits>

#include "afx/core/afxdiag.h"

namespace {
constexpr const char* kSource = "pelcsqlp";
constexpr UINT kStaticID = 0xFFFF;
constexpr UINT kEditID = 11801;
constexpr int kLineHeight = 12;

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
    const long long textHeight = static_cast<long long>(kLineHeight) * m_nLines;
    const RECT start = {0, 0, 1, 1};

    m_frame.Create("SQL Frame", WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, start, pParent, kStaticID);
    Place(m_frame, hFont, 8, client.bottom + 8, client.right - 16, ClampToInt(textHeight + 16));
    m_caption.Create("SQL Text", WS_CHILD | WS_VISIBLE | SS_LEFT, start, pParent, kStaticID);
    Place(m_caption, hFont, 15, client.bottom, 60, 14);
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | ES_READONLY | ES_MULTILINE, start, pParent,
                  kEditID);
    Place(m_edit, hFont, 16, client.bottom + 16, client.right - 32, ClampToInt(textHeight));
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
            SetWindowHeight(hParent, ClampToInt(static_cast<long long>(m_nSavedHeight) + WindowHeight(m_frame.m_hWnd) + 8));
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
