// PelcMapEntryServer and PelcTSMapEntryServer: registries that serve a named
// object on demand, creating it with an installed function the first time.
#pragma once
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/pelcapi.h"
#include "pelc/registry/pelccmap.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxsync.h"

// The registry owns every object stored in it and deletes them all in Empty
// and at destruction, hidden ones included. Keys are compared exactly
// (case-sensitive). The composite operations (InsertEntry, RemoveEntry,
// HideEntry, GetEntry) reach the others through the virtual operations, so a
// derived class's versions apply inside them. One thread at a time.
class PELC_API PelcMapEntryServer {
public:
    // Makes the object for key; pCreateInfo is the info object given to SetCreateFn.
    typedef CObject* (*CreateFn)(const PelnString& key, CObject* pCreateInfo);

    PelcMapEntryServer();
    virtual ~PelcMapEntryServer();
    PelcMapEntryServer(const PelcMapEntryServer&) = delete;
    PelcMapEntryServer& operator=(const PelcMapEntryServer&) = delete;

    // Installs the create function and the info object passed to each of its
    // calls; with bOwn the registry deletes the info object when it is
    // replaced or in Empty. Entries already stored are kept.
    void SetCreateFn(CreateFn pfnCreate, CObject* pCreateInfo, BOOL bOwn);
    // Deletes every entry (hidden ones too) and the owned create info, and
    // forgets the create function.
    void Empty();

    // The object stored under key, or null.
    virtual CObject* FindEntry(const PelnString& key);
    // Stores pObj under key; the registry owns it from then on. A key that
    // already finds an object is reported and its pointer replaced (the old
    // object is no longer owned).
    virtual void InsertEntry(const PelnString& key, CObject* pObj);
    // Takes the entry out and hands its object to the caller; null when none.
    virtual CObject* RemoveEntry(const PelnString& key);
    // Moves the entry to a free key made by appending "hidden old " to key
    // (as often as needed), so that key finds nothing while the object lives
    // on. FALSE when key has no entry.
    virtual BOOL HideEntry(const PelnString& key);
    // The number of stored associations, hidden ones included.
    virtual int GetCount() const;
    // The object for key, made with the create function when there is none;
    // null when none is stored and none could be made (a null result is not stored).
    virtual CObject* GetEntry(const PelnString& key);

protected:
    PelcCleanStringMap m_map;
    CreateFn m_pfnCreate;
    CObject* m_pobjCreateInfo;
    BOOL m_bOwnCreateInfo;
};

// The same registry with FindEntry, InsertEntry, RemoveEntry, HideEntry,
// GetEntry and GetCount each made under one recursive lock, so that several
// threads may use it. A whole GetEntry (find, create, insert) and a whole
// HideEntry are atomic. The create function runs under the lock and must not
// wait for another thread that uses the registry. SetCreateFn, Empty and the
// destructor take no lock: no other thread may use the registry meanwhile.
class PELC_API PelcTSMapEntryServer : public PelcMapEntryServer {
public:
    PelcTSMapEntryServer();
    ~PelcTSMapEntryServer() override;

    CObject* FindEntry(const PelnString& key) override;
    void InsertEntry(const PelnString& key, CObject* pObj) override;
    CObject* RemoveEntry(const PelnString& key) override;
    BOOL HideEntry(const PelnString& key) override;
    int GetCount() const override;
    CObject* GetEntry(const PelnString& key) override;
    // The entry count read under the lock.
    virtual int GetCountLocked();

protected:
    // Mutable so that the const GetCount can take it.
    mutable CCriticalSection m_cs;
};
