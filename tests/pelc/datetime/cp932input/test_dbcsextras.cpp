// The delimiter key and pasting, switched on, under code page 932 with a
// double-byte date delimiter: a Japanese user who chose the full-width
// solidus (0x81 0x5E) as the date separator in the regional settings. The
// delimiter moves on as a whole character only: a character sharing its lead
// byte (the full-width reverse solidus, 0x81 0x5F) or the ASCII solidus is
// no boundary (with typing over it commits no field), and a pasted date
// must use the delimiter itself. The setting is the user's own, in this
// test prefix, and is put back afterwards.
#include "dtcdialog.h"

#include "support/beeps.h"
#include "support/dbcstext.h"

#include <string>

using namespace dtctest;
using pelctest::AnsiOf;

namespace {

const std::wstring kSolidus = L"\xFF0F";         // 0x81 0x5E
const std::wstring kReverseSolidus = L"\xFF3C";  // 0x81 0x5F

class DoubleByteDelimiterTest : public DtcTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8 (the locale must be generated)";
        ASSERT_EQ(GetUserDefaultLCID(), 0x0411ul);
        ASSERT_GT(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, m_delimiter, sizeof m_delimiter), 0);
        ASSERT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, AnsiOf(kSolidus).c_str()));
        m_changed = true;
        DtcTest::SetUp();
        dlg.m_date.DateInitByLocale(0x0411);
        pelctest::PumpUntilIdle();
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ASSERT_EQ(TextOf(DateEdit()), AnsiOf(L"1997" + kSolidus + L"02" + kSolidus + L"05"));
    }
    void TearDown() override
    {
        DtcTest::TearDown();
        if (m_changed) {
            EXPECT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, m_delimiter));
        }
    }

    static std::wstring Date(const wchar_t* y, const wchar_t* m, const wchar_t* d, const std::wstring& delim = kSolidus)
    {
        return y + delim + m + delim + d;
    }

    char m_delimiter[100] = {};
    bool m_changed = false;
};

TEST_F(DoubleByteDelimiterTest, TheWholeDelimiterMovesOnAndACharacterSharingItsLeadByteDoesNot)
{
    struct Case {
        bool on;
        std::wstring typed;
        std::wstring text;
        std::wstring selected;
    };
    const Case cases[] = {
        {false, kSolidus, Date(L"1997", L"02", L"05"), L"1997"},  // off: the delimiter changes nothing
        {true, kSolidus, Date(L"1997", L"02", L"05"), L"02"},
        {true, kSolidus + kSolidus, Date(L"1997", L"02", L"05"), L"05"},
        {true, kSolidus + kSolidus + kSolidus, Date(L"1997", L"02", L"05"), L"05"},  // the last field stays
        {true, L"1998" + kSolidus + L"3" + kSolidus + L"7", Date(L"1998", L"03", L"07"), L"07"},
        {true, kReverseSolidus, Date(L"1997", L"02", L"05"), L"1997"},
        {true, kReverseSolidus + L"3", Date(L"9973", L"02", L"05"), L"9973"},  // no byte of it left behind
        {true, L"/", Date(L"1997", L"02", L"05"), L"1997"},
    };
    for (const Case& c : cases) {
        dlg.m_date.EnableDelimMove(c.on);
        dlg.m_date.EnableTypeOver(FALSE);  // digits shift, so a byte left behind would show
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), 0);
        pelctest::TypeUnicode(c.typed);
        EXPECT_EQ(TextOf(DateEdit()), AnsiOf(c.text)) << "on " << c.on << " case " << (&c - cases);
        EXPECT_EQ(pelctest::SelectedBytesText(DateEdit()), AnsiOf(c.selected)) << "on " << c.on << " case " << (&c - cases);
    }
    EXPECT_EQ(dlg.m_date.GetYear(), 1997);
}

TEST_F(DoubleByteDelimiterTest, APastedDateMustUseTheDoubleByteDelimiter)
{
    const std::string lead = AnsiOf(kSolidus).substr(0, 1);
    struct Case {
        std::string pasted;
        std::wstring text;
        size_t beeps;
    };
    const Case cases[] = {
        {AnsiOf(Date(L"2024", L"03", L"07")), Date(L"2024", L"03", L"07"), 0},
        {AnsiOf(Date(L"2024", L"3", L"7") + L"\r\n"), Date(L"2024", L"03", L"07"), 0},
        {AnsiOf(Date(L"2024", L"03", L"07", L"/")), Date(L"1997", L"02", L"05"), 1},
        {AnsiOf(Date(L"2024", L"03", L"07", kReverseSolidus)), Date(L"1997", L"02", L"05"), 1},
        {"2024" + lead + "03" + lead + "07", Date(L"1997", L"02", L"05"), 1},  // lead bytes alone
        {AnsiOf(Date(L"2023", L"02", L"29")), Date(L"1997", L"02", L"05"), 1},
        {"2024", Date(L"2024", L"02", L"05"), 0},  // digits alone into the year, as typed
    };
    dlg.m_date.EnablePaste(TRUE);
    for (const Case& c : cases) {
        pelctest::BeepCounter beeps;
        ASSERT_TRUE(beeps.Hooked());
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), 0);
        Paste(DateEdit(), c.pasted, false);
        EXPECT_EQ(TextOf(DateEdit()), AnsiOf(c.text)) << "case " << (&c - cases);
        EXPECT_EQ(beeps.Beeps().size(), c.beeps) << "case " << (&c - cases);
    }
}

// Typing over with the double-byte delimiter: the whole delimiter commits a
// field (a two-digit year comes into the window then), a character sharing
// its lead byte commits nothing and types nothing.
TEST_F(DoubleByteDelimiterTest, TheWholeDelimiterCommitsAFieldTypedOver)
{
    struct Case {
        std::wstring typed;
        std::wstring text;  // once the editor is left
    };
    const Case cases[] = {
        {L"19" + kSolidus + L"3" + kSolidus + L"1", Date(L"2019", L"03", L"01")},
        {L"2024" + kSolidus + L"12" + kSolidus + L"31", Date(L"2024", L"12", L"31")},
        {L"97" + kSolidus + L"2", Date(L"1997", L"02", L"05")},
        {L"5" + kReverseSolidus + L"3", Date(L"1953", L"02", L"05")},  // no boundary: 53 is one year
    };
    dlg.m_date.EnableDelimMove(TRUE);
    dlg.m_date.EnableTypeOver(TRUE);
    for (const Case& c : cases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ClickChar(DateEdit(), 0);
        pelctest::TypeUnicode(c.typed);
        LeaveToOther();
        EXPECT_EQ(TextOf(DateEdit()), AnsiOf(c.text)) << "case " << (&c - cases);
    }
}

}  // namespace
