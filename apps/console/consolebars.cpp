// The console's bars.
#include "consolebars.h"

#include "afx/frame/afxdock.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxgdi.h"
#include "pelc/palette/pelctai.h"

#include "console_ids.h"
#include "consoledlg.h"

#include <cstdio>
#include <cstring>

namespace console {

const char kToolKeyPrefix[] = "PelcConsole.";

ConsolePalette::ConsolePalette() : PelcToolPalette(ID_TOOL_FIRST) {}

BOOL ConsolePalette::IsToolPaletteApp(char* lpszKey)
{
    return std::strncmp(lpszKey, kToolKeyPrefix, sizeof kToolKeyPrefix - 1) == 0;
}

void ConsolePalette::LaunchApp(int nIndex)
{
    PelcToolAppInfo* info = GetInfo(nIndex);
    Say("tool %s started", info != nullptr ? static_cast<const char*>(info->GetIntName()) : "(none)");
    PelcToolPalette::LaunchApp(nIndex);
}

void ConsolePalette::OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError)
{
    char text[320];
    std::snprintf(text, sizeof text, "The tool %s could not be started (error %lu)",
                  pInfo != nullptr ? static_cast<const char*>(pInfo->GetIntName()) : "?",
                  static_cast<unsigned long>(nError));
    Say("error: %s", text);
    if (CWnd* main = AfxGetMainWnd())
        if (auto* frame = dynamic_cast<CFrameWnd*>(main))
            frame->SetMessageText(text);
}

HBITMAP MakeGlyphStrip(HDC hdcRef, const Glyph* glyphs, int n, int cx, int cy)
{
    if (hdcRef == nullptr || n <= 0 || cx <= 0 || cy <= 0)
        return nullptr;
    HBITMAP strip = ::CreateCompatibleBitmap(hdcRef, cx * n, cy);
    HDC dc = ::CreateCompatibleDC(hdcRef);
    if (strip == nullptr || dc == nullptr) {
        if (strip)
            ::DeleteObject(strip);
        if (dc)
            ::DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldBitmap = ::SelectObject(dc, strip);
    RECT all = {0, 0, cx * n, cy};
    HBRUSH face = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(dc, &all, face);
    ::DeleteObject(face);
    LOGFONTA lf{};
    lf.lfHeight = -(cy * 3 / 4);
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Tahoma");
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    for (int i = 0; i < n; ++i) {
        RECT square = {i * cx + 1, 1, i * cx + cx - 1, cy - 1};
        HBRUSH brush = ::CreateSolidBrush(glyphs[i].colour);
        ::FillRect(dc, &square, brush);
        ::DeleteObject(brush);
        char text[2] = {glyphs[i].letter, 0};
        ::DrawTextA(dc, text, 1, &square, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    return strip;
}

std::string BarPlace(CControlBar& bar)
{
    if (bar.m_hWnd == nullptr)
        return "missing";
    if (!bar.IsVisible())
        return "hidden";
    if (bar.IsFloating())
        return "floating";
    switch (bar.m_pDockBar != nullptr ? bar.m_pDockBar->GetDlgCtrlID() : 0) {
    case AFX_IDW_DOCKBAR_TOP:
        return "docked top";
    case AFX_IDW_DOCKBAR_BOTTOM:
        return "docked bottom";
    case AFX_IDW_DOCKBAR_LEFT:
        return "docked left";
    case AFX_IDW_DOCKBAR_RIGHT:
        return "docked right";
    default:
        return "shown";
    }
}

std::string BarsKey(const std::string& settingsKey) { return settingsKey + "\\Toolbars"; }

}  // namespace console
