// Export macros of the framework layer and the Windows headers it builds on.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The Windows headers make GetCurrentTime a macro for GetTickCount; the
// framework's own CTime::GetCurrentTime and COleDateTime::GetCurrentTime take its place.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

#ifdef PELCAFX_BUILD
#define PELCAFX_API __declspec(dllexport)
#else
#define PELCAFX_API __declspec(dllimport)
#endif

// The module that the including code is linked into, known to the linker.
extern "C" IMAGE_DOS_HEADER __ImageBase;
inline HMODULE AfxThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }
