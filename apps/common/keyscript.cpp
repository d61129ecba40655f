// The key-script engine.
#include "common/keyscript.h"

#include "common/pump.h"

#include <cstring>
#include <utility>

namespace pelcapp {

namespace {

// The script whose timer runs on this thread (a thread timer knows no object).
thread_local KeyScript* t_running = nullptr;

// Serves both as the timer period of Start and as the pause between tries of a waiting step in
// Run.
constexpr UINT kTickMs = 15;
constexpr long kSettleMs = 40;

}  // namespace

// On failure steps keeps what was read before the fault. Positions count bytes from 1: "a{UP}"
// gives "a" at 1 and "UP" at 2. A '}' with no open brace is an ordinary character.
bool ParseKeyScript(const std::string& text, const ScriptSyntax& syntax, std::vector<ScriptStep>* steps,
                    ScriptError* error)
{
    steps->clear();
    *error = ScriptError{};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close == std::string::npos) {
                *error = ScriptError{ScriptError::Unclosed, i + 1, {}};
                return false;
            }
            std::string name = text.substr(i + 1, close - i - 1);
            if (!syntax.known || !syntax.known(name)) {
                *error = ScriptError{ScriptError::Unknown, i + 1, std::move(name)};
                return false;
            }
            steps->push_back({std::move(name), true, i + 1});
            // The loop's own increment then moves past the closing brace.
            i = close;
            continue;
        }
        if (syntax.namesOnly && text[i] == ' ')
            continue;
        // A character beyond ASCII is its whole UTF-8 sequence.
        size_t n = 1;
        // Continuation bytes have the form 10xxxxxx, so the bytes C3 A9 give n = 2 and become one
        // step.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        if (syntax.namesOnly) {
            *error = ScriptError{ScriptError::Text, i + 1, text.substr(i, n)};
            return false;
        }
        steps->push_back({text.substr(i, n), false, i + 1});
        i += n - 1;
    }
    return true;
}

std::string DescribeScriptError(const ScriptError& error, const char* kind, const char* hint, bool withPosition)
{
    switch (error.kind) {
    case ScriptError::Unclosed:
        return "unclosed { in the key script" +
               (withPosition ? " at character " + std::to_string(error.at) : std::string());
    case ScriptError::Unknown:
        return std::string("unknown ") + kind + " {" + error.what + "} in the key script (" + hint + ")";
    case ScriptError::Text:
        return "'" + error.what + "' at character " + std::to_string(error.at) + " of the key script (" + hint + ")";
    case ScriptError::None:
        break;
    }
    return {};
}

// With prefix "ROW", "ROW12" passes, "ROW" fails on its length and "ROW1x" on the x.
bool IsNumbered(const std::string& name, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return name.size() > n && name.compare(0, n, prefix) == 0 &&
           name.find_first_not_of("0123456789", n) == std::string::npos;
}

KeyScript::~KeyScript()
{
    End();
}

bool KeyScript::Run(const Performer& perform)
{
    while (m_next < m_steps.size()) {
        const ScriptStep& step = m_steps[m_next++];
        // The cursor refers to m_next itself, already past this step, so whatever the performer
        // takes is skipped by the loop.
        ScriptCursor rest(m_steps, m_next);
        // Set once, before the tries, so that StepMs covers all the waiting of the step.
        m_stepStart = Clock::now();
        StepResult result;
        while ((result = perform(step, rest)) == StepResult::Wait)
            PumpFor(kTickMs);
        if (result == StepResult::Stop) {
            m_stopped = true;
            return false;
        }
        // The result is ignored: a queue still busy after 500 ms does not hold up the next step.
        PumpUntilIdle(500);
    }
    return true;
}

void KeyScript::Start(HWND owner, Performer perform, std::function<bool()> finish)
{
    End();
    m_owner = owner;
    m_perform = std::move(perform);
    m_finish = std::move(finish);
    m_last = Clock::now();
    // The zero time point means that no step is being tried; StepMs then answers 0.
    m_stepStart = Clock::time_point{};
    // One script runs from a thread's timer at a time: a new one ends the last.
    if (t_running != nullptr && t_running != this)
        t_running->End();
    t_running = this;
    m_timer = ::SetTimer(nullptr, 0, kTickMs, &KeyScript::OnTimer);
}

long KeyScript::StepMs() const
{
    if (m_stepStart == Clock::time_point{})
        return 0;
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_stepStart).count());
}

void CALLBACK KeyScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (t_running != nullptr)
        t_running->Tick();
}

// Input is handled once the queue has been empty (timers aside) for two
// ticks and a little time has passed since it was sent.
bool KeyScript::Settled()
{
    // Timer messages are masked out, since the script's own ticks would otherwise count as pending
    // input.
    const DWORD pending = HIWORD(::GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER;
    m_quiet = pending == 0 ? m_quiet + 1 : 0;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_last).count();
    // With ticks exactly 15 ms apart, the second quiet one comes at 30 ms, too early for
    // kSettleMs; the one at 45 ms passes.
    return m_quiet >= 2 && since >= kSettleMs;
}

void KeyScript::Tick()
{
    // A step's own pumping may bring a tick in: it waits for the step.
    if (m_busy || m_timer == 0)
        return;
    if (m_owner != nullptr && !::IsWindow(m_owner)) {
        // Closed by hand before the script ended.
        End();
        return;
    }
    m_busy = true;
    if (Settled()) {
        if (!m_stopped && m_next < m_steps.size()) {
            if (m_stepStart == Clock::time_point{})
                m_stepStart = Clock::now();
            const size_t index = m_next;
            // A local copy, stored in m_next only when the step is over: a performer that takes
            // steps and then answers Wait is tried again from the same index.
            size_t next = index + 1;
            ScriptCursor rest(m_steps, next);
            const StepResult result = m_perform(m_steps[index], rest);
            if (result != StepResult::Wait) {
                m_next = next;
                m_stepStart = Clock::time_point{};
                m_stopped = result == StepResult::Stop;
            }
            // Counts for a Wait too, so tries are spaced by the settling time and not by the tick.
            m_last = Clock::now();
            m_quiet = 0;
        } else if (!m_finish || m_finish()) {
            // Until finish answers true the timer stays, and finish is asked again on the next
            // settled tick.
            End();
        }
    }
    m_busy = false;
}

// Harmless when repeated. m_stopped is left as it is, so Stopped can still be asked afterwards.
void KeyScript::End()
{
    if (m_timer != 0)
        ::KillTimer(nullptr, m_timer);
    m_timer = 0;
    // Another script may hold the thread's slot by now, and must keep it.
    if (t_running == this)
        t_running = nullptr;
}

}  // namespace pelcapp
