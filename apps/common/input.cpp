// The input driver over SendInput.
#include "common/input.h"

#include "common/pump.h"

#include <vector>

namespace pelcapp {

namespace {

// Input is queued by the time SendInput returns; this lets the queue take it
// and dispatch what it causes (WM_CHAR after a key, a control's notifications).
constexpr DWORD kDeliveryMs = 500;

// Set while a QueuedInputScope lives on this thread: the caller's own loop
// takes the input.
thread_local bool t_queuedOnly = false;

void Deliver()
{
    if (!t_queuedOnly)
        PumpUntilIdle(kDeliveryMs);
}

bool IsExtendedKey(WORD vk)
{
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_NUMLOCK: case VK_DIVIDE:
    case VK_RCONTROL: case VK_RMENU: case VK_SNAPSHOT: case VK_APPS:
        return true;
    default:
        return false;
    }
}

INPUT KeyEvent(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

void AddModifiers(std::vector<INPUT>& events, Modifiers modifiers, bool up)
{
    const WORD order[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    const Modifiers flags[] = {Modifiers::Shift, Modifiers::Ctrl, Modifiers::Alt};
    for (int i = 0; i < 3; ++i) {
        int k = up ? 2 - i : i;  // released in the reverse order of pressing
        if (HasModifier(modifiers, flags[k]))
            events.push_back(KeyEvent(order[k], up));
    }
}

bool Send(std::vector<INPUT>& events)
{
    if (events.empty())
        return true;
    UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    Deliver();
    return sent == events.size();
}

// The screen point of a client point, also set as the cursor position so that
// button events without coordinates land there.
POINT ToScreen(HWND hwnd, POINT client)
{
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    return screen;
}

INPUT MouseMove(POINT screen)
{
    // Absolute coordinates run 0..65535 over the primary screen; rounding up
    // makes the conversion back (x * width / 65536) land on the pixel itself.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

INPUT MouseButton(Button button, bool up)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    switch (button) {
    case Button::Left: in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN; break;
    case Button::Right: in.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN; break;
    case Button::Middle: in.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN; break;
    }
    return in;
}

// Puts the cursor on the screen point: a move event, then SetCursorPos for the
// exact pixel whatever the rounding of the absolute coordinates.
bool PlaceCursor(POINT screen)
{
    std::vector<INPUT> events{MouseMove(screen)};
    bool sent = Send(events);
    POINT now{};
    GetCursorPos(&now);
    if (now.x != screen.x || now.y != screen.y) {
        SetCursorPos(screen.x, screen.y);
        Deliver();
    }
    return sent;
}

// How many bytes the character at p takes in the code page: a UTF-8
// sequence whole, a lead byte with its trail byte; 0 for a sequence cut short
// or malformed.
size_t CharacterLength(const char* p, UINT codePage)
{
    const auto lead = static_cast<unsigned char>(*p);
    size_t length = 1;
    if (codePage == CP_UTF8) {
        if (lead < 0x80)
            return 1;
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80)
                return 0;
        return length;
    }
    if (IsDBCSLeadByteEx(codePage, lead))
        return p[1] != 0 ? 2 : 0;
    return length;
}

}  // namespace

QueuedInputScope::QueuedInputScope() : m_previous(t_queuedOnly)
{
    t_queuedOnly = true;
}

QueuedInputScope::~QueuedInputScope()
{
    t_queuedOnly = m_previous;
}

bool BringToFront(HWND hwnd, DWORD timeoutMs)
{
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    return PumpUntil([hwnd] { return GetForegroundWindow() == hwnd; }, timeoutMs);
}

bool KeyDown(WORD vk)
{
    std::vector<INPUT> events{KeyEvent(vk, false)};
    return Send(events);
}

bool KeyUp(WORD vk)
{
    std::vector<INPUT> events{KeyEvent(vk, true)};
    return Send(events);
}

bool PressKey(WORD vk, Modifiers modifiers)
{
    std::vector<INPUT> events;
    AddModifiers(events, modifiers, false);
    events.push_back(KeyEvent(vk, false));
    events.push_back(KeyEvent(vk, true));
    AddModifiers(events, modifiers, true);
    return Send(events);
}

bool TypeText(const char* text)
{
    if (text == nullptr)
        return false;
    const UINT codePage = GetACP();
    bool ok = true;
    for (const char* p = text; *p;) {
        const size_t length = CharacterLength(p, codePage);
        if (length == 1) {
            const char ch = *p++;
            if (ch == '\n' || ch == '\r') {
                ok = PressKey(VK_RETURN) && ok;
                continue;
            }
            SHORT scan = VkKeyScanA(ch);
            if (scan != -1) {
                Modifiers modifiers = Modifiers::None;
                if (HIBYTE(scan) & 1) modifiers = modifiers | Modifiers::Shift;
                if (HIBYTE(scan) & 2) modifiers = modifiers | Modifiers::Ctrl;
                if (HIBYTE(scan) & 4) modifiers = modifiers | Modifiers::Alt;
                ok = PressKey(LOBYTE(scan), modifiers) && ok;
                continue;
            }
            --p;
        }
        // No key of the layout gives it: send the character itself, all of
        // its UTF-16 units (two for a character beyond the first plane).
        WCHAR wide[2] = {};
        const int units = length == 0 ? 0
                                      : MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, p,
                                                            static_cast<int>(length), wide, 2);
        if (units <= 0)
            return false;
        std::vector<INPUT> events;
        for (int u = 0; u < units; ++u) {
            for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT in{};
                in.type = INPUT_KEYBOARD;
                in.ki.wScan = wide[u];
                in.ki.dwFlags = KEYEVENTF_UNICODE | up;
                events.push_back(in);
            }
        }
        ok = Send(events) && ok;
        p += length;
    }
    return ok;
}

bool MoveMouse(HWND hwnd, POINT client)
{
    return PlaceCursor(ToScreen(hwnd, client));
}

bool Click(HWND hwnd, POINT client, Button button)
{
    if (!PlaceCursor(ToScreen(hwnd, client)))
        return false;
    std::vector<INPUT> events{MouseButton(button, false), MouseButton(button, true)};
    return Send(events);
}

bool ClickCenter(HWND hwnd, Button button)
{
    RECT client{};
    if (!GetClientRect(hwnd, &client))
        return false;
    return Click(hwnd, POINT{client.right / 2, client.bottom / 2}, button);
}

bool DoubleClick(HWND hwnd, POINT client, Button button)
{
    if (!PlaceCursor(ToScreen(hwnd, client)))
        return false;
    // Both clicks in one batch, well inside the double-click time and rectangle.
    std::vector<INPUT> events{MouseButton(button, false), MouseButton(button, true), MouseButton(button, false),
                              MouseButton(button, true)};
    return Send(events);
}

bool Drag(HWND hwnd, POINT from, POINT to, Button button)
{
    if (!PlaceCursor(ToScreen(hwnd, from)))
        return false;
    std::vector<INPUT> press{MouseButton(button, false)};
    bool ok = Send(press);
    // A few intermediate moves, so that a control tracking the drag sees motion.
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        POINT step{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        ok = PlaceCursor(ToScreen(hwnd, step)) && ok;
    }
    std::vector<INPUT> release{MouseButton(button, true)};
    return Send(release) && ok;
}

}  // namespace pelcapp
