// The console's bars: the dockable dynamic toolbar, the views bar of several
// rows and the tool palette of the tools registered for the console; their
// button images are drawn at run time, and the places of the dockable ones
// are kept under the user's registry key between runs.
#pragma once
#include "afx/frame/afxframe.h"
#include "pelc/palette/pelctp.h"
#include "pelc/toolbar/Pelcstb.h"
#include "pelc/toolbar/pelctbpl.h"

#include <string>

namespace console {

// The tools of the console are the keys of HKEY_CLASSES_ROOT whose names
// start with this (the .reg file beside the program registers them).
extern const char kToolKeyPrefix[];

class ConsolePalette : public PelcToolPalette {
public:
    ConsolePalette();
    BOOL IsToolPaletteApp(char* lpszKey) override;
    void LaunchApp(int nIndex) override;
    void OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError) override;
    int ToolCount() const { return static_cast<int>(m_arrApps.GetSize()); }
    // The objects of OLE tools that are open.
    int OpenItemCount() const { return static_cast<int>(m_arrOleItems.GetSize()); }
};

// A button picture: a letter on a coloured square.
struct Glyph {
    char letter;
    COLORREF colour;
};

// A strip of n cells of cx by cy pixels, one per glyph, in the format of
// hdcRef; null when GDI cannot make it. The caller owns it.
HBITMAP MakeGlyphStrip(HDC hdcRef, const Glyph* glyphs, int n, int cx, int cy);

// Where a bar is, in words: "hidden", "floating", "docked top" and so on.
std::string BarPlace(CControlBar& bar);

// The registry key under HKEY_CURRENT_USER that keeps the places of the
// bars (PelcBarPlace, one binary value per bar) for a settings key.
std::string BarsKey(const std::string& settingsKey);

}  // namespace console
