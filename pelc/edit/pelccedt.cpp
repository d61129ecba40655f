// PelcComboEdit: the keys of a combo box's edit.
#include "pelc/edit/pelccedt.h"
#include "afx/core/afxdiag.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcepos.h"

namespace {
// The control ID the system gives the edit of a combo box.
constexpr int kComboEditID = 1001;
}  // namespace

// Takes over the edit inside a combo box so that its keys drive the list and the owner. OnSetFocus
// claims the keys through m_bHasFocus, and OnGetDlgCode reports that claim to the dialog. Up and
// Down go through StepSelection to the combo, Enter tells the combo's owner, and Tab drops the
// claim and posts itself back, so that the dialog asks again and can move the focus.
// SubclassComboBox has to succeed before any of this runs.
IMPLEMENT_DYNAMIC(PelcComboEdit, CEdit)

BEGIN_MESSAGE_MAP(PelcComboEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

PelcComboEdit::PelcComboEdit() = default;

PelcComboEdit::~PelcComboEdit() = default;

// ---------------------------------------------------------------------------
// attaching

BOOL PelcComboEdit::SubclassComboBox(CWnd* pCombo)
{
    HWND hEdit = pCombo != nullptr ? ::GetDlgItem(pCombo->m_hWnd, kComboEditID) : nullptr;
    const BOOL attached = hEdit != nullptr && SubclassWindow(hEdit);
    // Runs after SubclassWindow because it examines m_hWnd; a failed attach therefore trips these
    // checks as well as returning FALSE.
    CheckCombo(pCombo);
    return attached;
}

BOOL PelcComboEdit::SubclassComboBoxItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || pParent->m_hWnd == nullptr) {
        QuoAssertFailedLine("pelccedt", 85);
        return FALSE;
    }
    return SubclassComboBox(pParent->GetDlgItem(static_cast<int>(nID)));
}

void PelcComboEdit::CheckCombo(const CWnd* pCombo) const
{
    PELC_ASSERT(pCombo != nullptr, "pelccedt", 92);
    const HWND hCombo = SafeHwnd(pCombo);
    PELC_ASSERT(hCombo != nullptr && ::GetParent(m_hWnd) == hCombo, "pelccedt", 93);
    const CWnd* pOwner = m_hWnd != nullptr ? GetOwner() : nullptr;
    PELC_ASSERT(hCombo != nullptr && SafeHwnd(pOwner) == hCombo, "pelccedt", 94);
    PELC_ASSERT(m_hWnd != nullptr && GetDlgCtrlID() == kComboEditID, "pelccedt", 95);
}

CWnd* PelcComboEdit::GetCombo() const
{
    CWnd* pCombo = m_hWnd != nullptr ? GetParent() : nullptr;
    CheckCombo(pCombo);
    return pCombo;
}

// ---------------------------------------------------------------------------
// focus and keys

void PelcComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    // The whole text: 0 to -1 in either way of counting positions.
    PelcSetEditSel(m_hWnd, std::string_view(), 0, -1);
    m_bHasFocus = TRUE;
}

void PelcComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_bHasFocus = FALSE;
    // Left set, this would make the first Tab after the next focus look like a returned one, and
    // it would not be posted.
    m_bTabPosted = FALSE;
}

UINT PelcComboEdit::OnGetDlgCode()
{
    if (m_bHasFocus)
        return DLGC_WANTALLKEYS;
    return CEdit::OnGetDlgCode();
}

void PelcComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL returned = m_bTabPosted;
    m_bTabPosted = FALSE;
    switch (nChar) {
    case VK_TAB:
        // Given up once: the dialog's navigation takes the posted key. A Tab
        // that comes back here found no dialog and is not posted again.
        m_bHasFocus = FALSE;
        if (!returned) {
            m_bTabPosted = TRUE;
            // Posted rather than sent, so that it passes the message loop, where a dialog can take
            // it; by then OnGetDlgCode no longer claims all keys.
            PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        }
        break;
    case VK_UP:
        StepSelection(-1);
        break;
    case VK_DOWN:
        StepSelection(+1);
        break;
    case VK_DELETE:
        break;  // dropped, read-only or not
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

// Moves the selection by nDelta and wraps at both ends. With 5 items, +1 from 4 gives 5 and
// becomes 0, and -1 from 0 becomes 4. With nothing selected CB_GETCURSEL gives -1, so Down picks 0
// and Up, at -2, picks the last. CB_SETCURSEL sends no CBN_SELCHANGE, so a step by itself does not
// notify the owner.
void PelcComboEdit::StepSelection(int nDelta)
{
    CWnd* pCombo = GetCombo();
    if (pCombo == nullptr)
        return;
    const int n = static_cast<int>(pCombo->SendMessage(CB_GETCOUNT));
    if (n <= 0)
        return;
    const int last = n - 1;
    int i = static_cast<int>(pCombo->SendMessage(CB_GETCURSEL)) + nDelta;
    if (i < 0)
        i = nDelta <= 0 ? last : 0;
    if (i > last) {
        PELC_ASSERT(nDelta > 0, "pelccedt", 131);
        i = 0;
    }
    PELC_ASSERT(i >= 0 && i <= last, "pelccedt", 135);
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
}

void PelcComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN: {
        CWnd* pCombo = GetCombo();
        if (pCombo == nullptr)
            return;
        if (CWnd* pTarget = pCombo->GetOwner()) {
            const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(pCombo->GetDlgCtrlID()), CBN_SELENDOK);
            pTarget->SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(pCombo->m_hWnd));
        }
        return;
    }
    case VK_TAB:
    case VK_ESCAPE:
        return;
    default:
        // Backspace and Ctrl+V arrive as characters too and are dropped with the rest; list
        // stepping still changes the text.
        if (m_bReadOnly)
            return;
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
}
