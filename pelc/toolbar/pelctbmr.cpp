// PelcMultiRowToolBar: the grid's size, cells and hit tests.
#include "pelc/toolbar/pelctbmr.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxframe.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "pelctbmr";
}

BEGIN_MESSAGE_MAP(PelcMultiRowToolBar, CToolBar)
END_MESSAGE_MAP()

PelcMultiRowToolBar::PelcMultiRowToolBar() : m_nRows(1)
{
    m_cxLeftBorder = 5;
    m_cxRightBorder = 5;
    m_cyTopBorder = 5;
    m_cyBottomBorder = 5;
}

PelcMultiRowToolBar::~PelcMultiRowToolBar()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

UINT PelcMultiRowToolBar::ButtonCount() const
{
    return m_hWnd != nullptr ? static_cast<UINT>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

UINT PelcMultiRowToolBar::NumCols() const
{
    const UINT rows = m_nRows != 0 ? m_nRows : 1;
    return (ButtonCount() + rows - 1) / rows;
}

UINT PelcMultiRowToolBar::PerLine() const
{
    // An empty bar has no columns; its lines still hold one cell each.
    UINT per = IsHorz() ? NumCols() : NumRows();
    return per != 0 ? per : 1;
}

void PelcMultiRowToolBar::SetRows(UINT nRows)
{
    PELC_ASSERT(nRows != 0, kSource, __LINE__);
    if (nRows == 0)
        return;
    m_nRows = nRows;
    m_bDelayedButtonLayout = TRUE;
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr)
        pFrame->RecalcLayout(TRUE);
}

CRect PelcMultiRowToolBar::InsideRect() const
{
    // The bar's whole area in client coordinates; the borders lie outside
    // the client area of the control, so this comes back as the client area.
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    CalcInsideRect(window, IsHorz());
    return window;
}

CSize PelcMultiRowToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const UINT count = ButtonCount();
    const UINT r = std::min(NumRows(), count);
    if (r < 2)
        return CToolBar::CalcFixedLayout(bStretch, bHorz);
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    const int bx = rect.left - rect.right;
    const int by = rect.top - rect.bottom;
    const int c = static_cast<int>(NumCols());
    const int bw = m_sizeButton.cx, bh = m_sizeButton.cy;
    // The control draws the same grid: each line ends in a wrapped button.
    WrapButtons(static_cast<int>(PerLine()));
    m_bDelayedButtonLayout = TRUE;  // a single-line layout wraps afresh
    if (IsHorz())
        return CSize(bw * c + bx, bh * static_cast<int>(r) + by);
    return CSize(bw * static_cast<int>(r) + bx, bh * c + by);
}

void PelcMultiRowToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const int count = static_cast<int>(ButtonCount());
    PELC_ASSERT(nIndex >= 0 && nIndex < count && lpRect != nullptr, kSource, __LINE__);
    if (lpRect == nullptr)
        return;
    const CRect inside = InsideRect();
    const int per = static_cast<int>(PerLine());
    const int col = nIndex % per;
    const int row = nIndex / per;
    lpRect->left = inside.left + col * m_sizeButton.cx;
    lpRect->top = inside.top + row * m_sizeButton.cy;
    lpRect->right = lpRect->left + m_sizeButton.cx;
    lpRect->bottom = lpRect->top + m_sizeButton.cy;
}

int PelcMultiRowToolBar::HitTest(CPoint point)
{
    CRect inside = InsideRect();
    inside.right -= 1;
    inside.bottom -= 1;
    if (!inside.PtInRect(point))
        return -1;
    const int row = (point.y - inside.top) / m_sizeButton.cy;
    const int col = (point.x - inside.left) / m_sizeButton.cx;
    const int per = static_cast<int>(PerLine());
    // A point right of the last column is on no button, not on one of the next line.
    if (col >= per)
        return -1;
    const int index = row * per + col;
    return index < static_cast<int>(ButtonCount()) ? index : -1;
}

void PelcMultiRowToolBar::DoPaint(CDC* pDC) { CControlBar::DoPaint(pDC); }
