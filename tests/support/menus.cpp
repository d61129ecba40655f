// Menus under test.
#include "support/menus.h"

namespace pelctest {

bool MenuIsOpen()
{
    // Menu windows may stay around hidden between uses: look at every one.
    for (HWND h = FindWindowExA(nullptr, nullptr, "#32768", nullptr); h != nullptr;
         h = FindWindowExA(nullptr, h, "#32768", nullptr)) {
        if (IsWindowVisible(h))
            return true;
    }
    return false;
}

}  // namespace pelctest
