// CSize, CPoint and CRect: the Win32 SIZE, POINT and RECT with their usual operators.
#pragma once
#include "afx/afxapi.h"

// Gives the Win32 geometry structs value semantics: each class derives publicly from its struct
// and adds no data members or virtual functions, so an object keeps the struct's layout and can be
// handed to the API directly. Plain arithmetic is done on the fields inline, while much of the
// rectangle work is passed to the user32 functions of the same name. The three types refer to one
// another in their operators, so they are declared first, and the bodies that need a later class
// complete come after the last one. Rectangles are stored as given and may be inverted until
// NormalizeRect is called.
class CSize;
class CPoint;
class CRect;

class CSize : public SIZE {
public:
    // construction
    CSize() noexcept { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) noexcept { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) noexcept { cx = initSize.cx; cy = initSize.cy; }
    // Explicit, so that a POINT is not silently accepted where a CSize is expected.
    explicit CSize(POINT initPt) noexcept { cx = initPt.x; cy = initPt.y; }
    // The low word is cx, the high word cy, as in a packed lParam.
    explicit CSize(DWORD dwSize) noexcept
    {
        // The cast to short extends the sign of each 16-bit half, so 0xFFFE0005 gives cx = 5 and
        // cy = -2. Without it, the high word would read as 65534.
        cx = static_cast<short>(LOWORD(dwSize));
        cy = static_cast<short>(HIWORD(dwSize));
    }

    // operations
    bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    // Only declared here, because CPoint and CRect are still incomplete at this point; the bodies
    // follow CRect.
    inline CPoint operator+(POINT point) const noexcept;
    inline CPoint operator-(POINT point) const noexcept;
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

// The operand's type decides the result: a point plus or minus a SIZE is a point, while a point
// minus a POINT is a CSize.
class CPoint : public POINT {
public:
    // construction
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
    explicit CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
    // The low word is x, the high word y (signed), as in a mouse message's lParam.
    explicit CPoint(LPARAM dwPoint) noexcept
    {
        // Only the low 32 bits count, even where LPARAM has 64. The signed halves matter on
        // monitors left of or above the primary one, where coordinates are negative: 0xFFF60014
        // gives x = 20, y = -10.
        x = static_cast<short>(LOWORD(dwPoint));
        y = static_cast<short>(HIWORD(dwPoint));
    }

    // operations
    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { x += size.cx; y += size.cy; }
    void operator-=(SIZE size) noexcept { x -= size.cx; y -= size.cy; }
    void operator+=(POINT point) noexcept { x += point.x; y += point.y; }
    void operator-=(POINT point) noexcept { x -= point.x; y -= point.y; }

    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is the size between them.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

// Edges are kept as left, top, right and bottom, so moving a rectangle must change two edges per
// axis, and changing a single edge resizes it.
class CRect : public RECT {
public:
    // construction
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    CRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    // The far corner is computed from the size: point (10, 20) with size (30, 40) gives (10, 20,
    // 40, 60).
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x; top = point.y; right = point.x + size.cx; bottom = point.y + size.cy;
    }
    // The corners are taken as they stand; if they come in the wrong order, the rectangle is
    // inverted until NormalizeRect is called.
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }
    CRect(const CRect& srcRect) noexcept = default;
    CRect& operator=(const CRect& srcRect) noexcept = default;
    // Takes a plain RECT and returns nothing, so unlike the CRect assignment above it cannot be
    // chained.
    void operator=(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }

    // attributes
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    // Signed like Width and Height: an inverted rectangle such as (30, 0, 10, 5) yields cx = -20.
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // TopLeft and BottomRight are views into the rectangle itself, so they can be assigned.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    // The cast relies on right and bottom lying next to each other as x and y do in a POINT, and
    // on CPoint adding no data. Writing through the reference moves this corner only, so the size
    // changes.
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Lets a CRect be passed without & where the API wants a rectangle pointer. It points at this
    // object, so it must not outlive it, and a const rectangle offers only the read-only form.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty: no area (width or height not positive). Null: all four coordinates zero.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty but not null.
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The right and bottom edges are outside, as for every Win32 rectangle.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }

    // operations
    void SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    // Compares the four edges, so two empty rectangles at different positions are not equal.
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    // Each amount is applied on both sides, so the width grows by 2 * x: (10, 10, 20, 20) inflated
    // by (2, 3) becomes (8, 7, 22, 23).
    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { ::InflateRect(this, size.cx, size.cy); }
    // The argument is read as four margins, one per edge, and not as an area.
    void InflateRect(LPCRECT lpRect) noexcept
    {
        left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l; top -= t; right += r; bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { ::InflateRect(this, -size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom;
    }
    // Nothing stops the edges from crossing: (0, 0, 10, 10) deflated by 6 on the left and right
    // becomes (6, 0, 4, 10), with width -2.
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l; top += t; right -= r; bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { ::OffsetRect(this, size.cx, size.cy); }
    // The right edge must be set first, since Width() still needs the old left. For edges 10 and
    // 30, MoveToX(5) sets right = 20 + 5 = 25, then left = 5.
    void MoveToX(int x) noexcept { right = Width() + x; left = x; }
    void MoveToY(int y) noexcept { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

    // Swaps the edges where needed so that left <= right and top <= bottom.
    void NormalizeRect() noexcept
    {
        // Each axis is handled by itself: (30, 5, 10, 25) becomes (10, 5, 30, 25). An inverted
        // rectangle counts as empty, so normalize before hit tests or intersections.
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // Both answer FALSE and leave an empty rectangle when the result has no area.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
    // The result is the smallest rectangle around both, including any gap between them; an empty
    // source is ignored.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    // The result must be a rectangle, so the second one is cut away only where it spans the first
    // fully in one direction. From (0, 0, 10, 10), taking (6, 0, 10, 10) leaves (0, 0, 6, 10), but
    // taking (6, 6, 10, 10) leaves it unchanged.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    bool operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect) != FALSE; }
    bool operator!=(const RECT& rect) const noexcept { return !(*this == rect); }
    // In the operators below, a POINT or SIZE moves the rectangle, while a rectangle pointer
    // supplies margins that move its edges outward for + and inward for -.
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    // The BOOL result is dropped: when the two do not overlap, this rectangle simply becomes all
    // zero.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    // The binary operators work on a copy or a fresh rectangle, leaving both operands as they
    // were.
    CRect operator+(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(pt); return r; }
    CRect operator-(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size); return r; }
    CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(LPCRECT lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(LPCRECT lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
    CRect operator&(const RECT& rect2) const noexcept { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const noexcept { CRect r; ::UnionRect(&r, this, &rect2); return r; }
};

inline CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
// The rectangle is what moves, by the negated size: size (2, 3) minus (10, 10, 20, 20) gives (8,
// 7, 18, 17).
inline CRect CSize::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
