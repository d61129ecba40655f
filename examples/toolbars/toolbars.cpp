// A frame with a dockable toolbar whose buttons are put together at run time
// (PelcDynamicToolBar: an image and a command for each button, from stock
// icons here), and whose layout (shown or hidden, docked where, or floating
// where) is kept as a block of bytes (PelcSaveToolbar, which it derives
// from) in the registry and put back from there. The program docks the bar
// on the left, saves its layout, hides it, and restores the layout again,
// as a program does between one start and the next.
#include "afx/frame/afxbar.h"
#include "afx/frame/afxcmdui.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/toolbar/pelctbd.h"
#include "pelc/toolbar/pelctbpl.h"

// WinMain, calling AfxWinMain: in exactly one source file of a program.
#include "afx/win/afxwinmain.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>
#include <vector>

// Where the layout is kept between starts.
constexpr const char* kLayoutKey = "Software\\PELC\\Examples\\Toolbars";
constexpr const char* kLayoutValue = "Toolbar";

class MainFrame : public CFrameWnd {
public:
    PelcDynamicToolBar m_toolbar;

    // "docked left", "floating", "hidden".
    const char* Place()
    {
        if (!m_toolbar.IsVisible())
            return "hidden";
        if (m_toolbar.IsFloating())
            return "floating";
        switch (m_toolbar.m_pDockBar != nullptr ? m_toolbar.m_pDockBar->GetDlgCtrlID() : 0) {
        case AFX_IDW_DOCKBAR_TOP: return "docked top";
        case AFX_IDW_DOCKBAR_BOTTOM: return "docked bottom";
        case AFX_IDW_DOCKBAR_LEFT: return "docked left";
        case AFX_IDW_DOCKBAR_RIGHT: return "docked right";
        default: return "not docked";
        }
    }

    // The layout into the registry (HKEY_CURRENT_USER), and back from there:
    // shown or hidden, docked or floating, on the side it was docked on. A
    // value that is not a layout block leaves the bar where it is.
    bool SaveLayout() { return PelcBarPlace::Save(&m_toolbar, kLayoutKey, kLayoutValue) != FALSE; }
    bool RestoreLayout() { return PelcBarPlace::Restore(&m_toolbar, kLayoutKey, kLayoutValue) != FALSE; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // CBRS_GRIPPER gives the bar a handle to drag it by; CBRS_TOOLTIPS
        // shows the second half of each command's string as its tooltip.
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;
        if (!m_toolbar.Create(this, style, AFX_IDW_TOOLBAR))
            return -1;
        m_toolbar.SetWindowText("Tools");
        // Cells of 32 by 32 pixels: the size of the stock icons.
        m_toolbar.SetSizes(CSize(39, 38), CSize(32, 32));
        struct Button {
            LPCSTR icon;
            UINT id;
        };
        const Button buttons[] = {{IDI_APPLICATION, ID_TOOL_OPEN},
                                  {IDI_INFORMATION, ID_TOOL_INFO},
                                  {IDI_WARNING, ID_TOOL_WARNING},
                                  {IDI_ERROR, ID_TOOL_ERROR}};
        for (const Button& b : buttons) {
            // One image, then the button that shows it.
            if (!m_toolbar.AppendIcon(::LoadIconA(nullptr, b.icon)) || !m_toolbar.AppendID(b.id))
                return -1;
            if (b.id == ID_TOOL_OPEN)
                m_toolbar.AppendSeparator();
        }
        // The frame takes bars on every side, the bar goes to any of them.
        EnableDocking(CBRS_ALIGN_ANY);
        m_toolbar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_toolbar, AFX_IDW_DOCKBAR_TOP);
        return 0;
    }

    afx_msg void OnTool(UINT nID)
    {
        static const char* const names[] = {"open", "information", "warnings", "errors"};
        std::printf("command: %s\n", names[nID - ID_TOOL_OPEN]);
        std::fflush(stdout);
    }

    // View > Toolbar shows or hides the bar, and is checked while it shows.
    afx_msg void OnViewToolbar() { ShowControlBar(&m_toolbar, !m_toolbar.IsVisible(), FALSE); }
    afx_msg void OnUpdateViewToolbar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_toolbar.IsVisible() ? 1 : 0); }

    afx_msg void OnAppExitNow() { SendMessage(WM_CLOSE); }

    // Closed by its user: the layout is kept for the next start.
    afx_msg void OnClose()
    {
        if (!SaveLayout())
            std::fprintf(stderr, "the toolbar layout could not be saved\n");
        CFrameWnd::OnClose();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND_RANGE(ID_TOOL_OPEN, ID_TOOL_ERROR, &MainFrame::OnTool)
    ON_COMMAND(ID_VIEW_TOOLBAR_SHOW, &MainFrame::OnViewToolbar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_SHOW, &MainFrame::OnUpdateViewToolbar)
    ON_COMMAND(ID_APP_EXIT_NOW, &MainFrame::OnAppExitNow)
END_MESSAGE_MAP()

class ToolbarApp : public CWinApp {
public:
    ToolbarApp() : CWinApp("Toolbar example") {}

    BOOL InitInstance() override
    {
        auto* frame = new MainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME))
            return FALSE;
        m_pMainWnd = frame;
        ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER);
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();

        // What a user does by dragging the gripper, and what a program does
        // between one start and the next: the bar goes to the left side, its
        // layout is saved; the next start docks it at the top and hides it,
        // and the saved layout shows it on the left again.
        frame->DockControlBar(&frame->m_toolbar, AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        std::printf("toolbar: %s\n", frame->Place());
        if (!frame->SaveLayout())
            return FALSE;
        std::printf("saved: %d bytes\n", frame->m_toolbar.GetSizeUsed());
        frame->DockControlBar(&frame->m_toolbar, AFX_IDW_DOCKBAR_TOP);
        frame->ShowControlBar(&frame->m_toolbar, FALSE, FALSE);
        std::printf("toolbar: %s\n", frame->Place());
        if (!frame->RestoreLayout())
            return FALSE;
        std::printf("restored: %s\n", frame->Place());
        std::fflush(stdout);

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
ToolbarApp theApp;
