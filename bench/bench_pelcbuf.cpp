// PelcBuffer's save and restore of a composite object holding 1 MiB in four
// large fields and a few ints, against memcpy of the same bytes.
#include "benchpair.h"
#include <pelc.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kField = 256 * 1024;

class Layout : public PelcBuffer {
public:
    Layout()
    {
        for (std::vector<unsigned char>* f : {&m_a, &m_b, &m_c, &m_d})
            f->assign(kField, 0);
        for (int i = 0; i < kField; ++i) {
            m_a[i] = static_cast<unsigned char>(i);
            m_b[i] = static_cast<unsigned char>(i * 3);
            m_c[i] = static_cast<unsigned char>(i * 5);
            m_d[i] = static_cast<unsigned char>(i * 7);
        }
    }

    int m_nRows = 4;
    int m_nCols = 64;
    RECT m_rc = {1, 2, 3, 4};
    std::vector<unsigned char> m_a, m_b, m_c, m_d;

protected:
    BOOL SaveAll() override
    {
        PelcBuffer::SaveAll();
        Save(&m_nRows, sizeof m_nRows);
        Save(m_a.data(), kField);
        Save(&m_nCols, sizeof m_nCols);
        Save(m_b.data(), kField);
        Save(m_c.data(), kField);
        Save(&m_rc, sizeof m_rc);
        return Save(m_d.data(), kField);
    }
    BOOL RestoreAll() override
    {
        PelcBuffer::RestoreAll();
        Restore(&m_nRows, sizeof m_nRows);
        Restore(m_a.data(), kField);
        Restore(&m_nCols, sizeof m_nCols);
        Restore(m_b.data(), kField);
        Restore(m_c.data(), kField);
        Restore(&m_rc, sizeof m_rc);
        return Restore(m_d.data(), kField);
    }
};

// The same bytes moved by memcpy alone: the four fields into one block and
// back, each at its place in the saved layout (the ints between them stay).
constexpr size_t kOffsetA = sizeof(int);
constexpr size_t kOffsetB = kOffsetA + kField + sizeof(int);
constexpr size_t kOffsetC = kOffsetB + kField;
constexpr size_t kOffsetD = kOffsetC + kField + sizeof(RECT);

void CopyOut(const Layout& l, unsigned char* block)
{
    std::memcpy(block + kOffsetA, l.m_a.data(), kField);
    std::memcpy(block + kOffsetB, l.m_b.data(), kField);
    std::memcpy(block + kOffsetC, l.m_c.data(), kField);
    std::memcpy(block + kOffsetD, l.m_d.data(), kField);
}

void CopyIn(Layout& l, const unsigned char* block)
{
    std::memcpy(l.m_a.data(), block + kOffsetA, kField);
    std::memcpy(l.m_b.data(), block + kOffsetB, kField);
    std::memcpy(l.m_c.data(), block + kOffsetC, kField);
    std::memcpy(l.m_d.data(), block + kOffsetD, kField);
}

}  // namespace

TEST_CASE("PelcBuffer save and restore of 1 MiB")
{
    Layout layout;
    REQUIRE(layout.DoSaveAll());  // the block exists from here on
    const int used = layout.GetSizeUsed();
    REQUIRE(used == 4 * kField + 24);
    std::vector<unsigned char> saved(static_cast<const unsigned char*>(layout.GetBuf()),
                                     static_cast<const unsigned char*>(layout.GetBuf()) + used);
    // The baselines move the same bytes between the same memory: the object's
    // fields and its own block (or the caller's copy of it), skipping the ints.
    unsigned char* own = static_cast<unsigned char*>(const_cast<void*>(layout.GetBuf()));
    Layout other;

    PELC_BENCHMARK("PelcBuffer DoSaveAll 1 MiB")
    {
        layout.DoSaveAll();
        return layout.GetSizeUsed();
    }
    PELC_BASELINE("memcpy")
    {
        CopyOut(layout, own);
        return own[kField];
    };

    PELC_BENCHMARK("PelcBuffer DoRestoreAll 1 MiB")
    {
        return layout.DoRestoreAll();
    }
    PELC_BASELINE("memcpy")
    {
        CopyIn(layout, own);
        return layout.m_a[1];
    };

    PELC_BENCHMARK("PelcBuffer RestoreFrom memory 1 MiB")
    {
        return other.RestoreFrom(saved.data(), used);
    }
    PELC_BASELINE("memcpy")
    {
        CopyIn(other, saved.data());
        return other.m_a[1];
    };

    // What was measured still holds the saved data.
    REQUIRE(layout.DoSaveAll());
    REQUIRE(std::memcmp(layout.GetBuf(), saved.data(), used) == 0);
    REQUIRE(other.RestoreFrom(saved.data(), used));
    REQUIRE(other.m_a == layout.m_a);
    REQUIRE(other.m_d == layout.m_d);
    REQUIRE(other.m_nCols == 64);
}
