// PelcToolPalette: discovery of the tools in the registry, the palette bar and
// the launching of tools; and the palette's OLE items.
#include "pelc/palette/pelctp.h"
#include "afx/core/afxcoll.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxexcept.h"
#include "afx/win/afxthread.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxdpi.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "pelc/frame/pelcchar.h"
#include "pelc/frame/sibling/pelxutil.h"
#include "pelc/image/pelcdib.h"
#include "pelc/palette/pelctphf.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Posted by a launch's worker thread to the palette when the program could
// not be started: wParam the record, lParam WinExec's answer.
constexpr UINT kLaunchResult = WM_APP + 0x2A1;

// The item lists of the living palettes. An item leaves them when it is
// destroyed, however it goes: closed by its tool, with its document, or by its
// palette. Palettes and items live on the user-interface thread.
std::vector<CObArray*>& WatchedItemLists()
{
    static std::vector<CObArray*> s_lists;
    return s_lists;
}

// What a launch's worker thread is given: its own copy of the command line,
// and where to report a failed start.
struct ExecRequest {
    PelnString strCmdLine;
    HWND hWndPalette;
    PelcToolAppInfo* pInfo;
};

UINT ExecThreadProc(LPVOID pParam)
{
    auto* pRequest = static_cast<ExecRequest*>(pParam);
    // A program that is not there is not looked for anywhere else: the launch
    // fails as WinExec fails for a missing program.
    UINT nResult = pelct::ProgramExists(pRequest->strCmdLine)
                       ? ::WinExec(pelct::SafeCommandLine(pRequest->strCmdLine), SW_SHOW)
                       : static_cast<UINT>(ERROR_FILE_NOT_FOUND);
    if (nResult < 32 && pRequest->pInfo != nullptr && pRequest->hWndPalette != nullptr)
        ::PostMessageA(pRequest->hWndPalette, kLaunchResult, reinterpret_cast<WPARAM>(pRequest->pInfo), nResult);
    delete pRequest;
    return 1;
}

bool IsFile(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Copies at most nLen - 1 bytes and a zero, never splitting a character of
// the process code page (double-byte or UTF-8).
void CopyWholeCharacters(char* pDest, const char* pSrc, UINT nLen)
{
    if (pDest == nullptr || nLen == 0)
        return;
    const std::string_view text = pSrc != nullptr ? pSrc : "";
    const size_t n = PelcCharStart(text, nLen - 1, PelcProcessChars());
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), pDest);
    pDest[n] = '\0';
}

}  // namespace

namespace {

// The program a stored command line names: what stands between its leading
// quotes (the rest being its parameters), or else the whole text. No shorter
// part of an unquoted path is ever taken for the program.
struct ProgramPart {
    bool quoted;
    std::string program;
    std::string rest;  // what follows the closing quote
};

ProgramPart FindProgram(const char* lpszCmdLine)
{
    const std::string text = lpszCmdLine;
    if (!text.empty() && text[0] == '"') {
        size_t close = text.find('"', 1);
        if (close == std::string::npos)
            return {true, text.substr(1), ""};
        return {true, text.substr(1, close - 1), text.substr(close + 1)};
    }
    return {false, text, ""};
}

}  // namespace

PelnString pelct::SafeCommandLine(const char* lpszCmdLine)
{
    if (lpszCmdLine == nullptr)
        return PelnString();
    ProgramPart part = FindProgram(lpszCmdLine);
    // Quoted whole, a path with a space can only start the program it names.
    if (!part.quoted && part.program.find(' ') != std::string::npos)
        return PelnString(("\"" + part.program + "\"").c_str());
    return PelnString(lpszCmdLine);
}

BOOL pelct::ProgramExists(const char* lpszCmdLine)
{
    if (lpszCmdLine == nullptr || *lpszCmdLine == '\0')
        return FALSE;
    const std::string program = FindProgram(lpszCmdLine).program;
    if (program.empty())
        return FALSE;
    if (IsFile(program) || IsFile(program + ".exe"))
        return TRUE;
    // A name without a folder is looked for where WinExec looks: the search path.
    if (program.find_first_of("\\/:") != std::string::npos)
        return FALSE;
    char szFound[MAX_PATH];
    return ::SearchPathA(nullptr, program.c_str(), ".exe", MAX_PATH, szFound, nullptr) > 0;
}

// PelctPaletteItem. The runtime class is registered in pelcinit.cpp, in its
// place in the load order.

PelctPaletteItem::PelctPaletteItem(COleDocument* pContainer) : COleClientItem(pContainer) {}

PelctPaletteItem::~PelctPaletteItem()
{
    for (CObArray* pList : WatchedItemLists())
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i)
            if (pList->GetAt(i) == this)
                pList->RemoveAt(i);
}

void PelctPaletteItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleClientItem::OnChange(nCode, dwParam);
    if (nCode == OLE_CLOSED)
        Delete(TRUE);
}

// PelcToolPalette

BEGIN_MESSAGE_MAP(PelcToolPalette, PelcDynamicToolBar)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &PelcToolPalette::OnToolTipTextNotify)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &PelcToolPalette::OnToolTipTextNotify)
    ON_MESSAGE(kLaunchResult, &PelcToolPalette::OnLaunchResult)
END_MESSAGE_MAP()

PelcToolPalette::PelcToolPalette(UINT nFirstID)
    : m_nFirstID(nFirstID), m_pFrame(nullptr), m_pServerDoc(nullptr), m_bAlwaysLoadOle(TRUE),
      m_bAllowBlankIcon(TRUE)
{
    WatchedItemLists().push_back(&m_arrOleItems);
}

PelcToolPalette::~PelcToolPalette()
{
    PELC_ASSERT(m_pFrame == nullptr, "pelctp", 140);
    PELC_ASSERT(m_arrApps.GetSize() == 0, "pelctp", 141);
    // After the reports the palette still lets go of what it owns.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    for (INT_PTR i = 0; i < m_arrApps.GetSize(); ++i)
        delete static_cast<PelcToolAppInfo*>(m_arrApps[i]);
    m_arrApps.RemoveAll();
    auto& lists = WatchedItemLists();
    lists.erase(std::remove(lists.begin(), lists.end(), &m_arrOleItems), lists.end());
    while (m_arrOleItems.GetSize() > 0) {
        CObject* pItem = m_arrOleItems[m_arrOleItems.GetSize() - 1];
        m_arrOleItems.RemoveAt(m_arrOleItems.GetSize() - 1);
        delete pItem;
    }
}

BOOL PelcToolPalette::Create(CWnd* pParent, COleServerDoc* pDoc)
{
    CToolBar::Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR);
    m_pServerDoc = pDoc;
    m_pFrame = new PelctPaletteFrame(this);
    // A frame that fails to be made has deleted itself.
    if (!m_pFrame->Create(nullptr, nullptr, WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0,
                          nullptr)) {
        m_pFrame = nullptr;
        return FALSE;
    }
    // Buttons of 40 and icons of 32 pixels at 96 DPI; the bar scales them to its DPI.
    SetSizes(CSize(40, 40), CSize(32, 32));
    SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // The toolbar control makes its tooltip control only when it is created
    // with tooltips: the bar gets one now, before its buttons, which the
    // control then registers with it as they are added.
    if (m_hWnd != nullptr && GetToolBarCtrl().GetToolTipsHandle() == nullptr) {
        HWND hTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                      AfxGetInstanceHandle(), nullptr);
        if (hTip != nullptr)
            SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(hTip));
    }
    AddIcons();
    return TRUE;
}

// discovery

void PelcToolPalette::FindToolPaletteApps()
{
    HKEY hRoot = nullptr;
    if (::RegOpenKeyA(HKEY_CLASSES_ROOT, nullptr, &hRoot) != ERROR_SUCCESS)
        return;
    // Every key name fits (at most 255 characters): a long name neither ends
    // the walk nor hides the tools registered after it.
    char szName[256];
    for (DWORD i = 0;; ++i) {
        LONG lResult = ::RegEnumKeyA(hRoot, i, szName, sizeof szName);
        if (lResult == ERROR_MORE_DATA)
            continue;
        if (lResult != ERROR_SUCCESS)
            break;
        if (szName[0] == '.')
            continue;
        QuoTrace("key = %s \n", szName);
        if (IsToolPaletteApp(szName))
            GetAppInfo(HKEY_CLASSES_ROOT, szName);
    }
    ::RegCloseKey(hRoot);
}

BOOL PelcToolPalette::IsToolPaletteApp(char*) { return FALSE; }

BOOL PelcToolPalette::GetAppInfo(HKEY hRoot, char* lpszKey)
{
    HKEY hKey = nullptr;
    if (lpszKey == nullptr || ::RegOpenKeyA(hRoot, lpszKey, &hKey) != ERROR_SUCCESS)
        return FALSE;
    BOOL bResult = FALSE;
    do {
        CString strDescription;
        if (!PelxUtility::GetRegistryStr(hRoot, lpszKey, &strDescription))
            break;
        PelcToolExecLevel nLevel = PelcToolOleAutomation;
        GetExecLevel(hKey, &nLevel);
        GUID clsid = GUID_NULL;
        if (nLevel == PelcToolOleAutomation) {
            CString strClsid;
            if (!PelxUtility::GetRegistryStr(hKey, "CLSID", &strClsid))
                break;
            int n = ::MultiByteToWideChar(CP_ACP, 0, strClsid, -1, nullptr, 0);
            if (n <= 0)
                break;
            std::wstring wide(static_cast<size_t>(n), L'\0');
            ::MultiByteToWideChar(CP_ACP, 0, strClsid, -1, wide.data(), n);
            if (::CLSIDFromString(wide.c_str(), &clsid) != NOERROR)
                break;
        }
        CString strExe;
        if (!GetRegExe(hKey, &strExe))
            break;
        CString strIcon;
        PelxUtility::GetRegistryStr(hKey, "Icon", &strIcon);
        PelcToolAppInfo* pInfo = SetAppInfo(clsid, strExe, lpszKey, lpszKey, strDescription, strIcon);
        if (pInfo == nullptr)
            break;
        pInfo->SetExecLevel(nLevel);
        bResult = AddAppInfo(pInfo);
    } while (false);
    ::RegCloseKey(hKey);
    return bResult;
}

PelcToolAppInfo* PelcToolPalette::SetAppInfo(GUID clsid, const char* lpszPath, const char* lpszIntName,
                                             const char* lpszMessage, const char* lpszTip, const char* lpszDibFile)
{
    return new (std::nothrow) PelcToolAppInfo(clsid, lpszPath, lpszIntName, lpszMessage, lpszTip, lpszDibFile, 0);
}

BOOL PelcToolPalette::AddAppInfo(PelcToolAppInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    if (!m_bAllowBlankIcon && !pInfo->HasImage()) {
        delete pInfo;
        return FALSE;
    }
    m_arrApps.Add(pInfo);
    return TRUE;
}

BOOL PelcToolPalette::GetRegExe(HKEY hKey, CString* pExe)
{
    HKEY hProtocol = nullptr, hEditing = nullptr;
    BOOL bResult = FALSE;
    if (::RegOpenKeyA(hKey, "protocol", &hProtocol) == ERROR_SUCCESS) {
        if (::RegOpenKeyA(hProtocol, "StdFileEditing", &hEditing) == ERROR_SUCCESS) {
            bResult = PelxUtility::GetRegistryStr(hEditing, "server", pExe);
            ::RegCloseKey(hEditing);
        }
        ::RegCloseKey(hProtocol);
    }
    return bResult;
}

BOOL PelcToolPalette::GetDefIcon(const PelnString& clsid, CString* pIcon)
{
    HKEY hRoot = nullptr, hClsid = nullptr, hClass = nullptr;
    BOOL bResult = FALSE;
    if (::RegOpenKeyA(HKEY_CLASSES_ROOT, nullptr, &hRoot) == ERROR_SUCCESS) {
        if (::RegOpenKeyA(hRoot, "CLSID", &hClsid) == ERROR_SUCCESS) {
            if (::RegOpenKeyA(hClsid, clsid, &hClass) == ERROR_SUCCESS) {
                bResult = PelxUtility::GetRegistryStr(hClass, "DefaultIcon", pIcon);
                ::RegCloseKey(hClass);
            }
            ::RegCloseKey(hClsid);
        }
        ::RegCloseKey(hRoot);
    }
    return bResult;
}

BOOL PelcToolPalette::GetExecLevel(HKEY hKey, PelcToolExecLevel* pLevel)
{
    PELC_ASSERT(pLevel != nullptr, "pelctp", 522);
    if (pLevel == nullptr)
        return TRUE;
    *pLevel = PelcToolOleAutomation;
    CString strType;
    if (PelxUtility::GetRegistryStr(hKey, "server_type", &strType) && !DecodeExecLevel(strType, pLevel))
        QuoTrace("WARNING: server_type '%s' unknown; ignored\n", static_cast<const char*>(strType));
    return TRUE;
}

BOOL PelcToolPalette::DecodeExecLevel(const CString& str, PelcToolExecLevel* pLevel)
{
    static const struct {
        const char* word;
        PelcToolExecLevel level;
    } kWords[] = {
        {"EXEC", PelcToolExec},
        {"EXEC_PARAMS", PelcToolExecParams},
        {"OLE_AUTOMATION", PelcToolOleAutomation},
    };
    for (const auto& w : kWords) {
        if (std::strcmp(str, w.word) == 0) {
            if (pLevel != nullptr)
                *pLevel = w.level;
            return TRUE;
        }
    }
    return FALSE;
}

// the bar

int PelcToolPalette::AddIcons()
{
    // Button i is record i and has ID first + i, so that every button
    // launches its own tool and the range covers them all: a record without
    // an image takes the default one, or is left out when there is none.
    for (INT_PTR i = 0; i < m_arrApps.GetSize();) {
        auto* pInfo = static_cast<PelcToolAppInfo*>(m_arrApps[i]);
        if (!pInfo->TakeDefaultImage()) {
            PELC_ASSERT(pInfo->HasImage(), "pelctp", 393);
            QuoTrace("WARNING: Tool '%s' has no image and is left out\n", pInfo->GetIntName());
            m_arrApps.RemoveAt(i);
            delete pInfo;
            continue;
        }
        ++i;
    }
    // The images in strips of many cells, each strip added to the bar's
    // images at once.
    constexpr int kCellsPerStrip = 256;
    const int records = static_cast<int>(m_arrApps.GetSize());
    for (int first = 0; first < records; first += kCellsPerStrip) {
        AppendCells(std::min(kCellsPerStrip, records - first), [this, first](CDC& dc, const CRect& cell, int n, UINT nDpi) {
            const auto* pInfo = static_cast<PelcToolAppInfo*>(m_arrApps[first + n]);
            DrawToolImage(dc, cell, pInfo, nDpi);
        });
    }
    // The buttons in one go, each showing the image appended for its record.
    std::vector<UINT> ids(static_cast<size_t>(m_arrApps.GetSize()));
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = m_nFirstID + static_cast<UINT>(i);
    AppendIDs(ids.data(), static_cast<int>(ids.size()));
    return static_cast<int>(m_arrApps.GetSize());
}

void PelcToolPalette::DrawToolImage(CDC& dc, const CRect& rcCell, const PelcToolAppInfo* pInfo, UINT nDpi)
{
    if (pInfo->GetIcon() == nullptr) {
        DrawDibCell(dc, rcCell, pInfo->GetDib(), nDpi);
        return;
    }
    // The program's own image of the cell's size where it has one.
    HICON hSized = nDpi != AFX_DEFAULT_DPI ? pInfo->LoadIconAtSize(rcCell.Width(), rcCell.Height()) : nullptr;
    if (hSized == nullptr) {
        DrawIconCell(dc, rcCell, pInfo->GetIcon(), nDpi);
        return;
    }
    ::DrawIconEx(dc.GetSafeHdc(), rcCell.left, rcCell.top, hSized, rcCell.Width(), rcCell.Height(), 0, nullptr,
                 DI_NORMAL);
    ::DestroyIcon(hSized);
}

CSize PelcToolPalette::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int count = m_hWnd != nullptr ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    CWnd* pSite = m_pDockSite != nullptr ? static_cast<CWnd*>(m_pDockSite) : GetParent();
    if (count < 2 || pSite == nullptr || pSite->GetSafeHwnd() == nullptr) {
        if (m_nVisibleRows < m_nRows)
            ShowRows(0);  // every button shown again before the bar lays itself out
        m_nRows = m_nVisibleRows = m_nPerRow = m_nTopRow = 0;
        PlaceScrollBar();
        return PelcDynamicToolBar::CalcFixedLayout(bStretch, bHorz);
    }
    // Every tool in reach: the buttons wrap into as many rows as the frame's
    // width needs (docked at the top or bottom), or stand in as many columns
    // as its height needs (docked at a side); rows beyond the frame's height,
    // or the work area's, scroll.
    CRect room;
    pSite->GetClientRect(&room);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoA(::MonitorFromWindow(pSite->m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const CRect work(monitor.rcWork);
        room.right = room.left + std::min(room.Width(), work.Width());
        room.bottom = room.top + std::min(room.Height(), work.Height());
    }
    CRect borders(0, 0, 0, 0);
    CalcInsideRect(borders, bHorz);
    const int bx = borders.left - borders.right, by = borders.top - borders.bottom;
    const int bw = std::max<int>(1, m_sizeButton.cx), bh = std::max<int>(1, m_sizeButton.cy);
    const int scrollWidth = AfxGetSystemMetricsForDpi(SM_CXVSCROLL, AfxGetDpiForWindow(m_hWnd));
    const int fitAcross = std::max(1, (room.Width() - bx) / bw);
    const int fitDown = std::max(1, (room.Height() - by) / bh);
    int perRow;
    if (bHorz) {
        perRow = std::min(count, fitAcross);
    } else {
        perRow = fitDown >= count ? 1 : (count + fitDown - 1) / fitDown;
        perRow = std::min(perRow, fitAcross);
    }
    int rows = (count + perRow - 1) / perRow;
    if (rows > fitDown) {
        // Room beside the buttons for the scroll bar.
        perRow = std::max(1, std::min(perRow, (room.Width() - bx - scrollWidth) / bw));
        rows = (count + perRow - 1) / perRow;
    }
    m_nRows = rows;
    m_nVisibleRows = std::min(rows, fitDown);
    m_nTopRow = std::clamp(m_nTopRow, 0, rows - m_nVisibleRows);
    // The buttons are wrapped here, not by the toolbar's own layout.
    m_bDelayedButtonLayout = FALSE;
    m_bHorzLayout = bHorz;
    CSize size = PelcDynamicToolBar::CalcFixedLayout(bStretch, bHorz);
    ShowRows(perRow);
    PlaceScrollBar();
    const CSize extent = CalcButtonsExtent();
    const int scroll = m_nVisibleRows < m_nRows ? scrollWidth : 0;
    size.cy = extent.cy + by;
    if (!bHorz || !bStretch)
        size.cx = extent.cx + bx + scroll;
    return size;
}

void PelcToolPalette::ShowRows(int nPerRow)
{
    m_nPerRow = nPerRow;
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    auto setState = [this](int nIndex, BYTE state) {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = state;
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
    };
    bool wrapped = false;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        BYTE state = static_cast<BYTE>(b.fsState & ~(TBSTATE_WRAP | TBSTATE_HIDDEN));
        if (nPerRow > 0) {
            const int row = i / nPerRow;
            if ((i + 1) % nPerRow == 0 && i + 1 < count)
                state |= TBSTATE_WRAP;
            if (row < m_nTopRow || row >= m_nTopRow + m_nVisibleRows)
                state |= TBSTATE_HIDDEN;
        }
        if (state == b.fsState)
            continue;
        // Only the buttons that change are set.
        setState(i, state);
        wrapped = wrapped || ((state ^ b.fsState) & TBSTATE_WRAP) != 0;
    }
    if (wrapped && count > 0) {
        // The control lays its buttons out again when a button's visibility
        // changes, not when only its wrapping does.
        TBBUTTON b{};
        SendMessage(TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&b));
        setState(0, static_cast<BYTE>(b.fsState ^ TBSTATE_HIDDEN));
        setState(0, b.fsState);
    }
    Invalidate();
}

