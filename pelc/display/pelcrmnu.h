// PelcRightMenu: the context menu that the clicked window and its parents fill.
#pragma once
#include "afx/core/afxcoll.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/pelcapi.h"

// Constructing one (typically as a local object of a right-click handler)
// builds and shows the whole menu: the registered message RM_ADD_TO_MENU goes
// to pWnd (wParam 0) and then up its GetParent chain (wParam 1, 2, ...), lParam
// pointing at this object; each window adds its items through the operations
// below and answers non-zero to keep the windows further out from adding
// theirs. The menu is then tracked at pt (client coordinates of pWnd) with the
// application's main window as its owner, so the chosen command reaches the
// main window as WM_COMMAND. The destructor frees the menu.
class PELC_API PelcRightMenu {
public:
    // The number of the registered message "PelcQuorinAddToRightMenu", set when
    // the library loads; every component registering the same text gets the same number.
    static UINT RM_ADD_TO_MENU;

    // nReserved plays no part.
    PelcRightMenu(UINT nReserved, CPoint pt, CWnd* pWnd);
    ~PelcRightMenu();
    PelcRightMenu(const PelcRightMenu&) = delete;
    PelcRightMenu& operator=(const PelcRightMenu&) = delete;

    // TRUE while the menu holds no item.
    BOOL IsEmpty() const;
    // The first item of this object's menu from position nStart on that opens
    // a submenu holding no items: nPos is set to its position and the answer
    // is TRUE; FALSE (nPos untouched) when there is none. The menu argument
    // plays no part: the search is always in the menu being built.
    BOOL FindNextEmptyPopup(const CMenu& menu, UINT& nPos, UINT nStart);

    // Appends a copy of the items of the menu resource nIDResource, found in
    // the application or in any extension library of the resource chain;
    // FALSE, adding nothing, when no module holds it.
    BOOL AppendMenu(UINT nIDResource);
    // Appends a copy of all items of menu.
    void AppendMenu(const CMenu& menu);
    // Appends a copy of all items of src, submenus copied in depth, to pDest.
    // Texts are cut to 79 bytes, never inside a character of the process
    // code page (double-byte or UTF-8), keeping as much as fits; the
    // state is kept as far as grayed, disabled, checked and the break and
    // separator marks. pWnd plays no part.
    static void AppendMenu(CWnd* pWnd, CMenu* pDest, const CMenu& src);
    // Appends one item with these menu flags, command ID and text.
    void AppendMenuItem(UINT nID, PelnString strText, UINT nFlags);
    void AppendSeparator();

    // The list format: texts[i] is a path of submenu labels and an item label
    // separated by newlines, ids[i] its command ID (see pelcrmnu_parse.h). An
    // empty label makes a separator, ID 0 a grayed, disabled item.
    // IDs nFirstID, nFirstID + 1, ... one per text.
    void AppendMenuList(UINT nFirstID, const CStringArray& texts);
    void AppendMenuList(const CUIntArray& ids, const CStringArray& texts);
    void InsertMenuList(int nPos, const CUIntArray& ids, const CStringArray& texts);
    // Inserts the first nCount entries (all of them when nCount is negative or
    // too large) into pMenu from position nPos on (-1: at the end). Entries
    // beyond the end of a shorter ID list are asserted and left out.
    static void InsertMenuList(CMenu* pMenu, int nPos, const CUIntArray& ids, const CStringArray& texts, int nCount);

    CMenu m_menu;    // the popup menu being built
    CPoint m_pt;     // where it shows: client coordinates of m_pWnd, then screen coordinates
    CWnd* m_pWnd;    // the window the menu was asked for; not owned
};
