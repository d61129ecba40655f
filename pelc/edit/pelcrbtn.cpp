// PelcRadioButtons: building, laying out and driving the button row.
#include "pelc/edit/pelcrbtn.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxdpi.h"

#include <algorithm>

namespace {

// The last control ID that a click is taken from.
constexpr UINT kLastButtonID = 32001;

// The room beside a button's label and beside the title, as designed for
// 96 DPI; both follow the DPI of the group.
constexpr int kButtonPadding96 = 10;
constexpr int kTitlePadding96 = 5;

int CountChar(const PelnString& text, char c)
{
    int n = 0;
    for (PelnString rest = text;;) {
        const int at = rest.Find(c);
        if (at < 0)
            return n;
        ++n;
        rest = rest.Mid(at + 1);
    }
}

// The pieces before each delimiter become labels; what follows the last one is the rest.
void SplitText(const PelnString& text, CStringArray& labels, PelnString& rest, char delimiter)
{
    // The count fixes the array size before any cutting. "A,B,Title" holds two commas, so labels
    // become "A" and "B" and rest ends as "Title". Without a comma there are no labels and the
    // whole text is the title; "A,B," gives an empty title.
    const int n = CountChar(text, delimiter);
    labels.SetSize(n);
    rest = text;
    for (int i = 0; i < n; ++i) {
        const int at = rest.Find(delimiter);
        labels[i] = rest.Left(at);
        rest = rest.Mid(at + 1);
    }
}

SIZE TextExtent(HDC hdc, HFONT hFont, const CString& text)
{
    // With no font the text is measured in whatever font the DC already has. Otherwise the
    // previous font goes back in before the caller releases the DC.
    HGDIOBJ old = hFont != nullptr ? ::SelectObject(hdc, hFont) : nullptr;
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(hdc, text, text.GetLength(), &size);
    if (old != nullptr)
        ::SelectObject(hdc, old);
    return size;
}

}  // namespace

IMPLEMENT_DYNAMIC(PelcRadioButtons, CStatic)

BEGIN_MESSAGE_MAP(PelcRadioButtons, CStatic)
    ON_CONTROL_RANGE(BN_CLICKED, 1, kLastButtonID, &PelcRadioButtons::OnClicked)
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETFONT, &PelcRadioButtons::OnSetFont)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

PelcRadioButtons::PelcRadioButtons() = default;

PelcRadioButtons::~PelcRadioButtons()
{
    // After OnDestroy this finds no array and a count of zero, so the second call does nothing.
    DestroyButtons();
}

// ---------------------------------------------------------------------------
// building

void PelcRadioButtons::InitParseText()
{
    PelnString text;
    GetWindowText(text.Str());
    CStringArray labels;
    PelnString title;
    SplitText(text, labels, title, ',');
    InitParseText(labels, title);
}

// The order matters: the old buttons go while m_nButtons still counts them, CreateButtons settles
// the font that the layout measures with, and the title must be stored before GetTitleSize reads
// it. An empty label array leaves no button 0, so the last step reports an assertion.
void PelcRadioButtons::InitParseText(const CStringArray& labels, const PelnString& title)
{
    DestroyButtons();
    m_nButtons = static_cast<UINT>(labels.GetSize());
    CreateButtons(labels);
    m_strTitle = title;
    LayoutButtons(GetButtonSize());
    if (!SetCurrentButton(0))
        QuoAssertFailedLine("pelcrbtn", 389);
}

