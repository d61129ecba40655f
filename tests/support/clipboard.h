// Puts a text on the clipboard for tests of pasting.
#pragma once
#include <windows.h>

#include <string>

namespace pelctest {

// Replaces the clipboard's contents by `text` as CF_TEXT; false on failure.
bool SetClipboardText(HWND owner, const std::string& text);

}  // namespace pelctest
