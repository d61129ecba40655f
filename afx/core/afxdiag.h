// Diagnostics: trace lines and assertion reports, with sinks that programs and tests install.
#pragma once
#include "afx/afxapi.h"

// Formats a trace line (printf style) and sends it, exactly as formatted, to
// the installed sink, to standard error when PELC_TRACE=1, and to
// OutputDebugStringA (in a release build only with PELC_TRACE=1 or a debugger
// attached). The environment and the debugger are looked at once, at the
// first line; a line that goes nowhere is not formatted.
PELCAFX_API void QuoTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a failed assertion of source `file` at `line`; execution always goes on.
// The report reaches the assert sink and is traced as "ASSERTION FAILED: file, line n\n".
PELCAFX_API int QuoAssertFailedLine(const char* file, int line);

namespace pelcafx {

using TraceSink = void (*)(const char* line, void* context);
using AssertSink = void (*)(const char* file, int line, void* context);

struct TraceSinkEntry { TraceSink sink; void* context; };
struct AssertSinkEntry { AssertSink sink; void* context; };

// Each setter installs one sink and returns the one it replaces, so that a
// caller can chain to it and put it back.
PELCAFX_API TraceSinkEntry SetTraceSink(TraceSink sink, void* context);
PELCAFX_API AssertSinkEntry SetAssertSink(AssertSink sink, void* context);

}  // namespace pelcafx
