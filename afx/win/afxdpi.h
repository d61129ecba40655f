// Sizes for the screen's DPI. A program that lays itself out for the screen
// switches the scaling on once, before its first window:
//     AfxEnableDpiScaling();
// The framework's bars and frames and the library's controls then size what
// they draw from the DPI of the window they work in. With the scaling off (the
// default) every size stays as designed for 96 DPI, whatever the screen.
#pragma once
#include "afx/afxapi.h"

// The DPI every designed size is given in.
constexpr UINT AFX_DEFAULT_DPI = 96;

// Switches the scaling on (or back off). Switching it on also asks Windows for
// per-monitor awareness (version 2 where the system has it, else the system's
// awareness), so that the system no longer stretches the program's windows as
// bitmaps; that request can be made once, before the first window, and a
// program that declared its awareness in its manifest keeps what it declared.
PELCAFX_API void AfxEnableDpiScaling(BOOL bEnable = TRUE);
PELCAFX_API BOOL AfxIsDpiScaling();

// The DPI that the contents of hWnd are laid out for: 96 while the scaling is
// off; otherwise the window's own DPI, or the system's for a null window and
// on a system without DPIs per window.
PELCAFX_API UINT AfxGetDpiForWindow(HWND hWnd);
// The system's DPI while the scaling is on, 96 while it is off.
PELCAFX_API UINT AfxGetSystemDpi();

// nPixels designed for 96 DPI at nDpi, rounded to the nearest pixel.
inline int AfxScaleForDpi(int nPixels, UINT nDpi)
{
    return nDpi == AFX_DEFAULT_DPI ? nPixels : MulDiv(nPixels, static_cast<int>(nDpi), AFX_DEFAULT_DPI);
}
// The reverse: a size at nDpi as designed for 96 DPI.
inline int AfxUnscaleForDpi(int nPixels, UINT nDpi)
{
    return nDpi == AFX_DEFAULT_DPI || nDpi == 0 ? nPixels : MulDiv(nPixels, AFX_DEFAULT_DPI, static_cast<int>(nDpi));
}

// A system metric (SM_CXICON, SM_CXVSCROLL, ...) at nDpi: the system's answer
// for that DPI where it has one, else its answer scaled from the system's DPI.
PELCAFX_API int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi);

// A top-down 32-bit DIB section of cx x cy pixels, its bits in *ppBits; null
// (and *ppBits null) when it cannot be made. The caller owns it.
PELCAFX_API HBITMAP AfxCreateDib32(int cx, int cy, DWORD** ppBits);

// A copy of hBitmap (a strip of cells, each sizeCell as designed for 96 DPI;
// an empty size for a bitmap of one cell) at nDpi: each cell scaled on its own
// to AfxScaleForDpi of its size with the system's halftone filter (a pixel
// averages the pixels it covers, so lines stay whole and edges smooth), never
// blending into its neighbours; at 96 DPI an exact copy. Cells that do not fit
// the bitmap whole are left out. A 32-bit DIB section the caller owns; null
// for a null or unreadable bitmap.
PELCAFX_API HBITMAP AfxScaleBitmapForDpi(HBITMAP hBitmap, SIZE sizeCell, UINT nDpi);

// The same for a strip whose pixels of crTransparent let what lies behind
// show (the masked images of toolbars and image lists): colours and the
// outline of what shows are scaled apart, so that a scaled pixel is exactly
// crTransparent where that colour covers half of it or more, and otherwise
// has the picture's colour without crTransparent blended in. The outline stays
// crisp and no rim of the transparent colour is left around a picture when
// the copy is masked by that colour again. hBitmap must be selected into no
// device context; null when it cannot be read.
PELCAFX_API HBITMAP AfxScaleMaskedBitmapForDpi(HBITMAP hBitmap, SIZE sizeCell, UINT nDpi, COLORREF crTransparent);

// The window rectangle around a client rectangle, with the frame, caption
// and menu bar at nDpi (AdjustWindowRectEx while the scaling is off).
PELCAFX_API BOOL AfxAdjustWindowRectForDpi(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle, UINT nDpi);
