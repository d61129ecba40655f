// A date control and a time control in a dialog. The date control takes over
// a placeholder of the dialog template (SubclassDlgItem); the time control is
// created in code (Create). Both follow a locale chosen by a database
// language setting, and each tells the dialog when the user leaves it
// (WM_PELC_EDITDONE, with the control's window in lParam). OK prints the
// values the controls hold.
//
//   example_datetime.exe [SETTING]   a database language setting, by default
//                                    AMERICAN_AMERICA.UTF8
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdimp.h"
#include "pelc/datetime/pelctimp.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>
#include <cstring>
#include <string>

class DateTimeDlg : public CDialog {
public:
    explicit DateTimeDlg(const char* setting) : CDialog(IDD_DATETIME), m_setting(setting) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();

        // Attached to its placeholder, the control keeps the placeholder's
        // place, identifier and Tab stop, and hands the dialog's font (the
        // placeholder's) to its editor.
        m_date.SubclassDlgItem(IDC_DATE, this);

        // Created in code, the control has no font of its own to hand on:
        // give it the dialog's. The rectangle is in dialog units here, so
        // that it lines up with the template.
        RECT place{52, 30, 142, 44};
        ::MapDialogRect(m_hWnd, &place);
        CRect rect(place);
        m_time.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this, IDC_TIME);
        m_time.SetFont(GetFont(), TRUE);
        // In the Tab order right after the date control.
        ::SetWindowPos(m_time.m_hWnd, m_date.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

        // Order, delimiter, clock and designators come from the locale of a
        // database language setting (GERMAN_GERMANY.WE8ISO8859P1 gives
        // 05.02.1997 and 13:05:09). The clock may be set apart from it: here
        // the 12-hour clock, with the locale's designators.
        const unsigned long lcid = m_date.QuorinToWinLocale(m_setting);
        m_date.DateInitByLocale(lcid);
        m_time.TimeInitByLocale(lcid);
        m_time.SetFormat(PELC_CLOCK_12);
        m_date.SetDate(1997, 2, 5);
        m_time.SetTime(13, 5, 9);
        ShowValues();

        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        std::printf("%s\n", Values().c_str());
        CDialog::OnOK();
    }

    // The user left one of the controls (Tab, a click elsewhere, Enter).
    afx_msg LRESULT OnEditDone(WPARAM, LPARAM lParam)
    {
        const bool date = reinterpret_cast<HWND>(lParam) == m_date.m_hWnd;
        std::printf("WM_PELC_EDITDONE from the %s control\n", date ? "date" : "time");
        ShowValues();
        return 0;
    }

    std::string Values()
    {
        CString date, time;
        m_date.GetDate(&date, nullptr);  // null: the control's own format
        m_time.GetTime(&time, nullptr);
        char line[160];
        std::snprintf(line, sizeof line, "date %04d-%02d-%02d \"%s\", time %02d:%02d:%02d \"%s\"", m_date.GetYear(),
                      m_date.GetMonth(), m_date.GetDay(), static_cast<const char*>(date), m_time.GetHour(),
                      m_time.GetMinute(), m_time.GetSecond(), static_cast<const char*>(time));
        return line;
    }

    void ShowValues() { SetDlgItemText(IDC_VALUES, Values().c_str()); }

    const char* m_setting;
    PelcDate m_date;
    PelcTime m_time;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DateTimeDlg, CDialog)
    ON_MESSAGE(WM_PELC_EDITDONE, &DateTimeDlg::OnEditDone)
END_MESSAGE_MAP()

int main(int argc, char** argv)
{
    const char* setting = "AMERICAN_AMERICA.UTF8";
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            ++i;
        else
            setting = argv[i];
    DateTimeDlg dlg(setting);
    return dlg.DoModal() == IDOK && GuideShotOk() ? 0 : 1;
}
