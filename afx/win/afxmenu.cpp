// CMenu: the menu handle map and the calls that need more than one line.
#include "afx/win/afxmenu.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxhandlemap.h"
#include "afx/win/afxwin.h"

// Ties CMenu objects to Windows menu handles through one handle map. Lookups, Attach and Detach
// all go through MenuMap, which reaches m_hMenu by way of MenuTraits. LoadMenu ends in Attach and
// DestroyMenu begins with Detach, so the map and the objects change together.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MenuTraits {
    using Handle = HMENU;
    static HMENU Get(const CMenu* p) { return p->m_hMenu; }
    static void Set(CMenu* p, HMENU h) { p->m_hMenu = h; }
    static constexpr const char* kName = "CMenu";
    static constexpr pelcafx::detail::SecondOwner kSecondOwner = pelcafx::detail::SecondOwner::Refused;
    static bool IsShared(HMENU) { return false; }
};

pelcafx::detail::HandleMap<CMenu, MenuTraits>& MenuMap()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static pelcafx::detail::HandleMap<CMenu, MenuTraits> map;
    return map;
}

}  // namespace

CMenu* pelcafx::MenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

CMenu::~CMenu()
{
    // Only the permanent object of the handle destroys the menu; a temporary one goes away and
    // leaves it alone.
    if (m_hMenu != nullptr && FromHandlePermanent(m_hMenu) == this)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) { return MenuMap().FromHandle<CMenu>(hMenu); }

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return MenuMap().LookupPermanent(hMenu); }

void CMenu::DeleteTempMap() { MenuMap().DeleteTemporaries(); }

BOOL CMenu::Attach(HMENU hNewMenu) { return MenuMap().Attach(this, hNewMenu); }

HMENU CMenu::Detach() { return MenuMap().Detach(this); }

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
    // Detach comes first so that the map no longer knows the handle when Windows frees it and may
    // reuse its value.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    (void)lpRect;  // ignored by Win32 as well
    // With TPM_RETURNCMD in nFlags the answer is the chosen command's identifier, 0 for none.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, CWnd::SafeHwnd(pWnd), nullptr);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The null buffer asks for the length alone: "Open" answers 4, and the second call gets 5 to
    // fit the terminator.
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    LPSTR p = rString.GetBuffer(n + 1);
    n = ::GetMenuStringA(m_hMenu, nIDItem, p, n + 1, nFlags);
    rString.ReleaseBuffer();
    return n;
}
