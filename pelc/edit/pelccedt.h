// PelcComboEdit: the edit of a combo box, with list stepping, confirmation and typing control.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxobj.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

class PELC_API PelcComboEdit : public CEdit {
    DECLARE_DYNAMIC(PelcComboEdit)
public:
    PelcComboEdit();
    ~PelcComboEdit() override;

    // Attaches to the edit of the combo box pCombo (its child 1001).
    BOOL SubclassComboBox(CWnd* pCombo);
    // Attaches to the edit of pParent's combo box nID.
    BOOL SubclassComboBoxItem(UINT nID, CWnd* pParent);

    BOOL GetReadOnly() const { return m_bReadOnly; }
    // Refuses typed characters while TRUE; the edit's own read-only style stays as it is.
    void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    BOOL m_bReadOnly = FALSE;
    BOOL m_bHasFocus = FALSE;

private:
    CWnd* GetCombo() const;
    void CheckCombo(const CWnd* pCombo) const;
    void StepSelection(int nDelta);

    // A Tab posted back and not yet taken by a dialog's navigation.
    BOOL m_bTabPosted = FALSE;
};
