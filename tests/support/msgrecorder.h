// The message recorder: subclasses windows, records the messages each receives,
// and compares sequences with tables, printing expected against actual.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pelctest {

struct RecordedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Taken from the thread's queue (posted or input) rather than sent.
    bool posted = false;
};

// Records, in arrival order across its windows, the messages that pass the
// filter. Each window is subclassed (GWLP_WNDPROC) and every message chained on
// to its previous procedure; the destructor (or Detach) puts that procedure
// back. A window may be watched by one recorder at a time. Whether a message
// was posted is seen with a WH_GETMESSAGE hook on the recording thread: a
// message that a message loop has just taken from the queue for the window.
class MessageRecorder {
public:
    MessageRecorder() = default;
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // False when hwnd is not a window or another recorder already watches it.
    bool Attach(HWND hwnd);
    void Detach(HWND hwnd);

    // Keeps only these messages (an empty set keeps all).
    void SetFilter(std::set<UINT> messages);
    // Keeps the messages for which keep answers true.
    void SetFilter(std::function<bool(const RecordedMessage&)> keep);

    const std::vector<RecordedMessage>& All() const { return m_messages; }
    std::vector<RecordedMessage> Of(HWND hwnd) const;
    void Clear() { m_messages.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> m_windows;
    std::vector<RecordedMessage> m_messages;
    std::function<bool(const RecordedMessage&)> m_keep;
};

// What a table entry checks besides the message itself.
enum MatchFlags : unsigned {
    kMessage = 0,
    kWParam = 1,    // wParam must equal
    kLParam = 2,    // lParam must equal
    kOptional = 4,  // may be absent
    kWindow = 8,    // hwnd must equal
    kPosted = 16,   // must have come through the queue (PostMessage, input)
    kSent = 32,     // must have been sent (SendMessage, or a call of the procedure)
};

struct ExpectedMessage {
    UINT message;
    unsigned flags = kMessage;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hwnd = nullptr;
};

// Named sequences that several tests expect, and the joining of tables.
// The button press and release of one click at a client point, each posted
// (the input driver's clicks come through the queue).
std::vector<ExpectedMessage> ClickSequence(POINT client, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP);
// a then b.
std::vector<ExpectedMessage> operator+(std::vector<ExpectedMessage> a, const std::vector<ExpectedMessage>& b);

// The name of a common message ("WM_SETFOCUS"), or its number in hex.
std::string MessageName(UINT message);

// Matches actual against expected in order (optional entries may be skipped);
// on a mismatch the message lists expected against actual, row by row.
testing::AssertionResult SequenceMatches(const std::vector<RecordedMessage>& actual,
                                         const std::vector<ExpectedMessage>& expected);

// A gtest failure (non-fatal) with the listing when the recorder's messages do not match.
#define EXPECT_SEQUENCE(actual, ...) EXPECT_TRUE(::pelctest::SequenceMatches((actual), __VA_ARGS__))

}  // namespace pelctest
