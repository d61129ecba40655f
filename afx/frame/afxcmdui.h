// CCmdUI: the state of one command's user-interface item (a menu item or a
// control), set by ON_UPDATE_COMMAND_UI handlers.
#pragma once
#include "afx/win/afxwin.h"

class PELCAFX_API CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;         // the item's position in m_pMenu
    CMenu* m_pMenu = nullptr;  // the menu of a menu item, else null
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;  // the control of a control item, else null
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Lets the update go on to the next target of the command route.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the update; when nothing enabled or disabled the
    // item and bDisableIfNoHandler is set, disables it unless a command handler exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
