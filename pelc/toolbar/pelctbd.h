// PelcDynamicToolBar: a toolbar whose images and buttons are put together at
// run time, and whose buttons can be taken out and put back keeping their images.
#pragma once
#include "afx/core/afxcoll.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"
#include "pelc/image/pelcdib.h"
#include "pelc/pelcapi.h"
#include "pelc/toolbar/Pelcstb.h"

#include <functional>

// The images lie in the toolbar's strip, image i in the cell at x = i times
// the image width; they are only ever appended, and an append costs the new
// cells only (the strip itself is put together again when it is asked for or
// the bar is laid out). Buttons keep their images: each appended button shows
// the next image that no button has been given yet, whatever was taken out
// before. The image index list records, for each image, the identifier of the
// button that shows it; buttons taken out and put back get the image recorded
// for their identifier, wherever they go.
class PELC_API PelcDynamicToolBar : public PelcSaveToolbar {
public:
    // Draws image nIndex into its cell, at nDpi (see AppendCells).
    using CellPainter = std::function<void(CDC& dc, const CRect& rcCell, int nIndex, UINT nDpi)>;

    PelcDynamicToolBar();
    ~PelcDynamicToolBar() override;

    // images: each answers FALSE, with the strip unchanged, for what it
    // cannot append (a null source, a strip GDI cannot make)
    BOOL AppendDCPict(CDC* pDC, int nCount);
    BOOL AppendBitmap(CBitmap* pBitmap, int nCount);
    BOOL AppendIcon(HICON hIcon);
    BOOL AppendDib(PelcDib* pDib);

    // buttons
    BOOL AppendIDs(const UINT* pIDs, int nCount);
    BOOL AppendID(UINT nID);
    BOOL AppendSeparator();
    // With a bitmap: a toolbar without a strip takes the bitmap over (pBitmap
    // is left empty); one with a strip copies a cell for each identifier that
    // is not 0.
    BOOL AppendButtons(const UINT* pIDs, int nCount, CBitmap* pBitmap);
    BOOL AppendButton(UINT nID, CBitmap* pBitmap);
    // FALSE, with nothing changed, when the bitmap resource does not exist.
    BOOL AppendBitmap(const UINT* pIDs, int nCount, UINT nIDBitmap);

    // taking buttons out and putting them back (after CreateListOfBitmapIndexes;
    // before it they are refused)
    BOOL CreateListOfBitmapIndexes();
    BOOL RemoveIDs(const UINT* pIDs, int nCount);
    // nPos from 0 to the button count; any other is refused.
    BOOL InsertDeletedIDs(const UINT* pIDs, int nCount, int nPos);
    BOOL RemoveButtonID(UINT nID);
    // Takes out the button at nPos, which keeps the images of the others;
    // a position with no button is refused.
    BOOL RemoveButtonPos(int nPos);

    // Repaints the bar and lays its frame out again at the next idle time.
    void Refresh();

    int GetImageCount() const { return m_nImages; }
    // The whole strip, put together first when cells wait beside it.
    HBITMAP GetBitmap();
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    const CUIntArray* GetBitmapIndexes() const { return m_pBitmapIndexes; }

protected:
    int m_nImages;
    CUIntArray* m_pBitmapIndexes;
    int m_nNextImage = 0;  // the image the next appended button shows

    // Cells appended since the strip was last put together, in a bitmap with
    // room to spare, kept in a memory context of its own; the control's image
    // list has them already.
    HBITMAP m_hbmPending = nullptr;
    HDC m_hdcPending = nullptr;
    HGDIOBJ m_hbmPendingOld = nullptr;
    int m_nPending = 0;
    int m_nPendingCapacity = 0;
    // The cells of one append on their way to the image list.
    HBITMAP m_hbmScratch = nullptr;
    HDC m_hdcScratch = nullptr;
    HGDIOBJ m_hbmScratchOld = nullptr;
    int m_nScratchCells = 0;
    CSize m_sizeScratch{0, 0};
    int StripCells() const;
    BOOL AddPending(HDC hdcWindow, HDC hdcCells, int nCount);
    BOOL MakeScratch(HDC hdcWindow, int nCount);
    void DropScratch();
    void CopyCells(HDC hdcWindow, HBITMAP hTo, int nToCell, HBITMAP hFrom, int nFromCell, int nCount) const;
    // Makes the strip of every image; FALSE, with the cells still waiting, when GDI cannot.
    BOOL FlushStrip();
    void DropPending();

    // Puts in the buttons of the identifiers, each with the image recorded for it.
    BOOL RebuildButtons(const UINT* pIDs, int nCount);
    int ImageOf(UINT nID) const;
    std::vector<UINT> CurrentIDs() const;
    // Appends nCount images in one go: each drawn by draw(dc, cell, i, dpi)
    // into its own light grey cell (dc clipped to the cell), in a strip in the
    // format of the toolbar window's device context: once at the image size
    // for 96 DPI (the bar's strip), and, when the bar is laid out for another
    // DPI, once more at the scaled size for the control's images, so that an
    // icon is drawn sharp at that size rather than scaled from the small one.
    BOOL AppendCells(int nCount, const CellPainter& draw);
    // The strip's cells in pDC and, when not null, the same cells at the
    // control's scaled image size in pScaledDC.
    BOOL AppendDCPict(CDC* pDC, int nCount, CDC* pScaledDC);
    // A picture at its own size from the cell's corner, cropped to the cell;
    // at another DPI, that cell of the size for 96 DPI scaled with the
    // system's halftone filter. Nothing for a null one or one larger than GDI draws.
    static void DrawDibCell(CDC& dc, const CRect& rcCell, PelcDib* pDib, UINT nDpi = AFX_DEFAULT_DPI);
    // An icon at its own size (at nDpi, that size scaled) from the cell's corner.
    static void DrawIconCell(CDC& dc, const CRect& rcCell, HICON hIcon, UINT nDpi = AFX_DEFAULT_DPI);
    // Adds cells of the strip's size to the control's images: at 96 DPI as
    // they are; at another, the scaled cells of pScaledDC, or these scaled.
    BOOL AddToImages(HBITMAP hbmCells, int nCount, CDC* pScaledDC);
    // Images nFirst on, made by the bar from the small cells, replaced by
    // the ones drawn at the scaled size.
    void ReplaceWithScaled(int nFirst, int nCount, CDC* pScaledDC);

    DECLARE_MESSAGE_MAP()
};
