// Double-byte text in code page 932 in the field edit, the validating edit
// and the combo edit: field steps, a double click and the spin select whole
// fields next to a double-byte field, an invalid character is put back with
// the caret where it was, and a combo's edit selects its whole double-byte
// text. Selections are read here from the edit's own positions, counted the
// way the edit itself reports its length.
#include "edittest.h"

#include "support/dbcstext.h"

#include <string>

using namespace edittest;
using pelctest::AnsiOf;
using pelctest::ByteToEditPos;
using pelctest::EditCountsCharacters;
using pelctest::SelectedBytes;
using pelctest::SelectedBytesText;

namespace {

const std::wstring kTokyo = L"\x6771\x4EAC";
const std::wstring kOsaka = L"\x5927\x962A";

// Field 1 ranges 1 to 12; fields are split at '/'.
class DbcsFields : public PelcFieldEdit {
public:
    DbcsFields() { SetDelim("/"); }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override
    {
        if (nField == 1) {
            *pMin = 1;
            *pMax = 12;
        } else {
            PelcFieldEdit::GetRange(nField, pMin, pMax);
        }
    }
};

using DbcsDialog = FieldDialog<DbcsFields>;

TEST(Cp932Edit, TheProcessRunsInCodePage932)
{
    ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8 (the locale must be generated)";
    DbcsDialog f(AnsiOf(kTokyo + L"/12/31"));
    ASSERT_TRUE(f.scope);
    EXPECT_EQ(PelcAnsiEditCounting() == PelcEditCounting::Characters, EditCountsCharacters(f.edit.m_hWnd));
}

TEST(Cp932Edit, FieldStepsSelectWholeFieldsBesideADoubleByteOne)
{
    DbcsDialog f(AnsiOf(kTokyo + L"/12/31"));
    ASSERT_TRUE(f.scope && f.Enter());
    EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), AnsiOf(kTokyo));
    struct Step {
        WORD vk;
        const char* selected;
    };
    const Step steps[] = {{VK_RIGHT, "12"}, {VK_RIGHT, "31"}, {VK_LEFT, "12"}};
    for (const Step& s : steps) {
        Press({{s.vk, Modifiers::Ctrl}});
        EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), s.selected);
    }
    Press({{VK_LEFT, Modifiers::Ctrl}});
    EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), AnsiOf(kTokyo));
    EXPECT_EQ(f.edit.GetInt(1, nullptr), 12);
    EXPECT_EQ(f.edit.GetWord(0), AnsiOf(kTokyo).c_str());
}

TEST(Cp932Edit, ADoubleClickSelectsTheFieldUnderIt)
{
    DbcsDialog f(AnsiOf(kTokyo + L"/12/31"));
    ASSERT_TRUE(f.scope && f.Enter());
    RECT r;
    ::GetClientRect(f.edit.m_hWnd, &r);
    for (int byte : {8, 5}) {  // a character of "31", then of "12"
        const auto at = static_cast<DWORD>(::SendMessageA(f.edit.m_hWnd, EM_POSFROMCHAR, ByteToEditPos(f.edit.m_hWnd, byte), 0));
        ASSERT_TRUE(pelctest::DoubleClick(f.edit.m_hWnd, POINT{static_cast<short>(LOWORD(at)) + 2, r.bottom / 2}));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), byte == 8 ? "31" : "12") << byte;
    }
}

TEST(Cp932Edit, TheSpinStepsTheSelectedFieldAndAnInvalidTextComesBack)
{
    DbcsDialog f(AnsiOf(kTokyo + L"/12/31"));
    ASSERT_TRUE(f.scope && f.Spin() && f.Enter());
    Press({{VK_RIGHT, Modifiers::Ctrl}});
    ASSERT_EQ(SelectedBytesText(f.edit.m_hWnd), "12");
    RECT r;
    ::GetClientRect(f.Spin(), &r);
    ASSERT_TRUE(pelctest::Click(f.Spin(), POINT{r.right / 2, r.bottom / 4}));  // up from 12 wraps to 1
    pelctest::PumpUntilIdle();
    EXPECT_EQ(Text(f.edit.m_hWnd), AnsiOf(kTokyo + L"/1/31"));
    EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), "1");

    // "3" replaces the selected "1"; "35" lies beyond the range: the text
    // comes back and the caret keeps its byte offset, 7.
    BeepCounter beeps;
    pelctest::TypeText("35");
    pelctest::PumpUntilIdle();
    EXPECT_EQ(Text(f.edit.m_hWnd), AnsiOf(kTokyo + L"/3/31"));
    EXPECT_EQ(SelectedBytes(f.edit.m_hWnd), std::make_pair(7, 7));
    if (beeps.Hooked()) {
        EXPECT_EQ(beeps.Beeps().size(), 1u);
    }
}

TEST(Cp932Edit, TheComboEditSelectsItsWholeDoubleByteText)
{
    PelcComboEdit edit;
    TestDialog dlg;
    const std::string tokyo = AnsiOf(kTokyo), osaka = AnsiOf(kOsaka + L"/2");
    dlg.attach = [&](TestDialog& d) {
        for (const std::string* item : {&tokyo, &osaka})
            d.SendDlgItemMessage(IDC_SUBJECT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->c_str()));
        d.SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, 1);
        edit.SubclassComboBoxItem(IDC_SUBJECT, &d);
    };
    auto scope = Open(dlg, IDD_COMBO);
    ASSERT_TRUE(scope && Focus(dlg, dlg.Item(IDC_BEFORE)));
    Press({{VK_TAB}});
    ASSERT_TRUE(WaitFocus(edit.m_hWnd));
    EXPECT_EQ(SelectedBytesText(edit.m_hWnd), osaka);
    EXPECT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(0, static_cast<int>(osaka.size())));
    dlg.DestroyWindow();
}

}  // namespace
