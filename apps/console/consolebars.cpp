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
#include <vector>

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

namespace {
std::string ToolbarsKey(const std::string& key) { return key + "\\Toolbars"; }
}  // namespace

bool SaveBarLayout(PelcSaveToolbar& bar, const std::string& key, const char* value)
{
    if (bar.m_hWnd == nullptr || !bar.DoSaveAll())
        return false;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, ToolbarsKey(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r = ::RegSetValueExA(hKey, value, 0, REG_BINARY, static_cast<const BYTE*>(bar.GetBuf()),
                                    static_cast<DWORD>(bar.GetSizeUsed()));
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

bool RestoreBarLayout(PelcSaveToolbar& bar, const std::string& key, const char* value)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, ToolbarsKey(key).c_str(), 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    // A block of another size than the bar's is not one of its blocks.
    std::vector<BYTE> block(PelcSaveToolbar::kBlockSize * 2);
    DWORD type = 0, size = static_cast<DWORD>(block.size());
    const LONG r = ::RegQueryValueExA(hKey, value, nullptr, &type, block.data(), &size);
    ::RegCloseKey(hKey);
    if (r != ERROR_SUCCESS || type != REG_BINARY || size != static_cast<DWORD>(PelcSaveToolbar::kBlockSize))
        return false;
    return bar.RestoreFrom(block.data(), static_cast<int>(size)) != FALSE;
}

}  // namespace console
