// PelcDynamicToolBar: appending images and buttons, and taking buttons out
// and back in with their images.
#include "pelc/toolbar/pelctbd.h"
#include "afx/core/afxdiag.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxgdi.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace {
// Lets a toolbar grow after it has been created, in images and in buttons. New image cells
// normally go straight to the image list and wait in a pending bitmap, which FlushStrip joins to
// the strip when the bitmap is asked for or the bar is laid out; m_nImages counts strip and
// pending cells together. Icons, pictures and bitmaps all reach AppendDCPict, the first two by way
// of AppendCells. Buttons are added by identifier and take image numbers in turn from
// m_nNextImage. Taking buttons out and putting them back by identifier list needs
// CreateListOfBitmapIndexes to have run first, because RebuildButtons finds each button's image
// there.
constexpr const char* kSource = "pelctbd";
// The width value of a separator put in by a rebuild.
constexpr int kSeparatorWidth = 8;
}  // namespace

BEGIN_MESSAGE_MAP(PelcDynamicToolBar, PelcSaveToolbar)
END_MESSAGE_MAP()

PelcDynamicToolBar::PelcDynamicToolBar() : m_nImages(0), m_pBitmapIndexes(nullptr) {}

PelcDynamicToolBar::~PelcDynamicToolBar()
{
    DropPending();
    DropScratch();
    delete m_pBitmapIndexes;
    m_pBitmapIndexes = nullptr;
}

void PelcDynamicToolBar::Refresh()
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr)
        pFrame->DelayRecalcLayout(TRUE);
}

// ---------------------------------------------------------------------------
// images

int PelcDynamicToolBar::StripCells() const
{
    BITMAP bm{};
    if (m_hbmImageWell == nullptr || ::GetObjectA(m_hbmImageWell, sizeof bm, &bm) == 0)
        return 0;
    // Whole cells only: a strip 70 pixels wide with cells of 16 counts as 4.
    return bm.bmWidth / m_sizeImage.cx;
}

// Copies nCount cells behind those already waiting and counts them. The image list is not touched
// here, so the caller has to keep the two in step and take the count back if the list refuses the
// cells.
BOOL PelcDynamicToolBar::AddPending(HDC hdcWindow, HDC hdcCells, int nCount)
{
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    if (m_nPending + nCount > m_nPendingCapacity || m_hdcPending == nullptr) {
        // Room for twice as many: each cell is copied a bounded number of times.
        const int capacity = std::max(16, 2 * (m_nPending + nCount));
        // The capacity times the cell width must fit an int. With 14 cells waiting in room for 16,
        // adding 5 asks for 2 * 19 = 38 cells.
        if (capacity > INT_MAX / cx)
            return FALSE;
        // Made compatible with the window's device context, not a memory one: a new memory context
        // holds a monochrome bitmap, and a bitmap compatible with it would be monochrome too.
        HBITMAP hGrown = ::CreateCompatibleBitmap(hdcWindow, capacity * cx, cy);
        if (hGrown == nullptr)
            return FALSE;
        if (m_hdcPending == nullptr) {
            m_hdcPending = ::CreateCompatibleDC(hdcWindow);
            if (m_hdcPending == nullptr) {
                ::DeleteObject(hGrown);
                return FALSE;
            }
            // The context's first bitmap is kept so that DropPending can put it back before
            // deleting ours.
            m_hbmPendingOld = ::SelectObject(m_hdcPending, hGrown);
        } else {
            // A second context carries the copy while the old bitmap is still selected as the
            // source. The grown bitmap has to leave it before m_hdcPending can select it, and the
            // old one is deleted only once it is no longer selected.
            HDC grown = ::CreateCompatibleDC(hdcWindow);
            HGDIOBJ old = ::SelectObject(grown, hGrown);
            ::BitBlt(grown, 0, 0, m_nPending * cx, cy, m_hdcPending, 0, 0, SRCCOPY);
            ::SelectObject(grown, old);
            ::DeleteDC(grown);
            ::SelectObject(m_hdcPending, hGrown);
            ::DeleteObject(m_hbmPending);
        }
        m_hbmPending = hGrown;
        m_nPendingCapacity = capacity;
    }
    ::BitBlt(m_hdcPending, m_nPending * cx, 0, nCount * cx, cy, hdcCells, 0, 0, SRCCOPY);
    m_nPending += nCount;
    return TRUE;
}

