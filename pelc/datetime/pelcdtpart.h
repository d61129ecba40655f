// The part that the date and time controls share: the completion message and
// the child identifiers, and the building and layout of the parts (an editor
// and a spin beside it). The pelcdt functions are the library's own and not
// exported; the editors' common mechanics are in pelcdtedit.h.
#pragma once
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"
#include "pelc/pelcapi.h"

// Posted by an editor to its control when the user leaves it, and relayed by
// the control to its own parent with the control's window handle in lParam.
#define WM_PELC_EDITDONE (WM_USER + 100)

// Child identifiers of the parts.
enum : UINT {
    PELC_IDC_SPIN = 1000,
    PELC_IDC_TIMEEDIT = 1001,
    PELC_IDC_DATEEDIT = 1002,
};

namespace pelcdt {

// ---- the parts

// Creates the spin (child 1000, centred in its range) and then the editor
// (the given child identifier) over the control's client area, with the 3-D
// look of old systems and the control's font for the editor; tells which of
// the two were made.
void CreateParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CEdit* pEdit, UINT nEditID, bool* pSpinMade, bool* pEditMade);
// Builds the parts of a control: nothing for an empty client area; a part
// that cannot be created is deleted and left null; the editor learns its spin.
template <class Edit>
void BuildParts(CWnd* pCtl, CSpinButtonCtrl*& pSpin, Edit*& pEdit, UINT nEditID)
{
    RECT client;
    pCtl->GetClientRect(&client);
    if (::IsRectEmpty(&client))
        return;
    pSpin = new CSpinButtonCtrl;
    pEdit = new Edit;
    bool spinMade = false, editMade = false;
    CreateParts(pCtl, pSpin, pEdit, nEditID, &spinMade, &editMade);
    if (!spinMade) {
        delete pSpin;
        pSpin = nullptr;
    }
    if (!editMade) {
        delete pEdit;
        pEdit = nullptr;
        return;
    }
    pEdit->m_pSpin = pSpin;
}
// Moves the spin and the editor to their places in the control's client area.
void LayoutParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CWnd* pEdit);
// Enables or disables each existing part with the control and redraws it.
void EnableParts(CWnd* pEdit, CWnd* pSpin, BOOL bEnable);
// Puts the spin in the middle of its range (1 to 1000, at 500).
void RecenterSpin(CSpinButtonCtrl* pSpin);
// Posts the completion notice to the editor's parent, the control.
void PostEditDone(CWnd* pEdit);
// The control relays the notice to its own parent.
void RelayEditDone(CWnd* pCtl);

// ---- what the editors hold for their additions

// The limits set on a control, as ranks of the field model (a date's
// yyyymmdd, a time's seconds of the day); none until a range is set.
struct Limits {
    bool set = false;
    int lowest = 0;
    int highest = 0;

    bool Holds(int rank) const { return !set || (rank >= lowest && rank <= highest); }
    int Nearest(int rank) const { return rank < lowest ? lowest : rank > highest ? highest : rank; }
};

}  // namespace pelcdt
