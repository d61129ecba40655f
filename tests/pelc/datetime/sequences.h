// Message sequences that the date and the time control tests both expect.
#pragma once
#include <pelc.h>

#include "support/msgrecorder.h"

#include <vector>

namespace datetimetest {

// The one completion notice a control relays to its parent when an edit ends:
// posted, naming the control in lParam.
inline std::vector<pelctest::ExpectedMessage> EditDoneNotice(HWND control)
{
    return {{WM_PELC_EDITDONE, pelctest::kWParam | pelctest::kLParam | pelctest::kPosted, 0,
             reinterpret_cast<LPARAM>(control)}};
}

}  // namespace datetimetest
