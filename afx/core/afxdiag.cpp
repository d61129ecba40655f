// Trace lines and assertion reports.
#include "afx/core/afxdiag.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Sinks are swapped as pairs under a lock; a trace reads them under the same lock
// and calls the sink outside it, so a sink may trace or assert itself.
CRITICAL_SECTION g_sinkLock;
struct SinkLockInit {
    SinkLockInit() { InitializeCriticalSection(&g_sinkLock); }
} g_sinkLockInit;

pelcafx::TraceSinkEntry g_trace{nullptr, nullptr};
pelcafx::AssertSinkEntry g_assert{nullptr, nullptr};

// Where trace lines go besides the sink, read once at the first line: standard
// error when PELC_TRACE is 1; a debug string in a debug build, and in a
// release build when PELC_TRACE is 1 or a debugger is attached at that time.
struct TraceTargets {
    bool toStderr;
    bool toDebugger;
};

TraceTargets ReadTraceTargets()
{
    char value[8];
    DWORD n = GetEnvironmentVariableA("PELC_TRACE", value, sizeof value);
    const bool toStderr = n == 1 && value[0] == '1';
#ifdef NDEBUG
    const bool toDebugger = toStderr || IsDebuggerPresent();
#else
    const bool toDebugger = true;
#endif
    return {toStderr, toDebugger};
}

const TraceTargets& Targets()
{
    static const TraceTargets s_targets = ReadTraceTargets();
    return s_targets;
}

pelcafx::TraceSinkEntry CurrentSink()
{
    EnterCriticalSection(&g_sinkLock);
    pelcafx::TraceSinkEntry sink = g_trace;
    LeaveCriticalSection(&g_sinkLock);
    return sink;
}

void Emit(const char* line, pelcafx::TraceSinkEntry sink)
{
    const TraceTargets& targets = Targets();
    if (targets.toDebugger)
        OutputDebugStringA(line);
    if (targets.toStderr) {
        // The bytes as they stand: the C runtime's text mode would turn each
        // "\n" into "\r\n".
        std::fflush(stderr);
        HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
        DWORD written = 0;
        if (err && err != INVALID_HANDLE_VALUE)
            WriteFile(err, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    }
    if (sink.sink)
        sink.sink(line, sink.context);
}

}  // namespace

void QuoTrace(const char* format, ...)
{
    if (!format)
        return;
    // A line nobody reads is not even formatted.
    const pelcafx::TraceSinkEntry sink = CurrentSink();
    if (sink.sink == nullptr && !Targets().toStderr && !Targets().toDebugger)
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<size_t>(n));
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);
    Emit(line.c_str(), sink);
}

int QuoAssertFailedLine(const char* file, int line)
{
    EnterCriticalSection(&g_sinkLock);
    pelcafx::AssertSinkEntry sink = g_assert;
    LeaveCriticalSection(&g_sinkLock);
    if (sink.sink)
        sink.sink(file ? file : "", line, sink.context);
    QuoTrace("ASSERTION FAILED: %s, line %d\n", file ? file : "", line);
    return 0;
}

namespace pelcafx {

TraceSinkEntry SetTraceSink(TraceSink sink, void* context)
{
    EnterCriticalSection(&g_sinkLock);
    TraceSinkEntry old = g_trace;
    g_trace = {sink, context};
    LeaveCriticalSection(&g_sinkLock);
    return old;
}

AssertSinkEntry SetAssertSink(AssertSink sink, void* context)
{
    EnterCriticalSection(&g_sinkLock);
    AssertSinkEntry old = g_assert;
    g_assert = {sink, context};
    LeaveCriticalSection(&g_sinkLock);
    return old;
}

}  // namespace pelcafx
