// CWnd: the handle map, creation through a CBT hook, subclassing, and message
// dispatch through the message maps with reflection to the child's object.
#include "afx/win/afxwin.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxexcept.h"
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxhandlemap.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxtypes.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <set>
#include <string>

// Ties window handles to CWnd objects and turns window messages into handler calls. Creation arms
// a hook on the calling thread so that the object is attached and the window procedure replaced
// before the first message; SubclassWindow does the same to a window that already exists. From
// then on AfxWndProc finds the object by its handle, records the message for the thread and calls
// WindowProc, which tries OnWndMsg and falls back to DefWindowProc. Handlers reach the original
// procedure through Default(), which rereads the recorded message rather than their arguments.
// WM_NCDESTROY ends the link: the object is detached first and then told through PostNcDestroy,
// where it may delete itself.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

struct WndTraits {
    using Handle = HWND;
    static HWND Get(const CWnd* p) { return p->m_hWnd; }
    static void Set(CWnd* p, HWND h) { p->m_hWnd = h; }
    static constexpr const char* kName = "CWnd";
    static constexpr pelcafx::detail::SecondOwner kSecondOwner = pelcafx::detail::SecondOwner::Refused;
    static bool IsShared(HWND) { return false; }
};

pelcafx::detail::HandleMap<CWnd, WndTraits>& WndMap()
{
    static pelcafx::detail::HandleMap<CWnd, WndTraits> map;
    return map;
}

// A direct-mapped cache of window-message look-ups: (derived-most map, message) -> entry.
struct MsgCacheSlot {
    // Null in a slot that was never filled. Map and message are both compared on look-up, because
    // different pairs can share a slot.
    const AFX_MSGMAP* pMap;
    UINT nMessage;
    // Null is a cached answer too: the map has no handler for this message, and the chain need not
    // be searched again.
    const AFX_MSGMAP_ENTRY* pEntry;
};
constexpr unsigned kMsgCacheSize = 256;

// A direct-mapped cache of windows' permanent objects (null ones too), good
// while the handle map's generation is still the one the slot was filled at.
struct WndCacheSlot {
    HWND hWnd;
    CWnd* pWnd;
    unsigned nGeneration;
};
constexpr unsigned kWndCacheSize = 16;

// What the window layer keeps for each thread.
struct ThreadWndState {
    // The window that CreateEx or a dialog is creating on this thread: the CBT
    // hook attaches it at HCBT_CREATEWND, before the window's first message.
    CWnd* pWndInit = nullptr;
    HHOOK hHookCbt = nullptr;
    // The message being processed, for Default().
    MSG lastSentMsg = {};
    MsgCacheSlot msgCache[kMsgCacheSize] = {};
    WndCacheSlot wndCache[kWndCacheSize] = {};
    // The state that stands in when no memory could be had for one.
    bool bFallback = false;
};

// Every message reads the thread's state, so it is reached through a Win32
// TLS slot: the compiler's thread_local is emulated on this target and costs
// several times as much on each access. DllMain frees a thread's state when
// the thread ends.
DWORD ThreadStateSlot()
{
    static const DWORD index = ::TlsAlloc();
    return index;
}

ThreadWndState& MakeThreadState()
{
    // Without a slot or the memory for the state, the thread makes do with an
    // emulated thread_local one, from then on.
    thread_local ThreadWndState t_fallback;
    t_fallback.bFallback = true;
    const DWORD index = ThreadStateSlot();
    if (index == TLS_OUT_OF_INDEXES)
        return t_fallback;
    auto* p = new (std::nothrow) ThreadWndState;
    if (p == nullptr) {
        ::TlsSetValue(index, &t_fallback);
        return t_fallback;
    }
    if (!::TlsSetValue(index, p)) {
        delete p;
        return t_fallback;
    }
    return *p;
}

ThreadWndState& ThreadState()
{
    if (auto* p = static_cast<ThreadWndState*>(::TlsGetValue(ThreadStateSlot())))
        return *p;
    return MakeThreadState();
}

