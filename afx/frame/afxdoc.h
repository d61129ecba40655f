// CDocument and CView: a document with the list of the views that show it.
#pragma once
#include "afx/core/afxcoll.h"
#include "afx/core/afxstr.h"
#include "afx/win/afxwin.h"

class CView;

class PELCAFX_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    // construction
    CDocument();
    // The views still attached are detached (they stay, without a document).
    ~CDocument() override;

    // attributes
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // views
    // The position of the first view, null when the document has none.
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    // The view at rPosition; rPosition moves to the next one (null after the last).
    CView* GetNextView(POSITION& rPosition) const;
    // Attaches pView (which must not show another document); a view already
    // attached is not added twice.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Calls OnUpdate of every view except pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // overridables
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    // Called after a view was attached or detached.
    virtual void OnChangedViewList() {}

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;
};

// A child window that shows a document. It is made with new and deletes itself
// when its window is gone; it leaves its document then.
class PELCAFX_API CView : public CWnd {
    DECLARE_DYNCREATE(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // overridables
    // Paints the view; this class paints nothing.
    virtual void OnDraw(CDC* pDC);
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

protected:
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
