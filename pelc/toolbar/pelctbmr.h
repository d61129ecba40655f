// PelcMultiRowToolBar: a toolbar laid out as a grid of several rows.
#pragma once
#include "afx/frame/afxbar.h"
#include "pelc/pelcapi.h"

// Buttons fill the grid line by line: a horizontal bar has NumCols() buttons
// in each of its rows; a vertical bar has NumRows() buttons in each line
// across and NumCols() lines down. The toolbar control lays the grid out (each
// line ends in a wrapped button), and a button's place and the hit tests are
// where the control draws it: a separator is as narrow as the control draws
// it, and lines lie as far apart as the control puts them.
//
// Button and image sizes are designed for 96 DPI. With the DPI scaling on,
// the bar lays itself out for the DPI of its window whenever it is laid out:
// the control gets the buttons at that DPI's size and the strip's images
// smoothly scaled to it, and the grid, the places and the hit tests follow.
class PELC_API PelcMultiRowToolBar : public CToolBar {
public:
    // One row, borders of 5 pixels.
    PelcMultiRowToolBar();
    ~PelcMultiRowToolBar() override;

    UINT NumRows() const { return m_nRows; }
    // The buttons needed in each row: the count over the rows, rounded up.
    UINT NumCols() const;
    // A row count of 0 is refused (reported, the rows stay as they were).
    // The frame lays itself out again at once.
    void SetRows(UINT nRows);

    // With fewer than 2 rows (or buttons) the single-line size; else the grid
    // of button cells, or what the control draws where that is larger.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Where the control draws the button, in client coordinates; a grid
    // cell for an index without a button (reported).
    void GetItemRect(int nIndex, LPRECT lpRect) const override;

protected:
    // The button the control draws under a client point; -1 for a border, a
    // cell past the last button, a point right of the last column or between lines.
    virtual int HitTest(CPoint point);
    void DoPaint(CDC* pDC) override;

    UINT m_nRows;

    BOOL IsHorz() const { return (GetBarStyle() & CBRS_ORIENT_HORZ) != 0; }
    UINT ButtonCount() const;
    // The buttons in each line of the grid (never 0).
    UINT PerLine() const;
    // The bar's area reduced by its borders, in client coordinates.
    CRect InsideRect() const;
    // Wraps the control's buttons into the grid when it has 2 lines or more.
    bool ApplyGrid() const;
    // The DPI the bar lays out for (96 with the scaling off).
    UINT LayoutDpi() const;
    // A grid cell: the button size at that DPI.
    CSize ButtonSizeForDpi() const;
    // Gives the control the button size and the images of the DPI.
    void ApplyDpi() const;

    // The images scaled for a DPI other than 96 that the control shows, and
    // the strip, DPI and cell size they were made from.
    HIMAGELIST m_hDpiImages = nullptr;
    struct DpiImagesSource {
        HBITMAP strip = nullptr;
        UINT dpi = 0;
        CSize cell;
    } m_dpiImagesFor;

    DECLARE_MESSAGE_MAP()
};
