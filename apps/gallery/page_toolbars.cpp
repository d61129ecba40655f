// The toolbars page: a frame whose dynamic toolbar is put together at run
// time from stock icons, two DIBs and drawn cells, with separators, and whose
// multi-row toolbar lays twelve numbered buttons out in a grid of as many rows
// as the dynamic toolbar's two row buttons ask for. Both bars dock on every
// side and float; the key script moves them with the mouse. The dynamic bar's
// saved block and the row count go to the registry when the page closes and
// come back when it opens.
#include "page_toolbars.h"

#include "afx/core/afxmemfile.h"
#include "afx/frame/afxbar.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "afx/frame/afxstatbar.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxpng.h"
#include "common/input.h"
#include "common/keyscript.h"
#include "common/pump.h"
#include "common/windowshot.h"
#include "pelc/image/pelcdib.h"
#include "pelc/toolbar/pelctbd.h"
#include "pelc/toolbar/pelctbmr.h"
#include "pelc/toolbar/pelctbpl.h"
#include "support/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace gallery {
namespace {

// Commands of the dynamic toolbar's buttons and of the multi-row grid.
constexpr UINT ID_TBP_APPLICATION = 3001;
constexpr UINT ID_TBP_INFORMATION = 3002;
constexpr UINT ID_TBP_WARNING = 3003;
constexpr UINT ID_TBP_ERROR = 3004;
constexpr UINT ID_TBP_GRADIENT = 3005;
constexpr UINT ID_TBP_CHECKER = 3006;
constexpr UINT ID_TBP_ROWS_LESS = 3007;
constexpr UINT ID_TBP_ROWS_MORE = 3008;
constexpr UINT ID_TBP_CELL_FIRST = 3101;
constexpr int kCells = 12;
constexpr UINT ID_TBP_CELL_LAST = ID_TBP_CELL_FIRST + kCells - 1;
// The bars' own window identifiers.
constexpr UINT IDW_TBP_DYNAMIC = AFX_IDW_TOOLBAR;
constexpr UINT IDW_TBP_MULTIROW = AFX_IDW_TOOLBAR + 1;

constexpr int kDefaultRows = 2;
constexpr int kDynamicImage = 32;  // the dynamic bar's cells hold an icon of the standard size

// Where the layout is kept between starts.
constexpr const char* kLayoutKey = "Software\\PELC\\Gallery\\Toolbars";
constexpr const char* kBlockValue = "DynamicBar";
constexpr const char* kRowsValue = "Rows";

// ---------------------------------------------------------------------------
// input and pumping

// The page drives itself with the programs' shared input driver, whose pumps offer each
// message to the application's pre-translation (RunToolbarsPage installs it).
// After each step the application's idle work runs: the bars' update handlers
// and the frame's delayed layout.
void Settle(CWinApp& app)
{
    pelcapp::PumpUntilIdle(500);
    for (LONG round = 0; app.OnIdle(round); ++round) {
    }
}

// The driver takes points of a window's client area: the frame's, for points
// anywhere on the screen.
POINT ToFrame(CWnd& frame, POINT screen)
{
    ::ScreenToClient(frame.m_hWnd, &screen);
    return screen;
}

// ---------------------------------------------------------------------------
// pictures

// A bottom-up 24-bit BMP file of size x size pixels, each from pixel(x, y).
std::vector<unsigned char> MakeBmp(int size, const std::function<COLORREF(int, int)>& pixel)
{
    const int row = (size * 3 + 3) / 4 * 4;
    const int bits = row * size;
    std::vector<unsigned char> file(static_cast<size_t>(54 + bits), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(size));
    put32(22, static_cast<uint32_t>(size));
    file[26] = 1;
    file[28] = 24;
    put32(34, static_cast<uint32_t>(bits));
    for (int y = 0; y < size; ++y) {
        unsigned char* p = &file[static_cast<size_t>(54 + (size - 1 - y) * row)];
        for (int x = 0; x < size; ++x) {
            const COLORREF c = pixel(x, y);
            *p++ = GetBValue(c);
            *p++ = GetGValue(c);
            *p++ = GetRValue(c);
        }
    }
    return file;
}

// A cell of the bar's face colour with a sign drawn across it, for AppendDCPict.
void DrawSignCell(CDC& dc, int size, bool plus)
{
    CRect cell(0, 0, size, size);
    ::FillRect(dc.GetSafeHdc(), &cell, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    const int m = size / 2, t = size / 10 + 1;
    dc.FillSolidRect(4, m - t, size - 8, 2 * t, RGB(0, 0, 128));
    if (plus)
        dc.FillSolidRect(m - t, 4, 2 * t, size - 8, RGB(0, 0, 128));
}

// The multi-row bar's strip: twelve cells numbered 1 to 12 on colours of their own.
HBITMAP MakeNumberStrip(CSize cell)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateCompatibleBitmap(screen, cell.cx * kCells, cell.cy);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, strip);
    ::SetBkMode(dc, TRANSPARENT);
    // The cells are designed for 96 DPI: their numbers take the interface
    // font's size at 96 DPI on any screen (the bar scales the whole picture).
    HFONT font = nullptr;
    const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    LOGFONTA lf{};
    if (screenDpi != 96 && ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) == sizeof lf) {
        lf.lfHeight = ::MulDiv(lf.lfHeight, 96, screenDpi);
        lf.lfWidth = ::MulDiv(lf.lfWidth, 96, screenDpi);
        font = ::CreateFontIndirectA(&lf);
    }
    HGDIOBJ oldFont = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < kCells; ++i) {
        RECT r{i * cell.cx, 0, (i + 1) * cell.cx, cell.cy};
        HBRUSH brush = ::CreateSolidBrush(RGB(90 + i * 13, 200 - i * 9, 120 + (i % 3) * 50));
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
        char text[4];
        std::snprintf(text, sizeof text, "%d", i + 1);
        ::DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectObject(dc, oldFont);
    if (font != nullptr)
        ::DeleteObject(font);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return strip;
}