// Neither bitmap may be selected in another device context when this is called, since GDI allows a
// bitmap in only one at a time.
void PelcDynamicToolBar::CopyCells(HDC hdcWindow, HBITMAP hTo, int nToCell, HBITMAP hFrom, int nFromCell, int nCount) const
{
    HDC to = ::CreateCompatibleDC(hdcWindow);
    HDC from = ::CreateCompatibleDC(hdcWindow);
    HGDIOBJ oldTo = ::SelectObject(to, hTo);
    HGDIOBJ oldFrom = ::SelectObject(from, hFrom);
    ::BitBlt(to, nToCell * m_sizeImage.cx, 0, nCount * m_sizeImage.cx, m_sizeImage.cy, from, nFromCell * m_sizeImage.cx, 0,
             SRCCOPY);
    ::SelectObject(to, oldTo);
    ::SelectObject(from, oldFrom);
    ::DeleteDC(to);
    ::DeleteDC(from);
}

// Builds a strip of m_nImages cells from the old strip and the pending cells, and hands it to the
// toolbar. With nothing pending it succeeds at once, so callers may use it freely.
BOOL PelcDynamicToolBar::FlushStrip()
{
    if (m_nPending == 0)
        return TRUE;
    // With 13 images of which 3 are pending, the old strip supplies cells 0 to 9 and the pending
    // ones land in cells 10 to 12.
    const int kept = m_nImages - m_nPending;
    HDC hdcWindow = ::GetDC(m_hWnd);
    HBITMAP hStrip = ::CreateCompatibleBitmap(hdcWindow, m_nImages * m_sizeImage.cx, m_sizeImage.cy);
    BOOL ok = hStrip != nullptr;
    if (ok) {
        if (kept > 0 && m_hbmImageWell != nullptr)
            CopyCells(hdcWindow, hStrip, 0, m_hbmImageWell, 0, kept);
        HDC dc = ::CreateCompatibleDC(hdcWindow);
        HGDIOBJ old = ::SelectObject(dc, hStrip);
        ::BitBlt(dc, kept * m_sizeImage.cx, 0, m_nPending * m_sizeImage.cx, m_sizeImage.cy, m_hdcPending, 0, 0, SRCCOPY);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        // Every cell is in the control's images already: none is added again.
        ok = SetGrownBitmap(hStrip, m_nImages);
        // The strip belongs to the toolbar once SetGrownBitmap succeeds; only a refused one is
        // still ours to delete.
        if (!ok)
            ::DeleteObject(hStrip);
    }
    ::ReleaseDC(m_hWnd, hdcWindow);
    // After a failure the pending cells stay, so the next call can try the join again.
    if (ok)
        DropPending();
    return ok;
}

void PelcDynamicToolBar::DropPending()
{
    // The original bitmap goes back first, because GDI does not delete a bitmap that is selected
    // in a device context.
    if (m_hdcPending != nullptr) {
        ::SelectObject(m_hdcPending, m_hbmPendingOld);
        ::DeleteDC(m_hdcPending);
    }
    if (m_hbmPending != nullptr)
        ::DeleteObject(m_hbmPending);
    m_hdcPending = nullptr;
    m_hbmPending = nullptr;
    m_nPending = 0;
    m_nPendingCapacity = 0;
}

void PelcDynamicToolBar::DropScratch()
{
    if (m_hdcScratch != nullptr) {
        ::SelectObject(m_hdcScratch, m_hbmScratchOld);
        ::DeleteDC(m_hdcScratch);
    }
    if (m_hbmScratch != nullptr)
        ::DeleteObject(m_hbmScratch);
    m_hdcScratch = nullptr;
    m_hbmScratch = nullptr;
    m_nScratchCells = 0;
}

// Provides a context holding a bitmap of exactly nCount cells, reusing the last one when both the
// count and the cell size match.
BOOL PelcDynamicToolBar::MakeScratch(HDC hdcWindow, int nCount)
{
    // A larger scratch bitmap would not do: the image list works out how many images to add from
    // the bitmap's width, so spare cells would become extra images.
    if (m_hdcScratch != nullptr && m_nScratchCells == nCount && m_sizeScratch == m_sizeImage)
        return TRUE;
    DropScratch();
    m_hbmScratch = ::CreateCompatibleBitmap(hdcWindow, nCount * m_sizeImage.cx, m_sizeImage.cy);
    m_hdcScratch = m_hbmScratch != nullptr ? ::CreateCompatibleDC(hdcWindow) : nullptr;
    if (m_hdcScratch == nullptr) {
        // Also clears up a half-made scratch, where the bitmap exists but its context could not be
        // created.
        DropScratch();
        return FALSE;
    }
    m_hbmScratchOld = ::SelectObject(m_hdcScratch, m_hbmScratch);
    m_nScratchCells = nCount;
    m_sizeScratch = m_sizeImage;
    return TRUE;
}

// Joins the pending cells first, so that the caller sees a strip with every appended image
// whenever the join succeeds.
HBITMAP PelcDynamicToolBar::GetBitmap()
{
    FlushStrip();
    return m_hbmImageWell;
}

