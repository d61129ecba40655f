// Message pumping: run the queue until a condition holds or a deadline passes.
// The programs that drive themselves and the tests share it.
#pragma once
#include <windows.h>

#include <functional>

namespace pelcapp {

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

// While one lives, the pumps of this thread offer each message to filter
// before translating and dispatching it; a message the filter answers true for
// is taken as handled (a program's dialog manager or the framework's
// pre-translation, so that keys navigate as in the program's own loop).
// Scopes nest: the innermost filter applies. A scope serves only the thread
// that made it.
class PreTranslateScope {
public:
    explicit PreTranslateScope(std::function<bool(MSG&)> filter);
    ~PreTranslateScope();
    PreTranslateScope(const PreTranslateScope&) = delete;
    PreTranslateScope& operator=(const PreTranslateScope&) = delete;

private:
    std::function<bool(MSG&)> m_filter;
    const std::function<bool(MSG&)>* m_previous;
};

// A PreTranslateScope with IsDialogMessageA(hDlg), as an application's loop
// does for a modeless dialog, so that Tab, Return and Escape from the input
// driver navigate it.
class DialogPumpScope : public PreTranslateScope {
public:
    explicit DialogPumpScope(HWND hDlg);
};

}  // namespace pelcapp
