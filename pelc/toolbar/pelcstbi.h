// Inside the library: the places a saved bar block gives a bar, brought
// within its frame and the desktop (PelcSaveToolbar and PelcBarPlace).
#pragma once
#include "afx/frame/afxbar.h"
#include "pelc/toolbar/pelcstb_parse.h"

namespace pelcstbi {

struct Places {
    UINT dockBarID;       // one of the four sides
    CRect dockRect;       // within the frame's client area
    DWORD floatStyle;     // alignment bits only
    CPoint floatPos;      // wholly on the desktop, or (-1, -1)
};

// The places of the block for the bar as it is now.
Places SanePlaces(CControlBar& bar, const pelcstb::Block& block);

}  // namespace pelcstbi
