// The tool palette with the DPI scaling on, on the screen's DPI: buttons and
// icons of the sizes designed for 96 DPI scaled to it, the icon drawn whole in
// its cell, and a press on a scaled button through the real input path.
#include <afx.h>
#include <afx/frame/afxframe.h>
#include <afx/win/afxdpi.h>
#include <gtest/gtest.h>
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

}  // namespace
