// Symbols, emoji and Japanese as the console's controls draw them in a UTF-8
// process: a dialog in the console's font (MS Shell Dlg, 8 points) with an
// ANSI edit showing a stored text, its bold caption, and an ANSI report list
// in its own font. A character must draw as itself: not as the empty box of a
// character that no font has (one of the private use areas, inside or outside
// the BMP), and not as nothing. The prefix's font setup (tools/wine-run) is
// what makes these draw; without it they are the same boxes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "support/dbcstext.h"
#include "support/dlgtemplate.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/pump.h"

#include <string>

namespace {

constexpr WORD kEditId = 100;

// The dialog, its edit and a report list with one item.
class SymbolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::GetACP(), 65001u) << "the program runs in the UTF-8 code page, as the console does";
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        pelctest::DialogTemplate t("Account", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 120);
        t.AddItem(0x0081, kEditId, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 8, 165, 14);
        m_dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), nullptr, DialogProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        m_edit = ::GetDlgItem(m_dialog, kEditId);
        RECT area{10, 30, 240, 110};
        ::MapDialogRect(m_dialog, &area);
        m_list = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                   area.left, area.top, area.right - area.left, area.bottom - area.top, m_dialog,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_list, nullptr);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 200;
        column.pszText = const_cast<char*>("Name");
        ::SendMessageA(m_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<char*>("");
        ASSERT_EQ(::SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0);
        ASSERT_TRUE(pelctest::BringToFront(m_dialog));
        // The focus on the list: no caret or selection in the edit.
        ::SetFocus(m_list);
    }

    void TearDown() override
    {
        if (m_dialog)
            ::DestroyWindow(m_dialog);
    }

    static INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM)
    {
        return message == WM_INITDIALOG;
    }

    // The edit showing a text as the console's dialogs show a stored one.
    pelctest::Image EditShowing(const std::wstring& text)
    {
        ::SetWindowTextA(m_edit, pelctest::AnsiOf(text).c_str());
        EXPECT_EQ(pelctest::EditBytes(m_edit), pelctest::AnsiOf(text));
        return Shot(m_edit, false);
    }

    pelctest::Image ListShowing(const std::wstring& text)
    {
        std::string bytes = pelctest::AnsiOf(text);
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = bytes.data();
        ::SendMessageA(m_list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
        return Shot(m_list, false);
    }

    pelctest::Image CaptionShowing(const std::wstring& text)
    {
        ::SetWindowTextA(m_dialog, pelctest::AnsiOf(L"Account 7: " + text).c_str());
        return Shot(m_dialog, true);
    }

    static pelctest::Image Shot(HWND hwnd, bool whole)
    {
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pelctest::PumpUntilIdle();
        return whole ? pelctest::CaptureWindow(hwnd) : pelctest::CaptureClient(hwnd);
    }

    HWND m_dialog = nullptr;
    HWND m_edit = nullptr;
    HWND m_list = nullptr;
};

int Differing(const pelctest::Image& a, const pelctest::Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return n;
}

enum class Where { Edit, List, Caption };

struct Case {
    const char* what;
    Where where;
    std::wstring text;
    std::wstring missing;  // as many characters that no font has
};

TEST_F(SymbolsTest, CharactersDrawAsThemselves)
{
    const std::wstring cactus = L"\xD83C\xDF35";       // U+1F335, outside the BMP
    const std::wstring noGlyphAstral = L"\xDBFF\xDFFD";  // U+10FFFD, private use
    const std::wstring cup = L"\x2615";                 // an emoji of the BMP
    const std::wstring noGlyph = L"\xE000";             // private use
    const std::wstring japanese = L"\x5C71\x7530";      // a family name
    const Case cases[] = {
        {"an emoji outside the BMP in the edit", Where::Edit, cactus, noGlyphAstral},
        {"a name with it in the edit", Where::Edit, L"ines " + cactus + L" costa",
         L"ines " + noGlyphAstral + L" costa"},
        {"an emoji of the BMP in the list", Where::List, cup, noGlyph},
        {"Japanese in the list", Where::List, japanese, noGlyph + noGlyph},
        {"Japanese in the bold caption", Where::Caption, japanese, noGlyph + noGlyph},
        {"an emoji of the BMP in the caption", Where::Caption, cup, noGlyph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto show = [&](const std::wstring& text) {
            switch (c.where) {
            case Where::Edit: return EditShowing(text);
            case Where::List: return ListShowing(text);
            case Where::Caption: return CaptionShowing(text);
            }
            return pelctest::Image{};
        };
        const pelctest::Image drawn = show(c.text);
        const pelctest::Image boxes = show(c.missing);
        const pelctest::Image nothing = show(L"");
        ASSERT_FALSE(drawn.Empty());
        EXPECT_GT(Differing(drawn, boxes), 0) << "drawn as the empty boxes of characters no font has";
        EXPECT_GT(Differing(drawn, nothing), 0) << "nothing drawn";
    }
}

}  // namespace
