// The additions of the first page's date and time controls, switched on by
// --extras: the delimiter key moving on with fields typed over, limits, steps
// that stop at a field's ends, whole values pasted, no value, and the user's
// locale followed.
#pragma once
#include <pelc.h>

#include <functional>
#include <string>

namespace gallery {

// The limits the gallery sets: dates from 1 January 1990 to 31 December
// 2030, times from 09:00:00 to 17:00:00.
void ApplyExtras(PelcDate& date, PelcTime& time);

// The run of the additions, through real input on the page dlg: Delete in the
// date's first field empties it ("no value: ..." and gallery-novalue.png),
// then the time's hour stepped up past its upper limit, where it stops ("at
// the limit: ..." and gallery-limit.png). values shows the page's line of
// values and gives it. False when a step or a screenshot failed (each is reported).
bool ShowExtras(PelcDate& date, PelcTime& time, HWND dlg, const std::string& outDir,
                const std::function<std::string()>& values);

}  // namespace gallery
