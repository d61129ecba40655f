// Map entry server look-ups against std::unordered_map over the same keys:
// single-threaded, and the locked registry against a map behind a std::mutex
// on one, two, four and eight threads.
#include <pelc.h>

#include "benchpair.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kKeys = 1000;

class Entry : public CObject {};

CObject* CreateEntry(const PelnString&, CObject*) { return new Entry; }

// The key texts, and each thread's own look-up order over them.
struct Keys {
    // texts[i] and pelnKeys[i] are the same key in two string types, so neither side converts
    // strings while it is measured. The orders hold indexes into both.
    std::vector<std::string> texts;
    std::vector<PelnString> pelnKeys;
    std::vector<std::vector<int>> orders;

    explicit Keys(int nOrders)
    {
        // The largest number is 999 * 7919 = 7911081, well inside int, and no two keys are alike.
        for (int i = 0; i < kKeys; ++i)
            texts.push_back("Database/Object/" + std::to_string(i * 7919));
        for (const std::string& t : texts)
            pelnKeys.emplace_back(t.c_str());
        // One generator with a fixed seed runs through all the orders: each shuffle continues
        // where the last one stopped, and a rerun with the same library gets the same sequences.
        std::mt19937 rng(42);
        for (int n = 0; n < nOrders; ++n) {
            std::vector<int> order(kKeys);
            for (int i = 0; i < kKeys; ++i)
                order[static_cast<size_t>(i)] = i;
            std::shuffle(order.begin(), order.end(), rng);
            orders.push_back(std::move(order));
        }
    }
};

template <class Server>
void Fill(Server& server, const Keys& keys)
{
    // The create function has to be set before the loop, whose look-ups are made for their side
    // effect: an entry for each key, so that the measured look-ups are hits.
    server.SetCreateFn(&CreateEntry, nullptr, TRUE);
    for (const PelnString& k : keys.pelnKeys)
        server.GetEntry(k);
}

struct Baseline {
    std::unordered_map<std::string, Entry*> map;
    std::vector<Entry> entries;
    // Builds the entries in place at full size. The map keeps pointers into this vector, so it
    // must not be resized afterwards.
    explicit Baseline(const Keys& keys) : entries(kKeys)
    {
        for (int i = 0; i < kKeys; ++i)
            map[keys.texts[static_cast<size_t>(i)]] = &entries[static_cast<size_t>(i)];
    }
};

// Threads that each run one round of work when told to, so that
// measuring a round costs no thread creation.
class Crew {
public:
    explicit Crew(int n)
    {
        // The threads start in the constructor's body, when the mutex and counters below are
        // already initialised. i is captured by value because the loop goes on changing it.
        for (int i = 0; i < n; ++i)
            m_threads.emplace_back([this, i] { Run(i); });
    }
    ~Crew()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Run waits for a new round number, so the round is raised along with the flag; with
            // the flag alone the threads would sleep on and the joins would never return.
            m_stop = true;
            ++m_round;
        }
        m_start.notify_all();
        for (auto& t : m_threads)
            t.join();
    }
    // Runs work(thread index) on every thread and waits for all of them.
    void Round(std::function<void(int)> work)
    {
        // Work, count and round number change under one lock, so a woken thread sees all three
        // together. Returning only when none is pending lets the work refer to the caller's
        // locals.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_work = std::move(work);
        m_pending = static_cast<int>(m_threads.size());
        ++m_round;
        m_start.notify_all();
        m_done.wait(lock, [this] { return m_pending == 0; });
    }

private:
    void Run(int index)
    {
        // Starts level with m_round. A thread that first takes the lock after round 1 was
        // announced finds 1 != 0 and joins in without needing the notification.
        unsigned seen = 0;
        for (;;) {
            std::function<void(int)> work;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_start.wait(lock, [&] { return m_round != seen; });
                seen = m_round;
                if (m_stop)
                    return;
                // Copied under the lock and called outside it, so that the threads work in
                // parallel.
                work = m_work;
            }
            work(index);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start, m_done;
    std::function<void(int)> m_work;
    unsigned m_round = 0;
    int m_pending = 0;
    bool m_stop = false;
};

}  // namespace

