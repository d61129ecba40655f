// Menus under test: whether a popup menu is showing.
#pragma once
#include <windows.h>

namespace pelctest {

// Whether a popup menu is showing: a visible window of the system's menu class
// ("#32768"). A menu's modal loop runs inside the dispatch that opened it, so a
// test waits for it from another thread and drives it with the input driver
// there; this may be called from any thread.
bool MenuIsOpen();

}  // namespace pelctest
