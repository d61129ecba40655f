// PelcFieldEdit: field splitting, key and spin stepping, and the spin beside the edit.
#include "pelc/edit/pelcedtf.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcepos.h"
#include "pelc/edit/pelcspnh.h"
#include "pelc/frame/pelcchar.h"
#include "pelc/frame/pelcinput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The default delimiters: space, slash, colon, backslash and hyphen.
const char kDefaultDelim[] = " /:\\-";

bool KeyIsDown(int vk)
{
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The up-down control keeps 16-bit limits within these.
int ClampToSpin(int n)
{
    return std::clamp(n, static_cast<int>(UD_MINVAL), static_cast<int>(UD_MAXVAL));
}

std::string_view Bytes(const PelnString& text)
{
    return std::string_view(static_cast<const char*>(text), static_cast<size_t>(text.GetByteLength()));
}

// The characters of the text before byte offset `offset` (an offset inside a
// character counts as its start).
int CharsBefore(std::string_view text, int offset)
{
    const PelcLeadBytes* chars = PelcProcessChars();
    const size_t at = PelcCharStart(text, offset < 0 ? text.size() : static_cast<size_t>(offset), chars);
    return static_cast<int>(PelcCharCount(text.substr(0, at), chars));
}

// The selection in the string component's positions (characters) of the text.
void GetCharSel(const CWnd* pEdit, const PelnString& text, int* pStart, int* pEnd)
{
    int start = 0, end = 0;
    PelcGetEditSel(pEdit->m_hWnd, Bytes(text), &start, &end);
    *pStart = CharsBefore(Bytes(text), start);
    *pEnd = CharsBefore(Bytes(text), end);
}

// Selects characters [start, end) of the text.
void SetCharSel(CWnd* pEdit, const PelnString& text, int start, int end)
{
    PelcSetEditSel(pEdit->m_hWnd, Bytes(text), text.ByteOffset(start), text.ByteOffset(end));
}

}  // namespace

// Treats the text of an edit as fields between delimiters and steps the selection from field to
// field. Nothing parsed is kept: the queries read the window text again through LoadFields, and
// the current field is simply the one at the selection. Keys move it through ProcessMove,
// OnVScroll writes the spin's value into it, and UpdateSpin carries its range and value back to
// the spin. m_bFieldFocus tells whether Tab and the arrows are claimed; a key step that finds no
// field drops the claim and posts the key for the dialog.
IMPLEMENT_DYNAMIC(PelcFieldEdit, PelcValidEdit)

BEGIN_MESSAGE_MAP(PelcFieldEdit, PelcValidEdit)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONUP()
    ON_WM_VSCROLL()
    ON_WM_CHAR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_PASTE, &PelcFieldEdit::OnPaste)
END_MESSAGE_MAP()

PelcFieldEdit::PelcFieldEdit(BOOL bSpin) : m_bSpin(bSpin), m_strDelim(kDefaultDelim) {}

PelcFieldEdit::~PelcFieldEdit()
{
    // Normally WM_DESTROY removed the spin; an object that goes while its
    // window lives never sees that message.
    DestroySpin();
}

// ---------------------------------------------------------------------------
// fields

void PelcFieldEdit::LoadFields(PelnSplitString& fields) const
{
    GetWindowText(fields.Str());
    fields.SetDelim(m_strDelim);
}

int PelcFieldEdit::NumFields() const
{
    PelnSplitString fields;
    LoadFields(fields);
    return fields.NumWords();
}

PelnString PelcFieldEdit::GetWord(int nField) const
{
    PelnSplitString fields;
    LoadFields(fields);
    return fields.GetWord(nField);
}

int PelcFieldEdit::GetInt(int nField, int* pOk) const
{
    PelnSplitString fields;
    LoadFields(fields);
    return fields.GetInt(nField, pOk);
}

int PelcFieldEdit::FindField(const PelnSplitString& fields, int nDir, int* pStart, int* pEnd) const
{
    PELC_ASSERT(nDir >= -1 && nDir <= 1, "pelcedtf", 205);
    GetCharSel(this, fields, pStart, pEnd);
    return fields.GetNextWord(pStart, pEnd, nDir);
}

int PelcFieldEdit::GetNextField(int nDir, int* pStart, int* pEnd) const
{
    int start = 0, end = 0;
    if (pStart == nullptr)
        pStart = &start;
    if (pEnd == nullptr)
        pEnd = &end;
    PelnSplitString fields;
    LoadFields(fields);
    return FindField(fields, nDir, pStart, pEnd);
}

BOOL PelcFieldEdit::ProcessMove(int nDir)
{
    PelnSplitString fields;
    LoadFields(fields);
    int start = 0, end = 0;
    if (FindField(fields, nDir, &start, &end) < 0)
        return FALSE;
    SetCharSel(this, fields, start, end);
    return TRUE;
}

