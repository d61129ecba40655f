// CObject, CRuntimeClass, the class registry and the chain of extension libraries.
#include "afx/core/afxext.h"
#include "afx/core/afxdiag.h"

#include <cstring>

namespace {

// The registry: classes not claimed by an extension library (the application's
// and the framework's own), and the chain of extension libraries. Classes are
// registered by static initialisers, possibly under the loader lock, so the lock
// is a plain critical section made before any of them runs.
struct ModuleState {
    CRITICAL_SECTION lock;
    CRuntimeClass* pFirstClass = nullptr;
    CDynLinkLibrary* pFirstDLL = nullptr;
    // Null until AfxSetResourceHandle stores a module; AfxGetResourceHandle then answers the
    // executable's own.
    HINSTANCE hResource = nullptr;
    ModuleState() { InitializeCriticalSection(&lock); }
};

ModuleState& State()
{
    // Built on the first call, so a static initialiser in any source file can register a class
    // whatever order those files are initialised in.
    static ModuleState state;
    return state;
}

// Holds the registry lock for one scope, released on every return or exception. A critical section
// may be entered again by the thread that owns it, so nested guards on one thread do not block.
class Guard {
public:
    Guard() { EnterCriticalSection(&State().lock); }
    ~Guard() { LeaveCriticalSection(&State().lock); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

CRuntimeClass* FindIn(CRuntimeClass* pFirst, LPCSTR name)
{
    // The comparison is exact, including case. New classes go to the front of the application's
    // list, so of two with the same name there the later one is found.
    for (CRuntimeClass* p = pFirst; p; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, name) == 0)
            return p;
    return nullptr;
}

}  // namespace

// ---- CRuntimeClass ----

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject) {
        QuoTrace("WARNING: CRuntimeClass::CreateObject: %s is not dynamically creatable\n", m_lpszClassName);
        return nullptr;
    }
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Descriptors are compared by address, not by name. The walk starts at the class itself, so a
    // class counts as derived from itself; for CMemFile it goes on to CFile and then CObject. A
    // null pBaseClass gives FALSE.
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass())
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    Guard guard;
    if (CRuntimeClass* p = FindIn(State().pFirstClass, lpszClassName))
        return p;
    // Libraries are searched after the application's list, the most recently linked one first.
    for (CDynLinkLibrary* dll = State().pFirstDLL; dll; dll = dll->m_pNextDLL)
        if (CRuntimeClass* p = FindIn(dll->m_pFirstSharedClass, lpszClassName))
            return p;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    // FromName has released the lock by now, so the object's constructor runs without it.
    return p ? p->CreateObject() : nullptr;
}

void AfxClassInit(CRuntimeClass* pNewClass, HMODULE hModule)
{
    Guard guard;
    pNewClass->m_hModule = hModule;
    // A descriptor may be registered only once: pushing the head again would make it its own
    // successor, and walks of the list would not end.
    pNewClass->m_pNextClass = State().pFirstClass;
    State().pFirstClass = pNewClass;
}

void AfxDoForAllClasses(void (*pfn)(const CRuntimeClass*, void*), void* pContext)
{
    // The callback runs with the lock held. It may look up classes on this thread, but must not
    // wait for another thread that needs the registry.
    Guard guard;
    for (CRuntimeClass* p = State().pFirstClass; p; p = p->m_pNextClass)
        pfn(p, pContext);
    for (CDynLinkLibrary* dll = State().pFirstDLL; dll; dll = dll->m_pNextDLL)
        for (CRuntimeClass* p = dll->m_pFirstSharedClass; p; p = p->m_pNextClass)
            pfn(p, pContext);
}

// ---- CObject ----

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr, nullptr};
// CObject is registered by hand because the IMPLEMENT macros fill in a base class getter, and its
// null getter is what ends the walk in IsDerivedFrom.
static const AFX_CLASSINIT afxInit_CObject(&CObject::classCObject);

CObject::~CObject() = default;

CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // The virtual call answers for the most derived class that declares run-time information; one
    // without the macros is seen as its nearest base that has them.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

// ---- extension libraries ----

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    Guard guard;
    // A repeated call leaves the lists alone; resetting them would lose the classes already moved.
    if (state.bInitialized)
        return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.pFirstSharedClass = nullptr;
    state.pFirstSharedFactory = nullptr;
    // Move the classes that this module registered out of the application's list.
    CRuntimeClass** link = &State().pFirstClass;
    // Points at the null link that ends the new list, so classes are appended in the order met.
    // From A, X, B, Y with X and Y belonging to this module, the application keeps A, B and the
    // library gets X, Y.
    CRuntimeClass** tail = &state.pFirstSharedClass;
    while (CRuntimeClass* p = *link) {
        if (p->m_hModule == hModule) {
            *link = p->m_pNextClass;
            // Cleared before the append, or the moved class would still lead into the
            // application's list. link itself stays put, as it already refers to the next class.
            p->m_pNextClass = nullptr;
            *tail = p;
            tail = &p->m_pNextClass;
        } else {
            link = &p->m_pNextClass;
        }
    }
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/)
{
    if (!state.bInitialized)
        return;
    // Unlink under the lock, delete outside it (the destructor takes the lock).
    for (;;) {
        // Each round searches again from the head, because the chain may change while the lock is
        // free and a module may have several records.
        CDynLinkLibrary* victim = nullptr;
        {
            Guard guard;
            for (CDynLinkLibrary* dll = State().pFirstDLL; dll; dll = dll->m_pNextDLL)
                if (dll->m_hModule == state.hModule) {
                    victim = dll;
                    break;
                }
        }
        if (!victim)
            break;
        // The destructor takes the record out of the chain, so the next round cannot find it
        // again. Records must therefore be created with new.
        delete victim;
    }
    Guard guard;
    // Classes the module registered after its record was made are dropped too.
    CRuntimeClass** link = &State().pFirstClass;
    while (CRuntimeClass* p = *link) {
        if (p->m_hModule == state.hModule)
            *link = p->m_pNextClass;
        else
            link = &p->m_pNextClass;
    }
    state.pFirstSharedClass = nullptr;
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_pFirstSharedClass(state.pFirstSharedClass),
      m_pFirstSharedFactory(state.pFirstSharedFactory),
      m_bSystem(bSystem),
      m_pNextDLL(nullptr)
{
    // The head of the class list was copied from state above, so AfxInitExtensionModule must run
    // before a record is made, or the record misses the module's classes.
    Guard guard;
    m_pNextDLL = State().pFirstDLL;
    State().pFirstDLL = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    Guard guard;
    for (CDynLinkLibrary** link = &State().pFirstDLL; *link; link = &(*link)->m_pNextDLL)
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
}

CDynLinkLibrary* CDynLinkLibrary::GetFirst()
{
    Guard guard;
    return State().pFirstDLL;
}

// ---- resources ----

HINSTANCE AfxGetResourceHandle()
{
    Guard guard;
    return State().hResource ? State().hResource : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    Guard guard;
    // Passing null brings back the default, the executable's module.
    State().hResource = hInstResource;
}

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE first = AfxGetResourceHandle();
    if (FindResourceA(first, lpszName, lpszType))
        return first;
    {
        Guard guard;
        // Of several libraries holding the same name and type, the most recently linked one wins.
        for (CDynLinkLibrary* dll = State().pFirstDLL; dll; dll = dll->m_pNextDLL)
            if (dll->m_hResource && FindResourceA(dll->m_hResource, lpszName, lpszType))
                return dll->m_hResource;
    }
    HINSTANCE self = AfxThisModule();
    if (FindResourceA(self, lpszName, lpszType))
        return self;
    return nullptr;
}