// ---------------------------------------------------------------------------
// the frame

class ToolbarsFrame;
void SaveLayout(ToolbarsFrame& frame);

class ToolbarsFrame : public CFrameWnd {
public:
    PelcDynamicToolBar m_dynamic;
    PelcMultiRowToolBar m_multi;
    CStatusBar m_status;
    CWnd m_pane;

    void Reset()
    {
        m_multi.SetRows(kDefaultRows);
        ShowControlBar(&m_dynamic, TRUE, FALSE);
        ShowControlBar(&m_multi, TRUE, FALSE);
        DockControlBar(&m_dynamic, AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_multi, AFX_IDW_DOCKBAR_TOP);
        RecalcLayout();
    }

    // "docked left", "floating at (x, y)", "hidden" for a bar.
    static std::string Place(CControlBar& bar)
    {
        if (!bar.IsVisible())
            return "hidden";
        char text[64];
        if (bar.IsFloating()) {
            CRect r;
            ::GetWindowRect(::GetAncestor(bar.m_hWnd, GA_ROOT), &r);
            std::snprintf(text, sizeof text, "floating at (%ld, %ld)", static_cast<long>(r.left),
                          static_cast<long>(r.top));
            return text;
        }
        const UINT id = bar.m_pDockBar != nullptr ? static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()) : 0;
        switch (id) {
        case AFX_IDW_DOCKBAR_TOP: return "docked top";
        case AFX_IDW_DOCKBAR_BOTTOM: return "docked bottom";
        case AFX_IDW_DOCKBAR_LEFT: return "docked left";
        case AFX_IDW_DOCKBAR_RIGHT: return "docked right";
        default: return "not docked";
        }
    }
    std::string Layout()
    {
        char rows[48];
        std::snprintf(rows, sizeof rows, " (%u row%s)", m_multi.NumRows(), m_multi.NumRows() == 1 ? "" : "s");
        return "dynamic " + Place(m_dynamic) + ", multi-row " + Place(m_multi) + rows;
    }
    void ShowLayout()
    {
        if (m_pane.m_hWnd != nullptr)
            m_pane.SetWindowText(("Drag a gripper to dock or float a bar.\n\n" + Layout()).c_str());
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
            return -1;
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;
        if (!m_dynamic.Create(this, style, IDW_TBP_DYNAMIC) || !m_multi.Create(this, style, IDW_TBP_MULTIROW))
            return -1;
        m_dynamic.SetWindowText("Dynamic");
        m_multi.SetWindowText("Multi-row");
        if (!BuildDynamic() || !BuildMultiRow())
            return -1;
        RECT none{0, 0, 0, 0};
        if (!m_pane.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, none, this, AFX_IDW_PANE_FIRST))
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        m_dynamic.EnableDocking(CBRS_ALIGN_ANY);
        m_multi.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_dynamic, AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_multi, AFX_IDW_DOCKBAR_TOP);
        m_status.SetPaneText(0, "Ready");
        return 0;
    }

    // Stock icons, a separator, two DIBs, a separator, and the two row buttons drawn in a context.
    BOOL BuildDynamic()
    {
        m_dynamic.SetSizes(CSize(kDynamicImage + 7, kDynamicImage + 6), CSize(kDynamicImage, kDynamicImage));
        struct Stock {
            LPCSTR icon;
            UINT id;
        };
        const Stock stock[] = {{IDI_APPLICATION, ID_TBP_APPLICATION},
                               {IDI_INFORMATION, ID_TBP_INFORMATION},
                               {IDI_WARNING, ID_TBP_WARNING},
                               {IDI_ERROR, ID_TBP_ERROR}};
        for (const Stock& s : stock) {
            HICON icon = ::LoadIconA(nullptr, s.icon);
            if (!m_dynamic.AppendIcon(icon) || !m_dynamic.AppendID(s.id))
                return FALSE;
        }
        m_dynamic.AppendSeparator();
        const std::vector<unsigned char> gradient = MakeBmp(kDynamicImage, [](int x, int y) {
            return RGB(x * 255 / kDynamicImage, y * 255 / kDynamicImage, 160);
        });
        const std::vector<unsigned char> checker = MakeBmp(kDynamicImage, [](int x, int y) {
            return ((x / 6 + y / 6) % 2) != 0 ? RGB(200, 30, 30) : RGB(250, 250, 250);
        });
        for (const auto& [bytes, id] : {std::make_pair(&gradient, ID_TBP_GRADIENT), std::make_pair(&checker, ID_TBP_CHECKER)}) {
            CMemFile file(const_cast<BYTE*>(bytes->data()), static_cast<UINT>(bytes->size()));
            PelcDib dib;
            if (!dib.Read(&file) || !m_dynamic.AppendDib(&dib) || !m_dynamic.AppendID(id))
                return FALSE;
        }
        m_dynamic.AppendSeparator();
        CClientDC screen(static_cast<CWnd*>(nullptr));
        CDC dc;
        CBitmap signs;
        if (!dc.CreateCompatibleDC(&screen) || !signs.CreateCompatibleBitmap(&screen, 2 * kDynamicImage, kDynamicImage))
            return FALSE;
        CBitmap* old = dc.SelectObject(&signs);
        DrawSignCell(dc, kDynamicImage, false);
        dc.SetViewportOrg(kDynamicImage, 0);
        DrawSignCell(dc, kDynamicImage, true);
        dc.SetViewportOrg(0, 0);
        const BOOL drawn = m_dynamic.AppendDCPict(&dc, 2);
        dc.SelectObject(old);
        const UINT rows[] = {ID_TBP_ROWS_LESS, ID_TBP_ROWS_MORE};
        return drawn && m_dynamic.AppendIDs(rows, 2);
    }

    BOOL BuildMultiRow()
    {
        const CSize cell(16, 15);
        m_multi.SetSizes(CSize(cell.cx + 7, cell.cy + 7), cell);
        if (!m_multi.SetBitmap(MakeNumberStrip(cell)))
            return FALSE;
        std::vector<UINT> ids;
        for (UINT id = ID_TBP_CELL_FIRST; id <= ID_TBP_CELL_LAST; ++id)
            ids.push_back(id);
        if (!m_multi.SetButtons(ids.data(), static_cast<int>(ids.size())))
            return FALSE;
        m_multi.SetRows(kDefaultRows);
        return TRUE;
    }

    void Say(const char* text)
    {
        std::printf("%s\n", text);
        std::fflush(stdout);
        m_status.SetPaneText(0, text);
    }
    afx_msg void OnStockButton(UINT nID)
    {
        static const char* const names[] = {"application", "information", "warning", "error", "gradient", "checker"};
        char text[80];
        std::snprintf(text, sizeof text, "command: %s", names[nID - ID_TBP_APPLICATION]);
        Say(text);
    }
    afx_msg void OnRowsLess() { ChangeRows(-1); }
    afx_msg void OnRowsMore() { ChangeRows(+1); }
    void ChangeRows(int delta)
    {
        m_multi.SetRows(m_multi.NumRows() + static_cast<UINT>(delta));
        char text[48];
        std::snprintf(text, sizeof text, "rows: %u", m_multi.NumRows());
        Say(text);
    }
    afx_msg void OnUpdateRowsLess(CCmdUI* pCmdUI) { pCmdUI->Enable(m_multi.NumRows() > 1); }
    afx_msg void OnUpdateRowsMore(CCmdUI* pCmdUI) { pCmdUI->Enable(m_multi.NumRows() < static_cast<UINT>(kCells)); }
    // Closed by its user: the layout is kept for the next start.
    afx_msg void OnClose()
    {
        SaveLayout(*this);
        CFrameWnd::OnClose();
    }
    afx_msg void OnCell(UINT nID)
    {
        char text[48];
        std::snprintf(text, sizeof text, "command: cell %u", nID - ID_TBP_CELL_FIRST + 1);
        Say(text);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolbarsFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND_RANGE(ID_TBP_APPLICATION, ID_TBP_CHECKER, &ToolbarsFrame::OnStockButton)
    ON_COMMAND(ID_TBP_ROWS_LESS, &ToolbarsFrame::OnRowsLess)
    ON_COMMAND(ID_TBP_ROWS_MORE, &ToolbarsFrame::OnRowsMore)
    ON_UPDATE_COMMAND_UI(ID_TBP_ROWS_LESS, &ToolbarsFrame::OnUpdateRowsLess)
    ON_UPDATE_COMMAND_UI(ID_TBP_ROWS_MORE, &ToolbarsFrame::OnUpdateRowsMore)
    ON_COMMAND_RANGE(ID_TBP_CELL_FIRST, ID_TBP_CELL_LAST, &ToolbarsFrame::OnCell)
END_MESSAGE_MAP()

// The application object of the page: the frame is its main window, so that
// the idle updates reach the bars.
struct PageApp : CWinApp {};

// ---------------------------------------------------------------------------
// the saved layout

void SaveLayout(ToolbarsFrame& frame)
{
    const DWORD rows = frame.m_multi.NumRows();
    if (!PelcBarPlace::Save(&frame.m_dynamic, kLayoutKey, kBlockValue) ||
        ::RegSetKeyValueA(HKEY_CURRENT_USER, kLayoutKey, kRowsValue, REG_DWORD, &rows, sizeof rows) != ERROR_SUCCESS) {
        std::fprintf(stderr, "gallery: the toolbar layout could not be saved\n");
        return;
    }
    std::printf("saved: %s\n", frame.Layout().c_str());
}

// The layout of the last run, when there is one: the row count, and the
// dynamic bar shown or hidden, docked or floating as saved, on the side it
// remembers. A block that is none (short or of the wrong size) and a row
// count out of range leave the default places.
void RestoreLayout(ToolbarsFrame& frame)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kLayoutKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        std::printf("no saved layout: the default places\n");
        return;
    }
    ::RegCloseKey(key);
    DWORD rows = 0, size = sizeof rows;
    if (::RegGetValueA(HKEY_CURRENT_USER, kLayoutKey, kRowsValue, RRF_RT_REG_DWORD, nullptr, &rows, &size) ==
            ERROR_SUCCESS &&
        rows >= 1 && rows <= static_cast<DWORD>(kCells))
        frame.m_multi.SetRows(rows);
    if (!PelcBarPlace::Restore(&frame.m_dynamic, kLayoutKey, kBlockValue)) {
        std::fprintf(stderr, "gallery: the saved toolbar layout is not a layout; the default places\n");
        return;
    }
    frame.RecalcLayout();
    std::printf("restored: %s\n", frame.Layout().c_str());
}

