// A validating edit with a spin in a dialog. The edit accepts a number of
// copies from 1 to 99: a keystroke that makes the text anything else beeps
// and the last valid text comes back, the caret where it was. The spin is
// not the edit's buddy: its parent is a spin helper, which hands the spin's
// WM_VSCROLL reports to its owner, the edit, and the edit sets its text from
// them. OK prints the text and the spin's position.
#include "afx/win/afxcmn.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcedtv.h"
#include "pelc/edit/pelcspnh.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>
#include <cstdlib>

class CopiesEdit : public PelcValidEdit {
public:
    // Called after every change: digits only, 1 to 99. An empty text is
    // valid too, so that the user can clear the field and type anew.
    BOOL IsValid() const override
    {
        CString text;
        GetWindowText(text);
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return FALSE;
        const int n = std::atoi(static_cast<const char*>(text));
        return text.IsEmpty() || (n >= 1 && n <= 99);
    }

protected:
    // The spin's report, handed on by the spin helper.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        if (nSBCode == SB_THUMBPOSITION) {
            char text[16];
            std::snprintf(text, sizeof text, "%u", nPos);
            SetWindowText(text);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CopiesEdit, PelcValidEdit)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ValidEditDlg : public CDialog {
public:
    ValidEditDlg() : CDialog(IDD_VALIDEDIT) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_copies.SubclassDlgItem(IDC_COPIES, this);
        m_copies.SetWindowText("2");

        // The helper sits right of the edit, as high as it; the spin fills it.
        CRect edit;
        m_copies.GetWindowRect(&edit);
        ScreenToClient(&edit);
        const CRect host(edit.right, edit.top, edit.right + edit.Height() * 3 / 4, edit.bottom);
        m_spinHost.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, host, this, IDC_SPINHOST);
        m_spinHost.SetOwner(&m_copies);
        m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(0, 0, host.Width(), host.Height()), &m_spinHost, 1);
        m_spin.SetRange(1, 99);
        m_spin.SetPos(2);

        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        CString text;
        m_copies.GetWindowText(text);
        std::printf("copies \"%s\" (%s), spin at %d\n", static_cast<const char*>(text),
                    m_copies.IsValid() ? "valid" : "not valid", m_spin.GetPos32());
        CDialog::OnOK();
    }

    CopiesEdit m_copies;
    PelcSpinHelp m_spinHost;
    CSpinButtonCtrl m_spin;
};

int main()
{
    ValidEditDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
