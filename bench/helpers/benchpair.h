// A benchmark measured beside its baseline in alternating samples (ours,
// baseline, ours, baseline ...), so that a machine that grows busier or
// quieter during the run shifts both sides of each pair alike. Written as
//
//     PELC_BENCHMARK("typing a date", 1.3)   // the goal: at most 1.3 x the baseline
//     {
//         ... what is measured ...
//     }
//     PELC_BASELINE("plain EDIT")
//     {
//         ... the same job done the plain way ...
//     };
//
// (the goal may be left out). Both sides are reported to Catch2 as the two
// benchmarks "NAME" and "NAME | baseline WHAT", each with its samples and
// analysis, and the pair as one line on standard output (the XML reporter
// keeps it in the test case's <StdOut>):
//
//     pelc-bench-pair <TAB> NAME <TAB> WHAT <TAB> GOAL or - <TAB> PAIRS <TAB> RATIO <TAB> MIN <TAB> MAX <TAB> OURS NS <TAB> BASELINE NS
//
// where the ratio is the median over the pairs of (our sample / the baseline's
// sample), and MIN and MAX its spread. tools/bench-ratio reads these lines.
// Samples, warm-up, resamples and the analysis follow Catch2's benchmark
// options (--benchmark-samples and the others).
#pragma once

#include <catch2/catch.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace pelcbench {

// What a pair's samples gave: the median of (ours / baseline) over the pairs
// of samples, its lowest and highest value, and the mean of each side.
struct PairResult {
    size_t pairs = 0;
    double ratio = 0, low = 0, high = 0;
    double oursNs = 0, baselineNs = 0;
};

// Measures both sides in alternation and reports them; throws what a side throws.
PairResult RunPair(const std::string& name, const std::string& baseline, double goal,
                   const std::function<void()>& ours, const std::function<void()>& theirs);

// Calls a benchmark's body and keeps its result alive, so that the compiler
// cannot drop the work.
template <class Body>
std::function<void()> Measured(Body& body)
{
    return [&body] {
        if constexpr (std::is_void_v<decltype(body())>)
            body();
        else
            Catch::Benchmark::deoptimize_value(body());
    };
}

template <class Body>
struct BaselineBody {
    std::string what;
    Body body;
};

struct Baseline {
    std::string what;
    explicit Baseline(std::string w) : what(std::move(w)) {}
    template <class Body>
    BaselineBody<Body> operator<<(Body body) &&
    {
        return {std::move(what), std::move(body)};
    }
};

template <class Body>
struct OursBody {
    std::string name;
    double goal;
    Body body;

    template <class Theirs>
    PairResult operator|(BaselineBody<Theirs>&& baseline) &&
    {
        return RunPair(name, baseline.what, goal, Measured(body), Measured(baseline.body));
    }
};

struct Pair {
    std::string name;
    double goal;
    // A goal of 0 means none: the ratio is reported without a verdict.
    explicit Pair(std::string n, double g = 0) : name(std::move(n)), goal(g) {}
    template <class Body>
    OursBody<Body> operator<<(Body body) &&
    {
        return {std::move(name), goal, std::move(body)};
    }
};

}  // namespace pelcbench

#define PELC_BENCHMARK(...) ::pelcbench::Pair(__VA_ARGS__) << [&]()
#define PELC_BASELINE(what) | ::pelcbench::Baseline(what) << [&]()
