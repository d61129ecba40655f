// The editors' common mechanics, for the date and time editors only (the
// library's own, not installed): one reading of an editor's text and
// selection per handled key, kept up to date with what is written, and the
// field rules applied over it.
#pragma once
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtfld_parse.h"

#include <string>
#include <string_view>

namespace pelcdt {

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

// A typed character as the editors see it: a single byte, or a character of
// several bytes in the process code page (a double-byte one, lead * 256 +
// trail, or a UTF-8 one, packed by PelcPackChar) whose other bytes came as
// messages of their own; 0 while more bytes are still to come.
UINT ComposeChar(CWnd* pEdit, UINT nChar, UINT* pPendingLead);
// Whether a typed character (as ComposeChar gives it) begins one of the
// layout's boundaries: the date delimiter, the time delimiter or the
// separator before or after the designator.
bool BeginsBoundary(const PelcFieldLayout& layout, UINT nChar);
// The byte position of the character under a client point of the editor, or
// -1. A double-byte character of the process code page takes two bytes and
// the cell of its glyph; a single-byte code page's high characters (a Greek
// designator in code page 1253) take one.
int CharAtPoint(CEdit* pEdit, std::string_view text, POINT point);

}  // namespace pelcdt
