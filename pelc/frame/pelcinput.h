// What the library's editors read from the user besides keys, below both the
// edit controls and the date and time controls (the library's own, not
// installed): the clipboard's text, digits in a typed character or a text,
// and the watch on the user's locale settings.
#pragma once
#include "afx/win/afxwin.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pelcinput {

// The clipboard's text in the process code page, at most `limit` bytes of
// it (a longer text is refused, as is a clipboard without text): false when
// there is none. The form its owner put there is read: Unicode text
// (CF_UNICODETEXT, as most programs give it) converted to the process code
// page, or CF_TEXT as it is; the other form, which the platform makes on
// request in the code page of the clipboard's locale, would lose what that
// code page cannot hold (é in a UTF-8 process).
bool ClipboardText(CWnd* pOwner, size_t limit, std::string* text);
// Whether a text is one or more digits '0' to '9' and nothing else.
bool OnlyDigits(std::string_view text);
// The digit '0' to '9' that a typed character stands for: a single byte, or
// a character of several bytes packed as PelcPackChar packs it (a double-byte
// character is lead * 256 + trail; a full-width digit is folded to its
// single-byte form); 0 for anything else.
char DigitOf(UINT nChar);

// Whether a WM_SETTINGCHANGE is about the locale settings (section "intl",
// or none named).
bool IsLocaleChange(LPARAM lParam);

// Hears a change of the user's settings sent to any top-level window of the
// editor's thread (a control inside a dialog is never sent one) and hands it
// on to the editor as WM_SETTINGCHANGE. Started and stopped on the editor's
// own thread.
class LocaleWatch {
public:
    LocaleWatch() = default;
    ~LocaleWatch() { Stop(); }
    LocaleWatch(const LocaleWatch&) = delete;
    LocaleWatch& operator=(const LocaleWatch&) = delete;

    void Start(HWND hEditor);
    void Stop();
    bool Running() const { return m_hWnd != nullptr; }

private:
    HWND m_hWnd = nullptr;  // the editor while it follows
};

}  // namespace pelcinput
