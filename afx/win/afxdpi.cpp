// Sizes for the screen's DPI.
#include "afx/win/afxdpi.h"

#include <climits>

namespace {

// The DPI calls of Windows 10 are looked up where they are: the DLL also runs
// on systems that have only the system's DPI.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using SetProcessDPIAwareFn = BOOL(WINAPI*)();

template <class Fn>
Fn User32Function(const char* name)
{
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name))) : nullptr;
}

LONG g_scaling = 0;     // the scaling's switch, read by every thread
LONG g_awareAsked = 0;  // the awareness is asked for once

UINT ScreenDpi()
{
    HDC hdc = ::GetDC(nullptr);
    int dpi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 0;
    if (hdc)
        ::ReleaseDC(nullptr, hdc);
    return dpi > 0 ? static_cast<UINT>(dpi) : AFX_DEFAULT_DPI;
}

void AskForAwareness()
{
    if (::InterlockedExchange(&g_awareAsked, 1) != 0)
        return;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; refused where the system
    // lacks it or the manifest already decided, and then the older call.
    auto setContext = User32Function<SetProcessDpiAwarenessContextFn>("SetProcessDpiAwarenessContext");
    if (setContext && setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4))))
        return;
    if (auto setAware = User32Function<SetProcessDPIAwareFn>("SetProcessDPIAware"))
        setAware();
}

}  // namespace

void AfxEnableDpiScaling(BOOL bEnable)
{
    if (bEnable)
        AskForAwareness();
    ::InterlockedExchange(&g_scaling, bEnable ? 1 : 0);
}

BOOL AfxIsDpiScaling()
{
    return ::InterlockedCompareExchange(&g_scaling, 0, 0) != 0;
}

UINT AfxGetSystemDpi()
{
    return AfxIsDpiScaling() ? ScreenDpi() : AFX_DEFAULT_DPI;
}

UINT AfxGetDpiForWindow(HWND hWnd)
{
    if (!AfxIsDpiScaling())
        return AFX_DEFAULT_DPI;
    static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (hWnd && forWindow) {
        UINT dpi = forWindow(hWnd);
        if (dpi != 0)
            return dpi;
    }
    return ScreenDpi();
}

int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi)
{
    static const auto forDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(nIndex, nDpi);
    // The system's metrics are for its own DPI.
    return MulDiv(::GetSystemMetrics(nIndex), static_cast<int>(nDpi), static_cast<int>(ScreenDpi()));
}

HBITMAP AfxCreateDib32(int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    *ppBits = hbm ? static_cast<DWORD*>(bits) : nullptr;
    return hbm;
}

