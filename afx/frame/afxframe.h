// CFrameWnd: a top-level frame with a menu, a message bar (status bar) and
// the command route from its children to itself and the application.
#pragma once
#include "afx/frame/afxbar.h"
#include "afx/win/afxwin.h"

#include <vector>

class CCmdUI;
class CControlBar;
class CDockBar;

class PELCAFX_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Win32 chooses position and size: Create passes CW_USEDEFAULT for both.
    static const RECT rectDefault;

    CFrameWnd();

    // A frame is made with new; when Create or LoadFrame fails it has already
    // deleted itself.

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, void* pContext = nullptr);
    // Creates the frame with the menu and icon of resource nIDResource and the
    // title of its string resource (the text up to the first '\n').
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                           void* pContext = nullptr);

    // The child with identifier AFX_IDW_STATUS_BAR, or null.
    virtual CWnd* GetMessageBar();
    // Shows a text (or the string resource nID) in the message bar's first pane.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // Places the message bar at the bottom and the AFX_IDW_PANE_FIRST child in the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Lays the frame out again at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // control bars and docking
    // Makes the dock bars of the sides in dwDockStyle (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar in the dock bar nDockBarID (0: the first side the bar allows,
    // top, bottom, left, right), at lpRect in screen coordinates when given.
    // A dock bar the frame does not have is reported and the first allowed
    // one taken instead.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats pBar in a small frame whose top-left corner is at point (screen
    // coordinates), laid out as dwStyle says (CBRS_ALIGN_*). A point that
    // would leave the frame off every monitor is moved onto the nearest one.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // Shows or hides pBar; bDelay leaves the layout to the next idle time.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bar (docked, floating or a child) with the identifier nID, or null.
    CControlBar* GetControlBar(UINT nID);
    // The dock bar AFX_IDW_DOCKBAR_* of this frame, or null.
    CDockBar* GetDockBar(UINT nDockBarID) const;
    // The text of a button's tooltip: the part of its command's string
    // resource after the new line. TRUE when there is one.
    virtual BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // Bars register with the frame that docks them or holds them.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Menu items without a command handler are disabled when their menu opens.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    UINT m_nIDLastMessage = 0;
    UINT m_nIDTracking = 0;
    HMENU m_hMenuDefault = nullptr;
    std::vector<CControlBar*> m_listControlBars;
    BOOL m_bLayoutPending = FALSE;
    BOOL m_bInRecalcLayout = FALSE;

    // A frame is made with new and deletes itself when its window is gone.
    void PostNcDestroy() override;

    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The frame moved to a screen of another DPI: it takes the rectangle the
    // system suggests and lays itself and its bars out again.
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
