// The lines the console writes for scripts and tests.
#include "consolecontext.h"

#include <cstdarg>
#include <cstdio>

namespace console {

namespace {
bool g_quiet = false;
}  // namespace

void SetQuiet(bool quiet) { g_quiet = quiet; }

void Say(const char* format, ...)
{
    if (g_quiet)
        return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace console
