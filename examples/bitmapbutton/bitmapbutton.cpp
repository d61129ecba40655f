// A toggle button drawn with bitmaps and a bitmap frame in a dialog. Every
// click flips the button between up and down, and the dialog gets BN_CLICKED
// as from any button; the images show the state. The bitmaps here are the
// library's own (pelc/image/pelcimg.h): both controls find a bitmap through
// the framework's resource chain, the program's own resources first, so a
// number from your resource script works the same. OK prints the state.
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/image/pelcbbtn.h"
#include "pelc/image/pelcbmfm.h"
#include "pelc/image/pelcimg.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

class BitmapButtonDlg : public CDialog {
public:
    BitmapButtonDlg() : CDialog(IDD_BITMAPBUTTON) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_toggle.SubclassDlgItem(IDC_TOGGLE, this);
        // Up, down, focused and disabled images; 0 leaves one out.
        if (!m_toggle.LoadBitmaps(PELC_IDB_TOGGLE_UP, PELC_IDB_TOGGLE_DOWN, 0, 0))
            std::fprintf(stderr, "the toggle's bitmaps were not found\n");
        m_toggle.SizeToContent();
        m_toggle.SetState(TRUE);

        m_picture.SubclassDlgItem(IDC_PICTURE, this);
        m_picture.SetBitmap(PELC_IDB_TOGGLE_DOWN);

        ShowState();
        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        std::printf("toggle %s, state %u\n", m_toggle.IsDown() ? "down" : "up", m_toggle.GetState());
        CDialog::OnOK();
    }

    afx_msg void OnToggle() { ShowState(); }

    void ShowState() { SetDlgItemText(IDC_STATE, m_toggle.IsDown() ? "down" : "up"); }

    PelcBitmapButton m_toggle;
    PelcBitmapFrame m_picture;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BitmapButtonDlg, CDialog)
    ON_BN_CLICKED(IDC_TOGGLE, &BitmapButtonDlg::OnToggle)
END_MESSAGE_MAP()

int main()
{
    BitmapButtonDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
