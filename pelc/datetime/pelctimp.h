// The time entry control PelcTime, its internal object PelcTimeImp and its
// field editor PelcTimeEdit: the twins of the date control's classes.
#pragma once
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
    DECLARE_MESSAGE_MAP()

private:
    PelcFieldLayout Layout() const;
    void Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    BOOL WriteTime(int nHour, int nMinute, int nSecond);

    PelcTimeSettings m_settings;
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
