// The input driver types text of the process code page character by
// character: one of several bytes (UTF-8, or a double-byte character) is sent
// whole, as an input method hands it over, and text cut inside a character is
// refused. The same program runs in code pages 932 and 950 and in UTF-8.
#include "common/input.h"
#include "common/pump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The bytes of wide in the process code page; false when it has no bytes for
// one of its characters.
bool InCodePage(const std::wstring& wide, std::string* bytes)
{
    BOOL lossy = FALSE;
    const UINT cp = GetACP();
    const DWORD flags = cp == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int n = WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      cp == CP_UTF8 ? nullptr : &lossy);
    bytes->assign(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), bytes->data(), n, nullptr,
                        cp == CP_UTF8 ? nullptr : &lossy);
    return n > 0 && !lossy;
}

// Handles what is queued through the Unicode message functions, as a
// dialog's own modal loop does: the character events reach the edit as the
// characters they are, whatever the process code page can hold.
void HandleQueuedAsUnicode()
{
    const ULONGLONG deadline = GetTickCount64() + 2000;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0 && GetTickCount64() < deadline);
}

// A Unicode top-level window in front with a Unicode edit child (an ANSI
// window would have each character turned into the code page's bytes on its
// way in), so that what arrives is the characters the driver sent.
class TypingWindow : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"PelcCommonTyping";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, wc.lpszClassName, L"typing", WS_OVERLAPPEDWINDOW, 60, 60, 320, 120, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        m_edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 24,
                                 m_hwnd, reinterpret_cast<HMENU>(1), wc.hInstance, nullptr);
        ASSERT_NE(m_edit, nullptr);
        ASSERT_TRUE(pelcapp::BringToFront(m_hwnd));
        ASSERT_TRUE(pelcapp::Click(m_edit, {5, 5}));
        ASSERT_EQ(GetFocus(), m_edit);
    }
    void TearDown() override
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    std::wstring EditText() const
    {
        wchar_t text[256] = L"";
        GetWindowTextW(m_edit, text, 256);
        return text;
    }
    void Clear() const
    {
        SetWindowTextW(m_edit, L"");
        pelcapp::PumpUntilIdle();
    }

    HWND m_hwnd = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(TypingWindow, EveryCharacterOfTheCodePageArrivesWhole)
{
    const std::wstring cases[] = {
        L"plain ASCII 1+2",
        L"\x6771\x4EAC \x5927\x962A",                     // Tokyo Osaka (932, 950 and UTF-8)
        L"\x53F0\x5317\x5E02",                            // Taipei (950 and UTF-8)
        L"\x03A9\x03BC\x03AD\x03B3\x03B1",                // Greek (UTF-8)
        L"caf\x00E9 ",                                    // one byte beyond ASCII in 1252
        L"\x8868\x80FD\x30BD",                            // trail bytes equal to a backslash in 932
        L"cactus \xD83C\xDF35",                           // beyond the first plane (UTF-8)
    };
    int typed = 0;
    for (const std::wstring& wide : cases) {
        std::string bytes;
        if (!InCodePage(wide, &bytes))
            continue;  // the code page has no bytes for it
        Clear();
        {
            pelcapp::QueuedInputScope queued;
            EXPECT_TRUE(pelcapp::TypeText(bytes.c_str()));
        }
        HandleQueuedAsUnicode();
        EXPECT_EQ(EditText(), wide) << "code page " << GetACP();
        ++typed;
    }
    EXPECT_GE(typed, 2) << "at least ASCII and one text beyond it in code page " << GetACP();
}

// Text cut inside a character is refused at that character; what came before
// it was typed.
TEST_F(TypingWindow, TextCutInsideACharacterIsRefused)
{
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    if (info.MaxCharSize < 2)
        GTEST_SKIP() << "code page " << GetACP() << " has no character of several bytes";
    std::string bytes;
    ASSERT_TRUE(InCodePage(L"ab\x6771", &bytes));
    bytes.pop_back();  // the last byte of the character is gone
    EXPECT_FALSE(pelcapp::TypeText(bytes.c_str()));
    EXPECT_EQ(EditText(), L"ab");
    EXPECT_FALSE(pelcapp::TypeText(nullptr));
}

// In a QueuedInputScope the input waits in the queue for the caller's loop.
TEST_F(TypingWindow, QueuedInputWaitsForTheLoop)
{
    Clear();
    {
        pelcapp::QueuedInputScope queued;
        EXPECT_TRUE(pelcapp::TypeText("ok"));
        EXPECT_TRUE(pelcapp::PressKey(VK_LEFT, pelcapp::Modifiers::Shift));
        EXPECT_EQ(EditText(), L"") << "nothing handled yet";
    }
    EXPECT_TRUE(pelcapp::PumpUntil([&] { return EditText() == L"ok"; }, 5000));
    DWORD from = 0, to = 0;
    SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 2u);
    // Out of the scope, the driver pumps again.
    EXPECT_TRUE(pelcapp::TypeText("!"));
    EXPECT_EQ(EditText(), L"o!");
}

}  // namespace
