// CRect, CPoint and CSize: the operators that layout code leans on.
// Covers: offsets by point and size, inflate/deflate by rectangle, intersection
// and union (empty results), normalisation, the half-open edges of PtInRect,
// TopLeft/BottomRight as writable views, and the signed lParam unpacking.
#include <afx.h>
#include <gtest/gtest.h>

namespace {

// The lambdas capture nothing, so they convert to the plain function pointer, and a row's
// rectangle is not built until the test calls make.
struct RectCase {
    const char* what;
    CRect (*make)();
    CRect expected;
};

// Inflating and deflating by a rectangle treat its four members as separate margins. For
// (10,10,20,20) and (1,2,3,4), inflating gives 10-1, 10-2, 20+3, 20+4, which is (9,8,23,24);
// deflating moves the same edges inwards to (11,12,17,16).
const RectCase kRectCases[] = {
    {"offset by point", [] { return CRect(1, 2, 11, 22) + CPoint(5, -2); }, CRect(6, 0, 16, 20)},
    {"offset by size", [] { return CRect(1, 2, 11, 22) - CSize(1, 2); }, CRect(0, 0, 10, 20)},
    {"inflate by rect", [] { CRect r(10, 10, 20, 20); r += CRect(1, 2, 3, 4); return r; }, CRect(9, 8, 23, 24)},
    {"deflate by rect", [] { CRect r(10, 10, 20, 20); r -= CRect(1, 2, 3, 4); return r; }, CRect(11, 12, 17, 16)},
    {"deflate both axes", [] { CRect r(0, 0, 10, 10); r.DeflateRect(2, 3); return r; }, CRect(2, 3, 8, 7)},
    {"intersection", [] { return CRect(0, 0, 10, 10) & CRect(5, 5, 20, 20); }, CRect(5, 5, 10, 10)},
    {"disjoint intersection is empty", [] { return CRect(0, 0, 10, 10) & CRect(20, 20, 30, 30); }, CRect(0, 0, 0, 0)},
    {"union", [] { return CRect(0, 0, 10, 10) | CRect(5, 5, 20, 30); }, CRect(0, 0, 20, 30)},
    {"union ignores empty", [] { return CRect(5, 5, 5, 5) | CRect(1, 2, 3, 4); }, CRect(1, 2, 3, 4)},
    {"and-assign", [] { CRect r(0, 0, 10, 10); r &= CRect(-5, 2, 4, 30); return r; }, CRect(0, 2, 4, 10)},
    {"or-assign", [] { CRect r(0, 0, 10, 10); r |= CRect(-5, 2, 4, 30); return r; }, CRect(-5, 0, 10, 30)},
    {"normalize", [] { CRect r(10, 20, 0, 5); r.NormalizeRect(); return r; }, CRect(0, 5, 10, 20)},
    {"point plus size", [] { return CRect(CPoint(3, 4), CSize(10, 20)); }, CRect(3, 4, 13, 24)},
    {"move keeps size", [] { CRect r(1, 1, 4, 6); r.MoveToXY(10, 20); return r; }, CRect(10, 20, 13, 25)},
    {"bottom-right view writes", [] { CRect r(1, 1, 4, 6); r.BottomRight() = CPoint(9, 9); return r; }, CRect(1, 1, 9, 9)},
};

TEST(GdiTypes, RectOperatorsTable)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing rows, and the
    // row's text tells them apart.
    for (const RectCase& c : kRectCases) {
        CRect got = c.make();
        EXPECT_EQ(got, c.expected) << c.what << ": got (" << got.left << "," << got.top << "," << got.right
                                   << "," << got.bottom << ")";
    }
}

TEST(GdiTypes, RectAttributes)
{
    CRect r(2, 3, 12, 8);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 5);
    EXPECT_EQ(r.Size(), CSize(10, 5));
    // The centre uses integer division: x is (2+12)/2 = 7, and y is (3+8)/2 = 5.5, cut to 5.
    EXPECT_EQ(r.CenterPoint(), CPoint(7, 5));
    EXPECT_EQ(r.TopLeft(), CPoint(2, 3));
    EXPECT_TRUE(r.PtInRect(CPoint(2, 3)));
    EXPECT_FALSE(r.PtInRect(CPoint(12, 3))) << "the right edge is outside";
    EXPECT_FALSE(r.PtInRect(CPoint(2, 8))) << "the bottom edge is outside";
    EXPECT_FALSE(r.IsRectEmpty());
    // Zero width is enough to be empty, even with a height of 4. Null is the stricter test, with
    // all four coordinates zero, so the same rectangle is not null below.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(9, 0, 5, 9).IsRectEmpty()) << "an inverted rectangle has no area";
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());

    CRect joined;
    // A failed intersection still writes its target, leaving it empty. The union then overwrites
    // the same object and also covers the gap between the two squares.
    EXPECT_FALSE(joined.IntersectRect(CRect(0, 0, 2, 2), CRect(3, 3, 4, 4)));
    EXPECT_TRUE(joined.IsRectEmpty());
    EXPECT_TRUE(joined.UnionRect(CRect(0, 0, 2, 2), CRect(3, 3, 4, 4)));
    EXPECT_EQ(joined, CRect(0, 0, 4, 4));
}

TEST(GdiTypes, PointAndSize)
{
    CPoint a(5, 7);
    CPoint b(2, 10);
    EXPECT_EQ(a - b, CSize(3, -3)) << "two points differ by a size";
    EXPECT_EQ(a + CSize(1, 1), CPoint(6, 8));
    EXPECT_EQ(-a, CPoint(-5, -7));
    // Steps from (5,7) to (6,8) by a point, then to (4,6) by a size, so both operand types are
    // exercised in place.
    a += CPoint(1, 1);
    a -= CSize(2, 2);
    EXPECT_EQ(a, CPoint(4, 6));
    EXPECT_NE(a, b);

    // Mouse messages pack signed 16-bit coordinates.
    CPoint fromLParam(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-3), 40)));
    // The low word holds 0xFFFD. It has to be sign-extended to give -3; read as unsigned it would
    // be 65533.
    EXPECT_EQ(fromLParam, CPoint(-3, 40));
    EXPECT_EQ(CSize(2, 3) + CSize(4, 5), CSize(6, 8));
}

}  // namespace