void FreeThreadState()
{
    const DWORD index = ThreadStateSlot();
    if (index == TLS_OUT_OF_INDEXES)
        return;
    auto* p = static_cast<ThreadWndState*>(::TlsGetValue(index));
    if (p != nullptr && !p->bFallback)
        delete p;
    ::TlsSetValue(index, nullptr);
}

const AFX_MSGMAP_ENTRY* LookupWindowMessage(const AFX_MSGMAP* pMap, UINT nMessage)
{
    auto key = static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(pMap) >> 4) ^ nMessage ^ (nMessage >> 8));
    MsgCacheSlot& slot = ThreadState().msgCache[key % kMsgCacheSize];
    if (slot.pMap == pMap && slot.nMessage == nMessage)
        return slot.pEntry;
    const AFX_MSGMAP_ENTRY* e = CCmdTarget::FindMessageEntry(pMap, nMessage, 0, 0);
    slot = MsgCacheSlot{pMap, nMessage, e};
    return e;
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam);

}  // namespace

// Helpers with access to CWnd's internals.
struct AfxWndInternals {
    // Attaches pWnd to a window that is being created and routes the window's
    // messages through the framework from the first one on.
    static void HookUp(CWnd* pWnd, HWND hWnd)
    {
        // The object goes into the map before the procedure is swapped, because AfxWndProc hands
        // messages of a window without an object to DefWindowProcA.
        if (!pWnd->Attach(hWnd))
            return;
        // Runs with m_hWnd set but the window's own procedure still in place.
        pWnd->PreSubclassWindow();
        auto old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
        // AfxWndProc must not be stored as its own original: DefWindowProc would call back into it
        // without end.
        if (old != &CWnd::AfxWndProc)
            pWnd->m_pfnSuper = old;
    }

    // What WM_NCDESTROY leaves to do when a handler did not call the base one.
    static void FinishNcDestroy(HWND hWnd)
    {
        // After CWnd::OnNcDestroy the handle is no longer in the map, so nothing is found here and
        // PostNcDestroy is not run a second time.
        if (CWnd* p = CWnd::FromHandlePermanent(hWnd)) {
            // Detach comes first because PostNcDestroy may delete the object.
            p->Detach();
            p->PostNcDestroy();
        }
    }
};

namespace {

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadWndState& state = ThreadState();
    HHOOK hHook = state.hHookCbt;
    if (code != HCBT_CREATEWND || state.pWndInit == nullptr)
        return ::CallNextHookEx(hHook, code, wParam, lParam);
    CWnd* pWnd = state.pWndInit;
    state.pWndInit = nullptr;
    // The hook has done its work: it goes now, so that the windows created
    // after this one (the controls of a dialog, the windows of a modal loop)
    // are not each routed through it. A creation nested in this one's
    // messages installs it again.
    state.hHookCbt = nullptr;
    AfxWndInternals::HookUp(pWnd, reinterpret_cast<HWND>(wParam));
    LRESULT lResult = ::CallNextHookEx(hHook, code, wParam, lParam);
    ::UnhookWindowsHookEx(hHook);
    return lResult;
}

}  // namespace

