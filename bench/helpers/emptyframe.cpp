// The start-up benchmark's baseline: an empty frame of the framework layer,
// made, shown and painted once, then closed.
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxwinmain.h"

namespace {

class EmptyFrame : public CFrameWnd {
protected:
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CFrameWnd::PostNcDestroy();
    }
};

class EmptyFrameApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new EmptyFrame;
        if (!frame->Create(nullptr, "Empty frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 800, 520)))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        frame->SetForegroundWindow();
        ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        frame->DestroyWindow();
        return TRUE;
    }
};

EmptyFrameApp theApp;

}  // namespace
