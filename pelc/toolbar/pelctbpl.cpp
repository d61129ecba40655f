// PelcBarPlace: the layout block of a bar in the registry.
#include "pelc/toolbar/pelctbpl.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "pelc/toolbar/Pelcstb.h"
#include "pelc/toolbar/pelcstbi.h"

namespace {

// A bar that saves its own block does so through its buffer (a subclass may
// add to it); any other bar gets the plain block.
PelcSaveToolbar* SavingBar(CControlBar* pBar) { return dynamic_cast<PelcSaveToolbar*>(pBar); }

// A docked bar on another side than the block remembers goes there, where it
// was on it; a floating one moves to its remembered floating place.
void BackToItsSide(CControlBar& bar, const pelcstbi::Places& places)
{
    CFrameWnd* pSite = bar.m_pDockSite;
    if (bar.m_pDockContext == nullptr || pSite == nullptr || pSite->m_hWnd == nullptr)
        return;
    if (bar.IsFloating()) {
        if (places.floatPos != CPoint(-1, -1))
            pSite->FloatControlBar(&bar, places.floatPos, places.floatStyle);
        return;
    }
    CDockBar* pDock = pSite->GetDockBar(places.dockBarID);
    if (pDock == nullptr || bar.m_pDockBar == pDock || !(bar.m_dwDockStyle & pDock->GetBarStyle() & CBRS_ALIGN_ANY))
        return;
    CRect place = places.dockRect;
    pDock->ClientToScreen(&place);
    pSite->DockControlBar(&bar, places.dockBarID, &place);
}

}  // namespace

BOOL PelcBarPlace::Save(CControlBar* pBar, LPCSTR lpszKey, LPCSTR lpszValue)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || lpszKey == nullptr)
        return FALSE;
    BYTE block[PelcSaveToolbar::kBlockSize];
    const void* bytes = block;
    DWORD size = sizeof block;
    if (PelcSaveToolbar* pSaving = SavingBar(pBar)) {
        if (!pSaving->DoSaveAll())
            return FALSE;
        bytes = pSaving->GetBuf();
        size = static_cast<DWORD>(pSaving->GetSizeUsed());
    } else if (!PelcSaveToolbar::SaveBarBlock(pBar, block)) {
        return FALSE;
    }
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    const LONG r = ::RegSetValueExA(hKey, lpszValue, 0, REG_BINARY, static_cast<const BYTE*>(bytes), size);
    ::RegCloseKey(hKey);
    return r == ERROR_SUCCESS;
}

BOOL PelcBarPlace::Restore(CControlBar* pBar, LPCSTR lpszKey, LPCSTR lpszValue)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || lpszKey == nullptr)
        return FALSE;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // One byte more than a block: a longer value shows as too long.
    BYTE block[PelcSaveToolbar::kBlockSize + 1] = {};
    DWORD type = 0, size = sizeof block;
    const LONG r = ::RegQueryValueExA(hKey, lpszValue, nullptr, &type, block, &size);
    ::RegCloseKey(hKey);
    if (r != ERROR_SUCCESS || type != REG_BINARY || size != static_cast<DWORD>(PelcSaveToolbar::kBlockSize))
        return FALSE;
    return Apply(pBar, block, static_cast<int>(size));
}

BOOL PelcBarPlace::Apply(CControlBar* pBar, const void* p, int n)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || p == nullptr || n != PelcSaveToolbar::kBlockSize)
        return FALSE;
    pelcstb::Block block;
    if (!pelcstb::ReadBlock(p, static_cast<size_t>(n), &block))
        return FALSE;
    // The places as the block gives them, before showing or floating the bar
    // lays it out again.
    const pelcstbi::Places places = pelcstbi::SanePlaces(*pBar, block);
    BOOL ok = FALSE;
    if (PelcSaveToolbar* pSaving = SavingBar(pBar))
        ok = pSaving->RestoreFrom(const_cast<void*>(p), n);
    else
        ok = PelcSaveToolbar::RestoreBarBlock(pBar, p, n);
    if (!ok)
        return FALSE;
    if (block.dockState != 0)
        BackToItsSide(*pBar, places);
    if (pBar->m_pDockSite != nullptr && pBar->m_pDockSite->m_hWnd != nullptr)
        pBar->m_pDockSite->RecalcLayout();
    return TRUE;
}