void PelcToolPalette::PlaceScrollBar()
{
    if (m_hWnd == nullptr)
        return;
    const bool scrolls = m_nVisibleRows < m_nRows;
    if (!scrolls) {
        if (m_hWndScroll != nullptr)
            ::ShowWindow(m_hWndScroll, SW_HIDE);
        return;
    }
    if (m_hWndScroll == nullptr) {
        // The buttons are not drawn over it.
        ModifyStyle(0, WS_CLIPCHILDREN);
        m_hWndScroll = ::CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, m_hWnd, nullptr,
                                         AfxGetInstanceHandle(), nullptr);
        if (m_hWndScroll == nullptr)
            return;
    }
    CRect client;
    GetClientRect(&client);
    const int width = AfxGetSystemMetricsForDpi(SM_CXVSCROLL, AfxGetDpiForWindow(m_hWnd));
    ::MoveWindow(m_hWndScroll, std::max<int>(0, client.right - width), 0, width, client.Height(), TRUE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = m_nRows - 1;
    info.nPage = static_cast<UINT>(m_nVisibleRows);
    info.nPos = m_nTopRow;
    ::SetScrollInfo(m_hWndScroll, SB_CTL, &info, TRUE);
    ::ShowWindow(m_hWndScroll, SW_SHOWNA);
}

void PelcToolPalette::SetTopRow(int nRow)
{
    nRow = std::clamp(nRow, 0, std::max(0, m_nRows - m_nVisibleRows));
    if (nRow == m_nTopRow || m_nPerRow <= 0)
        return;
    m_nTopRow = nRow;
    ShowRows(m_nPerRow);
    PlaceScrollBar();
}

void PelcToolPalette::OnSize(UINT nType, int cx, int cy)
{
    PelcDynamicToolBar::OnSize(nType, cx, cy);
    PlaceScrollBar();
}

void PelcToolPalette::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (m_hWndScroll == nullptr || (pScrollBar != nullptr && pScrollBar->m_hWnd != m_hWndScroll)) {
        Default();
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWndScroll, SB_CTL, &info);
    int row = m_nTopRow;
    switch (nSBCode) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= std::max(1, m_nVisibleRows); break;
    case SB_PAGEDOWN: row += std::max(1, m_nVisibleRows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: row = info.nTrackPos; break;
    case SB_TOP: row = 0; break;
    case SB_BOTTOM: row = m_nRows; break;
    default: return;
    }
    SetTopRow(row);
}

BOOL PelcToolPalette::InRange(UINT nID)
{
    // Counted from the first ID, so that a range near the top of the IDs cannot wrap.
    return m_nFirstID != 0 && nID >= m_nFirstID && nID - m_nFirstID < static_cast<UINT>(GetCount());
}

PelcToolAppInfo* PelcToolPalette::GetInfo(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrApps.GetSize())
        return nullptr;
    return static_cast<PelcToolAppInfo*>(m_arrApps[nIndex]);
}

void PelcToolPalette::OnUpdateUI(CCmdUI* pCmdUI)
{
    if (!m_bDisableMissingTools || pCmdUI == nullptr)
        return;
    PelcToolAppInfo* pInfo = GetInfo(IndexOfID(pCmdUI->m_nID));
    pCmdUI->Enable(pInfo != nullptr && pelct::ProgramExists(pInfo->GetPath()));
}

void PelcToolPalette::OnCommand(UINT nID) { LaunchApp(IndexOfID(nID)); }

const char* PelcToolPalette::GetMessageString(int nIndex)
{
    PelcToolAppInfo* pInfo = GetInfo(nIndex);
    return pInfo != nullptr ? pInfo->GetMessage() : nullptr;
}

