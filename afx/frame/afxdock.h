// Docking: the dock bars along a frame's edges, the small frame a floating
// bar lives in, and the dock context that moves a bar between them.
#pragma once
#include "afx/frame/afxbar.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxwin.h"

#include <vector>

// One edge of a frame: holds docked bars in rows (a vertical dock bar's rows
// run down, side by side), each bar at an offset along its row.
class PELCAFX_API CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // nID: one of AFX_IDW_DOCKBAR_*; its alignment follows from it.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Docks pBar here: at lpRect (screen coordinates) when given, which picks
    // the row and the offset along it, else in a new last row.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out; FALSE when it was not here.
    BOOL RemoveControlBar(CControlBar* pBar);
    BOOL HasBar(const CControlBar* pBar) const;
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

    // The thickness the rows need across the given length, and the bars
    // placed in them.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void LayoutBars();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    BOOL m_bFloating;

protected:
    struct Slot {
        CControlBar* pBar;
        int nOffset;  // along the row, from the dock bar's start
    };
    std::vector<std::vector<Slot>> m_rows;
    int m_nLength = 0;  // the length given by the last layout

    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The small frame a floating bar lives in: a tool window owned by the dock
// site; its caption drags the bar, a double click on it docks the bar again.
class PELCAFX_API CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    BOOL Create(CFrameWnd* pDockSite, DWORD dwBarStyle);

    // Sizes the frame around its bar.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CControlBar* GetBar() const;

    CDockBar m_wndDockBar;  // the float dock bar holding the one bar
    CFrameWnd* m_pDockSite = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};

// What a dockable bar remembers of its places, and its drag with the mouse.
class PELCAFX_API CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle = 0;     // sides the bar may dock on (CBRS_ALIGN_*)
    DWORD m_dwStyle = 0;         // the bar style when the drag began

    // The most recent places: the dock bar and the rectangle within it (its
    // client coordinates), the style and the top-left corner (screen
    // coordinates, (-1, -1) for none) of the floating frame.
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    DWORD m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
    CPoint m_ptMRUFloatPos{-1, -1};

    // Docks a floating bar at its most recent docked place, floats a docked
    // bar at its most recent floating place.
    virtual void ToggleDocking();

    // A drag that began at a screen point with the left button down: the
    // bar captures the mouse; moves show the drag rectangle, the release
    // docks or floats the bar (Ctrl keeps it floating), Escape or a lost
    // capture cancels.
    virtual void StartDrag(CPoint pt);
    // bForceFloat: Ctrl is down (the mouse message's own key flags tell).
    void Move(CPoint pt, BOOL bForceFloat = FALSE);
    void EndDrag(CPoint pt, BOOL bForceFloat = FALSE);
    void CancelDrag();
    BOOL IsDragging() const { return m_bDragging; }

protected:
    BOOL m_bDragging = FALSE;
    BOOL m_bMoved = FALSE;
    BOOL m_bRectShown = FALSE;
    CPoint m_ptStart;
    CPoint m_ptLast;
    CRect m_rectStart;   // the bar's (or floating frame's) window when the drag began
    CRect m_rectShown;   // the drag rectangle on the screen
    UINT m_nTargetID = 0;  // the dock bar under the cursor, 0 for floating

    // The dock bar the cursor is over (allowed sides only), 0 for none.
    UINT DockBarAt(CPoint pt, BOOL bForceFloat) const;
    CRect DragRect(CPoint pt, UINT nTargetID) const;
    void ShowRect(const CRect& rect);
    void HideRect();
};