// A ranged field fails when it does not read as an integer or lies outside its limits: with 1 to
// 12, both "ab" and "13" fail, and the loop stops there. A text without fields passes if the base
// class accepts it. SetValid calls this to choose between recording and restoring the text.
BOOL PelcFieldEdit::IsValid() const
{
    if (!PelcValidEdit::IsValid())
        return FALSE;
    const int n = NumFields();
    int ok = TRUE;
    for (int i = 0; i < n && ok; ++i) {
        int nMin = 0, nMax = 0;
        GetRange(i, &nMin, &nMax);
        if (nMin > nMax)
            continue;  // an unranged field is not even read as a number
        const int v = GetInt(i, &ok);
        if (v < nMin || v > nMax)
            ok = FALSE;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// overridables

BOOL PelcFieldEdit::IsWordChar(UINT) const
{
    return TRUE;
}

void PelcFieldEdit::InvalidChar() const {}

// The reversed pair means no range to IsValid; UpdateSpin sorts it instead, so the spin of such a
// field runs from 0 to 32767.
void PelcFieldEdit::GetRange(int, int* pMin, int* pMax) const
{
    *pMin = 32767;
    *pMax = 0;
}

int PelcFieldEdit::GetScrollPos(int nField) const
{
    // With no field at the selection (an empty text) the spin shows 0.
    return nField < 0 ? 0 : GetInt(nField, nullptr);
}

// ---------------------------------------------------------------------------
// keys

int PelcFieldEdit::GetMoveDirection(UINT nKey) const
{
    switch (nKey) {
    case VK_TAB:
    case VK_SPACE:
        if (KeyIsDown(VK_MENU))
            return 0;
        return KeyIsDown(VK_SHIFT) ? -1 : +1;
    case VK_LEFT:
    case VK_UP:
        // Inside the control a plain arrow moves the caret and needs Ctrl to step. While
        // m_bFieldFocus is off, as during OnSetFocus, a plain arrow counts as a step too.
        if (KeyIsDown(VK_CONTROL))
            return -1;
        return m_bFieldFocus ? 0 : -1;
    case VK_RIGHT:
    case VK_DOWN:
        if (KeyIsDown(VK_CONTROL))
            return +1;
        return m_bFieldFocus ? 0 : +1;
    default:
        return 0;
    }
}

// Finds the key that brought the focus here, as long as it is still down. The first held key in
// the list decides, even when it yields 0; with none held the selection is not stepped.
int PelcFieldEdit::GetHeldDirection() const
{
    static const int kKeys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_DOWN, VK_UP};
    for (int vk : kKeys)
        if (KeyIsDown(vk))
            return GetMoveDirection(static_cast<UINT>(vk));
    return 0;
}

BOOL PelcFieldEdit::IsDelim(UINT nChar) const
{
    // The cast keeps just the low byte, so without the upper limit 0x12F would pass as a slash
    // (0x2F).
    return nChar != 0 && nChar <= 0xFF && m_strDelim.Find(static_cast<char>(nChar)) >= 0;
}

BOOL PelcFieldEdit::IsEditChar(UINT nChar)
{
    switch (nChar) {
    case 3:   // Ctrl+C
    case 8:   // Backspace
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
    case 26:  // Ctrl+Z
    case 46:  // the period
        return TRUE;
    default:
        return FALSE;
    }
}

void PelcFieldEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL returned = m_bKeyPosted;
    m_bKeyPosted = FALSE;
    const int d = GetMoveDirection(nChar);
    // Delete changes the text without a WM_CHAR, so the check has to follow the base handling
    // here.
    if (d == 0) {
        PelcValidEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        SetValid(FALSE);
        UpdateSpin();
        return;
    }
    // Each repeat is a step of its own. With "10:20:30" and 20 selected, a Tab with count 2 first
    // selects 30, then finds no field and posts one key.
    for (UINT i = 0; i < nRepCnt; ++i) {
        if (ProcessMove(d))
            continue;
        // The step leaves the control: give up the claim on the key and let
        // it come back through the dialog's navigation. A posted key that
        // comes back here found no dialog, and is not posted again.
        m_bFieldFocus = FALSE;
        if (returned)
            continue;
        // Dialog navigation moves on Tab but not on Space.
        const UINT key = nChar == VK_SPACE ? VK_TAB : nChar;
        m_bKeyPosted = TRUE;
        PostMessage(WM_KEYDOWN, key, MAKELPARAM(1, nFlags));
    }
    UpdateSpin();
}

void PelcFieldEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (GetMoveDirection(nChar) != 0)
        return;  // the step was made on key down
    if (m_bDelimMove && IsDelim(nChar)) {
        // The next field when there is one; past the last field the
        // delimiter is typed at a caret (a new field begins) and never
        // replaces a selected field.
        int start = 0, end = 0;
        GetSel(start, end);
        if (ProcessMove(+1) || start != end) {
            UpdateSpin();
            return;
        }
    }
    if (IsWordChar(nChar) || IsDelim(nChar) || IsEditChar(nChar))
        PelcValidEdit::OnChar(nChar, nRepCnt, nFlags);
    else
        InvalidChar();
}

LRESULT PelcFieldEdit::OnPaste(WPARAM, LPARAM)
{
    // A text longer than an edit holds by default is left to the edit itself.
    std::string text;
    if (!m_bPaste || !pelcinput::ClipboardText(this, 30000, &text))
        return Default();
    const CString pasted(text.c_str(), static_cast<int>(text.size()));
    bool whole = false;
    // A delimiter counts only as a character of its own, never as a byte of
    // a character of several bytes.
    const PelcLeadBytes* chars = PelcProcessChars();
    for (size_t i = 0, n = 0; i < text.size() && !whole; i += n) {
        n = PelcCharLen(text, i, chars);
        whole = n == 1 && IsDelim(static_cast<BYTE>(text[i])) != FALSE;
    }
    if (!whole)
        return Default();
    bool typeable = true;
    for (int i = 0; i < pasted.GetLength() && typeable; ++i) {
        const UINT c = static_cast<BYTE>(pasted[i]);
        typeable = IsDelim(c) || IsWordChar(c);
    }
    CString before;
    GetWindowText(before);
    int start = 0, end = 0;
    GetSel(start, end);
    if (typeable) {
        SetWindowText(pasted);
        if (IsValid()) {
            SetValid(FALSE);  // the pasted text is the last valid one now
            SetSel(0, 0);
            ProcessMove(0);
            UpdateSpin();
            return 0;
        }
        SetWindowText(before);
        SetSel(start, end);
    }
    MessageBeep(MB_ICONHAND);
    return 0;
}

// ---------------------------------------------------------------------------
// focus, mouse, dialog code

void PelcFieldEdit::OnSetFocus(CWnd* pOldWnd)
{
    PelcValidEdit::OnSetFocus(pOldWnd);
    PELC_ASSERT(!m_bFieldFocus, "pelcedtf", 522);
    const int d = GetHeldDirection();
    if (d != 0) {
        ProcessMove(d);
        UpdateSpin();
    }
    // Set after the step: GetHeldDirection takes a plain arrow as a move only while this is off.
    m_bFieldFocus = TRUE;
}

void PelcFieldEdit::OnKillFocus(CWnd* pNewWnd)
{
    PelcValidEdit::OnKillFocus(pNewWnd);
    m_bFieldFocus = FALSE;
    m_bKeyPosted = FALSE;
}

UINT PelcFieldEdit::OnGetDlgCode()
{
    UINT code = PelcValidEdit::OnGetDlgCode();
    // An edit asks for the arrows by itself, so they are masked out as well; otherwise a posted
    // arrow would come straight back here.
    if (m_bFieldFocus)
        code |= DLGC_WANTARROWS | DLGC_WANTTAB;
    else
        code &= ~static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTTAB);
    return code;
}

void PelcFieldEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    UpdateSpin();
    PelcValidEdit::OnLButtonUp(nFlags, point);
}

void PelcFieldEdit::OnLButtonDblClk(UINT, CPoint)
{
    ProcessMove(0);
    UpdateSpin();
}

// ---------------------------------------------------------------------------
// the spin

BOOL PelcFieldEdit::SpinExists() const
{
    return m_pSpin != nullptr && m_pSpin->m_hWnd != nullptr && ::IsWindow(m_pSpin->m_hWnd);
}

void PelcFieldEdit::CreateSpin()
{
    PELC_ASSERT(m_bSpin && m_pSpin == nullptr && m_pSpinHelp == nullptr, "pelcedtf", 121);
    CWnd* pParent = GetParent();
    if (!m_bSpin || m_pSpin != nullptr || m_pSpinHelp != nullptr || pParent == nullptr)
        return;

    RECT r;
    GetWindowRect(&r);
    pParent->ScreenToClient(&r);
    const int h = r.bottom - r.top;
    MoveWindow(r.left, r.top, r.right - h - r.left, h, TRUE);

    m_pSpinHelp = new PelcSpinHelp;
    const RECT square{r.right - h, r.top, r.right, r.bottom};
    m_pSpinHelp->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, square, pParent, 1);
    m_pSpinHelp->SetOwner(this);

    m_pSpin = new CSpinButtonCtrl;
    DWORD style = WS_CHILD | UDS_WRAP | UDS_ARROWKEYS;
    if (IsWindowVisible())
        style |= WS_VISIBLE;
    m_pSpin->Create(style, RECT{0, 0, h, h}, m_pSpinHelp, 1);
    FitSpinToDpi(h);
    if (!IsWindowEnabled())
        m_pSpin->EnableWindow(FALSE);
}

