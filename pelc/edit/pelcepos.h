// The one rule for positions in the library's edit controls. Every control
// works on byte offsets of its text; the platform's ANSI edit control counts
// in bytes on Windows and in UTF-16 units under Wine, which is learnt once
// per process by a hidden probe: an edit holding a character of several bytes
// in the process code page (a double-byte one, or in UTF-8 one of four bytes)
// is asked for the end of its select-all. Selections read
// from and handed to an edit control go through here.
#pragma once
#include "pelc/pelcapi.h"
#include "pelc/edit/pelcepos_parse.h"

#include <windows.h>

#include <string>
#include <string_view>

// The characters of the process code page (pelcchar.h), never null: all
// false for a single-byte code page, `utf8` for code page 65001.
PELC_API const PelcLeadBytes* PelcAnsiLeadBytes();

// How the platform's ANSI edit control counts positions, probed on the first
// call (Bytes in a single-byte code page, where both are the same).
PELC_API PelcEditCounting PelcAnsiEditCounting();

// Runs the probe anew: how an ANSI edit control of this process counts.
PELC_API PelcEditCounting PelcProbeEditCounting();

// The text of an edit as bytes, read with one WM_GETTEXT when it is short.
PELC_API std::string PelcEditText(HWND hEdit);

// The selection of an edit (EM_GETSEL) as byte offsets of its text.
PELC_API void PelcGetEditSel(HWND hEdit, std::string_view text, int* start, int* end);

// Selects the byte range [start, end) of the edit's text (EM_SETSEL; -1 keeps
// its meaning) and, unless bNoScroll, scrolls the caret into view.
PELC_API void PelcSetEditSel(HWND hEdit, std::string_view text, int start, int end, BOOL bNoScroll = FALSE);
