// PelcCleanStringMap and PelcCleanWordMap: maps of objects that delete what they hold.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxcoll.h"

// Every non-null object stored in the map belongs to it until RemoveKey takes
// its key out; Empty and the destructor delete the objects still stored. An
// object stored under several keys is deleted once. RemoveAll and replacing
// a value with SetAt or the subscript delete nothing, as in the base map.
// The classes keep the base map's runtime class.
class PELC_API PelcCleanStringMap : public CMapStringToOb {
public:
    PelcCleanStringMap();
    ~PelcCleanStringMap() override;

    // Deletes every stored object, then removes all associations.
    void Empty();
};

class PELC_API PelcCleanWordMap : public CMapWordToOb {
public:
    PelcCleanWordMap();
    ~PelcCleanWordMap() override;

    // Deletes every stored object, then removes all associations.
    void Empty();
};
