// PelcToolPalette: a toolbar of the suite's tool applications found in the
// registry, with their icons, tooltips and status texts, that starts a tool
// by command line or through OLE when its button is pressed; and its OLE
// item, PelctPaletteItem.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxcoll.h"
#include "afx/frame/afxcmdui.h"
#include "afx/ole/afxolecli.h"
#include "afx/ole/afxoledoc.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/palette/pelctai.h"
#include "pelc/toolbar/pelctbd.h"

class PelctPaletteFrame;

// One embedded object of a tool, opened in the tool's own window; it deletes
// itself when the tool closes it.
class PELC_API PelctPaletteItem : public COleClientItem {
    DECLARE_SERIAL(PelctPaletteItem)
public:
    explicit PelctPaletteItem(COleDocument* pContainer = nullptr);
    // Leaves every palette's list that still holds it.
    ~PelctPaletteItem() override;

    // The base handling, then on OLE_CLOSED the item deletes itself from its document.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
};

class PELC_API PelcToolPalette : public PelcDynamicToolBar {
public:
    explicit PelcToolPalette(UINT nFirstID = 1);
    // The window must be gone already (its destruction deletes the records and items).
    ~PelcToolPalette() override;

    // Creates the bar in pParent, its hidden owner frame and one button per
    // record (AddIcons). pDoc (may be null) holds the OLE items of launches.
    BOOL Create(CWnd* pParent, COleServerDoc* pDoc);

    // discovery (registry)
    // Walks the keys of HKEY_CLASSES_ROOT and adds a record for every tool key.
    virtual void FindToolPaletteApps();
    // Whether the key of that name is a tool: FALSE in this class.
    virtual BOOL IsToolPaletteApp(char* lpszKey);

    // launching
    virtual BOOL ExecLaunchApp(PelcToolAppInfo* pInfo);
    virtual BOOL OleLaunchApp(PelctPaletteItem* pItem, COleServerDoc* pDoc);
    // A new record with these values and icon index 0; null when memory cannot be had.
    virtual PelcToolAppInfo* SetAppInfo(GUID clsid, const char* lpszPath, const char* lpszIntName,
                                        const char* lpszMessage, const char* lpszTip, const char* lpszDibFile);
    // An existing item to use again: none in this class.
    virtual PelctPaletteItem* FindOleApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc);
    // A new item of the tool's class in pDoc; null when it cannot be made.
    virtual PelctPaletteItem* LoadOleApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc);
    // Starts the tool of record nIndex; an index without a record starts nothing.
    virtual void LaunchApp(int nIndex);

    // The bar's size with every button in reach: its buttons wrap into rows
    // across the width of the frame it docks in, or into columns down its
    // height when it docks at a side. Rows that do not fit the frame (nor the
    // work area of its screen) scroll: the bar then shows as many as fit,
    // with a scroll bar at its side.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The first row shown, and how many rows there are and are shown.
    int GetTopRow() const { return m_nTopRow; }
    int GetRowCount() const { return m_nRows; }
    int GetVisibleRowCount() const { return m_nVisibleRows; }
    // Scrolls so that nRow is the first row shown (brought within the rows there are).
    void SetTopRow(int nRow);
    // The scroll bar of the rows; null while every row is shown.
    HWND GetRowScrollBar() const { return m_hWndScroll; }

protected:
    // One button per record, button i showing record i's image under ID
    // first + i: a record without an image takes the default bitmap, or is
    // left out (reported, and deleted) when there is none. Answers the number
    // of records, which is the number of buttons.
    virtual int AddIcons();
    // The record's image in a cell of the image size at nDpi: at 96 DPI as it
    // is; at another, the program's icon of the cell's size, or the picture scaled.
    static void DrawToolImage(CDC& dc, const CRect& rcCell, const PelcToolAppInfo* pInfo, UINT nDpi);

