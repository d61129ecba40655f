// Puts a UTF-8 text on the clipboard as other programs put theirs: as
// CF_UNICODETEXT (the platform makes CF_TEXT from it on request, in the code
// page of the clipboard's locale).
#pragma once
#include <windows.h>

#include <string>

namespace utf8test {

inline bool SetClipboardUnicode(HWND owner, const std::string& utf8)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(n) * sizeof(WCHAR));
    if (block == nullptr)
        return false;
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, static_cast<WCHAR*>(::GlobalLock(block)), n);
    ::GlobalUnlock(block);
    if (!::OpenClipboard(owner)) {
        ::GlobalFree(block);
        return false;
    }
    ::EmptyClipboard();
    const bool ok = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    ::CloseClipboard();
    if (!ok)
        ::GlobalFree(block);
    return ok;
}

}  // namespace utf8test
