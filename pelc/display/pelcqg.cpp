// PelcQuickGauge: background, border, bar, text and mark, in that order.
#include "pelc/display/pelcqg.h"

#include <climits>
#include <cmath>

#include "afx/core/afxdiag.h"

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
    pDC->FrameRect(&rect, &border);

    RECT inner = rect;
    if (!Inset(&inner, kMargin))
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

    const RECT textAndMark = {rect.left + kMargin, rect.top, rect.right - kMargin, rect.bottom};
    DrawTextAndMark(pDC, textAndMark, pszText, crText, dMark, crMark);
}

void PelcQuickGauge::DrawTextAndMark(CDC* pDC, RECT rect, const char* pszText, COLORREF crText, double dMark,
                                     COLORREF crMark)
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
        RECT r = {rect.left + kMargin, rect.top, rect.right - kMargin, rect.bottom};
        pDC->DrawText(pszText, -1, &r, DT_SINGLELINE | DT_VCENTER);
    }

    // A negative mark, or one that is not a number, is no mark.
    if (dMark >= 0.0) {
        const long long x = static_cast<long long>(rect.left) + Span(&rect, dMark) - kMargin;
        const long long middle = (static_cast<long long>(rect.top) + rect.bottom) / 2;
        const POINT corners[3] = {
            {ClampToInt(x), rect.top},
            {ClampToInt(x + 6), rect.top},
            {ClampToInt(x + 3), ClampToInt(middle)},
        };
        pDC->Polygon(corners, 3);
    }

    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}
