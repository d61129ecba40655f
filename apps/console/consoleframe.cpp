// The console's main window.
#include "consoleframe.h"

#include "console_ids.h"
#include "consoledlg.h"
#include "pelc/display/pelcqg.h"
#include "pelc/display/pelcrmnu.h"
#include "afx/win/afxdpi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace console {

namespace {
// From the export's thread to the frame: rows written (wParam) of the total
// (lParam); and the end, wParam 1 for success, lParam a new std::string with
// the file written or the reason it was not.
const UINT WM_EXPORT_PROGRESS = WM_APP + 1;
const UINT WM_EXPORT_DONE = WM_APP + 2;
// The right-hand panes of the status bar: the gauge of a running export,
// then the table and its size.
const int kCountPaneWidth = 240;
const int kGaugePaneWidth = 160;
}  // namespace

// ---------------------------------------------------------------------------
// the list and its pane

BEGIN_MESSAGE_MAP(ConsoleList, CListCtrl)
    ON_WM_CONTEXTMENU()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &ConsoleList::OnAddToMenu)
END_MESSAGE_MAP()

void ConsoleList::OnContextMenu(CWnd*, CPoint pos)
{
    CPoint pt = pos;
    if (pos.x == -1 && pos.y == -1) {
        // From the keyboard: at the selected row, or the list's corner.
        RECT r{4, 4, 4, 4};
        const int item = GetNextItem(-1, LVNI_SELECTED);
        if (item >= 0 && GetItemRect(item, &r, LVIR_LABEL))
            r.left += 8;
        pt = CPoint(r.left, (r.top + r.bottom) / 2);
    } else {
        ScreenToClient(&pt);
    }
    PelcRightMenu menu(0, pt, this);
}

LRESULT ConsoleList::OnAddToMenu(WPARAM, LPARAM lParam)
{
    auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
    // The row's commands, when a row is chosen.
    if (GetNextItem(-1, LVNI_SELECTED) >= 0)
        menu->AppendMenu(IDR_LISTMENU);
    return 0;
}

BEGIN_MESSAGE_MAP(ConsolePane, CWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &ConsolePane::OnAddToMenu)
END_MESSAGE_MAP()

BOOL ConsolePane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The frame handles what the list tells of its rows.
    switch (pelcafx::NotifyHeader(lParam).code) {
    case LVN_GETDISPINFOA:
    case LVN_ODCACHEHINT:
    case LVN_COLUMNCLICK:
    case NM_DBLCLK:
    case NM_RETURN:
        *pResult = m_frame.SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

void ConsolePane::OnSize(UINT, int cx, int cy)
{
    if (CWnd* list = GetDlgItem(IDC_LIST))
        list->MoveWindow(0, 0, cx, cy);
}

void ConsolePane::OnSetFocus(CWnd*)
{
    if (CWnd* list = GetDlgItem(IDC_LIST))
        list->SetFocus();
}

LRESULT ConsolePane::OnAddToMenu(WPARAM, LPARAM lParam)
{
    auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
    if (!menu->IsEmpty())
        menu->AppendSeparator();
    // "Sort by" with one item per column of the table shown.
    const TableInfo& t = Table(m_frame.CurrentTable());
    CStringArray texts;
    CUIntArray ids;
    for (size_t i = 0; i < t.columns.size() && ID_SORT_FIRST + i <= ID_SORT_LAST; ++i) {
        texts.Add((std::string("&Sort by\n&") + t.columns[i].title).c_str());
        ids.Add(static_cast<UINT>(ID_SORT_FIRST + i));
    }
    menu->AppendMenuList(ids, texts);
    menu->AppendMenuItem(ID_FILE_EXPORT, "&Export to CSV", MF_STRING | (m_frame.Exporting() ? MF_GRAYED : 0));
    return 0;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ConsoleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_DRAWITEM()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &ConsoleFrame::OnAddToMenu)
    ON_MESSAGE(WM_EXPORT_PROGRESS, &ConsoleFrame::OnExportProgress)
    ON_MESSAGE(WM_EXPORT_DONE, &ConsoleFrame::OnExportDone)
    ON_COMMAND(ID_FILE_EXPORT, &ConsoleFrame::OnFileExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, &ConsoleFrame::OnUpdateFileExport)
    ON_COMMAND(ID_VIEW_TOOLBAR, &ConsoleFrame::OnViewToolbar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &ConsoleFrame::OnUpdateViewToolbar)
    ON_COMMAND(ID_VIEW_PALETTE, &ConsoleFrame::OnViewPalette)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PALETTE, &ConsoleFrame::OnUpdateViewPalette)
    ON_COMMAND_RANGE(ID_SORT_FIRST, ID_SORT_LAST, &ConsoleFrame::OnSortColumn)
    ON_COMMAND(ID_VIEW_ACCOUNTS, &ConsoleFrame::OnViewAccounts)
    ON_COMMAND(ID_VIEW_JOBS, &ConsoleFrame::OnViewJobs)
    ON_COMMAND(ID_VIEW_HISTORY, &ConsoleFrame::OnViewHistory)
    ON_COMMAND(ID_VIEW_REFRESH, &ConsoleFrame::OnViewRefresh)
    ON_COMMAND(ID_ROW_PROPERTIES, &ConsoleFrame::OnRowProperties)
    ON_COMMAND(ID_FILE_EXIT, &ConsoleFrame::OnFileExit)
    ON_NOTIFY(LVN_GETDISPINFOA, IDC_LIST, &ConsoleFrame::OnGetDispInfo)
    ON_NOTIFY(LVN_ODCACHEHINT, IDC_LIST, &ConsoleFrame::OnCacheHint)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &ConsoleFrame::OnColumnClick)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, &ConsoleFrame::OnItemOpen)
    ON_NOTIFY(NM_RETURN, IDC_LIST, &ConsoleFrame::OnItemOpen)
