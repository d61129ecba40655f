// PelcValidEdit: an edit that keeps the last text found valid and falls back to it.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxobj.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

class PELC_API PelcValidEdit : public CEdit {
    DECLARE_DYNAMIC(PelcValidEdit)
public:
    PelcValidEdit();
    ~PelcValidEdit() override;

    // Whether the current window text is acceptable; this class accepts every text.
    virtual BOOL IsValid() const;

protected:
    // Checks the text: a valid text is recorded (unless bRestore); an invalid
    // one beeps (unless bRestore) and is replaced by the last valid text, the
    // selection kept. Answers IsValid() as it was before any restoring.
    BOOL SetValid(BOOL bRestore);

    // Takes no reflected notification, and leaves none to the framework's
    // reflection; message 0x0300 revalidates first.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    CString m_strLastValid;
};
