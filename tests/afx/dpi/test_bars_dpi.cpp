// The framework's bars at the screen's DPI: toolbar buttons, images and
// height, status panes fitting their texts, the dock bar holding a scaled
// bar, the floating frame's caption, drags through real input, and a frame
// moved to a screen of another DPI. Each case runs with the scaling on (sizes
// follow the screen) and off (everything as designed for 96 DPI).
#include <afx.h>

#include "bars_dpi_ids.h"

#include "support/eventlog.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/pump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 3000;
constexpr UINT ID_RED = ID_DPI_FIRST, ID_GREEN = ID_DPI_FIRST + 1, ID_BLUE = ID_DPI_FIRST + 2;
constexpr COLORREF kCellColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
constexpr COLORREF kGrey = RGB(192, 192, 192);

int RunDpi()
{
    char text[16] = "";
    DWORD n = ::GetEnvironmentVariableA("PELC_DPI", text, sizeof text);
    return n > 0 && n < sizeof text ? atoi(text) : 96;
}

// A strip of three 16 x 15 cells: light grey (the bar's face shows there)
// round a solid block from (2, 2) to (14, 13) in the cell's colour.
HBITMAP MakeStrip()
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 48;
    bi.bmiHeader.biHeight = -15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (hbm == nullptr)
        return nullptr;
    auto* p = static_cast<DWORD*>(bits);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 48; ++x) {
            const int cx = x % 16;
            const COLORREF c = cx >= 2 && cx < 14 && y >= 2 && y < 13 ? kCellColours[x / 16] : kGrey;
            p[y * 48 + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return hbm;
}

// A frame with a status bar of two text panes, a toolbar of three buttons
// (23 x 22 with 16 x 15 images, a separator before the last) docked at the
// top, and a pane.
class CDpiFrame : public CFrameWnd {
public:
    pelctest::EventLog log;
    CToolBar m_bar;
    CStatusBar m_status;
    CWnd m_pane;

    static CDpiFrame* Make()
    {
        auto* frame = new CDpiFrame;
        CRect rect(30, 30, 30 + AfxScaleForDpi(460, AfxGetSystemDpi()), 30 + AfxScaleForDpi(320, AfxGetSystemDpi()));
        if (!frame->Create(nullptr, "DPI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return nullptr;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->m_bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&frame->m_bar, AFX_IDW_DOCKBAR_TOP);
        return frame;
    }
    CRect ChildRect(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_DPI_ROWS, ID_DPI_SERVER};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 3))
            return -1;
        if (!m_bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER))
            return -1;
        m_bar.SetWindowText("Tools");
        m_bar.SetSizes(CSize(23, 22), CSize(16, 15));
        static const UINT buttons[] = {ID_RED, ID_GREEN, ID_SEPARATOR, ID_BLUE};
        if (!m_bar.SetBitmap(MakeStrip()) || !m_bar.SetButtons(buttons, 4))
            return -1;
        RECT none{0, 0, 0, 0};
        if (!m_pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, none, this, AFX_IDW_PANE_FIRST))
            return -1;
        RecalcLayout();
        return 0;
    }
    afx_msg void OnRed() { log.Add("red"); }
    afx_msg void OnGreen() { log.Add("green"); }
    afx_msg void OnBlue() { log.Add("blue"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDpiFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_RED, &CDpiFrame::OnRed)
    ON_COMMAND(ID_GREEN, &CDpiFrame::OnGreen)
    ON_COMMAND(ID_BLUE, &CDpiFrame::OnBlue)
END_MESSAGE_MAP()

struct DpiApp : CWinApp {};

// Each test runs with the scaling on and off; the frame goes with the test.
class BarsAtDpi : public ::testing::TestWithParam<bool> {
protected:
    DpiApp app;
    pelctest::FrameworkPumpScope pump;
    CDpiFrame* frame = nullptr;

    void SetUp() override
    {
        AfxEnableDpiScaling(GetParam());
        frame = CDpiFrame::Make();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
        pelctest::PumpUntilIdle();
    }
    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        AfxEnableDpiScaling(FALSE);
    }
    // The DPI sizes are laid out for: the screen's with the scaling on, else 96.
    static UINT Dpi() { return GetParam() ? static_cast<UINT>(RunDpi()) : 96u; }
    static int Scaled(int designed) { return AfxScaleForDpi(designed, Dpi()); }
};

// Within a pixel of the designed size scaled to the DPI.
#define EXPECT_SCALED(actual, designed) EXPECT_NEAR((actual), Scaled(designed), 1) << #actual

