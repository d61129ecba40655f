// PelcSQLPanel: a collapsible panel showing SQL text read-only below a window's client area.
#pragma once
#include "afx/core/afxobj.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/pelcapi.h"

// Init lays a gray frame, a caption and a read-only multi-line text control
// out just below the parent's client area as it stands then, hidden. Show
// shows and hides them; with resizing on, showing grows the parent's window
// by the panel's height (12 pixels a line plus 24) and hiding gives it back
// its former height. With the DPI scaling on, the sizes are those at the
// parent's DPI, and at a DPI other than 96 a line and the caption are never
// smaller than the parent's font needs.
class PELC_API PelcSQLPanel : public CObject {
public:
    PelcSQLPanel();
    ~PelcSQLPanel() override;

    // Makes the controls in pParent (a window). Init may be called again: the
    // panel is hidden first (giving a resized parent its height back) and the
    // old controls are destroyed before the new ones are made, so a new line
    // count or a new parent takes effect. TRUE in every case; a pParent that
    // is not a window is asserted and changes nothing.
    BOOL Init(CWnd* pParent, BOOL bResizeParent);
    // The height of the text control in lines, for the next Init.
    void SetNumLines(UINT nLines);
    // Shows or hides the panel; TRUE in every case. Before Init it is asserted
    // and does nothing.
    BOOL Show(BOOL bShow);
    BOOL IsShowing() const { return m_bShowing; }
    // Keeps the text with its line breaks made "\r\n"; it is displayed at once
    // when the panel is shown, else at the next Show(TRUE).
    void SetSQLText(const PelnString& strSQL);
    // Sets the caption's text once the caption exists.
    void SetPanelText(const PelnString& strText);

protected:
    // Whether the panel's controls exist (they die with their parent).
    BOOL HasControls() const;
    void DestroyControls();

    CWnd* m_pParent = nullptr;
    PelnString m_strSQL;
    BOOL m_bShowing = FALSE;
    BOOL m_bResizeParent = FALSE;
    UINT m_nLines = 5;
    int m_nSavedHeight = 0;
    CStatic m_frame;
    CStatic m_caption;
    CEdit m_edit;
};
