// PelcBitmapButton: a two-state (toggle) push button drawn with bitmaps.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/win/afxbbtn.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"

// Every click flips the button between up and down. The button's normal
// image shows its state; its selected image (while the mouse holds it
// pressed) shows the state a release would give:
//
//   state | normal   | selected | focus       | disabled
//   up    | m_nIDUp  | m_nIDDown| m_nIDFocus  | m_nIDDisabled
//   down  | m_nIDDown| m_nIDUp  | m_nIDFocus  | m_nIDDisabled
//
// The images are reloaded from the resources at every release and every
// SetState. The button needs the BS_OWNERDRAW style. The images are designed
// for 96 DPI: with the DPI scaling on, they are shown smoothly scaled to the
// button's DPI (SizeToContent then gives the scaled size).
class PELC_API PelcBitmapButton : public CBitmapButton {
public:
    explicit PelcBitmapButton(BOOL bToggleOnDoubleClick = TRUE);
    ~PelcBitmapButton() override;

    // Stores the four resource numbers (0: none) and loads the images for the
    // current state (repainting a button on the screen); FALSE when a named
    // image cannot be loaded.
    BOOL LoadBitmaps(UINT nIDUp, UINT nIDDown, UINT nIDFocus, UINT nIDDisabled);
    // Any non-zero value is down; the images are reloaded and the button redrawn.
    void SetState(BOOL bDown);
    BOOL IsDown() const;
    // 4 when down, plus 8 when the button has the keyboard focus.
    UINT GetState() const;
    void SetToggleOnDoubleClick(BOOL b) { m_bToggleOnDoubleClick = b; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Loads the images of the current state.
    BOOL LoadStateBitmaps();
    // Replaces the loaded images by copies at the button's DPI.
    void ScaleForDpi();

    BOOL m_bDown = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bToggleOnDoubleClick;
    UINT m_nIDUp = 0;
    UINT m_nIDDown = 0;
    UINT m_nIDFocus = 0;
    UINT m_nIDDisabled = 0;
};
