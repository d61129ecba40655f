// A floating place saved by a bar laid out at one DPI and restored by a bar
// laid out at another (the scaling switched between the two): the block keeps
// its bytes, and the floating frame comes back wholly on the screen, at the
// saved place whenever the frame fits there.
#include <afx.h>
#include <pelc.h>
#include <gtest/gtest.h>

#include "pelc/toolbar/toolbarframe.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kFirst = 43101;

struct PlacedBar {
    tbtest::FrameScope scope{RECT{40, 40, 40 + 460, 40 + 320}};
    PelcSaveToolbar bar;
    bool ok = false;
    PlacedBar()
    {
        if (scope.frame == nullptr || !bar.Create(scope.frame))
            return;
        const UINT ids[] = {kFirst, kFirst + 1, 0, kFirst + 2, kFirst + 3, kFirst + 4};
        bar.SetButtons(ids, 6);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        scope.frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        ok = true;
    }
    HWND Floating() const { return bar.IsFloating() ? ::GetAncestor(bar.m_hWnd, GA_ROOT) : nullptr; }
};

CRect WorkArea(HWND hWnd)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    return CRect(mi.rcWork);
}

class BarPlaceAtDpi : public ::testing::Test {
protected:
    void TearDown() override { AfxEnableDpiScaling(FALSE); }
};

}  // namespace

TEST_F(BarPlaceAtDpi, AFloatingPlaceSavedAtOneDpiComesBackWhollyOnTheScreenAtAnother)
{
    struct Case {
        bool savedScaled;     // the saving bar was laid out for the screen's DPI (else for 96)
        bool restoredScaled;  // and the restoring one
    };
    const Case cases[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << (c.savedScaled ? "scaled" : "at 96") << ", restored "
                                        << (c.restoredScaled ? "scaled" : "at 96"));
        std::vector<unsigned char> block;
        CRect saved;
        {
            AfxEnableDpiScaling(c.savedScaled);
            PlacedBar source;
            ASSERT_TRUE(source.ok);
            // Floated into the work area's bottom-right corner, as far as it fits.
            const CRect work = WorkArea(source.scope.frame->m_hWnd);
            source.scope.frame->FloatControlBar(&source.bar, CPoint(work.right, work.bottom));
            ASSERT_NE(source.Floating(), nullptr);
            ::GetWindowRect(source.Floating(), &saved);
            ASSERT_TRUE(source.bar.DoSaveAll());
            auto* p = static_cast<const unsigned char*>(source.bar.GetBuf());
            block.assign(p, p + source.bar.GetSizeUsed());
        }
        ASSERT_EQ(block.size(), static_cast<size_t>(PelcSaveToolbar::kBlockSize));
        // The block holds the place as the bar saved it: floating, at the frame's corner.
        int32_t floating = 0, x = 0, y = 0;
        std::memcpy(&floating, block.data() + 4, 4);
        std::memcpy(&x, block.data() + 32, 4);
        std::memcpy(&y, block.data() + 36, 4);
        EXPECT_EQ(floating, 1);
        RECT primaryWork{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &primaryWork, 0);
        EXPECT_EQ(CPoint(x + primaryWork.left, y + primaryWork.top), saved.TopLeft());

        AfxEnableDpiScaling(c.restoredScaled);
        PlacedBar target;
        ASSERT_TRUE(target.ok);
        ASSERT_TRUE(target.bar.RestoreFrom(block.data(), static_cast<int>(block.size())));
        HWND hFloat = target.Floating();
        ASSERT_NE(hFloat, nullptr);
        CRect restored;
        ::GetWindowRect(hFloat, &restored);
        const CRect work = WorkArea(hFloat);
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&restored, &work) && inside == restored)
            << restored.left << "," << restored.top << " " << restored.Width() << "x" << restored.Height();
        // A frame no larger than the saved one goes back to the saved place exactly.
        if (restored.Width() <= saved.Width() && restored.Height() <= saved.Height()) {
            EXPECT_EQ(restored.TopLeft(), saved.TopLeft());
        }
        AfxEnableDpiScaling(FALSE);
    }
}
