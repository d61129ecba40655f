// PelcSaveToolbar: writing and applying the saved layout block.
#include "pelc/toolbar/Pelcstb.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "pelc/frame/sibling/pelxutil.h"
#include "pelc/toolbar/pelcstb_parse.h"
#include "pelc/toolbar/pelcstbi.h"

namespace {
constexpr const char* kSource = "Pelcstb";

pelcstb::Rect ToRect(const RECT& r) { return pelcstb::Rect{r.left, r.top, r.right, r.bottom}; }

// The top-level frame: up through the parents (a floating frame's parent
// is the frame it belongs to). Each should be a frame; the last frame met
// is the one that shows and hides the bar. Null when the bar has no frame.
CFrameWnd* TopFrame(CControlBar& bar)
{
    CFrameWnd* pParentFrame = bar.GetParentFrame();
    if (pParentFrame == nullptr)
        return nullptr;
    CFrameWnd* pFrame = pParentFrame;
    for (CWnd* pWnd = pParentFrame->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        const bool isFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd));
        PELC_ASSERT(isFrame, kSource, __LINE__);
        if (isFrame)
            pFrame = static_cast<CFrameWnd*>(pWnd);
    }
    return pFrame;
}

// The room a docked rectangle must keep within: the frame's client area, or
// the desktop's size while the frame has none.
pelcstb::Rect DockBound(CWnd* pFrame)
{
    CRect room(0, 0, 0, 0);
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->GetClientRect(&room);
    if (room.IsRectEmpty()) {
        CRect desktop;
        ::GetWindowRect(::GetDesktopWindow(), &desktop);
        room.SetRect(0, 0, desktop.Width(), desktop.Height());
    }
    return ToRect(room);
}

BOOL ApplyBlock(CControlBar& bar, const pelcstb::Block& block)
{
    CFrameWnd* pFrame = TopFrame(bar);
    if (CDockContext* context = bar.m_pDockContext; context != nullptr && block.dockState != 0) {
        const pelcstbi::Places places = pelcstbi::SanePlaces(bar, block);
        context->m_uMRUDockID = places.dockBarID;
        context->m_rectMRUDockPos = places.dockRect;
        context->m_dwMRUFloatStyle = places.floatStyle;
        context->m_ptMRUFloatPos = places.floatPos;
    }
    if (pFrame == nullptr)
        return TRUE;
    const bool bSavedVisible = block.visible != 0;
    if ((bar.IsVisible() != 0) != bSavedVisible)
        pFrame->ShowControlBar(&bar, bSavedVisible, FALSE);
    if (bSavedVisible && (bar.IsFloating() != 0) != (block.floating != 0) && bar.m_pDockContext != nullptr)
        bar.m_pDockContext->ToggleDocking();
    return TRUE;
}

}  // namespace

pelcstbi::Places pelcstbi::SanePlaces(CControlBar& bar, const pelcstb::Block& block)
{
    RECT rectDock{block.dockRect.left, block.dockRect.top, block.dockRect.right, block.dockRect.bottom};
    POINT ptFloat{block.floatPos.x, block.floatPos.y};
    PelxUtility::CvtScreenCoords(&rectDock, FALSE);
    PelxUtility::CvtScreenCoords(&ptFloat, FALSE);
    Places places;
    // A dock bar identifier that names no side: the bar's own side, or the top.
    places.dockBarID = block.dockBarID;
    if (!pelcstb::IsDockBarID(places.dockBarID)) {
        const UINT own = bar.m_pDockBar != nullptr && !bar.IsFloating() ? static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()) : 0;
        places.dockBarID = pelcstb::IsDockBarID(own) ? own : AFX_IDW_DOCKBAR_TOP;
    }
    const pelcstb::Rect fitted = pelcstb::FitRect(ToRect(rectDock), DockBound(TopFrame(bar)));
    places.dockRect = CRect(fitted.left, fitted.top, fitted.right, fitted.bottom);
    places.floatStyle = pelcstb::FloatAlign(block.floatStyle);
    // A floating place that would not put the bar wholly on the desktop is forgotten.
    CRect rectBar, rectDesktop;
    bar.GetWindowRect(&rectBar);
    ::GetWindowRect(::GetDesktopWindow(), &rectDesktop);
    const bool fits = pelcstb::WindowFits(pelcstb::Point{ptFloat.x, ptFloat.y}, rectBar.Width(), rectBar.Height(),
                                          ToRect(rectDesktop));
    places.floatPos = fits ? CPoint(ptFloat) : CPoint(-1, -1);
    return places;
}

BEGIN_MESSAGE_MAP(PelcSaveToolbar, CToolBar)
END_MESSAGE_MAP()

PelcSaveToolbar::PelcSaveToolbar() = default;

PelcSaveToolbar::~PelcSaveToolbar() = default;

BOOL PelcSaveToolbar::SaveBarBlock(CControlBar* pBar, BYTE (&bytes)[kBlockSize])
{
    if (pBar == nullptr)
        return FALSE;
    pelcstb::Block block;
    block.visible = pBar->IsVisible() ? 1 : 0;
    block.floating = pBar->IsFloating() ? 1 : 0;
    if (CDockContext* context = pBar->m_pDockContext; context != nullptr) {
        RECT rectDock = context->m_rectMRUDockPos;
        POINT ptFloat = context->m_ptMRUFloatPos;
        PelxUtility::CvtScreenCoords(&rectDock, TRUE);
        PelxUtility::CvtScreenCoords(&ptFloat, TRUE);
        block.dockBarID = context->m_uMRUDockID;
        block.dockRect = ToRect(rectDock);
        block.floatStyle = context->m_dwMRUFloatStyle;
        block.floatPos = pelcstb::Point{ptFloat.x, ptFloat.y};
        block.dockState = 1;
    }
    pelcstb::WriteBlock(block, bytes);
    return TRUE;
}

BOOL PelcSaveToolbar::RestoreBarBlock(CControlBar* pBar, const void* p, int n)
{
    pelcstb::Block block;
    if (pBar == nullptr || n < 0 || !pelcstb::ReadBlock(p, static_cast<size_t>(n), &block))
        return FALSE;
    return ApplyBlock(*pBar, block);
}

BOOL PelcSaveToolbar::SaveAll()
{
    PelcBuffer::SaveAll();
    BYTE block[kBlockSize];
    SaveBarBlock(this, block);
    return Save(block, kBlockSize);
}

BOOL PelcSaveToolbar::RestoreAll()
{
    PelcBuffer::RestoreAll();
    BYTE bytes[kBlockSize];
    // Once the block did not fit nothing is applied.
    if (!Restore(bytes, kBlockSize))
        return FALSE;
    pelcstb::Block block;
    pelcstb::ReadBlock(bytes, sizeof bytes, &block);
    return ApplyBlock(*this, block);
}
