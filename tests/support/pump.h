// Message pumping for tests: the pumps the programs that drive themselves use
// (common/pump.h), under the tests' names.
#pragma once
#include "common/pump.h"

namespace pelctest {

using pelcapp::DialogPumpScope;
using pelcapp::PreTranslateScope;
using pelcapp::PumpFor;
using pelcapp::PumpUntil;
using pelcapp::PumpUntilIdle;

}  // namespace pelctest
