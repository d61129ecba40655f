// PelcFieldEdit: an edit whose text is a row of delimited fields, stepped by keys and a spin.
#pragma once
#include "pelc/edit/pelcedtv.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "afx/core/afxobj.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"

class PelcSpinHelp;

class PELC_API PelcFieldEdit : public PelcValidEdit {
    DECLARE_DYNAMIC(PelcFieldEdit)
public:
    explicit PelcFieldEdit(BOOL bSpin = TRUE);
    ~PelcFieldEdit() override;

    const PelnString& GetDelim() const { return m_strDelim; }
    // Replaces the delimiters; the text is not revalidated.
    void SetDelim(const PelnString& strDelim) { m_strDelim = strDelim; }

    int NumFields() const;
    PelnString GetWord(int nField) const;
    // The integer value of field nField; *pOk (pOk may be null) tells whether it read as one.
    int GetInt(int nField, int* pOk) const;
    // The field in direction nDir (-1, 0, +1) from the selection: its index,
    // with *pStart and *pEnd set to its bounds; negative when there is none.
    int GetNextField(int nDir, int* pStart, int* pEnd) const;
    // Selects the field in direction nDir; FALSE (selection untouched) when there is none.
    BOOL ProcessMove(int nDir);
    // Off by default. On, a typed delimiter selects the next field when
    // there is one after the selection; when there is none it is typed at a
    // caret (a new field begins) and ignored over a selection.
    void EnableDelimMove(BOOL bEnable) { m_bDelimMove = bEnable; }
    BOOL IsDelimMoveEnabled() const { return m_bDelimMove; }
    // Off by default. On, a pasted text holding a delimiter is a whole text:
    // it replaces the text when every character may be typed and the result
    // IsValid, and is refused otherwise (a beep, the text and selection
    // kept). A text without a delimiter is pasted into the field as before.
    void EnablePaste(BOOL bEnable) { m_bPaste = bEnable; }
    BOOL IsPasteEnabled() const { return m_bPaste; }

    // A text whose ranged fields are integers within their ranges.
    BOOL IsValid() const override;

    // May nChar be typed as part of a field (every character here).
    virtual BOOL IsWordChar(UINT nChar) const;
    // Called when a typed character is refused (nothing here).
    virtual void InvalidChar() const;

protected:
    // The inclusive range of field nField; *pMin > *pMax means the field has
    // none (every field here). nField may be negative.
    virtual void GetRange(int nField, int* pMin, int* pMax) const;
    // The spin position shown for field nField: its value, 0 when nField is
    // negative (no field at the selection).
    virtual int GetScrollPos(int nField) const;

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bSpin;
    CSpinButtonCtrl* m_pSpin = nullptr;
    PelcSpinHelp* m_pSpinHelp = nullptr;
    BOOL m_bFieldFocus = FALSE;
    PelnString m_strDelim;

private:
    void CreateSpin();
    // Widens the spin the system made narrower than its square of nSquare
    // pixels in proportion to the DPI.
    void FitSpinToDpi(int nSquare);
    void UpdateSpin();
    void DestroySpin();
    BOOL SpinExists() const;
    int GetMoveDirection(UINT nKey) const;
    int GetHeldDirection() const;
    BOOL IsDelim(UINT nChar) const;
    static BOOL IsEditChar(UINT nChar);
    void LoadFields(PelnSplitString& fields) const;
    // The field search over fields already loaded.
    int FindField(const PelnSplitString& fields, int nDir, int* pStart, int* pEnd) const;

    // A key posted back after a failed step and not yet taken by a dialog's navigation.
    BOOL m_bKeyPosted = FALSE;
    BOOL m_bDelimMove = FALSE;
    BOOL m_bPaste = FALSE;
};
