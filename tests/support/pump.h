// Message pumping for tests: run the queue until a condition holds or a deadline passes.
#pragma once
#include <windows.h>

#include <functional>

namespace pelctest {

// Dispatches this thread's messages (with TranslateMessage, so typed keys
// become WM_CHAR) and checks condition after each round, sleeping in
// MsgWaitForMultipleObjects while the queue is empty. Answers true as soon as
// the condition holds, false when timeoutMs passed without it.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// Lets the messages already pending (and those they cause) flow for ms
// milliseconds. Not a way to wait for a result: wait for that with PumpUntil.
void PumpFor(DWORD ms);

// Pumps until this thread's queue holds no message at all (posted, sent, input,
// paint or timer), or timeoutMs passed; answers whether it drained.
bool PumpUntilIdle(DWORD timeoutMs = 500);

// While one lives, the pumps of this thread offer each message to
// IsDialogMessageA(hDlg) first, as an application's loop does for a modeless
// dialog, so that Tab, Return and Escape from the input driver navigate it.
class DialogPumpScope {
public:
    explicit DialogPumpScope(HWND hDlg);
    ~DialogPumpScope();
    DialogPumpScope(const DialogPumpScope&) = delete;
    DialogPumpScope& operator=(const DialogPumpScope&) = delete;

private:
    HWND m_previous;
};

}  // namespace pelctest
