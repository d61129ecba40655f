// A benchmark and its baseline measured in alternating samples (benchpair.h).
#include "benchpair.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

namespace pelcbench {

namespace {

using Clock = Catch::Benchmark::default_clock;
using Duration = Catch::Benchmark::FloatDuration<Clock>;
using Nanoseconds = std::chrono::duration<double, std::nano>;

// Catch2's shortest sample: a thousand ticks of the clock's resolution.
constexpr int kMinimumTicks = 1000;

// The result includes the cost of reading the clock, which RunPair takes off; the calibration
// below leaves it in.
Duration Time(const std::function<void()>& body, int iterations)
{
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        body();
    return Duration(Clock::now() - start);
}

// Runs the body, doubling the count, until one run lasts the warm-up time;
// answers how many iterations make a sample of at least minTime.
int IterationsPerSample(const std::function<void()>& body, Duration warmup, Duration minTime)
{
    int iterations = 1;
    Duration elapsed = Time(body, iterations);
    // Stopping at half the largest int keeps the doubling from overflowing. With a body of 3 ms
    // and a warm-up of 100 ms the count goes 1, 2, 4 ... 32 (96 ms), 64 (192 ms); a minTime of 10
    // ms then gives ceil(10 / 3) = 4 iterations.
    while (elapsed < warmup && iterations < std::numeric_limits<int>::max() / 2) {
        iterations *= 2;
        elapsed = Time(body, iterations);
    }
    const double perIteration = elapsed.count() / iterations;
    // No time seen to pass, even so: dividing by it would be meaningless, so the count reached is
    // used.
    if (perIteration <= 0)
        return iterations;
    const double wanted = std::ceil(minTime.count() / perIteration);
    // Clamped while still a double, because converting a value beyond int's range is undefined.
    return wanted < 1 ? 1 : wanted > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(wanted);
}

double Mean(const std::vector<Duration>& samples)
{
    double sum = 0;
    for (Duration d : samples)
        sum += Nanoseconds(d).count();
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

}  // namespace

PairResult RunPair(const std::string& name, const std::string& baseline, double goal, const std::function<void()>& ours,
             const std::function<void()>& theirs)
{
    Catch::IConfigPtr cfg = Catch::getCurrentContext().getConfig();
    const auto env = Catch::Benchmark::Detail::measure_environment<Clock>();
    const std::string baselineName = name + " | baseline " + baseline;
    Catch::IResultCapture& capture = Catch::getResultCapture();
    const int samples = std::max(cfg->benchmarkSamples(), 1);

    // The second field is the estimated total time in nanoseconds: a mean of 500 ns, 200
    // iterations and 100 samples give 10,000,000.
    auto report = [&](const std::string& which, int iterations, const std::vector<Duration>& times) {
        Catch::BenchmarkInfo info{which,
                                  Mean(times) * iterations * samples,
                                  iterations,
                                  samples,
                                  cfg->benchmarkResamples(),
                                  env.clock_resolution.mean.count(),
                                  env.clock_cost.mean.count()};
        capture.benchmarkStarting(info);
        auto analysis = Catch::Benchmark::Detail::analyse(*cfg, env, times.begin(), times.end());
        Catch::BenchmarkStats<Duration> stats{info,           analysis.samples,  analysis.mean, analysis.standard_deviation,
                                              analysis.outliers, analysis.outlier_variance};
        capture.benchmarkEnded(stats);
    };

    // A side that throws is reported as a failed benchmark, and the test case
    // fails with what it threw.
    capture.benchmarkPreparing(name);
    // Times per iteration, ours in a and the baseline's in b. The ratios can be fewer than the
    // samples.
    std::vector<Duration> a, b;
    std::vector<double> ratios;
    int nOurs = 1, nTheirs = 1;
    try {
        const Duration minTime = env.clock_resolution.mean * kMinimumTicks;
        const Duration warmup = std::max(minTime, Duration(cfg->benchmarkWarmupTime()));
        // Each side gets its own count, so a quick baseline runs more iterations per sample;
        // dividing by the count makes the two comparable.
        nOurs = IterationsPerSample(ours, warmup, minTime);
        nTheirs = IterationsPerSample(theirs, warmup, minTime);
        a.reserve(static_cast<size_t>(samples));
        b.reserve(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i) {
            // The clock's cost falls once on a whole sample, so it comes off before the division:
            // 10,050 ns with a cost of 50 ns over 20 iterations is 500 ns each.
            const Duration ta = (Time(ours, nOurs) - env.clock_cost.mean) / nOurs;
            const Duration tb = (Time(theirs, nTheirs) - env.clock_cost.mean) / nTheirs;
            a.push_back(ta);
            b.push_back(tb);
            // Taking off the clock's cost can leave zero or less for a very short sample. Such a
            // pair gives no ratio, though both its times still count in the means.
            if (tb.count() > 0)
                ratios.push_back(ta.count() / tb.count());
        }
    } catch (...) {
        // Catch2 is told first, then the same exception goes on to the test case. Neither side's
        // figures are reported then.
        capture.benchmarkFailed(Catch::translateActiveException());
        throw;
    }
    // Reported only after both sides are measured, so the reporter's work does not fall between
    // samples.
    report(name, nOurs, a);
    capture.benchmarkPreparing(baselineName);
    report(baselineName, nTheirs, b);

    std::sort(ratios.begin(), ratios.end());
    PairResult result;
    result.pairs = ratios.size();
    // Without a usable pair, the ratio, low and high keep their default of 0.
    if (!ratios.empty()) {
        const size_t n = ratios.size();
        // The median: of 0.9, 1.0, 1.2 and 1.5 it is (1.0 + 1.2) / 2 = 1.1; of three ratios, the
        // one at index 1.
        result.ratio = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        result.low = ratios.front();
        result.high = ratios.back();
    }
    result.oursNs = Mean(a);
    result.baselineNs = Mean(b);
    // A stream of its own keeps the number format from sticking to std::cout.
    std::ostringstream line;
    line << std::fixed << std::setprecision(4) << "pelc-bench-pair\t" << name << '\t' << baseline << '\t';
    // The goal is only passed on here, not compared with the ratio.
    if (goal > 0)
        line << goal;
    else
        line << '-';
    line << '\t' << result.pairs << '\t' << result.ratio << '\t' << result.low << '\t' << result.high << '\t'
         << std::setprecision(1) << result.oursNs << '\t' << result.baselineNs;
    std::cout << line.str() << std::endl;
    return result;
}

}  // namespace pelcbench
