// PelxUtility::CvtScreenCoords: the coordinate form of saved layouts.
//
// A saved layout keeps positions relative to the top-left corner of the
// primary monitor's work area (the screen without the task bar), so that a bar
// saved at the left edge of the work area comes back at that edge on a screen
// whose task bar sits elsewhere. Saving subtracts the work area's origin,
// restoring adds it back: the same integers both ways, so the two directions
// are exact inverses whenever the work area has not moved in between.
#include "pelc/frame/sibling/pelxutil.h"

namespace {
POINT WorkAreaOrigin()
{
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return POINT{0, 0};
    return POINT{work.left, work.top};
}

// Shifts by the origin, saturating at the ends of the LONG range instead of overflowing.
LONG Shift(LONG value, LONG by, bool bSave)
{
    long long r = bSave ? static_cast<long long>(value) - by : static_cast<long long>(value) + by;
    if (r > 0x7FFFFFFFLL)
        return 0x7FFFFFFF;
    if (r < -0x80000000LL)
        return static_cast<LONG>(-0x7FFFFFFF - 1);
    return static_cast<LONG>(r);
}
}  // namespace

void PelxUtility::CvtScreenCoords(POINT* p, BOOL bSave)
{
    if (p == nullptr)
        return;
    const POINT origin = WorkAreaOrigin();
    p->x = Shift(p->x, origin.x, bSave != FALSE);
    p->y = Shift(p->y, origin.y, bSave != FALSE);
}

void PelxUtility::CvtScreenCoords(RECT* r, BOOL bSave)
{
    if (r == nullptr)
        return;
    const POINT origin = WorkAreaOrigin();
    r->left = Shift(r->left, origin.x, bSave != FALSE);
    r->top = Shift(r->top, origin.y, bSave != FALSE);
    r->right = Shift(r->right, origin.x, bSave != FALSE);
    r->bottom = Shift(r->bottom, origin.y, bSave != FALSE);
}
