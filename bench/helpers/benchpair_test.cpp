// The pair harness on a machine whose speed drifts: both sides do the same
// work, whose cost grows steadily while the benchmark runs, as when the
// machine grows busier. Measured in alternation, each pair sees nearly the
// same cost and the ratio stays near 1; measured in blocks, the side measured
// second looks several times slower.
#include "benchpair.h"

#include <windows.h>

#include <string>

namespace {

LARGE_INTEGER g_start, g_frequency;

// Spins for 100 us, plus 50 us for every millisecond since the benchmark
// started: each call costs about 5 % more than the one before, all run long.
int Work()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    const double elapsedMs = 1000.0 * static_cast<double>(now.QuadPart - g_start.QuadPart) /
                             static_cast<double>(g_frequency.QuadPart);
    const double spinUs = 100.0 * (1.0 + elapsedMs / 2.0);
    const LONGLONG until = now.QuadPart + static_cast<LONGLONG>(spinUs * static_cast<double>(g_frequency.QuadPart) / 1e6);
    int turns = 0;
    do {
        ++turns;
        ::QueryPerformanceCounter(&now);
    } while (now.QuadPart < until);
    return turns;
}

}  // namespace

TEST_CASE("a drifting machine does not land in the ratio")
{
    // Catch2 measures its clock once, first: the drift starts after that.
    Catch::Benchmark::Detail::measure_environment<Catch::Benchmark::default_clock>();
    ::QueryPerformanceFrequency(&g_frequency);
    ::QueryPerformanceCounter(&g_start);
    const pelcbench::PairResult r = PELC_BENCHMARK("drifting work", 1.5)
    {
        return Work();
    }
    PELC_BASELINE("the same drifting work")
    {
        return Work();
    };
    INFO("ratio " << r.ratio << ", spread " << r.low << " to " << r.high << " over " << r.pairs << " pairs, means "
                  << r.oursNs << " and " << r.baselineNs << " ns");
    REQUIRE(r.pairs > 1);
    // Each pair differs by the drift over one sample only, not over the run
    // (the means are left out: one sample stalled by a busy machine moves them).
    CHECK(r.ratio > 0.85);
    CHECK(r.ratio < 1.15);
}
