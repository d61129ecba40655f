// The message recorder and the sequence comparison.
#include "support/msgrecorder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

namespace pelctest {

namespace {

// What Proc needs for one subclassed window: who logs its messages and where they go next. An
// entry can outlive its recorder, because previous is needed for as long as some other subclass
// may still call Proc.
struct Hook {
    MessageRecorder* recorder;  // null once detached while a later subclass sits on top
    WNDPROC previous;
};

// Every subclassed window and its previous procedure. Windows live on the
// test's one UI thread, so the table needs no lock.
std::map<HWND, Hook>& Hooks()
{
    // Shared by all recorders, so a window has at most one recorder at a time.
    static std::map<HWND, Hook> hooks;
    return hooks;
}

// The message a loop of this thread took from the queue last, until a
// recorded window receives it (or the next one is taken).
thread_local MSG t_taken{};
thread_local bool t_hasTaken = false;
thread_local HHOOK t_getMessageHook = nullptr;

LRESULT CALLBACK TakenFromQueue(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        t_taken = *reinterpret_cast<const MSG*>(lParam);
        t_hasTaken = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// True when the procedure is receiving the message just taken from the queue.
bool ArrivedThroughQueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!t_hasTaken || t_taken.hwnd != hwnd || t_taken.message != message || t_taken.wParam != wParam ||
        t_taken.lParam != lParam)
        return false;
    t_hasTaken = false;  // a later identical message sent from its handler is a sent one
    return true;
}

void WatchTheQueue()
{
    if (t_getMessageHook == nullptr)
        t_getMessageHook = SetWindowsHookExA(WH_GETMESSAGE, &TakenFromQueue, nullptr, GetCurrentThreadId());
}

// The hook goes with the last subclassed window.
void StopWatchingWhenUnused()
{
    if (Hooks().empty() && t_getMessageHook != nullptr) {
        UnhookWindowsHookEx(t_getMessageHook);
        t_getMessageHook = nullptr;
        t_hasTaken = false;
    }
}

}  // namespace

MessageRecorder::~MessageRecorder()
{
    // Detach erases from m_windows, so the loop walks a copy; iterating the member itself would
    // use invalidated iterators.
    std::vector<HWND> windows = m_windows;
    for (HWND hwnd : windows)
        Detach(hwnd);
}

bool MessageRecorder::Attach(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return false;
    WatchTheQueue();
    auto& hooks = Hooks();
    auto it = hooks.find(hwnd);
    if (it != hooks.end()) {
        if (it->second.recorder != nullptr)
            return false;
        // Our procedure is still installed below a later subclass: take it over again.
        it->second.recorder = this;
    } else {
        LONG_PTR previous = SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
        hooks[hwnd] = Hook{this, reinterpret_cast<WNDPROC>(previous)};
    }
    m_windows.push_back(hwnd);
    return true;
}

void MessageRecorder::Detach(HWND hwnd)
{
    auto pos = std::find(m_windows.begin(), m_windows.end(), hwnd);
    if (pos == m_windows.end())
        return;
    m_windows.erase(pos);
    auto& hooks = Hooks();
    auto it = hooks.find(hwnd);
    if (it == hooks.end())
        return;
    // Put the previous procedure back only when ours is on top; otherwise a
    // later subclass chains to us, and we stay as a plain pass-through.
    if (IsWindow(hwnd) &&
        GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc)) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        hooks.erase(it);
        StopWatchingWhenUnused();
    } else if (!IsWindow(hwnd)) {
        hooks.erase(it);
        StopWatchingWhenUnused();
    } else {
        it->second.recorder = nullptr;
    }
}

void MessageRecorder::SetFilter(std::set<UINT> messages)
{
    // An empty set means no filter, so everything is recorded, not nothing.
    if (messages.empty()) {
        m_keep = nullptr;
        return;
    }
    m_keep = [set = std::move(messages)](const RecordedMessage& m) { return set.count(m.message) != 0; };
}

// Replaces whichever filter was set before; an empty function lifts it. Messages already recorded
// are not filtered again.
void MessageRecorder::SetFilter(std::function<bool(const RecordedMessage&)> keep)
{
    m_keep = std::move(keep);
}

// Copies in order of arrival, and only what the filter let through.
std::vector<RecordedMessage> MessageRecorder::Of(HWND hwnd) const
{
    std::vector<RecordedMessage> mine;
    for (const RecordedMessage& m : m_messages)
        if (m.hwnd == hwnd)
            mine.push_back(m);
    return mine;
}

void MessageRecorder::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RecordedMessage m{hwnd, message, wParam, lParam, ArrivedThroughQueue(hwnd, message, wParam, lParam)};
    if (!m_keep || m_keep(m))
        m_messages.push_back(m);
}

LRESULT CALLBACK MessageRecorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& hooks = Hooks();
    auto it = hooks.find(hwnd);
    if (it == hooks.end())
        return DefWindowProcA(hwnd, message, wParam, lParam);
    Hook hook = it->second;
    if (hook.recorder)
        hook.recorder->Record(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is going: unhook before the last message, so that nothing refers to it afterwards.
        if (hook.recorder) {
            auto& windows = hook.recorder->m_windows;
            windows.erase(std::remove(windows.begin(), windows.end(), hwnd), windows.end());
        }
        if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc))
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.previous));
        hooks.erase(hwnd);
        StopWatchingWhenUnused();
    }
    return CallWindowProcA(hook.previous, hwnd, message, wParam, lParam);
}

