// CStatusBar: panes, their widths and texts, and their idle updates.
#include "afx/frame/afxstatbar.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxcmdui.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"

#include <commctrl.h>

// Keeps a list of panes on top of the Win32 status control and turns their widths into the part
// edges the control expects. SetIndicators fills m_panes from string resources and needs the
// window that Create makes; UpdateParts then computes the edges, again after each WM_SIZE.
// SetPaneText writes both the list and the control, while GetPaneText reads the control. At idle
// time OnUpdateCmdUI offers each indicator pane to the command route through one reused
// CStatusCmdUI. Pane 0 takes the width the others leave and has no idle update.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// The gap the status control keeps between panes and around a pane's text.
constexpr int kPanePadding = 8;

// The update of one indicator pane.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar* pBar) : m_pBar(pBar) {}
    void Enable(BOOL bOn) override
    {
        // Disabling blanks the pane and enabling writes the full text back, so a handler that
        // wants its own text has to call SetText after Enable.
        m_bEnableChanged = TRUE;
        if (!bOn)
            m_pBar->SetPaneText(static_cast<int>(m_nIndex), "");
        else
            m_pBar->SetPaneText(static_cast<int>(m_nIndex), m_enabledText);
    }
    // A pane has no check mark, so the request is ignored.
    void SetCheck(int) override {}
    void SetText(LPCSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText ? lpszText : ""); }
    // Set anew by OnUpdateCmdUI before each pane is offered to the handlers.
    CString m_enabledText;

private:
    CStatusBar* m_pBar;
};

}  // namespace

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    // The window is destroyed only while this object is still the one attached to the handle.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // m_ctrl merely shares the handle. It is cleared here because members are destroyed after this
    // body, and m_ctrl must not act on the window then.
    m_ctrl.m_hWnd = nullptr;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        QuoTrace("WARNING: CStatusBar::Create needs a parent window\n");
        return FALSE;
    }
    DWORD ws = dwStyle;
    SplitCreateStyle(ws);
    // Drops the low 16 bits, so that 0x50008200 becomes 0x50000000 and control bar bits are not
    // read as styles of the status control.
    ws &= 0xFFFF0000u;
    ws |= WS_CHILD | WS_CLIPSIBLINGS | CCS_BOTTOM;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_hWndOwner = pParentWnd->m_hWnd;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, ws, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    // Registration lets the frame find the bar by identifier. A parent outside any frame is
    // allowed; the bar then works unregistered.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    CString idle;
    idle.LoadString(AFX_IDS_IDLEMESSAGE);
    SendMessage(SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(idle.GetString()));
    return TRUE;
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const
{
    // Refreshed on each call, so the wrapper follows the bar's current window, or holds null when
    // there is none.
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A count of 0 is valid even with a null array: it empties the list, and UpdateParts then
    // leaves the control as it is. Bad arguments return before the old panes are cleared.
    if (m_hWnd == nullptr || nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr) || nIDCount > 255) {
        QuoTrace("WARNING: CStatusBar::SetIndicators: no panes to set\n");
        return FALSE;
    }
    m_panes.clear();
    // Noted before measuring, so that UpdateParts does not find a stale DPI and measure everything
    // again.
    m_nLayoutDpi = GetDpi();
    CClientDC dc(this);
    // The text has to be measured in the bar's own font; a new device context starts with another
    // one.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < nIDCount; ++i) {
        // The last value marks a width that follows the text. It is false for pane 0, which has no
        // width of its own.
        Pane pane{lpIDArray[i], 0, 0, CString(), i != 0};
        if (pane.nID != ID_SEPARATOR && pane.nID != 0)
            pane.text.LoadString(pane.nID);
        pane.cxWidth = i == 0 ? 0 : TextPaneWidth(dc.GetSafeHdc(), pane.text);
        m_panes.push_back(pane);
    }
    if (old != nullptr)
        ::SelectObject(dc.GetSafeHdc(), old);
    m_nCount = nIDCount;
    UpdateParts();
    // The texts follow UpdateParts because the control must have the parts before it can hold
    // their texts. Pane 0 keeps what it shows.
    for (int i = 1; i < nIDCount; ++i)
        SendMessage(SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(m_panes[static_cast<size_t>(i)].text.GetString()));
    return TRUE;
}

int CStatusBar::TextPaneWidth(HDC hdc, const CString& text) const
{
    SIZE extent{0, 0};
    if (!text.IsEmpty())
        ::GetTextExtentPoint32A(hdc, text.GetString(), text.GetLength(), &extent);
    // An empty text still gets the padding: 0 + 8 at 96 DPI, and a text 40 pixels wide gets 48.
    return extent.cx + ScaleForDpi(kPanePadding);
}

