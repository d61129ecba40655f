// A combo edit in a dialog: the edit of a drop-down combo box, in which Up and
// Down step through the list without opening it and Enter confirms the item
// shown (the combo box sends CBN_SELENDOK to the dialog, as after a choice in
// its list). While it is read-only, nothing typed reaches the text, but the
// list can still be stepped. OK prints the text and the selection.
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelccedt.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

class ComboEditDlg : public CDialog {
public:
    ComboEditDlg() : CDialog(IDD_COMBOEDIT) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (const char* colour : {"Red", "Green", "Blue"})
            SendDlgItemMessage(IDC_COLOUR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        SendDlgItemMessage(IDC_COLOUR, CB_SETCURSEL, 1);
        // Attaches to the combo box's own edit (its child 1001), which keeps
        // the combo box's font.
        m_colour.SubclassComboBoxItem(IDC_COLOUR, this);
        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        CString text;
        m_colour.GetWindowText(text);
        std::printf("colour \"%s\", selection %d, read-only %s\n", static_cast<const char*>(text),
                    static_cast<int>(SendDlgItemMessage(IDC_COLOUR, CB_GETCURSEL)), m_colour.GetReadOnly() ? "on" : "off");
        CDialog::OnOK();
    }

    afx_msg void OnColourSelEndOk()
    {
        char line[64];
        std::snprintf(line, sizeof line, "CBN_SELENDOK: selection %d",
                      static_cast<int>(SendDlgItemMessage(IDC_COLOUR, CB_GETCURSEL)));
        SetDlgItemText(IDC_LAST, line);
    }

    afx_msg void OnReadOnly() { m_colour.SetReadOnly(::IsDlgButtonChecked(m_hWnd, IDC_READONLY) == BST_CHECKED); }

    PelcComboEdit m_colour;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ComboEditDlg, CDialog)
    ON_CBN_SELENDOK(IDC_COLOUR, &ComboEditDlg::OnColourSelEndOk)
    ON_BN_CLICKED(IDC_READONLY, &ComboEditDlg::OnReadOnly)
END_MESSAGE_MAP()

int main()
{
    ComboEditDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
