// The main of every Windows test program: GoogleTest, with the process heap and
// the C runtime's heap validated after each test, so that a write past a block
// fails the test that made it (Wine checks block tails when warn+heap is on).
// A program whose every test skipped exits with kAllSkipped, which ctest
// reports as skipped rather than passed.
#include <gtest/gtest.h>

#include <malloc.h>
#include <windows.h>

#include <cstdio>

namespace {

bool g_heapCorrupted = false;

// ctest's SKIP_RETURN_CODE for the test programs (tests/CMakeLists.txt).
constexpr int kAllSkipped = 77;

class HeapCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override
    {
        bool process = HeapValidate(GetProcessHeap(), 0, nullptr) != FALSE;
        bool crt = HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, nullptr) != FALSE;
        if (!process || !crt) {
            std::fprintf(stderr, "[  HEAP    ] %s.%s left the %s heap corrupted\n", info.test_suite_name(),
                         info.name(), process ? "C runtime's" : "process");
            g_heapCorrupted = true;
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HeapCheck);
    int rc = RUN_ALL_TESTS();
    if (rc != 0 || g_heapCorrupted)
        return rc != 0 ? rc : 1;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count())
        return kAllSkipped;
    return 0;
}
