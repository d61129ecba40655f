// CBitmapButton: loading the four images and drawing the one for the state.
#include "afx/win/afxbbtn.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxobj.h"
#include "afx/win/afxwin.h"

// Holds up to four bitmaps for an owner-drawn button and copies the one that fits the item's
// state. AutoLoad attaches the object to a dialog item, derives resource names from its caption,
// passes them to LoadBitmaps and then fits the window to the normal image. LoadBitmaps can also be
// called directly, in which case the size is left to the caller. DrawItem depends on m_bitmap:
// without it nothing is painted.
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {
// Loads one optional image; a null name means none and counts as success.
bool LoadOptional(CBitmap& bitmap, LPCSTR lpszName)
{
    if (lpszName == nullptr)
        return true;
    if (bitmap.LoadBitmap(lpszName))
        return true;
    QuoTrace("Warning: CBitmapButton could not load one of its images\n");
    return false;
}

// Zero becomes a null name, so the numeric LoadBitmaps marks an absent image in the same way as
// the named one.
LPCSTR NameOf(UINT nID) { return nID == 0 ? nullptr : MAKEINTRESOURCEA(nID); }
}  // namespace

CBitmapButton::~CBitmapButton() = default;

BOOL CBitmapButton::LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel,
                                LPCSTR lpszBitmapResourceFocus, LPCSTR lpszBitmapResourceDisabled)
{
    // The old images go before the new names are tried, so a failed normal image leaves the button
    // with none at all.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();

    if (lpszBitmapResource == nullptr || !m_bitmap.LoadBitmap(lpszBitmapResource)) {
        QuoTrace("Warning: CBitmapButton could not load its normal image\n");
        return FALSE;
    }
    bool all = LoadOptional(m_bitmapSel, lpszBitmapResourceSel);
    // LoadOptional stands to the left of && so that it still runs after an earlier image has
    // failed.
    all = LoadOptional(m_bitmapFocus, lpszBitmapResourceFocus) && all;
    all = LoadOptional(m_bitmapDisabled, lpszBitmapResourceDisabled) && all;
    return all ? TRUE : FALSE;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel, UINT nIDBitmapResourceFocus,
                                UINT nIDBitmapResourceDisabled)
{
    return LoadBitmaps(NameOf(nIDBitmapResource), NameOf(nIDBitmapResourceSel), NameOf(nIDBitmapResourceFocus),
                       NameOf(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    // The caption can be read only once the object is attached to the control. A later FALSE does
    // not undo the attachment.
    if (pParent == nullptr || !SubclassDlgItem(nID, pParent))
        return FALSE;
    CString name;
    GetWindowText(name);
    if (name.IsEmpty()) {
        QuoTrace("Warning: CBitmapButton::AutoLoad needs a caption naming the images\n");
        return FALSE;
    }
    // The optional images are looked up first, so that a missing one is simply left out.
    CString focus = name + "F";
    // The caption "Play" gives PlayU, PlayD, PlayF and PlayX. lpszFocus and lpszDisabled point
    // into these local strings, which must live until LoadBitmaps returns.
    CString disabled = name + "X";
    LPCSTR lpszFocus = AfxFindResourceHandle(focus, MAKEINTRESOURCEA(2)) ? static_cast<LPCSTR>(focus) : nullptr;
    LPCSTR lpszDisabled =
        AfxFindResourceHandle(disabled, MAKEINTRESOURCEA(2)) ? static_cast<LPCSTR>(disabled) : nullptr;
    if (!LoadBitmaps(name + "U", name + "D", lpszFocus, lpszDisabled))
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() == nullptr || !m_bitmap.GetBitmap(&bm)) {
        QuoTrace("Warning: CBitmapButton::SizeToContent without a normal image\n");
        return;
    }
    SetWindowPos(static_cast<HWND>(nullptr), 0, 0, bm.bmWidth, bm.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || m_bitmap.GetSafeHandle() == nullptr)
        return;
    // The pressed image wins over the focus image, the focus image over the
    // disabled one; an image that is not loaded gives way to the normal one.
    CBitmap* pBitmap = &m_bitmap;
    const UINT state = lpDrawItemStruct->itemState;
    // A pressed button that also has the focus shows m_bitmapSel, or m_bitmapFocus when no pressed
    // image is loaded.
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        pBitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        pBitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        pBitmap = &m_bitmapDisabled;

    HDC hDC = lpDrawItemStruct->hDC;
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hMemDC, pBitmap->GetSafeHandle());
    if (hOld != nullptr) {
        // The image starts at the top left of the item. The old bitmap is selected back before the
        // memory context is deleted, because a bitmap still selected in one context cannot be
        // selected into another.
        const RECT& rc = lpDrawItemStruct->rcItem;
        ::BitBlt(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
    }
    ::DeleteDC(hMemDC);
}
