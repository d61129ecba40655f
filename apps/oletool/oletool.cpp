// A small OLE local server: the sample OLE tool of the palette's tests and the
// console. Started by OLE with "-Embedding", it registers a class factory for
// its class and serves objects that a container embeds with OleCreate and
// opens with DoVerb(OLEIVERB_OPEN): each object opens a window of its own, and
// when the user closes that window the object tells its container (the
// container's item is closed) and lets go of everything it holds. An object
// whose container ended without closing it is closed the same way, and the
// server ends a few seconds after its last object and lock are gone.
//
// Command line: [/clsid:{class identifier}] [-Embedding]. The class identifier
// defaults to the sample's own, so that tests can register a class of their
// own for each run; a window's title then ends with it. Without -Embedding the program opens one window of its own
// and ends when it is closed.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// {5F0B7C3A-2D8E-4C61-9A57-3E1B0C4D7A21}
const CLSID kDefaultClsid = {0x5f0b7c3a, 0x2d8e, 0x4c61, {0x9a, 0x57, 0x3e, 0x1b, 0x0c, 0x4d, 0x7a, 0x21}};

const char kWindowClass[] = "PelcOleToolWindow";
const char kTitle[] = "PELC OLE sample tool";

CLSID g_clsid = kDefaultClsid;
std::string g_titleSuffix;  // " {class identifier}" when one was given
bool g_embedding = false;
LONG g_cObjects = 0;
LONG g_cLocks = 0;
int g_nNextObject = 1;
DWORD g_dwRegister = 0;

// With its last object and lock gone the server stays a little while before it
// takes its class off the system's list and ends: a container that asks for a
// new object right after closing the last one (Wine hands out the old server's
// registration for a moment after it was revoked) then finds it still serving.
// The count runs on the main thread's own timer: the last release may come on
// another thread, whose timers end with it.
constexpr UINT kTickMs = 1000;
constexpr int kIdleTicks = 3;
// Past this many idle ticks the server is stuck in a call to a container that
// is gone: with no object and no lock there is nothing to lose by ending.
constexpr int kStuckTicks = kIdleTicks + 5;
bool g_served = false;  // an object was made or the server locked
int g_idleTicks = 0;

// An answer that says the container is gone (its process ended, or it let go
// of its connections without a word).
bool ContainerGone(HRESULT hr)
{
    switch (hr) {
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
    case HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE):
        return true;
    default:
        return false;
    }
}

void CountIdleTime()
{
    if (!g_embedding || !g_served || g_cObjects != 0 || g_cLocks != 0) {
        g_idleTicks = 0;
        return;
    }
    ++g_idleTicks;
    if (g_idleTicks == kIdleTicks) {
        if (g_dwRegister) {
            CoRevokeClassObject(g_dwRegister);
            g_dwRegister = 0;
        }
        PostQuitMessage(0);
    } else if (g_idleTicks >= kStuckTicks) {
        ExitProcess(0);
    }
}

// A reference given back out of line: the compiler cannot then follow the
// count into the object's deletion and take a later use for one after it.
__attribute__((noinline)) void LetGo(IUnknown* pUnknown) { pUnknown->Release(); }

class ToolObject final : public IOleObject, public IPersistStorage, public IDataObject {
public:
    ToolObject() : m_nNumber(g_nNextObject++)
    {
        ++g_cObjects;
        g_served = true;
        Live().push_back(this);
    }

