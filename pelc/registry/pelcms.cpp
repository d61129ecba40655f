// PelcMapEntryServer and PelcTSMapEntryServer.
#include "pelc/registry/pelcms.h"
#include "afx/core/afxdiag.h"

namespace {

// Appended to a key, as often as needed, to give a hidden entry a free key.
const char kHiddenSuffix[] = "hidden old ";

// Holds the registry's lock for a scope, released on every way out. An
// operation called from inside another one on the same thread (the base
// class's GetEntry calling FindEntry, HideEntry calling RemoveEntry, ...)
// goes on under the hold its caller has: the lock is recursive, so taking it
// again would only count up and down. Only the owning thread can find its
// own identifier in the section, so the check needs no lock of its own.
class RegistryLock {
public:
    explicit RegistryLock(CCriticalSection& cs) : m_pcs(HeldByThisThread(cs) ? nullptr : &cs)
    {
        // An uncontended entry goes straight to the section; a busy one waits
        // the way the framework's lock does.
        if (m_pcs && !TryEnterCriticalSection(&m_pcs->m_sect))
            m_pcs->Lock();
    }
    ~RegistryLock()
    {
        if (m_pcs)
            LeaveCriticalSection(&m_pcs->m_sect);
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

private:
    static bool HeldByThisThread(const CCriticalSection& cs)
    {
        return cs.m_sect.OwningThread == reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetCurrentThreadId()));
    }

    CCriticalSection* m_pcs;
};

}  // namespace

PelcMapEntryServer::PelcMapEntryServer() : m_pfnCreate(nullptr), m_pobjCreateInfo(nullptr), m_bOwnCreateInfo(TRUE) {}

PelcMapEntryServer::~PelcMapEntryServer() { Empty(); }

void PelcMapEntryServer::SetCreateFn(CreateFn pfnCreate, CObject* pCreateInfo, BOOL bOwn)
{
    // Installing the owned info object again keeps it: deleting it here would
    // leave the registry holding a deleted object.
    if (m_pobjCreateInfo && m_bOwnCreateInfo && m_pobjCreateInfo != pCreateInfo) {
        delete m_pobjCreateInfo;
        m_pobjCreateInfo = nullptr;
        QuoTrace("WARNING: PelcMapEntryServer::SetCreateFn() called twice\n   Original m_pobjCreateInfo deleted.\n");
    }
    m_pfnCreate = pfnCreate;
    m_pobjCreateInfo = pCreateInfo;
    m_bOwnCreateInfo = bOwn;
}

void PelcMapEntryServer::Empty()
{
    // An info object that is not owned stays recorded.
    if (m_bOwnCreateInfo && m_pobjCreateInfo) {
        delete m_pobjCreateInfo;
        m_pobjCreateInfo = nullptr;
    }
    m_pfnCreate = nullptr;
    m_map.Empty();
}

CObject* PelcMapEntryServer::FindEntry(const PelnString& key)
{
    CObject* pObj = nullptr;
    if (!m_map.Lookup(key, pObj))
        return nullptr;
    return pObj;
}

void PelcMapEntryServer::InsertEntry(const PelnString& key, CObject* pObj)
{
    PELC_ASSERT(FindEntry(key) == nullptr, "pelcms", 107);
    m_map.SetAt(key, pObj);
}

CObject* PelcMapEntryServer::RemoveEntry(const PelnString& key)
{
    CObject* pObj = FindEntry(key);
    if (pObj)
        m_map.RemoveKey(key);
    return pObj;
}

BOOL PelcMapEntryServer::HideEntry(const PelnString& key)
{
    CObject* pObj = RemoveEntry(key);
    if (!pObj)
        return FALSE;
    PelnString newKey(key);
    do {
        newKey += kHiddenSuffix;
    } while (FindEntry(newKey));
    InsertEntry(newKey, pObj);
    return TRUE;
}

int PelcMapEntryServer::GetCount() const { return static_cast<int>(m_map.GetCount()); }

CObject* PelcMapEntryServer::GetEntry(const PelnString& key)
{
    CObject* pObj = FindEntry(key);
    if (pObj)
        return pObj;
    if (m_pfnCreate) {
        pObj = m_pfnCreate(key, m_pobjCreateInfo);
        if (pObj) {
            // The new object is nobody else's yet: if storing it fails, it goes.
            try {
                InsertEntry(key, pObj);
            } catch (...) {
                delete pObj;
                throw;
            }
        }
    }
    return pObj;
}

PelcTSMapEntryServer::PelcTSMapEntryServer() = default;

PelcTSMapEntryServer::~PelcTSMapEntryServer() = default;

CObject* PelcTSMapEntryServer::FindEntry(const PelnString& key)
{
    RegistryLock lock(m_cs);
    return PelcMapEntryServer::FindEntry(key);
}

void PelcTSMapEntryServer::InsertEntry(const PelnString& key, CObject* pObj)
{
    RegistryLock lock(m_cs);
    PelcMapEntryServer::InsertEntry(key, pObj);
}

CObject* PelcTSMapEntryServer::RemoveEntry(const PelnString& key)
{
    RegistryLock lock(m_cs);
    return PelcMapEntryServer::RemoveEntry(key);
}

BOOL PelcTSMapEntryServer::HideEntry(const PelnString& key)
{
    RegistryLock lock(m_cs);
    return PelcMapEntryServer::HideEntry(key);
}

int PelcTSMapEntryServer::GetCount() const { return const_cast<PelcTSMapEntryServer*>(this)->GetCountLocked(); }

CObject* PelcTSMapEntryServer::GetEntry(const PelnString& key)
{
    RegistryLock lock(m_cs);
    return PelcMapEntryServer::GetEntry(key);
}

int PelcTSMapEntryServer::GetCountLocked()
{
    RegistryLock lock(m_cs);
    return PelcMapEntryServer::GetCount();
}
