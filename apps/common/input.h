// The input driver: keys and mouse clicks injected with SendInput, as a user
// makes them, each call pumping until the input has been dispatched (or, in a
// QueuedInputScope, returning once it is queued). The programs that drive
// themselves with key scripts and the tests share it.
#pragma once
#include <windows.h>

namespace pelcapp {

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
// input goes to the focus of the foreground window, so callers do this first.
bool BringToFront(HWND hwnd, DWORD timeoutMs = 10000);

// Types text character by character: a character of one byte through
// VkKeyScanA with the shift states it needs, '\n' as Return; a character no
// key gives, and every character of several bytes in the process code page
// (UTF-8 or double-byte), is sent whole as Unicode character events, as an
// input method hands it over. Answers false when SendInput refused an event
// or the text is no text of the code page.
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

// While one lives, the driver's calls on this thread return once their input
// is queued, without pumping: for a caller whose own message loop (a modal
// dialog's, a menu's) must take the input, and which waits for it there.
// Scopes nest; a scope serves only the thread that made it.
class QueuedInputScope {
public:
    QueuedInputScope();
    ~QueuedInputScope();
    QueuedInputScope(const QueuedInputScope&) = delete;
    QueuedInputScope& operator=(const QueuedInputScope&) = delete;

private:
    bool m_previous;
};

}  // namespace pelcapp
