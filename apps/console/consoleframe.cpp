// The console's main window.
#include "consoleframe.h"

#include "console_ids.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace console {

BEGIN_MESSAGE_MAP(ConsoleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_ACCOUNTS, &ConsoleFrame::OnViewAccounts)
    ON_COMMAND(ID_VIEW_JOBS, &ConsoleFrame::OnViewJobs)
    ON_COMMAND(ID_VIEW_HISTORY, &ConsoleFrame::OnViewHistory)
    ON_COMMAND(ID_VIEW_REFRESH, &ConsoleFrame::OnViewRefresh)
    ON_COMMAND(ID_ROW_PROPERTIES, &ConsoleFrame::OnRowProperties)
    ON_COMMAND(ID_FILE_EXIT, &ConsoleFrame::OnFileExit)
    ON_NOTIFY(LVN_GETDISPINFOA, AFX_IDW_PANE_FIRST, &ConsoleFrame::OnGetDispInfo)
    ON_NOTIFY(LVN_ODCACHEHINT, AFX_IDW_PANE_FIRST, &ConsoleFrame::OnCacheHint)
    ON_NOTIFY(LVN_COLUMNCLICK, AFX_IDW_PANE_FIRST, &ConsoleFrame::OnColumnClick)
    ON_NOTIFY(NM_DBLCLK, AFX_IDW_PANE_FIRST, &ConsoleFrame::OnItemOpen)
    ON_NOTIFY(NM_RETURN, AFX_IDW_PANE_FIRST, &ConsoleFrame::OnItemOpen)
END_MESSAGE_MAP()

namespace {
// The right-hand pane of the status bar: the table and its size.
const int kCountPaneWidth = 240;
}  // namespace

BOOL ConsoleFrame::Build()
{
    if (!LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        return FALSE;
    m_hAccel = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SetWindowPos(static_cast<HWND>(nullptr), 40, 40, 760, 480, SWP_NOZORDER);
    return TRUE;
}

int ConsoleFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect none(0, 0, 0, 0);
    if (!m_status.Create(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, none, this, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_list.CreateEx(WS_EX_CLIENTEDGE,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS,
                         none, this, AFX_IDW_PANE_FIRST))
        return -1;
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return 0;
}

void ConsoleFrame::OnSetFocus(CWnd*)
{
    if (m_list.m_hWnd != nullptr)
        m_list.SetFocus();
}

void ConsoleFrame::OnDestroy()
{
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

void ConsoleFrame::Report(const std::string& message)
{
    SetMessageText(message.c_str());
    Say("error: %s", message.c_str());
    ++m_ctx.log.errors;
}

void ConsoleFrame::ShowCount()
{
    char text[160];
    std::snprintf(text, sizeof text, "%s: %ld rows", Table(m_table).title, m_count);
    m_status.SetText(text, 1, 0);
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
    for (size_t i = 0; i < t.columns.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), t.columns[i].title,
                            t.columns[i].numeric ? LVCFMT_RIGHT : LVCFMT_LEFT, t.columns[i].width);
    CRect client;
    GetClientRect(&client);
    int parts[2] = {client.Width() - kCountPaneWidth > 100 ? client.Width() - kCountPaneWidth : 100, -1};
    m_status.SendMessage(SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    Reload(false);
    ShowSortMark();
    ++m_ctx.log.views;
    Say("view %s: %ld rows", t.name, m_count);
}

void ConsoleFrame::Reload(bool keepSelection)
{
    const int selected = keepSelection ? m_list.GetNextItem(-1, LVNI_SELECTED) : 0;
    m_pages.clear();
    m_pagesFetched = 0;
    m_fetchFailed = false;
    m_count = 0;
    if (m_ctx.dbReady) {
        DbError err;
        if (!CountRows(m_ctx.db, m_table, &m_count, &err)) {
            m_count = 0;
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
    if (!m_fetchFailed && m_ctx.dbReady)
        SetMessageText("Ready");
}

bool ConsoleFrame::FetchPageOf(long page)
{
    if (m_fetchFailed || !m_ctx.dbReady)
        return false;
    std::vector<Row> rows;
    DbError err;
    if (!FetchPage(m_ctx.db, m_table, m_sortColumn, m_ascending, page * kPageRows, kPageRows, &rows, &err)) {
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
void ConsoleFrame::OnViewRefresh() { Reload(true); }
void ConsoleFrame::OnFileExit() { DestroyWindow(); }

}  // namespace console
