// COleClientItem: an embedded OLE object in a container document, with a
// client site and an advise sink of its own.
#include "afx/ole/afxolecli.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxapp.h"

#include <cstring>
#include <string>

// The item's client site and advise sink in one reference-counted object. The
// handler and the server hold it, possibly after the item has gone: the item
// detaches it then, and a detached site answers everything without touching
// the item.
class COleClientItemSite final : public IOleClientSite, public IAdviseSink {
public:
    explicit COleClientItemSite(COleClientItem* pItem) : m_pItem(pItem) {}

    COleClientItem* Item() const { return m_pItem; }
    // Called by the item when it lets go of its object: no call reaches the
    // item afterwards, and the server's remote references are cut.
    void Detach()
    {
        // Cleared before the disconnect, so that a call coming in while the references are cut
        // already finds no item.
        m_pItem = nullptr;
        ::CoDisconnectObject(static_cast<IOleClientSite*>(this), 0);
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        // Copied out first: the system's stubs may pass an identifier that
        // stands unaligned in a marshalled buffer.
        IID iid;
        std::memcpy(&iid, &riid, sizeof iid);
        // Both base interfaces derive from IUnknown. IID_IUnknown must give the same pointer each
        // time, as COM compares objects by it, so it is tied to the IOleClientSite side.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
            *ppv = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(iid, IID_IAdviseSink))
            *ppv = static_cast<IAdviseSink*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The new count is kept in a local because m_cRef is gone once the object has deleted
        // itself.
        LONG n = InterlockedDecrement(&m_cRef);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override
    {
        // Saves the object into the item's own storage at the server's request. Without an item,
        // an object or a storage there is nothing to save.
        COleClientItem* pItem = m_pItem;
        if (pItem == nullptr || pItem->m_lpObject == nullptr || pItem->m_lpStorage == nullptr)
            return E_UNEXPECTED;
        IPersistStorage* pPersist = nullptr;
        HRESULT hr = pItem->m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&pPersist));
        if (FAILED(hr))
            return hr;
        // TRUE says that the target is the storage the object was loaded from, so this is a plain
        // save and not a copy to another place.
        hr = ::OleSave(pPersist, pItem->m_lpStorage, TRUE);
        // Ends the no-scribble state that the save put the object in. It is needed after a failed
        // save too, or the object could not write to its storage again.
        pPersist->SaveCompleted(nullptr);
        pPersist->Release();
        if (SUCCEEDED(hr))
            Post(OLE_SAVED, 0);
        return hr;
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        // The out pointer is cleared even on refusal, as COM callers may look at it without
        // checking the result.
        if (ppmk)
            *ppmk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override
    {
        if (ppContainer)
            *ppContainer = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL fShow) override
    {
        if (m_pItem == nullptr)
            return S_OK;
        UINT state = fShow ? COleClientItem::openState : COleClientItem::loadedState;
        // An unchanged state queues nothing. An empty item stays empty: a server that shows its
        // window during OleCreate does not alter the state, which FinishCreate sets once the
        // object is accepted.
        if (m_pItem->m_nItemState != state && m_pItem->m_nItemState != COleClientItem::emptyState) {
            m_pItem->m_nItemState = state;
            Post(OLE_CHANGED_STATE, state);
        }
        return S_OK;
    }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IAdviseSink: the server's calls wait until these return, so they only
    // note the change and queue the notification.
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    STDMETHODIMP_(void) OnViewChange(DWORD dwAspect, LONG) override { Post(OLE_CHANGED, dwAspect); }
    STDMETHODIMP_(void) OnRename(IMoniker*) override { Post(OLE_RENAMED, 0); }
    STDMETHODIMP_(void) OnSave() override { Post(OLE_SAVED, 0); }
    STDMETHODIMP_(void) OnClose() override
    {
        if (m_pItem == nullptr)
            return;
        // The state changes at once, while OnChange hears of it later from the queue. A following
        // OnShowWindow(FALSE) finds loadedState already set and queues no OLE_CHANGED_STATE.
        if (m_pItem->m_nItemState != COleClientItem::emptyState)
            m_pItem->m_nItemState = COleClientItem::loadedState;
        Post(OLE_CLOSED, 0);
    }

    // Delivers a notification queued by Post.
    static LRESULT CALLBACK NotifyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Private, so that the object can only end through Release, never on the stack or by an
    // outside delete.
    ~COleClientItemSite() = default;

    void Post(OLE_NOTIFICATION nCode, DWORD dwParam);

    // The initial reference belongs to the item, which gives it up in COleClientItem::Release.
    LONG m_cRef = 1;
    // Not counted; null after Detach, so each use has to test it first.
    COleClientItem* m_pItem;
};

