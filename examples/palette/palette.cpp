// A frame with a tool palette: a toolbar with one button for each tool
// program, showing the program's icon, its tip as the tooltip and its
// message in the status bar, which starts the program when pressed. The
// tools here are records the program makes itself (no registry key is
// read or written): two programs of the system.
#include "afx/frame/afxframe.h"
#include "afx/frame/afxstatbar.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/palette/pelctai.h"
#include "pelc/palette/pelctp.h"

// WinMain, calling AfxWinMain: in exactly one source file of a program.
#include "afx/win/afxwinmain.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>
#include <string>

constexpr UINT kFirstToolID = 4001;  // the buttons' commands: 4001, 4002, ...

// The palette: a program that cannot be started is reported on the status bar.
class ToolPalette : public PelcToolPalette {
public:
    ToolPalette() : PelcToolPalette(kFirstToolID) {}
    CStatusBar* m_pStatus = nullptr;

    // A record of a program to start by command line.
    bool AddTool(const std::string& path, const char* name, const char* tip)
    {
        PelcToolAppInfo* pInfo = SetAppInfo(GUID_NULL, path.c_str(), name, name, tip, "");
        if (pInfo == nullptr)
            return false;
        pInfo->SetExecLevel(PelcToolExec);
        return AddAppInfo(pInfo) != FALSE;
    }

    // On the user-interface thread, after a launch failed.
    void OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError) override
    {
        char text[300];
        std::snprintf(text, sizeof text, "Could not start %s (error %lu)", pInfo->GetIntName(),
                      static_cast<unsigned long>(nError));
        if (m_pStatus != nullptr)
            m_pStatus->SetPaneText(0, text);
    }
};

class MainFrame : public CFrameWnd {
public:
    ToolPalette m_palette;
    CStatusBar m_status;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
            return -1;
        char windows[MAX_PATH] = {};
        ::GetWindowsDirectoryA(windows, MAX_PATH);
        const std::string system = windows;
        // The records first, then the bar: Create makes a button for each
        // record with an image (here the program's first icon).
        m_palette.m_pStatus = &m_status;
        // A button whose program has gone is shown disabled.
        m_palette.DisableMissingTools(TRUE);
        if (!m_palette.AddTool(system + "\\notepad.exe", "Notepad", "Edit a text file") ||
            !m_palette.AddTool(system + "\\regedit.exe", "Registry editor", "Look at the registry"))
            return -1;
        if (!m_palette.Create(this, nullptr))
            return -1;
        m_status.SetPaneText(0, "Ready");
        return 0;
    }

    afx_msg void OnAppExitNow() { SendMessage(WM_CLOSE); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_APP_EXIT_NOW, &MainFrame::OnAppExitNow)
END_MESSAGE_MAP()

class PaletteApp : public CWinApp {
public:
    PaletteApp() : CWinApp("Tool palette example") {}

    BOOL InitInstance() override
    {
        auto* frame = new MainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME))
            return FALSE;
        m_pMainWnd = frame;
        ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 360, 200, SWP_NOMOVE | SWP_NOZORDER);
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        std::printf("tools: %d\n", frame->m_palette.GetCount());
        std::fflush(stdout);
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

PaletteApp theApp;
