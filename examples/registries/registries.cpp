// Registries of named objects. PelcMapEntryServer serves an object by name and
// makes it with an installed function the first time it is asked for; it owns
// every object it holds and deletes them all in Empty and at its end.
// HideEntry keeps an object alive under a name of its own, so that the next
// request for its name makes a fresh one (a connection that is being closed
// while a new one opens, say). PelcTSMapEntryServer is the same with a lock,
// for several threads. PelcCleanStringMap is a string map that deletes what
// it holds.
#include "afx/core/afxobj.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/registry/pelccmap.h"
#include "pelc/registry/pelcms.h"

#include <cstdio>

// What the registry serves: any CObject.
class Connection : public CObject {
public:
    explicit Connection(const PelnString& name, int serial) : m_name(name), m_serial(serial) {}
    PelnString m_name;
    int m_serial;
};

// The create info handed to every call of the create function.
class Counter : public CObject {
public:
    int m_nMade = 0;
};

CObject* MakeConnection(const PelnString& key, CObject* pCreateInfo)
{
    auto* counter = static_cast<Counter*>(pCreateInfo);
    return new Connection(key, ++counter->m_nMade);
}

int main()
{
    PelcTSMapEntryServer connections;
    // The registry owns the counter (TRUE) and deletes it in Empty.
    auto* counter = new Counter;
    connections.SetCreateFn(&MakeConnection, counter, TRUE);

    auto* first = static_cast<Connection*>(connections.GetEntry("ORDERS"));
    auto* again = static_cast<Connection*>(connections.GetEntry("ORDERS"));
    std::printf("ORDERS: connection %d, asked again: connection %d (%s object)\n", first->m_serial, again->m_serial,
                first == again ? "the same" : "another");

    connections.HideEntry("ORDERS");
    auto* fresh = static_cast<Connection*>(connections.GetEntry("ORDERS"));
    std::printf("after HideEntry: connection %d; %d entries, the hidden one included\n", fresh->m_serial,
                connections.GetCount());
    std::printf("FindEntry(\"STOCK\") without making one: %s\n",
                connections.FindEntry("STOCK") != nullptr ? "found" : "none");

    // RemoveEntry hands the object back: the caller deletes it.
    CObject* removed = connections.RemoveEntry("ORDERS");
    delete removed;
    std::printf("after RemoveEntry: %d entry\n", connections.GetCount());

    PelcCleanStringMap names;
    names.SetAt("a", new Connection("a", 100));
    names.SetAt("b", new Connection("b", 101));
    std::printf("a clean map of %d objects, deleted with it\n", static_cast<int>(names.GetCount()));

    connections.Empty();  // deletes the hidden connection and the counter
    std::printf("after Empty: %d entries\n", connections.GetCount());
    return 0;
}
