// The control wrappers: creation and the members that need more than one message.
#include "afx/win/afxctl.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxcmn.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxobj.h"

// Creates windows of the system's control classes and carries out the requests that take more than
// a single message. Creation ends in CWnd::Create or CreateEx with the control's class name; the
// spin button, tooltip, toolbar and status bar register their class first. Text reads ask for the
// length, size a CString buffer to it and then have the control write into it. Tooltip calls
// describe their tool through one shared helper, so that a tool is added, changed and removed
// under the same identity. Owner drawing arrives as a notification reflected from the parent.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

namespace {
// The common control classes exist once InitCommonControlsEx has registered them.
void InitCommon(DWORD dwClasses)
{
    // The first member must hold the structure's size, or the call is rejected. Registering a
    // class again does no harm, so this can run at each creation.
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), dwClasses};
    ::InitCommonControlsEx(&icc);
}
}  // namespace

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// The base version paints nothing. A button with BS_OWNERDRAW needs an override, since the control
// leaves its whole face to this call.
void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
    QuoTrace("WARNING: an owner-drawn CButton without DrawItem\n");
}

// Windows sends WM_DRAWITEM to the parent, and reflection brings it here, so a button can paint
// itself without code in its parent. The return value says that the message was handled, while
// *pResult is the answer to the message.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // The length excludes the terminator, hence n + 1 below: an item of 5 characters needs 6
    // bytes.
    int n = GetLBTextLen(nIndex);
    // CB_ERR is -1, so without this test a bad index would ask for a buffer of 0 characters.
    if (n == CB_ERR) {
        rString.Empty();
        return;
    }
    LPSTR p = rString.GetBuffer(n + 1);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(p));
    rString.ReleaseBuffer();
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    // An index outside the list leaves the caller with an empty string, which looks the same as an
    // item without text.
    if (n == LB_ERR) {
        rString.Empty();
        return;
    }
    LPSTR p = rString.GetBuffer(n + 1);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(p));
    rString.ReleaseBuffer();
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommon(ICC_UPDOWN_CLASS);
    return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    InitCommon(ICC_WIN95_CLASSES);
    // A tip is a popup, so the parent is its owner and not its container. The control chooses the
    // position when it shows a tip.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, SafeHwnd(pParentWnd), nullptr);
}

namespace {
// nIDTool chooses between two kinds of tool: nonzero names an area inside pWnd, zero makes the
// whole window the tool. Adding, updating and deleting must use the same pWnd and nIDTool, because
// the control finds a tool by hwnd and uId.
TOOLINFOA MakeToolInfo(HWND hWndTip, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = CWnd::SafeHwnd(pWnd);
    ti.uId = nIDTool;
    if (nIDTool == 0) {
        // A tool that is a whole window is named by its handle.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = ::GetParent(CWnd::SafeHwnd(pWnd)) ? ::GetParent(CWnd::SafeHwnd(pWnd)) : CWnd::SafeHwnd(pWnd);
        ti.uId = reinterpret_cast<UINT_PTR>(CWnd::SafeHwnd(pWnd));
    }
    (void)hWndTip;
    return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOA ti = MakeToolInfo(m_hWnd, pWnd, nIDTool);
    // Without a rectangle, an area tool covers the client area of pWnd as it is now; resizing the
    // window later does not change it.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(SafeHwnd(pWnd), &ti.rect);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti = MakeToolInfo(m_hWnd, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti = MakeToolInfo(m_hWnd, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommon(ICC_BAR_CLASSES);
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before it is given buttons or bitmaps, so this
    // follows directly on creation.
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    // The bitmap comes from the application or the extension library that holds it.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nBitmapID), reinterpret_cast<LPCSTR>(RT_BITMAP));
    // TB_ADDBITMAP also answers -1 on failure, so callers test for one value. Success gives the
    // index of the first new image.
    if (hInst == nullptr)
        return -1;
    TBADDBITMAP tbab{hInst, nBitmapID};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&tbab)));
}

int CToolBarCtrl::AddBitmap(int nNumButtons, HBITMAP hBitmap)
{
    // A null instance tells the control that the second member is a bitmap handle and not a
    // resource number.
    TBADDBITMAP tbab{nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&tbab)));
}

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommon(ICC_BAR_CLASSES);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    // The low word is the text length and the high word the drawing type: 0x01000005 means five
    // characters of type 0x0100.
    auto r = static_cast<DWORD>(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(nPane)));
    CString s;
    LPSTR p = s.GetBuffer(LOWORD(r) + 1);
    // Starting with an empty string gives ReleaseBuffer a terminator to find even when the control
    // writes no text, as for an owner-drawn pane.
    p[0] = '\0';
    r = static_cast<DWORD>(SendMessage(SB_GETTEXTA, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(p)));
    s.ReleaseBuffer();
    if (pType)
        *pType = HIWORD(r);
    return s;
}
