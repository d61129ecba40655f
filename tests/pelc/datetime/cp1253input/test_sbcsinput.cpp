// The time control under code page 1253: a Greek designator is made of
// single-byte characters above 0x7F, each one position and one cell, so
// clicks on it, the fields around it and typing into it work byte by byte.
#include "dtcdialog.h"

#include "pelc/datetime/pelcdtfld_parse.h"

using namespace dtctest;

namespace {

using SbcsInputTest = DtcTest;

const LCID kElGr = 0x0408;

TEST_F(SbcsInputTest, GreekDesignatorsAreOnePositionPerByte)
{
    ASSERT_EQ(GetACP(), 1253u) << "run with LANG=el_GR.UTF-8 (the locale must be generated)";
    dlg.m_time.TimeInitByLocale(kElGr);
    const PelcTimeSettings& s = dlg.m_time.GetImp()->m_pEdit->Settings();
    if (s.clock != PELC_CLOCK_12)
        GTEST_SKIP() << "this Wine gives Greek a 24-hour clock";
    ASSERT_TRUE(static_cast<unsigned char>(s.pmText[0]) >= 0x80) << "a Greek designator";
    ASSERT_TRUE(dlg.m_time.SetTime(13, 5, 9));
    const std::string text = TextOf(TimeEdit());
    const int designator = GetTimeFieldPosition(PELC_TIME_FIELD_DESIGNATOR, s);
    int start = 0, end = 0;
    ASSERT_TRUE(PelcFieldSpanAt(text, designator, PelcTimeFieldLayout(s, PelcAnsiLeadBytes()), &start, &end));
    ASSERT_EQ(text.substr(start, end - start), s.pmText);
    for (int at = start; at < end; ++at) {
        EXPECT_EQ(PelcCharBytes(text, at, PelcAnsiLeadBytes()), 1) << "byte " << at;
        ClickChar(TimeEdit(), at);
        EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(start, end)) << "click on byte " << at;
    }
    // The designator toggles; the hour after a designator-first layout or
    // before it is still found where it is.
    ClickChar(TimeEdit(), start);
    pelctest::PressKey(VK_UP);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(dlg.m_time.GetHour(), 1);
    ClickChar(TimeEdit(), end - 1);
    pelctest::PressKey(VK_LEFT);
    pelctest::PumpUntilIdle();
    const int second = GetTimeFieldPosition(PELC_TIME_FIELD_SECOND, s);
    ASSERT_TRUE(PelcFieldSpanAt(text, second, PelcTimeFieldLayout(s, PelcAnsiLeadBytes()), &start, &end));
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(start, end));
}

}  // namespace