PelnString PelcToolPalette::GetToolTipText(int nIndex)
{
    PelcToolAppInfo* pInfo = GetInfo(nIndex);
    return pInfo != nullptr ? PelnString(pInfo->GetTip()) : PelnString();
}

BOOL PelcToolPalette::GetToolTipText(int nIndex, char* pBuf, UINT nLen)
{
    PelcToolAppInfo* pInfo = GetInfo(nIndex);
    CopyWholeCharacters(pBuf, pInfo != nullptr ? pInfo->GetTip() : "", nLen);
    return pInfo != nullptr;
}

LRESULT PelcToolPalette::OnSetMessageString(UINT nID, LPARAM)
{
    PELC_ASSERT(InRange(nID), "pelctp", 297);
    const char* pszText = GetMessageString(IndexOfID(nID));
    CWinApp* pApp = AfxGetApp();
    CWnd* pMainWnd = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
    if (pMainWnd == nullptr || pMainWnd->GetSafeHwnd() == nullptr)
        return 0;
    if (pszText != nullptr)
        return pMainWnd->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(pszText));
    return pMainWnd->SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

BOOL PelcToolPalette::OnToolTipTextNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == nullptr)
        return FALSE;
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    PELC_ASSERT(InRange(nID), "pelctp", 317);
    PelnString strTip = GetToolTipText(IndexOfID(nID));
    if (strTip.IsEmpty()) {
        // Asked again as a request about the palette itself, of its parent.
        pNMHDR->hwndFrom = m_hWnd;
        pNMHDR->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        LRESULT lResult = 0;
        if (HWND hParent = ::GetParent(m_hWnd))
            lResult = ::SendMessageA(hParent, WM_NOTIFY, pNMHDR->idFrom, reinterpret_cast<LPARAM>(pNMHDR));
        if (pResult != nullptr)
            *pResult = lResult;
    } else if (pNMHDR->code == TTN_NEEDTEXTA) {
        auto* pTTT = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyWholeCharacters(pTTT->szText, strTip, static_cast<UINT>(std::size(pTTT->szText)));
        pTTT->lpszText = pTTT->szText;
        pTTT->hinst = nullptr;
    } else {
        auto* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        int n = ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
        if (n > 0)
            ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, wide.data(), n);
        // As many units as fit, but never the first half of a surrogate pair alone.
        const size_t count = PelcWideCut(wide.data(), wide.size() - 1, std::size(pTTT->szText) - 1);
        std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(count), pTTT->szText);
        pTTT->szText[count] = L'\0';
        pTTT->lpszText = pTTT->szText;
        pTTT->hinst = nullptr;
    }
    return TRUE;
}

void PelcToolPalette::OnDestroy()
{
    PelcDynamicToolBar::OnDestroy();
    if (m_pFrame != nullptr) {
        m_pFrame->DestroyWindow();  // the frame deletes itself
        m_pFrame = nullptr;
    }
    for (INT_PTR i = 0; i < m_arrApps.GetSize(); ++i)
        delete static_cast<PelcToolAppInfo*>(m_arrApps[i]);
    m_arrApps.RemoveAll();
    // Each item is taken off the list before it goes, so that nothing it does
    // on its way out can meet the list half emptied.
    while (m_arrOleItems.GetSize() > 0) {
        CObject* pItem = m_arrOleItems[m_arrOleItems.GetSize() - 1];
        m_arrOleItems.RemoveAt(m_arrOleItems.GetSize() - 1);
        PELC_ASSERT(pItem->IsKindOf(RUNTIME_CLASS(PelctPaletteItem)), "pelctp", 171);
        delete pItem;
    }
}

// launching

void PelcToolPalette::LaunchApp(int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    auto waitCursor = [&](int nCode) {
        if (pApp != nullptr)
            pApp->DoWaitCursor(nCode);
        else
            DoWaitCursor(nCode);
    };
    waitCursor(1);
    // The cursor comes back also when the OLE layer throws on its way out.
    struct Restore {
        decltype(waitCursor)& restore;
        ~Restore() { restore(-1); }
    } restore{waitCursor};
    PelcToolAppInfo* pInfo = GetInfo(nIndex);
    if (pInfo == nullptr)
        return;
    if (pInfo->GetExecLevel() == PelcToolOleAutomation && m_pServerDoc != nullptr &&
        m_pServerDoc->IsKindOf(RUNTIME_CLASS(COleServerDoc)))
        OleLaunchApp(pInfo, m_pServerDoc);
    else
        ExecLaunchApp(pInfo);
}

