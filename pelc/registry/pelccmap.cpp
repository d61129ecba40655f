// PelcCleanStringMap and PelcCleanWordMap.
#include "pelc/registry/pelccmap.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxobj.h"

#include <algorithm>
#include <vector>

namespace {

// The maps allocate their associations ten at a time.
constexpr INT_PTR kCleanMapBlockSize = 10;

// Takes every association out of map and then deletes each distinct non-null
// object once, in the map's iteration order. The map is already empty while
// the objects' destructors run, so a destructor that looks into the map finds
// nothing half deleted, and an object stored under two keys is not deleted twice.
template <class Map, class Key>
void DeleteAllAndEmpty(Map& map)
{
    std::vector<CObject*> objects;
    objects.reserve(static_cast<size_t>(map.GetCount()));
    POSITION pos = map.GetStartPosition();
    while (pos) {
        Key key;
        CObject* pObj = nullptr;
        map.GetNextAssoc(pos, key, pObj);
        if (pObj)
            objects.push_back(pObj);
    }
    map.RemoveAll();

    std::vector<CObject*> sorted(objects);
    std::sort(sorted.begin(), sorted.end());
    bool shared = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    if (!shared) {
        for (CObject* pObj : objects)
            delete pObj;
        return;
    }
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (CObject* pObj : objects) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), pObj);
        if (it != sorted.end() && *it == pObj) {
            sorted.erase(it);  // so that later occurrences of the object are skipped
            delete pObj;
        }
    }
}

}  // namespace

PelcCleanStringMap::PelcCleanStringMap() : CMapStringToOb(kCleanMapBlockSize) {}

PelcCleanStringMap::~PelcCleanStringMap() { Empty(); }

void PelcCleanStringMap::Empty() { DeleteAllAndEmpty<CMapStringToOb, CString>(*this); }

PelcCleanWordMap::PelcCleanWordMap() : CMapWordToOb(kCleanMapBlockSize) {}

PelcCleanWordMap::~PelcCleanWordMap() { Empty(); }

void PelcCleanWordMap::Empty() { DeleteAllAndEmpty<CMapWordToOb, WORD>(*this); }