CSize PelcDynamicToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The base class lays out from the strip as it stands, so the pending cells are joined to it
    // before the call.
    FlushStrip();
    return PelcSaveToolbar::CalcFixedLayout(bStretch, bHorz);
}

// A copy of nCount cells of sizeCell from hdcCells, for the image list to
// mask (it blackens the masked pixels of what it is given).
static HBITMAP CellsCopy(HWND hWnd, HDC hdcCells, int nCount, CSize sizeCell)
{
    // The caller owns the bitmap returned and must delete it. Null means that the bitmap or its
    // context could not be made, and nothing is left behind in that case.
    HDC hdcWindow = ::GetDC(hWnd);
    HBITMAP hCopy = ::CreateCompatibleBitmap(hdcWindow, nCount * sizeCell.cx, sizeCell.cy);
    HDC dc = hCopy != nullptr ? ::CreateCompatibleDC(hdcWindow) : nullptr;
    if (dc != nullptr) {
        HGDIOBJ old = ::SelectObject(dc, hCopy);
        ::BitBlt(dc, 0, 0, nCount * sizeCell.cx, sizeCell.cy, hdcCells, 0, 0, SRCCOPY);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    } else if (hCopy != nullptr) {
        ::DeleteObject(hCopy);
        hCopy = nullptr;
    }
    ::ReleaseDC(hWnd, hdcWindow);
    return hCopy;
}

// Adds the cells to the image list at the size the list works in. Masking changes the bitmap
// given, so hbmCells must be one the caller can spare, and it must not be selected in a device
// context.
BOOL PelcDynamicToolBar::AddToImages(HBITMAP hbmCells, int nCount, CDC* pScaledDC)
{
    // At the default DPI the strip's cells and the list's images are the same size, so the cells
    // go in as they are.
    if (m_nLayoutDpi == AFX_DEFAULT_DPI)
        return ImageList_AddMasked(m_hImageList, hbmCells, RGB(192, 192, 192)) >= 0;
    if (pScaledDC == nullptr)
        return AddCells(m_hImageList, hbmCells, 0);  // scaled from the cells for 96 DPI
    // The scaled cells are still selected in pScaledDC and would be blackened by the masking, so a
    // copy goes to the list.
    HBITMAP hCopy = CellsCopy(m_hWnd, pScaledDC->GetSafeHdc(), nCount, GetScaledImageSize());
    const BOOL ok = hCopy != nullptr && ImageList_AddMasked(m_hImageList, hCopy, RGB(192, 192, 192)) >= 0;
    if (hCopy != nullptr)
        ::DeleteObject(hCopy);
    return ok;
}

void PelcDynamicToolBar::ReplaceWithScaled(int nFirst, int nCount, CDC* pScaledDC)
{
    // The images the bar made by scaling the small cells give way to the
    // ones drawn at the scaled size.
    HBITMAP hCopy = CellsCopy(m_hWnd, pScaledDC->GetSafeHdc(), nCount, GetScaledImageSize());
    if (hCopy == nullptr)
        return;
    // Removed from the last to the first, because the images after a removed one move down. With
    // nFirst 10 and nCount 3 the order is 12, 11, 10, and images 0 to 9 keep their numbers.
    for (int i = nFirst + nCount - 1; i >= nFirst; --i)
        ImageList_Remove(m_hImageList, i);
    if (ImageList_AddMasked(m_hImageList, hCopy, RGB(192, 192, 192)) < 0 ||
        ImageList_GetImageCount(m_hImageList) != nFirst + nCount) {
        // Not all of them could be had: the list is made again from the strip.
        HBITMAP hStrip = m_hbmImageWell;
        // The member is cleared first, so that SetBitmap receives the strip as a new bitmap and
        // not as the one it already holds.
        m_hbmImageWell = nullptr;
        SetBitmap(hStrip);
    }
    ::DeleteObject(hCopy);
    if (m_hWnd != nullptr)
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
}

BOOL PelcDynamicToolBar::AppendDCPict(CDC* pDC, int nCount) { return AppendDCPict(pDC, nCount, nullptr); }

