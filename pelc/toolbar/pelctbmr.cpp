// PelcMultiRowToolBar: the grid's size, cells and hit tests.
#include "pelc/toolbar/pelctbmr.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxframe.h"

#include <commctrl.h>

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

bool PelcMultiRowToolBar::ApplyGrid() const
{
    if (std::min(NumRows(), ButtonCount()) < 2)
        return false;
    // The control lays the grid out: each line ends in a wrapped button.
    const_cast<PelcMultiRowToolBar*>(this)->WrapButtons(static_cast<int>(PerLine()));
    return true;
}

CSize PelcMultiRowToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!ApplyGrid())
        return CToolBar::CalcFixedLayout(bStretch, bHorz);
    const int r = static_cast<int>(std::min(NumRows(), ButtonCount()));
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    const int bx = rect.left - rect.right;
    const int by = rect.top - rect.bottom;
    const int c = static_cast<int>(NumCols());
    const int bw = m_sizeButton.cx, bh = m_sizeButton.cy;
    m_bDelayedButtonLayout = TRUE;  // a single-line layout wraps afresh
    // The grid's cells, and never less than what the control draws (its
    // lines lie a little further apart than the button height).
    const CSize grid = IsHorz() ? CSize(bw * c, bh * r) : CSize(bw * r, bh * c);
    const CSize drawn = CalcButtonsExtent();
    return CSize(std::max<int>(grid.cx, drawn.cx) + bx, std::max<int>(grid.cy, drawn.cy) + by);
}

void PelcMultiRowToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const int count = static_cast<int>(ButtonCount());
    PELC_ASSERT(nIndex >= 0 && nIndex < count && lpRect != nullptr, kSource, __LINE__);
    if (lpRect == nullptr)
        return;
    // A button's place is where the control draws it (a separator is
    // narrower than a button); an index without a button gets a grid cell.
    if (nIndex >= 0 && nIndex < count) {
        ApplyGrid();
        if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
            return;
    }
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
    // The button the control draws under the point.
    ApplyGrid();
    const int count = static_cast<int>(ButtonCount());
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) && ::PtInRect(&r, point))
            return i;
    }
    return -1;
}

void PelcMultiRowToolBar::DoPaint(CDC* pDC) { CControlBar::DoPaint(pDC); }