HBITMAP AfxScaleBitmapForDpi(HBITMAP hBitmap, SIZE sizeCell, UINT nDpi)
{
    BITMAP bm{};
    if (!hBitmap || ::GetObjectA(hBitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return nullptr;
    const int width = bm.bmWidth;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    SIZE cell = sizeCell;
    if (cell.cx <= 0 || cell.cy <= 0 || cell.cx > width || cell.cy > height)
        cell = {width, height};
    if (nDpi == 0)
        nDpi = AFX_DEFAULT_DPI;
    const int columns = width / cell.cx;
    const int rows = height / cell.cy;
    const int cx = AfxScaleForDpi(cell.cx, nDpi);
    const int cy = AfxScaleForDpi(cell.cy, nDpi);
    if (cx <= 0 || cy <= 0 || columns > INT_MAX / cx || rows > INT_MAX / cy)
        return nullptr;

    DWORD* bits = nullptr;
    HBITMAP hScaled = AfxCreateDib32(columns * cx, rows * cy, &bits);
    if (!hScaled)
        return nullptr;
    HDC source = ::CreateCompatibleDC(nullptr);
    HDC target = ::CreateCompatibleDC(nullptr);
    bool ok = source && target;
    HGDIOBJ oldSource = ok ? ::SelectObject(source, hBitmap) : nullptr;
    HGDIOBJ oldTarget = ok ? ::SelectObject(target, hScaled) : nullptr;
    if (ok) {
        const bool same = cx == cell.cx && cy == cell.cy;
        ::SetStretchBltMode(target, HALFTONE);
        ::SetBrushOrgEx(target, 0, 0, nullptr);
        for (int row = 0; ok && row < rows; ++row)
            for (int column = 0; ok && column < columns; ++column)
                ok = same ? ::BitBlt(target, column * cx, row * cy, cx, cy, source, column * cell.cx, row * cell.cy,
                                     SRCCOPY) != FALSE
                          : ::StretchBlt(target, column * cx, row * cy, cx, cy, source, column * cell.cx,
                                         row * cell.cy, cell.cx, cell.cy, SRCCOPY) != FALSE;
        ::GdiFlush();
    }
    if (oldSource)
        ::SelectObject(source, oldSource);
    if (oldTarget)
        ::SelectObject(target, oldTarget);
    if (source)
        ::DeleteDC(source);
    if (target)
        ::DeleteDC(target);
    if (!ok) {
        ::DeleteObject(hScaled);
        return nullptr;
    }
    return hScaled;
}

namespace {

// The bits and size of a 32-bit DIB section.
DWORD* Bits32(HBITMAP hbm, int* pWidth, int* pHeight)
{
    DIBSECTION ds{};
    if (::GetObjectA(hbm, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32)
        return nullptr;
    *pWidth = ds.dsBm.bmWidth;
    *pHeight = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    return static_cast<DWORD*>(ds.dsBm.bmBits);
}

}  // namespace

HBITMAP AfxScaleMaskedBitmapForDpi(HBITMAP hBitmap, SIZE sizeCell, UINT nDpi, COLORREF crTransparent)
{
    BITMAP bm{};
    if (!hBitmap || ::GetObjectA(hBitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return nullptr;
    const int width = bm.bmWidth;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // The picture as 32-bit pixels, and its outline: white where it is transparent.
    DWORD* colour = nullptr;
    DWORD* mask = nullptr;
    HBITMAP hColour = AfxCreateDib32(width, height, &colour);
    HBITMAP hMask = hColour ? AfxCreateDib32(width, height, &mask) : nullptr;
    HDC src = hMask ? ::CreateCompatibleDC(nullptr) : nullptr;
    HDC dst = src ? ::CreateCompatibleDC(nullptr) : nullptr;
    HBITMAP hScaled = nullptr;
    HBITMAP hScaledMask = nullptr;
    if (dst) {
        HGDIOBJ oldSrc = ::SelectObject(src, hBitmap);
        HGDIOBJ oldDst = ::SelectObject(dst, hColour);
        const bool copied = oldSrc && oldDst && ::BitBlt(dst, 0, 0, width, height, src, 0, 0, SRCCOPY);
        if (oldDst)
            ::SelectObject(dst, oldDst);
        if (oldSrc)
            ::SelectObject(src, oldSrc);
        ::GdiFlush();
        const DWORD key = (static_cast<DWORD>(GetRValue(crTransparent)) << 16) |
                          (static_cast<DWORD>(GetGValue(crTransparent)) << 8) | GetBValue(crTransparent);
        if (copied) {
            for (long long i = 0, n = static_cast<long long>(width) * height; i < n; ++i)
                mask[i] = (colour[i] & 0xFFFFFF) == key ? 0xFFFFFF : 0;
            hScaled = AfxScaleBitmapForDpi(hColour, sizeCell, nDpi);
            hScaledMask = hScaled ? AfxScaleBitmapForDpi(hMask, sizeCell, nDpi) : nullptr;
        }
    }
    if (dst)
        ::DeleteDC(dst);
    if (src)
        ::DeleteDC(src);
    if (hMask)
        ::DeleteObject(hMask);
    if (hColour)
        ::DeleteObject(hColour);
    int w = 0, h = 0, mw = 0, mh = 0;
    DWORD* scaled = hScaled ? Bits32(hScaled, &w, &h) : nullptr;
    DWORD* scaledMask = hScaledMask ? Bits32(hScaledMask, &mw, &mh) : nullptr;
    if (!scaled || !scaledMask || w != mw || h != mh) {
        if (hScaled)
            ::DeleteObject(hScaled);
        if (hScaledMask)
            ::DeleteObject(hScaledMask);
        return nullptr;
    }
    const int key[3] = {GetRValue(crTransparent), GetGValue(crTransparent), GetBValue(crTransparent)};
    const DWORD keyPixel = (static_cast<DWORD>(key[0]) << 16) | (static_cast<DWORD>(key[1]) << 8) | key[2];
    for (long long i = 0, n = static_cast<long long>(w) * h; i < n; ++i) {
        const int seeThrough = static_cast<int>(scaledMask[i] & 0xFF);  // 255: wholly transparent
        if (seeThrough >= 128) {
            scaled[i] = keyPixel;
            continue;
        }
        // What was averaged is shown * colour + seeThrough * key: the key is taken out again.
        const int shown = 255 - seeThrough;
        int c[3];
        for (int k = 0; k < 3; ++k) {
            const int v = static_cast<int>((scaled[i] >> (16 - 8 * k)) & 0xFF);
            const int un = (v * 255 - key[k] * seeThrough + shown / 2) / shown;
            c[k] = un < 0 ? 0 : un > 255 ? 255 : un;
        }
        // A shown pixel never takes the transparent colour itself.
        if (c[0] == key[0] && c[1] == key[1] && c[2] == key[2])
            c[2] = c[2] < 255 ? c[2] + 1 : c[2] - 1;
        scaled[i] = (static_cast<DWORD>(c[0]) << 16) | (static_cast<DWORD>(c[1]) << 8) | static_cast<DWORD>(c[2]);
    }
    ::DeleteObject(hScaledMask);
    return hScaled;
}

BOOL AfxAdjustWindowRectForDpi(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle, UINT nDpi)
{
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    if (lpRect == nullptr)
        return FALSE;
    if (AfxIsDpiScaling() && forDpi && nDpi != 0)
        return forDpi(lpRect, dwStyle, bMenu, dwExStyle, nDpi);
    return ::AdjustWindowRectEx(lpRect, dwStyle, bMenu, dwExStyle);
}