TEST_CASE("Map entry server look-ups")
{
    // Eight orders, one for each thread of the largest crew below.
    const Keys keys(8);
    PelcMapEntryServer server;
    Fill(server, keys);
    PelcTSMapEntryServer tsServer;
    Fill(tsServer, keys);
    Baseline baseline(keys);
    std::mutex baselineMutex;
    const std::vector<int>& order = keys.orders[0];

    PELC_BENCHMARK("PelcMapEntryServer::GetEntry, 1000 hits")
    {
        // The sum is returned so that the harness keeps it alive and the look-ups cannot be
        // optimised away.
        UINT_PTR sum = 0;
        for (int i : order)
            sum += reinterpret_cast<UINT_PTR>(server.GetEntry(keys.pelnKeys[static_cast<size_t>(i)]));
        return sum;
    }
    PELC_BASELINE("unordered_map::find")
    {
        UINT_PTR sum = 0;
        for (int i : order)
            sum += reinterpret_cast<UINT_PTR>(baseline.map.find(keys.texts[static_cast<size_t>(i)])->second);
        return sum;
    };

    PELC_BENCHMARK("PelcTSMapEntryServer::GetEntry, 1000 hits, 1 thread")
    {
        UINT_PTR sum = 0;
        for (int i : order)
            sum += reinterpret_cast<UINT_PTR>(tsServer.GetEntry(keys.pelnKeys[static_cast<size_t>(i)]));
        return sum;
    }
    PELC_BASELINE("unordered_map::find under std::mutex")
    {
        UINT_PTR sum = 0;
        for (int i : order) {
            // Locked anew for each look-up, not once around the loop.
            std::lock_guard<std::mutex> lock(baselineMutex);
            sum += reinterpret_cast<UINT_PTR>(baseline.map.find(keys.texts[static_cast<size_t>(i)])->second);
        }
        return sum;
    };

    // Each of n threads looks up every key in its own order, ten times over.
    constexpr int kPasses = 10;
    for (int nThreads : {2, 4, 8}) {
        Crew crew(nThreads);
        std::vector<UINT_PTR> sums(static_cast<size_t>(nThreads));
        const std::string name =
            "PelcTSMapEntryServer::GetEntry, " + std::to_string(nThreads) + " threads x 10000 hits";
        PELC_BENCHMARK(std::string(name))
        {
            crew.Round([&](int t) {
                UINT_PTR sum = 0;
                for (int pass = 0; pass < kPasses; ++pass)
                    for (int i : keys.orders[static_cast<size_t>(t)])
                        sum += reinterpret_cast<UINT_PTR>(tsServer.GetEntry(keys.pelnKeys[static_cast<size_t>(i)]));
                // Written once at the end, each thread to its own slot, so the look-up loop writes
                // to no shared counter.
                sums[static_cast<size_t>(t)] = sum;
            });
            return sums[0];
        }
        PELC_BASELINE("unordered_map::find under std::mutex")
        {
            crew.Round([&](int t) {
                UINT_PTR sum = 0;
                for (int pass = 0; pass < kPasses; ++pass)
                    for (int i : keys.orders[static_cast<size_t>(t)]) {
                        std::lock_guard<std::mutex> lock(baselineMutex);
                        sum += reinterpret_cast<UINT_PTR>(baseline.map.find(keys.texts[static_cast<size_t>(i)])->second);
                    }
                sums[static_cast<size_t>(t)] = sum;
            });
            return sums[0];
        };
    }
    // Still one entry per key: the measured look-ups added none.
    CHECK(server.GetCount() == kKeys);
    CHECK(tsServer.GetCount() == kKeys);
}
