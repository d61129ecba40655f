// Puts a text on the clipboard for tests of pasting.
#include "support/clipboard.h"

#include <cstring>

namespace pelctest {

bool SetClipboardText(HWND owner, const std::string& text)
{
    if (!::OpenClipboard(owner))
        return false;
    ::EmptyClipboard();
    bool ok = false;
    // The extra byte holds the terminator that CF_TEXT needs.
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* p = ::GlobalLock(block)) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            ::GlobalUnlock(block);
            ok = ::SetClipboardData(CF_TEXT, block) != nullptr;
        }
        // After a successful SetClipboardData the system owns the block; it is freed here only if
        // locking or handing it over failed.
        if (!ok)
            ::GlobalFree(block);
    }
    ::CloseClipboard();
    return ok;
}

}  // namespace pelctest
