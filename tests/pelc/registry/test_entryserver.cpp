// PelcMapEntryServer and PelcTSMapEntryServer: creation on demand (once per
// key), hiding (the "hidden old " keys), removal handing the object over,
// null entries, the create info's ownership and the warning when it is
// replaced, the insertion report, dispatch through the virtual operations,
// the lock (recursive, released on an exception) and eight threads at once.
#include <pelc.h>
#include <gtest/gtest.h>

#include "probe.h"
#include "support/tracecapture.h"

#include <atomic>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using pelctest::Probe;

const char kHidden[] = "hidden old ";
const char kTwiceWarning[] =
    "WARNING: PelcMapEntryServer::SetCreateFn() called twice\n   Original m_pobjCreateInfo deleted.\n";

// Records the calls of the create function in the create info object.
class CreateLog : public CObject {
public:
    std::vector<std::string> keys;
    bool makeNull = false;
};

CObject* CreateProbe(const PelnString& key, CObject* pInfo)
{
    if (auto* log = dynamic_cast<CreateLog*>(pInfo)) {
        log->keys.push_back(static_cast<const char*>(key));
        if (log->makeNull)
            return nullptr;
    }
    return new Probe(static_cast<const char*>(key));
}

std::string KeyOf(CObject* p)
{
    auto* probe = dynamic_cast<Probe*>(p);
    return probe ? probe->Key() : std::string("<not a probe>");
}

// Gives the tests a view of the registry's state.
template <class Base>
class Inspectable : public Base {
public:
    CObject* CreateInfo() const { return this->m_pobjCreateInfo; }
    BOOL OwnsCreateInfo() const { return this->m_bOwnCreateInfo; }
    bool HasCreateFn() const { return this->m_pfnCreate != nullptr; }
};

template <class Server>
class EntryServerTest : public testing::Test {
protected:
    void SetUp() override { Probe::Reset(); }
};

// Both registries behave the same on one thread.
using Servers = testing::Types<PelcMapEntryServer, PelcTSMapEntryServer>;
TYPED_TEST_SUITE(EntryServerTest, Servers);

TYPED_TEST(EntryServerTest, StartsEmptyWithoutCreateFunctionOwningInfo)
{
    Inspectable<TypeParam> server;
    EXPECT_EQ(server.GetCount(), 0);
    EXPECT_FALSE(server.HasCreateFn());
    EXPECT_EQ(server.CreateInfo(), nullptr);
    EXPECT_TRUE(server.OwnsCreateInfo());
    // Without a create function nothing is made or stored.
    EXPECT_EQ(server.GetEntry("a"), nullptr);
    EXPECT_EQ(server.GetCount(), 0);
}

TYPED_TEST(EntryServerTest, CreatesOncePerKeyAndPassesKeyAndInfo)
{
    TypeParam server;
    auto* log = new CreateLog;
    server.SetCreateFn(&CreateProbe, log, TRUE);
    CObject* first = server.GetEntry("alpha");
    CObject* again = server.GetEntry("alpha");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(KeyOf(first), "alpha");
    // Keys are case-sensitive: another case is another entry.
    CObject* upper = server.GetEntry("ALPHA");
    EXPECT_NE(upper, first);
    EXPECT_EQ(log->keys, (std::vector<std::string>{"alpha", "ALPHA"}));
    EXPECT_EQ(server.FindEntry("Alpha"), nullptr);
    EXPECT_EQ(server.GetCount(), 2);
}

TYPED_TEST(EntryServerTest, NullFromTheCreateFunctionIsNotStored)
{
    TypeParam server;
    auto* log = new CreateLog;
    log->makeNull = true;
    server.SetCreateFn(&CreateProbe, log, TRUE);
    EXPECT_EQ(server.GetEntry("k"), nullptr);
    EXPECT_EQ(server.GetCount(), 0);
    log->makeNull = false;
    EXPECT_NE(server.GetEntry("k"), nullptr);  // tried again
    EXPECT_EQ(log->keys.size(), 2u);
    EXPECT_EQ(server.GetCount(), 1);
}

