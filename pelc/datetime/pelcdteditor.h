// The field editor that the date and the time editors are: one value of
// three numbers (and on a 12-hour clock a designator) in one single-line
// edit, one whole field selected at a time, digits shifted into it, arrows
// and the spin stepping it, with the opt-in additions (limits, stepping
// policy, paste, no value, locale follow, moving on at a delimiter). What a
// kind of value adds is a small rules object and the members below marked as
// the kind's own.
#pragma once
#include "afx/core/afxoledt.h"
#include "afx/core/afxstr.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/pelcapi.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelcdt {
struct EditorState;
struct ValueRules;
}  // namespace pelcdt
namespace pelcinput {
class LocaleWatch;
}

class PELC_API PelcDtEditor : public CEdit {
public:
    ~PelcDtEditor() override;

    // The character 0 makes the delimiter empty: no boundary between the numbers.
    virtual void SetDelim(char cDelim) = 0;
    virtual void SetFormat(int nFormat) = 0;
    virtual int GetFormat() const = 0;
    void DeltaPos(int nPos, int nDelta);
    // Off by default. On, typing the delimiter (or the separator beside the
    // designator) selects the next field instead of being ignored, and
    // typing over (below) goes on or off with it.
    void EnableDelimMove(BOOL bEnable)
    {
        m_bDelimMove = bEnable;
        m_bTypeOver = bEnable;
    }
    BOOL IsDelimMoveEnabled() const { return m_bDelimMove; }
    // Takes effect with the delimiter move on, and is switched on with it: a
    // field holds only what was typed into it since it was entered (by a
    // click, Tab, an arrow or the delimiter): the first digit typed replaces
    // its value, later ones shift in, and the delimiter commits it. A year
    // typed with one or two digits is read as 1930 to 2029 when it is
    // committed (by the delimiter, an arrow, a step, a click or leaving the
    // editor). Switched off after EnableDelimMove, digits shift through the
    // field as they do without the delimiter move.
    void EnableTypeOver(BOOL bEnable) { m_bTypeOver = bEnable; }
    BOOL IsTypeOverEnabled() const { return m_bTypeOver; }
    // Limits of the value (their date or time parts; none by default). FALSE,
    // nothing changed, for an invalid limit or a lowest after the highest. A
    // shown value outside the new limits is brought to the nearest one. With
    // limits, setting a value outside them is refused, a step stops at a
    // limit and a typed value is brought to the nearest limit when the
    // editor is left.
    BOOL SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    // FALSE, the arguments untouched, when no range is set; either may be null.
    BOOL GetRange(COleDateTime* pMin, COleDateTime* pMax) const;
    void ClearRange();
    // How a step treats a field's ends (PELC_STEP_WRAP by default); FALSE,
    // nothing changed, for a value outside PelcStepPolicy.
    BOOL SetStepPolicy(int nPolicy);
    int GetStepPolicy() const { return m_nStepPolicy; }
    // Off by default. On, a paste (Ctrl+V, Shift+Insert, WM_PASTE) of a
    // whole value that reads as valid by the editor's rules (and lies within
    // the limits) fills all fields; digits alone go into the selected field
    // by the typing rule; anything else is refused with a beep, the text kept.
    void EnablePaste(BOOL bEnable) { m_bPaste = bEnable; }
    BOOL IsPasteEnabled() const { return m_bPaste; }
    // Off by default. On, the editor may hold no value: Delete or Backspace
    // empties it, leaving it keeps it empty, and typing a digit or stepping
    // starts a value from the kind's starting value (within the limits).
    void EnableNoValue(BOOL bEnable) { m_bNoValue = bEnable; }
    BOOL IsNoValueEnabled() const { return m_bNoValue; }
    // Whether the editor holds a value (its text is not empty).
    BOOL HasValue() const;
    // Off by default. On, an editor set up from the user's default locale
    // reads that locale again when the user's settings change
    // (WM_SETTINGCHANGE), keeping its value.
    void EnableLocaleFollow(BOOL bEnable);
    BOOL IsLocaleFollowEnabled() const { return m_bLocaleFollow; }

    CSpinButtonCtrl* m_pSpin = nullptr;  // not owned

protected:
    explicit PelcDtEditor(const pelcdt::ValueRules& rules);

    // The value as its three numbers, from the left of the kind's order of
    // naming them (year, month, day or hour, minute, second).
    BOOL WriteValue(const int v[3]);
    BOOL SetValue(const int v[3]);
    BOOL SetValueText(const CString& strValue);
    void GetValue(int* p0, int* p1, int* p2);
    void GetValueText(CString* pStrValue, const char* lpszFormat);
    int GetValuePart(int nIndex);
    void ClearValue();
    // Reads the settings of a locale, keeping the value.
    void InitByLocale(LCID lcid);
    // Writes the nearest limit when the shown value lies outside the limits.
    void BringWithinLimits();
    // Selects the field of a kind after the whole text was written.
    void Reselect(pelcdt::EditorState& st, const PelcFieldLayout& layout, int kind);

    // ---- the kind's own
    virtual PelcFieldLayout Layout() const = 0;
    virtual bool BuildText(const int v[3], std::string* text) const = 0;
    virtual void ReadValue(std::string_view text, int* p0, int* p1, int* p2) const = 0;
    virtual void FieldRange(int kind, int* lowest, int* highest) const = 0;
    virtual bool ReadWhole(std::string_view text, const PelcFieldLayout& layout, int v[3]) const = 0;
    virtual std::string DefaultFormat() const = 0;
    virtual void ReadLocale(LCID lcid) = 0;
    // The value made whole when the user leaves the editor.
    virtual void MendOnLeave(const int v[3]) = 0;
    // A step of a field that the kind takes itself; false for the common rule.
    virtual bool StepOwnField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int kind, int nDelta);

    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingChangeMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    void StepField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    void TypeDigit(pelcdt::EditorState& st, const PelcFieldLayout& layout, char digit);
    bool TypeDesignator(pelcdt::EditorState& st, const PelcFieldLayout& layout, UINT c);
    void PasteClipboard();
    // With no value allowed and an empty text: writes the starting value and
    // selects the first field; false when there was a value already.
    bool StartValue();
    void WriteStartingValue();
    // A field was entered: what is typed next starts it afresh.
    void Entered();
    // The field typed into is done: a year of one or two digits is read in
    // the window of two-digit years. Keeps the selection on the field it was on.
    void CommitTyped(pelcdt::EditorState& st, const PelcFieldLayout& layout);

    const pelcdt::ValueRules& m_rules;
    BOOL m_bDelimMove = FALSE;
    BOOL m_bTypeOver = FALSE;
    pelcdt::Limits m_limits;
    int m_nStepPolicy = PELC_STEP_WRAP;
    BOOL m_bPaste = FALSE;
    BOOL m_bNoValue = FALSE;
    BOOL m_bLocaleFollow = FALSE;
    bool m_bUserLocale = false;  // set up from the user's default locale
    std::unique_ptr<pelcinput::LocaleWatch> m_pLocaleWatch;  // made when first started
    UINT m_nPendingLead = 0;  // the first bytes of a character whose others come as the next characters
    int m_nTypedKind = 0;     // the field typed into since it was entered
    int m_nTypedDigits = 0;   // and how many digits went into it
};