std::vector<ExpectedMessage> ClickSequence(POINT client, UINT down, UINT up)
{
    const LPARAM at = MAKELPARAM(client.x, client.y);
    return {{down, kLParam | kPosted, 0, at}, {up, kLParam | kPosted, 0, at}};
}

std::vector<ExpectedMessage> operator+(std::vector<ExpectedMessage> a, const std::vector<ExpectedMessage>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string MessageName(UINT message)
{
    struct Name { UINT message; const char* name; };
    static const Name names[] = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NOTIFY, "WM_NOTIFY"}, {WM_GETDLGCODE, "WM_GETDLGCODE"}, {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"},
        {WM_HSCROLL, "WM_HSCROLL"}, {WM_VSCROLL, "WM_VSCROLL"}, {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
        {WM_MENUSELECT, "WM_MENUSELECT"}, {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"}, {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"}, {WM_MBUTTONUP, "WM_MBUTTONUP"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_SETFONT, "WM_SETFONT"}, {WM_GETFONT, "WM_GETFONT"},
        {WM_DRAWITEM, "WM_DRAWITEM"}, {WM_MEASUREITEM, "WM_MEASUREITEM"}, {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
        {WM_USER, "WM_USER"}, {WM_APP, "WM_APP"},
    };
    // Exact matches only: WM_USER is named, but WM_USER + 1 falls through and prints as 0x0401.
    for (const Name& n : names)
        if (n.message == message)
            return n.name;
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "0x%04X", message);
    return buffer;
}

namespace {

bool Matches(const ExpectedMessage& e, const RecordedMessage& a)
{
    return e.message == a.message && (!(e.flags & kWParam) || e.wParam == a.wParam) &&
           (!(e.flags & kLParam) || e.lParam == a.lParam) && (!(e.flags & kWindow) || e.hwnd == a.hwnd) &&
           (!(e.flags & kPosted) || a.posted) && (!(e.flags & kSent) || !a.posted);
}

std::string Describe(const ExpectedMessage& e)
{
    std::ostringstream out;
    out << MessageName(e.message);
    if (e.flags & kWParam)
        out << " w=0x" << std::hex << static_cast<unsigned long long>(e.wParam) << std::dec;
    if (e.flags & kLParam)
        out << " l=0x" << std::hex << static_cast<unsigned long long>(static_cast<ULONG_PTR>(e.lParam)) << std::dec;
    if (e.flags & kWindow)
        out << " hwnd=" << static_cast<const void*>(e.hwnd);
    if (e.flags & kPosted)
        out << " posted";
    if (e.flags & kSent)
        out << " sent";
    if (e.flags & kOptional)
        out << " (optional)";
    return out.str();
}

std::string Describe(const RecordedMessage& a)
{
    std::ostringstream out;
    out << MessageName(a.message) << " w=0x" << std::hex << static_cast<unsigned long long>(a.wParam) << " l=0x"
        << static_cast<unsigned long long>(static_cast<ULONG_PTR>(a.lParam)) << std::dec
        << " hwnd=" << static_cast<const void*>(a.hwnd) << (a.posted ? " posted" : " sent");
    return out.str();
}

}  // namespace

// One greedy pass without backtracking. An optional entry takes the next message if it matches,
// even when a required entry after it needs that message: optional A, then A, against a single A
// reports the second as missing.
testing::AssertionResult SequenceMatches(const std::vector<RecordedMessage>& actual,
                                         const std::vector<ExpectedMessage>& expected)
{
    // Each row pairs an expected entry with the actual message it took, or
    // with nothing (a skipped optional entry, a missing or an extra message).
    struct Row { const ExpectedMessage* e; const RecordedMessage* a; bool bad; };
    std::vector<Row> rows;
    size_t ai = 0;
    bool ok = true;
    for (size_t ei = 0; ei < expected.size(); ++ei) {
        const ExpectedMessage& e = expected[ei];
        if (ai < actual.size() && Matches(e, actual[ai])) {
            rows.push_back({&e, &actual[ai++], false});
        } else if (e.flags & kOptional) {
            rows.push_back({&e, nullptr, false});
        } else {
            ok = false;
            // Resynchronise: a later actual message that matches means the ones between are extra.
            size_t found = ai;
            while (found < actual.size() && !Matches(e, actual[found]))
                ++found;
            // Expected A B C against A X B C: at B the search skips X, marks it extra and pairs B,
            // so C matches again and only one row is bad.
            if (found < actual.size()) {
                while (ai < found)
                    rows.push_back({nullptr, &actual[ai++], true});
                rows.push_back({&e, &actual[ai++], false});
            } else {
                // ai stays put, so the next entry tries the same message: A B C against A C
                // reports only B.
                rows.push_back({&e, nullptr, true});
            }
        }
    }
    // Messages left after the last expected entry are extra and fail the comparison.
    while (ai < actual.size()) {
        ok = false;
        rows.push_back({nullptr, &actual[ai++], true});
    }
    if (ok)
        return testing::AssertionSuccess();

    std::ostringstream out;
    out << "message sequence differs (expected | actual):\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only rows marked >> are failures. A skipped optional entry also shows (missing), but
        // without the mark.
        out << (rows[i].bad ? "  >> " : "     ") << i << ": " << (rows[i].e ? Describe(*rows[i].e) : "(none)")
            << " | " << (rows[i].a ? Describe(*rows[i].a) : "(missing)") << "\n";
    }
    return testing::AssertionFailure() << out.str();
}

}  // namespace pelctest
