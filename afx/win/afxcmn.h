// The common controls: CSpinButtonCtrl (up-down), CToolBarCtrl, CToolTipCtrl
// and CStatusBarCtrl, each a window object wrapping the control's messages.
#pragma once
#include "afx/win/afxwin.h"

#include <commctrl.h>

// Wraps four common controls as window objects whose inline members each send a control message
// and convert the result. The control itself holds the state, so its window must exist, through
// Create or by attaching, before these members have an effect. Much of the work is packing: two
// values often share one parameter as low and high word, and their order differs between messages.
// The classes stand alone, except that a toolbar can be given a CToolTipCtrl to show its tips.
class PELCAFX_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // pAccel points to an array of nAccel entries, which must be in ascending order of their nSec
    // times.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel))); }
    // nAccel is the capacity of the array. With 0 and a null pointer the result is the number of
    // entries currently set.
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel))); }
    // The base is 10 or 16; the result is the previous base, or 0 when nBase is neither.
    int SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
    // Returns the previous buddy, not the one just set.
    CWnd* SetBuddy(CWnd* pWndBuddy) { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(SafeHwnd(pWndBuddy))))); }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // The 16-bit position; HIWORD non-zero reports an error as Win32 does.
    int SetPos(int nPos) { return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)))); }
    // Passes on the whole result, with the position in the low word and the error flag in the high
    // word, so a caller reads the position as a short. SetPos has already dropped the high word.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // lpbError receives zero when the position was read successfully and non-zero otherwise.
    int GetPos32(LPBOOL lpbError = nullptr) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError))); }
    // The upper limit goes into the low word and the lower into the high word, the reverse of the
    // argument order. Limits that do not fit a short need SetRange32.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
    DWORD GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
    void GetRange(int& nLower, int& nUpper) const
    {
        auto r = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
        // The casts to short restore the sign. After SetRange(-5, 100) the high word is 0xFFFB,
        // which would read as 65531 without the cast and reads as -5 with it.
        nLower = static_cast<short>(HIWORD(r));
        nUpper = static_cast<short>(LOWORD(r));
    }
    void GetRange32(int& nLower, int& nUpper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
    }
};

class PELCAFX_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // The default text is a callback marker: the control asks for the text by notification each
    // time it needs it.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACKA, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // FALSE only stops tips from appearing; the tools stay registered.
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
    // The control sees mouse messages of a tool's window only if they are relayed to it or it
    // subclasses that window.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
    // TTDT_AUTOMATIC derives three times from one value in milliseconds: 500 gives an initial
    // delay of 500, a display time of 5000 and a reshow delay of 100.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }
    // Setting a width also allows a tip to have several lines; -1 removes the limit. Returns the
    // previous width.
    int SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void Pop() { SendMessage(TTM_POP); }
};

