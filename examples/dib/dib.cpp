// A bitmap file read into a PelcDib and painted in a dialog, stretched over a
// static control, with the palette of its colour table. The file is named on
// the command line (sample.bmp beside the program when none is). A file that
// is not a bitmap the library can draw leaves the object empty: IsValid()
// says so, and nothing is drawn. OK prints the bitmap's size and palette.
#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/image/pelcdib.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>
#include <cstring>

// A static control that paints the bitmap over its whole client area.
class DibView : public CStatic {
public:
    PelcDib* m_pDib = nullptr;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        if (m_pDib == nullptr || !m_pDib->IsValid())
            return;
        CPalette* pOld = nullptr;
        if (CPalette* pPalette = m_pDib->GetPalette()) {
            pOld = dc.SelectPalette(pPalette, FALSE);
            dc.RealizePalette();
        }
        m_pDib->DrawBitmap(&dc, client, &client);
        if (pOld != nullptr)
            dc.SelectPalette(pOld, FALSE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DibView, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class DibDlg : public CDialog {
public:
    explicit DibDlg(const char* path) : CDialog(IDD_DIB), m_path(path) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const BOOL read = m_dib.CreateDib(PelnString(m_path));
        m_view.SubclassDlgItem(IDC_PICTURE, this);
        m_view.m_pDib = &m_dib;

        char info[200];
        if (read)
            std::snprintf(info, sizeof info, "%s\n%lu x %lu pixels\n%s", m_path, m_dib.GetWidth(), m_dib.GetHeight(),
                          m_dib.GetPalette() != nullptr ? "with a palette" : "without a palette");
        else
            std::snprintf(info, sizeof info, "%s\nis not a bitmap that can be drawn", m_path);
        SetDlgItemText(IDC_INFO, info);
        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        if (m_dib.IsValid())
            std::printf("%s: %lu x %lu, %s\n", m_path, m_dib.GetWidth(), m_dib.GetHeight(),
                        m_dib.GetPalette() != nullptr ? "palette" : "no palette");
        else
            std::printf("%s: not read\n", m_path);
        CDialog::OnOK();
    }

    const char* m_path;
    PelcDib m_dib;
    DibView m_view;
};

int main(int argc, char** argv)
{
    const char* path = "sample.bmp";
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            ++i;
        else
            path = argv[i];
    DibDlg dlg(path);
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