BOOL PelcToolPalette::ExecLaunchApp(PelcToolAppInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    m_pLaunchInfo = pInfo;
    BOOL bResult = ExecLaunchApp(pInfo->GetPath());
    m_pLaunchInfo = nullptr;
    return bResult;
}

BOOL PelcToolPalette::ExecLaunchApp(const char* lpszCmdLine)
{
    auto* pRequest = new (std::nothrow) ExecRequest{PelnString(lpszCmdLine ? lpszCmdLine : ""), m_hWnd, m_pLaunchInfo};
    if (pRequest == nullptr)
        return FALSE;
    if (AfxBeginThread(&ExecThreadProc, pRequest, THREAD_PRIORITY_NORMAL, 0, 0, nullptr) == nullptr)
        delete pRequest;  // no thread took it
    return FALSE;
}

BOOL PelcToolPalette::OleLaunchApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc)
{
    m_scLastLoad = S_OK;
    PelctPaletteItem* pItem = GetOleApp(pInfo, pDoc);
    if (pItem == nullptr) {
        OnLaunchFailed(pInfo, static_cast<DWORD>(m_scLastLoad));
        return FALSE;
    }
    return OleLaunchApp(pItem, pDoc);
}

BOOL PelcToolPalette::OleLaunchApp(PelctPaletteItem* pItem, COleServerDoc* pDoc)
{
    CView* pView = nullptr;
    if (pDoc != nullptr) {
        POSITION pos = pDoc->GetFirstViewPosition();
        pView = pDoc->GetNextView(pos);
    }
    pItem->DoVerb(OLEIVERB_OPEN, pView, nullptr);
    return TRUE;
}

PelctPaletteItem* PelcToolPalette::GetOleApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc)
{
    PELC_ASSERT(pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(COleServerDoc)), "pelctp", 714);
    PelctPaletteItem* pItem = nullptr;
    if (!m_bAlwaysLoadOle)
        pItem = FindOleApp(pInfo, pDoc);
    if (pItem == nullptr)
        pItem = LoadOleApp(pInfo, pDoc);
    if (pItem == nullptr)
        return nullptr;
    if (!::OleIsRunning(pItem->GetOleObject()))
        pItem->Run();
    return pItem;
}

PelctPaletteItem* PelcToolPalette::FindOleApp(PelcToolAppInfo*, COleServerDoc*) { return nullptr; }

PelctPaletteItem* PelcToolPalette::LoadOleApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc)
{
    if (pInfo == nullptr)
        return nullptr;
    PelctPaletteItem* pItem = nullptr;
    try {
        pItem = new PelctPaletteItem(pDoc);
        if (!pItem->CreateNewItem(pInfo->GetCLSID(), OLERENDER_DRAW, 0, nullptr))
            AfxThrowMemoryException();
    } catch (CException* e) {
        if (pItem != nullptr) {
            m_scLastLoad = pItem->GetLastStatus();
            pItem->Delete(TRUE);
            pItem = nullptr;
        }
        e->Delete();
    }
    if (pItem != nullptr)
        m_arrOleItems.Add(pItem);
    return pItem;
}

void PelcToolPalette::OnLaunchFailed(PelcToolAppInfo*, DWORD) {}

LRESULT PelcToolPalette::OnLaunchResult(WPARAM wParam, LPARAM lParam)
{
    // The record may have gone since the worker thread started: only a listed one is reported.
    auto* pInfo = reinterpret_cast<PelcToolAppInfo*>(wParam);
    for (INT_PTR i = 0; i < m_arrApps.GetSize(); ++i)
        if (m_arrApps[i] == pInfo) {
            OnLaunchFailed(pInfo, static_cast<DWORD>(lParam));
            break;
        }
    return 0;
}
