// The time entry control PelcTime, its internal object PelcTimeImp and its
// field editor PelcTimeEdit: the twins of the date control's classes.
#pragma once
#include "afx/core/afxoledt.h"
#include "afx/core/afxstr.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/pelcapi.h"

namespace pelcdt {
struct EditorState;
}

// The single-line edit of the time control: hour, minute, an optional second
// and on the 12-hour clock a designator, one whole field selected at a time.
class PELC_API PelcTimeEdit : public CEdit {
public:
    PelcTimeEdit() = default;
    ~PelcTimeEdit() override;

    BOOL SetTime(int nHour, int nMinute, int nSecond);
    BOOL SetTime(const CString& strTime);
    void GetTime(int* pHour, int* pMinute, int* pSecond);
    void GetTime(CString* pStrTime, const char* lpszFormat);
    int GetHour();
    int GetMinute();
    int GetSecond();
    void ClearTime();
    // The character 0 makes the delimiter empty: no boundary between the numbers.
    void SetDelim(char cDelim);
    void SetFormat(int nClock);
    int GetFormat() const { return m_settings.clock; }
    void SetSecondsDisplay(BOOL bShow);
    void TimeInitByLocale(LCID lcid);
    void DeltaPos(int nPos, int nDelta);
    // Off by default. On, typing the delimiter (or the separator beside the
    // designator) selects the next field instead of being ignored.
    void EnableDelimMove(BOOL bEnable) { m_bDelimMove = bEnable; }
    BOOL IsDelimMoveEnabled() const { return m_bDelimMove; }
    // Limits of the time (their time parts; none by default). FALSE, nothing
    // changed, for an invalid limit or a lowest after the highest. A shown
    // time outside the new limits is brought to the nearest one. With limits,
    // SetTime refuses a time outside them, a step stops at a limit and a
    // typed time is brought to the nearest limit when the editor is left.
    BOOL SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    // FALSE, the arguments untouched, when no range is set; either may be null.
    BOOL GetRange(COleDateTime* pMin, COleDateTime* pMax) const;
    void ClearRange();
    // How a step treats a field's ends (PELC_STEP_WRAP by default); FALSE,
    // nothing changed, for a value outside PelcStepPolicy.
    BOOL SetStepPolicy(int nPolicy);
    int GetStepPolicy() const { return m_nStepPolicy; }
    // Off by default. On, a paste (Ctrl+V, Shift+Insert, WM_PASTE) of a
    // whole time that reads as valid by the editor's rules (and lies within
    // the limits) fills all fields; digits alone go into the selected field
    // by the typing rule; anything else is refused with a beep, the text kept.
    void EnablePaste(BOOL bEnable) { m_bPaste = bEnable; }
    BOOL IsPasteEnabled() const { return m_bPaste; }
    // Off by default. On, the editor may hold no time: Delete empties it,
    // leaving it keeps it empty, and typing a digit or stepping starts a value
    // from midnight (within the limits).
    void EnableNoValue(BOOL bEnable) { m_bNoValue = bEnable; }
    BOOL IsNoValueEnabled() const { return m_bNoValue; }
    // Whether the editor holds a value (its text is not empty).
    BOOL HasValue() const;
    // Off by default. On, an editor set up by TimeInitByLocale of the user's default
    // locale reads that locale again when the user's settings change
    // (WM_SETTINGCHANGE), keeping its value.
    void EnableLocaleFollow(BOOL bEnable);
    BOOL IsLocaleFollowEnabled() const { return m_bLocaleFollow; }

    const PelcTimeSettings& Settings() const { return m_settings; }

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
    BOOL WriteTime(int nHour, int nMinute, int nSecond);
    // Writes the nearest limit when the shown time lies outside the limits.
    void BringWithinLimits();
    void PasteClipboard();
    // With no value allowed and an empty text: writes the starting value and
    // selects the first field; false when there was a value already.
    bool StartValue();

    PelcTimeSettings m_settings;
    BOOL m_bDelimMove = FALSE;
    pelcdt::Limits m_limits;
    int m_nStepPolicy = PELC_STEP_WRAP;
    BOOL m_bPaste = FALSE;
    BOOL m_bNoValue = FALSE;
    BOOL m_bLocaleFollow = FALSE;
    bool m_bUserLocale = false;  // set up from the user's default locale
    pelcdt::LocaleWatch m_localeWatch;
    UINT m_nPendingLead = 0;
};

// The parts of a time control.
class PELC_API PelcTimeImp {
public:
    PelcTimeImp() = default;
    virtual ~PelcTimeImp();
    PelcTimeImp(const PelcTimeImp&) = delete;
    PelcTimeImp& operator=(const PelcTimeImp&) = delete;

    void Build(CWnd* pCtl);
    void Layout(CWnd* pCtl);

    PelcTimeEdit* m_pEdit = nullptr;     // owned
    CSpinButtonCtrl* m_pSpin = nullptr;  // owned
    BOOL m_bInitialized = FALSE;
};

// The exported time control.
class PELC_API PelcTime : public CWnd {
public:
    PelcTime() = default;
    ~PelcTime() override;

    void Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID);
    void ClearTime();
    void SetFormat(int nClock);
    int GetFormat();
    void SetDelim(char cDelim);
    // Typing the delimiter or the separator selects the next field (off by default).
    void EnableDelimMove(BOOL bEnable);
    // Limits of the time, as the editor's members of these names.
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
    int SetTime(int nHour, int nMinute, int nSecond);
    void GetTime(int* pHour, int* pMinute, int* pSecond);
    int SetTime(const CString& strTime);
    void GetTime(CString* pStrTime, const char* lpszFormat);
    int GetHour();
    int GetMinute();
    int GetSecond();
    void SetSecondsDisplay(BOOL bShow);
    void SetFont(CFont* pFont, BOOL bRedraw);
    void TimeInitByLocale(LCID lcid);
    unsigned long QuorinToWinLocale(const char* lpszSetting);
    int ValidateTime(int nHour, int nMinute, int nSecond);

    PelcTimeImp* GetImp() const { return m_pImp; }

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
    afx_msg LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    PelcTimeImp* m_pImp = nullptr;

private:
    void BuildParts();
    bool Guard(int nLine);
};
