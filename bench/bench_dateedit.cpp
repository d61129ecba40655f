// Typing a full date into the date editor key by key through the message
// queue (key down, the translated character, key up for each key, and the
// right arrow between the fields), beside the same keystrokes into a plain
// EDIT control in the same run. The date editor types over its fields and the
// plain EDIT inserts at its caret, so the EDIT starts from the two
// delimiters alone: both end with the same text, which is checked.
#include <pelc.h>

#include "benchpair.h"

#include <string>
#include <vector>

namespace {

// The keys of "02", right, "05", right, "1997".
const std::vector<WORD> kKeys = {'0', '2', VK_RIGHT, '0', '5', VK_RIGHT, '1', '9', '9', '7'};
const char kTyped[] = "02/05/1997";

void PostKeys(HWND hwnd)
{
    for (WORD vk : kKeys) {
        ::PostMessageA(hwnd, WM_KEYDOWN, vk, 1);
        if (vk != VK_RIGHT)
            ::PostMessageA(hwnd, WM_CHAR, vk, 1);
        ::PostMessageA(hwnd, WM_KEYUP, vk, 0xC0000001);
    }
}

void DispatchAll()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

std::string TextOf(HWND hwnd)
{
    char text[64] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The plain EDIT before the keys: the delimiters, the caret in front.
void ResetPlain(HWND plainEdit)
{
    ::SetWindowTextA(plainEdit, "//");
    ::SendMessageA(plainEdit, EM_SETSEL, 0, 0);
}

class Host : public CWnd {};

}  // namespace

TEST_CASE("typing a date")
{
    Host host;
    REQUIRE(host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                          nullptr));
    PelcDate date;
    CRect rect(10, 10, 170, 34);
    date.Create(WS_CHILD | WS_VISIBLE, rect, &host, 100);
    date.DateInitByLocale(0x0409);
    HWND dateEdit = ::GetDlgItem(date.m_hWnd, PELC_IDC_DATEEDIT);
    HWND plainEdit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50,
                                       160, 24, host.m_hWnd, nullptr, nullptr, nullptr);
    REQUIRE(dateEdit != nullptr);
    REQUIRE(plainEdit != nullptr);

    // The result is checked once, so that the benchmark measures real typing.
    date.SetDate(2001, 1, 1);
    ::SetFocus(dateEdit);
    DispatchAll();
    PostKeys(dateEdit);
    DispatchAll();
    REQUIRE(date.GetYear() == 1997);
    REQUIRE(date.GetMonth() == 2);
    REQUIRE(date.GetDay() == 5);
    REQUIRE(TextOf(dateEdit) == kTyped);
    ResetPlain(plainEdit);
    ::SetFocus(plainEdit);
    DispatchAll();
    PostKeys(plainEdit);
    DispatchAll();
    REQUIRE(TextOf(plainEdit) == kTyped);

    PELC_BENCHMARK("date editor typing", 1.3)
    {
        date.SetDate(2001, 1, 1);
        ::SetFocus(dateEdit);
        DispatchAll();
        PostKeys(dateEdit);
        DispatchAll();
        return date.GetDay();
    }
    PELC_BASELINE("plain EDIT")
    {
        ResetPlain(plainEdit);
        ::SetFocus(plainEdit);
        DispatchAll();
        PostKeys(plainEdit);
        DispatchAll();
        return ::GetWindowTextLengthA(plainEdit);
    };

    // And so they ended after the last run of each.
    CHECK(TextOf(dateEdit) == kTyped);
    CHECK(TextOf(plainEdit) == kTyped);

    ::DestroyWindow(plainEdit);
    date.DestroyWindow();
    host.DestroyWindow();
}
