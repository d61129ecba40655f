// Two radio groups in a dialog: a row of push buttons of which one is current
// (drawn pushed in) and a title. A click on a button, or Left and Right while
// the group has the focus, makes another current and sends the dialog a
// WM_NOTIFY with the code PRBN_CLICKED. A disabled group draws its buttons
// and its title grey. OK prints the current buttons.
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/edit/pelcrbtn.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

class RadioGroupDlg : public CDialog {
public:
    RadioGroupDlg() : CDialog(IDD_RADIOGROUP) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The group reads its labels and title from the placeholder's text,
        // builds one button per label and gives them the dialog's font.
        m_priority.SubclassDlgItem(IDC_PRIORITY, this);
        m_priority.InitParseText();
        m_priority.SetCurrentButton(1);

        m_logging.SubclassDlgItem(IDC_LOGGING, this);
        m_logging.InitParseText();
        m_logging.SetCurrentButton(1);
        m_logging.EnableWindow(FALSE);

        // Making a button current hands its group the focus: start in the first.
        GotoDlgCtrl(&m_priority);
        GuideShotWhenAsked(this);
        return FALSE;
    }

    void OnOK() override
    {
        std::printf("priority button %u of %u, logging button %u of %u\n", m_priority.GetCurrentButton(),
                    m_priority.NumButtons(), m_logging.GetCurrentButton(), m_logging.NumButtons());
        CDialog::OnOK();
    }

    afx_msg void OnPriorityClicked(NMHDR*, LRESULT* pResult)
    {
        char line[64];
        std::snprintf(line, sizeof line, "PRBN_CLICKED: button %u", m_priority.GetCurrentButton());
        SetDlgItemText(IDC_LAST, line);
        *pResult = 0;
    }

    PelcRadioButtons m_priority;
    PelcRadioButtons m_logging;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RadioGroupDlg, CDialog)
    ON_NOTIFY(PRBN_CLICKED, IDC_PRIORITY, &RadioGroupDlg::OnPriorityClicked)
END_MESSAGE_MAP()

int main()
{
    RadioGroupDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
