// Message maps and dialogs against plain Win32: a message sent through the
// map to its handler beside the same message to a plain window procedure, and
// a dialog of 50 controls created and destroyed through CDialog beside
// CreateDialogIndirect without the framework.
#include <afx.h>

#include "benchpair.h"

#include "support/dlgtemplate.h"

namespace {

// Messages from WM_APP up are left to applications, so neither window gets this number from the
// system.
constexpr UINT WM_BENCH = WM_APP + 5;

// A map with a base class and a few other entries, as a real control has.
class CBenchBase : public CWnd {
protected:
    afx_msg void OnSetFocus(CWnd* pOld) { CWnd::OnSetFocus(pOld); }
    afx_msg void OnKillFocus(CWnd* pNew) { CWnd::OnKillFocus(pNew); }
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    DECLARE_MESSAGE_MAP()
};

// A message that CBenchWnd's own map lacks is looked up here next, and then in CWnd's map.
BEGIN_MESSAGE_MAP(CBenchBase, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

class CBenchWnd : public CBenchBase {
protected:
    afx_msg void OnPaint() { CWnd::OnPaint(); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnChar(nChar, nRepCnt, nFlags); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnKeyDown(nChar, nRepCnt, nFlags); }
    // Answers the same as PlainProc, so that the two benchmarks differ only in the way to the
    // handler.
    afx_msg LRESULT OnBench(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam + 1); }
    DECLARE_MESSAGE_MAP()
};

// WM_BENCH is in the map of the window's own class, so its lookup ends here without going on to
// CBenchBase.
BEGIN_MESSAGE_MAP(CBenchWnd, CBenchBase)
    ON_WM_PAINT()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_BENCH, &CBenchWnd::OnBench)
END_MESSAGE_MAP()

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_BENCH)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// The result of the registration is not looked at: without the class the creation gives null,
// which the caller checks.
HWND MakePlainWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PelcBenchPlain";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "PelcBenchPlain", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

pelctest::DialogTemplate MakeFiftyControls()
{
    pelctest::DialogTemplate t("Fifty", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 400, 300);
    // Five columns 75 units apart and ten rows 28 apart. The last item, i = 49, is a button with
    // the id 1049 at 305, 257; it ends at 375, 271, inside the 400 by 300 dialog.
    for (WORD i = 0; i < 50; ++i) {
        const WORD kinds[] = {0x0081, 0x0080, 0x0082};  // edit, button, static
        WORD kind = kinds[i % 3];
        DWORD style = kind == 0x0081 ? (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
                      : kind == 0x0080 ? (BS_PUSHBUTTON | WS_TABSTOP)
                                       : SS_LEFT;
        t.AddItem(kind, static_cast<WORD>(1000 + i), "item", style, static_cast<short>(5 + (i % 5) * 75),
                  static_cast<short>(5 + (i / 5) * 28), 70, 14);
    }
    return t;
}

// TRUE for WM_INITDIALOG lets the system set the first focus; 0 for the others leaves them to the
// dialog manager.
INT_PTR CALLBACK PlainDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

TEST_CASE("message map dispatch")
{
    CBenchWnd wnd;
    REQUIRE(wnd.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hPlain = MakePlainWindow();
    REQUIRE(hPlain != nullptr);
    REQUIRE(SendMessageA(wnd.m_hWnd, WM_BENCH, 41, 0) == 42);
    REQUIRE(SendMessageA(hPlain, WM_BENCH, 41, 0) == 42);

    // The window belongs to this thread, so SendMessage calls its procedure directly and no
    // message queue is measured. The replies 1 to 100 add up to 5050 in both loops.
    PELC_BENCHMARK("SendMessage to a message-map handler")
    {
        LRESULT sum = 0;
        for (WPARAM i = 0; i < 100; ++i)
            sum += SendMessageA(wnd.m_hWnd, WM_BENCH, i, 0);
        return sum;
    }
    PELC_BASELINE("plain window procedure")
    {
        LRESULT sum = 0;
        for (WPARAM i = 0; i < 100; ++i)
            sum += SendMessageA(hPlain, WM_BENCH, i, 0);
        return sum;
    };
    DestroyWindow(hPlain);
    wnd.DestroyWindow();
}

TEST_CASE("dialog of 50 controls")
{
    // Built once and shared by both sides, so the cost of making the template is in neither
    // measurement.
    const pelctest::DialogTemplate t = MakeFiftyControls();
    {
        CDialog probe;
        REQUIRE(probe.CreateIndirect(t.Get()));
        // 1049 is the id of the last item, so finding it shows that the template was read to its
        // end.
        REQUIRE(GetDlgItem(probe.m_hWnd, 1049) != nullptr);
        probe.DestroyWindow();
    }
    PELC_BENCHMARK("create and destroy a CDialog of 50 controls")
    {
        // The C++ object is made anew in each run, so its construction and destruction count too.
        // The window is destroyed before the object goes.
        CDialog dlg;
        dlg.CreateIndirect(t.Get());
        return dlg.DestroyWindow();
    }
    PELC_BASELINE("CreateDialogIndirect")
    {
        HWND h = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, &PlainDlgProc, 0);
        // The dialog is modeless, so it is ended with DestroyWindow, not EndDialog; its 50
        // controls go with it.
        return DestroyWindow(h);
    };
}
