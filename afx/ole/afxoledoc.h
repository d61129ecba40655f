// CDocItem, COleDocument and COleServerDoc: documents that hold OLE items.
#pragma once
#include "afx/frame/afxdoc.h"
#include "afx/ole/afxole.h"

class COleDocument;
class COleClientItem;

// An item kept in an OLE document's list. It leaves its document when destroyed.
class PELCAFX_API CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)
public:
    ~CDocItem() override;
    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    CDocItem();

private:
    friend class COleDocument;
    COleDocument* m_pDocument = nullptr;
};

// A document that owns a list of items: the items still listed are deleted
// with the document (DeleteContents does the same).
class PELCAFX_API COleDocument : public CDocument {
    DECLARE_DYNCREATE(COleDocument)
public:
    COleDocument();
    ~COleDocument() override;

    // An item joins one document at a time: adding it here takes it out of
    // the document that held it before.
    virtual void AddItem(CDocItem* pItem);
    virtual void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const { return m_docItemList.GetHeadPosition(); }
    // The item at rPosition; rPosition moves on (null after the last).
    CDocItem* GetNextItem(POSITION& rPosition) const;
    // The next client item from rPosition on, skipping other items; null when none is left.
    COleClientItem* GetNextClientItem(POSITION& rPosition) const;
    INT_PTR GetItemCount() const { return m_docItemList.GetCount(); }

    void DeleteContents() override;

protected:
    CPtrList m_docItemList;
};

// The document of an application that serves OLE objects; containers of the
// library are given one to hold the items they open.
class PELCAFX_API COleServerDoc : public COleDocument {
    DECLARE_DYNCREATE(COleServerDoc)
public:
    COleServerDoc();
    ~COleServerDoc() override;
};
