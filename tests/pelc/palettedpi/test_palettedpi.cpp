// The tool palette and the icon list with the DPI scaling on, on the screen's
// DPI: buttons and icons of the sizes designed for 96 DPI scaled to it, the
// icon drawn whole in its cell (the file's image of the cell's size where it
// has one), and a press on a scaled button through the real input path.
#include <afx.h>
#include <afx/frame/afxframe.h>
#include <afx/win/afxdpi.h>
#include <gtest/gtest.h>
#include <pelc/image/pelcilst.h>
#include <pelc/palette/pelctp.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pelc/palette/palettetest.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pump.h"

namespace {

using namespace palettetest;

UINT RunDpi()
{
    char text[16] = "";
    DWORD n = ::GetEnvironmentVariableA("PELC_DPI", text, sizeof text);
    return n > 0 && n < sizeof text ? static_cast<UINT>(std::atoi(text)) : 96u;
}

class DpiPalette : public PelcToolPalette {
public:
    DpiPalette() : PelcToolPalette(2000) {}
    BOOL Adopt(PelcToolAppInfo* pInfo) { return AddAppInfo(pInfo); }
    void LaunchApp(int nIndex) override { launches.push_back(nIndex); }
    std::vector<int> launches;
};

class PaletteAtDpi : public testing::Test {
protected:
    void SetUp() override { AfxEnableDpiScaling(); }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pPalette.reset();
        AfxEnableDpiScaling(FALSE);
    }
    pelctest::FrameworkPumpScope m_pump;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<DpiPalette> m_pPalette;
};

TEST_F(PaletteAtDpi, ButtonsAndIconsScaleAndAScaledButtonIsPressed)
{
    const UINT dpi = RunDpi();
    ASSERT_EQ(AfxGetSystemDpi(), dpi);
    constexpr int kTools = 4;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(nullptr, "palette at dpi", WS_OVERLAPPEDWINDOW,
                                 CRect(20, 20, 20 + AfxScaleForDpi(480, dpi), 20 + AfxScaleForDpi(300, dpi))));
    m_pPalette = std::make_unique<DpiPalette>();
    for (int i = 0; i < kTools; ++i) {
        const std::string name = "tool" + std::to_string(i);
        PelcToolAppInfo* pInfo =
            m_pPalette->SetAppInfo(GUID_NULL, ArgTool().c_str(), name.c_str(), name.c_str(), name.c_str(), nullptr);
        ASSERT_NE(pInfo, nullptr);
        pInfo->SetExecLevel(PelcToolExec);
        ASSERT_TRUE(m_pPalette->Adopt(pInfo));
    }
    ASSERT_TRUE(m_pPalette->Create(m_pFrame, nullptr));
    m_pFrame->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    ASSERT_TRUE(pelctest::BringToFront(m_pFrame->m_hWnd));

    const int button = AfxScaleForDpi(40, dpi), image = AfxScaleForDpi(32, dpi);
    ASSERT_EQ(m_pPalette->GetToolBarCtrl().GetButtonCount(), kTools);
    CRect first;
    m_pPalette->GetItemRect(0, &first);
    for (int i = 0; i < kTools; ++i) {
        CRect r;
        ASSERT_TRUE(m_pPalette->SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)));
        EXPECT_NEAR(r.Width(), button, 1) << "button " << i;
        EXPECT_NEAR(r.Height(), button, 1) << "button " << i;
        EXPECT_EQ(r.left, first.left + i * r.Width()) << "button " << i << " in the grid";
    }
    auto list = reinterpret_cast<HIMAGELIST>(m_pPalette->SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, image);
    EXPECT_EQ(cy, image);

    // The icon fills its cell: the tool's colour at the middle and near each
    // corner of the scaled cell, not only in a 32-pixel corner of it.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bm = ::CreateCompatibleBitmap(screen, image, image);
    HGDIOBJ old = ::SelectObject(dc, bm);
    RECT all{0, 0, image, image};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(ImageList_Draw(list, kTools - 1, dc, 0, 0, ILD_NORMAL));
    const int in = image / 4, out = image - 1 - image / 4;
    for (POINT p : {POINT{image / 2, image / 2}, POINT{in, in}, POINT{out, in}, POINT{in, out}, POINT{out, out}})
        EXPECT_EQ(::GetPixel(dc, p.x, p.y), kArgToolColour) << "at " << p.x << "," << p.y;
    ::SelectObject(dc, old);
    ::DeleteObject(bm);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);

    CRect last;
    m_pPalette->GetItemRect(kTools - 1, &last);
    ASSERT_TRUE(pelctest::Click(m_pPalette->m_hWnd, last.CenterPoint()));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->launches.empty(); }, 5000));
    EXPECT_EQ(m_pPalette->launches, (std::vector<int>{kTools - 1}));
}

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

