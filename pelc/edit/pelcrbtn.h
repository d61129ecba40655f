// PelcRadioButtons: a static control turned into a title and a row of push buttons, one of them current.
#pragma once
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/pelcapi.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxcoll.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

// The code of the WM_NOTIFY that a click on one of the buttons sends to the
// group's owner (or parent); wParam and idFrom are the group's control ID.
#define PRBN_CLICKED ((UINT)-10)

class PELC_API PelcRadioButtons : public CStatic {
    DECLARE_DYNAMIC(PelcRadioButtons)
public:
    PelcRadioButtons();
    ~PelcRadioButtons() override;

    // Builds the group from the window text "label,label,...,title".
    void InitParseText();
    // Builds the group from labels and a title.
    void InitParseText(const CStringArray& labels, const PelnString& title);

    // At least one button exists.
    virtual BOOL IsValid() const;
    // Makes nButton current (drawn pushed in) and gives the group the focus;
    // FALSE with a warning when there is no such button.
    virtual BOOL SetCurrentButton(UINT nButton);

    UINT GetCurrentButton() const { return m_nCurrent; }
    UINT NumButtons() const { return m_nButtons; }

protected:
    BOOL InRange(UINT nButton) const { return nButton < m_nButtons; }

    afx_msg void OnClicked(UINT nID);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CButton* m_pButtons = nullptr;
    UINT m_nButtons = 0;
    UINT m_nCurrent = 0;
    HFONT m_hFont = nullptr;
    BOOL m_bPassKey = FALSE;
    PelnString m_strTitle;

private:
    void CreateButtons(const CStringArray& labels);
    void InitFont();
    void DestroyButtons();
    SIZE GetButtonSize() const;
    SIZE GetTitleSize() const;
    BOOL IsTitleRight() const;
    void LayoutButtons(SIZE buttonSize);
    void ShowCurrent();
    BOOL MoveCurrent(int nDelta);
};
