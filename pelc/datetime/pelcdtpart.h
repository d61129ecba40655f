// The part that the date and time controls share: the completion message and
// the child identifiers, the building and layout of the parts (an editor and
// a spin beside it), and the editors' common mechanics over one reading of
// their text and selection. The pelcdt functions are the library's own and
// not exported.
#pragma once
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/pelcapi.h"

#include <string>
#include <string_view>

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

// ---- the editors

// Hears a change of the user's settings sent to any top-level window of the
// editor's thread (a control inside a dialog is never sent one) and hands it
// on to the editor as WM_SETTINGCHANGE. Started and stopped on the editor's
// own thread.
class LocaleWatch {
public:
    LocaleWatch() = default;
    ~LocaleWatch() { Stop(); }
    LocaleWatch(const LocaleWatch&) = delete;
    LocaleWatch& operator=(const LocaleWatch&) = delete;

    void Start(HWND hEditor);
    void Stop();
    bool Running() const { return m_hWnd != nullptr; }

private:
    HWND m_hWnd = nullptr;  // the editor while it follows
};

// Whether a WM_SETTINGCHANGE is about the locale settings (section "intl",
// or none named).
bool IsLocaleChange(LPARAM lParam);

// The limits set on a control, as ranks of the field model (a date's
// yyyymmdd, a time's seconds of the day); none until a range is set.
struct Limits {
    bool set = false;
    int lowest = 0;
    int highest = 0;

    bool Holds(int rank) const { return !set || (rank >= lowest && rank <= highest); }
    int Nearest(int rank) const { return rank < lowest ? lowest : rank > highest ? highest : rank; }
};

// One reading of an editor: its text, and its selection as byte offsets of
// that text. Each handled key reads it once and keeps it up to date with
// what it writes.
struct EditorState {
    std::string text;
    int start = 0;
    int end = 0;

    // Nothing chosen: no selection, or a caret at 0.
    bool NoField() const { return end == -1 || (start == 0 && end == 0); }
    // The start and end, bounded by the text.
    int From() const;
    int To() const;
    std::string_view Selected() const { return std::string_view(text).substr(From(), To() - From()); }
};

EditorState ReadState(const CEdit* pEdit);
// The kind of the field that the selection starts in (0 with no selection).
int CurrentKind(const EditorState& st, const PelcFieldLayout& layout);
// Selects [start, end) of the text and scrolls the caret into view.
void Select(CEdit* pEdit, EditorState& st, int start, int end);
// Selects the field of a kind; false, selection untouched, when the text lacks it.
bool SelectKind(CEdit* pEdit, EditorState& st, const PelcFieldLayout& layout, int kind);
// Replaces the selection by a field text and selects that.
void ReplaceField(CEdit* pEdit, EditorState& st, std::string_view field);
// The arrows: the field beside the current one, staying at either end.
void MoveField(CEdit* pEdit, EditorState& st, const PelcFieldLayout& layout, int dir);
// A digit shifted into the selected text by the shifting rule.
void TypeDigit(CEdit* pEdit, EditorState& st, char digit, PelcFieldWidth width, int lowest, int highest);
// One step of the selected number: replaced by the stepped value. *wrapped
// tells whether the value wrapped; the stepped value is returned.
int StepNumber(CEdit* pEdit, EditorState& st, int delta, PelcFieldWidth width, int lowest, int highest,
               bool* wrapped);
// The arrow keys of an editor, each from one reading of it: Left and Right
// select the field beside, Up and Down hand the reading and the direction to
// step(state, +1 or -1). False, nothing read, for any other key.
template <class Step>
bool ArrowKey(CEdit* pEdit, UINT nChar, const PelcFieldLayout& layout, Step step)
{
    if (nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN)
        return false;
    EditorState st = ReadState(pEdit);
    if (nChar == VK_LEFT || nChar == VK_RIGHT)
        MoveField(pEdit, st, layout, nChar == VK_RIGHT ? +1 : -1);
    else
        step(st, nChar == VK_UP ? +1 : -1);
    return true;
}
// Selects the first field unless a field is selected (gaining the focus).
void SelectFirstUnlessChosen(CEdit* pEdit, const PelcFieldLayout& layout);
// Selects the field under a client point; false when no character is there.
bool SelectFieldAt(CEdit* pEdit, const PelcFieldLayout& layout, POINT point);
// Writes a whole text: select all, replace by " ", set the text, caret at 0.
void WriteText(CEdit* pEdit, const std::string& text);
// Empties the text and puts the caret at 0.
void ClearText(CEdit* pEdit);
// Caret at 0, nothing selected, scrolled into view.
void CaretHome(CEdit* pEdit);

// A typed character as the editors see it: a single byte, or a double-byte
// character (lead * 256 + trail) whose trail byte came as a message of its
// own; 0 while the trail byte is still to come.
UINT ComposeChar(CWnd* pEdit, UINT nChar, UINT* pPendingLead);
// The clipboard's text, at most `limit` bytes of it (a longer text is
// refused, as is a clipboard without text): false when there is none.
bool ClipboardText(CWnd* pOwner, size_t limit, std::string* text);
// Whether a text is one or more digits '0' to '9' and nothing else.
bool OnlyDigits(std::string_view text);

// Whether a typed character (as ComposeChar gives it) begins one of the
// layout's boundaries: the date delimiter, the time delimiter or the
// separator before or after the designator.
bool BeginsBoundary(const PelcFieldLayout& layout, UINT nChar);
// The digit '0' to '9' that a typed character stands for (a double-byte
// digit is folded to its single-byte form), 0 for anything else.
char DigitOf(UINT nChar);

// The byte position of the character under a client point of the editor, or
// -1. A double-byte character of the process code page takes two bytes and
// the cell of its glyph; a single-byte code page's high characters (a Greek
// designator in code page 1253) take one.
int CharAtPoint(CEdit* pEdit, std::string_view text, POINT point);

}  // namespace pelcdt
