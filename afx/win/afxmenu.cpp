// CMenu: the menu handle map and the calls that need more than one line.
#include "afx/win/afxmenu.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxhandlemap.h"
#include "afx/win/afxwin.h"

// Ties menu handles to CMenu objects through one process-wide map. Attach registers an owning
// object, Detach gives the menu up, and DestroyMenu or the destructor destroys it. FromHandle
// answers the owning object or a temporary one for the calling thread, which DeleteTempMap frees
// without touching the menu.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
pelcafx::HandleMap<HMENU, CMenu>& MenuMap()
{
    static pelcafx::HandleMap<HMENU, CMenu> map;
    return map;
}
}  // namespace

CMenu* pelcafx::MenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

CMenu::~CMenu()
{
    // A temporary object has no permanent entry, so deleting one while its handle is set leaves
    // the menu alone.
    if (m_hMenu != nullptr && FromHandlePermanent(m_hMenu) == this)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    return MenuMap().FromHandle(hMenu, [](HMENU h) {
        auto* p = new CMenu;
        p->m_hMenu = h;
        return p;
    });
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu == nullptr ? nullptr : MenuMap().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemporaries([](CMenu* p) {
        p->m_hMenu = nullptr;  // a temporary object never owned its menu
        delete p;
    });
}

BOOL CMenu::Attach(HMENU hNewMenu)
{
    if (hNewMenu == nullptr || m_hMenu != nullptr) {
        QuoTrace("WARNING: CMenu::Attach needs a menu and an object without one\n");
        return FALSE;
    }
    // m_hMenu is set only after the map accepts the handle, so a refused object stays empty and
    // its destructor destroys nothing.
    if (!MenuMap().SetPermanent(hNewMenu, this)) {
        QuoTrace("WARNING: CMenu::Attach: menu %p already has an object\n", static_cast<void*>(hNewMenu));
        return FALSE;
    }
    m_hMenu = hNewMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h != nullptr)
        MenuMap().RemovePermanent(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCSTR>(RT_MENU));
    if (hInst == nullptr)
        return FALSE;
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    (void)lpRect;  // ignored by Win32 as well
    // With TPM_RETURNCMD the result is the chosen command's identifier, not just TRUE or FALSE.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, CWnd::SafeHwnd(pWnd), nullptr);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    // The first call's count omits the terminator: for "Open" it is 4, so 5 is requested and the
    // second call has room for the letters and the null.
    LPSTR p = rString.GetBuffer(n + 1);
    n = ::GetMenuStringA(m_hMenu, nIDItem, p, n + 1, nFlags);
    rString.ReleaseBuffer();
    return n;
}
