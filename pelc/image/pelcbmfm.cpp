// PelcBitmapFrame: loading its bitmap and painting it stretched.
#include "pelc/image/pelcbmfm.h"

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
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOld = memDC.SelectObject(&m_bitmap);
    if (pOld == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Colours are kept whole when the frame is smaller than the bitmap.
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    memDC.SelectObject(pOld);
}