// Appends nCount cells from the left edge of pDC. pScaledDC may be null; otherwise it holds the
// same cells drawn at the scaled image size, and they are used only when the bar's DPI is not the
// default. The source contexts are only read.
BOOL PelcDynamicToolBar::AppendDCPict(CDC* pDC, int nCount, CDC* pScaledDC)
{
    PELC_ASSERT(pDC != nullptr && pDC->GetSafeHdc() != nullptr && nCount >= 0, kSource, __LINE__);
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || nCount < 0)
        return FALSE;
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    const int n = m_nImages;
    if (nCount == 0)
        return TRUE;
    // Keeps (n + nCount) * cx within an int, for the pixel widths below. Dividing first means that
    // the test itself cannot overflow.
    if (n > INT_MAX / cx - nCount)
        return FALSE;
    HDC hdcWindow = ::GetDC(m_hWnd);
    BOOL ok = TRUE;
    // The quick way needs everything in step: for n = 13, the list must hold 13 images and the
    // strip and pending cells must add up to 13, say 10 and 3. Any mismatch, or no scratch bitmap,
    // leads to the full rebuild below.
    if (m_hImageList != nullptr && ImageList_GetImageCount(m_hImageList) == n && StripCells() + m_nPending == n &&
        MakeScratch(hdcWindow, nCount)) {
        // The control's images follow the strip: the new cells go to them and
        // wait beside the strip, which is put together again when it is next
        // needed (its bitmap asked for, or the bar laid out). The cells are
        // copied once, in the format of the toolbar window's device context.
        ::BitBlt(m_hdcScratch, 0, 0, nCount * cx, cy, pDC->GetSafeHdc(), 0, 0, SRCCOPY);
        // The cells must be saved before the image list sees them. In the other order the strip
        // would receive the blackened pixels in place of the light grey.
        ok = AddPending(hdcWindow, m_hdcScratch, nCount);
        // The image list masks light grey (the bar's face shows there) and
        // blackens those pixels of the bitmap it is given: the scratch cells.
        ::SelectObject(m_hdcScratch, m_hbmScratchOld);
        // The bitmap was taken out of the scratch context above because the image list has to
        // select it itself. If the list refuses the cells, lowering the count is enough: the next
        // append writes over them.
        if (ok && !AddToImages(m_hbmScratch, nCount, pScaledDC)) {
            m_nPending -= nCount;
            ok = FALSE;
        }
        ::SelectObject(m_hdcScratch, m_hbmScratch);
        if (ok)
            Invalidate();
    } else {
        // The strip is made anew: its first n cells, then the new ones.
        ok = FlushStrip();
        // A failed flush leaves hStrip null, so the append fails without touching the strip.
        HBITMAP hStrip = ok ? ::CreateCompatibleBitmap(hdcWindow, (n + nCount) * cx, cy) : nullptr;
        ok = hStrip != nullptr;
        if (ok) {
            // Copies no more cells than the old strip really has. The new cells start at cell n
            // even when the strip is shorter than that.
            if (n > 0 && m_hbmImageWell != nullptr)
                CopyCells(hdcWindow, hStrip, 0, m_hbmImageWell, 0, std::min(n, StripCells()));
            HDC dc = ::CreateCompatibleDC(hdcWindow);
            HGDIOBJ old = ::SelectObject(dc, hStrip);
            ::BitBlt(dc, n * cx, 0, nCount * cx, cy, pDC->GetSafeHdc(), 0, 0, SRCCOPY);
            ::SelectObject(dc, old);
            ::DeleteDC(dc);
            // The strip's first n cells are the old strip's: the toolbar adds only the new ones to its images.
            ok = SetGrownBitmap(hStrip, n);
            // The exact cells may replace the scaled ones only when the list holds n + nCount
            // images, since ReplaceWithScaled removes them by number.
            if (!ok)
                ::DeleteObject(hStrip);
            else if (pScaledDC != nullptr && m_nLayoutDpi != AFX_DEFAULT_DPI && m_hImageList != nullptr &&
                     ImageList_GetImageCount(m_hImageList) == n + nCount)
                ReplaceWithScaled(n, nCount, pScaledDC);
        }
    }
    ::ReleaseDC(m_hWnd, hdcWindow);
    if (!ok)
        return FALSE;
    // On the quick way m_nPending already includes the new cells while m_nImages does not, so
    // nothing before this line may call FlushStrip: it would keep nCount cells too few of the old
    // strip.
    m_nImages = n + nCount;
    Refresh();
    return TRUE;
}

BOOL PelcDynamicToolBar::AppendBitmap(CBitmap* pBitmap, int nCount)
{
    PELC_ASSERT(pBitmap != nullptr, kSource, __LINE__);
    if (pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr)
        return FALSE;
    CClientDC dcWindow(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcWindow))
        return FALSE;
    CBitmap* pOld = dcMem.SelectObject(pBitmap);
    BOOL ok = AppendDCPict(&dcMem, nCount);
    // Frees the caller's bitmap from the context. Its cells were copied, so it remains the
    // caller's whether or not the append worked.
    dcMem.SelectObject(pOld);
    return ok;
}

