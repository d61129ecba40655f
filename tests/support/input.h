// The input driver: keys and mouse clicks injected with SendInput, as a user
// makes them, each call pumping until the input has been dispatched.
#pragma once
#include <windows.h>

namespace pelctest {

enum class Modifiers : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr Modifiers operator|(Modifiers a, Modifiers b)
{
    return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasModifier(Modifiers set, Modifiers one)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

enum class Button { Left, Right, Middle };

// Shows hwnd, makes it the foreground window and gives it the focus; answers
// whether it became the foreground window within the deadline (long enough for
// a busy machine; it answers as soon as the window is in front). Keyboard
// input goes to the focus of the foreground window, so tests call this first.
bool BringToFront(HWND hwnd, DWORD timeoutMs = 10000);

// Types text key by key: each character through VkKeyScanA with the shift
// states it needs, '\n' as Return; a character no key gives is sent as a
// Unicode character event. Answers false when SendInput refused an event.
bool TypeText(const char* text);
// Presses and releases vk with the modifiers held around it.
bool PressKey(WORD vk, Modifiers modifiers = Modifiers::None);
bool KeyDown(WORD vk);
bool KeyUp(WORD vk);

// Mouse actions at a point of hwnd's client area (client coordinates).
bool Click(HWND hwnd, POINT client, Button button = Button::Left);
bool DoubleClick(HWND hwnd, POINT client, Button button = Button::Left);
// Clicks the middle of hwnd's client area (a button, a small control).
bool ClickCenter(HWND hwnd, Button button = Button::Left);
// Presses at from, moves in steps to to, releases there.
bool Drag(HWND hwnd, POINT from, POINT to, Button button = Button::Left);
// Moves the cursor to the client point (mouse-move input, no buttons).
bool MoveMouse(HWND hwnd, POINT client);

}  // namespace pelctest
