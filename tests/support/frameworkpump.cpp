// Pumping through the framework's pre-translation walk.
#include "support/frameworkpump.h"

#include <afx.h>

namespace pelctest {

FrameworkPumpScope::FrameworkPumpScope()
    : PreTranslateScope([](MSG& msg) { return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE; })
{
}

}  // namespace pelctest