// A strip of nCount light grey cells of sizeCell in dc, each drawn by draw at nDpi.
static BOOL PaintCells(CWnd* pWnd, CDC& dc, CBitmap& bmp, int nCount, CSize sizeCell, UINT nDpi,
                       const PelcDynamicToolBar::CellPainter& draw)
{
    // The strip's width in pixels must fit an int.
    if (nCount > INT_MAX / sizeCell.cx)
        return FALSE;
    CClientDC dcWindow(pWnd);
    if (!bmp.CreateCompatibleBitmap(&dcWindow, nCount * sizeCell.cx, sizeCell.cy) || !dc.CreateCompatibleDC(&dcWindow))
        return FALSE;
    // The bitmap stays selected on return, because the caller copies the cells out of dc.
    dc.SelectObject(&bmp);
    for (int i = 0; i < nCount; ++i) {
        // For cells 16 wide, cell 2 covers x from 32 up to but not including 48.
        const CRect cell(i * sizeCell.cx, 0, (i + 1) * sizeCell.cx, sizeCell.cy);
        ::FillRect(dc.GetSafeHdc(), &cell, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
        // Nothing of a larger picture reaches the next cell.
        ::IntersectClipRect(dc.GetSafeHdc(), cell.left, cell.top, cell.right, cell.bottom);
        // The clip region is reset after each call because IntersectClipRect can only narrow it:
        // with the first cell's clip still in force, the second cell's would be empty.
        draw(dc, cell, i, nDpi);
        ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
    }
    return TRUE;
}

// Has each cell drawn at the default DPI for the strip and, on a scaled bar, once more at the
// bar's DPI for the image list. The painter therefore may run twice for one cell and must give the
// same picture both times.
BOOL PelcDynamicToolBar::AppendCells(int nCount, const CellPainter& draw)
{
    // No cells is a success with nothing done; a negative count is refused.
    if (nCount <= 0)
        return nCount == 0;
    CDC dcMem, dcScaled;
    CBitmap bmp, bmpScaled;
    if (!PaintCells(this, dcMem, bmp, nCount, m_sizeImage, AFX_DEFAULT_DPI, draw))
        return FALSE;
    const bool scaled = m_nLayoutDpi != AFX_DEFAULT_DPI &&
                        PaintCells(this, dcScaled, bmpScaled, nCount, GetScaledImageSize(), m_nLayoutDpi, draw);
    // If the scaled drawing failed, null is passed and the images are scaled from the small cells,
    // so the append can still succeed.
    return AppendDCPict(&dcMem, nCount, scaled ? &dcScaled : nullptr);
}

void PelcDynamicToolBar::DrawDibCell(CDC& dc, const CRect& rcCell, PelcDib* pDib, UINT nDpi)
{
    // The size is checked before it is converted to int. A refused picture leaves the cell as the
    // caller filled it.
    if (pDib == nullptr || pDib->GetWidth() > 0x7FFF || pDib->GetHeight() > 0x7FFF)
        return;
    if (nDpi == AFX_DEFAULT_DPI) {
        // At its own size from the cell's corner, cropped to the cell.
        CRect at(rcCell.TopLeft(), CSize(static_cast<int>(pDib->GetWidth()), static_cast<int>(pDib->GetHeight())));
        pDib->DrawBitmap(&dc, rcCell, &at);
        return;
    }
    // A picture has one size: drawn into a cell of the size for 96 DPI, which
    // is then scaled with the system's halftone filter.
    const CSize designed(AfxUnscaleForDpi(rcCell.Width(), nDpi), AfxUnscaleForDpi(rcCell.Height(), nDpi));
    CDC dcCell;
    CBitmap bmCell;
    // Unscaling a very small cell can round down to 0, and no bitmap can be drawn into at that
    // size.
    if (designed.cx < 1 || designed.cy < 1 || !dcCell.CreateCompatibleDC(&dc) ||
        !bmCell.CreateCompatibleBitmap(&dc, designed.cx, designed.cy))
        return;
    CBitmap* pOld = dcCell.SelectObject(&bmCell);
    const CRect small(CPoint(0, 0), designed);
    ::FillRect(dcCell.GetSafeHdc(), &small, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    DrawDibCell(dcCell, small, pDib);
    ::SelectClipRgn(dcCell.GetSafeHdc(), nullptr);
    // The small bitmap leaves the context before it is scaled, which also frees the context to
    // hold the scaled result.
    dcCell.SelectObject(pOld);
    HBITMAP hScaled = AfxScaleBitmapForDpi(static_cast<HBITMAP>(bmCell.GetSafeHandle()), SIZE{0, 0}, nDpi);
    if (hScaled == nullptr)
        return;
    HGDIOBJ old = ::SelectObject(dcCell.GetSafeHdc(), hScaled);
    ::BitBlt(dc.GetSafeHdc(), rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height(), dcCell.GetSafeHdc(), 0, 0,
             SRCCOPY);
    ::SelectObject(dcCell.GetSafeHdc(), old);
    ::DeleteObject(hScaled);
}

// Draws from the cell's top-left corner without fitting the icon to the cell; a larger one is cut
// off by the clip region that PaintCells sets.
void PelcDynamicToolBar::DrawIconCell(CDC& dc, const CRect& rcCell, HICON hIcon, UINT nDpi)
{
    if (hIcon == nullptr)
        return;
    if (nDpi == AFX_DEFAULT_DPI) {
        dc.DrawIcon(rcCell.left, rcCell.top, hIcon);
        return;
    }
    // The icon's own size, scaled: the same part of it shows in the cell.
    ICONINFO info{};
    // Used when the icon's own size cannot be read.
    CSize size(32, 32);
    if (::GetIconInfo(hIcon, &info)) {
        BITMAP bm{};
        // An icon without a colour bitmap keeps its two masks one above the other in a single
        // bitmap, so a mask of 32 by 64 means an icon of 32 by 32.
        if (info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof bm, &bm))
            size = CSize(bm.bmWidth, bm.bmHeight);
        else if (info.hbmMask != nullptr && ::GetObjectA(info.hbmMask, sizeof bm, &bm))
            size = CSize(bm.bmWidth, bm.bmHeight / 2);
        // GetIconInfo makes new bitmaps for the caller, which would leak if they were not deleted
        // here.
        for (HBITMAP h : {info.hbmColor, info.hbmMask})
            if (h != nullptr)
                ::DeleteObject(h);
    }
    // An icon of the system's own size (LoadIcon, ExtractIcon) is already
    // sized for the screen's DPI: its size for 96 DPI is the one drawn there.
    const UINT systemDpi = AfxGetSystemDpi();
    const bool systemSized = (size.cx == ::GetSystemMetrics(SM_CXICON) && size.cy == ::GetSystemMetrics(SM_CYICON)) ||
                             (size.cx == ::GetSystemMetrics(SM_CXSMICON) && size.cy == ::GetSystemMetrics(SM_CYSMICON));
    // On a system at 144 DPI, an icon of the system size 48 counts as 32 and is drawn at 48 again
    // for a bar at 144 DPI. Without this step it would be scaled twice, to 72.
    if (systemSized)
        size = CSize(AfxUnscaleForDpi(size.cx, systemDpi), AfxUnscaleForDpi(size.cy, systemDpi));
    ::DrawIconEx(dc.GetSafeHdc(), rcCell.left, rcCell.top, hIcon, AfxScaleForDpi(size.cx, nDpi),
                 AfxScaleForDpi(size.cy, nDpi), 0, nullptr, DI_NORMAL);
}

BOOL PelcDynamicToolBar::AppendIcon(HICON hIcon)
{
    return AppendCells(1, [hIcon](CDC& dc, const CRect& cell, int, UINT nDpi) { DrawIconCell(dc, cell, hIcon, nDpi); });
}

BOOL PelcDynamicToolBar::AppendDib(PelcDib* pDib)
{
    PELC_ASSERT(pDib != nullptr, kSource, __LINE__);
    if (pDib == nullptr)
        return FALSE;
    const DWORD w = pDib->GetWidth(), h = pDib->GetHeight();
    if (w > 0x7FFF || h > 0x7FFF)
        return FALSE;  // more than GDI makes a bitmap of
    return AppendCells(1, [pDib](CDC& dc, const CRect& cell, int, UINT nDpi) { DrawDibCell(dc, cell, pDib, nDpi); });
}

// ---------------------------------------------------------------------------
// buttons

std::vector<UINT> PelcDynamicToolBar::CurrentIDs() const
{
    std::vector<UINT> ids;
    const int count = m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    // Separators come out as 0, the value that RebuildButtons and AppendIDs turn back into a
    // separator, so the list can be edited and handed on whole.
    for (int i = 0; i < count; ++i)
        ids.push_back(GetItemID(i));
    return ids;
}

BOOL PelcDynamicToolBar::AppendIDs(const UINT* pIDs, int nCount)
{
    PELC_ASSERT(nCount >= 0 && (pIDs != nullptr || nCount == 0), kSource, __LINE__);
    if (nCount < 0 || (pIDs == nullptr && nCount > 0))
        return FALSE;
    if (m_hWnd == nullptr)
        return FALSE;
    // The buttons there keep their images; each new one shows the next image
    // no button has been given yet (and the index list, when there is one,
    // learns it).
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        if (pIDs[i] == 0) {
            b.iBitmap = kSeparatorWidth;
            b.fsStyle = TBSTYLE_SEP;
        } else {
            // Separators use up no image: with m_nNextImage at 4, the identifiers 5, 0, 7 give
            // image 4 to button 5 and image 5 to button 7.
            b.iBitmap = m_nNextImage++;
            b.idCommand = static_cast<int>(pIDs[i]);
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            if (m_pBitmapIndexes != nullptr) {
                // The list is indexed by image number, so it has to reach iBitmap before the entry
                // can be set. Entries skipped on the way are 0, which means no button.
                if (m_pBitmapIndexes->GetSize() <= b.iBitmap)
                    m_pBitmapIndexes->SetSize(b.iBitmap + 1);
                m_pBitmapIndexes->SetAt(b.iBitmap, pIDs[i]);
            }
        }
    }
    BOOL ok = nCount == 0 ||
              static_cast<BOOL>(SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(buttons.data())));
    // Read back from the control, so the count is right even if the buttons were refused.
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
    return ok;
}