namespace {

constexpr UINT kNotifyBase = WM_APP + 0x100;  // + the OLE_NOTIFICATION code
constexpr const char kNotifyClass[] = "PelcAfxOleNotify";

// The calling thread's window that OLE notifications are posted to.
HWND NotifyWindow()
{
    // One window per thread, because a posted message is handled by the thread that created its
    // window. IsWindow makes a new one if the old handle no longer names a window.
    static thread_local HWND s_hWnd = nullptr;
    if (s_hWnd != nullptr && ::IsWindow(s_hWnd))
        return s_hWnd;
    HINSTANCE hInst = AfxThisModule();
    WNDCLASSA wc = {};
    // The class is shared by the module's threads: the first to get here registers it, later ones
    // find it.
    if (!::GetClassInfoA(hInst, kNotifyClass, &wc)) {
        wc.lpfnWndProc = &COleClientItemSite::NotifyProc;
        wc.hInstance = hInst;
        wc.lpszClassName = kNotifyClass;
        ::RegisterClassA(&wc);
    }
    // A message-only window: it is never shown and receives no broadcasts, but it needs the thread
    // to pump messages for notifications to arrive.
    s_hWnd = ::CreateWindowExA(0, kNotifyClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInst, nullptr);
    return s_hWnd;
}

}  // namespace

// Queues a notification instead of calling OnChange, so that the server's call can return first.
// The code travels in the message number: OLE_CLOSED is 2 and goes out as kNotifyBase + 2, from
// which NotifyProc subtracts the base again.
void COleClientItemSite::Post(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    if (m_pItem == nullptr)
        return;
    HWND hWnd = NotifyWindow();
    AddRef();  // the queued message holds the site
    // The null test matters: PostMessage with a null window would put the message in the thread's
    // queue, where it reaches no window procedure and the reference would stay taken. On failure
    // the reference is given back and the notification is dropped.
    if (hWnd == nullptr || !::PostMessageA(hWnd, kNotifyBase + nCode, reinterpret_cast<WPARAM>(this), dwParam)) {
        QuoTrace("WARNING: COleClientItem: a notification (%d) could not be queued\n", static_cast<int>(nCode));
        Release();
    }
}

LRESULT CALLBACK COleClientItemSite::NotifyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages outside the range, such as those sent during window creation, need the default
    // handling. The upper bound is the last OLE_NOTIFICATION code, so a code added after it must
    // move this bound as well.
    if (message < kNotifyBase || message > kNotifyBase + OLE_CHANGED_ASPECT)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    auto* pSite = reinterpret_cast<COleClientItemSite*>(wParam);
    // The item is looked up at delivery, not when the message was posted. If it has released its
    // object in between, the pointer is null and the notification is swallowed.
    if (COleClientItem* pItem = pSite->m_pItem)
        pItem->OnChange(static_cast<OLE_NOTIFICATION>(message - kNotifyBase), static_cast<DWORD>(lParam));
    pSite->Release();  // the item may be gone here; the site is not
    return 0;
}

IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc != nullptr)
        pContainerDoc->AddItem(this);
}

