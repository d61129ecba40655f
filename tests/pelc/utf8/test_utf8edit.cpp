// The field edit, the validating edit, the combo edit and the menu copy with
// UTF-8 text (é, 日, 😀: 2, 3 and 4 bytes) in a UTF-8 process, under real
// input and the clipboard. Selections are read in the edit's own positions
// and turned into byte offsets the way the edit itself counts
// (support/dbcstext.h), independently of the library's rule.
#include "edittest.h"

#include "afx/win/afxmenu.h"
#include "support/dbcstext.h"
#include "unicodeclip.h"

#include <string>

using namespace edittest;
using pelctest::EditCountsCharacters;
using pelctest::SelectedBytes;
using pelctest::SelectedBytesText;

namespace {

const std::string kNihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
const std::string kJose = "Jos\xC3\xA9";                           // José
const std::string kSmile = "\xF0\x9F\x98\x80";                      // 😀

TEST(Utf8Edit, TheProcessRunsInUtf8AndTheRuleCountsAsTheEdit)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the program links the UTF-8 manifest";
    FieldDialog<PelcFieldEdit> f(kNihongo + " " + kSmile + " 12");
    ASSERT_TRUE(f.scope);
    EXPECT_TRUE(PelcProbeEditCounting() == PelcEditCounting::Characters);
    EXPECT_EQ(PelcAnsiEditCounting() == PelcEditCounting::Characters, EditCountsCharacters(f.edit.m_hWnd));
}

// Fields of 2-, 3- and 4-byte characters: the steps select each whole field.
TEST(Utf8Edit, FieldStepsSelectWholeFields)
{
    const std::string fields[] = {kNihongo, kJose, kSmile + kSmile, "12", "\xC3\xA9"};
    std::string text;
    for (const std::string& field : fields)
        text += (text.empty() ? "" : " ") + field;
    FieldDialog<PelcFieldEdit> f(text);
    ASSERT_TRUE(f.scope && f.Enter());
    EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), fields[0]);
    for (size_t i = 1; i < std::size(fields); ++i) {
        Press({{VK_RIGHT, Modifiers::Ctrl}});
        EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), fields[i]) << i;
    }
    for (size_t i = std::size(fields) - 1; i-- > 0;) {
        Press({{VK_LEFT, Modifiers::Ctrl}});
        EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), fields[i]) << i;
    }
    EXPECT_EQ(f.edit.GetWord(2), (kSmile + kSmile).c_str());
    EXPECT_EQ(f.edit.GetInt(3, nullptr), 12);
}

// Refuses every text with a digit.
class NoDigits : public PelcValidEdit {
public:
    BOOL IsValid() const override
    {
        CString text;
        GetWindowText(text);
        return text.FindOneOf("0123456789") < 0;
    }
};

// A refused digit: the text comes back and the caret stands where the digit
// went in, never between the bytes or the UTF-16 halves of a character.
TEST(Utf8Edit, ARefusedDigitPutsTheCaretBackAtACharacterBoundary)
{
    struct Case {
        const char* name;
        int caretByte;
    };
    const std::string text = "a" + kSmile + kNihongo + kJose;  // a 😀 日本語 José
    const Case cases[] = {
        {"before the emoji", 1},
        {"after the emoji", 5},
        {"between two 3-byte characters", 8},
        {"before the e-acute", 17},
        {"at the end", static_cast<int>(text.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoDigits edit;
        TestDialog dlg;
        dlg.attach = [&](TestDialog& d) {
            edit.SubclassDlgItem(IDC_SUBJECT, &d);
            edit.SetWindowText(text.c_str());
        };
        auto scope = Open(dlg, IDD_VALID);
        ASSERT_TRUE(scope && Focus(dlg, edit.m_hWnd));
        // The caret in the edit's own positions (Wine's edit steps one UTF-16
        // unit per Right, into the middle of a surrogate pair).
        const int pos = pelctest::ByteToEditPos(edit.m_hWnd, c.caretByte);
        edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(pos), pos);
        ASSERT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(c.caretByte, c.caretByte));
        BeepCounter beeps;
        pelctest::TypeText("7");
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(edit.m_hWnd), text);
        EXPECT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(c.caretByte, c.caretByte));
        // A letter typed there goes in at that character boundary.
        pelctest::TypeText("x");
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(edit.m_hWnd), text.substr(0, static_cast<size_t>(c.caretByte)) + "x"
                                         + text.substr(static_cast<size_t>(c.caretByte)));
        dlg.DestroyWindow();
    }
}

