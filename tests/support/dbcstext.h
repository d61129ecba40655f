// Double-byte text in the tests of programs run in a double-byte code page:
// UTF-16 text as the process's ANSI bytes, typed as the keyboard's Unicode
// character events, and an edit's selection read in its own positions and
// turned into byte offsets the way the edit itself counts (its line length
// against the byte length of its text), independently of the library's rule.
#pragma once
#include <windows.h>

#include "support/pump.h"

#include <string>
#include <utility>

namespace pelctest {

// UTF-16 text as bytes of the process's ANSI code page.
inline std::string AnsiOf(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int n = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Types UTF-16 characters as the keyboard's Unicode character events, the
// way an input method hands over what it composed; pumps after each.
inline void TypeUnicode(const std::wstring& text)
{
    for (wchar_t ch : text) {
        INPUT events[2] = {};
        for (int i = 0; i < 2; ++i) {
            events[i].type = INPUT_KEYBOARD;
            events[i].ki.wScan = ch;
            events[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, events, sizeof(INPUT));
        PumpUntilIdle();
    }
}

inline std::string EditBytes(HWND edit)
{
    char buffer[512] = {};
    const int n = ::GetWindowTextA(edit, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

// Whether a single-line edit counts its positions in characters: it answers
// its line length in its own positions.
inline bool EditCountsCharacters(HWND edit)
{
    return static_cast<int>(::SendMessageA(edit, EM_LINELENGTH, 0, 0)) != static_cast<int>(EditBytes(edit).size());
}

// An edit position of the edit as a byte offset of its text, and back.
inline int EditPosToByte(HWND edit, int pos)
{
    if (!EditCountsCharacters(edit))
        return pos;
    wchar_t wide[512] = {};
    ::GetWindowTextW(edit, wide, 512);
    return static_cast<int>(AnsiOf(std::wstring(wide).substr(0, static_cast<size_t>(pos))).size());
}

inline int ByteToEditPos(HWND edit, int byte)
{
    if (!EditCountsCharacters(edit))
        return byte;
    const std::string text = EditBytes(edit).substr(0, static_cast<size_t>(byte));
    return ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
}

// The edit's selection as byte offsets of its text.
inline std::pair<int, int> SelectedBytes(HWND edit)
{
    DWORD s = 0, e = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {EditPosToByte(edit, static_cast<int>(s)), EditPosToByte(edit, static_cast<int>(e))};
}

// The selected text as bytes.
inline std::string SelectedBytesText(HWND edit)
{
    const std::pair<int, int> sel = SelectedBytes(edit);
    return EditBytes(edit).substr(static_cast<size_t>(sel.first), static_cast<size_t>(sel.second - sel.first));
}

}  // namespace pelctest
