// The application object: AfxWinMain's course through InitInstance, Run and
// ExitInstance, the wait cursor, resource look-ups, and the window tree's
// frame and owner accessors.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"
#include "wintest_ids.h"

namespace {

// InitInstance either fails or opens a frame that closes itself from a timer;
// ExitInstance's code is what AfxWinMain answers.
class CCourseApp : public CWinApp {
public:
    bool m_bInitSucceeds = false;
    bool m_bExited = false;
    BOOL InitInstance() override
    {
        if (!m_bInitSucceeds)
            return FALSE;
        auto* frame = new CFrameWnd;
        if (!frame->Create(nullptr, "course"))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // WM_CLOSE ends the frame and, with it, the message loop.
        ::PostMessageA(frame->m_hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    int ExitInstance() override
    {
        m_bExited = true;
        return m_bInitSucceeds ? CWinApp::ExitInstance() + 5 : 7;
    }
};

}  // namespace

TEST(WinApp, AfxWinMainRunsTheApplicationObject)
{
    struct Case {
        bool initSucceeds;
        int expected;
    };
    for (const Case& c : {Case{false, 7}, Case{true, 5}}) {
        CCourseApp app;
        app.m_bInitSucceeds = c.initSucceeds;
        char cmdLine[] = "";
        EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), nullptr, cmdLine, SW_SHOW), c.expected);
        EXPECT_TRUE(app.m_bExited);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(WinApp, WaitCursorNestsAndRestores)
{
    CWinApp app;
    HCURSOR arrow = app.LoadStandardCursor(IDC_ARROW);
    HCURSOR wait = app.LoadStandardCursor(IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ::SetCursor(arrow);
    app.BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);  // one level is still open
    ::SetCursor(arrow);
    app.RestoreWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    app.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    pelctest::TraceCapture capture;
    app.EndWaitCursor();  // one too many: reported, the cursor stays
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(::GetCursor(), arrow);
}

// The program's own icon and cursor: loaded as shared resources, so the same
// handles as the system's look-up in the program gives; the cursor is ours by
// its hot spot.
TEST(WinApp, ResourcesComeFromTheProgram)
{
    CWinApp app;
    HINSTANCE program = ::GetModuleHandleA(nullptr);
    HICON icon = app.LoadIcon(IDI_APPICON);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, ::LoadIconA(program, MAKEINTRESOURCEA(IDI_APPICON)));
    EXPECT_EQ(app.LoadIcon(MAKEINTRESOURCEA(IDI_APPICON)), icon);
    HCURSOR cursor = app.LoadCursor(IDC_APPCURSOR);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor, ::LoadCursorA(program, MAKEINTRESOURCEA(IDC_APPCURSOR)));
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);

    EXPECT_EQ(app.LoadIcon(4242u), nullptr);
    EXPECT_EQ(app.LoadCursor(4242u), nullptr);
    EXPECT_NE(app.LoadStandardIcon(IDI_APPLICATION), nullptr);
}

TEST(WindowTree, ParentFrameAndOwner)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "tree", WS_OVERLAPPEDWINDOW));
    CWnd panel, leaf;
    RECT r{0, 0, 50, 50};
    ASSERT_TRUE(panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, r, frame, 1));
    ASSERT_TRUE(leaf.Create(nullptr, "leaf", WS_CHILD | WS_VISIBLE, r, &panel, 2));
    EXPECT_EQ(leaf.GetParentFrame(), frame);
    EXPECT_EQ(panel.GetParentFrame(), frame);
    EXPECT_EQ(frame->GetParentFrame(), nullptr);
    EXPECT_EQ(leaf.GetParent(), &panel);
    EXPECT_EQ(frame->GetDescendantWindow(2), &leaf);
    EXPECT_EQ(leaf.GetTopLevelParent(), frame);
    // The owner is the parent until another is set.
    EXPECT_EQ(leaf.GetOwner(), &panel);
    leaf.SetOwner(frame);
    EXPECT_EQ(leaf.GetOwner(), frame);
    EXPECT_TRUE(leaf.ModifyStyle(0, WS_DISABLED));
    EXPECT_FALSE(leaf.IsWindowEnabled());
    EXPECT_FALSE(leaf.ModifyStyle(0, WS_DISABLED));  // nothing changed
    frame->DestroyWindow();
    EXPECT_EQ(leaf.m_hWnd, nullptr);
    EXPECT_EQ(panel.m_hWnd, nullptr);
}

TEST(WinApp, IsTheMainThreadsThread)
{
    EXPECT_EQ(AfxGetThread(), nullptr) << "no application yet";
    {
        CWinApp app;
        CWinThread* thread = &app;
        EXPECT_EQ(AfxGetThread(), thread);
        EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinThread)));
        EXPECT_EQ(app.m_nThreadID, ::GetCurrentThreadId());
        EXPECT_FALSE(app.m_bAutoDelete);
    }
    EXPECT_EQ(AfxGetThread(), nullptr);
}

// Temporary objects of every kind live until the application's idle time.
TEST(WinApp, IdleTimeDeletesEveryKindOfTemporaryObject)
{
    CWinApp app;
    pelcafx::DeleteTempMaps();
    const size_t before = pelcafx::TemporaryGdiObjectCount();
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(CBrush::FromHandle(brush), nullptr);
    ASSERT_NE(CDC::FromHandle(dc), nullptr);
    EXPECT_EQ(pelcafx::TemporaryGdiObjectCount(), before + 2);
    // The first round updates the bars; the next deletes the temporaries.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(pelcafx::TemporaryGdiObjectCount(), before);
    EXPECT_EQ(::GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "a temporary object never owned its handle";
    ::DeleteDC(dc);
    ::DeleteObject(brush);
}