END_MESSAGE_MAP()

ConsoleFrame::~ConsoleFrame() { StopExport(); }

BOOL ConsoleFrame::Build()
{
    if (!LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        return FALSE;
    m_hAccel = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // 760 x 480 at 96 DPI, as large on a screen of another DPI (within its
    // work area).
    const UINT dpi = AfxGetDpiForWindow(m_hWnd);
    RECT work{0, 0, 0, 0};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int cx = AfxScaleForDpi(760, dpi), cy = AfxScaleForDpi(480, dpi);
    const int x = AfxScaleForDpi(40, dpi), y = AfxScaleForDpi(40, dpi);
    if (dpi != AFX_DEFAULT_DPI && work.right > work.left) {
        cx = std::min(cx, static_cast<int>(work.right - work.left) - x);
        cy = std::min(cy, static_cast<int>(work.bottom - work.top) - y);
    }
    SetWindowPos(static_cast<HWND>(nullptr), x, y, cx, cy, SWP_NOZORDER);
    return TRUE;
}

int ConsoleFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect none(0, 0, 0, 0);
    if (!m_status.Create(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, none, this, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_pane.Create(nullptr, "rows", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none, this, AFX_IDW_PANE_FIRST))
        return -1;
    if (!m_list.CreateEx(WS_EX_CLIENTEDGE,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS,
                         none, &m_pane, IDC_LIST))
        return -1;
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (!CreateBars())
        return -1;
    return 0;
}

bool ConsoleFrame::CreateBars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    CClientDC screen(static_cast<CWnd*>(nullptr));

    // The toolbar, put together at run time: a drawn picture and a command
    // for each button.
    if (!m_toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER,
                          IDW_MAINBAR))
        return false;
    const Glyph tools[] = {{'P', RGB(0, 96, 160)}, {'R', RGB(0, 128, 0)}, {'E', RGB(160, 64, 0)}};
    const CSize image = m_toolbar.GetImageSize();
    if (HBITMAP strip = MakeGlyphStrip(screen.GetSafeHdc(), tools, 3, image.cx, image.cy)) {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        HGDIOBJ old = dc.SelectObject(strip);
        m_toolbar.AppendDCPict(&dc, 3);
        dc.SelectObject(old);
        ::DeleteObject(strip);
    }
    m_toolbar.AppendID(ID_ROW_PROPERTIES);
    m_toolbar.AppendID(ID_VIEW_REFRESH);
    m_toolbar.AppendSeparator();
    m_toolbar.AppendID(ID_FILE_EXPORT);
    m_toolbar.SetWindowText("Toolbar");
    m_toolbar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolbar, AFX_IDW_DOCKBAR_TOP);

    // The views, in two rows along the left edge.
    if (!m_viewbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER,
                          IDW_VIEWBAR))
        return false;
    const Glyph views[] = {{'A', RGB(96, 0, 128)}, {'J', RGB(0, 112, 112)}, {'H', RGB(128, 96, 0)},
                           {'R', RGB(0, 128, 0)}};
    const UINT viewIDs[] = {ID_VIEW_ACCOUNTS, ID_VIEW_JOBS, ID_VIEW_HISTORY, ID_VIEW_REFRESH};
    const CSize viewImage = m_viewbar.GetImageSize();
    m_viewbar.SetBitmap(MakeGlyphStrip(screen.GetSafeHdc(), views, 4, viewImage.cx, viewImage.cy));
    m_viewbar.SetButtons(viewIDs, 4);
    m_viewbar.SetRows(2);
    m_viewbar.SetWindowText("Views");
    m_viewbar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_viewbar, AFX_IDW_DOCKBAR_LEFT);

    // The tool palette: the tools the console's .reg file registered.
    m_palette.FindToolPaletteApps();
    if (m_palette.Create(this, &m_toolDoc)) {
        m_palette.SetWindowText("Tools");
        m_palette.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_palette, AFX_IDW_DOCKBAR_RIGHT);
    }
    Say("tool palette: %d tools", m_palette.ToolCount());

    return true;
}