    // An object whose container has gone (it ended with the object open and
    // never closed or released it) is closed as its user would close it.
    static void WatchContainers()
    {
        static bool watching = false;
        if (watching)
            return;  // a call below is still on its way
        watching = true;
        // Each object is held through the calls, which may let the container's
        // own calls (a release among them) in while they wait.
        const std::vector<ToolObject*> objects = Live();
        for (ToolObject* pObject : objects)
            pObject->AddRef();
        for (ToolObject* pObject : objects) {
            if (pObject->m_bClosed || pObject->m_pSite == nullptr)
                continue;
            IOleContainer* pContainer = nullptr;
            const HRESULT hr = pObject->m_pSite->GetContainer(&pContainer);
            if (pContainer != nullptr)
                pContainer->Release();
            if (ContainerGone(hr))
                pObject->Shutdown();
        }
        for (ToolObject* pObject : objects)
            LetGo(static_cast<IOleObject*>(pObject));
        watching = false;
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
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IPersistStorage) || IsEqualIID(iid, IID_IPersist))
            *ppv = static_cast<IPersistStorage*>(this);
        else if (IsEqualIID(iid, IID_IDataObject))
            *ppv = static_cast<IDataObject*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_cRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = --m_cRef;
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pSite) override
    {
        if (pSite)
            pSite->AddRef();
        if (m_pSite)
            m_pSite->Release();
        m_pSite = pSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppSite) override
    {
        if (!ppSite)
            return E_POINTER;
        *ppSite = m_pSite;
        if (m_pSite)
            m_pSite->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        Shutdown();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        if (ppmk)
            *ppmk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppData) override
    {
        if (ppData)
            *ppData = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        if (m_bClosed)
            return E_UNEXPECTED;
        switch (iVerb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_OPEN:
            return Open();
        case OLEIVERB_HIDE:
            if (m_hWnd)
                ShowWindow(m_hWnd, SW_HIDE);
            if (m_pSite)
                m_pSite->OnShowWindow(FALSE);
            return S_OK;
        default:
            return OLEOBJ_S_INVALIDVERB;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnum) override
    {
        if (ppEnum)
            *ppEnum = nullptr;
        return OLE_S_USEREG;
    }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override
    {
        if (!pClsid)
            return E_POINTER;
        *pClsid = g_clsid;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* ppsz) override
    {
        if (ppsz)
            *ppsz = nullptr;
        return OLE_S_USEREG;
    }
    STDMETHODIMP SetExtent(DWORD, SIZEL* pSize) override
    {
        if (!pSize)
            return E_POINTER;
        m_extent = *pSize;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* pSize) override
    {
        if (!pSize)
            return E_POINTER;
        *pSize = m_extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink* pSink, DWORD* pdw) override
    {
        if (!m_pOleAdvise && FAILED(CreateOleAdviseHolder(&m_pOleAdvise)))
            return E_OUTOFMEMORY;
        return m_pOleAdvise->Advise(pSink, pdw);
    }
    STDMETHODIMP Unadvise(DWORD dw) override { return m_pOleAdvise ? m_pOleAdvise->Unadvise(dw) : OLE_E_NOCONNECTION; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppEnum) override
    {
        if (ppEnum)
            *ppEnum = nullptr;
        return m_pOleAdvise ? m_pOleAdvise->EnumAdvise(ppEnum) : E_FAIL;
    }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdw) override
    {
        if (pdw)
            *pdw = 0;
        return OLE_S_USEREG;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* pClsid) override { return GetUserClassID(pClsid); }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew(IStorage* pStg) override { return KeepStorage(pStg); }
    STDMETHODIMP Load(IStorage* pStg) override { return KeepStorage(pStg); }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage* pStg) override { return pStg ? KeepStorage(pStg) : S_OK; }
    STDMETHODIMP HandsOffStorage() override { return KeepStorage(nullptr); }

    // IDataObject: the object offers no data of its own; the container only opens it.
    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM*) override { return DATA_E_FORMATETC; }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DATA_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return DATA_E_FORMATETC; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut)
            pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** ppEnum) override
    {
        if (ppEnum)
            *ppEnum = nullptr;
        return OLE_S_USEREG;
    }
    STDMETHODIMP DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pSink, DWORD* pdw) override
    {
        if (!m_pDataAdvise && FAILED(CreateDataAdviseHolder(&m_pDataAdvise)))
            return E_OUTOFMEMORY;
        return m_pDataAdvise->Advise(static_cast<IDataObject*>(this), pFormat, advf, pSink, pdw);
    }
    STDMETHODIMP DUnadvise(DWORD dw) override { return m_pDataAdvise ? m_pDataAdvise->Unadvise(dw) : OLE_E_NOCONNECTION; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** ppEnum) override
    {
        if (ppEnum)
            *ppEnum = nullptr;
        return m_pDataAdvise ? m_pDataAdvise->EnumAdvise(ppEnum) : E_FAIL;
    }

    // The user closed the object's window.
    void UserClosed()
    {
        m_hWnd = nullptr;  // the window is being destroyed by the system
        Shutdown();
    }