BOOL PelcDynamicToolBar::AppendID(UINT nID) { return AppendIDs(&nID, 1); }

BOOL PelcDynamicToolBar::AppendSeparator() { return AppendID(0); }

BOOL PelcDynamicToolBar::AppendButtons(const UINT* pIDs, int nCount, CBitmap* pBitmap)
{
    PELC_ASSERT(nCount >= 0 && (pIDs != nullptr || nCount == 0), kSource, __LINE__);
    if (nCount < 0 || (pIDs == nullptr && nCount > 0))
        return FALSE;
    // The bitmap is taken to hold one cell for each identifier that is not 0: 5, 0, 7 means two
    // cells.
    const int k = static_cast<int>(std::count_if(pIDs, pIDs + nCount, [](UINT id) { return id != 0; }));
    if (pBitmap != nullptr && pBitmap->GetSafeHandle() != nullptr) {
        // With no strip yet, the bitmap itself becomes the strip. It is detached so that pBitmap
        // does not delete it, and attached again if the toolbar refuses it. Later bitmaps are only
        // copied from, and pBitmap keeps them.
        if (m_hbmImageWell == nullptr && m_nPending == 0) {
            HBITMAP hbm = static_cast<HBITMAP>(pBitmap->Detach());
            if (SetBitmap(hbm))
                m_nImages = k;
            else
                pBitmap->Attach(hbm);
        } else {
            AppendBitmap(pBitmap, k);
        }
    }
    AppendIDs(pIDs, nCount);
    Refresh();
    return TRUE;
}

