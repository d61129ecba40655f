// PelcValidEdit: the validity check after characters, focus changes and Ctrl+Z.
#include "pelc/edit/pelcedtv.h"
#include "afx/core/afxdiag.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcepos.h"

namespace {
// The character Ctrl+Z gives: the edit's own undo, replaced by a restore.
constexpr UINT kCtrlZ = 26;
// The message number that OnChildNotify revalidates on.
constexpr UINT kRevalidateMessage = 0x0300;
}  // namespace

IMPLEMENT_DYNAMIC(PelcValidEdit, CEdit)

BEGIN_MESSAGE_MAP(PelcValidEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
END_MESSAGE_MAP()

PelcValidEdit::PelcValidEdit() = default;

PelcValidEdit::~PelcValidEdit() = default;

BOOL PelcValidEdit::IsValid() const
{
    return TRUE;
}

BOOL PelcValidEdit::SetValid(BOOL bRestore)
{
    const BOOL valid = IsValid();
    if (valid && !bRestore) {
        GetWindowText(m_strLastValid);
        return valid;
    }
    if (!valid && !bRestore)
        MessageBeep(MB_ICONHAND);

    // The same byte offsets, clamped to the restored text.
    const std::string text = PelcEditText(m_hWnd);
    int start = 0, end = 0;
    PelcGetEditSel(m_hWnd, text, &start, &end);
    SetWindowText(m_strLastValid);
    const std::string_view restored(static_cast<const char*>(m_strLastValid),
                                    static_cast<size_t>(m_strLastValid.GetLength()));
    PelcSetEditSel(m_hWnd, restored, start, end);
    return valid;
}

BOOL PelcValidEdit::OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT*)
{
    // The framework hands over the parent's message number (a command carries
    // the edit's notifications), so this revalidation stays dormant: typed
    // characters and focus changes validate instead. Validating on every
    // change would also record text that Delete removed, which Ctrl+Z must
    // bring back.
    if (message == kRevalidateMessage)
        SetValid(FALSE);
    return FALSE;
}

void PelcValidEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    if (!SetValid(FALSE))
        QuoAssertFailedLine("pelcedtv", 75);
}

void PelcValidEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    SetValid(FALSE);
}

void PelcValidEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == kCtrlZ) {
        SetValid(TRUE);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    SetValid(FALSE);
}