// Only this class's Release can run here, as derived parts are already destroyed. The CDocItem
// destructor then takes the item off its document's list.
COleClientItem::~COleClientItem() { COleClientItem::Release(OLECLOSE_NOSAVE); }

BOOL COleClientItem::CreateNewItem(REFCLSID clsid, OLERENDER render, CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpObject != nullptr) {
        QuoTrace("WARNING: COleClientItem::CreateNewItem: the item already holds an object\n");
        m_scLast = E_UNEXPECTED;
        return FALSE;
    }
    // The storage lives in a growing global memory block; TRUE frees that block with the last
    // reference to the lock bytes.
    HRESULT hr = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &m_lpLockBytes);
    if (SUCCEEDED(hr))
        hr = ::StgCreateDocfileOnILockBytes(m_lpLockBytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0,
                                            &m_lpStorage);
    if (FAILED(hr))
        return FinishCreate(hr);

    // Declared at function level because lpFormatEtc may point to it until OleCreate returns.
    FORMATETC formatEtc = {};
    // A format passed in lpFormatEtc wins over cfFormat. The medium must suit the format:
    // CF_BITMAP is a GDI handle, for example, while CF_DIB falls through to global memory.
    if (lpFormatEtc == nullptr && cfFormat != 0) {
        formatEtc.cfFormat = cfFormat;
        formatEtc.dwAspect = DVASPECT_CONTENT;
        formatEtc.lindex = -1;
        formatEtc.tymed = cfFormat == CF_METAFILEPICT ? TYMED_MFPICT
                          : cfFormat == CF_ENHMETAFILE ? TYMED_ENHMF
                          : cfFormat == CF_BITMAP      ? TYMED_GDI
                                                       : TYMED_HGLOBAL;
        lpFormatEtc = &formatEtc;
    }
    // The site must exist before OleCreate, which hands it to the new object.
    m_pSite = new COleClientItemSite(this);
    hr = ::OleCreate(clsid, IID_IOleObject, static_cast<DWORD>(render), lpFormatEtc,
                     static_cast<IOleClientSite*>(m_pSite), m_lpStorage, reinterpret_cast<void**>(&m_lpObject));
    return FinishCreate(hr);
}

// Common end of creation for success and failure. On failure it releases whatever was made so far,
// storage and site included, so the item can be used for another CreateNewItem.
BOOL COleClientItem::FinishCreate(HRESULT hr)
{
    m_scLast = hr;
    if (FAILED(hr) || m_lpObject == nullptr) {
        // A success code without an object would make GetLastStatus report success for a failed
        // creation. Release leaves m_scLast alone, so the reason survives it.
        if (SUCCEEDED(hr))
            m_scLast = E_FAIL;
        Release(OLECLOSE_NOSAVE);
        return FALSE;
    }
    // Two registrations feed the same sink: this one brings renames, saves and closes, the view's
    // SetAdvise below brings changes of the picture.
    m_lpObject->Advise(static_cast<IAdviseSink*>(m_pSite), &m_dwConnection);
    IViewObject* pView = nullptr;
    if (SUCCEEDED(m_lpObject->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&pView)))) {
        pView->SetAdvise(DVASPECT_CONTENT, 0, static_cast<IAdviseSink*>(m_pSite));
        pView->Release();
    }
    ::OleSetContainedObject(m_lpObject, TRUE);
    CWinApp* pApp = AfxGetApp();
    std::wstring app = L"Container", doc;
    auto widen = [](const char* s) {
        std::wstring w;
        // The length -1 makes the count include the terminating null: "Doc" gives 4, is converted
        // into 4 characters and cut back to 3. An empty text gives 1 and a failure 0, and both
        // yield an empty string.
        int n = ::MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
        if (n > 1) {
            w.resize(static_cast<size_t>(n));
            ::MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
            w.resize(static_cast<size_t>(n - 1));
        }
        return w;
    };
    if (pApp != nullptr && pApp->m_pszAppName != nullptr && *pApp->m_pszAppName)
        app = widen(pApp->m_pszAppName);
    if (GetDocument() != nullptr)
        doc = widen(GetDocument()->GetTitle());
    m_lpObject->SetHostNames(app.c_str(), doc.empty() ? nullptr : doc.c_str());
    m_nItemState = loadedState;
    return TRUE;
}

