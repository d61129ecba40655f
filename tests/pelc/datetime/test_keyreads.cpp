// What one handled key costs the editors: each typed digit, arrow and step
// reads the editor's text and selection once, however many field rules it
// applies (the 12-hour flip included).
#include "dtcdialog.h"

#include <cstdio>
#include <map>

using namespace dtctest;

namespace {

using KeyReadsTest = DtcTest;

struct Reads {
    int text = 0;       // WM_GETTEXT and WM_GETTEXTLENGTH
    int selection = 0;  // EM_GETSEL
    int all = 0;        // every message the editor received
};

// Plays a key script with a recorder on the editor and counts its reads.
Reads ReadsOf(HWND edit, const std::string& keys)
{
    pelctest::MessageRecorder recorder;
    EXPECT_TRUE(recorder.Attach(edit));
    Keys(keys);
    Reads r;
    for (const pelctest::RecordedMessage& m : recorder.All()) {
        ++r.all;
        if (m.message == WM_GETTEXT || m.message == WM_GETTEXTLENGTH)
            ++r.text;
        else if (m.message == EM_GETSEL)
            ++r.selection;
    }
    return r;
}

TEST_F(KeyReadsTest, EachKeyReadsTheTextAndTheSelectionOnce)
{
    struct Case {
        bool date;
        int clickAt;
        const char* key;
    };
    const Case cases[] = {
        {true, 0, "1"},     {true, 6, "2"},     {true, 3, "{U}"}, {true, 3, "{D}"},
        {true, 3, "{R}"},   {true, 3, "{L}"},   {false, 0, "3"},  {false, 3, "{U}"},
        {false, 0, "{R}"},  {false, 9, "P"},    {false, 9, "{U}"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ASSERT_TRUE(dlg.m_time.SetTime(11, 5, 9));
        const HWND edit = c.date ? DateEdit() : TimeEdit();
        ClickChar(edit, c.clickAt);
        const Reads r = ReadsOf(edit, c.key);
        std::printf("%s %s: %d messages, %d text reads, %d selection reads\n", c.date ? "date" : "time", c.key, r.all,
                    r.text, r.selection);
        EXPECT_EQ(r.text, 1) << (c.date ? "date " : "time ") << c.key;
        EXPECT_EQ(r.selection, 1) << (c.date ? "date " : "time ") << c.key;
    }
}

// Up on the hour 11 flips the designator too: still one read of each.
TEST_F(KeyReadsTest, TheTwelveHourFlipReadsOnce)
{
    ASSERT_TRUE(dlg.m_time.SetTime(11, 5, 9));
    ClickChar(TimeEdit(), 0);
    const Reads r = ReadsOf(TimeEdit(), "{U}");
    EXPECT_EQ(TextOf(TimeEdit()), "12:05:09 PM");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
    EXPECT_EQ(r.text, 1);
    EXPECT_EQ(r.selection, 1);
}

}  // namespace
