// The handle maps behind the GDI wrappers' FromHandle: permanent objects (attached by their owner)
// and temporary ones (made on demand, deleted by the owning thread's DeleteTempMap).
// Internal to PELCAFX.DLL.
#pragma once
#include "afx/core/afxobj.h"

#include <map>
#include <mutex>
#include <tuple>

namespace pelcafx::detail {

// Object is the wrapper base (CGdiObject, CDC, CImageList); Handle its handle type.
// Traits supply: static Handle& HandleOf(Object*) to reach the stored handle.
template <class Object, class Handle, class Traits>
class HandleMap {
public:
    // Answers the object that held h before (null when none), which is then
    // left with a handle it no longer owns alone.
    Object* SetPermanent(Handle h, Object* pObject)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Object*& slot = m_permanent[h];
        Object* previous = slot;
        slot = pObject;
        return previous;
    }

    // Drops the permanent entry only when it still names pObject.
    void RemovePermanent(Handle h, Object* pObject)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == pObject)
            m_permanent.erase(it);
    }

    Object* LookupPermanent(Handle h)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : nullptr;
    }

    // The permanent object when it is of class T, otherwise this thread's
    // temporary T for the handle, made now if there is none yet.
    template <class T>
    T* FromHandle(Handle h)
    {
        if (h == nullptr)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto perm = m_permanent.find(h);
        if (perm != m_permanent.end() && perm->second->IsKindOf(RUNTIME_CLASS(T)))
            return static_cast<T*>(perm->second);

        Key key{h, RUNTIME_CLASS(T), ::GetCurrentThreadId()};
        auto it = m_temporary.find(key);
        if (it != m_temporary.end()) {
            // A temporary whose handle was destroyed through it is stale: replace it.
            if (Traits::HandleOf(it->second) == h)
                return static_cast<T*>(it->second);
            Traits::HandleOf(it->second) = nullptr;
            delete it->second;
            m_temporary.erase(it);
        }
        T* pObject = new T;
        Traits::HandleOf(pObject) = h;
        m_temporary.emplace(key, pObject);
        return pObject;
    }

    // Deletes the calling thread's temporary objects without destroying their handles.
    void DeleteTemporaries()
    {
        std::map<Key, Object*> mine;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            DWORD thread = ::GetCurrentThreadId();
            for (auto it = m_temporary.begin(); it != m_temporary.end();) {
                if (std::get<2>(it->first) == thread) {
                    mine.insert(*it);
                    it = m_temporary.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& entry : mine) {
            Traits::HandleOf(entry.second) = nullptr;
            delete entry.second;
        }
    }

    size_t TemporaryCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_temporary.size();
    }

private:
    using Key = std::tuple<Handle, const CRuntimeClass*, DWORD>;
    std::mutex m_mutex;
    std::map<Handle, Object*> m_permanent;
    std::map<Key, Object*> m_temporary;
};

}  // namespace pelcafx::detail