// ---------------------------------------------------------------------------
// the script

// The middle of the bar's gripper, or of its floating frame's caption, on the screen.
POINT GrabPoint(CControlBar& bar)
{
    CRect window, client;
    if (bar.IsFloating()) {
        HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        ::GetWindowRect(mini, &window);
        ::GetClientRect(mini, &client);
        POINT origin{0, 0};
        ::ClientToScreen(mini, &origin);
        return POINT{(window.left + window.right) / 2, (window.top + origin.y) / 2};
    }
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    if (bar.GetBarStyle() & CBRS_ORIENT_HORZ)
        return POINT{(window.left + client.left) / 2, (window.top + window.bottom) / 2};
    return POINT{(window.left + window.right) / 2, (window.top + client.top) / 2};
}

// A point of the frame's client area near a side (inside the docking zone
// of that side's dock bar), or in the middle of the pane.
bool DropPoint(ToolbarsFrame& frame, const std::string& side, POINT* pt)
{
    CRect client, status;
    frame.GetClientRect(&client);
    frame.m_status.GetWindowRect(&status);
    frame.ScreenToClient(&status);
    const int bottom = frame.m_status.IsWindowVisible() ? status.top : client.bottom;
    if (side == "LEFT")
        *pt = POINT{client.left + 4, (client.top + bottom) / 2};
    else if (side == "RIGHT")
        *pt = POINT{client.right - 4, (client.top + bottom) / 2};
    else if (side == "TOP")
        *pt = POINT{(client.left + client.right) / 2, client.top + 4};
    else if (side == "BOTTOM")
        *pt = POINT{(client.left + client.right) / 2, bottom - 4};
    else if (side == "FLOAT") {
        CRect pane;
        frame.m_pane.GetWindowRect(&pane);
        frame.ScreenToClient(&pane);
        *pt = pane.CenterPoint();
    } else
        return false;
    frame.ClientToScreen(pt);
    return true;
}

