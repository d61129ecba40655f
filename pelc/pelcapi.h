// Export macro of the control library and its assertion form.
#pragma once
#include "afx/core/afxdiag.h"

#ifdef PELC_BUILD
#define PELC_API __declspec(dllexport)
#else
#define PELC_API __declspec(dllimport)
#endif

// Reports a broken precondition under the short source name and line that the
// library's documentation gives for it; execution always goes on afterwards.
#define PELC_ASSERT(condition, file, line)          \
    do {                                            \
        if (!(condition))                           \
            QuoAssertFailedLine((file), (line));    \
    } while (0)
