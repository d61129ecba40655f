// PelcQuickGauge: a horizontal gauge painted into any device context.
#pragma once
#include "afx/win/afxgdi.h"
#include "pelc/pelcapi.h"

// A framed box of crBack with a bar of crBar filled to dPercent (0 empty, 1
// full) of its inner width, an optional line of text over it and an optional
// triangular mark hanging from the top edge at dMark. Nothing is kept between
// calls; applications call DrawGauge from their painting code.
class PELC_API PelcQuickGauge {
public:
    PelcQuickGauge();
    virtual ~PelcQuickGauge();

    // Paints the gauge into rect of pDC. pszText may be null (no text); a
    // negative dMark means no mark. Fractions outside 0 to 1 are clamped with
    // a trace warning that shows the value in hundredths (1.2 shows as 120);
    // a fraction that is not a number draws no bar or no mark. The mark takes
    // the pen and brush selected in pDC; crMark plays no part. The context's
    // text colour and background mode are the same afterwards.
    //
    // The border (1 pixel), the margins around the bar and the text (3) and
    // the mark (6 wide) are designed for 96 DPI and drawn at the DPI of the
    // window pDC paints (the system's DPI for a context of no window): with
    // the DPI scaling off, always as designed.
    static void DrawGauge(CDC* pDC, RECT rect, double dPercent, COLORREF crBar, COLORREF crBack, const char* pszText,
                          COLORREF crText, double dMark, COLORREF crMark);
    // The same at nDpi (0 counts as 96), whatever the scaling's switch.
    static void DrawGaugeForDpi(CDC* pDC, RECT rect, double dPercent, COLORREF crBar, COLORREF crBack,
                                const char* pszText, COLORREF crText, double dMark, COLORREF crMark, UINT nDpi);
    // The spacing callers leave between gauges they lay out; the drawing does
    // not use it. With a window: the spacing at that window's DPI.
    static int GetEdgeSpacing();
    static int GetEdgeSpacing(HWND hWnd);

private:
    static void DrawTextAndMark(CDC* pDC, RECT rect, const char* pszText, COLORREF crText, double dMark,
                                COLORREF crMark, UINT nDpi);
    // The DPI a context paints for.
    static UINT DpiOf(CDC* pDC);
    // The width of pRect times dFraction, truncated toward zero, held within
    // int. The drawing measures in 64 bits, which rectangles wider than an
    // int holds need.
    static int GetDelta(const RECT* pRect, double dFraction);
    // Moves all four edges inward by n; TRUE when the result is not empty.
    static BOOL Inset(RECT* pRect, int n);
};
