// The date entry control PelcDate, its internal object PelcDateImp and its
// field editor PelcDateEdit. What they share with the time control (the
// completion message, the child identifiers, the parts) is pelcdtpart.h.
#pragma once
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
    DECLARE_MESSAGE_MAP()

private:
    PelcFieldLayout Layout() const;
    void Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta);
    BOOL WriteDate(int nYear, int nMonth, int nDay);

    PelcDateSettings m_settings;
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