TYPED_TEST(EntryServerTest, HiddenEntriesMoveAsideAndAreStillOwned)
{
    {
        TypeParam server;
        server.SetCreateFn(&CreateProbe, nullptr, TRUE);
        CObject* gen1 = server.GetEntry("K");
        ASSERT_TRUE(server.HideEntry("K"));
        EXPECT_EQ(server.FindEntry("K"), nullptr);
        EXPECT_EQ(server.FindEntry(PelnString("K") + kHidden), gen1);

        CObject* gen2 = server.GetEntry("K");
        ASSERT_NE(gen2, nullptr);
        EXPECT_NE(gen2, gen1);
        EXPECT_EQ(server.GetCount(), 2);
        EXPECT_EQ(KeyOf(gen1), "K");  // the holder of the hidden one still has a live object

        // Hiding again takes the next free key: the suffix twice.
        ASSERT_TRUE(server.HideEntry("K"));
        EXPECT_EQ(server.FindEntry(PelnString("K") + kHidden), gen1);
        EXPECT_EQ(server.FindEntry(PelnString("K") + kHidden + kHidden), gen2);
        EXPECT_EQ(server.GetCount(), 2);

        // Emptying deletes the hidden ones too, and forgets the create function.
        server.Empty();
        EXPECT_EQ(Probe::Deleted(), 2);
        EXPECT_EQ(server.GetCount(), 0);
        EXPECT_EQ(server.GetEntry("K"), nullptr);
        server.SetCreateFn(&CreateProbe, nullptr, TRUE);
        server.GetEntry("K");
        server.HideEntry("K");
        server.GetEntry("K");
    }
    // The destructor deletes the visible and the hidden entry.
    EXPECT_EQ(Probe::Live(), 0);
    EXPECT_EQ(Probe::Deleted(), 4);
}

TYPED_TEST(EntryServerTest, HidingOrRemovingAnUnknownKeyChangesNothing)
{
    TypeParam server;
    server.SetCreateFn(&CreateProbe, nullptr, TRUE);
    server.GetEntry("a");
    EXPECT_FALSE(server.HideEntry("b"));
    EXPECT_FALSE(server.HideEntry("A"));
    EXPECT_EQ(server.RemoveEntry("b"), nullptr);
    EXPECT_EQ(server.GetCount(), 1);
    EXPECT_EQ(server.FindEntry(PelnString("b") + kHidden), nullptr);
}

TYPED_TEST(EntryServerTest, RemoveHandsTheObjectToTheCaller)
{
    Probe* kept = nullptr;
    {
        TypeParam server;
        server.SetCreateFn(&CreateProbe, nullptr, TRUE);
        server.GetEntry("x");
        CObject* y = server.GetEntry("y");
        EXPECT_EQ(server.RemoveEntry("y"), y);
        kept = dynamic_cast<Probe*>(y);
        EXPECT_EQ(server.GetCount(), 1);
        EXPECT_EQ(server.FindEntry("y"), nullptr);
        server.Empty();
        EXPECT_EQ(Probe::Deleted(), 1);
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Probe::Live(), 1);
    EXPECT_EQ(kept->Key(), "y");
    delete kept;
}

