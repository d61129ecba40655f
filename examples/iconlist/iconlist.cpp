// An image list filled with the icons of another module and shown in a list
// view. The text names the file and the icons' resource numbers
// ("shell32.dll 1 4 16"); the file is mapped as data only, its code never
// runs. The list must hold a first image before: its size is the size every
// icon is brought to. OK prints how many images the list holds.
#include "afx/win/afxdlg.h"
#include "afx/win/afximage.h"
#include "afx/win/afxwin.h"
#include "pelc/image/pelcilst.h"

#include "guideshot.h"
#include "resource.h"

#include <commctrl.h>

#include <cstdio>

class IconListDlg : public CDialog {
public:
    IconListDlg() : CDialog(IDD_ICONLIST) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // 32 x 32 icons are added as they are; for other sizes each icon is
        // drawn on a grey cell of the list's size.
        PelcIconList icons;
        icons.Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 4);
        icons.Add(::LoadIconA(nullptr, IDI_APPLICATION));
        icons.AddExtImages("shell32.dll 1 4 8 16");
        m_nImages = icons.GetImageCount();

        // The list view owns the list from here; the PelcIconList object
        // lets go of it when it goes out of scope.
        HWND view = ::GetDlgItem(m_hWnd, IDC_ICONS);
        ListView_SetImageList(view, icons.GetSafeHandle(), LVSIL_NORMAL);
        static const char* const names[] = {"application", "file", "folder", "drive", "computer"};
        for (int i = 0; i < m_nImages && i < 5; ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = i;
            item.iImage = i;
            item.pszText = const_cast<char*>(names[i]);
            ::SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        std::printf("%d images in the list\n", m_nImages);
        CDialog::OnOK();
    }

    int m_nImages = 0;
};

int main()
{
    IconListDlg dlg;
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
