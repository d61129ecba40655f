// PelcSaveToolbar: writing and applying the saved layout block.
#include "pelc/toolbar/Pelcstb.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "pelc/frame/sibling/pelxutil.h"

namespace {
constexpr const char* kSource = "Pelcstb";
}

BEGIN_MESSAGE_MAP(PelcSaveToolbar, CToolBar)
END_MESSAGE_MAP()

PelcSaveToolbar::PelcSaveToolbar() = default;

PelcSaveToolbar::~PelcSaveToolbar() = default;

BOOL PelcSaveToolbar::SaveAll()
{
    PelcBuffer::SaveAll();
    BOOL bVisible = IsVisible();
    BOOL bFloating = IsFloating();
    UINT uDockID = 0;
    RECT rectDock{0, 0, 0, 0};
    DWORD dwFloatStyle = 0;
    POINT ptFloat{0, 0};
    BOOL bDockState = FALSE;
    if (m_pDockContext != nullptr) {
        uDockID = m_pDockContext->m_uMRUDockID;
        rectDock = m_pDockContext->m_rectMRUDockPos;
        PelxUtility::CvtScreenCoords(&rectDock, TRUE);
        dwFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        ptFloat = m_pDockContext->m_ptMRUFloatPos;
        PelxUtility::CvtScreenCoords(&ptFloat, TRUE);
        bDockState = 1;
    }
    Save(&bVisible, 4);
    Save(&bFloating, 4);
    Save(&uDockID, 4);
    Save(&rectDock, 16);
    Save(&dwFloatStyle, 4);
    Save(&ptFloat, 8);
    return Save(&bDockState, 4);
}

BOOL PelcSaveToolbar::RestoreAll()
{
    PelcBuffer::RestoreAll();
    BOOL bVisible = FALSE;
    BOOL bFloating = FALSE;
    UINT uDockID = 0;
    RECT rectDock{0, 0, 0, 0};
    DWORD dwFloatStyle = 0;
    POINT ptFloat{0, 0};
    BOOL bDockState = FALSE;
    Restore(&bVisible, 4);
    Restore(&bFloating, 4);
    Restore(&uDockID, 4);
    Restore(&rectDock, 16);
    Restore(&dwFloatStyle, 4);
    Restore(&ptFloat, 8);
    // Once a field did not fit every later read fails too: the last one tells.
    if (!Restore(&bDockState, 4))
        return FALSE;

    if (m_pDockContext != nullptr && bDockState) {
        PelxUtility::CvtScreenCoords(&rectDock, FALSE);
        PelxUtility::CvtScreenCoords(&ptFloat, FALSE);
        m_pDockContext->m_uMRUDockID = uDockID;
        m_pDockContext->m_rectMRUDockPos = rectDock;
        m_pDockContext->m_dwMRUFloatStyle = dwFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = ptFloat;
        // A floating place that would not put the bar wholly on the desktop is forgotten.
        CRect rectBar;
        GetWindowRect(&rectBar);
        rectBar.OffsetRect(ptFloat.x - rectBar.left, ptFloat.y - rectBar.top);
        CRect rectDesktop;
        ::GetWindowRect(::GetDesktopWindow(), &rectDesktop);
        CRect rectOn;
        rectOn.IntersectRect(&rectBar, &rectDesktop);
        if (rectOn.IsRectEmpty() || rectOn != rectBar)
            m_pDockContext->m_ptMRUFloatPos = CPoint(-1, -1);
    }

    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame == nullptr)
        return TRUE;
    // The top-level frame: up through the parents (a floating frame's parent
    // is the frame it belongs to). Each should be a frame; the last frame met
    // is the one that shows and hides the bar.
    CFrameWnd* pFrame = pParentFrame;
    for (CWnd* pWnd = pParentFrame->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        const bool isFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd));
        PELC_ASSERT(isFrame, kSource, __LINE__);
        if (isFrame)
            pFrame = static_cast<CFrameWnd*>(pWnd);
    }

    const bool bSavedVisible = bVisible != 0;
    if ((IsVisible() != 0) != bSavedVisible)
        pFrame->ShowControlBar(this, bSavedVisible, FALSE);
    if (bSavedVisible && (IsFloating() != 0) != (bFloating != 0) && m_pDockContext != nullptr)
        m_pDockContext->ToggleDocking();
    return TRUE;
}
