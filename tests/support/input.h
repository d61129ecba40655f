// The input driver of the tests: the one the programs that drive themselves
// use (common/input.h), under the tests' names.
#pragma once
#include "common/input.h"

namespace pelctest {

using pelcapp::BringToFront;
using pelcapp::Button;
using pelcapp::Click;
using pelcapp::ClickCenter;
using pelcapp::DoubleClick;
using pelcapp::Drag;
using pelcapp::HasModifier;
using pelcapp::KeyDown;
using pelcapp::KeyUp;
using pelcapp::Modifiers;
using pelcapp::MoveMouse;
using pelcapp::PressKey;
using pelcapp::TypeText;
using pelcapp::operator|;

}  // namespace pelctest