CRect ItemRect(CToolBar& bar, int index)
{
    CRect r;
    bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

// The height of a horizontal toolbar: its buttons (below the control's own
// top margin) between the borders, 2 pixels above and below at 96 DPI.
int BarHeight(CToolBar& bar, UINT dpi) { return ItemRect(bar, 0).bottom + 2 * AfxScaleForDpi(2, dpi); }

bool IsCellColour(COLORREF c, COLORREF want)
{
    auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
    return close(GetRValue(c), GetRValue(want)) && close(GetGValue(c), GetGValue(want)) &&
           close(GetBValue(c), GetBValue(want));
}

// The box of the pixels of a cell's colour inside rect of the image.
CRect ColourBox(const pelctest::Image& image, const CRect& rect, COLORREF want)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (IsCellColour(image.PixelAt(x, y), want)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// The small caption's font at the frame's DPI.
LOGFONTA SmallCaptionFont(UINT dpi)
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    auto forDpi = reinterpret_cast<ForDpiFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW ncmw{};
    ncmw.cbSize = sizeof ncmw;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof ncmw, &ncmw, 0, dpi)) {
        LOGFONTA lf{};
        lf.lfHeight = ncmw.lfSmCaptionFont.lfHeight;
        lf.lfWeight = ncmw.lfSmCaptionFont.lfWeight;
        lf.lfCharSet = ncmw.lfSmCaptionFont.lfCharSet;
        ::WideCharToMultiByte(CP_ACP, 0, ncmw.lfSmCaptionFont.lfFaceName, -1, lf.lfFaceName, LF_FACESIZE, nullptr,
                              nullptr);
        return lf;
    }
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    return ncm.lfSmCaptionFont;
}

SIZE TextExtent(HFONT font, const char* text)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(hdc, font);
    SIZE extent{0, 0};
    ::GetTextExtentPoint32A(hdc, text, static_cast<int>(strlen(text)), &extent);
    ::SelectObject(hdc, old);
    ::ReleaseDC(nullptr, hdc);
    return extent;
}

HWND FloatingFrameOf(CControlBar& bar) { return bar.IsFloating() ? ::GetAncestor(bar.m_hWnd, GA_ROOT) : nullptr; }

}  // namespace

TEST_P(BarsAtDpi, ToolbarButtonsImagesAndHeightFollowTheDpi)
{
    CToolBar& bar = frame->m_bar;
    // The designed sizes stay what the program gave; the control has them scaled.
    EXPECT_EQ(bar.GetButtonSize(), CSize(23, 22));
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    const DWORD buttonSize = static_cast<DWORD>(bar.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_SCALED(LOWORD(buttonSize), 23);
    EXPECT_SCALED(HIWORD(buttonSize), 22);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST)), &cx, &cy));
    EXPECT_SCALED(cx, 16);
    EXPECT_SCALED(cy, 15);

    // The grid: buttons side by side, the separator's room between the second and the third.
    const CRect red = ItemRect(bar, 0), green = ItemRect(bar, 1), separator = ItemRect(bar, 2), blue = ItemRect(bar, 3);
    for (const CRect& r : {red, green, blue}) {
        EXPECT_SCALED(r.Width(), 23);
        EXPECT_SCALED(r.Height(), 22);
    }
    EXPECT_EQ(green.left, red.right);
    EXPECT_EQ(separator.left, green.right);
    EXPECT_SCALED(separator.Width(), 8);
    EXPECT_EQ(blue.left, separator.right);

    // The bar: its borders (2 above and below) round the buttons, the gripper's room before them.
    CRect window, client;
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    EXPECT_EQ(window.Height(), BarHeight(bar, Dpi()));
    EXPECT_NEAR(client.left - window.left, Scaled(6) + Scaled(8), 1);
    EXPECT_GE(client.Height(), red.bottom);

    // The drawn images: each block of colour is the designed 12 x 11 scaled,
    // whole inside its button.
    ::RedrawWindow(bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
    pelctest::PumpUntilIdle();
    const pelctest::Image image = pelctest::CaptureClient(bar.m_hWnd);
    ASSERT_FALSE(image.Empty());
    const CRect rects[] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        const CRect box = ColourBox(image, rects[i], kCellColours[i]);
        EXPECT_NEAR(box.Width(), Scaled(12), 1) << "image " << i;
        EXPECT_NEAR(box.Height(), Scaled(11), 1) << "image " << i;
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&box, &rects[i]) && inside == box) << "image " << i;
    }
}