BOOL COleClientItem::IsRunning() const { return m_lpObject != nullptr && ::OleIsRunning(m_lpObject); }

void COleClientItem::Run()
{
    if (m_lpObject == nullptr) {
        QuoTrace("WARNING: COleClientItem::Run: the item holds no object\n");
        AfxThrowOleException(E_UNEXPECTED);
    }
    // A running object is left as it is, and m_scLast keeps its earlier value.
    if (::OleIsRunning(m_lpObject))
        return;
    HRESULT hr = ::OleRun(m_lpObject);
    m_scLast = hr;
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg)
{
    if (m_lpObject == nullptr) {
        m_scLast = E_UNEXPECTED;
        return FALSE;
    }
    HWND hWndParent = nullptr;
    RECT rect = {};
    // A view whose window does not exist counts as no view: the parent is null and the rectangle
    // empty.
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr) {
        hWndParent = pView->GetSafeHwnd();
        ::GetClientRect(hWndParent, &rect);
    }
    HRESULT hr = m_lpObject->DoVerb(nVerb, lpMsg, static_cast<IOleClientSite*>(m_pSite), -1, hWndParent, &rect);
    m_scLast = hr;
    // Success codes other than S_OK count as done too; GetLastStatus tells them apart.
    return SUCCEEDED(hr);
}

// Does not set the state itself: the server's OnClose call on the site does that. On an empty item
// nothing happens and the last status stays.
void COleClientItem::Close(OLECLOSE dwCloseOption)
{
    if (m_lpObject != nullptr)
        m_scLast = m_lpObject->Close(static_cast<DWORD>(dwCloseOption));
}

void COleClientItem::Release(OLECLOSE dwCloseOption)
{
    if (LPOLEOBJECT pObject = m_lpObject) {
        // Cleared first, so that a nested Release during the calls below does not close the same
        // object twice.
        m_lpObject = nullptr;
        // Both advises end before Close. The client site is still attached, so a hidden window may
        // still queue OLE_CHANGED_STATE, but Detach below empties the site before the message is
        // delivered.
        if (m_dwConnection != 0)
            pObject->Unadvise(m_dwConnection);
        m_dwConnection = 0;
        IViewObject* pView = nullptr;
        if (SUCCEEDED(pObject->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&pView)))) {
            pView->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
            pView->Release();
        }
        pObject->Close(static_cast<DWORD>(dwCloseOption));
        pObject->Release();
    }
    if (m_pSite != nullptr) {
        m_pSite->Detach();
        m_pSite->Release();
        m_pSite = nullptr;
    }
    // The storage goes after the object that uses it, and the lock bytes go after the storage
    // built on them.
    if (m_lpStorage != nullptr) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    if (m_lpLockBytes != nullptr) {
        m_lpLockBytes->Release();
        m_lpLockBytes = nullptr;
    }
    m_nItemState = emptyState;
}

void COleClientItem::Delete(BOOL bAutoDelete)
{
    Release(OLECLOSE_NOSAVE);
    // Leaving the list clears the back pointer, so the destructor does not remove the item a
    // second time. With bAutoDelete FALSE the caller keeps an empty item outside any document.
    if (COleDocument* pDoc = GetDocument())
        pDoc->RemoveItem(this);
    if (bAutoDelete)
        delete this;
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD)
{
    // The other codes do not alter what the document would store, so they leave its modified flag
    // alone.
    if ((nCode == OLE_CHANGED || nCode == OLE_SAVED) && GetDocument() != nullptr)
        GetDocument()->SetModifiedFlag();
}