void ConsoleFrame::RestoreLayout()
{
    const std::string key = BarsKey(m_ctx.settingsKey);
    for (auto [bar, value, name] : {std::tuple<CControlBar*, const char*, const char*>{&m_toolbar, "Toolbar", "toolbar"},
                                    {&m_viewbar, "Views", "views bar"},
                                    {&m_palette, "Palette", "tool palette"}}) {
        if (bar->m_hWnd == nullptr)
            continue;
        const bool restored = PelcBarPlace::Restore(bar, key.c_str(), value) != FALSE;
        RecalcLayout();
        Say("%s: %s%s", name, BarPlace(*bar).c_str(), restored ? " (as saved)" : "");
    }
}

void ConsoleFrame::SaveLayout()
{
    const std::string key = BarsKey(m_ctx.settingsKey);
    bool ok = PelcBarPlace::Save(&m_toolbar, key.c_str(), "Toolbar") != FALSE;
    ok = PelcBarPlace::Save(&m_viewbar, key.c_str(), "Views") != FALSE && ok;
    if (m_palette.m_hWnd != nullptr)
        ok = PelcBarPlace::Save(&m_palette, key.c_str(), "Palette") != FALSE && ok;
    Say(ok ? "toolbar layout saved: toolbar %s, tool palette %s, views bar %s"
           : "error: the toolbar layout could not be saved",
        BarPlace(m_toolbar).c_str(), BarPlace(m_palette).c_str(), BarPlace(m_viewbar).c_str());
}

void ConsoleFrame::OnClose()
{
    StopExport();
    SaveLayout();
    CFrameWnd::OnClose();
}

LRESULT ConsoleFrame::OnAddToMenu(WPARAM, LPARAM lParam)
{
    // The frame's own part: the views, and the bars to show or hide.
    auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
    if (!menu->IsEmpty())
        menu->AppendSeparator();
    CStringArray texts;
    texts.Add("&View\n&Accounts");
    texts.Add("&View\n&Jobs");
    texts.Add("&View\n&History");
    CUIntArray ids;
    ids.Add(ID_VIEW_ACCOUNTS);
    ids.Add(ID_VIEW_JOBS);
    ids.Add(ID_VIEW_HISTORY);
    menu->AppendMenuList(ids, texts);
    menu->AppendMenuItem(ID_VIEW_TOOLBAR, "&Toolbar", MF_STRING | (m_toolbar.IsVisible() ? MF_CHECKED : 0));
    return 1;
}

void ConsoleFrame::OnSortColumn(UINT nID) { SortBy(static_cast<int>(nID - ID_SORT_FIRST)); }

void ConsoleFrame::OnViewToolbar() { ShowControlBar(&m_toolbar, !m_toolbar.IsVisible(), FALSE); }
void ConsoleFrame::OnUpdateViewToolbar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_toolbar.IsVisible() ? 1 : 0); }
void ConsoleFrame::OnViewPalette()
{
    if (m_palette.m_hWnd != nullptr)
        ShowControlBar(&m_palette, !m_palette.IsVisible(), FALSE);
}
void ConsoleFrame::OnUpdateViewPalette(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_palette.m_hWnd != nullptr);
    pCmdUI->SetCheck(m_palette.m_hWnd != nullptr && m_palette.IsVisible() ? 1 : 0);
}