BOOL PelcDynamicToolBar::AppendButton(UINT nID, CBitmap* pBitmap) { return AppendButtons(&nID, 1, pBitmap); }

BOOL PelcDynamicToolBar::AppendBitmap(const UINT* pIDs, int nCount, UINT nIDBitmap)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nIDBitmap)) {
        QuoTrace("WARNING: PelcDynamicToolBar::AppendBitmap: no bitmap resource %u\n", nIDBitmap);
        return FALSE;
    }
    // A bitmap handed to the toolbar has left bmp; what is still there goes with it.
    return AppendButtons(pIDs, nCount, &bmp);
}

// Replaces any earlier list with one made from the buttons on the bar now. It has to run before
// buttons are taken out, because a button already gone leaves no entry and its image cannot be
// found again.
BOOL PelcDynamicToolBar::CreateListOfBitmapIndexes()
{
    delete m_pBitmapIndexes;
    m_pBitmapIndexes = new CUIntArray;
    // Entry i is the identifier of the button that shows image i (0 for an
    // image no button shows), whatever order the buttons stand in.
    const int count = m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON tb{};
        if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tb)) ||
            (tb.fsStyle & TBSTYLE_SEP) || tb.idCommand == 0 || tb.iBitmap < 0)
            continue;
        if (m_pBitmapIndexes->GetSize() <= tb.iBitmap)
            m_pBitmapIndexes->SetSize(tb.iBitmap + 1);
        // When several buttons show the same image, the first one on the bar keeps the entry.
        if (m_pBitmapIndexes->GetAt(tb.iBitmap) == 0)
            m_pBitmapIndexes->SetAt(tb.iBitmap, static_cast<UINT>(tb.idCommand));
    }
    return TRUE;
}

// Gives the first image listed for the identifier, or -1 when there is none. Since 0 marks an
// unused entry, callers deal with separators before asking.
int PelcDynamicToolBar::ImageOf(UINT nID) const
{
    if (m_pBitmapIndexes == nullptr)
        return -1;
    for (INT_PTR i = 0; i < m_pBitmapIndexes->GetSize(); ++i)
        if (m_pBitmapIndexes->GetAt(i) == nID)
            return static_cast<int>(i);
    return -1;
}