TEST_P(BarsAtDpi, ClicksAnywhereInAScaledButtonReachItsCommand)
{
    CToolBar& bar = frame->m_bar;
    struct Case {
        int index;
        const char* command;
        int dx, dy;  // from the button's top-left corner, in designed pixels
    };
    // The middle and the far corner of each button: at a high DPI the corner
    // lies outside a button of the designed size.
    const Case cases[] = {{0, "red", 11, 11}, {0, "red", 20, 19}, {1, "green", 20, 19}, {3, "blue", 3, 19}};
    for (const Case& c : cases) {
        frame->log.Clear();
        const CRect r = ItemRect(bar, c.index);
        const POINT pt{r.left + Scaled(c.dx), r.top + Scaled(c.dy)};
        ASSERT_TRUE(r.PtInRect(pt));
        ASSERT_TRUE(pelctest::Click(bar.m_hWnd, pt));
        EXPECT_TRUE(pelctest::PumpUntil([&] { return !frame->log.lines.empty(); }, kWaitMs));
        EXPECT_EQ(frame->log.lines, std::vector<std::string>{c.command}) << c.dx << "," << c.dy;
    }
}

TEST_P(BarsAtDpi, StatusPanesHoldTheirTextsInTheBarsFont)
{
    CStatusBar& status = frame->m_status;
    HFONT font = reinterpret_cast<HFONT>(status.SendMessage(WM_GETFONT));
    const char* texts[] = {"Rows 12345 of 67890", "WWW server@host"};
    for (int i = 1; i <= 2; ++i) {
        CRect pane;
        status.GetItemRect(i, &pane);
        const SIZE extent = TextExtent(font, texts[i - 1]);
        EXPECT_STREQ(status.GetPaneText(i).GetString(), texts[i - 1]);
        EXPECT_GE(pane.Width(), extent.cx) << texts[i - 1];
        EXPECT_GE(pane.Height(), extent.cy) << texts[i - 1];
        // The room about the text is the designed padding scaled.
        UINT nID, nStyle;
        int cxWidth;
        status.GetPaneInfo(i, nID, nStyle, cxWidth);
        EXPECT_EQ(cxWidth, extent.cx + Scaled(8)) << texts[i - 1];
    }
    // The last pane runs to the end; its width is kept before the size grip,
    // a scroll bar's width at the DPI.
    CRect before, client;
    status.GetItemRect(1, &before);
    status.GetClientRect(&client);
    UINT nID, nStyle;
    int lastWidth;
    status.GetPaneInfo(2, nID, nStyle, lastWidth);
    const int grip = GetParam() ? AfxGetSystemMetricsForDpi(SM_CXVSCROLL, Dpi()) : ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_NEAR(before.right, client.right - grip - lastWidth, 2);
}

TEST_P(BarsAtDpi, TheDockBarHoldsTheScaledBarAndThePaneTheRest)
{
    CToolBar& bar = frame->m_bar;
    CDockBar* top = frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    const CRect dock = frame->ChildRect(top);
    CRect barWindow;
    bar.GetWindowRect(&barWindow);
    top->ScreenToClient(&barWindow);
    EXPECT_EQ(dock.Height(), barWindow.Height());
    EXPECT_EQ(barWindow.Height(), BarHeight(bar, Dpi()));
    EXPECT_GE(barWindow.left, 0);
    EXPECT_LE(barWindow.right, dock.Width());
    CRect pane;
    frame->m_pane.GetWindowRect(&pane);
    frame->ScreenToClient(&pane);
    EXPECT_EQ(pane.top, dock.bottom);
    EXPECT_EQ(pane.bottom, frame->ChildRect(&frame->m_status).top);
}

TEST_P(BarsAtDpi, TheFloatingFramesCaptionHoldsTheTitleAndTheFrameTheBar)
{
    CToolBar& bar = frame->m_bar;
    CRect frameWindow;
    frame->GetWindowRect(&frameWindow);
    frame->FloatControlBar(&bar, CPoint(frameWindow.left + Scaled(120), frameWindow.top + Scaled(120)));
    HWND hFloat = FloatingFrameOf(bar);
    ASSERT_NE(hFloat, nullptr);
    pelctest::PumpUntilIdle();
    char title[32] = "";
    ::GetWindowTextA(hFloat, title, sizeof title);
    EXPECT_STREQ(title, "Tools");

    CRect window, client;
    ::GetWindowRect(hFloat, &window);
    ::GetClientRect(hFloat, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hFloat, &origin);
    const int caption = origin.y - window.top;
    // The caption is the system's, drawn for the screen whether the scaling is on or off.
    const LOGFONTA lf = SmallCaptionFont(static_cast<UINT>(RunDpi()));
    HFONT font = ::CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    const SIZE extent = TextExtent(font, title);
    ::DeleteObject(font);
    EXPECT_GE(caption, extent.cy);
    EXPECT_GE(window.Width(), extent.cx + ::GetSystemMetrics(SM_CXSMSIZE));
    // The client area is the bar's floating size: no gripper, the borders scaled.
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(client.Size(), size);
    EXPECT_EQ(size.cy, BarHeight(bar, Dpi()));
}

