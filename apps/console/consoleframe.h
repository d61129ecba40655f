// The console's main window: a frame with a menu, a status bar and a
// report-style virtual list of the chosen table, fetched a page at a time as
// it scrolls and sorted by the column whose header is clicked. Enter or a
// double click opens the row's property dialog.
#pragma once
#include "afx/frame/afxframe.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxlistctrl.h"
#include "afx/win/afxwin.h"

#include "consoledlg.h"
#include "consolemodel.h"

#include <map>
#include <string>
#include <vector>

namespace console {

class ConsoleFrame : public CFrameWnd {
public:
    explicit ConsoleFrame(ConsoleContext& ctx) : m_ctx(ctx) {}

    // Creates the window (the frame deletes itself when it is destroyed).
    BOOL Build();
    void ShowTable(TableId table);
    void SortBy(int column);
    // Opens the property dialog of list item nItem; FALSE when it has no row.
    bool OpenRow(int nItem);

    TableId CurrentTable() const { return m_table; }
    long RowCount() const { return m_count; }
    CListCtrl& List() { return m_list; }
    // Pages fetched from the database since the table was shown.
    int PagesFetched() const { return m_pagesFetched; }

    // Rows fetched per statement as the list scrolls.
    static const int kPageRows = 64;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnViewAccounts();
    afx_msg void OnViewJobs();
    afx_msg void OnViewHistory();
    afx_msg void OnViewRefresh();
    afx_msg void OnRowProperties();
    afx_msg void OnFileExit();
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemOpen(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The row of list item n from the page cache, fetching its page when it
    // is not there; null when the database could not give it.
    const Row* RowAt(long n);
    bool FetchPageOf(long page);
    void Reload(bool keepSelection);
    void ShowSortMark();
    void ShowCount();
    void Report(const std::string& message);

    ConsoleContext& m_ctx;
    CListCtrl m_list;
    CStatusBarCtrl m_status;
    HACCEL m_hAccel = nullptr;
    TableId m_table = TableId::Accounts;
    int m_sortColumn = 0;
    bool m_ascending = true;
    long m_count = 0;
    std::map<long, std::vector<Row>> m_pages;
    int m_pagesFetched = 0;
    // After a failed fetch the list shows empty rows until the next refresh,
    // instead of waiting on the database for every cell.
    bool m_fetchFailed = false;
};

}  // namespace console
