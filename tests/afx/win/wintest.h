// Window test tools of the framework window tests: a pump that runs until a
// condition holds or a deadline passes, keyboard and mouse input through
// SendInput, and a shared log of what the windows under test saw.
#pragma once
#include <afx.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

// Dispatches messages, through the framework's PreTranslateMessage walk, until
// done() holds; false when the deadline passed first.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Lets queued messages be handled for a moment (no condition to wait for).
inline void PumpFor(int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; }, ms + 1000);
}

inline void SendKey(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof in);
}

// Presses and releases vk with the given modifier keys held.
inline void PressKey(WORD vk, std::initializer_list<WORD> modifiers = {})
{
    for (WORD m : modifiers)
        SendKey(m, false);
    SendKey(vk, false);
    SendKey(vk, true);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        SendKey(*it, true);
}

// Types lower-case letters, digits and spaces as key presses.
inline void TypeText(const char* text)
{
    for (const char* p = text; *p; ++p) {
        SHORT vks = ::VkKeyScanA(*p);
        WORD vk = LOBYTE(vks);
        if (HIBYTE(vks) & 1)
            PressKey(vk, {VK_SHIFT});
        else
            PressKey(vk);
    }
}

// Moves the pointer to (x, y) in hWnd's client area and clicks the left button.
inline void ClickAt(HWND hWnd, int x, int y)
{
    POINT pt{x, y};
    ::ClientToScreen(hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

inline void ClickCenter(HWND hWnd)
{
    RECT r;
    ::GetClientRect(hWnd, &r);
    ClickAt(hWnd, r.right / 2, r.bottom / 2);
}

// Brings a top-level window to the front so that input reaches it.
inline bool MakeForeground(HWND hWnd)
{
    ::ShowWindow(hWnd, SW_SHOW);
    ::SetForegroundWindow(hWnd);
    return PumpUntil([&] { return ::GetForegroundWindow() == hWnd; }, 2000);
}

// A popup menu is showing (its window class is the system's #32768).
inline bool MenuIsOpen()
{
    HWND h = ::FindWindowA("#32768", nullptr);
    return h != nullptr && ::IsWindowVisible(h);
}

// One line per event, compared as a whole; a failure prints both lists.
struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

inline std::string Str(const char* what, long long a) { return std::string(what) + " " + std::to_string(a); }
inline std::string Str(const char* what, long long a, long long b)
{
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
}

}  // namespace wintest