private:
    ~ToolObject()
    {
        --g_cObjects;
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    static std::vector<ToolObject*>& Live()
    {
        static std::vector<ToolObject*> objects;
        return objects;
    }

    HRESULT KeepStorage(IStorage* pStg)
    {
        if (pStg)
            pStg->AddRef();
        if (m_pStorage)
            m_pStorage->Release();
        m_pStorage = pStg;
        return S_OK;
    }

    HRESULT Open()
    {
        if (!m_hWnd) {
            std::string title = std::string(kTitle) + " #" + std::to_string(m_nNumber) + g_titleSuffix;
            m_hWnd = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                     320, 200, nullptr, nullptr, GetModuleHandleA(nullptr), this);
            if (!m_hWnd)
                return E_FAIL;
        }
        ShowWindow(m_hWnd, SW_SHOW);
        SetForegroundWindow(m_hWnd);
        if (m_pSite) {
            m_pSite->ShowObject();
            m_pSite->OnShowWindow(TRUE);
        }
        return S_OK;
    }

    // Tells the container that the object closed, then lets go of every proxy
    // it holds (the container's site and sinks) and of the container's
    // connections to it, on this thread, before the object may go.
    void Shutdown()
    {
        if (m_bClosed)
            return;
        m_bClosed = true;
        AddRef();  // the object lives until the end of this function
        if (m_hWnd) {
            HWND hWnd = m_hWnd;
            m_hWnd = nullptr;
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            DestroyWindow(hWnd);
        }
        if (m_pSite)
            m_pSite->OnShowWindow(FALSE);
        if (m_pOleAdvise)
            m_pOleAdvise->SendOnClose();
        if (m_pDataAdvise) {
            m_pDataAdvise->Release();
            m_pDataAdvise = nullptr;
        }
        if (m_pOleAdvise) {
            m_pOleAdvise->Release();
            m_pOleAdvise = nullptr;
        }
        SetClientSite(nullptr);
        KeepStorage(nullptr);
        CoDisconnectObject(static_cast<IOleObject*>(this), 0);
        Release();
    }

    LONG m_cRef = 1;
    int m_nNumber;
    bool m_bClosed = false;
    HWND m_hWnd = nullptr;
    IOleClientSite* m_pSite = nullptr;
    IOleAdviseHolder* m_pOleAdvise = nullptr;
    IDataAdviseHolder* m_pDataAdvise = nullptr;
    IStorage* m_pStorage = nullptr;
    SIZEL m_extent = {5000, 3000};
};

class ToolFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        IID iid;  // copied out, as in ToolObject::QueryInterface
        std::memcpy(&iid, &riid, sizeof iid);
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object: its references keep nothing alive.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        IID iid;  // copied out, as in ToolObject::QueryInterface
        std::memcpy(&iid, &riid, sizeof iid);
        auto* pObject = new ToolObject;
        HRESULT hr = pObject->QueryInterface(iid, ppv);
        pObject->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL fLock) override
    {
        if (fLock) {
            ++g_cLocks;
            g_served = true;
        } else {
            --g_cLocks;
        }
        return S_OK;
    }
};

ToolFactory g_factory;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    ToolObject::WatchContainers();
    CountIdleTime();
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hWnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        break;
    case WM_CLOSE:
        if (auto* pObject = reinterpret_cast<ToolObject*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA))) {
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            DestroyWindow(hWnd);
            pObject->UserClosed();
            return 0;
        }
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        if (!g_embedding)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        if (_wcsicmp(argv[i], L"-Embedding") == 0 || _wcsicmp(argv[i], L"/Embedding") == 0)
            g_embedding = true;
        else if (_wcsnicmp(argv[i], L"/clsid:", 7) == 0) {
            if (FAILED(CLSIDFromString(argv[i] + 7, &g_clsid)))
                return 2;
            char text[64] = {};
            WideCharToMultiByte(CP_ACP, 0, argv[i] + 7, -1, text, sizeof text, nullptr, nullptr);
            g_titleSuffix = std::string(" ") + text;
        }
    }
    LocalFree(argv);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = &WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);

    // OLE first: a class registered before OleInitialize is never handed out.
    if (FAILED(OleInitialize(nullptr)))
        return 3;
    if (g_embedding) {
        if (FAILED(CoRegisterClassObject(g_clsid, &g_factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &g_dwRegister))) {
            OleUninitialize();
            return 4;
        }
        SetTimer(nullptr, 0, kTickMs, &Tick);
    } else {
        std::string title = std::string(kTitle) + " (standalone)";
        HWND hWnd = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    320, 200, nullptr, nullptr, hInstance, nullptr);
        if (!hWnd) {
            OleUninitialize();
            return 5;
        }
        ShowWindow(hWnd, nCmdShow);
    }

    // A container that reached the factory just before it was revoked may
    // still have made an object: the server serves it to its end.
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got < 0)
            break;
        if (got == 0) {
            if (g_embedding && g_cObjects > 0)
                continue;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_dwRegister)
        CoRevokeClassObject(g_dwRegister);
    OleUninitialize();
    return 0;
}