CControlBar* BarNamed(ToolbarsFrame& frame, const std::string& name)
{
    if (name == "DYNAMIC")
        return &frame.m_dynamic;
    if (name == "MULTI")
        return &frame.m_multi;
    return nullptr;
}

POINT ButtonPoint(CToolBar& bar, int index)
{
    CRect r;
    bar.GetItemRect(index, &r);
    POINT pt = r.CenterPoint();
    bar.ClientToScreen(&pt);
    return pt;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool IsBarName(const std::string& name) { return name == "DYNAMIC" || name == "MULTI"; }

// Whether a step is written as the page knows it (words split at spaces).
bool IsKnownStep(const std::vector<std::string>& w)
{
    if (w.empty())
        return false;
    const std::string& verb = w[0];
    if (w.size() == 3 && verb == "DRAG")
        return IsBarName(w[1]) && (w[2] == "LEFT" || w[2] == "RIGHT" || w[2] == "TOP" || w[2] == "BOTTOM" || w[2] == "FLOAT");
    if (w.size() == 2 && (verb == "DBLCLK" || verb == "HIDE" || verb == "SHOW"))
        return IsBarName(w[1]);
    if (w.size() == 2 && verb == "CELL") {
        char* end = nullptr;
        const long n = std::strtol(w[1].c_str(), &end, 10);
        return *end == '\0' && n >= 1 && n <= kCells;
    }
    return w.size() == 1 && (verb == "ROWS+" || verb == "ROWS-" || verb == "RESET");
}

// The steps of a script: false, with a message, at text outside braces, an
// unclosed brace or a step the page does not know.
bool SplitSteps(const std::string& keys, std::vector<std::string>* steps)
{
    pelcapp::ScriptSyntax syntax{[](const std::string& step) { return IsKnownStep(Words(step)); }, true};
    std::vector<pelcapp::ScriptStep> read;
    pelcapp::ScriptError error;
    if (!pelcapp::ParseKeyScript(keys, syntax, &read, &error)) {
        if (error.kind == pelcapp::ScriptError::Text)
            std::fprintf(stderr, "gallery: the toolbars page takes only {steps}, not '%s' (--help lists them)\n",
                         error.what.c_str());
        else
            std::fprintf(stderr, "gallery: %s\n",
                         pelcapp::DescribeScriptError(error, "toolbar step", "--help lists the names", false).c_str());
        return false;
    }
    for (pelcapp::ScriptStep& step : read)
        steps->push_back(std::move(step.text));
    return true;
}

// Performs one known step; false (with a message) when the bar it needs is hidden.
bool Perform(CWinApp& app, ToolbarsFrame& frame, const std::string& step)
{
    const std::vector<std::string> w = Words(step);
    const std::string& verb = w[0];
    CControlBar* bar = w.size() >= 2 ? BarNamed(frame, w[1]) : nullptr;
    if (verb == "CELL")
        bar = &frame.m_multi;
    else if (verb == "ROWS+" || verb == "ROWS-")
        bar = &frame.m_dynamic;
    if (bar != nullptr && !bar->IsVisible() && verb != "SHOW" && verb != "HIDE") {
        std::fprintf(stderr, "gallery: {%s} needs the bar shown ({SHOW ...} or {RESET})\n", step.c_str());
        return false;
    }
    if (verb == "DRAG") {
        POINT to{};
        DropPoint(frame, w[2], &to);
        pelcapp::Drag(frame.m_hWnd, ToFrame(frame, GrabPoint(*bar)), ToFrame(frame, to));
    } else if (verb == "DBLCLK") {
        pelcapp::DoubleClick(frame.m_hWnd, ToFrame(frame, GrabPoint(*bar)));
    } else if (verb == "HIDE" || verb == "SHOW") {
        frame.ShowControlBar(bar, verb == "SHOW", FALSE);
    } else if (verb == "ROWS+" || verb == "ROWS-") {
        const int index = frame.m_dynamic.CommandToIndex(verb == "ROWS+" ? ID_TBP_ROWS_MORE : ID_TBP_ROWS_LESS);
        pelcapp::Click(frame.m_hWnd, ToFrame(frame, ButtonPoint(frame.m_dynamic, index)));
    } else if (verb == "CELL") {
        pelcapp::Click(frame.m_hWnd, ToFrame(frame, ButtonPoint(frame.m_multi, std::atoi(w[1].c_str()) - 1)));
    } else {
        frame.Reset();
    }
    Settle(app);
    return true;
}

// The frame with its floating frames laid over it where they stand, each
// window copied as it draws itself (the screen's own pixels are not to be had
// from every display), on a dark ground.
bool Screenshot(CWinApp& app, ToolbarsFrame& frame, const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return true;
    frame.ShowLayout();
    std::vector<HWND> windows{frame.m_hWnd};
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame.m_dynamic), static_cast<CControlBar*>(&frame.m_multi)})
        if (bar->IsFloating() && bar->IsVisible())
            windows.push_back(::GetAncestor(bar->m_hWnd, GA_ROOT));
    CRect area(0, 0, 0, 0);
    for (HWND hwnd : windows) {
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        CRect r;
        ::GetWindowRect(hwnd, &r);
        area.UnionRect(&area, &r);
    }
    Settle(app);
    const std::string path = dir + "/" + name;
    pelctest::Canvas shot(area.Width(), area.Height());
    bool ok = shot.Valid();
    if (ok) {
        shot.Fill(RGB(64, 64, 64));
        for (HWND hwnd : windows) {
            HBITMAP pixels = pelcafx::CopyWindowPixels(hwnd);
            HDC src = pixels != nullptr ? ::CreateCompatibleDC(shot.Dc()) : nullptr;
            if (src == nullptr) {
                ok = false;
            } else {
                CRect r;
                ::GetWindowRect(hwnd, &r);
                HGDIOBJ old = ::SelectObject(src, pixels);
                ::BitBlt(shot.Dc(), r.left - area.left, r.top - area.top, r.Width(), r.Height(), src, 0, 0, SRCCOPY);
                ::SelectObject(src, old);
                ::DeleteDC(src);
            }
            if (pixels != nullptr)
                ::DeleteObject(pixels);
        }
        ::GdiFlush();
        // Copies keep the fourth bytes they found: all 0 makes an opaque picture.
        uint32_t* bits = shot.Bits();
        for (size_t i = 0, n = static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()); i < n; ++i)
            bits[i] &= 0x00FFFFFFu;
        ok = ok && pelcafx::SavePng(shot.Bitmap(), path.c_str());
    }
    return pelcapp::ReportPicture(ok, path, "gallery");
}

}  // namespace

