// CStatusBar: the frame's message bar over Win32's status control, with
// indicator panes and the prompt texts of commands.
#pragma once
#include "afx/frame/afxbar.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxwin.h"

#include <vector>

#define ID_INDICATOR_CAPS 0xE707
#define ID_INDICATOR_NUM 0xE708
#define ID_INDICATOR_SCRL 0xE709

class PELCAFX_API CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per identifier: the first is the message pane and takes the
    // room the others leave; ID_SEPARATOR gives an empty pane, any other
    // identifier a pane as wide as its string resource, showing it.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    CStatusBarCtrl& GetStatusBarCtrl() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane {
        UINT nID;
        UINT nStyle;
        int cxWidth;
        CString text;
        bool bTextWidth;  // as wide as its text in the bar's font
    };
    std::vector<Pane> m_panes;
    mutable CStatusBarCtrl m_ctrl;
    UINT m_nLayoutDpi = 96;  // the DPI the text widths were measured at

    // The width of a pane that holds lpszText, in the bar's font at its DPI.
    int TextPaneWidth(HDC hdc, const CString& text) const;
    // Panes as wide as their texts are measured again when the DPI changed.
    void UpdateForDpi();
    void UpdateParts();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
