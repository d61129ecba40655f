// PelcSpinHelp: the parent of a spin control that hands the spin's reports to its owner.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxobj.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

class PELC_API PelcSpinHelp : public CWnd {
    DECLARE_DYNAMIC(PelcSpinHelp)
public:
    PelcSpinHelp();
    ~PelcSpinHelp() override;

protected:
    // Sends the scroll report on to the owner (the parent when no owner is set).
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