bool CheckToolbarsScript(const std::string& keys)
{
    std::vector<std::string> steps;
    return SplitSteps(keys, &steps);
}

int RunToolbarsPage(const std::string& keys, const std::string& outDir, bool bStay)
{
    if (!outDir.empty())
        ::CreateDirectoryA(outDir.c_str(), nullptr);
    PageApp app;
    pelcapp::PreTranslateScope framework([&app](MSG& msg) { return app.PreTranslateMessage(&msg) != FALSE; });
    // Made with new: the frame deletes itself with its window.
    auto* frame = new ToolbarsFrame;
    // 560 x 560 on a screen of 96 DPI, as large for the screen's DPI.
    const UINT dpi = AfxGetSystemDpi();
    CRect place(40, 40, 40 + AfxScaleForDpi(560, dpi), 40 + AfxScaleForDpi(560, dpi));
    RECT work{};
    if (::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        place.right = std::min<LONG>(place.right, work.right);
        place.bottom = std::min<LONG>(place.bottom, work.bottom);
    }
    if (!frame->Create(nullptr, "Toolbars", WS_OVERLAPPEDWINDOW, place)) {
        std::fprintf(stderr, "gallery: the toolbars frame could not be created\n");
        return 1;
    }
    app.m_pMainWnd = frame;
    pelcapp::BringToFront(frame->m_hWnd);
    RestoreLayout(*frame);
    Settle(app);
    std::printf("initial: %s\n", frame->Layout().c_str());
    bool ok = Screenshot(app, *frame, outDir, "toolbars-initial.png");

    std::vector<std::string> steps;
    SplitSteps(keys, &steps);  // checked before the page opened
    int n = 0;
    for (const std::string& step : steps) {
        if (!Perform(app, *frame, step)) {
            std::fprintf(stderr, "gallery: the key script stopped there\n");
            ok = false;
            break;
        }
        std::printf("after {%s}: %s\n", step.c_str(), frame->Layout().c_str());
        char name[40];
        std::snprintf(name, sizeof name, "toolbars-%02d.png", ++n);
        ok = Screenshot(app, *frame, outDir, name) && ok;
    }
    std::fflush(stdout);
    if (bStay) {
        std::printf("the frame stays open until it is closed\n");
        std::fflush(stdout);
        while (::IsWindow(frame->m_hWnd)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            Settle(app);
        }
    }
    if (::IsWindow(frame->m_hWnd)) {
        SaveLayout(*frame);
        frame->DestroyWindow();
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

}  // namespace gallery
