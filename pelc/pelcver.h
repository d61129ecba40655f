// The library's version. The macros give the version a program was compiled
// against; PelcVersionString() gives the one of the PELC.DLL it runs with.
#pragma once

#define PELC_VERSION_MAJOR 0
#define PELC_VERSION_MINOR 1
#define PELC_VERSION_PATCH 0
#define PELC_VERSION_STRING "0.1.0"

// The version as one number that grows with every release: 0xMMmmpp.
#define PELC_VERSION ((PELC_VERSION_MAJOR << 16) | (PELC_VERSION_MINOR << 8) | PELC_VERSION_PATCH)

#ifndef RC_INVOKED
#include "pelc/pelcapi.h"

// The version PELC.DLL was built as ("0.1.0"); compare it with
// PELC_VERSION_STRING to see whether a program runs with the DLL it was built for.
PELC_API const char* PelcVersionString();
#endif
