// A field edit in a dialog: an address of four numbers 0-255 split at ".".
// The arrow keys Left and Right select the previous or next field, Up and
// Down (or the spin beside the edit) step the selected field within its
// range, and only digits may be typed. The edit is an ordinary edit control
// for its parent: it sends EN_CHANGE as any edit does. OK prints the fields.
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcedtf.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

// The ranges, the characters that may be typed and what a refused one does
// are the subclass's to say.
class AddressEdit : public PelcFieldEdit {
public:
    BOOL IsWordChar(UINT nChar) const override { return nChar >= '0' && nChar <= '9'; }
    void InvalidChar() const override { ::MessageBeep(MB_ICONHAND); }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override
    {
        if (nField >= 0 && nField < 4) {
            *pMin = 0;
            *pMax = 255;
        } else {
            PelcFieldEdit::GetRange(nField, pMin, pMax);  // no range
        }
    }
};

class FieldEditDlg : public CDialog {
public:
    FieldEditDlg() : CDialog(IDD_FIELDEDIT) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The edit keeps the dialog's font; its spin is created beside it
        // the first time it paints.
        m_address.SubclassDlgItem(IDC_ADDRESS, this);
        m_address.SetDelim(".");
        m_address.SetWindowText("192.168.0.1");
        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        int ok = 0;
        std::printf("%d fields:", m_address.NumFields());
        for (int i = 0; i < m_address.NumFields(); ++i)
            std::printf(" %d", m_address.GetInt(i, &ok));
        std::printf("%s, %d changes\n", m_address.IsValid() ? " (valid)" : " (not valid)", m_nChanges);
        CDialog::OnOK();
    }

    afx_msg void OnAddressChange()
    {
        char line[64];
        std::snprintf(line, sizeof line, "EN_CHANGE %d times", ++m_nChanges);
        SetDlgItemText(IDC_CHANGES, line);
    }

    AddressEdit m_address;
    int m_nChanges = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FieldEditDlg, CDialog)
    ON_EN_CHANGE(IDC_ADDRESS, &FieldEditDlg::OnAddressChange)
END_MESSAGE_MAP()

int main()
{
    FieldEditDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
