// CDialog: creation through the dialog manager with the framework's creation
// hook, so that the dialog's object sees its messages from the first one.
#include "afx/win/afxdlg.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxapp.h"
#include "afx/core/afxobj.h"

// Runs dialogs through Win32's dialog manager while a C++ object stays attached to the window.
// Modal and modeless opening share one sequence: find a template in memory or by resource name,
// set the creation hook for this object, create the window, remove the hook. WM_INITDIALOG reaches
// OnInitDialog through the message map, and IDOK and IDCANCEL reach handlers that end the dialog
// with those numbers. A modal call returns that number; a modeless one returns once the window is
// created.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

// MAKEINTRESOURCEA packs the number into the pointer, so one member serves names and numbers. The
// pointer is stored as it is, so a real name must stay valid until the dialog is opened.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

INT_PTR CALLBACK CDialog::AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // OnInitDialog has already run in HandleInitDialog; the answer here only
    // matters to a dialog that the framework did not attach.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // Default handling comes first, so an override of OnInitDialog works on a dialog that has been
    // through it.
    Default();
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() { return TRUE; }

// An override that does not call this version or EndDialog keeps the dialog open, for instance
// when the input is not acceptable.
void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// In a modal dialog this marks the end; Win32 destroys the window after the current handler
// returns.
void CDialog::EndDialog(int nResult)
{
    // A modeless dialog is only hidden by Win32's EndDialog; its owner destroys it.
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Mouse, paint and other messages are passed by; keys go on to the dialog manager for Tab,
    // arrows, Enter and Esc.
    if (m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the key has been dealt with, so the caller must not dispatch it again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

HWND CDialog::ParentForDialog() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->m_hWnd;
    CWnd* pMain = AfxGetMainWnd();
    // A dialog that is itself the main window must not become its own parent.
    return pMain != nullptr && pMain != this ? pMain->m_hWnd : nullptr;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    // One template source is kept at a time, so the other two are cleared. The memory is borrowed
    // and must last until DoModal returns.
    m_lpDialogTemplate = lpDialogTemplate;
    m_hDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    // Null keeps the parent given earlier, such as the constructor's.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    if (hDialogTemplate == nullptr)
        return FALSE;
    m_hDialogTemplate = hDialogTemplate;
    m_lpDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != nullptr) {
        QuoTrace("WARNING: CDialog::DoModal on a dialog that is already open\n");
        return -1;
    }
    LPCDLGTEMPLATEA lpTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The handle stays locked while the dialog runs and is unlocked after it closes.
    if (m_hDialogTemplate != nullptr)
        lpTemplate = static_cast<LPCDLGTEMPLATEA>(::GlobalLock(m_hDialogTemplate));
    if (lpTemplate == nullptr) {
        if (m_lpszTemplateName == nullptr) {
            QuoTrace("WARNING: CDialog::DoModal without a template\n");
            return -1;
        }
        // The module that holds the template is also the one the dialog manager must load it from.
        hInst = AfxFindResourceHandle(m_lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
        if (hInst == nullptr) {
            QuoTrace("WARNING: CDialog::DoModal: no dialog template found\n");
            return -1;
        }
    }
    // Set before creation, so that IsModal already answers TRUE in OnInitDialog.
    m_bModal = TRUE;
    pelcafx::HookWindowCreate(this);
    // Blocks in Win32's own message loop until EndDialog, whose argument becomes the result.
    INT_PTR nResult =
        lpTemplate != nullptr
            ? ::DialogBoxIndirectParamA(hInst, lpTemplate, ParentForDialog(), &AfxDlgProc, 0)
            : ::DialogBoxParamA(hInst, m_lpszTemplateName, ParentForDialog(), &AfxDlgProc, 0);
    pelcafx::UnhookWindowCreate();
    m_bModal = FALSE;
    if (m_hDialogTemplate != nullptr)
        ::GlobalUnlock(m_hDialogTemplate);
    return nResult;
}

BOOL CDialog::CreateModeless(LPCSTR lpszTemplateName, LPCDLGTEMPLATEA lpTemplate, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr) {
        QuoTrace("WARNING: CDialog::Create on a dialog that is already open\n");
        return FALSE;
    }
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (lpTemplate == nullptr) {
        hInst = AfxFindResourceHandle(lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
        if (hInst == nullptr) {
            QuoTrace("WARNING: CDialog::Create: no dialog template found\n");
            return FALSE;
        }
    }
    pelcafx::HookWindowCreate(this);
    HWND hWnd = lpTemplate != nullptr
                    ? ::CreateDialogIndirectParamA(hInst, lpTemplate, ParentForDialog(), &AfxDlgProc, 0)
                    : ::CreateDialogParamA(hInst, lpszTemplateName, ParentForDialog(), &AfxDlgProc, 0);
    pelcafx::UnhookWindowCreate();
    if (hWnd == nullptr)
        return FALSE;
    // The hook attaches the object during creation, so equal handles show that it was this object
    // that got the window.
    return m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    return CreateModeless(lpszTemplateName, nullptr, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Goes through the virtual string version, so an override of that one sees numbers too.
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    return CreateModeless(nullptr, lpDialogTemplate, pParentWnd);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The lock is needed just while the window is being built. A handle that cannot be locked
    // fails here.
    auto lpTemplate = static_cast<LPCDLGTEMPLATEA>(::GlobalLock(hDialogTemplate));
    if (lpTemplate == nullptr)
        return FALSE;
    BOOL ok = CreateModeless(nullptr, lpTemplate, pParentWnd);
    ::GlobalUnlock(hDialogTemplate);
    return ok;
}
