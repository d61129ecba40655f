// The console's main window: a frame with a menu, a status bar, a dockable
// toolbar, a bar of views in rows, the tool palette and a report-style
// virtual list of the chosen table in a pane, fetched a page at a time as it
// scrolls and sorted by the column whose header is clicked. Enter or a double
// click opens the row's property dialog; a right click opens a menu that the
// list, its pane and the frame fill. The export of a table to CSV runs on a
// thread of its own, with its progress as a gauge in the status bar.
#pragma once
#include "afx/frame/afxframe.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxlistctrl.h"
#include "afx/win/afxwin.h"

#include "afx/ole/afxoledoc.h"
#include "pelc/toolbar/pelctbd.h"
#include "pelc/toolbar/pelctbmr.h"

#include "consolebars.h"
#include "consolecontext.h"
#include "consolemodel.h"

#include <atomic>
#include <map>
#include <thread>
#include <string>
#include <vector>

namespace console {

// The list: its own part of the right-click menu.
class ConsoleList : public CListCtrl {
protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg LRESULT OnAddToMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class ConsoleFrame;

// The pane that holds the list: it passes the list's notifications on to the
// frame and adds the table's items (sorting, export) to the right-click menu.
class ConsolePane : public CWnd {
public:
    explicit ConsolePane(ConsoleFrame& frame) : m_frame(frame) {}

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnAddToMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    ConsoleFrame& m_frame;
};

class ConsoleFrame : public CFrameWnd {
public:
    explicit ConsoleFrame(ConsoleContext& ctx) : m_ctx(ctx), m_pane(*this) {}
    ~ConsoleFrame() override;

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
    // Whether an export is running on its thread.
    bool Exporting() const { return m_exportThread.joinable(); }
    PelcDynamicToolBar& ToolBar() { return m_toolbar; }
    ConsolePalette& Palette() { return m_palette; }
    // Writes the places of the bars to the registry.
    void SaveLayout();
    // Puts the bars back where they were when the console last closed; called
    // once the frame shows, so that a floating bar's small frame opens above it.
    void RestoreLayout();

    // Rows fetched per statement as the list scrolls.
    static const int kPageRows = 64;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg LRESULT OnAddToMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExportProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExportDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFileExport();
    afx_msg void OnUpdateFileExport(CCmdUI* pCmdUI);
    afx_msg void OnViewToolbar();
    afx_msg void OnUpdateViewToolbar(CCmdUI* pCmdUI);
    afx_msg void OnViewPalette();
    afx_msg void OnUpdateViewPalette(CCmdUI* pCmdUI);
    afx_msg void OnSortColumn(UINT nID);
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
    // Reads the table's size again and forgets the pages fetched; with
    // reconnect, a connection the server lost is opened again first.
    void Reload(bool keepSelection, bool reconnect = false);
    void ShowSortMark();
    void ShowCount();
    void Report(const std::string& message);
    bool CreateBars();
    void ShowGauge(bool show);
    void StopExport();

    ConsoleContext& m_ctx;
    ConsolePane m_pane;
    ConsoleList m_list;
    CStatusBarCtrl m_status;
    PelcDynamicToolBar m_toolbar;
    PelcMultiRowToolBar m_viewbar;
    ConsolePalette m_palette;
    // The document the palette's OLE tools open their objects in.
    COleServerDoc m_toolDoc;
    // the export: its thread, the request to stop it, and its progress
    std::thread m_exportThread;
    std::atomic<bool> m_stopExport{false};
    double m_exportFraction = 0;
    int m_exportTenths = -1;
    TableId m_exportTable = TableId::Accounts;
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