TEST_P(BarsAtDpi, AFloatingBarDraggedByItsCaptionDocksAtTheBottom)
{
    CToolBar& bar = frame->m_bar;
    CRect frameWindow;
    frame->GetWindowRect(&frameWindow);
    frame->FloatControlBar(&bar, CPoint(frameWindow.left + Scaled(100), frameWindow.top + Scaled(110)));
    HWND hFloat = FloatingFrameOf(bar);
    ASSERT_NE(hFloat, nullptr);
    CRect window, client;
    ::GetWindowRect(hFloat, &window);
    ::GetClientRect(hFloat, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hFloat, &origin);
    // The middle of the caption, in the floating frame's client coordinates.
    const POINT caption{client.right / 3, (window.top - origin.y) / 2};
    const CRect status = frame->ChildRect(&frame->m_status);
    POINT drop{Scaled(100), status.top - Scaled(4)};
    ::MapWindowPoints(frame->m_hWnd, hFloat, &drop, 1);
    ASSERT_TRUE(pelctest::Drag(hFloat, caption, drop));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !bar.IsFloating() && bar.m_pDockBar != nullptr; }, kWaitMs));
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_BOTTOM);
    CRect barWindow;
    bar.GetWindowRect(&barWindow);
    EXPECT_EQ(barWindow.Height(), BarHeight(bar, Dpi()));
}

INSTANTIATE_TEST_SUITE_P(ScalingOnAndOff, BarsAtDpi, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// A frame moved to a screen of another DPI. Wine 8 sends no WM_DPICHANGED
// itself: its screens keep the DPI the session started with, and moving a
// frame over the whole screen brings none. The message is sent here through
// the frame's own window procedure, as the system would send it, after the
// frame was laid out for 96 DPI with the scaling off and the scaling was then
// switched on: the frame takes the suggested rectangle and its bars take the
// screen's DPI.
TEST(FrameAtDpi, WmDpiChangedTakesTheSuggestedRectangleAndLaysTheBarsOutAgain)
{
    DpiApp app;
    pelctest::FrameworkPumpScope pump;
    AfxEnableDpiScaling(FALSE);
    CDpiFrame* frame = CDpiFrame::Make();
    ASSERT_NE(frame, nullptr);
    struct Scope {
        CDpiFrame* frame;
        ~Scope()
        {
            if (::IsWindow(frame->m_hWnd))
                frame->DestroyWindow();
            AfxEnableDpiScaling(FALSE);
        }
    } scope{frame};
    const UINT dpi = static_cast<UINT>(RunDpi());
    CRect before;
    frame->GetWindowRect(&before);

    // With the scaling off the message changes nothing.
    CRect suggested(before.left + 10, before.top + 10, before.left + 10 + AfxScaleForDpi(before.Width(), 120),
                    before.top + 10 + AfxScaleForDpi(before.Height(), 120));
    frame->SendMessage(WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);

    AfxEnableDpiScaling(TRUE);
    suggested = CRect(before.left + 10, before.top + 10, before.left + 10 + AfxScaleForDpi(before.Width(), dpi),
                      before.top + 10 + AfxScaleForDpi(before.Height(), dpi));
    frame->SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, suggested);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(frame->ChildRect(&frame->m_status).bottom, client.bottom);
    const CRect dock = frame->ChildRect(frame->GetDockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(dock.Width(), client.Width());
    const DWORD buttonSize = static_cast<DWORD>(frame->m_bar.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_NEAR(LOWORD(buttonSize), AfxScaleForDpi(23, dpi), 1);
    EXPECT_NEAR(HIWORD(buttonSize), AfxScaleForDpi(22, dpi), 1);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(frame->m_bar.SendMessage(TB_GETIMAGELIST)), &cx, &cy));
    EXPECT_NEAR(cx, AfxScaleForDpi(16, dpi), 1);
    EXPECT_EQ(dock.Height(), BarHeight(frame->m_bar, dpi));
    EXPECT_EQ(frame->ChildRect(&frame->m_pane).top, dock.bottom);
    // The panes' widths were measured again with the padding of the new DPI.
    UINT nID, nStyle;
    int cxWidth;
    frame->m_status.GetPaneInfo(1, nID, nStyle, cxWidth);
    HFONT font = reinterpret_cast<HFONT>(frame->m_status.SendMessage(WM_GETFONT));
    EXPECT_EQ(cxWidth, TextExtent(font, "Rows 12345 of 67890").cx + AfxScaleForDpi(8, dpi));
}