// ---------------------------------------------------------------------------
// the export, on a thread of its own with a connection of its own

void ConsoleFrame::OnUpdateFileExport(CCmdUI* pCmdUI) { pCmdUI->Enable(m_ctx.dbReady && !Exporting()); }

void ConsoleFrame::OnFileExport()
{
    if (!m_ctx.dbReady || Exporting())
        return;
    m_exportTable = m_table;
    const std::string path = m_ctx.exportDir + "\\" + Table(m_table).name + ".csv";
    const std::string connect = m_ctx.db.ConnectString();
    const CsvOptions options = m_ctx.csv;
    const HWND hwnd = m_hWnd;
    const TableId table = m_table;
    m_stopExport = false;
    m_exportFraction = 0;
    m_exportTenths = -1;
    Say("export %s to %s", Table(table).name, path.c_str());
    m_exportThread = std::thread([this, path, connect, options, hwnd, table] {
        Database db;
        DbError err;
        // Progress goes to the frame ten times a second at the most (and at
        // the end), so that its queue stays free for the user's input.
        DWORD lastPost = ::GetTickCount() - 1000;
        bool ok = db.Open(connect, &err) &&
                  ExportCsv(db, table, path, options,
                            [&](long done, long total) {
                                const DWORD now = ::GetTickCount();
                                if (now - lastPost >= 100 || done == total) {
                                    lastPost = now;
                                    ::PostMessageA(hwnd, WM_EXPORT_PROGRESS, static_cast<WPARAM>(done),
                                                   static_cast<LPARAM>(total));
                                }
                                return !m_stopExport.load();
                            },
                            &err);
        db.Close();
        auto* result = new std::string(ok ? path : err.Message());
        if (!::PostMessageA(hwnd, WM_EXPORT_DONE, ok ? 1 : 0, reinterpret_cast<LPARAM>(result)))
            delete result;
    });
    ShowGauge(true);
    const std::string text = std::string("Exporting ") + Table(table).title + "...";
    SetMessageText(text.c_str());
}

LRESULT ConsoleFrame::OnExportProgress(WPARAM wParam, LPARAM lParam)
{
    const long done = static_cast<long>(wParam), total = static_cast<long>(lParam);
    m_exportFraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    // One line for each tenth reached.
    const int tenths = static_cast<int>(std::floor(m_exportFraction * 10 + 1e-9));
    if (tenths != m_exportTenths) {
        m_exportTenths = tenths;
        Say("export %s: %ld of %ld rows", Table(m_exportTable).name, done, total);
    }
    // The gauge's pane is drawn again.
    m_status.SendMessage(SB_SETTEXTA, 1 | SBT_OWNERDRAW, 0);
    return 0;
}

LRESULT ConsoleFrame::OnExportDone(WPARAM wParam, LPARAM lParam)
{
    std::unique_ptr<std::string> result(reinterpret_cast<std::string*>(lParam));
    if (m_exportThread.joinable())
        m_exportThread.join();
    ShowGauge(false);
    if (wParam != 0) {
        const std::string text = std::string("Exported ") + Table(m_exportTable).title + " to " + *result;
        SetMessageText(text.c_str());
        Say("exported %s to %s", Table(m_exportTable).name, result->c_str());
    } else {
        Report("The export failed: " + *result);
    }
    return 0;
}

void ConsoleFrame::StopExport()
{
    if (!m_exportThread.joinable())
        return;
    m_stopExport = true;
    m_exportThread.join();
    // Its last word, already posted, carries a text to free.
    MSG msg;
    while (m_hWnd != nullptr && ::PeekMessageA(&msg, m_hWnd, WM_EXPORT_DONE, WM_EXPORT_DONE, PM_REMOVE))
        delete reinterpret_cast<std::string*>(msg.lParam);
    ShowGauge(false);
    Say("export stopped");
}

