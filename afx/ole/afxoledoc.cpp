// CDocItem, COleDocument and COleServerDoc: documents that hold OLE items.
#include "afx/ole/afxoledoc.h"
#include "afx/ole/afxolecli.h"

// Keeps documents and their items linked from both ends: the list entry and the item's m_pDocument
// change together in AddItem and RemoveItem. The document owns what is listed, while an item that
// is destroyed first takes itself off the list. Removing an item only unlinks it, and ownership
// passes to the caller.
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)

CDocItem::CDocItem() = default;

CDocItem::~CDocItem()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
}

IMPLEMENT_DYNCREATE(COleDocument, CDocument)

COleDocument::COleDocument() = default;

// Runs while the list member still exists; a derived class's override can no longer be reached
// from here.
COleDocument::~COleDocument() { COleDocument::DeleteContents(); }

void COleDocument::AddItem(CDocItem* pItem)
{
    if (pItem == nullptr || pItem->m_pDocument == this)
        return;
    // Unlinked from the old document first, or two documents would each delete the item.
    if (pItem->m_pDocument != nullptr)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem)
{
    if (pItem == nullptr || pItem->m_pDocument != this)
        return;
    POSITION pos = m_docItemList.Find(pItem);
    if (pos != nullptr)
        m_docItemList.RemoveAt(pos);
    pItem->m_pDocument = nullptr;
}

CDocItem* COleDocument::GetNextItem(POSITION& rPosition) const
{
    if (rPosition == nullptr)
        return nullptr;
    return static_cast<CDocItem*>(m_docItemList.GetNext(rPosition));
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& rPosition) const
{
    while (rPosition != nullptr) {
        // rPosition has moved past the item before its type is tested, so the next call goes on
        // behind the returned item.
        CDocItem* pItem = GetNextItem(rPosition);
        if (pItem->IsKindOf(RUNTIME_CLASS(COleClientItem)))
            return static_cast<COleClientItem*>(pItem);
    }
    return nullptr;
}

void COleDocument::DeleteContents()
{
    // Each item leaves the list in its destructor; take it out first so that
    // an item whose destructor does something else still cannot loop here.
    while (!m_docItemList.IsEmpty()) {
        auto* pItem = static_cast<CDocItem*>(m_docItemList.RemoveHead());
        // With the back pointer null, the item's destructor does not call RemoveItem on this
        // document.
        pItem->m_pDocument = nullptr;
        delete pItem;
    }
}

IMPLEMENT_DYNCREATE(COleServerDoc, COleDocument)

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc() = default;
