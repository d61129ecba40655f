// The SQL panel below a dialog of the dialog font at the screen's DPI: its
// frame and gaps grow with the DPI, its caption holds its text and its lines
// the text of the font; at 96 DPI every place is the designed one.
#include "dpirun.h"

#include <pelc.h>

#include "pelc/display/pelcsqlp.h"
#include "support/dlgtemplate.h"

#include <string>

namespace {

// Only WM_INITDIALOG returns TRUE, which lets the dialog manager give the default focus; other
// messages return FALSE and so get the default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The fixture gives a test its own popup dialog without controls. A panel is a local of the test
// body, so it is gone before TearDown destroys the dialog it was attached to.
class SqlPanelDpi : public dpitest::Scaled {
protected:
    void SetUp() override
    {
        dpitest::Scaled::SetUp();
        pelctest::DialogTemplate t("sql", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 100);
        m_hDlg = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), nullptr, &PlainDialogProc, 0);
        // A fatal failure here skips the test body, yet TearDown still runs, which is why TearDown
        // checks the handles first.
        ASSERT_NE(m_hDlg, nullptr);
        ::GetClientRect(m_hDlg, &m_client);
        ASSERT_TRUE(m_parent.Attach(m_hDlg));
    }
    void TearDown() override
    {
        // The CWnd lets go of the handle before the window is destroyed, so the wrapper is not
        // left holding a dead window.
        if (m_parent.m_hWnd != nullptr)
            m_parent.Detach();
        if (::IsWindow(m_hDlg))
            ::DestroyWindow(m_hDlg);
        dpitest::Scaled::TearDown();
    }
    HWND Frame() const { return ::FindWindowExA(m_hDlg, nullptr, "Static", "SQL Frame"); }
    HWND Caption() const { return ::FindWindowExA(m_hDlg, nullptr, "Static", "SQL Text"); }
    HWND Text() const { return ::GetDlgItem(m_hDlg, 11801); }
    // Gives the control's rectangle in the dialog's client coordinates. Both corners are mapped at
    // once, and a control below the original client area has a top at or past m_client.bottom.
    RECT Place(HWND h) const
    {
        RECT r{};
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(nullptr, m_hDlg, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The text's size in the control's own font.
    static SIZE Extent(HWND h, const char* text, TEXTMETRICA* tm)
    {
        HDC hdc = ::GetDC(h);
        // A DC from GetDC starts with the system font, so the control's own font has to be
        // selected or the extent and the metrics would describe the wrong one.
        HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageA(h, WM_GETFONT, 0, 0)));
        SIZE s{};
        ::GetTextExtentPoint32A(hdc, text, static_cast<int>(strlen(text)), &s);
        ::GetTextMetricsA(hdc, tm);
        ::SelectObject(hdc, old);
        ::ReleaseDC(h, hdc);
        return s;
    }

    HWND m_hDlg = nullptr;
    RECT m_client{};
    CWnd m_parent;
};

}  // namespace

TEST_F(SqlPanelDpi, TheFrameAndItsGapsGrowWithTheDpi)
{
    PelcSQLPanel panel;
    panel.SetNumLines(4);
    panel.Init(&m_parent, TRUE);
    const RECT frame = Place(Frame());
    const RECT text = Place(Text());
    // The client height from before Init, so the difference to the frame's top is the gap alone.
    const int bottom = m_client.bottom;
    dpitest::ExpectScaled(frame.left, 8, m_dpi, "frame left");
    dpitest::ExpectScaled(frame.top - bottom, 8, m_dpi, "frame below the client area");
    dpitest::ExpectScaled(m_client.right - frame.right, 8, m_dpi, "frame right");
    dpitest::ExpectScaled(text.left - frame.left, 8, m_dpi, "text inside the frame, left");
    dpitest::ExpectScaled(text.top - frame.top, 8, m_dpi, "text inside the frame, top");
    dpitest::ExpectScaled(frame.bottom - text.bottom, 8, m_dpi, "text inside the frame, bottom");
    dpitest::ExpectScaled(frame.right - text.right, 8, m_dpi, "text inside the frame, right");

    // Showing grows the dialog by the frame and the gap below it.
    RECT before{}, after{};
    ::GetWindowRect(m_hDlg, &before);
    panel.Show(TRUE);
    ::GetWindowRect(m_hDlg, &after);
    // The growth less the frame's height leaves the lower gap. At 96 DPI four lines of 12 and two
    // insets of 8 make a frame of 64, so the dialog grows by 72.
    dpitest::ExpectScaled((after.bottom - after.top) - (before.bottom - before.top) - (frame.bottom - frame.top), 8,
                          m_dpi, "gap below the frame");
    // Hiding has to give back exactly the height added, with no allowance for rounding.
    panel.Show(FALSE);
    ::GetWindowRect(m_hDlg, &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(SqlPanelDpi, TheCaptionAndTheLinesHoldTheirText)
{
    PelcSQLPanel panel;
    panel.SetNumLines(5);
    panel.Init(&m_parent, FALSE);
    TEXTMETRICA tm{};
    const SIZE caption = Extent(Caption(), "SQL Text", &tm);
    const RECT c = Place(Caption());
    EXPECT_LE(caption.cx, c.right - c.left) << "the caption's text fits across at " << m_dpi;
    EXPECT_LE(tm.tmHeight, c.bottom - c.top) << "the caption's text fits down at " << m_dpi;
    dpitest::ExpectScaled(c.left, 15, m_dpi, "caption left");

    const RECT t = Place(Text());
    TEXTMETRICA textTm{};
    // Called for the metrics alone; the size of "x" is not used.
    Extent(Text(), "x", &textTm);
    if (m_dpi == 96) {
        EXPECT_EQ(t.bottom - t.top, 5 * 12) << "the designed lines of 12";
        EXPECT_EQ(c.right - c.left, 60);
        EXPECT_EQ(c.bottom - c.top, 14);
    } else {
        EXPECT_GE(t.bottom - t.top, 5 * textTm.tmHeight) << "five lines of the font at " << m_dpi;
        // The one pixel of slack allows for rounding: at 120 DPI a line of 12 becomes 15, so five
        // lines must be at least 74 high.
        EXPECT_GE(t.bottom - t.top, 5 * AfxScaleForDpi(12, m_dpi) - 1) << m_dpi;
    }
}

TEST_F(SqlPanelDpi, OffThePlacesAreTheDesignedOnesOnAnyScreen)
{
    // Scaling goes off before Init, so the panel is laid out without it even though the dialog was
    // created earlier.
    AfxEnableDpiScaling(FALSE);
    PelcSQLPanel panel;
    panel.SetNumLines(3);
    panel.Init(&m_parent, FALSE);
    const RECT frame = Place(Frame());
    const RECT c = Place(Caption());
    const RECT t = Place(Text());
    const int bottom = m_client.bottom;
    // Three lines of 12 make 36, and the 16 is the inset of 8 above and below them.
    const RECT wantFrame{8, bottom + 8, m_client.right - 8, bottom + 8 + 36 + 16};
    // The caption is 60 by 14 and straddles the frame's top edge, which lies at bottom + 8.
    const RECT wantCaption{15, bottom, 75, bottom + 14};
    const RECT wantText{16, bottom + 16, m_client.right - 16, bottom + 16 + 36};
    EXPECT_TRUE(::EqualRect(&frame, &wantFrame));
    EXPECT_TRUE(::EqualRect(&c, &wantCaption));
    EXPECT_TRUE(::EqualRect(&t, &wantText));
}