void CStatusBar::UpdateForDpi()
{
    if (m_hWnd == nullptr || GetDpi() == m_nLayoutDpi)
        return;
    m_nLayoutDpi = GetDpi();
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (Pane& pane : m_panes)
        if (pane.bTextWidth) {
            // Measured from the string resource and not from pane.text, which is empty while an
            // indicator is off and would make the pane too narrow. Widths set through SetPaneInfo
            // are left alone.
            CString full;
            if (pane.nID != ID_SEPARATOR && pane.nID != 0)
                full.LoadString(pane.nID);
            pane.cxWidth = TextPaneWidth(dc.GetSafeHdc(), full);
        }
    if (old != nullptr)
        ::SelectObject(dc.GetSafeHdc(), old);
}

void CStatusBar::UpdateParts()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    UpdateForDpi();
    CRect client;
    GetClientRect(&client);
    // Right edges, the last pane at the right end and the first taking what is left.
    std::vector<int> edges(m_panes.size());
    // The size grip keeps the width of a scroll bar at the bar's DPI.
    int right = client.right - (AfxIsDpiScaling() ? AfxGetSystemMetricsForDpi(SM_CXVSCROLL, GetDpi())
                                                  : ::GetSystemMetrics(SM_CXVSCROLL));
    // With a client width of 500, a scroll bar of 17 and widths 0, 50 and 40, the edges become
    // 393, 443 and 483; the last is then replaced, giving 393, 443, -1.
    for (size_t i = m_panes.size(); i-- > 1;) {
        edges[i] = right;
        right -= m_panes[i].cxWidth;
    }
    // An edge of -1 tells the control to run the part to the end of the bar, which a single pane
    // and the last of several both do.
    edges[0] = m_panes.size() == 1 ? -1 : right;
    if (m_panes.size() > 1)
        edges.back() = -1;
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins, so for an identifier used more than once, as separators often are, the
    // leftmost pane is returned.
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_panes.size()) ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    // A bad index or a missing window gives an empty rectangle rather than leaving the caller's
    // one unset.
    if (m_hWnd == nullptr || !SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    // Index 0 is accepted even before SetIndicators, since the control starts out with one part.
    if (m_hWnd == nullptr || nIndex < 0 || (nIndex >= static_cast<int>(m_panes.size()) && nIndex != 0))
        return FALSE;
    if (nIndex < static_cast<int>(m_panes.size()))
        m_panes[static_cast<size_t>(nIndex)].text = lpszNewText ? lpszNewText : "";
    BOOL ok = static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : "")));
    if (bUpdate)
        UpdateWindow();
    return ok;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (m_hWnd == nullptr || nIndex < 0)
        return CString();
    // Asks the control and not m_panes, so it also sees texts sent directly with SB_SETTEXTA, as
    // the frame does for its prompts.
    return GetStatusBarCtrl().GetText(nIndex);
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size()))
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxWidth = cxWidth < 0 ? 0 : cxWidth;
    // From now on the width is the caller's: UpdateForDpi no longer measures this pane when the
    // DPI changes.
    pane.bTextWidth = false;
    UpdateParts();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size())) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxWidth;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect window;
    if (m_hWnd != nullptr)
        GetWindowRect(&window);
    // The width asks for as much room as there is; the height is the one the control has given
    // itself.
    return CSize(32767, window.Height());
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // Indicator panes show their text while their update enables them; the
    // key indicators without a handler follow the keys' toggle states.
    CStatusCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 1; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        const Pane& pane = m_panes[state.m_nIndex];
        state.m_nID = pane.nID;
        if (pane.nID == ID_SEPARATOR)
            continue;
        CString full;
        full.LoadString(pane.nID);
        state.m_enabledText = full;
        // Reset because the same object serves all panes and would otherwise carry over the mark
        // of the previous one.
        state.m_bEnableChanged = FALSE;
        BOOL handled = pTarget->OnCmdMsg(pane.nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!handled) {
            // Only these three identifiers have a fallback; any other pane without a handler keeps
            // its text.
            int vk = pane.nID == ID_INDICATOR_CAPS ? VK_CAPITAL
                     : pane.nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                     : pane.nID == ID_INDICATOR_SCRL ? VK_SCROLL
                                                       : 0;
            if (vk != 0) {
                // The low bit of GetKeyState is the toggle state, so the text shows while the lock
                // is on and not merely while the key is held.
                CString want = (::GetKeyState(vk) & 1) ? full : CString();
                // Idle updates come often, so the text is written only when it differs, which
                // avoids needless repainting.
                if (GetPaneText(static_cast<int>(state.m_nIndex)) != want)
                    SetPaneText(static_cast<int>(state.m_nIndex), want);
            }
        }
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control handles the message first, so on WM_SIZE it already has its new width when
    // UpdateParts reads the client rectangle.
    LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        UpdateParts();
    return result;
}
