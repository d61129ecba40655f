// Probe: an object that counts how many of its kind live and how many were deleted.
#pragma once
#include <afx.h>

#include <atomic>
#include <string>

namespace pelctest {

class Probe : public CObject {
public:
    explicit Probe(std::string key = {}) : m_key(std::move(key)) { ++s_live; }
    ~Probe() override
    {
        --s_live;
        ++s_deleted;
    }
    const std::string& Key() const { return m_key; }

    static void Reset()
    {
        s_live = 0;
        s_deleted = 0;
    }
    static int Live() { return s_live; }
    static int Deleted() { return s_deleted; }

private:
    std::string m_key;
    static inline std::atomic<int> s_live{0};
    static inline std::atomic<int> s_deleted{0};
};

}  // namespace pelctest
