// PelcBitmapFrame: loading its bitmap and painting it stretched.
#include "pelc/image/pelcbmfm.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxtypes.h"

namespace {
constexpr const char* kSource = "pelcbmfm";
}

BEGIN_MESSAGE_MAP(PelcBitmapFrame, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

PelcBitmapFrame::PelcBitmapFrame() = default;

PelcBitmapFrame::~PelcBitmapFrame() = default;

void PelcBitmapFrame::SetBitmap(int nIDResource)
{
    // The earlier bitmap is released: the frame owns the one it shows.
    m_bitmap.DeleteObject();
    BOOL loaded = nIDResource > 0 && nIDResource <= 0xFFFF && m_bitmap.LoadBitmap(static_cast<UINT>(nIDResource));
    PELC_ASSERT(loaded, kSource, __LINE__);
    if (m_hWnd != nullptr)
        Invalidate();
}

void PelcBitmapFrame::OnPaint()
{
    CPaintDC dc(this);
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() == nullptr || m_bitmap.GetBitmap(&bm) != sizeof bm)
        return;
    HDC hMemDC = ::CreateCompatibleDC(dc.GetSafeHdc());
    if (hMemDC == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hMemDC, m_bitmap.GetSafeHandle());
    if (hOld != nullptr) {
        CRect client;
        GetClientRect(&client);
        // Colours are kept whole when the frame is smaller than the bitmap.
        // A frame grown for a DPI above 96 enlarges the picture smoothly
        // (a pixel averages what it covers) instead of in blocks.
        const bool smooth = AfxGetDpiForWindow(m_hWnd) > AFX_DEFAULT_DPI &&
                            (client.Width() > bm.bmWidth || client.Height() > bm.bmHeight);
        dc.SetStretchBltMode(smooth ? HALFTONE : COLORONCOLOR);
        if (smooth)
            ::SetBrushOrgEx(dc.GetSafeHdc(), 0, 0, nullptr);
        ::StretchBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), hMemDC, 0, 0, bm.bmWidth, bm.bmHeight,
                     SRCCOPY);
        ::SelectObject(hMemDC, hOld);
    }
    ::DeleteDC(hMemDC);
}
