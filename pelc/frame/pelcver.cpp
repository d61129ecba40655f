// The version PELC.DLL was built as.
#include "pelc/pelcver.h"

const char* PelcVersionString()
{
    return PELC_VERSION_STRING;
}