// Image nIndex of the list drawn on white, and the pixel at (x, y) of it.
COLORREF ListPixel(HIMAGELIST hList, int nIndex, int side, int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bm = ::CreateCompatibleBitmap(screen, side, side);
    HGDIOBJ old = ::SelectObject(dc, bm);
    RECT all{0, 0, side, side};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(hList, nIndex, dc, 0, 0, ILD_NORMAL);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteObject(bm);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return c;
}

// A list designed with 16-pixel cells, made at the screen's DPI, takes the
// icon whole at its cell's size: at 192 DPI the file's own 32 x 32 image
// (blue, yellow quarter), not the 16 x 16 one grown (red, green quarter) nor a
// standard-size icon cut to the cell; at 96 DPI the cell is as designed and
// filled as with the scaling off (the top left of the standard-size image).
TEST_F(PaletteAtDpi, TheIconListTakesTheFilesImageOfItsCellSize)
{
    const UINT dpi = RunDpi();
    const int side = AfxScaleForDpi(16, dpi);
    char self[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string text = std::string(self) + " 201";
    ASSERT_EQ(std::string(self).find_first_of(" ,"), std::string::npos) << self;
    PelcIconList list;
    ASSERT_TRUE(list.Create(side, side, ILC_COLOR24 | ILC_MASK, 0, 4));
    HDC screen = ::GetDC(nullptr);
    HBITMAP first = ::CreateCompatibleBitmap(screen, side, side);
    ::ReleaseDC(nullptr, screen);
    ASSERT_EQ(ImageList_AddMasked(list.m_hImageList, first, CLR_NONE), 0);
    ::DeleteObject(first);
    EXPECT_TRUE(list.AddExtImages(text.c_str()));
    ASSERT_EQ(list.GetImageCount(), 2);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list.m_hImageList, &cx, &cy));
    EXPECT_EQ(cx, side);
    const int low = side / 4, high = side - 1 - side / 4;
    const COLORREF body = ListPixel(list.m_hImageList, 1, side, low, low);
    const COLORREF quarter = ListPixel(list.m_hImageList, 1, side, high, high);
    if (dpi == 96) {
        EXPECT_EQ(body, kBlue);
        EXPECT_EQ(quarter, kBlue) << "the top left of the 32 x 32 image, as with the scaling off";
        return;
    }
    EXPECT_TRUE((body == kRed && quarter == kGreen) || (body == kBlue && quarter == kYellow))
        << "the whole icon in the cell: body " << std::hex << body << ", lower right " << quarter;
    if (dpi == 192) {
        EXPECT_EQ(body, kBlue) << "the file's 32 x 32 image";
        EXPECT_EQ(quarter, kYellow);
    }
}

}  // namespace

// A standard icon (LoadIcon: the system's size, which grows with the
// screen's DPI) appended to a dynamic toolbar whose cells hold an icon of the
// standard size shows whole at every DPI: its image is the icon drawn at the
// cell's size, never the icon grown a second time and cut to the cell.
TEST_F(PaletteAtDpi, AStandardIconAppendedToADynamicBarShowsWholeInItsCell)
{
    const UINT dpi = RunDpi();
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(nullptr, "dynamic bar at dpi", WS_OVERLAPPEDWINDOW,
                                 CRect(20, 20, 20 + AfxScaleForDpi(480, dpi), 20 + AfxScaleForDpi(300, dpi))));
    PelcDynamicToolBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    bar.SetSizes(CSize(39, 38), CSize(32, 32));
    m_pFrame->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOW);
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(bar.AppendIcon(icon));
    ASSERT_TRUE(bar.AppendID(40001));
    m_pFrame->RecalcLayout();

    auto list = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    const int side = AfxScaleForDpi(32, dpi);
    ASSERT_EQ(cx, side);
    ASSERT_EQ(cy, side);
    // The icon as Windows draws it at the cell's size, on the face colour the
    // bar's cells start from, beside the bar's image on the same colour.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bm = ::CreateCompatibleBitmap(screen, 2 * side, side);
    HGDIOBJ old = ::SelectObject(dc, bm);
    RECT all{0, 0, 2 * side, side};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    ASSERT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    ASSERT_TRUE(::DrawIconEx(dc, side, 0, icon, side, side, 0, nullptr, DI_NORMAL));
    int differ = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const COLORREF a = ::GetPixel(dc, x, y), b = ::GetPixel(dc, side + x, y);
            const int d = std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                          std::abs(GetBValue(a) - GetBValue(b));
            differ += d > 96 ? 1 : 0;
        }
    ::SelectObject(dc, old);
    ::DeleteObject(bm);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // The bar masks its cells by their light grey, so the icon's soft edge
    // differs from the system's drawing in about a tenth of the pixels, at
    // every DPI alike; an icon grown twice and cut differs in most of them.
    EXPECT_LE(differ, side * side * 15 / 100) << differ << " of " << side * side << " pixels differ from the icon drawn whole";
    bar.DestroyWindow();
}
