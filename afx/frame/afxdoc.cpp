// CDocument and CView: a document with the list of the views that show it.
#include "afx/frame/afxdoc.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxgdi.h"

// Keeps documents and their views linked from both ends: the document's list holds the view, and
// the view's m_pDocument points back. AddView and RemoveView change both ends before
// OnChangedViewList runs, and whichever object dies first unlinks itself. UpdateAllViews walks the
// list, and by default each view invalidates itself and repaints through OnPaint and OnDraw.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Clearing the back pointer keeps a view that outlives the document from calling RemoveView on
    // it in its own destructor.
    while (!m_viewList.IsEmpty()) {
        auto* pView = static_cast<CView*>(m_viewList.RemoveHead());
        pView->m_pDocument = nullptr;
    }
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    if (rPosition == nullptr)
        return nullptr;
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr)
        return;
    if (pView->m_pDocument == this)
        return;
    if (pView->m_pDocument != nullptr) {
        QuoTrace("WARNING: CDocument::AddView: the view shows another document\n");
        return;
    }
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (pView == nullptr || pView->m_pDocument != this)
        return;
    POSITION pos = m_viewList.Find(pView);
    if (pos != nullptr)
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // GetNextView advances pos before OnUpdate runs, so a view that detaches itself there does
        // not break the walk.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_bModified = FALSE;
    return TRUE;
}

IMPLEMENT_DYNCREATE(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

void CView::OnDraw(CDC*) {}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}
