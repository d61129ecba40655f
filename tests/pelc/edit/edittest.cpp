// Shared tools of the edit and choice control tests.
#include "edittest.h"

namespace edittest {

std::unique_ptr<pelctest::DialogPumpScope> Open(TestDialog& dlg, UINT nID)
{
    if (!dlg.Create(nID))
        return nullptr;
    // The scope exists before the dialog comes to the front, so later pumping already goes through
    // it. A null return drops the scope but leaves the dialog created for the caller to destroy.
    auto scope = std::make_unique<pelctest::DialogPumpScope>(dlg.m_hWnd);
    if (!pelctest::BringToFront(dlg.m_hWnd))
        return nullptr;
    pelctest::PumpUntilIdle();
    return scope;
}

std::string Text(HWND hwnd)
{
    // Longer text is cut to 255 bytes, and the zeroed buffer gives an empty string if nothing is
    // copied.
    char buf[256] = {};
    ::GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

std::pair<int, int> Sel(HWND hwnd)
{
    // The pointer form returns full positions, where the message's packed result has 16 bits for
    // each.
    DWORD start = 0, end = 0;
    ::SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

bool WaitFocus(HWND hwnd, DWORD ms)
{
    return pelctest::PumpUntil([&] { return ::GetFocus() == hwnd; }, ms);
}

bool Focus(CDialog& dlg, HWND hwnd)
{
    dlg.GotoDlgCtrl(CWnd::FromHandle(hwnd));
    return WaitFocus(hwnd);
}

int FocusID()
{
    HWND h = ::GetFocus();
    return h != nullptr ? ::GetDlgCtrlID(h) : 0;
}

void Press(const std::vector<Key>& keys)
{
    for (const Key& k : keys)
        EXPECT_TRUE(pelctest::PressKey(k.vk, k.mods));
    pelctest::PumpUntilIdle();
}

void Press(std::initializer_list<Key> keys)
{
    Press(std::vector<Key>(keys));
}

}  // namespace edittest
