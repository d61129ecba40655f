// The pieces that the date and time controls share inside the library: the
// geometry of the parts, the spin's set-up, typed characters and the
// completion notice. Not exported.
#pragma once
#include "pelc/datetime/pelcdimp.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

#include <string>

namespace pelcdt {

// The rectangles of the spin (20 pixels wide at the right edge) and of the
// editor beside it, for a client rectangle of the control.
void PartRects(const RECT& client, RECT* spinRect, RECT* editRect);
// Creates the spin (child 1000) at its rectangle, centred in the range 1 to
// 1000, so that its first click already steps the right way.
BOOL CreateSpin(CSpinButtonCtrl* pSpin, const RECT& rect, CWnd* pCtl);
// Moves a part to its rectangle unless it already stands there.
void PlacePart(CWnd* pPart, const RECT& rect);
// Puts the spin in the middle of its range.
void RecenterSpin(CSpinButtonCtrl* pSpin);
// The 3-D look of old systems, and the control's font for the editor.
void FinishEditor(CWnd* pCtl, CWnd* pEdit);
// Enables or disables each existing part with the control and redraws it.
void EnableParts(CWnd* pEdit, CWnd* pSpin, BOOL bEnable);
// The text of a window as bytes.
std::string WindowText(const CWnd* pWnd);
// A typed character as the editors see it: a single byte, or a double-byte
// character (lead * 256 + trail) whose trail byte came as a message of its
// own; 0 while the trail byte is still to come.
UINT ComposeChar(CWnd* pEdit, UINT nChar, UINT* pPendingLead);
// The digit '0' to '9' that a typed character stands for (a double-byte
// digit is folded to its single-byte form), 0 for anything else.
char DigitOf(UINT nChar);
// Posts the completion notice to the editor's parent, the control.
void PostEditDone(CWnd* pEdit);
// The editor's selection (EM_GETSEL).
void GetSelection(const CEdit* pEdit, int* start, int* end);
// Whether a selection stands for "no field chosen" (nothing or a caret at 0).
bool NoFieldSelected(int start, int end);
// The byte position of the character under a client point of the editor, or
// -1. A double-byte character of the process code page takes two positions
// and the cell of its glyph; a single-byte code page's high characters (a
// Greek designator in code page 1253) take one.
int CharAtPoint(CEdit* pEdit, const std::string& text, POINT point);
// Moves the spin and the editor to their places in the control's client area.
void LayoutParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CWnd* pEdit);

}  // namespace pelcdt
