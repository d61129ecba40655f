// The maps from Windows handles to framework objects: permanent entries made by
// Attach and temporary ones that FromHandle makes and idle time deletes. Internal
// to the framework layer.
#pragma once
#include "afx/afxapi.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelcafx {

// One lock guards both kinds of entry; window procedures of every thread read
// the permanent entries, and each thread owns the temporary objects it made.
template <class H, class T> class HandleMap {
public:
    T* LookupPermanent(H h)
    {
        AcquireSRWLockShared(&m_lock);
        auto it = m_permanent.find(h);
        T* p = it == m_permanent.end() ? nullptr : it->second;
        ReleaseSRWLockShared(&m_lock);
        return p;
    }

    // FALSE when h already has a permanent object. A temporary object of h is
    // retired: it stays valid until its thread's next DeleteTemporaries.
    bool SetPermanent(H h, T* p)
    {
        AcquireSRWLockExclusive(&m_lock);
        bool inserted = m_permanent.emplace(h, p).second;
        if (inserted) {
            for (auto it = m_temporary.begin(); it != m_temporary.end();) {
                if (it->first.second == h) {
                    m_retired.emplace_back(it->first.first, it->second);
                    it = m_temporary.erase(it);
                } else {
                    ++it;
                }
            }
        }
        ReleaseSRWLockExclusive(&m_lock);
        return inserted;
    }

    void RemovePermanent(H h, T* p)
    {
        AcquireSRWLockExclusive(&m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
        ReleaseSRWLockExclusive(&m_lock);
    }

    // The permanent object of h or the calling thread's temporary one, made by
    // make(h) when there is none.
    template <class Make> T* FromHandle(H h, Make make)
    {
        if (T* p = LookupPermanent(h))
            return p;
        const auto key = std::make_pair(GetCurrentThreadId(), h);
        AcquireSRWLockShared(&m_lock);
        auto it = m_temporary.find(key);
        T* p = it == m_temporary.end() ? nullptr : it->second;
        ReleaseSRWLockShared(&m_lock);
        if (p)
            return p;
        // Only this thread adds entries under its own key, so none appeared meanwhile.
        T* made = make(h);
        AcquireSRWLockExclusive(&m_lock);
        m_temporary.emplace(key, made);
        ReleaseSRWLockExclusive(&m_lock);
        return made;
    }

    // Deletes the calling thread's temporary objects through release(p).
    template <class Release> void DeleteTemporaries(Release release)
    {
        const DWORD tid = GetCurrentThreadId();
        std::vector<T*> doomed;
        AcquireSRWLockExclusive(&m_lock);
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (it->first.first == tid) {
                doomed.push_back(it->second);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            if (it->first == tid) {
                doomed.push_back(it->second);
                it = m_retired.erase(it);
            } else {
                ++it;
            }
        }
        ReleaseSRWLockExclusive(&m_lock);
        for (T* p : doomed)
            release(p);
    }

    size_t PermanentCount()
    {
        AcquireSRWLockShared(&m_lock);
        size_t n = m_permanent.size();
        ReleaseSRWLockShared(&m_lock);
        return n;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<H, T*> m_permanent;
    std::map<std::pair<DWORD, H>, T*> m_temporary;
    std::vector<std::pair<DWORD, T*>> m_retired;
};

}  // namespace pelcafx
