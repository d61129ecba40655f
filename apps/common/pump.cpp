// Message pumping.
#include "common/pump.h"

#include <utility>

namespace pelcapp {

namespace {

// The filter of this thread's innermost PreTranslateScope; null outside any.
// Per thread: input sent from a helper thread pumps that thread's queue, which
// must neither see nor race with the scopes of the thread it drives. A plain
// pointer, so that nothing of it is destroyed when a thread ends.
thread_local const std::function<bool(MSG&)>* t_filter = nullptr;

// Dispatches what is queued; a WM_QUIT is kept aside in quitCode.
void DispatchPending(bool& quitSeen, int& quitCode)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitSeen = true;
            quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        if (t_filter != nullptr && *t_filter && (*t_filter)(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The longest single wait: conditions that no message announces (a file, a
// thread's flag) are looked at again at least this often.
constexpr DWORD kPollMs = 10;

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    bool quitSeen = false;
    int quitCode = 0;
    // A WM_QUIT posted by the code under test is put back for its own loop.
    auto finish = [&](bool result) {
        if (quitSeen)
            PostQuitMessage(quitCode);
        return result;
    };
    for (;;) {
        DispatchPending(quitSeen, quitCode);
        if (condition())
            return finish(true);
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return finish(false);
        DWORD wait = static_cast<DWORD>(deadline - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait < kPollMs ? wait : kPollMs, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

bool PumpUntilIdle(DWORD timeoutMs)
{
    return PumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, timeoutMs);
}

PreTranslateScope::PreTranslateScope(std::function<bool(MSG&)> filter)
    : m_filter(std::move(filter)), m_previous(t_filter)
{
    t_filter = &m_filter;
}

PreTranslateScope::~PreTranslateScope()
{
    t_filter = m_previous;
}

DialogPumpScope::DialogPumpScope(HWND hDlg)
    : PreTranslateScope([hDlg](MSG& msg) { return IsWindow(hDlg) && IsDialogMessageA(hDlg, &msg); })
{
}

}  // namespace pelcapp
