// The key-script engine of the programs that drive themselves: a script of
// characters and {NAMES} is read whole before any window opens (a brace left
// open, a name the program does not know, text where only names may stand:
// each reported with where it is), then performed step by step, each step once
// the input of the last one has been handled. What a name means, and which
// names there are, is the program's own.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pelcapp {

// One step: a character (a character beyond ASCII is its whole UTF-8
// sequence), or a name written in braces (without them).
struct ScriptStep {
    std::string text;
    bool named = false;
    size_t at = 0;  // where it starts in the script, counted in bytes from 1
};

// Why a script was refused.
struct ScriptError {
    enum Kind { None, Unclosed, Unknown, Text } kind = None;
    size_t at = 0;     // the byte it is at, from 1
    std::string what;  // the unknown name, or the character where only names may stand
};

struct ScriptSyntax {
    // Whether a name (written without its braces) is one the program knows.
    std::function<bool(const std::string&)> known;
    // Only names in braces, spaces between them skipped: a character outside
    // braces is refused (ScriptError::Text).
    bool namesOnly = false;
};

// The steps of text; false with the error at the first fault.
bool ParseKeyScript(const std::string& text, const ScriptSyntax& syntax, std::vector<ScriptStep>* steps,
                    ScriptError* error);

// The usual wording of an error: "unclosed { in the key script[ at character
// N]" or "unknown KIND {NAME} in the key script (HINT)". A Text error is the
// program's to word.
std::string DescribeScriptError(const ScriptError& error, const char* kind, const char* hint, bool withPosition);

// A key name and its virtual key: each program has its table.
struct NamedKey {
    const char* name;
    WORD vk;
};
// The entry of table named name, or null.
template <size_t N>
const NamedKey* FindKey(const NamedKey (&table)[N], const std::string& name)
{
    for (const NamedKey& k : table)
        if (name == k.name)
            return &k;
    return nullptr;
}

// Whether name is prefix followed by digits only (at least one): {ROW12}.
bool IsNumbered(const std::string& name, const char* prefix);

// What performing a step came to.
enum class StepResult {
    Done,  // the next step follows once the input has been handled
    Wait,  // not yet: the step is tried again a little later
    Stop,  // the script ends here, failed
};

// The steps a performer may take on with its own (the keys typed into a menu
// it opened, say).
class ScriptCursor {
public:
    ScriptCursor(const std::vector<ScriptStep>& steps, size_t& next) : m_steps(steps), m_next(next) {}
    // The step after the one performed, null at the end.
    const ScriptStep* Peek() const { return m_next < m_steps.size() ? &m_steps[m_next] : nullptr; }
    void Take() { ++m_next; }

private:
    const std::vector<ScriptStep>& m_steps;
    size_t& m_next;
};

class KeyScript {
public:
    using Performer = std::function<StepResult(const ScriptStep& step, ScriptCursor& rest)>;

    explicit KeyScript(std::vector<ScriptStep> steps) : m_steps(std::move(steps)) {}
    ~KeyScript();
    KeyScript(const KeyScript&) = delete;
    KeyScript& operator=(const KeyScript&) = delete;

    // Runs now, in turn: after each step the thread's queue is pumped until it
    // is empty; a step that waits is tried again after a short pump. Answers
    // false at a step that stopped the script (the steps after it are not run).
    bool Run(const Performer& perform);

    // Runs from a thread timer, so that the script goes on inside the modal
    // loops (a dialog's, a menu's) that its own steps open: a step is
    // performed once the queue has been empty for two ticks and a little time
    // has passed since the last one. Once every step is done (or one
    // stopped), finish is called on each such tick until it answers true;
    // the script then ends. It ends at once when owner's window is gone.
    // One script runs so on a thread at a time: starting one ends the last.
    void Start(HWND owner, Performer perform, std::function<bool()> finish);
    bool Running() const { return m_timer != 0; }
    bool Stopped() const { return m_stopped; }
    // How long the step being performed has been tried (for a performer that
    // waits with a limit, or pauses).
    long StepMs() const;

private:
    using Clock = std::chrono::steady_clock;
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    bool Settled();
    void End();

    std::vector<ScriptStep> m_steps;
    size_t m_next = 0;
    Performer m_perform;
    std::function<bool()> m_finish;
    HWND m_owner = nullptr;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_stopped = false;
    int m_quiet = 0;
    Clock::time_point m_last;
    Clock::time_point m_stepStart;
};

}  // namespace pelcapp
