// A framework exception that no handler catches stops at the window
// procedure: it never unwinds through the system's frames. A click whose
// handler throws leaves the window working and is traced; a creation that
// throws makes no window.
#include <afx.h>
#include <afx/ole/afxole.h>
#include <gtest/gtest.h>

#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pump.h"
#include "support/tracecapture.h"

#include <string>

namespace {

// Runs one window class through two failures: a left click, whose handler counts itself and then
// throws, and a creation that throws when a flag is set beforehand. The click test pumps messages
// until the count moves, then reads the captured trace and sends a message to show that dispatch
// still answers. The creation test needs no pump, since WM_CREATE is sent inside CreateEx.
constexpr DWORD kWaitMs = 3000;

class CThrowingWnd : public CWnd {
public:
    bool m_bThrowOnCreate = false;
    int m_nClicks = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (m_bThrowOnCreate)
            AfxThrowMemoryException();
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        // Counted before the throw, so the waiting test can tell that the handler ran although it
        // never returns normally.
        ++m_nClicks;
        AfxThrowOleException(REGDB_E_CLASSNOTREG);
    }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_APP + 7, &CThrowingWnd::OnPing)
END_MESSAGE_MAP()

TEST(WindowProcedure, AnUncaughtFrameworkExceptionEndsThere)
{
    pelctest::FrameworkPumpScope pump;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 240, 160, nullptr, nullptr));
    ASSERT_TRUE(pelctest::BringToFront(wnd.m_hWnd));
    // Starts after the window is up, so the single line expected below can come only from the
    // click.
    pelctest::TraceCapture trace;
    ASSERT_TRUE(pelctest::Click(wnd.m_hWnd, POINT{50, 40}));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return wnd.m_nClicks == 1; }, kWaitMs));
    ASSERT_EQ(trace.Lines().size(), 1u);
    // rfind with position 0 tests for a prefix; the text after it is left open. 0x0201 is
    // WM_LBUTTONDOWN.
    EXPECT_EQ(trace.Lines()[0].rfind("WARNING: a framework exception reached the window procedure (message 0x0201): ", 0), 0u)
        << trace.Lines()[0];
    // The window goes on working.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 7, 41), 42);
    ASSERT_TRUE(pelctest::Click(wnd.m_hWnd, POINT{60, 40}));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return wnd.m_nClicks == 2; }, kWaitMs));
    wnd.DestroyWindow();
}

TEST(WindowProcedure, ACreationThatThrowsMakesNoWindow)
{
    CThrowingWnd wnd;
    wnd.m_bThrowOnCreate = true;
    pelctest::TraceCapture trace;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 60, 60, 240, 160, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Stops the test before Lines()[0] would index an empty list.
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines()[0].rfind("WARNING: a framework exception reached the window procedure (message 0x0001): ", 0), 0u)
        << trace.Lines()[0];
}

}  // namespace
