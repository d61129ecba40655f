// PelcRightMenu: the context menu that the clicked window and its parents fill.
#pragma once
#include "pelc/pelcapi.h"

class PELC_API PelcRightMenu {
public:
    // The number of the registered message "PelcQuorinAddToRightMenu", set when
    // the library loads; every component registering the same text gets the same number.
    static UINT RM_ADD_TO_MENU;
};
