// CFrameWnd: a top-level frame with a menu, a message bar (status bar) and
// the command route from its children to itself and the application.
#pragma once
#include "afx/win/afxwin.h"

class CCmdUI;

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

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    // Menu items without a command handler are disabled when their menu opens.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    UINT m_nIDLastMessage = 0;
    UINT m_nIDTracking = 0;
    HMENU m_hMenuDefault = nullptr;

    // A frame is made with new and deletes itself when its window is gone.
    void PostNcDestroy() override;

    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
