// The opt-in additions of the date and time controls under real input, each
// switched on by its own call: the delimiter key moving on to the next field
// (and, with the addition off, typed delimiters changing nothing).
#include "dtcdialog.h"

using namespace dtctest;

namespace {

using ExtrasTest = DtcTest;

TEST_F(ExtrasTest, TypingTheDelimiterMovesToTheNextDateField)
{
    struct Case {
        bool on;
        int order;
        int clickAt;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {false, 0, 0, "/", "02/05/1997", {0, 2}},          // off: the delimiter changes nothing
        {true, 0, 0, "/", "02/05/1997", {3, 5}},
        {true, 0, 0, "//", "02/05/1997", {6, 10}},
        {true, 0, 0, "///", "02/05/1997", {6, 10}},        // the last field stays selected
        {true, 0, 0, "3/7/2024", "03/07/2024", {6, 10}},   // a whole date typed as it is written
        {true, 1, 0, "7/3/2024", "07/03/2024", {6, 10}},
        {true, 2, 0, "2024/3/7", "2024/03/07", {8, 10}},
        {true, 0, 0, "-x", "02/05/1997", {0, 2}},          // other characters still change nothing
    };
    for (const Case& c : cases) {
        dlg.m_date.EnableDelimMove(c.on);
        dlg.m_date.SetFormat(c.order);
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), c.clickAt);
        Keys(c.keys);
        EXPECT_EQ(TextOf(DateEdit()), c.text) << "on " << c.on << " keys " << c.keys;
        EXPECT_EQ(SelOf(DateEdit()), c.sel) << "on " << c.on << " keys " << c.keys;
    }
    dlg.m_date.EnableDelimMove(TRUE);
    dlg.m_date.SetFormat(0);
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ClickChar(DateEdit(), 0);
    Keys("12/31/1999");
    EXPECT_EQ(dlg.m_date.GetYear(), 1999);
    EXPECT_EQ(dlg.m_date.GetMonth(), 12);
    EXPECT_EQ(dlg.m_date.GetDay(), 31);
}

TEST_F(ExtrasTest, ADelimiterOfTheLocaleMovesOnToo)
{
    dlg.m_date.DateInitByLocale(0x0407);  // de-DE: day.month.year
    dlg.m_date.EnableDelimMove(TRUE);
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ClickChar(DateEdit(), 0);
    Keys("7.3.");
    EXPECT_EQ(TextOf(DateEdit()), "07.03.1997");
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(6, 10));
    Keys("/");  // another locale's delimiter is no boundary here
    EXPECT_EQ(SelOf(DateEdit()), std::make_pair(6, 10));
}

TEST_F(ExtrasTest, TheTimeDelimiterAndSeparatorMoveToTheNextTimeField)
{
    struct Case {
        bool on;
        int clock;
        const char* keys;
        const char* text;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {false, PELC_CLOCK_12, ":", "01:05:09 PM", {0, 2}},
        {true, PELC_CLOCK_12, ":", "01:05:09 PM", {3, 5}},
        {true, PELC_CLOCK_12, ":: ", "01:05:09 PM", {9, 11}},   // the separator moves onto the designator
        {true, PELC_CLOCK_12, "0:3:1 A", "10:53:01 AM", {9, 11}},  // digits shift into each field
        {true, PELC_CLOCK_24, "23:9:", "23:59:09", {6, 8}},
        {true, PELC_CLOCK_24, "::::", "13:05:09", {6, 8}},
    };
    for (const Case& c : cases) {
        dlg.m_time.EnableDelimMove(c.on);
        dlg.m_time.SetFormat(c.clock);
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        ClickChar(TimeEdit(), 0);
        Keys(c.keys);
        EXPECT_EQ(TextOf(TimeEdit()), c.text) << "on " << c.on << " keys " << c.keys;
        EXPECT_EQ(SelOf(TimeEdit()), c.sel) << "on " << c.on << " keys " << c.keys;
    }
}

}  // namespace
