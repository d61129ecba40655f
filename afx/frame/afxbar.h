// CControlBar and CToolBar: the bars a frame lays out along its edges, the
// toolbar over Win32's own toolbar control, and the bar styles they share.
#pragma once
#include "afx/frame/afxcmdui.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxwin.h"

#include <commctrl.h>

class CFrameWnd;
class CDockBar;
class CDockContext;

// Bar styles, kept by the bar (m_dwStyle) apart from its window style.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// The modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// Identifiers of the frame's bars.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// The framework's own strings (afxbar.rc).
#define AFX_IDS_IDLEMESSAGE 0xE001

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif

// A toolbar button's style and state in one value: the control's style in
// the low word, its state in the high word with the enabled bit inverted.
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)

// A bar along an edge of a frame (or floating in a small frame of its own):
// borders, bar styles, docking, and the update of its items at idle time.
class PELCAFX_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // construction
    CControlBar();
    ~CControlBar() override;

    // attributes
    // The bar style without the bits a bar never keeps; an orientation change
    // lays the bar out again.
    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    // Shown: the bar's own visible style, whatever its frame's state.
    BOOL IsVisible() const;
    // In a floating frame of its own.
    BOOL IsFloating() const;
    // CBRS_GRIPPER and docked: the room and lines of the gripper at the bar's start.
    bool HasGripper() const;
    // The number of items (buttons, panes) of the bar.
    int GetCount() const { return m_nCount; }
    // The frame the bar docks in (its parent frame when docking is not enabled).
    CFrameWnd* GetDockingFrame() const;
    // Allows docking on the sides in dwDockStyle (CBRS_ALIGN_*) and makes the
    // dock context; 0 takes docking away.
    void EnableDocking(DWORD dwDockStyle);

    // The DPI the bar lays itself out for (96 while the scaling is off), and
    // a size designed for 96 DPI at that DPI.
    UINT GetDpi() const;
    int ScaleForDpi(int nPixels) const;

    // Border widths as designed for 96 DPI, added around what the bar holds
    // (scaled to the bar's DPI).
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    // The bar is deleted with its window (bars made with new).
    BOOL m_bAutoDelete = FALSE;

    // Docking: the frame, the dock bar holding the bar, and the context of
    // its drags and most recent places; all null until docking is enabled.
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;
    DWORD m_dwDockStyle = 0;

    // overridables
    // Reduces rect by the borders of a horizontal or vertical bar.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // The bar's size: bStretch fills the frame's side, bHorz lays it out across.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a length in a layout mode (LM_*); fixed-size bars answer CalcFixedLayout.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Paints the bar's borders (and the gripper) in a DC whose origin is the
    // window's top-left corner.
    virtual void DoPaint(CDC* pDC);
    // Updates the bar's items from the command handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // The prompt of the item under the cursor goes to the owner (fly-by).
    virtual void SetStatusText(int nHit);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    DWORD m_dwStyle = 0;  // CBRS_* bits
    int m_nCount = 0;
    int m_nFlyByID = -1;  // the command whose prompt the owner shows, -1 for none

    // The bar's own room for borders and the gripper, reserved around the client area.
    void CalcBorderRect(CRect& rect) const;
    // Sets the bar's window and bar styles from one value as Create gets it.
    void SplitCreateStyle(DWORD& dwWindowStyle);
    void PostNcDestroy() override;
    // Whether a client point is on one of the bar's items (a press there is
    // the item's; elsewhere it starts a drag of a dockable bar).
    virtual BOOL IsOnItem(CPoint ptClient) const;
    // The command of the item at a client point, 0 for none (fly-by prompts).
    virtual UINT CommandAt(CPoint ptClient) const;
    // The mouse over the bar: drags, double clicks and fly-by prompts.
    BOOL HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL m_bTrackingLeave = FALSE;

    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    friend class CFrameWnd;
    friend class CDockBar;
    friend class CDockContext;
};

// A toolbar: Win32's toolbar control subclassed by the bar, with the
// framework's bookkeeping of buttons, sizes and the image strip.
class PELCAFX_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // construction
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle: the control's TBSTYLE_* bits; rcBorders the bar's borders.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // Button and image sizes (the image part of a button; both at least 1),
    // as designed for 96 DPI: the control gets them scaled to the bar's DPI,
    // and the images of the strip scaled with them.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    // The sizes the control has at the bar's DPI.
    CSize GetScaledButtonSize() const;
    CSize GetScaledImageSize() const;
    // Lays the control out again for the bar's DPI when it changed since the
    // last layout (sizes, images); TRUE when something changed.
    BOOL UpdateForDpi();

    // The buttons and the bitmap of a TOOLBAR resource (and the bitmap
    // resource of the same name). FALSE, with the bar unchanged, for a missing
    // or malformed resource.
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    // The strip of button images, cells of the image size side by side. The
    // bar owns it from now on and deletes the strip it replaces; null takes
    // the images away.
    BOOL SetBitmap(HBITMAP hbmImageWell);
    HBITMAP GetBitmap() const { return m_hbmImageWell; }
    // Replaces every button: ID_SEPARATOR gives a separator, any other
    // identifier a button showing the next image of the strip. A null
    // lpIDArray gives nIDCount separators, to be set with SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    // buttons by index
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    // The toolbar control that is this bar's window.
    CToolBarCtrl& GetToolBarCtrl() const;
    // The window that gets the bar's commands, notifications and prompts.
    void SetOwner(CWnd* pOwnerWnd);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The buttons' wrapping and the bar's size are worked out again at the
    // next layout.
    BOOL m_bDelayedButtonLayout = TRUE;

protected:
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    HBITMAP m_hbmImageWell = nullptr;
    HIMAGELIST m_hImageList = nullptr;  // made from the strip for the control
    BOOL m_bHorzLayout = TRUE;          // the orientation the wrapping was made for
    mutable CToolBarCtrl m_ctrl;        // a second, unmapped wrapper of the window
    UINT m_nLayoutDpi = 96;             // the DPI of the sizes and images the control has

    // Wraps the buttons for an orientation: every button on its own line
    // across a vertical bar, none in a horizontal one.
    void LayoutButtons(BOOL bHorz);
    // Takes hbmImageWell as the strip when its first nKeptCells cells are the
    // current strip's: only the cells after them go to the control's images.
    BOOL SetGrownBitmap(HBITMAP hbmImageWell, int nKeptCells);
    // Adds the cells of a strip (cells of the designed image size) to the
    // control's image list, each scaled to the bar's DPI.
    BOOL AddCells(HIMAGELIST hList, HBITMAP hbm, int nFirstCell);
    // The control's bitmap and button sizes from the designed ones.
    void SendSizes();
    // Ends a line after every nPerLine buttons (0: one line for all).
    void WrapButtons(int nPerLine);
    CSize CalcButtonsExtent() const;
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    int HitButton(CPoint ptClient) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A tooltip's request for a button's text: the bar's own reflected
    // handlers first (either character set), then the owner.
    BOOL OnToolTipNeedText(NMHDR* pNMHDR, LRESULT* pResult);

    BOOL IsOnItem(CPoint ptClient) const override { return HitButton(ptClient) >= 0; }
    UINT CommandAt(CPoint ptClient) const override;

    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
