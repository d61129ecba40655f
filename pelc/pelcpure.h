// Export macro of the library's pure readers of outside input: plain C++ that
// also builds natively (for fuzzing), where nothing is exported.
#pragma once

#if defined(_WIN32) && !defined(PELC_PURE_NATIVE)
#ifdef PELC_BUILD
#define PELC_PURE_API __declspec(dllexport)
#else
#define PELC_PURE_API __declspec(dllimport)
#endif
#else
#define PELC_PURE_API
#endif
