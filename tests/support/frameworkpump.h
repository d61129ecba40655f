// Pumping through the framework: a pump scope that offers every message to the
// framework's pre-translation walk before it is dispatched.
#pragma once
#include "support/pump.h"

namespace pelctest {

// A PreTranslateScope whose filter is CWnd::WalkPreTranslateTree(nullptr, &msg):
// each pumped message goes first to the PreTranslateMessage of the window
// objects from its window up to the top-level one, as in the application's
// loop without a main window. A dialog's PreTranslateMessage runs the dialog
// manager, so Tab, Return and Escape from the input driver navigate a
// modeless CDialog; accelerators and menu keys of frames are seen the same way.
class FrameworkPumpScope : public PreTranslateScope {
public:
    FrameworkPumpScope();
};

}  // namespace pelctest
