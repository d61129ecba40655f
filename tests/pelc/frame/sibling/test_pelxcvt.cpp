// PelxUtility::CvtScreenCoords: saved layouts are relative to the primary
// work area's origin, and restoring is the exact inverse of saving.
#include <pelc.h>

#include <gtest/gtest.h>

namespace {

// Moves the primary work area for one test and puts it back afterwards.
class WorkAreaTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_saved, 0)); }
    void TearDown() override { SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_saved, 0); }
    bool MoveWorkArea(RECT r)
    {
        RECT now{};
        return SystemParametersInfoA(SPI_SETWORKAREA, 0, &r, 0) && SystemParametersInfoA(SPI_GETWORKAREA, 0, &now, 0) &&
               EqualRect(&now, &r);
    }
    RECT m_saved{};
};

}  // namespace

TEST_F(WorkAreaTest, SavedFormIsRelativeToTheWorkAreaAndRestoresExactly)
{
    if (!MoveWorkArea(RECT{100, 40, 900, 700}))
        GTEST_SKIP() << "this platform does not let a program move the work area";
    struct Case {
        POINT screen;
        POINT saved;
    };
    const Case points[] = {
        {{100, 40}, {0, 0}},     {{0, 0}, {-100, -40}}, {{350, 260}, {250, 220}},
        {{-1600, 5}, {-1700, -35}},  // a monitor left of the primary one
    };
    for (const Case& c : points) {
        POINT p = c.screen;
        PelxUtility::CvtScreenCoords(&p, TRUE);
        EXPECT_EQ(p.x, c.saved.x);
        EXPECT_EQ(p.y, c.saved.y);
        PelxUtility::CvtScreenCoords(&p, FALSE);
        EXPECT_EQ(p.x, c.screen.x);
        EXPECT_EQ(p.y, c.screen.y);
    }
    RECT r{120, 60, 320, 90};
    PelxUtility::CvtScreenCoords(&r, TRUE);
    const RECT savedRect{20, 20, 220, 50};
    EXPECT_TRUE(EqualRect(&r, &savedRect));
    PelxUtility::CvtScreenCoords(&r, FALSE);
    const RECT back{120, 60, 320, 90};
    EXPECT_TRUE(EqualRect(&r, &back));
}

TEST(CvtScreenCoords, RoundTripsOnTheCurrentScreen)
{
    const POINT points[] = {{0, 0}, {5, 7}, {-300, 1200}, {1279, 1023}, {-100000, 100000}};
    for (POINT original : points) {
        POINT p = original;
        PelxUtility::CvtScreenCoords(&p, TRUE);
        PelxUtility::CvtScreenCoords(&p, FALSE);
        EXPECT_EQ(p.x, original.x);
        EXPECT_EQ(p.y, original.y);
        // Restoring first and saving afterwards is the identity as well.
        PelxUtility::CvtScreenCoords(&p, FALSE);
        PelxUtility::CvtScreenCoords(&p, TRUE);
        EXPECT_EQ(p.x, original.x);
        EXPECT_EQ(p.y, original.y);
    }
    // Null pointers are ignored.
    PelxUtility::CvtScreenCoords(static_cast<POINT*>(nullptr), TRUE);
    PelxUtility::CvtScreenCoords(static_cast<RECT*>(nullptr), FALSE);
}