TYPED_TEST(EntryServerTest, NullEntryIsCountedButNotFoundAndGetsReplaced)
{
    pelctest::TraceCapture trace;
    TypeParam server;
    server.InsertEntry("n", nullptr);
    EXPECT_EQ(server.GetCount(), 1);
    EXPECT_EQ(server.FindEntry("n"), nullptr);
    EXPECT_EQ(server.RemoveEntry("n"), nullptr);
    EXPECT_EQ(server.GetCount(), 1);  // not removed
    EXPECT_FALSE(server.HideEntry("n"));

    server.SetCreateFn(&CreateProbe, nullptr, TRUE);
    CObject* p = server.GetEntry("n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(server.FindEntry("n"), p);
    EXPECT_EQ(server.GetCount(), 1);
    EXPECT_TRUE(trace.Asserts().empty());  // storing over a null entry is no double insertion
}

TYPED_TEST(EntryServerTest, InsertingOverAnEntryIsReported)
{
    pelctest::TraceCapture trace;
    TypeParam server;
    auto* first = new Probe("first");
    auto* second = new Probe("second");
    server.InsertEntry("k", first);
    EXPECT_TRUE(trace.Asserts().empty());
    server.InsertEntry("k", second);
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelcms", 107}}));
    EXPECT_EQ(server.FindEntry("k"), second);
    EXPECT_EQ(server.GetCount(), 1);
    server.Empty();
    // The replaced object is no longer the registry's.
    EXPECT_EQ(Probe::Live(), 1);
    delete first;
}

TYPED_TEST(EntryServerTest, ReplacingTheCreateInfo)
{
    struct Case {
        BOOL firstOwned;
        bool sameObjectAgain;
        bool firstDeleted;
        bool warned;
    };
    const Case cases[] = {
        {TRUE, false, true, true},
        {FALSE, false, false, false},
        // Installing the owned object once more keeps it alive.
        {TRUE, true, false, false},
    };
    for (const Case& c : cases) {
        Probe::Reset();
        pelctest::TraceCapture trace;
        Probe* firstInfo = new Probe("first");
        Probe* secondInfo = c.sameObjectAgain ? firstInfo : new Probe("second");
        {
            Inspectable<TypeParam> server;
            server.SetCreateFn(&CreateProbe, firstInfo, c.firstOwned);
            CObject* kept = server.GetEntry("kept");
            server.SetCreateFn(&CreateProbe, secondInfo, TRUE);
            EXPECT_EQ(Probe::Deleted(), c.firstDeleted ? 1 : 0) << c.firstOwned << c.sameObjectAgain;
            EXPECT_EQ(server.CreateInfo(), secondInfo);
            EXPECT_EQ(server.FindEntry("kept"), kept);  // entries stay
            if (c.warned)
                EXPECT_EQ(trace.Lines(), (std::vector<std::string>{kTwiceWarning}));
            else
                EXPECT_TRUE(trace.Lines().empty());
        }
        // The registry deleted the second info and the entry; an unowned first one is ours.
        if (!c.firstOwned)
            delete firstInfo;
        EXPECT_EQ(Probe::Live(), 0) << c.firstOwned << c.sameObjectAgain;
    }
}

TYPED_TEST(EntryServerTest, EmptyDeletesOnlyOwnedInfoAndKeepsUnownedRecorded)
{
    Inspectable<TypeParam> server;
    auto* owned = new Probe("owned");
    server.SetCreateFn(&CreateProbe, owned, TRUE);
    server.Empty();
    EXPECT_EQ(Probe::Deleted(), 1);
    EXPECT_EQ(server.CreateInfo(), nullptr);
    EXPECT_FALSE(server.HasCreateFn());

    Probe unowned("unowned");
    server.SetCreateFn(&CreateProbe, &unowned, FALSE);
    server.Empty();
    EXPECT_EQ(server.CreateInfo(), &unowned);
    EXPECT_FALSE(server.HasCreateFn());
    EXPECT_EQ(Probe::Deleted(), 1);
    // A later owned info does not delete the unowned one, and no warning is traced.
    pelctest::TraceCapture trace;
    server.SetCreateFn(&CreateProbe, new Probe("next"), TRUE);
    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_EQ(Probe::Deleted(), 1);
}

// A registry whose FindEntry also answers a key in capitals for the lower-case
// key: the composite operations must ask it, not the map directly.
template <class Base>
class FoldingServer : public Base {
public:
    std::vector<std::string> asked;
    CObject* FindEntry(const PelnString& key) override
    {
        asked.push_back(static_cast<const char*>(key));
        if (CObject* p = Base::FindEntry(key))
            return p;
        CString lower(key);
        lower.MakeLower();
        return lower == key ? nullptr : Base::FindEntry(lower);
    }
};

TYPED_TEST(EntryServerTest, CompositeOperationsUseTheVirtualOperations)
{
    FoldingServer<TypeParam> server;
    server.SetCreateFn(&CreateProbe, nullptr, TRUE);
    CObject* p = server.GetEntry("abc");
    EXPECT_EQ(server.GetEntry("ABC"), p);  // found through the override: nothing new made
    EXPECT_EQ(server.GetCount(), 1);
    server.asked.clear();
    EXPECT_TRUE(server.HideEntry("abc"));
    // RemoveEntry asked once, the free-key search once, InsertEntry's check once.
    const std::string hidden = std::string("abc") + kHidden;
    EXPECT_EQ(server.asked, (std::vector<std::string>{"abc", hidden, hidden}));
}

// ---------------------------------------------------------------------------
// the lock

class LockedServer : public PelcTSMapEntryServer {
public:
    // Whether another thread could take the lock right now.
    bool FreeForOthers()
    {
        bool free = false;
        std::thread other([&] {
            if (TryEnterCriticalSection(&m_cs.m_sect)) {
                free = true;
                LeaveCriticalSection(&m_cs.m_sect);
            }
        });
        other.join();
        return free;
    }
};

LockedServer* g_reentered = nullptr;

CObject* CreateThroughTheRegistry(const PelnString& key, CObject*)
{
    if (key == "outer")  // the lock is held here; taking it again on this thread must work
        g_reentered->GetEntry("inner");
    if (key == "throw")
        throw std::runtime_error("create failed");
    return new Probe(static_cast<const char*>(key));
}

TEST(TSMapEntryServerTest, LockIsRecursiveAndReleasedOnEveryWayOut)
{
    Probe::Reset();
    LockedServer server;
    g_reentered = &server;
    server.SetCreateFn(&CreateThroughTheRegistry, nullptr, TRUE);
    EXPECT_NE(server.GetEntry("outer"), nullptr);
    EXPECT_NE(server.FindEntry("inner"), nullptr);
    EXPECT_EQ(server.GetCount(), 2);
    EXPECT_TRUE(server.FreeForOthers());

    EXPECT_THROW(server.GetEntry("throw"), std::runtime_error);
    EXPECT_TRUE(server.FreeForOthers());
    EXPECT_EQ(server.GetCount(), 2);

    EXPECT_TRUE(server.HideEntry("inner"));
    EXPECT_FALSE(server.HideEntry("inner"));
    delete server.RemoveEntry("outer");
    server.InsertEntry("new", new Probe);
    EXPECT_EQ(server.GetCountLocked(), 2);
    EXPECT_TRUE(server.FreeForOthers());
    server.Empty();
    EXPECT_EQ(Probe::Live(), 0);
    g_reentered = nullptr;
}

// Eight threads get, hide and remove overlapping keys. Every object made for
// a key is visible under it until it is hidden or removed, so each key's
// create function must have run exactly once per generation: one for each
// hide, one for each removal and one for the entry still visible. Each hide
// of a key must have found the next free hidden key.
std::atomic<int> g_created[6];

CObject* CountingCreate(const PelnString& key, CObject*)
{
    ++g_created[key.GetAt(1) - '0'];
    return new Probe(static_cast<const char*>(key));
}

TEST(TSMapEntryServerTest, EightThreadsKeepOneObjectPerGeneration)
{
    Probe::Reset();
    constexpr int kKeys = 6, kThreads = 8, kOps = 3000;
    for (auto& c : g_created)
        c = 0;
    std::atomic<int> hides[kKeys] = {}, removes[kKeys] = {}, wrongObjects{0}, nullEntries{0};
    std::vector<std::vector<CObject*>> removed(kThreads);

    PelcTSMapEntryServer server;
    server.SetCreateFn(&CountingCreate, nullptr, TRUE);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(t) + 1);
            for (int i = 0; i < kOps; ++i) {
                int k = static_cast<int>(rng() % kKeys);
                PelnString key = (std::string("k") + static_cast<char>('0' + k)).c_str();
                // Few hides: each one searches past all earlier hidden keys of its key.
                unsigned op = rng() % 100;
                if (op < 90) {
                    CObject* p = server.GetEntry(key);
                    if (!p)
                        ++nullEntries;
                    else if (KeyOf(p) != static_cast<const char*>(key))
                        ++wrongObjects;
                } else if (op < 94) {
                    if (server.HideEntry(key))
                        ++hides[k];
                } else if (CObject* p = server.RemoveEntry(key)) {
                    ++removes[k];
                    // Deleted only after the threads end: another thread may still read it.
                    removed[static_cast<size_t>(t)].push_back(p);
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();

    EXPECT_EQ(wrongObjects, 0);
    EXPECT_EQ(nullEntries, 0);
    int expectedCount = 0;
    for (int k = 0; k < kKeys; ++k) {
        PelnString key = (std::string("k") + static_cast<char>('0' + k)).c_str();
        int visible = server.FindEntry(key) ? 1 : 0;
        EXPECT_EQ(g_created[k], hides[k] + removes[k] + visible) << "key " << k;
        // The hidden generations sit under the suffix once, twice, ... and no further.
        PelnString hidden = key;
        for (int h = 1; h <= hides[k]; ++h) {
            hidden += kHidden;
            ASSERT_NE(server.FindEntry(hidden), nullptr) << "key " << k << " hidden " << h;
        }
        hidden += kHidden;
        EXPECT_EQ(server.FindEntry(hidden), nullptr) << "key " << k;
        expectedCount += hides[k] + visible;
    }
    EXPECT_EQ(server.GetCount(), expectedCount);

    int handedOut = 0;
    for (auto& list : removed)
        handedOut += static_cast<int>(list.size());
    server.Empty();
    EXPECT_EQ(Probe::Live(), handedOut);
    for (auto& list : removed)
        for (CObject* p : list)
            delete p;
    EXPECT_EQ(Probe::Live(), 0);
}

}  // namespace
