// COleClientItem: an embedded OLE object in a container document, over the
// system's OLE (OleCreate with the default handler), with a client site and an
// advise sink of its own.
#pragma once
#include "afx/frame/afxdoc.h"
#include "afx/ole/afxole.h"
#include "afx/ole/afxoledoc.h"

// What OnChange is told.
enum OLE_NOTIFICATION {
    OLE_CHANGED = 0,         // the object's presentation changed (dwParam: the aspect)
    OLE_SAVED = 1,           // the server saved the object
    OLE_CLOSED = 2,          // the server closed the object
    OLE_RENAMED = 3,         // the object's moniker changed
    OLE_CHANGED_STATE = 4,   // the item's state changed (dwParam: the new ItemState)
    OLE_CHANGED_ASPECT = 5,  // the drawing aspect changed
};

class COleClientItemSite;

class PELCAFX_API COleClientItem : public CDocItem {
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // construction
    // The item joins pContainerDoc when one is given.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    // Releases the object without saving it and leaves the document.
    ~COleClientItem() override;

    // Creates a new object of class clsid with a storage of its own in memory
    // (OleCreate, which starts a local server). With render OLERENDER_FORMAT or
    // OLERENDER_DRAW, cfFormat or lpFormatEtc says what the cache keeps (none:
    // the handler's default). FALSE when no object was made (GetLastStatus
    // tells why); the item is then empty.
    BOOL CreateNewItem(REFCLSID clsid, OLERENDER render = OLERENDER_DRAW, CLIPFORMAT cfFormat = 0,
                       LPFORMATETC lpFormatEtc = nullptr);

    // attributes
    LPOLEOBJECT GetOleObject() const { return m_lpObject; }
    UINT GetItemState() const { return m_nItemState; }
    BOOL IsOpen() const { return m_nItemState == openState; }
    // Whether the object's server runs (OleIsRunning); FALSE for an empty item.
    BOOL IsRunning() const;
    SCODE GetLastStatus() const { return m_scLast; }
    COleDocument* GetDocument() const { return CDocItem::GetDocument(); }

    // operations
    // Makes sure the server runs (OleRun); throws a COleException when it cannot.
    void Run();
    // Asks the object to do verb nVerb (OLEIVERB_OPEN opens it in its own
    // window), with pView's window as the parent (none without a view). FALSE
    // when the item is empty or the verb failed.
    BOOL DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg = nullptr);
    // Asks the server to close the object; the item keeps it, loaded.
    void Close(OLECLOSE dwCloseOption = OLECLOSE_SAVEIFDIRTY);
    // Closes and lets go of the object and its storage; the item becomes empty.
    virtual void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);
    // Releases the object, leaves the document and, with bAutoDelete, deletes
    // the item: nothing of it may be touched afterwards.
    void Delete(BOOL bAutoDelete = TRUE);

    // overridables
    // A notification of the object's server. They arrive through the thread's
    // message queue after the server's call has returned, so a handler may
    // delete the item or call the server again. This class marks the document
    // modified on OLE_CHANGED and OLE_SAVED.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);

    LPOLEOBJECT m_lpObject = nullptr;
    LPSTORAGE m_lpStorage = nullptr;
    LPLOCKBYTES m_lpLockBytes = nullptr;

protected:
    UINT m_nItemState = emptyState;
    SCODE m_scLast = S_OK;
    DWORD m_dwConnection = 0;

private:
    friend class COleClientItemSite;
    COleClientItemSite* m_pSite = nullptr;
    BOOL FinishCreate(HRESULT hr);
};
