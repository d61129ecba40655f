// A plain frame for the toolbar tests, with docking on every side and a pane,
// and helpers to read what a toolbar shows.
#pragma once
#include <afx.h>
#include <pelc.h>

#include "support/pixels.h"
#include "support/pump.h"

#include <vector>

namespace tbtest {

// A frame made with new deletes itself with its window; the scope destroys it.
struct FrameScope {
    CFrameWnd* frame = nullptr;
    CWnd pane;
    explicit FrameScope(const RECT& rect = RECT{60, 60, 520, 380})
    {
        frame = new CFrameWnd;
        if (!frame->Create(nullptr, "Toolbars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect)) {
            frame = nullptr;
            return;
        }
        RECT none{0, 0, 0, 0};
        pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, none, frame, AFX_IDW_PANE_FIRST);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    ~FrameScope()
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

inline std::vector<UINT> ButtonIDs(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetToolBarCtrl().GetButtonCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

inline std::vector<int> ButtonImages(CToolBar& bar)
{
    std::vector<int> images;
    for (int i = 0; i < bar.GetToolBarCtrl().GetButtonCount(); ++i) {
        UINT nID, nStyle;
        int iImage;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        images.push_back(nID == 0 ? 0 : iImage);
    }
    return images;
}

// The colour in the middle of each button as the bar shows it.
inline std::vector<COLORREF> ButtonColours(CToolBar& bar)
{
    bar.RedrawWindow();
    pelctest::PumpUntilIdle(300);
    pelctest::Image image = pelctest::CaptureClient(bar.m_hWnd);
    std::vector<COLORREF> colours;
    for (int i = 0; i < bar.GetToolBarCtrl().GetButtonCount(); ++i) {
        RECT r{};
        bar.GetToolBarCtrl().GetItemRect(i, &r);
        colours.push_back(image.PixelAt((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    return colours;
}

// A 32 x 32 icon of one colour.
inline HICON SolidIcon(COLORREF colour)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP colourBmp = ::CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, colourBmp);
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT all{0, 0, 32, 32};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    std::vector<BYTE> zeros(32 * 32 / 8, 0);
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, zeros.data());
    ICONINFO info{TRUE, 0, 0, mask, colourBmp};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(colourBmp);
    return icon;
}

}  // namespace tbtest
