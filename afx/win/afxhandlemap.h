// The map from Windows handles to framework objects behind Attach, Detach and
// FromHandle of windows, menus, GDI objects, device contexts and image lists:
// permanent entries made by Attach, and temporary objects that FromHandle
// makes and the owning thread's idle time deletes. Internal to the framework layer.
#pragma once
#include "afx/afxapi.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxobj.h"

#include <atomic>
#include <map>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelcafx::detail {

// What Attach does when another object already holds the handle.
enum class SecondOwner {
    // Windows and menus: one object per handle; the second Attach fails.
    Refused,
    // GDI objects and image lists: the newer object takes the entry, and the
    // double ownership is reported (one of the two will hold a destroyed
    // handle), except for handles that Traits::IsShared allows many owners.
    Reported,
    // Device contexts: a window of CS_OWNDC or CS_CLASSDC hands the same DC to
    // every CClientDC and CPaintDC, so a second owner is normal.
    Allowed,
};

// Traits describe the base class T of one family of wrappers:
//   using Handle = ...;
//   static Handle Get(const T*);          the handle the object holds
//   static void Set(T*, Handle);          gives the object its handle (or none)
//   static constexpr const char* kName;   the class named in warnings
//   static constexpr SecondOwner kSecondOwner;
//   static bool IsShared(Handle);         handles any number of objects may own
//
// One lock guards both kinds of entry: window procedures of every thread read
// the permanent entries, and each thread owns the temporary objects it made.
template <class T, class Traits> class HandleMap {
public:
    using Handle = typename Traits::Handle;

    // The object attached to h, or null; with pGeneration, also the
    // generation that the answer belongs to.
    T* LookupPermanent(Handle h, unsigned* pGeneration = nullptr)
    {
        if (h == nullptr)
            return nullptr;
        AcquireSRWLockShared(&m_lock);
        auto it = m_permanent.find(h);
        T* p = it == m_permanent.end() ? nullptr : it->second;
        if (pGeneration != nullptr)
            *pGeneration = m_generation.load(std::memory_order_relaxed);
        ReleaseSRWLockShared(&m_lock);
        return p;
    }

    // Counts the changes of the permanent entries: an answer of
    // LookupPermanent holds for as long as the generation stays the same.
    unsigned Generation() const { return m_generation.load(std::memory_order_acquire); }

    // Makes p the permanent object of h. FALSE, with a warning, for a null
    // handle, an object that already holds one, or (by the family's rule) a
    // handle that another object holds. A temporary object of h is retired:
    // it stays valid until its thread's next DeleteTemporaries.
    BOOL Attach(T* p, Handle h)
    {
        if (h == nullptr || Traits::Get(p) != nullptr) {
            QuoTrace("Warning: %s::Attach needs a handle and an object without one\n", Traits::kName);
            return FALSE;
        }
        AcquireSRWLockExclusive(&m_lock);
        auto [it, inserted] = m_permanent.emplace(h, p);
        T* previous = inserted ? nullptr : it->second;
        const bool refused = previous != nullptr && Traits::kSecondOwner == SecondOwner::Refused;
        if (!refused) {
            it->second = p;
            m_generation.fetch_add(1, std::memory_order_release);
            RetireTemporariesOf(h);
        }
        ReleaseSRWLockExclusive(&m_lock);
        if (refused) {
            QuoTrace("Warning: %s::Attach: handle %p already has an object\n", Traits::kName,
                     reinterpret_cast<void*>(h));
            return FALSE;
        }
        if (previous != nullptr && Traits::kSecondOwner == SecondOwner::Reported && !Traits::IsShared(h))
            QuoTrace("Warning: %s::Attach of a handle that another object already owns\n", Traits::kName);
        Traits::Set(p, h);
        return TRUE;
    }

    // Takes p's handle out of the map and from p, and answers it. The entry is
    // dropped only while it still names p (another owner of a shared handle
    // may have taken it over).
    Handle Detach(T* p)
    {
        Handle h = Traits::Get(p);
        if (h != nullptr) {
            AcquireSRWLockExclusive(&m_lock);
            auto it = m_permanent.find(h);
            if (it != m_permanent.end() && it->second == p) {
                m_permanent.erase(it);
                m_generation.fetch_add(1, std::memory_order_release);
            }
            ReleaseSRWLockExclusive(&m_lock);
        }
        Traits::Set(p, nullptr);
        return h;
    }

    // The permanent object of h when it is a U, otherwise the calling
    // thread's temporary U for h, made now if there is none; null for a null
    // handle. A temporary whose handle was destroyed through it is retired and
    // replaced.
    template <class U> U* FromHandle(Handle h)
    {
        static_assert(std::is_base_of_v<T, U>, "a handle map serves its own family of classes");
        if (h == nullptr)
            return nullptr;
        if (T* p = LookupPermanent(h)) {
            if constexpr (std::is_same_v<T, U>)
                return p;
            else if (p->IsKindOf(RUNTIME_CLASS(U)))
                return static_cast<U*>(p);
        }
        const Key key{::GetCurrentThreadId(), h, RUNTIME_CLASS(U)};
        AcquireSRWLockShared(&m_lock);
        auto it = m_temporary.find(key);
        T* p = it == m_temporary.end() ? nullptr : it->second;
        ReleaseSRWLockShared(&m_lock);
        if (p != nullptr && Traits::Get(p) == h)
            return static_cast<U*>(p);
        // Only this thread adds or drops entries under its own key, so the
        // entry is still as just seen.
        U* made = new U;
        Traits::Set(made, h);
        AcquireSRWLockExclusive(&m_lock);
        if (p != nullptr)
            m_retired.emplace_back(key, p);
        m_temporary[key] = made;
        ReleaseSRWLockExclusive(&m_lock);
        return made;
    }

    // Deletes the calling thread's temporary objects, without destroying
    // their handles: a temporary object never owned its handle.
    void DeleteTemporaries()
    {
        const DWORD tid = ::GetCurrentThreadId();
        std::vector<T*> doomed;
        AcquireSRWLockExclusive(&m_lock);
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (std::get<0>(it->first) == tid) {
                doomed.push_back(it->second);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            if (std::get<0>(it->first) == tid) {
                doomed.push_back(it->second);
                it = m_retired.erase(it);
            } else {
                ++it;
            }
        }
        ReleaseSRWLockExclusive(&m_lock);
        for (T* p : doomed) {
            Traits::Set(p, nullptr);
            delete p;
        }
    }

    // Temporary objects of every thread, retired ones included.
    size_t TemporaryCount()
    {
        AcquireSRWLockShared(&m_lock);
        size_t n = m_temporary.size() + m_retired.size();
        ReleaseSRWLockShared(&m_lock);
        return n;
    }

private:
    using Key = std::tuple<DWORD, Handle, const CRuntimeClass*>;

    // Under the exclusive lock.
    void RetireTemporariesOf(Handle h)
    {
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (std::get<1>(it->first) == h) {
                m_retired.emplace_back(it->first, it->second);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<Handle, T*> m_permanent;
    // Changed under the exclusive lock, read without it.
    std::atomic<unsigned> m_generation{0};
    std::map<Key, T*> m_temporary;
    std::vector<std::pair<Key, T*>> m_retired;
};

}  // namespace pelcafx::detail
