// PelcRightMenu.
#include "pelc/display/pelcrmnu.h"

// Registered by a static initialiser of the library, before its entry point runs.
UINT PelcRightMenu::RM_ADD_TO_MENU = RegisterWindowMessageA("PelcQuorinAddToRightMenu");
