// A test program whose exit takes seconds after the test framework has gone:
// a static object made before the framework starts in main (so destroyed
// after it) that cleans up slowly, as the data tests' removal of their
// folders does on a busy machine. It holds no test cases, so nothing else
// registers with the framework before main; it must end with 0 all the same.
#include <windows.h>

namespace {

struct SlowCleanup {
    ~SlowCleanup() { ::Sleep(3500); }
} g_cleanup;

}  // namespace