// Empties the bar and fills it again from pIDs, where 0 stands for a separator. The identifiers
// must have been collected beforehand, as nothing can be read from the control after the deletion.
// Each button returns enabled and as a plain push button, whatever state or style it had.
BOOL PelcDynamicToolBar::RebuildButtons(const UINT* pIDs, int nCount)
{
    PELC_ASSERT(nCount >= 1, kSource, __LINE__);
    // The first button is deleted each time, as the others move down to take its place.
    for (auto n = SendMessage(TB_BUTTONCOUNT); n > 0; --n)
        SendMessage(TB_DELETEBUTTON, 0);
    BOOL ok = TRUE;
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON tb{};
        tb.fsState = TBSTATE_ENABLED;
        if (pIDs[i] == 0) {
            tb.iBitmap = kSeparatorWidth;
            tb.fsStyle = TBSTYLE_SEP;
        } else {
            tb.iBitmap = ImageOf(pIDs[i]);
            tb.idCommand = static_cast<int>(pIDs[i]);
            tb.fsStyle = TBSTYLE_BUTTON;
        }
        // Stops at the first button refused; those added before it stay, and m_nCount below
        // reflects them.
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&tb))) {
            ok = FALSE;
            break;
        }
    }
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    m_bDelayedButtonLayout = TRUE;
    return ok;
}

// Rebuilds the bar without the identifiers given. The index list is left as it is, which is how
// InsertDeletedIDs can later find the images of the buttons taken out.
BOOL PelcDynamicToolBar::RemoveIDs(const UINT* pIDs, int nCount)
{
    // The images are looked up in the index list: without it nothing is taken out.
    PELC_ASSERT(m_pBitmapIndexes != nullptr, kSource, __LINE__);
    PELC_ASSERT(nCount >= 0 && (pIDs != nullptr || nCount == 0), kSource, __LINE__);
    if (m_pBitmapIndexes == nullptr || nCount < 0 || (pIDs == nullptr && nCount > 0) || m_hWnd == nullptr)
        return FALSE;
    std::vector<UINT> kept;
    int matches = 0;
    for (UINT nID : CurrentIDs()) {
        // Every button whose identifier is listed goes, duplicates included, and a 0 in pIDs takes
        // out all separators. From 1, 2, 3 with 2 listed, the buttons 1 and 3 are kept.
        const int m = static_cast<int>(std::count(pIDs, pIDs + nCount, nID));
        if (m > 0)
            matches += m;
        else
            kept.push_back(nID);
    }
    PELC_ASSERT(matches == nCount, kSource, __LINE__);
    RebuildButtons(kept.data(), static_cast<int>(kept.size()));
    return TRUE;
}

// Puts buttons back before position nPos, each with the image the index list has for it.
BOOL PelcDynamicToolBar::InsertDeletedIDs(const UINT* pIDs, int nCount, int nPos)
{
    std::vector<UINT> ids = CurrentIDs();
    PELC_ASSERT(m_pBitmapIndexes != nullptr, kSource, __LINE__);
    // A position equal to the number of buttons is allowed and puts them at the end.
    PELC_ASSERT(nPos >= 0 && nPos <= static_cast<int>(ids.size()), kSource, __LINE__);
    PELC_ASSERT(nCount >= 0 && (pIDs != nullptr || nCount == 0), kSource, __LINE__);
    if (m_pBitmapIndexes == nullptr || nPos < 0 || nPos > static_cast<int>(ids.size()) || nCount < 0 ||
        (pIDs == nullptr && nCount > 0) || m_hWnd == nullptr)
        return FALSE;
    // Inserting 2 at position 1 into 1, 3 gives 1, 2, 3, and the whole bar is then rebuilt from
    // that list.
    ids.insert(ids.begin() + nPos, pIDs, pIDs + nCount);
    RebuildButtons(ids.data(), static_cast<int>(ids.size()));
    return TRUE;
}

// An identifier that yields the index -1 is refused by the range test in RemoveButtonPos.
BOOL PelcDynamicToolBar::RemoveButtonID(UINT nID) { return RemoveButtonPos(CommandToIndex(nID)); }

// Deletes one button directly in the control, without a rebuild, so it needs no index list and the
// other buttons keep their state.
BOOL PelcDynamicToolBar::RemoveButtonPos(int nPos)
{
    const int count = m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    PELC_ASSERT(nPos >= 0 && nPos < count, kSource, __LINE__);
    if (nPos < 0 || nPos >= count)
        return FALSE;
    // The other buttons keep the images they show.
    if (!SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nPos)))
        return FALSE;
    m_nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}
