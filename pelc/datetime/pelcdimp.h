// The date entry control PelcDate, its internal object PelcDateImp and its
// field editor PelcDateEdit. What they share with the time control (the
// completion message, the child identifiers, the parts) is pelcdtpart.h.
#pragma once
#include "afx/core/afxoledt.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/core/afxstr.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/pelcapi.h"

namespace pelcdt {
struct EditorState;
}

// The single-line edit of the date control: one whole field selected at a
// time, digits shifted into it, arrows and the spin stepping it.
class PELC_API PelcDateEdit : public CEdit {
public:
    PelcDateEdit() = default;
    ~PelcDateEdit() override;

    BOOL SetDate(int nYear, int nMonth, int nDay);
    BOOL SetDate(const CString& strDate);
    void GetDate(int* pYear, int* pMonth, int* pDay);
    void GetDate(CString* pStrDate, const char* lpszFormat);
    int GetYear();
    int GetMonth();
    int GetDay();
    void ClearDate();
    // The character 0 makes the delimiter empty: the text is then one field.
    void SetDelim(char cDelim);
    void SetFormat(int nOrder);
    int GetFormat() const { return m_settings.order; }
    void DateInitByLocale(LCID lcid);
    void DeltaPos(int nPos, int nDelta);
    // Off by default. On, typing the delimiter (or the separator beside the
    // designator) selects the next field instead of being ignored.
    void EnableDelimMove(BOOL bEnable) { m_bDelimMove = bEnable; }
    BOOL IsDelimMoveEnabled() const { return m_bDelimMove; }
    // Limits of the date (their date parts; none by default). FALSE, nothing
    // changed, for an invalid limit or a lowest after the highest. A shown
    // date outside the new limits is brought to the nearest one. With limits,
    // SetDate refuses a date outside them, a step stops at a limit and a
    // typed date is brought to the nearest limit when the editor is left.
    BOOL SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    // FALSE, the arguments untouched, when no range is set; either may be null.
    BOOL GetRange(COleDateTime* pMin, COleDateTime* pMax) const;
    void ClearRange();
    // How a step treats a field's ends (PELC_STEP_WRAP by default); FALSE,
    // nothing changed, for a value outside PelcStepPolicy.
    BOOL SetStepPolicy(int nPolicy);
    int GetStepPolicy() const { return m_nStepPolicy; }
    // Off by default. On, a paste (Ctrl+V, Shift+Insert, WM_PASTE) of a
    // whole date that reads as valid by the editor's rules (and lies within
    // the limits) fills all fields; digits alone go into the selected field
    // by the typing rule; anything else is refused with a beep, the text kept.
    void EnablePaste(BOOL bEnable) { m_bPaste = bEnable; }
    BOOL IsPasteEnabled() const { return m_bPaste; }
    // Off by default. On, the editor may hold no date: Delete empties it,
    // leaving it keeps it empty, and typing a digit or stepping starts a value
    // from today (within the limits).
    void EnableNoValue(BOOL bEnable) { m_bNoValue = bEnable; }
    BOOL IsNoValueEnabled() const { return m_bNoValue; }
    // Whether the editor holds a value (its text is not empty).
    BOOL HasValue() const;
    // Off by default. On, an editor set up by DateInitByLocale of the user's default
    // locale reads that locale again when the user's settings change
    // (WM_SETTINGCHANGE), keeping its value.
    void EnableLocaleFollow(BOOL bEnable);
    BOOL IsLocaleFollowEnabled() const { return m_bLocaleFollow; }

    const PelcDateSettings& Settings() const { return m_settings; }

    CSpinButtonCtrl* m_pSpin = nullptr;  // not owned

protected:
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
    PelcFieldLayout Layout() const;
    void Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    void StepField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    BOOL WriteDate(int nYear, int nMonth, int nDay);
    // Writes the nearest limit when the shown date lies outside the limits.
    void BringWithinLimits();
    void PasteClipboard();
    // With no value allowed and an empty text: writes the starting value and
    // selects the first field; false when there was a value already.
    bool StartValue();
    void WriteToday();

    PelcDateSettings m_settings;
    BOOL m_bDelimMove = FALSE;
    pelcdt::Limits m_limits;
    int m_nStepPolicy = PELC_STEP_WRAP;
    BOOL m_bPaste = FALSE;
    BOOL m_bNoValue = FALSE;
    BOOL m_bLocaleFollow = FALSE;
    bool m_bUserLocale = false;  // set up from the user's default locale
    pelcdt::LocaleWatch m_localeWatch;
    UINT m_nPendingLead = 0;  // a lead byte whose trail byte comes as the next character
};

// The parts of a date control: the editor and the spin beside it.
class PELC_API PelcDateImp {
public:
    PelcDateImp() = default;
    virtual ~PelcDateImp();
    PelcDateImp(const PelcDateImp&) = delete;
    PelcDateImp& operator=(const PelcDateImp&) = delete;

    // Builds the children over the control's client area (nothing for an
    // empty one) and lays them out again after a resize.
    void Build(CWnd* pCtl);
    void Layout(CWnd* pCtl);

    PelcDateEdit* m_pEdit = nullptr;     // owned
    CSpinButtonCtrl* m_pSpin = nullptr;  // owned
    BOOL m_bInitialized = FALSE;
};

// The exported date control.
class PELC_API PelcDate : public CWnd {
public:
    PelcDate() = default;
    ~PelcDate() override;

    void Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID);
    void ClearDate();
    void SetFormat(int nOrder);
    int GetFormat();
    void SetDelim(char cDelim);
    // Typing the delimiter selects the next field (off by default).
    void EnableDelimMove(BOOL bEnable);
    // Limits of the date, as the editor's members of these names.
    BOOL SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    BOOL GetRange(COleDateTime* pMin, COleDateTime* pMax) const;
    void ClearRange();
    // The stepping policy, as the editor's members of these names.
    BOOL SetStepPolicy(int nPolicy);
    int GetStepPolicy();
    // Pasting whole values (off by default), as the editor's EnablePaste.
    void EnablePaste(BOOL bEnable);
    // Allowing no value (off by default) and asking for one, as the editor's members.
    void EnableNoValue(BOOL bEnable);
    BOOL HasValue();
    // Following the user's locale (off by default), as the editor's member.
    void EnableLocaleFollow(BOOL bEnable);
    int SetDate(int nYear, int nMonth, int nDay);
    int SetDate(const CString& strDate);
    void GetDate(int* pYear, int* pMonth, int* pDay);
    void GetDate(CString* pStrDate, const char* lpszFormat);
    int GetYear();
    int GetMonth();
    int GetDay();
    void SetFont(CFont* pFont, BOOL bRedraw);
    void DateInitByLocale(LCID lcid);
    unsigned long QuorinToWinLocale(const char* lpszSetting);
    int ValidateDate(int* pYear, int* pMonth, int* pDay);

    // The parts, for the owner and tests; null until the window exists.
    PelcDateImp* GetImp() const { return m_pImp; }

protected:
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    PelcDateImp* m_pImp = nullptr;

private:
    void BuildParts();
    bool Guard(int nLine);
};
