// The tool palette's OLE item: one embedded object of a tool, opened in the
// tool's own window and gone again when the tool closes it.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/ole/afxolecli.h"
#include "afx/ole/afxoledoc.h"

class PELC_API PelctPaletteItem : public COleClientItem {
    DECLARE_SERIAL(PelctPaletteItem)
public:
    explicit PelctPaletteItem(COleDocument* pContainer = nullptr);
    // Leaves every palette list that still holds it.
    ~PelctPaletteItem() override;

    // The base handling, then on OLE_CLOSED the item deletes itself from its document.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
};

namespace pelct {
// The lists of palette items that an item leaves when it is destroyed, however
// it goes (closed by its tool, with its document, or by its palette). Lists
// are registered by their palettes for as long as the palettes live; all of
// this runs on the user-interface thread.
void WatchItemList(CObArray* pList);
void UnwatchItemList(CObArray* pList);
}  // namespace pelct
