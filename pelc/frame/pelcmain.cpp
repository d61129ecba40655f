// The library's entry point: load and unload lines, and its place in the
// framework's chain of extension libraries.
#include "pelc/pelcapi.h"
#include "afx/core/afxext.h"

#include <new>

namespace {

AFX_EXTENSION_MODULE g_pelcModule = {FALSE, nullptr, nullptr, nullptr, nullptr};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        QuoTrace("PELC.DLL Initializing!\n");
        AfxInitExtensionModule(g_pelcModule, hInstance);
        // The chain entry belongs to the framework from here on; a failed
        // allocation leaves the library out of the look-ups but loads it all the same.
        new (std::nothrow) CDynLinkLibrary(g_pelcModule, FALSE);
        break;
    case DLL_PROCESS_DETACH:
        QuoTrace("PELCT.DLL Terminating!\n");
        // On FreeLibrary the process goes on, so the chain must stop pointing
        // into this module. At process exit (lpReserved set) other threads are
        // already gone and nothing will look again: leave the chain alone.
        if (lpReserved == nullptr)
            AfxTermExtensionModule(g_pelcModule);
        break;
    default:
        break;
    }
    return TRUE;
}