void ConsoleFrame::ShowGauge(bool show)
{
    CRect client;
    GetClientRect(&client);
    const int right = client.Width();
    if (show) {
        int parts[3] = {std::max(100, right - kCountPaneWidth - kGaugePaneWidth), std::max(100, right - kCountPaneWidth),
                        -1};
        m_status.SendMessage(SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
        m_status.SendMessage(SB_SETTEXTA, 1 | SBT_OWNERDRAW, 0);
    } else {
        int parts[2] = {std::max(100, right - kCountPaneWidth), -1};
        m_status.SendMessage(SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
        m_status.SendMessage(SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(""));
    }
    ShowCount();
}

void ConsoleFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != AFX_IDW_STATUS_BAR || lpDrawItemStruct == nullptr) {
        CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // The export's gauge.
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(m_exportFraction * 100));
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    PelcQuickGauge::DrawGauge(pDC, lpDrawItemStruct->rcItem, m_exportFraction, RGB(0, 96, 192), RGB(255, 255, 255),
                              text, RGB(0, 0, 0), -1, RGB(0, 0, 0));
}

void ConsoleFrame::OnSetFocus(CWnd*)
{
    if (m_list.m_hWnd != nullptr)
        m_list.SetFocus();
}

void ConsoleFrame::OnDestroy()
{
    StopExport();
    CFrameWnd::OnDestroy();
    ::PostQuitMessage(0);
}

BOOL ConsoleFrame::PreTranslateMessage(MSG* pMsg)
{
    // The console's keys act in its own window only, not in a dialog it opened.
    if (m_hAccel != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) &&
        ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void ConsoleFrame::Report(const std::string& text)
{
    const std::string message = OneLine(text);
    SetMessageText(message.c_str());
    Say("error: %s", message.c_str());
    ++m_ctx.log.errors;
}

void ConsoleFrame::ShowCount()
{
    char text[160];
    std::snprintf(text, sizeof text, "%s: %ld rows", Table(m_table).title, m_count);
    m_status.SetText(text, Exporting() ? 2 : 1, 0);
}

void ConsoleFrame::ShowTable(TableId table)
{
    m_table = table;
    m_sortColumn = 0;
    m_ascending = true;
    m_list.SetItemCountEx(0);
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(0);
    const TableInfo& t = Table(table);
    // The columns fit the list as it is (room kept for its scroll bar): a
    // table wider than that has its columns narrowed alike.
    RecalcLayout();
    CRect client;
    m_list.GetClientRect(&client);
    const int room = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 4;
    // The columns' widths are for 96 DPI.
    const UINT dpi = AfxGetDpiForWindow(m_list.m_hWnd);
    int wanted = 0;
    for (const ColumnInfo& c : t.columns)
        wanted += AfxScaleForDpi(c.width, dpi);
    const double scale = room > 0 && wanted > room ? static_cast<double>(room) / wanted : 1.0;
    for (size_t i = 0; i < t.columns.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), t.columns[i].title,
                            t.columns[i].numeric ? LVCFMT_RIGHT : LVCFMT_LEFT,
                            static_cast<int>(AfxScaleForDpi(t.columns[i].width, dpi) * scale));
    ShowGauge(Exporting());
    Reload(false);
    ShowSortMark();
    ++m_ctx.log.views;
    Say("view %s: %ld rows", t.name, m_count);
}

void ConsoleFrame::Reload(bool keepSelection, bool reconnect)
{
    const int selected = keepSelection ? m_list.GetNextItem(-1, LVNI_SELECTED) : 0;
    m_pages.clear();
    m_pagesFetched = 0;
    m_fetchFailed = false;
    m_count = 0;
    std::string reopened;
    if (m_ctx.dbReady) {
        DbError err;
        bool counted = CountRows(m_ctx.db, m_table, &m_count, &err);
        if (!counted && reconnect && err.kind == DbError::Connect) {
            const std::string connect = m_ctx.db.ConnectString();
            DbError again;
            if (m_ctx.db.Open(connect, &again)) {
                counted = CountRows(m_ctx.db, m_table, &m_count, &err);
                reopened = "The connection to the database was lost and has been opened again";
            } else {
                err = again;
            }
        }
        if (!counted) {
            m_count = 0;
            m_fetchFailed = true;
            Report(err.Message());
        }
    }
    m_list.SetItemCountEx(static_cast<int>(m_count));
    m_list.Invalidate();
    ShowCount();
    if (m_count > 0) {
        const int item = selected >= 0 && selected < m_count ? selected : 0;
        m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetSelectionMark(item);
        m_list.EnsureVisible(item, FALSE);
    }
    if (!reopened.empty() && !m_fetchFailed) {
        SetMessageText(reopened.c_str());
        Say("%s", reopened.c_str());
    } else if (!m_fetchFailed && m_ctx.dbReady) {
        SetMessageText("Ready");
    }
}