class PELCAFX_API CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl() = default;
    // Creates the toolbar and sends TB_BUTTONSTRUCTSIZE, as every toolbar needs.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Parameters called nID take a button's command identifier, those called nIndex its zero-based
    // position. CommandToIndex turns the first into the second.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bEnable, 0))); }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bCheck, 0))); }
    BOOL PressButton(int nID, BOOL bPress = TRUE) { return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bPress, 0))); }
    BOOL HideButton(int nID, BOOL bHide = TRUE) { return static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bHide, 0))); }
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE) { return static_cast<BOOL>(SendMessage(TB_INDETERMINATE, static_cast<WPARAM>(nID), MAKELPARAM(bIndeterminate, 0))); }
    BOOL IsButtonEnabled(int nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(nID))); }
    BOOL IsButtonChecked(int nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID))); }
    BOOL IsButtonPressed(int nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONPRESSED, static_cast<WPARAM>(nID))); }
    BOOL IsButtonHidden(int nID) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONHIDDEN, static_cast<WPARAM>(nID))); }
    // Replaces the whole set of state flags. Passing TBSTATE_CHECKED alone also disables the
    // button, so TBSTATE_ENABLED has to be included to keep it usable.
    BOOL SetState(int nID, UINT nState) { return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0))); }
    int GetState(int nID) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(nID))); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const { return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton))); }
    int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
    // Takes a position and fails for a hidden button; GetRect takes the command identifier.
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect))); }
    BOOL GetRect(int nID, LPRECT lpRect) const { return static_cast<BOOL>(SendMessage(TB_GETRECT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(lpRect))); }
    // The control must know the structure size before any button is added.
    void SetButtonStructSize(int nSize) { SendMessage(TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(nSize)); }
    BOOL SetButtonSize(SIZE size) { return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
    // Must come before the first bitmap is added, since the control cuts its images by this size.
    BOOL SetBitmapSize(SIZE size) { return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
    // The width is in the low word and the height in the high word.
    DWORD GetButtonSize() const { return static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE)); }
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, HBITMAP hBitmap);
    BOOL AddButtons(int nNumButtons, LPCTBBUTTON lpButtons) { return static_cast<BOOL>(SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(lpButtons))); }
    BOOL InsertButton(int nIndex, LPCTBBUTTON lpButton) { return static_cast<BOOL>(SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton))); }
    // Later buttons move down one position, so indexes taken before the call are stale afterwards.
    BOOL DeleteButton(int nIndex) { return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex))); }
    // An unknown identifier gives -1 from the control, which appears here as the largest UINT;
    // compare before using it as an index.
    UINT CommandToIndex(UINT nID) const { return static_cast<UINT>(SendMessage(TB_COMMANDTOINDEX, nID)); }
    // lpszStrings is a run of null-terminated strings closed by an extra null: "Open\0Save\0" adds
    // two, the literal's own terminator being the extra one. Returns the index of the first new
    // string.
    int AddStrings(LPCSTR lpszStrings) { return static_cast<int>(SendMessage(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(lpszStrings))); }
    void AutoSize() { SendMessage(TB_AUTOSIZE); }
    int GetRows() const { return static_cast<int>(SendMessage(TB_GETROWS)); }
    // With bLarger set, the control may use more rows than asked when nRows cannot be met exactly.
    // lpRect receives the resulting bounds.
    void SetRows(int nRows, BOOL bLarger, LPRECT lpRect) { SendMessage(TB_SETROWS, MAKEWPARAM(nRows, bLarger), reinterpret_cast<LPARAM>(lpRect)); }
    BOOL SetCmdID(int nIndex, UINT nID) { return static_cast<BOOL>(SendMessage(TB_SETCMDID, static_cast<WPARAM>(nIndex), nID)); }
    UINT GetBitmapFlags() const { return static_cast<UINT>(SendMessage(TB_GETBITMAPFLAGS)); }
    HWND GetToolTipsHandle() const { return reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)); }
    // Belongs before the buttons are added, because the toolbar registers its tools as buttons
    // arrive.
    void SetToolTips(CToolTipCtrl* pTip) { SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(SafeHwnd(pTip))); }
    // Changes only which window receives the toolbar's notifications; the parent in the window
    // tree stays.
    void SetOwner(CWnd* pWnd) { SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(SafeHwnd(pWnd))); }
    // Returns the previous list. The toolbar does not destroy a list set here, so the caller frees
    // it.
    HIMAGELIST SetImageList(HIMAGELIST hImageList) { return reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList))); }
    HIMAGELIST GetImageList() const { return reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST)); }
    // The zero first parameter is an empty mask, so dwExStyle replaces all the extended styles.
    // Combine it with GetExtendedStyle to add one.
    DWORD SetExtendedStyle(DWORD dwExStyle) { return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dwExStyle))); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TB_GETEXTENDEDSTYLE)); }
    // The caller fills in cbSize and dwMask first; the mask selects which fields are used.
    BOOL SetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) { return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi))); }
    int GetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) const { return static_cast<int>(SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi))); }
    // The point is in the toolbar's client coordinates. A negative result means that it is not on
    // a button.
    int HitTest(LPPOINT ppt) const { return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt))); }
};

class PELCAFX_API CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The pane number sits in the low byte and the drawing type in the bits above: pane 2 with
    // SBT_POPOUT (0x0200) is sent as 0x0202.
    BOOL SetText(LPCSTR lpszText, int nPane, int nType) { return static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nPane | nType), reinterpret_cast<LPARAM>(lpszText))); }
    CString GetText(int nPane, int* pType = nullptr) const;
    // pWidths holds right edges in client coordinates, not widths. The values 100, 250, -1 make
    // panes from 0 to 100, from 100 to 250 and from 250 to the right border.
    BOOL SetParts(int nParts, int* pWidths) { return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(nParts), reinterpret_cast<LPARAM>(pWidths))); }
    // Copies at most nParts right edges but returns the number of panes the bar has, so
    // GetParts(0, nullptr) just counts them.
    int GetParts(int nParts, int* pParts) const { return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(nParts), reinterpret_cast<LPARAM>(pParts))); }
    // Simple mode shows one text across the bar; the panes and their texts are kept and return
    // when it is switched off.
    void SetSimple(BOOL bSimple = TRUE) { SendMessage(SB_SIMPLE, static_cast<WPARAM>(bSimple)); }
    BOOL IsSimple() const { return static_cast<BOOL>(SendMessage(SB_ISSIMPLE)); }
    BOOL GetRect(int nPane, LPRECT lpRect) const { return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(lpRect))); }
};
