// PelctPaletteFrame: the tool palette's hidden owner frame. It takes the bar's
// commands, command updates, status-message and tooltip requests for the
// palette's range of IDs and hands them back to the palette.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/frame/afxcmdui.h"
#include "afx/frame/afxframe.h"

class PelcToolPalette;

class PELC_API PelctPaletteFrame : public CFrameWnd {
public:
    explicit PelctPaletteFrame(PelcToolPalette* pToolPalette);
    ~PelctPaletteFrame() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg LRESULT OnPaletteMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnPaletteToolTip(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdatePaletteCmd(CCmdUI* pCmdUI);
    afx_msg void OnPaletteCmd(UINT nID);
    DECLARE_MESSAGE_MAP()

    PelcToolPalette* m_pToolPalette;
};