bool ConsoleFrame::FetchPageOf(long page)
{
    if (m_fetchFailed || !m_ctx.dbReady)
        return false;
    std::vector<Row> rows;
    DbError err;
    if (!FetchPage(m_ctx.db, m_table, m_sortColumn, m_ascending, page * kPageRows, kPageRows, &rows, &err,
                   m_count)) {
        m_fetchFailed = true;
        Report(err.Message());
        return false;
    }
    ++m_pagesFetched;
    // Keep the pages near the one asked for; a far one is fetched again.
    const size_t kKeep = 32;
    while (m_pages.size() >= kKeep) {
        auto first = m_pages.begin();
        auto last = std::prev(m_pages.end());
        m_pages.erase(std::labs(first->first - page) > std::labs(last->first - page) ? first : last);
    }
    m_pages[page] = std::move(rows);
    return true;
}

const Row* ConsoleFrame::RowAt(long n)
{
    if (n < 0 || n >= m_count)
        return nullptr;
    const long page = n / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        if (!FetchPageOf(page))
            return nullptr;
        it = m_pages.find(page);
    }
    const size_t index = static_cast<size_t>(n - page * kPageRows);
    return index < it->second.size() ? &it->second[index] : nullptr;
}

void ConsoleFrame::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr && info->item.cchTextMax > 0) {
        const Row* row = RowAt(info->item.iItem);
        const auto column = static_cast<size_t>(info->item.iSubItem);
        const char* text = row != nullptr && column < row->size() ? (*row)[column].text.c_str() : "";
        ::lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
    }
    *pResult = 0;
}

void ConsoleFrame::OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The rows about to be shown: their pages in one go, before the cells ask.
    auto* hint = reinterpret_cast<NMLVCACHEHINT*>(pNMHDR);
    for (long page = hint->iFrom / kPageRows; page <= hint->iTo / kPageRows && !m_fetchFailed; ++page)
        if (m_pages.find(page) == m_pages.end())
            FetchPageOf(page);
    *pResult = 0;
}

void ConsoleFrame::SortBy(int column)
{
    if (column < 0 || static_cast<size_t>(column) >= Table(m_table).columns.size())
        return;
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    Reload(false);
    ShowSortMark();
    Say("sorted %s by %s, %s", Table(m_table).name, Table(m_table).columns[static_cast<size_t>(column)].name,
        m_ascending ? "ascending" : "descending");
}

void ConsoleFrame::ShowSortMark()
{
    HWND header = m_list.GetHeaderCtrl();
    const int n = m_list.GetColumnCount();
    for (int i = 0; i < n; ++i) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, i, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == m_sortColumn)
            item.fmt |= m_ascending ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, i, &item);
    }
}

void ConsoleFrame::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    SortBy(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

bool ConsoleFrame::OpenRow(int nItem)
{
    const Row* row = RowAt(nItem);
    if (row == nullptr || row->empty())
        return false;
    const int id = std::atoi((*row)[0].text.c_str());
    std::unique_ptr<RowDialog> dialog;
    if (m_table == TableId::Accounts)
        dialog = std::make_unique<AccountDialog>(m_ctx, id, this);
    else if (m_table == TableId::Jobs)
        dialog = std::make_unique<JobDialog>(m_ctx, id, this);
    else
        dialog = std::make_unique<HistoryDialog>(m_ctx, id, this);
    if (!dialog->Loaded()) {
        Report(dialog->LoadError());
        return false;
    }
    if (dialog->DoModal() == IDOK)
        Reload(true);
    return true;
}

void ConsoleFrame::OnItemOpen(NMHDR*, LRESULT* pResult)
{
    OnRowProperties();
    *pResult = 0;
}

void ConsoleFrame::OnRowProperties()
{
    const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (item >= 0)
        OpenRow(item);
}

void ConsoleFrame::OnViewAccounts() { ShowTable(TableId::Accounts); }
void ConsoleFrame::OnViewJobs() { ShowTable(TableId::Jobs); }
void ConsoleFrame::OnViewHistory() { ShowTable(TableId::History); }
void ConsoleFrame::OnViewRefresh() { Reload(true, true); }
void ConsoleFrame::OnFileExit() { SendMessage(WM_CLOSE); }

}  // namespace console
