// The gallery's run of the date and time additions (see page_extras.h).
#include "page_extras.h"

#include "common/input.h"
#include "common/pump.h"
#include "common/windowshot.h"

#include <cstdio>

namespace gallery {
namespace {

const int kUpPresses = 12;  // from 09 more than enough to pass 17

void Settle() { pelcapp::PumpUntilIdle(500); }

// The click lands 4 pixels in from the left edge at mid-height, so a client area 20 pixels high is
// hit at (4, 10). Settling afterwards lets the click be handled before any key follows.
void ClickFirstField(HWND edit)
{
    RECT r;
    ::GetClientRect(edit, &r);
    pelcapp::Click(edit, POINT{r.left + 4, (r.top + r.bottom) / 2});
    Settle();
}

bool Shot(HWND hwnd, const std::string& dir, const char* name)
{
    return pelcapp::WindowShot(hwnd, dir, name, "gallery", &Settle);
}

// Nine o'clock gives "09:00:00": eight characters and the terminator, well within the buffer.
std::string Clock(const COleDateTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
}

}  // namespace

void ApplyExtras(PelcDate& date, PelcTime& time)
{
    date.EnableDelimMove(TRUE);
    time.EnableDelimMove(TRUE);
    date.SetRange(COleDateTime(1990, 1, 1, 0, 0, 0), COleDateTime(2030, 12, 31, 0, 0, 0));
    // Both limits carry the same day, so only the hours 09 to 17 set them apart.
    time.SetRange(COleDateTime(2000, 1, 1, 9, 0, 0), COleDateTime(2000, 1, 1, 17, 0, 0));
    date.SetStepPolicy(PELC_STEP_STOP);
    time.SetStepPolicy(PELC_STEP_STOP);
    date.EnablePaste(TRUE);
    time.EnablePaste(TRUE);
    date.EnableNoValue(TRUE);
    time.EnableNoValue(TRUE);
    date.EnableLocaleFollow(TRUE);
    time.EnableLocaleFollow(TRUE);
}

// Expects ApplyExtras to have run on both controls, since the two pictures show the empty value
// and the time range it sets up.
bool ShowExtras(PelcDate& date, PelcTime& time, HWND dlg, const std::string& outDir,
                const std::function<std::string()>& values)
{
    ClickFirstField(::GetDlgItem(date.m_hWnd, PELC_IDC_DATEEDIT));
    pelcapp::PressKey(VK_DELETE);
    Settle();
    CString text;
    date.GetDate(&text, nullptr);
    std::printf("no value: date has a value %s, text \"%s\"; %s\n", date.HasValue() ? "yes" : "no",
                static_cast<const char*>(text), values().c_str());
    bool ok = Shot(dlg, outDir, "gallery-novalue.png");

    ClickFirstField(::GetDlgItem(time.m_hWnd, PELC_IDC_TIMEEDIT));
    // At one hour a press, 09 reaches 17 after eight, and the other four push against the limit.
    for (int i = 0; i < kUpPresses; ++i) {
        pelcapp::PressKey(VK_UP);
        Settle();
    }
    COleDateTime low, high;
    const bool ranged = time.GetRange(&low, &high) != FALSE;
    // The joined string is a temporary that lives until printf returns, so its c_str() stays valid
    // for the call.
    std::printf("at the limit: %s; time range %s\n", values().c_str(),
                ranged ? (Clock(low) + " to " + Clock(high)).c_str() : "none");
    // Shot stands before && ok so that this picture is taken even when the first one failed.
    ok = Shot(dlg, outDir, "gallery-limit.png") && ok;
    std::fflush(stdout);
    return ok;
}

}  // namespace gallery
