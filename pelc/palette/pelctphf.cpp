// PelctPaletteFrame: the tool palette's hidden owner frame.
#include "pelc/palette/pelctphf.h"
#include "pelc/palette/pelctp.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(PelctPaletteFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETMESSAGESTRING, &PelctPaletteFrame::OnPaletteMessageString)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &PelctPaletteFrame::OnPaletteToolTip)
    ON_UPDATE_COMMAND_UI_RANGE(0, 0xFFFF, &PelctPaletteFrame::OnUpdatePaletteCmd)
    ON_COMMAND_RANGE(0, 0xFFFF, &PelctPaletteFrame::OnPaletteCmd)
END_MESSAGE_MAP()

PelctPaletteFrame::PelctPaletteFrame(PelcToolPalette* pToolPalette) : m_pToolPalette(pToolPalette) {}

PelctPaletteFrame::~PelctPaletteFrame() = default;

int PelctPaletteFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    PELC_ASSERT(m_pToolPalette != nullptr, "pelctphf", 66);
    if (m_pToolPalette == nullptr)
        return 0;
    CWnd* pOwner = m_pToolPalette->GetOwner();
    HWND hWnd = pOwner != nullptr ? pOwner->GetSafeHwnd() : ::GetParent(m_pToolPalette->GetSafeHwnd());
    PELC_ASSERT(::IsWindow(hWnd), "pelctphf", 67);
    // The frame is owned by the palette's owner (or parent) and becomes the
    // palette's owner: the bar's commands, prompts and tips come here.
    SetOwner(CWnd::FromHandle(hWnd));
    m_pToolPalette->SetOwner(this);
    return 0;
}

LRESULT PelctPaletteFrame::OnPaletteMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_pToolPalette != nullptr && m_pToolPalette->InRange(static_cast<UINT>(wParam)))
        return m_pToolPalette->OnSetMessageString(static_cast<UINT>(wParam), lParam);
    return 0;
}

BOOL PelctPaletteFrame::OnPaletteToolTip(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (m_pToolPalette != nullptr && pNMHDR != nullptr && m_pToolPalette->InRange(static_cast<UINT>(pNMHDR->idFrom)))
        return m_pToolPalette->OnToolTipTextNotify(nID, pNMHDR, pResult);
    return FALSE;
}

void PelctPaletteFrame::OnUpdatePaletteCmd(CCmdUI* pCmdUI)
{
    if (m_pToolPalette != nullptr && pCmdUI != nullptr && m_pToolPalette->InRange(pCmdUI->m_nID))
        m_pToolPalette->OnUpdateUI(pCmdUI);
}

void PelctPaletteFrame::OnPaletteCmd(UINT nID)
{
    if (m_pToolPalette != nullptr && m_pToolPalette->InRange(nID))
        m_pToolPalette->OnCommand(nID);
}
