// A program built the way a console is: an application object (CWinApp)
// started by the framework's entry point, a main frame with the menu and
// title of its resources and a status bar, and a command of the menu that
// opens a dialog with a date control. The frame's window ending (its close
// box, or Account > Exit) ends the message loop; the program's exit code is
// ExitInstance's.
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdimp.h"

// WinMain, calling AfxWinMain: in exactly one source file of a program.
#include "afx/win/afxwinmain.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

// A dialog with a date control on its placeholder.
class ExpiryDlg : public CDialog {
public:
    explicit ExpiryDlg(CWnd* pParent) : CDialog(IDD_EXPIRY, pParent) {}
    int m_year = 1999, m_month = 12, m_day = 31;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_date.SubclassDlgItem(IDC_EXPIRY, this);
        m_date.DateInitByLocale(m_date.QuorinToWinLocale("AMERICAN_AMERICA.UTF8"));
        m_date.SetDate(m_year, m_month, m_day);
        return TRUE;
    }

    void OnOK() override
    {
        m_year = m_date.GetYear();
        m_month = m_date.GetMonth();
        m_day = m_date.GetDay();
        CDialog::OnOK();
    }

    PelcDate m_date;
};

// The main frame: the menu's commands and a status bar, which the frame
// keeps at its bottom (the identifier AFX_IDW_STATUS_BAR) and shows texts in.
class MainFrame : public CFrameWnd {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        CRect none(0, 0, 0, 0);
        if (!m_status.Create(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, none, this, AFX_IDW_STATUS_BAR))
            return -1;
        SetMessageText("Ready");
        return 0;
    }

    afx_msg void OnAccountExpiry()
    {
        ExpiryDlg dlg(this);
        if (dlg.DoModal() == IDOK) {
            char text[64];
            std::snprintf(text, sizeof text, "Expires %04d-%02d-%02d", dlg.m_year, dlg.m_month, dlg.m_day);
            SetMessageText(text);
            std::printf("%s\n", text);
        }
    }

    afx_msg void OnAppExitNow() { SendMessage(WM_CLOSE); }

    CStatusBarCtrl m_status;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ACCOUNT_EXPIRY, &MainFrame::OnAccountExpiry)
    ON_COMMAND(ID_APP_EXIT_NOW, &MainFrame::OnAppExitNow)
END_MESSAGE_MAP()

class ConsoleApp : public CWinApp {
public:
    ConsoleApp() : CWinApp("Sample console") {}

    BOOL InitInstance() override
    {
        // A frame is made with new and deletes itself when its window is gone
        // (and, when LoadFrame fails, at once).
        auto* frame = new MainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME))
            return FALSE;
        m_pMainWnd = frame;
        ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 420, 240, SWP_NOMOVE | SWP_NOZORDER);
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        std::printf("InitInstance: the frame \"Sample console\" is open\n");
        // The guide's picture, then the Exit command of the menu.
        GuideShotWhenAsked(frame, ID_APP_EXIT_NOW);
        return TRUE;
    }

    int ExitInstance() override
    {
        const int code = CWinApp::ExitInstance();
        std::printf("ExitInstance: exit code %d\n", code);
        std::fflush(stdout);
        return GuideShotOk() ? code : 1;
    }
};

// The one application object: AfxWinMain runs it.
ConsoleApp theApp;
