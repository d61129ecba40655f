// CBitmapButton: an owner-drawn push button painted with up to four bitmaps.
#pragma once
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

// The button must have the BS_OWNERDRAW style; its parent must be a window of
// the framework, which reflects WM_DRAWITEM to the button's DrawItem.
// m_bitmap (the normal image) is required; m_bitmapSel is shown while the
// button is pressed, m_bitmapFocus while it has the focus and m_bitmapDisabled
// while it is disabled, each only when it is loaded.
class PELCAFX_API CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    // construction
    CBitmapButton() = default;
    ~CBitmapButton() override;

    // Discards the images held, then loads the named bitmap resources (found
    // through AfxFindResourceHandle); a null name or a zero number leaves
    // that image out. FALSE when the normal image or any named image could
    // not be loaded (the images that did load stay).
    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr, LPCSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Subclasses the dialog item nID of pParent and loads the bitmaps named by
    // its caption with the suffixes "U" (up), "D" (down), "F" (focus) and "X"
    // (disabled); "D" is required, "F" and "X" are optional. Then sizes the
    // button to the up image.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Resizes the button to the size of the normal image.
    void SizeToContent();

    // attributes
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

    // overridables
    // Copies the image for the item's state to the item rectangle, unscaled.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
