// PelcQuickGauge: background, border, bar, text and mark, in that order.
#include "pelc/display/pelcqg.h"

#include <climits>
#include <cmath>

#include "afx/core/afxdiag.h"
#include "afx/win/afxdpi.h"

namespace {
constexpr const char* kSource = "pelcqg";
// Between the border and the bar, and between the gauge's edge and the text.
constexpr int kMargin = 3;

// Rectangles are measured in 64 bits: the difference of two ints, or an int
// moved by a few units, need not fit an int.
long long WidthOf(const RECT& r) { return static_cast<long long>(r.right) - r.left; }
long long HeightOf(const RECT& r) { return static_cast<long long>(r.bottom) - r.top; }

int ClampToInt(long long v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// A fraction as the warnings show it: in hundredths, rounded to the nearest,
// held within the range of the "%d" they are printed with.
int Hundredths(double fraction)
{
    const double v = std::nearbyint(fraction * 100.0);
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}
// The width of pRect times dFraction, truncated toward zero, in 64 bits: a
// rectangle may be wider than an int holds. Not a number has no width, and
// a fraction outside 0 to 1 (only an argument that bypassed the clamping) is
// held to what 64 bits hold before it is converted.
long long Span(const RECT* pRect, double dFraction)
{
    PELC_ASSERT(dFraction >= 0.0 && dFraction <= 1.0, kSource, 154);
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    double product = std::isnan(dFraction) ? 0.0 : std::trunc(static_cast<double>(WidthOf(*pRect)) * dFraction);
    if (product > kLimit)
        product = kLimit;
    if (product < -kLimit)
        product = -kLimit;
    const long long result = static_cast<long long>(product);
    PELC_ASSERT(result >= 0, kSource, 158);
    return result;
}
}  // namespace

PelcQuickGauge::PelcQuickGauge() = default;

PelcQuickGauge::~PelcQuickGauge() = default;

int PelcQuickGauge::GetEdgeSpacing() { return 12; }

int PelcQuickGauge::GetEdgeSpacing(HWND hWnd) { return AfxScaleForDpi(GetEdgeSpacing(), AfxGetDpiForWindow(hWnd)); }

UINT PelcQuickGauge::DpiOf(CDC* pDC)
{
    // A window's context is laid out for that window; any other (a memory
    // context, a printer's) for the system's DPI.
    const HDC hdc = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    return AfxGetDpiForWindow(hdc != nullptr ? ::WindowFromDC(hdc) : nullptr);
}

int PelcQuickGauge::GetDelta(const RECT* pRect, double dFraction) { return ClampToInt(Span(pRect, dFraction)); }

BOOL PelcQuickGauge::Inset(RECT* pRect, int n)
{
    const long long left = static_cast<long long>(pRect->left) + n;
    const long long top = static_cast<long long>(pRect->top) + n;
    const long long right = static_cast<long long>(pRect->right) - n;
    const long long bottom = static_cast<long long>(pRect->bottom) - n;
    pRect->left = ClampToInt(left);
    pRect->top = ClampToInt(top);
    pRect->right = ClampToInt(right);
    pRect->bottom = ClampToInt(bottom);
    return left < right && top < bottom;
}

void PelcQuickGauge::DrawGauge(CDC* pDC, RECT rect, double dPercent, COLORREF crBar, COLORREF crBack,
                               const char* pszText, COLORREF crText, double dMark, COLORREF crMark)
{
    if (WidthOf(rect) <= 0 || HeightOf(rect) <= 0)
        return;
    PELC_ASSERT(pDC != nullptr, kSource, 273);
    if (pDC == nullptr)
        return;
    DrawGaugeForDpi(pDC, rect, dPercent, crBar, crBack, pszText, crText, dMark, crMark, DpiOf(pDC));
}

void PelcQuickGauge::DrawGaugeForDpi(CDC* pDC, RECT rect, double dPercent, COLORREF crBar, COLORREF crBack,
                                     const char* pszText, COLORREF crText, double dMark, COLORREF crMark, UINT nDpi)
{
    if (WidthOf(rect) <= 0 || HeightOf(rect) <= 0)
        return;
    PELC_ASSERT(pDC != nullptr, kSource, 273);
    if (pDC == nullptr)
        return;
    if (nDpi == 0)
        nDpi = AFX_DEFAULT_DPI;
    const int margin = AfxScaleForDpi(kMargin, nDpi);

    // The placeholders read an int: the value goes in as hundredths.
    if (dPercent < 0.0) {
        QuoTrace("WARNING: PelcQuickGauge::DrawGauge() dPercent too small %d\n", Hundredths(dPercent));
        dPercent = 0.0;
    }
    if (dPercent > 1.0) {
        QuoTrace("WARNING: PelcQuickGauge::DrawGauge() dPercent too big %d\n", Hundredths(dPercent));
        dPercent = 1.0;
    }
    if (dMark > 1.0) {
        QuoTrace("WARNING: PelcQuickGauge::DrawGauge() dMark too big %d\n", Hundredths(dMark));
        dMark = 1.0;
    }

    // The three brushes of the call, deleted when it returns.
    CBrush back(crBack);
    CBrush border(RGB(0, 0, 0));
    pDC->FillRect(&rect, &back);
    // The border is one pixel at 96 DPI, as many as that pixel covers at others.
    RECT edge = rect;
    for (int i = 0, n = AfxScaleForDpi(1, nDpi); i < n; ++i) {
        pDC->FrameRect(&edge, &border);
        if (!Inset(&edge, 1))
            break;
    }

    RECT inner = rect;
    if (!Inset(&inner, margin))
        return;

    // Not a number draws no bar.
    if (!std::isnan(dPercent)) {
        const long long delta = Span(&inner, dPercent);
        if (delta > 0) {
            CBrush bar(crBar);
            const RECT filled = {inner.left, inner.top, ClampToInt(inner.left + delta), inner.bottom};
            pDC->FillRect(&filled, &bar);
        }
    }

    const RECT textAndMark = {ClampToInt(static_cast<long long>(rect.left) + margin), rect.top,
                              ClampToInt(static_cast<long long>(rect.right) - margin), rect.bottom};
    DrawTextAndMark(pDC, textAndMark, pszText, crText, dMark, crMark, nDpi);
}

void PelcQuickGauge::DrawTextAndMark(CDC* pDC, RECT rect, const char* pszText, COLORREF crText, double dMark,
                                     COLORREF crMark, UINT nDpi)
{
    (void)crMark;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    PELC_ASSERT(pDC != nullptr, kSource, 195);
    if (pDC == nullptr)
        return;

    const COLORREF oldText = pDC->GetTextColor();
    const int oldMode = pDC->GetBkMode();

    if (pszText != nullptr) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(crText);
        const int margin = AfxScaleForDpi(kMargin, nDpi);
        RECT r = {ClampToInt(static_cast<long long>(rect.left) + margin), rect.top,
                  ClampToInt(static_cast<long long>(rect.right) - margin), rect.bottom};
        pDC->DrawText(pszText, -1, &r, DT_SINGLELINE | DT_VCENTER);
    }

    // A negative mark, or one that is not a number, is no mark.
    if (dMark >= 0.0) {
        // The mark is 6 pixels wide at 96 DPI, its tip in the middle.
        const int half = AfxScaleForDpi(3, nDpi);
        const long long x = static_cast<long long>(rect.left) + Span(&rect, dMark) - half;
        const long long middle = (static_cast<long long>(rect.top) + rect.bottom) / 2;
        const POINT corners[3] = {
            {ClampToInt(x), rect.top},
            {ClampToInt(x + 2 * half), rect.top},
            {ClampToInt(x + half), ClampToInt(middle)},
        };
        pDC->Polygon(corners, 3);
    }

    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}