// The clipboard into the validating edit: a text of 2-, 3- and 4-byte
// characters goes in whole; a digit typed after it is refused and the text
// and the caret after the emoji come back.
TEST(Utf8Edit, PastingIntoTheValidatingEdit)
{
    NoDigits edit;
    TestDialog dlg;
    dlg.attach = [&](TestDialog& d) { edit.SubclassDlgItem(IDC_SUBJECT, &d); };
    auto scope = Open(dlg, IDD_VALID);
    ASSERT_TRUE(scope && Focus(dlg, edit.m_hWnd));
    const std::string text = kJose + kNihongo + kSmile;
    ASSERT_TRUE(utf8test::SetClipboardUnicode(edit.m_hWnd, text));
    ASSERT_TRUE(pelctest::PressKey('V', pelctest::Modifiers::Ctrl));
    pelctest::PumpUntilIdle();
    ASSERT_EQ(Text(edit.m_hWnd), text);
    const int end = static_cast<int>(text.size());
    EXPECT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(end, end));
    // A digit typed after it is refused: the pasted text and the caret stay.
    BeepCounter beeps;
    pelctest::TypeText("4");
    pelctest::PumpUntilIdle();
    EXPECT_EQ(Text(edit.m_hWnd), text);
    EXPECT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(end, end));
    dlg.DestroyWindow();
}

TEST(Utf8Edit, TheComboEditSelectsItsWholeText)
{
    PelcComboEdit edit;
    TestDialog dlg;
    const std::string first = kJose, second = kNihongo + kSmile + "/2";
    dlg.attach = [&](TestDialog& d) {
        for (const std::string* item : {&first, &second})
            d.SendDlgItemMessage(IDC_SUBJECT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->c_str()));
        d.SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, 1);
        edit.SubclassComboBoxItem(IDC_SUBJECT, &d);
    };
    auto scope = Open(dlg, IDD_COMBO);
    ASSERT_TRUE(scope && Focus(dlg, dlg.Item(IDC_BEFORE)));
    Press({{VK_TAB}});
    ASSERT_TRUE(WaitFocus(edit.m_hWnd));
    EXPECT_EQ(SelectedBytes(edit.m_hWnd), std::make_pair(0, static_cast<int>(second.size())));
    Press({{VK_UP}});  // the choice before, whole again
    EXPECT_EQ(Text(edit.m_hWnd), first);
    dlg.DestroyWindow();
}

// Pasting UTF-8 text: a text holding the delimiter replaces the whole text,
// one without it goes into the field; the selection then covers whole fields.
TEST(Utf8Edit, PastedTextKeepsItsCharacters)
{
    struct Case {
        const char* name;
        std::string pasted;
        std::string text;
        std::string selected;
    };
    const Case cases[] = {
        {"a whole text", kSmile + "/" + kJose + "/3", kSmile + "/" + kJose + "/3", kSmile},
        {"into the field", kNihongo + kSmile, kNihongo + kSmile + "/12/31", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldDialog<PelcFieldEdit> f(kJose + "/12/31");
        ASSERT_TRUE(f.scope);
        f.edit.SetDelim("/");
        f.edit.EnablePaste(TRUE);
        ASSERT_TRUE(f.Enter());
        ASSERT_EQ(SelectedBytesText(f.edit.m_hWnd), kJose);
        ASSERT_TRUE(utf8test::SetClipboardUnicode(f.edit.m_hWnd, c.pasted));
        ASSERT_TRUE(pelctest::PressKey('V', pelctest::Modifiers::Ctrl));
        pelctest::PumpUntilIdle();
        EXPECT_EQ(Text(f.edit.m_hWnd), c.text);
        if (!c.selected.empty()) {
            EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), c.selected);
        }
        // Copying the selection back gives whole characters.
        Press({{VK_HOME}, {VK_END, Modifiers::Shift}});
        EXPECT_EQ(SelectedBytesText(f.edit.m_hWnd), c.text);
    }
}

std::string MenuItemText(HMENU h, int pos)
{
    char text[256] = {};
    ::GetMenuStringA(h, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return text;
}

// The menu copy's 79-byte cut at every byte of a long UTF-8 text: whole
// characters, as many as fit.
TEST(Utf8Edit, MenuCopiesCutWholeCharactersAtEveryLength)
{
    const std::string piece = "a" + std::string("\xC3\xA9") + "\xE6\x97\xA5" + kSmile;  // 1+2+3+4 bytes
    std::string longText;
    while (longText.size() < 120)
        longText += piece;
    for (size_t length = 70; length <= longText.size(); ++length) {
        // Texts of every length, each ending on a whole character.
        const std::string text = longText.substr(0, PelcCharStart(longText, length, PelcUtf8Chars()));
        CMenu src, dest;
        ASSERT_TRUE(src.CreatePopupMenu() && dest.CreatePopupMenu());
        src.AppendMenu(MF_STRING, 10, text.c_str());
        PelcRightMenu::AppendMenu(nullptr, &dest, src);
        const std::string copy = MenuItemText(dest.m_hMenu, 0);
        ASSERT_LE(copy.size(), 79u) << length;
        EXPECT_EQ(copy, text.substr(0, copy.size())) << length;
        EXPECT_GT(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, copy.data(), static_cast<int>(copy.size()),
                                        nullptr, 0),
                  0)
            << "the copy ends on a whole character: " << length;
        // As much as fits: the next character would pass 79 bytes.
        EXPECT_TRUE(copy.size() == text.size() || copy.size() + PelcCharLen(text, copy.size(), PelcUtf8Chars()) > 79)
            << length;
    }
}

}  // namespace