public:
    // the frame's traffic for the palette's IDs
    // Nothing in this class unless DisableMissingTools is on: then the button
    // is enabled exactly when the tool's program exists.
    virtual void OnUpdateUI(CCmdUI* pCmdUI);
    using PelcDynamicToolBar::OnCommand;
    virtual void OnCommand(UINT nID);
    // The record's status message; null for an index without a record.
    virtual const char* GetMessageString(int nIndex);
    // The record's tip; empty for an index without a record.
    virtual PelnString GetToolTipText(int nIndex);
    // Copies the tip into pBuf (at most nLen - 1 characters and a zero); FALSE,
    // with an empty text, for an index without a record.
    virtual BOOL GetToolTipText(int nIndex, char* pBuf, UINT nLen);

    // Called on the user-interface thread when a launch of pInfo failed: the
    // program could not be started (nError is WinExec's answer, below 32) or
    // the OLE item could not be made (nError is the OLE status). Does nothing
    // in this class; an application overrides it to show the failure.
    virtual void OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError);

    // Runs the command line on a new worker thread; FALSE in every case.
    BOOL ExecLaunchApp(const char* lpszCmdLine);
    BOOL OleLaunchApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc);
    // Finds or makes the tool's item and makes sure its server runs.
    PelctPaletteItem* GetOleApp(PelcToolAppInfo* pInfo, COleServerDoc* pDoc);
    // Reads the tool registered under hRoot\lpszKey and adds its record.
    BOOL GetAppInfo(HKEY hRoot, char* lpszKey);

    void AllowBlankIcon(BOOL bAllow) { m_bAllowBlankIcon = bAllow; }
    BOOL BlankIconsAllowed() const { return m_bAllowBlankIcon; }

    // With TRUE, the button of a tool whose program no longer exists is shown
    // disabled (looked at on every idle update); FALSE, the default, leaves
    // every button enabled.
    void DisableMissingTools(BOOL bDisable) { m_bDisableMissingTools = bDisable; }
    BOOL MissingToolsDisabled() const { return m_bDisableMissingTools; }

    UINT GetFirstID() const { return m_nFirstID; }
    void SetFirstID(UINT nID) { m_nFirstID = nID; }
    BOOL InRange(UINT nID);
    int IndexOfID(UINT nID) { return static_cast<int>(nID - m_nFirstID); }
    PelcToolAppInfo* GetInfo(int nIndex) const;

    LRESULT OnSetMessageString(UINT nID, LPARAM lParam);
    BOOL OnToolTipTextNotify(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

protected:
    BOOL AddAppInfo(PelcToolAppInfo* pInfo);
    static BOOL GetRegExe(HKEY hKey, CString* pExe);
    static BOOL GetDefIcon(const PelnString& clsid, CString* pIcon);
    static BOOL GetExecLevel(HKEY hKey, PelcToolExecLevel* pLevel);
    static BOOL DecodeExecLevel(const CString& str, PelcToolExecLevel* pLevel);

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnLaunchResult(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    UINT m_nFirstID;
    PelctPaletteFrame* m_pFrame;
    CObArray m_arrApps;
    CObArray m_arrOleItems;
    COleServerDoc* m_pServerDoc;
    BOOL m_bAlwaysLoadOle;
    BOOL m_bAllowBlankIcon;

private:
    // The grid of the buttons: nPerRow in a row, the rows from m_nTopRow on
    // shown and the others hidden.
    void ShowRows(int nPerRow);
    void PlaceScrollBar();
    int m_nPerRow = 0;
    int m_nRows = 0;
    int m_nVisibleRows = 0;
    int m_nTopRow = 0;
    HWND m_hWndScroll = nullptr;

    PelcToolAppInfo* m_pLaunchInfo = nullptr;  // the record of the exec launch being started
    SCODE m_scLastLoad = S_OK;                 // why the latest OLE item could not be made
    BOOL m_bDisableMissingTools = FALSE;
};

namespace pelct {
// The command line that WinExec is given for a stored tool path. The program
// is what stands between leading quotes, with the rest as its parameters, or
// else the whole text: an unquoted path with a space is quoted whole, so that
// no program at a shorter path (a folder's name cut at its space) can run in
// its place. Parameters go with a quoted program only.
PELC_API PelnString SafeCommandLine(const char* lpszCmdLine);
// Whether the program of a stored tool path exists: the text between leading
// quotes or the whole text (as given or with ".exe"), or, for a bare program
// name, a program of that name on the search path.
PELC_API BOOL ProgramExists(const char* lpszCmdLine);
}  // namespace pelct