namespace pelcafx {

void HookWindowCreate(CWnd* pWnd)
{
    ThreadWndState& state = ThreadState();
    if (state.hHookCbt == nullptr)
        state.hHookCbt = ::SetWindowsHookExA(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

bool UnhookWindowCreate()
{
    ThreadWndState& state = ThreadState();
    // The hook is still there only when no window was created since Hook.
    bool attached = state.pWndInit == nullptr;
    state.pWndInit = nullptr;
    if (state.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
    }
    return attached;
}

WndArg WndFromHandle(HWND hWnd) { return WndArg{CWnd::FromHandle(hWnd)}; }

}  // namespace pelcafx

const MSG* AfxGetCurrentMessage() { return &ThreadState().lastSentMsg; }

// The framework library's entry point: a thread's window state goes with the thread.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID lpReserved)
{
    if (dwReason == DLL_THREAD_DETACH) {
        FreeThreadState();
    } else if (dwReason == DLL_PROCESS_DETACH && lpReserved == nullptr) {
        // FreeLibrary: the process goes on without this module, so its slot
        // is given back. At process exit (lpReserved set) all goes with the process.
        FreeThreadState();
        if (ThreadStateSlot() != TLS_OUT_OF_INDEXES)
            ::TlsFree(ThreadStateSlot());
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// construction and the handle map

CWnd::CWnd() = default;

// Stores the handle without entering the map, so the destructor does not take this object for the
// window's owner and leaves the window alone.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Only the permanent object of a window takes the window down with it.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // The derived parts are gone: their OnDestroy and PostNcDestroy no
        // longer run. A window of another thread cannot be destroyed from here.
        if (::IsWindow(m_hWnd) && ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
            ::DestroyWindow(m_hWnd);
        // Destroying the window normally detaches the object through WM_NCDESTROY and leaves
        // m_hWnd null. If the window belongs to another thread or could not be destroyed, the map
        // entry must still go, or it would point to a deleted object.
        if (m_hWnd != nullptr)
            Detach();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WndMap().FromHandle<CWnd>(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    // Every message looks its window up: the thread's cache answers without
    // the map's lock until a window anywhere is attached or detached.
    if (hWnd == nullptr)
        return nullptr;
    auto& map = WndMap();
    const auto h = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hWnd));
    WndCacheSlot& slot = ThreadState().wndCache[(h * 2654435761u) >> 28];
    if (slot.hWnd == hWnd && slot.nGeneration == map.Generation())
        return slot.pWnd;
    unsigned nGeneration = 0;
    CWnd* p = map.LookupPermanent(hWnd, &nGeneration);
    slot = WndCacheSlot{hWnd, p, nGeneration};
    return p;
}

void CWnd::DeleteTempMap() { WndMap().DeleteTemporaries(); }

BOOL CWnd::Attach(HWND hWndNew) { return WndMap().Attach(this, hWndNew); }

HWND CWnd::Detach()
{
    HWND h = WndMap().Detach(this);
    // A window left with the framework's procedure and no object would lose
    // its own behaviour: give it back its original procedure.
    if (h != nullptr && m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(h, GWLP_WNDPROC)) == &CWnd::AfxWndProc)
        ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    // Zero means the procedure was not replaced. m_pfnSuper is still null at this point, so Detach
    // undoes the map entry without writing any procedure.
    if (old == nullptr) {
        QuoTrace("WARNING: CWnd::SubclassWindow could not replace the procedure of %p\n", static_cast<void*>(hWnd));
        Detach();
        return FALSE;
    }
    if (old != &CWnd::AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A null pParent becomes a null handle, for which no control is found, so the call ends in
    // FALSE.
    HWND hWndControl = ::GetDlgItem(SafeHwnd(pParent), static_cast<int>(nID));
    if (hWndControl == nullptr) {
        QuoTrace("WARNING: CWnd::SubclassDlgItem: no control %u\n", nID);
        return FALSE;
    }
    return SubclassWindow(hWndControl);
}

// Unlike Detach, this puts the original procedure back without checking which one is current.
// m_pfnSuper is then cleared so that Detach does not write it again.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---------------------------------------------------------------------------
// creation

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The names live in a set that never shrinks, so the pointers stay valid.
    static std::mutex lock;
    static std::set<std::string> names;
    // Equal attributes give equal names and so share one class. With 64-bit values printed as 0x
    // and 16 digits, the longest name has 8 + 4 * 18 + 8 + 4 = 92 characters, which fits with its
    // terminating null.
    char name[96];
    std::snprintf(name, sizeof name, "PelcAfx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()),
                  nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    // Held over the insertion and the registration, so two threads asking for the same attributes
    // do not race to register the class.
    std::lock_guard<std::mutex> guard(lock);
    auto [it, inserted] = names.insert(name);
    WNDCLASSA wc{};
    // Windows is asked, rather than the insertion result, so a registration that failed in an
    // earlier call is tried again.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), it->c_str(), &wc)) {
        // The class procedure is the default one: windows made through the
        // framework are subclassed by the creation hook from their first message.
        wc.style = nClassStyle;
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = it->c_str();
        // A class that already exists counts as success. After any other failure the name is still
        // returned, and creating a window with it fails.
        if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            QuoTrace("WARNING: AfxRegisterWndClass could not register %s\n", it->c_str());
    }
    (void)inserted;
    return it->c_str();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // An override may change cs, whose fields are what CreateWindowExA receives, or return FALSE
    // to cancel the creation. A null class name gets a default class; the brush is a system colour
    // index plus one, as WNDCLASS expects.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // This refusal does not go through PostNcDestroy: the object still has its earlier window and
    // must not delete itself.
    if (m_hWnd != nullptr) {
        QuoTrace("WARNING: CWnd::CreateEx on an object that already has a window\n");
        return FALSE;
    }
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // A failed creation always ends in PostNcDestroy, once: a window that was
    // made and destroyed again got it from WM_NCDESTROY, one that never came to
    // be gets it here. So an object that deletes itself there is gone after
    // any failure, and its caller never deletes it.
    if (!PreCreateWindow(cs)) {
        // The hook is not installed yet, so there is nothing to undo.
        PostNcDestroy();
        return FALSE;
    }

    // No return may come between this and UnhookWindowCreate. CreateWindowExA sends WM_NCCREATE
    // and WM_CREATE before it returns, so handlers already run inside the call with m_hWnd set.
    pelcafx::HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    const bool attached = pelcafx::UnhookWindowCreate();
    if (hWnd == nullptr) {
        // When the window was attached, WM_NCDESTROY has run and the object
        // may be gone: nothing of it is touched.
        if (!attached)
            PostNcDestroy();
        return FALSE;
    }
    // A window whose creation went through another thread's hook or a class
    // that ignores the hook is still attached here.
    if (m_hWnd == nullptr)
        SubclassWindow(hWnd);
    // A window alone is not success: the object must hold this very handle, which it does not if
    // the late subclassing failed.
    return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into a size: a rect of (10, 20, 110, 70) gives position 10, 20, width 100 and
    // height 50. The child's identifier travels in the menu parameter, as Windows defines for
    // child windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* /*pContext*/)
{
    if (pParentWnd == nullptr) {
        QuoTrace("WARNING: CWnd::Create makes child windows and needs a parent\n");
        return FALSE;
    }
    // WS_CHILD is forced because it makes Windows read the menu parameter as nID rather than as a
    // menu handle.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow()
{
    HWND h = m_hWnd;
    if (h == nullptr)
        return FALSE;
    // Found out before the call, since afterwards the object may no longer exist.
    const bool permanent = FromHandlePermanent(h) == this;
    // A permanent object is detached by WM_NCDESTROY and may delete itself in
    // PostNcDestroy: nothing here touches it after the call.
    BOOL result = ::DestroyWindow(h);
    // A wrapper outside the map gets no WM_NCDESTROY of its own, so its stale handle is cleared
    // here.
    if (!permanent && result)
        m_hWnd = nullptr;
    return result;
}

void CWnd::PreSubclassWindow() {}

// Empty, so objects on the stack or inside other objects survive their window. A class whose
// objects are allocated with new can delete itself in its override, as the last thing it does.
void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------
// dispatch

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    MSG& last = ThreadState().lastSentMsg;
    const MSG saved = last;
    last.hwnd = hWnd;
    last.message = message;
    last.wParam = wParam;
    last.lParam = lParam;
    LRESULT lResult = 0;
    // A framework exception that no handler caught ends here: it must not
    // unwind through the system's window procedure frames. WM_CREATE then
    // answers -1 (the window is not made); other messages answer 0.
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        char text[256] = {};
        e->GetErrorMessage(text, sizeof text);
        QuoTrace("WARNING: a framework exception reached the window procedure (message 0x%04X): %s\n", message, text);
        e->Delete();
        lResult = message == WM_CREATE ? -1 : 0;
    }
    last = saved;
    // pWnd may have been deleted by now (a window destroyed in its own
    // handler): it is found again by its handle, never used as it was.
    if (message == WM_NCDESTROY)
        AfxWndInternals::FinishNcDestroy(hWnd);
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE means that no handler was found or that the handler declined; either way the original
    // procedure gives the result.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a saved original, as after a plain Attach, the system's default procedure is used.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& m = ThreadState().lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// Commands and notifications leave for their own routes, the control messages below are offered to
// the child's object first, and the rest is looked up in this window's map. *pResult counts only
// when the answer is TRUE.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    UINT nID = 0;
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    case WM_NOTIFY:
        // OnNotify reads the structure behind lParam, so a null one is turned down first.
        if (lParam == 0 || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult))
            return TRUE;
        // WM_CTLCOLORSTATIC, 0x0138, less WM_CTLCOLORMSGBOX, 0x0132, gives 6, which is
        // CTLCOLOR_STATIC. This must come before message is overwritten.
        nID = message - WM_CTLCOLORMSGBOX;  // the CTLCOLOR_* kind
        // One map entry thus serves all seven messages. The recorded message keeps its real
        // number, so Default() still passes on the right one.
        message = WM_CTLCOLOR;
        break;
    case WM_DRAWITEM:
        // For an owner-drawn menu hwndItem holds a menu handle, which has no window object, so the
        // message goes on to this window's map.
        if (lParam != 0 && ReflectLastMsg(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem, pResult))
            return TRUE;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is null for the window's own scroll bars; there is no child to ask then.
        if (lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult))
            return TRUE;
        break;
    default:
        break;
    }
    const AFX_MSGMAP_ENTRY* e = LookupWindowMessage(GetMessageMap(), message);
    if (e == nullptr)
        return FALSE;
    AFX_DISPATCH d{message, wParam, lParam, nID, nullptr, 0};
    // An entry can still decline by answering FALSE, and the message then goes to the original
    // procedure.
    if (!e->pfn(this, d))
        return FALSE;
    *pResult = d.lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0x030003E9 is identifier 1001 with code 0x0300, EN_CHANGE.
    UINT nID = LOWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu or an accelerator.
        if (nID == 0)
            return FALSE;
        // Menus put 0 in the high word and accelerators 1; replacing it lets one handler serve
        // both.
        nCode = CN_COMMAND;
    } else {
        // Asked before the identifier is checked, so a control with identifier 0 can still handle
        // its own notifications.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    const NMHDR hdr = pelcafx::NotifyHeader(lParam);
    if (ReflectLastMsg(hdr.hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(hdr.idFrom), static_cast<int>(MAKELONG(hdr.code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (pChild == nullptr)
        return FALSE;
    const MSG& m = ThreadState().lastSentMsg;
    LRESULT ignored = 0;
    return pChild->OnChildNotify(m.message, m.wParam, m.lParam, pResult ? pResult : &ignored);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT nCode = 0;
    UINT nID = 0;
    void* pExtra = nullptr;
    AFX_NOTIFY notify{pResult, nullptr};
    switch (message) {
    case WM_COMMAND:
        nCode = HIWORD(wParam);
        break;
    case WM_NOTIFY:
        notify.pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        nCode = static_cast<WORD>(pelcafx::NotifyHeader(lParam).code);
        pExtra = &notify;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        nID = message - WM_CTLCOLORMSGBOX;
        message = WM_CTLCOLOR;
        break;
    default:
        break;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + message, nCode, 0);
    if (e == nullptr)
        return FALSE;
    AFX_DISPATCH d{WM_REFLECT_BASE + message, wParam, lParam, nID, pExtra, 0};
    if (!e->pfn(this, d))
        return FALSE;
    if (message != WM_NOTIFY && message != WM_COMMAND)
        *pResult = d.lResult;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* p = FromHandlePermanent(h); p != nullptr && p->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the window was asked, so hWndStop itself also gets its turn. If hWndStop is
        // null or not among the parents, the walk runs to the end of the chain.
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// attributes and operations

CWnd* CWnd::GetOwner() const
{
    // An owner set with SetOwner wins over the window's real parent.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Starts at the parent, so a frame does not answer itself. Parents without a permanent object
    // are stepped over.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Follows parents and not owners; a top-level window answers itself.
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDescendantWindow(int nID) const
{
    // Direct children are tried before any deeper level, so a near match wins over one further
    // down.
    if (HWND h = ::GetDlgItem(m_hWnd, nID); h != nullptr)
        return FromHandle(h);
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // A wrapper on the stack allows the recursion without adding temporary objects to the map.
        // Its handle is cleared again before it goes out of scope.
        CWnd child(h);
        CWnd* p = child.GetDescendantWindow(nID);
        child.m_hWnd = nullptr;
        if (p != nullptr)
            return p;
    }
    return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const
{
    // A child receives the message before its own children do. It goes through the window
    // procedures, so windows without an object get it too.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageA(h, message, wParam, lParam);
        if (bDeep) {
            CWnd child(h);
            child.SendMessageToDescendants(message, wParam, lParam, TRUE);
            child.m_hWnd = nullptr;
        }
    }
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    // The count given to GetWindowTextA includes the terminating null: a text of 4 characters
    // needs a buffer of 5.
    LPSTR p = rString.GetBuffer(n + 1);
    ::GetWindowTextA(m_hWnd, p, n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (h == nullptr) {
        // A missing control empties the string and gives 0, the same as a control without text.
        rString.Empty();
        return 0;
    }
    CWnd item(h);
    item.GetWindowText(rString);
    item.m_hWnd = nullptr;
    return rString.GetLength();
}

// Treats the rectangle as two points, its corners; the null window stands for the screen. With the
// client area's origin at (100, 50), (110, 70, 210, 120) becomes (10, 20, 110, 70).
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pointer becomes HWND_TOP, which raises the window; pass SWP_NOZORDER to leave the
    // order as it is.
    return ::SetWindowPos(m_hWnd, SafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}

namespace {
BOOL ModifyLong(HWND h, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    auto style = static_cast<DWORD>(::GetWindowLongPtrA(h, nIndex));
    // Bits are removed first, so a bit in both masks ends up set: style 5 with 1 removed and 3
    // added gives 4 | 3 = 7.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(h, nIndex, static_cast<LONG_PTR>(newStyle));
    // Windows caches frame data, so some style changes show only after SWP_FRAMECHANGED. The fixed
    // flags make the zero position and size ignored.
    if (nFlags != 0)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// Null takes the menu off the window. The previous menu is not destroyed, and its handle remains
// the caller's to release.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }

// With bRevert TRUE Windows restores the standard system menu and returns a null handle.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// ---------------------------------------------------------------------------
// default message handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCTA) { return static_cast<int>(Default()); }
// Of these handlers CWnd's own map lists just OnNcDestroy; the others serve derived classes that
// call the base version. Their arguments are ignored because Default() uses the recorded message.
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy()
{
    // The main window's end ends the application's message loop.
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this) {
        // Cleared before the object can delete itself, so the application is not left with a
        // dangling main window.
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Needs m_hWnd and m_pfnSuper, both of which Detach clears.
    Default();
    Detach();
    // Must stay last: an override may delete this object.
    PostNcDestroy();
}

void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
// The brush from the original procedure travels as the message result, so it has to be returned
// for the control to be painted with it.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
// WM_WININICHANGE and WM_SETTINGCHANGE are the same message number, so this passes on the same
// message as OnSettingChange.
void CWnd::OnWinIniChange(LPCSTR) { Default(); }
