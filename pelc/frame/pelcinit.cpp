// The library's static registrations, in the one order they must run when the
// library loads: the bitmap class, then the context-menu message, then the tool
// palette's item class. Within one translation unit C++ runs dynamic
// initialisation in the order of definition; across files the order would be
// the linker's, so all three live here.
#include "pelc/display/pelcrmnu.h"
#include "pelc/image/pelcdib.h"
#include "afx/core/afxobj.h"
#include "pelc/palette/pelctp.h"

// 1. PelcDib: serialisable, schema 1, base CObject.
IMPLEMENT_SERIAL(PelcDib, CObject, 1)

// 2. The registered message, set before the entry point runs.
UINT PelcRightMenu::RM_ADD_TO_MENU = RegisterWindowMessageA("PelcQuorinAddToRightMenu");

// 3. PelctPaletteItem: serialisable, schema 0, base COleClientItem.
IMPLEMENT_SERIAL(PelctPaletteItem, COleClientItem, 0)
