// PelcMultiRowToolBar: the grid's size, cells and hit tests.
#include "pelc/toolbar/pelctbmr.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxdpi.h"

#include <commctrl.h>

#include <algorithm>

namespace {
constexpr const char* kSource = "pelctbmr";
// The colour of a strip's pixels that let the bar's face show through.
constexpr COLORREF kFace = RGB(192, 192, 192);

// The cells of a strip designed for 96 DPI as an image list at nDpi, the
// face colour kept crisp around each picture.
HIMAGELIST ScaledImages(HBITMAP hStrip, SIZE cell, UINT nDpi)
{
    BITMAP bm{};
    if (hStrip == nullptr || ::GetObjectA(hStrip, sizeof bm, &bm) == 0 || cell.cx < 1 || cell.cy < 1)
        return nullptr;
    const int count = bm.bmWidth / cell.cx;
    const int cx = AfxScaleForDpi(cell.cx, nDpi);
    const int cy = AfxScaleForDpi(cell.cy, nDpi);
    if (count < 1 || cx < 1 || cy < 1)
        return nullptr;
    HBITMAP hScaled = AfxScaleMaskedBitmapForDpi(hStrip, cell, nDpi, kFace);
    if (hScaled == nullptr)
        return nullptr;
    HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, count, 16);
    if (list != nullptr && ImageList_AddMasked(list, hScaled, kFace) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    ::DeleteObject(hScaled);
    return list;
}
}  // namespace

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
    if (m_hDpiImages != nullptr)
        ImageList_Destroy(m_hDpiImages);
}

UINT PelcMultiRowToolBar::LayoutDpi() const { return m_hWnd != nullptr ? AfxGetDpiForWindow(m_hWnd) : AFX_DEFAULT_DPI; }

CSize PelcMultiRowToolBar::ButtonSizeForDpi() const
{
    const UINT dpi = LayoutDpi();
    return CSize(AfxScaleForDpi(m_sizeButton.cx, dpi), AfxScaleForDpi(m_sizeButton.cy, dpi));
}

void PelcMultiRowToolBar::ApplyDpi() const
{
    if (m_hWnd == nullptr)
        return;
    const UINT dpi = LayoutDpi();
    // A bar that never left 96 DPI stays exactly as the toolbar made it.
    if (dpi == AFX_DEFAULT_DPI && m_dpiImagesFor.dpi == 0)
        return;
    auto* self = const_cast<PelcMultiRowToolBar*>(this);
    const CSize image(AfxScaleForDpi(m_sizeImage.cx, dpi), AfxScaleForDpi(m_sizeImage.cy, dpi));
    const CSize button = ButtonSizeForDpi();
    const auto current = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST));
    bool changed = false;
    if (dpi == AFX_DEFAULT_DPI) {
        // Back at 96 DPI: the toolbar's own images at their designed size.
        self->SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
        if (current == m_hDpiImages)
            self->SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
        if (m_hDpiImages != nullptr)
            ImageList_Destroy(self->m_hDpiImages);
        self->m_hDpiImages = nullptr;
        self->m_dpiImagesFor = {};
        changed = true;
    } else {
        const DpiImagesSource wanted{m_hbmImageWell, dpi, m_sizeImage};
        const bool same = m_dpiImagesFor.strip == wanted.strip && m_dpiImagesFor.dpi == wanted.dpi &&
                          m_dpiImagesFor.cell == wanted.cell;
        if (!same || current != (m_hDpiImages != nullptr ? m_hDpiImages : m_hImageList)) {
            // The strip's cells scaled for the DPI; a strip that cannot be
            // scaled leaves the designed images (smaller, but shown).
            HIMAGELIST scaled = m_hbmImageWell != nullptr ? ScaledImages(m_hbmImageWell, m_sizeImage, dpi) : nullptr;
            const CSize shown = scaled != nullptr ? image : m_sizeImage;
            self->SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(shown.cx, shown.cy));
            self->SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(scaled != nullptr ? scaled : m_hImageList));
            if (m_hDpiImages != nullptr)
                ImageList_Destroy(self->m_hDpiImages);
            self->m_hDpiImages = scaled;
            self->m_dpiImagesFor = wanted;
            changed = true;
        }
    }
    const LRESULT size = SendMessage(TB_GETBUTTONSIZE);
    if (changed || LOWORD(size) != button.cx || HIWORD(size) != button.cy) {
        self->SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
        self->m_bDelayedButtonLayout = TRUE;
        self->Invalidate();
    }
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
    ApplyDpi();
    if (!ApplyGrid())
        return CToolBar::CalcFixedLayout(bStretch, bHorz);
    const int r = static_cast<int>(std::min(NumRows(), ButtonCount()));
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    const int bx = rect.left - rect.right;
    const int by = rect.top - rect.bottom;
    const int c = static_cast<int>(NumCols());
    const CSize cell = ButtonSizeForDpi();
    const int bw = cell.cx, bh = cell.cy;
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
    ApplyDpi();
    if (nIndex >= 0 && nIndex < count) {
        ApplyGrid();
        if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
            return;
    }
    const CRect inside = InsideRect();
    const int per = static_cast<int>(PerLine());
    const int col = nIndex % per;
    const int row = nIndex / per;
    const CSize cell = ButtonSizeForDpi();
    lpRect->left = inside.left + col * cell.cx;
    lpRect->top = inside.top + row * cell.cy;
    lpRect->right = lpRect->left + cell.cx;
    lpRect->bottom = lpRect->top + cell.cy;
}

int PelcMultiRowToolBar::HitTest(CPoint point)
{
    CRect inside = InsideRect();
    inside.right -= 1;
    inside.bottom -= 1;
    if (!inside.PtInRect(point))
        return -1;
    // The button the control draws under the point.
    ApplyDpi();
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
