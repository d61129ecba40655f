// The time control with the Taiwan locale in code page 950: the designator
// (two double-byte characters) stands before the time. Clicks select the
// field under the pointer, digits shift into the hour, arrows walk and step
// (the 12-hour flip included), a typed double-byte character picks a
// designator and the spin steps; the text, the selected text and the values
// read back stay right. The selected text is read here from the edit's own
// positions, counted the way the edit itself reports its length. With the
// additions on, the separator and the delimiter move on from field to field
// and a whole time with its double-byte designator is pasted.
#include "designatorfirst.h"

#include "support/beeps.h"

#include <string>

using namespace dtctest;
using pelctest::AnsiOf;

namespace {

const std::wstring kAm = L"\x4E0A\x5348";  // morning
const std::wstring kPm = L"\x4E0B\x5348";  // afternoon

class Cp950Test : public DtcTest {
protected:
    void SetUp() override
    {
        DtcTest::SetUp();
        dlg.m_time.TimeInitByLocale(0x0404);
        pelctest::PumpUntilIdle();
    }
};

TEST_F(Cp950Test, TheProcessRunsInCodePage950WithTheDesignatorFirst)
{
    ASSERT_EQ(GetACP(), 950u) << "run with LANG=zh_TW.UTF-8 (the locale must be generated)";
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(kPm) + " 01:05:09");
    // The rule learnt how this platform's edit counts, as the edit shows it.
    EXPECT_EQ(PelcAnsiEditCounting() == PelcEditCounting::Characters, pelctest::EditCountsCharacters(TimeEdit()));
}

// The designator is 4 bytes, the separator 1: the hour starts at byte 5, the
// minute at 8, the second at 11.
TEST_F(Cp950Test, ClicksTypingAndArrowsWorkOnWholeFields)
{
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 5, 1, "", L"", kPm + L" 01:05:09", L"01", 13, 5, 9},
        {13, 6, 1, "3", L"", kPm + L" 03:05:09", L"03", 15, 5, 9},
        {13, 5, 1, "2", L"", kPm + L" 12:05:09", L"12", 12, 5, 9},
        {13, 8, 1, "{D}", L"", kPm + L" 01:04:09", L"04", 13, 4, 9},
        {13, 11, 1, "59", L"", kPm + L" 01:05:59", L"59", 13, 5, 59},
        {11, 0, 2, "{R}{U}", L"", kPm + L" 12:05:09", L"12", 12, 5, 9},
        {12, 2, 2, "{R}{D}", L"", kAm + L" 11:05:09", L"11", 11, 5, 9},
        {13, 0, 2, "{U}", L"", kAm + L" 01:05:09", kAm, 1, 5, 9},
        {13, 2, 2, "{R}{R}{R}{R}{L}", L"", kPm + L" 01:05:09", L"05", 13, 5, 9},
        {13, 0, 2, "", L"\x4E0A", kAm + L" 01:05:09", kAm, 1, 5, 9},  // the first character of the morning
        {1, 0, 2, "", L"\x5348", kAm + L" 01:05:09", kAm, 1, 5, 9},   // in both: the morning comes first
        {1, 0, 2, "", L"X", kAm + L" 01:05:09", kAm, 1, 5, 9},
        {13, 11, 1, "{L}{L}{L}{L}", L"", kPm + L" 01:05:09", kPm, 13, 5, 9},
    });
}

TEST_F(Cp950Test, TheSpinStepsTheSelectedFieldAndLeavingKeepsTheValue)
{
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    ClickChar(TimeEdit(), 8);
    ClickSpin(TimeSpin(), true);
    EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(kPm + L" 01:06:09"));
    EXPECT_EQ(pelctest::SelectedBytesText(TimeEdit()), "06");
    LeaveToOther();
    EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(kPm + L" 01:06:09"));
    EXPECT_EQ(dlg.m_time.GetHour(), 13);
    EXPECT_EQ(dlg.m_time.GetMinute(), 6);
}

// The separator after the designator and the delimiters move on; the first
// character of a designator still picks it, and the last field stays.
TEST_F(Cp950Test, TheSeparatorAndTheDelimiterMoveOnPastADoubleByteDesignator)
{
    dlg.m_time.EnableDelimMove(TRUE);
    dlg.m_time.EnableTypeOver(FALSE);  // the rows show digits shifting while the delimiter moves on
    PlayDesignatorFirstCases(dlg.m_time, TimeEdit(), {
        {13, 0, 2, " ", L"", kPm + L" 01:05:09", L"01", 13, 5, 9},
        {13, 2, 2, " :", L"", kPm + L" 01:05:09", L"05", 13, 5, 9},
        {13, 5, 1, ":", L"", kPm + L" 01:05:09", L"05", 13, 5, 9},
        {13, 5, 1, "3:7:", L"", kPm + L" 03:57:09", L"09", 15, 57, 9},  // digits shift into each field
        {13, 11, 1, ":", L"", kPm + L" 01:05:09", L"09", 13, 5, 9},
        {13, 0, 2, "", L"\x4E0A", kAm + L" 01:05:09", kAm, 1, 5, 9},
        {13, 0, 2, "/", L"", kPm + L" 01:05:09", kPm, 13, 5, 9},  // no boundary: nothing changes
    });
}

TEST_F(Cp950Test, AWholeTimeWithItsDoubleByteDesignatorIsPastedAndAnythingElseRefused)
{
    const std::string pm = AnsiOf(kPm);
    struct Case {
        int clickAt;
        std::string pasted;
        std::wstring text;
        size_t beeps;
    };
    const Case cases[] = {
        {5, AnsiOf(kAm + L" 03:04:05"), kAm + L" 03:04:05", 0},
        {5, AnsiOf(kAm + L" 3:4:5"), kAm + L" 03:04:05", 0},
        {0, AnsiOf(kPm + L" 11:59:00\r\n"), kPm + L" 11:59:00", 0},
        {5, AnsiOf(L"03:04:05 " + kAm), kPm + L" 01:05:09", 1},  // the designator on the wrong side
        {5, AnsiOf(kAm + L" 13:04:05"), kPm + L" 01:05:09", 1},  // no 12-hour hour
        {5, "AM 03:04:05", kPm + L" 01:05:09", 1},
        {5, pm.substr(0, pm.size() - 1) + " 03:04:05", kPm + L" 01:05:09", 1},  // a lead byte alone
        {5, AnsiOf(L"03:04:05"), kPm + L" 01:05:09", 1},                         // no designator
        {0, AnsiOf(kAm), kAm + L" 01:05:09", 0},  // a designator into its field
    };
    dlg.m_time.EnablePaste(TRUE);
    for (const Case& c : cases) {
        pelctest::BeepCounter beeps;
        ASSERT_TRUE(beeps.Hooked());
        ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
        ClickChar(TimeEdit(), c.clickAt, c.clickAt == 0 ? 2 : 1);
        Paste(TimeEdit(), c.pasted, c.clickAt == 0);
        EXPECT_EQ(TextOf(TimeEdit()), AnsiOf(c.text)) << "pasted " << c.pasted;
        EXPECT_EQ(beeps.Beeps().size(), c.beeps) << "pasted " << c.pasted;
    }
}

}  // namespace