void PelcFieldEdit::FitSpinToDpi(int nSquare)
{
    // Wine narrows a new up-down control to its own width for 96 DPI, which
    // stays as it is on a screen of 96 DPI; above it the arrows grow with
    // the DPI, within the square.
    const UINT dpi = AfxGetDpiForWindow(m_hWnd);
    if (dpi == AFX_DEFAULT_DPI || m_pSpin->m_hWnd == nullptr)
        return;
    RECT made;
    m_pSpin->GetWindowRect(&made);
    m_pSpinHelp->ScreenToClient(&made);
    const int width = made.right - made.left;
    if (width <= 0 || width >= nSquare)
        return;
    m_pSpin->MoveWindow(made.left, made.top, std::min<int>(nSquare - made.left, AfxScaleForDpi(width, dpi)),
                        made.bottom - made.top, FALSE);
}

// The spin's window is a child of the helper's, so it goes first; destroying the helper would take
// it along. Cleared pointers make a second call, from the destructor after OnDestroy, do nothing.
void PelcFieldEdit::DestroySpin()
{
    if (SpinExists())
        m_pSpin->DestroyWindow();
    delete m_pSpin;
    m_pSpin = nullptr;
    if (m_pSpinHelp != nullptr && m_pSpinHelp->m_hWnd != nullptr && ::IsWindow(m_pSpinHelp->m_hWnd))
        m_pSpinHelp->DestroyWindow();
    delete m_pSpinHelp;
    m_pSpinHelp = nullptr;
}

void PelcFieldEdit::UpdateSpin()
{
    if (!SpinExists())
        return;
    PelnSplitString fields;
    LoadFields(fields);
    int start = 0, end = 0;
    GetCharSel(this, fields, &start, &end);
    PELC_ASSERT(start <= end, "pelcedtf", 312);
    const int i = fields.GetNextWord(&start, &end, 0);
    int a = 0, b = 0;
    GetRange(i, &a, &b);
    const int lower = ClampToSpin(std::min(a, b));
    const int upper = ClampToSpin(std::max(a, b));
    m_pSpin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    m_pSpin->SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(GetScrollPos(i)), 0));
}

void PelcFieldEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_bFieldFocus)
        return;  // the spin acts only on the control that has the focus
    if (nSBCode == SB_ENDSCROLL) {
        Default();
        return;
    }
    PelnSplitString fields;
    LoadFields(fields);
    int start = 0, end = 0;
    if (FindField(fields, 0, &start, &end) < 0)
        return;
    SetCharSel(this, fields, start, end);
    // The spin reports its 16-bit position; ranges may lie below zero.
    char text[16];
    std::snprintf(text, sizeof text, "%1d", static_cast<int>(static_cast<short>(nPos)));
    ReplaceSel(text, FALSE);
    // The number is single-byte text: its characters follow the field's start.
    PelnString after;
    GetWindowText(after.Str());
    SetCharSel(this, after, start, start + static_cast<int>(std::strlen(text)));
    SetValid(FALSE);
    Default();
}

// ---------------------------------------------------------------------------
// window life

void PelcFieldEdit::OnPaint()
{
    if (m_bSpin && m_pSpin == nullptr)
        CreateSpin();
    Default();
}

void PelcFieldEdit::OnDestroy()
{
    PelcValidEdit::OnDestroy();
    DestroySpin();
}

void PelcFieldEdit::OnEnable(BOOL bEnable)
{
    if (SpinExists())
        m_pSpin->EnableWindow(bEnable);
    Default();
}

void PelcFieldEdit::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Status 0 means a ShowWindow call on the edit itself; when the parent is minimised or
    // restored, its children follow anyway.
    if (nStatus == 0 && SpinExists()) {
        if (CWnd* pParent = GetParent()) {
            RECT r;
            m_pSpin->GetWindowRect(&r);
            pParent->ScreenToClient(&r);
            pParent->InvalidateRect(&r, TRUE);
        }
        const int cmd = bShow ? SW_SHOW : SW_HIDE;
        m_pSpin->ShowWindow(cmd);
        // The helper paints a window-coloured square of its own: it follows
        // the spin, so that the parent shows beneath a hidden edit.
        m_pSpinHelp->ShowWindow(cmd);
    }
    Default();
}