void PelcRadioButtons::CreateButtons(const CStringArray& labels)
{
    HWND hFocus = ::GetFocus();
    if (m_nButtons > 0)
        m_pButtons = new CButton[m_nButtons];
    // IDs start at 1, where the message map's click range begins, and OnClicked takes the 1 off
    // again. The 1 by 1 size only lasts until LayoutButtons.
    for (UINT k = 0; k < m_nButtons; ++k)
        m_pButtons[k].Create(labels[k], WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, k + 1);
    InitFont();
    if (hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
}

void PelcRadioButtons::InitFont()
{
    // A font already set is kept. DestroyButtons clears the handle, so each rebuild asks the
    // parent again. The font is borrowed and is not deleted here.
    if (m_hFont != nullptr)
        return;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    HFONT hFont = pParent->GetFontHandle();
    if (hFont == nullptr)
        return;
    m_hFont = hFont;
    // This arrives at OnSetFont, which hands the font to the buttons just created.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

void PelcRadioButtons::DestroyButtons()
{
    // The windows must go before the array, since the CButton objects in it are still attached to
    // them.
    for (UINT k = 0; k < m_nButtons && m_pButtons != nullptr; ++k)
        if (m_pButtons[k].m_hWnd != nullptr)
            m_pButtons[k].DestroyWindow();
    delete[] m_pButtons;
    m_pButtons = nullptr;
    m_nButtons = 0;
    m_nCurrent = 0;
    m_hFont = nullptr;
    m_bPassKey = FALSE;
}

// ---------------------------------------------------------------------------
// layout

SIZE PelcRadioButtons::GetButtonSize() const
{
    // All buttons share the width of the widest label plus padding, and the height of the client
    // area. At 96 DPI a widest label of 40 pixels gives buttons 50 wide.
    LONG widest = 0;
    for (UINT k = 0; k < m_nButtons; ++k) {
        CString label;
        m_pButtons[k].GetWindowText(label);
        HDC hdc = ::GetDC(m_pButtons[k].m_hWnd);
        widest = std::max(widest, TextExtent(hdc, m_hFont, label).cx);
        ::ReleaseDC(m_pButtons[k].m_hWnd, hdc);
    }
    RECT client;
    GetClientRect(&client);
    return SIZE{widest + AfxScaleForDpi(kButtonPadding96, AfxGetDpiForWindow(m_hWnd)), client.bottom - client.top};
}

SIZE PelcRadioButtons::GetTitleSize() const
{
    HDC hdc = ::GetDC(m_hWnd);
    SIZE size = TextExtent(hdc, m_hFont, m_strTitle);
    ::ReleaseDC(m_hWnd, hdc);
    const int padding = AfxScaleForDpi(kTitlePadding96, AfxGetDpiForWindow(m_hWnd));
    return SIZE{size.cx + padding, size.cy + padding};
}

BOOL PelcRadioButtons::IsTitleRight() const
{
    const DWORD style = GetStyle();
    PELC_ASSERT((style & SS_CENTER) == 0, "pelcrbtn", 792);
    return (style & SS_RIGHT) != 0;
}

void PelcRadioButtons::LayoutButtons(SIZE buttonSize)
{
    const SIZE title = GetTitleSize();
    const bool right = IsTitleRight();
    // A title on the left pushes the row along by its width; one on the right leaves the row at 0.
    // With a title 45 wide and three buttons of 50, the buttons start at 45, 95 and 145, or at 0,
    // 50 and 100.
    const int x0 = right ? 0 : title.cx;
    for (UINT k = 0; k < m_nButtons; ++k)
        m_pButtons[k].MoveWindow(x0 + static_cast<int>(k) * buttonSize.cx, 0, buttonSize.cx, buttonSize.cy, TRUE);

    RECT client;
    GetClientRect(&client);
    // The sum is made in 64 bits so that many wide buttons cannot overflow it. The minimum with
    // the client width then fits an int, and means the control can shrink to its row but never
    // grow: a row of 195 in a client of 150 stays 150.
    const long long rowWidth = title.cx + static_cast<long long>(m_nButtons) * buttonSize.cx;
    const int cx = static_cast<int>(std::min<long long>(client.right - client.left, rowWidth));
    const int cy = std::min<int>(client.bottom - client.top, std::max(title.cy, buttonSize.cy));
    SetWindowPos(static_cast<HWND>(nullptr), 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// the current button

BOOL PelcRadioButtons::IsValid() const
{
    return m_nButtons > 0 && m_pButtons != nullptr;
}

BOOL PelcRadioButtons::SetCurrentButton(UINT nButton)
{
    // A refused index leaves both the current button and the focus as they were.
    if (!InRange(nButton)) {
        QuoTrace("WARNING: Tried to press a non-existant button!");
        return FALSE;
    }
    m_nCurrent = nButton;
    ShowCurrent();
    return TRUE;
}

void PelcRadioButtons::ShowCurrent()
{
    PELC_ASSERT(InRange(m_nCurrent), "pelcrbtn", 851);
    // These are plain push buttons that do not release one another, so each one's state is set,
    // not just the new one's.
    for (UINT k = 0; k < m_nButtons; ++k)
        m_pButtons[k].SetState(k == m_nCurrent);
    // A click leaves the focus on the button; taking it back lets the arrow keys reach OnKeyDown.
    SetFocus();
}

BOOL PelcRadioButtons::MoveCurrent(int nDelta)
{
    // Unsigned on purpose: a step back from button 0 asks for a huge index and fails.
    return SetCurrentButton(m_nCurrent + static_cast<UINT>(nDelta));
}

void PelcRadioButtons::OnClicked(UINT nID)
{
    // The current button changes before the owner is told, so a handler that calls
    // GetCurrentButton gets the new one.
    const BOOL ok = SetCurrentButton(nID - 1);
    const int id = GetDlgCtrlID();
    NMHDR hdr{};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(id);
    hdr.code = PRBN_CLICKED;
    // SendMessage returns only after the owner has handled the notification, so the header can
    // live on the stack.
    if (CWnd* pTarget = GetOwner())
        pTarget->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
    if (!ok)
        QuoAssertFailedLine("pelcrbtn", 990);
}

// ---------------------------------------------------------------------------
// messages

void PelcRadioButtons::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The four arrow codes are consecutive: left, up, right, down.
    if (nChar >= VK_LEFT && nChar <= VK_DOWN) {
        const int delta = (nChar == VK_LEFT || nChar == VK_UP) ? -1 : +1;
        if (!MoveCurrent(delta)) {
            if (m_bPassKey) {
                // The key posted last time came back here: no dialog took it
                // to move the focus, and posting it again would never end.
                m_bPassKey = FALSE;
            } else {
                // At either end of the row the key is posted again with the flag set. When a
                // dialog's message loop then asks OnGetDlgCode, the arrows are not claimed, and
                // the dialog can use the key to move the focus.
                m_bPassKey = TRUE;
                PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
            }
        }
    }
    Default();
}

UINT PelcRadioButtons::OnGetDlgCode()
{
    if (!m_bPassKey)
        return DLGC_WANTARROWS;
    // The arrows are given up for one query only; the next arrow key belongs to the row again.
    m_bPassKey = FALSE;
    return 0;
}

void PelcRadioButtons::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    // The background a static gets from its parent: the system static may
    // have drawn the raw window text itself (Wine does so on WM_SETTEXT), and
    // its WM_ERASEBKGND erases nothing, so a changed or greyed title would
    // otherwise show over the old one.
    HWND hParent = ::GetParent(m_hWnd);
    auto brush = reinterpret_cast<HBRUSH>(
        hParent ? ::SendMessageA(hParent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hWnd))
                : 0);
    ::FillRect(hdc, &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetBkMode(hdc, TRANSPARENT);
    // Set after WM_CTLCOLORSTATIC, because the parent may choose a text colour of its own while
    // answering it.
    if (!IsWindowEnabled())
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = m_hFont != nullptr ? ::SelectObject(hdc, m_hFont) : nullptr;
    const UINT align = IsTitleRight() ? DT_RIGHT : DT_LEFT;
    ::DrawTextA(hdc, m_strTitle, m_strTitle.GetByteLength(), &client, DT_SINGLELINE | DT_VCENTER | align);
    if (old != nullptr)
        ::SelectObject(hdc, old);
    ::EndPaint(m_hWnd, &ps);
}

void PelcRadioButtons::OnEnable(BOOL bEnable)
{
    // Disabling a parent window does not change its children's own enabled state, so each button
    // is switched here to match.
    for (UINT k = 0; k < m_nButtons; ++k)
        m_pButtons[k].EnableWindow(bEnable);
    Invalidate(TRUE);
}

LRESULT PelcRadioButtons::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Kept because measuring and OnPaint select this handle themselves.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    SendMessageToDescendants(WM_SETFONT, wParam, lParam, TRUE);
    if (lParam != 0)
        Invalidate(TRUE);
    return 0;
}

void PelcRadioButtons::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the button windows still
    // exist here and can be taken down in order.
    DestroyButtons();
    CStatic::OnDestroy();
}
