// The tool palette's OLE items.
#include "pelc/palette/pelctp.h"
#include "afx/core/afxcoll.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CObArray*>& WatchedLists()
{
    static std::vector<CObArray*> s_lists;
    return s_lists;
}

}  // namespace

void pelct::WatchItemList(CObArray* pList)
{
    if (pList != nullptr && std::find(WatchedLists().begin(), WatchedLists().end(), pList) == WatchedLists().end())
        WatchedLists().push_back(pList);
}

void pelct::UnwatchItemList(CObArray* pList)
{
    auto& lists = WatchedLists();
    lists.erase(std::remove(lists.begin(), lists.end(), pList), lists.end());
}

// The runtime class is registered in pelcinit.cpp, in its place in the load order.

PelctPaletteItem::PelctPaletteItem(COleDocument* pContainer) : COleClientItem(pContainer) {}

PelctPaletteItem::~PelctPaletteItem()
{
    for (CObArray* pList : WatchedLists())
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i)
            if (pList->GetAt(i) == this)
                pList->RemoveAt(i);
}

void PelctPaletteItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleClientItem::OnChange(nCode, dwParam);
    if (nCode == OLE_CLOSED)
        Delete(TRUE);
}
