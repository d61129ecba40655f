// PelcDynamicBitmap: appending pictures from device contexts, bitmaps and icons.
#include "pelc/image/pelcdbmp.h"

#include <algorithm>
#include <climits>

namespace {
constexpr const char* kSource = "pelcdbmp";

// Whether the bitmap selected into hDC (if it is a memory context) has one bit per pixel.
bool HoldsMonochromeBitmap(HDC hDC)
{
    HGDIOBJ hBitmap = ::GetCurrentObject(hDC, OBJ_BITMAP);
    BITMAP bm{};
    return hBitmap != nullptr && ::GetObjectA(hBitmap, sizeof bm, &bm) == sizeof bm &&
           bm.bmBitsPixel * bm.bmPlanes == 1;
}

// A memory context that gives back its previous bitmap and goes away with the scope.
class SelectedBitmap {
public:
    SelectedBitmap(HDC hCompatible, HBITMAP hBitmap) : m_hDC(::CreateCompatibleDC(hCompatible))
    {
        if (m_hDC != nullptr && hBitmap != nullptr)
            m_hOld = ::SelectObject(m_hDC, hBitmap);
    }
    ~SelectedBitmap()
    {
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    bool Ok() const { return m_hDC != nullptr && m_hOld != nullptr; }
    HDC Dc() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
};
// Appends side by side from a context of our own, lent to a device-context
// object for the call only (no temporary object is left behind).
BOOL AppendFromContext(PelcDynamicBitmap& strip, HDC hDC, const CSize& size)
{
    CDC dc;
    if (!dc.Attach(hDC))
        return FALSE;
    BOOL result = strip.AppendDCPict(&dc, size, TRUE);
    dc.Detach();
    return result;
}
}  // namespace

PelcDynamicBitmap::PelcDynamicBitmap() = default;

PelcDynamicBitmap::~PelcDynamicBitmap() { DeleteObject(); }

CSize PelcDynamicBitmap::GetSize(const CBitmap& bmp)
{
    BITMAP bm{};
    if (bmp.GetSafeHandle() == nullptr || bmp.GetBitmap(&bm) != sizeof bm)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

BOOL PelcDynamicBitmap::AppendDCPict(CDC* pDC, const CSize& size, BOOL bHorizontal)
{
    PELC_ASSERT(pDC != nullptr && pDC->GetSafeHdc() != nullptr, kSource, __LINE__);
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return FALSE;

    const CSize old = GetSize();
    const long long cx = std::max<LONG>(size.cx, 0);
    const long long cy = std::max<LONG>(size.cy, 0);
    long long newWidth = 0, newHeight = 0, x = 0, y = 0;
    if (bHorizontal) {
        x = old.cx;
        newWidth = old.cx + cx;
        newHeight = old.cy != 0 ? old.cy : cy;
    } else {
        y = old.cy;
        newHeight = old.cy + cy;
        newWidth = old.cx != 0 ? old.cx : cx;
    }
    if (newWidth == old.cx && newHeight == old.cy)
        return TRUE;  // nothing to add
    if (newWidth == 0 || newHeight == 0)
        return TRUE;  // an empty strip that stays empty
    if (newWidth > INT_MAX || newHeight > INT_MAX)
        return FALSE;
    const int w = static_cast<int>(newWidth);
    const int h = static_cast<int>(newHeight);

    // The new strip takes the old strip's format, or for the first picture the
    // format of its context (the screen's when that holds a monochrome bitmap).
    HBITMAP hOldStrip = static_cast<HBITMAP>(GetSafeHandle());
    SelectedBitmap oldStrip(pDC->GetSafeHdc(), hOldStrip);
    if (hOldStrip != nullptr && !oldStrip.Ok())
        return FALSE;  // the strip is selected into another context
    HBITMAP hNew = nullptr;
    if (hOldStrip != nullptr) {
        hNew = ::CreateCompatibleBitmap(oldStrip.Dc(), w, h);
    } else if (HoldsMonochromeBitmap(pDC->GetSafeHdc())) {
        HDC hScreen = ::GetDC(nullptr);
        hNew = ::CreateCompatibleBitmap(hScreen, w, h);
        ::ReleaseDC(nullptr, hScreen);
    } else {
        hNew = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), w, h);
    }
    if (hNew == nullptr)
        return FALSE;
    {
        SelectedBitmap strip(pDC->GetSafeHdc(), hNew);
        if (!strip.Ok()) {
            ::DeleteObject(hNew);
            return FALSE;
        }
        ::PatBlt(strip.Dc(), 0, 0, w, h, BLACKNESS);
        if (hOldStrip != nullptr)
            ::BitBlt(strip.Dc(), 0, 0, old.cx, old.cy, oldStrip.Dc(), 0, 0, SRCCOPY);
        // The picture, cut to the new strip.
        const int pictWidth = static_cast<int>(std::min<long long>(cx, newWidth - x));
        const int pictHeight = static_cast<int>(std::min<long long>(cy, newHeight - y));
        ::BitBlt(strip.Dc(), static_cast<int>(x), static_cast<int>(y), pictWidth, pictHeight, pDC->GetSafeHdc(), 0,
                 0, SRCCOPY);
    }
    // Both memory contexts have let go of their bitmaps here.
    DeleteObject();
    Attach(hNew);
    return TRUE;
}

BOOL PelcDynamicBitmap::AppendBitmap(CBitmap* pBitmap, CSize* pSize)
{
    PELC_ASSERT(pBitmap != nullptr, kSource, __LINE__);
    if (pBitmap == nullptr)
        return FALSE;
    const CSize size = pSize != nullptr ? *pSize : GetSize(*pBitmap);
    HBITMAP hBitmap = static_cast<HBITMAP>(pBitmap->GetSafeHandle());
    SelectedBitmap source(nullptr, hBitmap);
    if (source.Dc() == nullptr || (hBitmap != nullptr && !source.Ok()))
        return FALSE;  // no context, or the bitmap is selected into another one (this strip itself, for one)
    return AppendFromContext(*this, source.Dc(), size);
}

BOOL PelcDynamicBitmap::AppendIcon(HICON hIcon, CSize* pSize, COLORREF crBackground)
{
    const CSize cell = pSize != nullptr ? *pSize : CSize(32, 32);
    const int cx = std::max<LONG>(cell.cx, 0);
    const int cy = std::max<LONG>(cell.cy, 0);
    HBITMAP hCell = nullptr;
    if (cx > 0 && cy > 0) {
        HDC hScreen = ::GetDC(nullptr);
        const UINT planes = static_cast<UINT>(::GetDeviceCaps(hScreen, PLANES));
        const UINT bits = static_cast<UINT>(::GetDeviceCaps(hScreen, BITSPIXEL));
        ::ReleaseDC(nullptr, hScreen);
        hCell = ::CreateBitmap(cx, cy, planes, bits, nullptr);
        if (hCell == nullptr)
            return FALSE;
    }
    BOOL result = FALSE;
    {
        SelectedBitmap source(nullptr, hCell);
        if (source.Dc() != nullptr && (hCell == nullptr || source.Ok())) {
            if (hCell != nullptr) {
                HBRUSH hBrush = ::CreateSolidBrush(crBackground);
                RECT rc{0, 0, cx, cy};
                ::FillRect(source.Dc(), &rc, hBrush);
                ::DeleteObject(hBrush);
                if (hIcon != nullptr)
                    ::DrawIcon(source.Dc(), 0, 0, hIcon);
            }
            result = AppendFromContext(*this, source.Dc(), CSize(cx, cy));
        }
    }
    if (hCell != nullptr)
        ::DeleteObject(hCell);
    return result;
}
