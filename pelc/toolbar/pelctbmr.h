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

    DECLARE_MESSAGE_MAP()
};
