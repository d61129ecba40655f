// PelcRightMenu.
#include "pelc/display/pelcrmnu.h"

// RM_ADD_TO_MENU is defined in pelc/frame/pelcinit.cpp, where the library's
// static registrations run in their fixed order.
