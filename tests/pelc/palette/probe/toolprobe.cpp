// A library that tells when its code ran: its entry point sets the
// environment variable PELC_TOOLPROBE_RAN in the process that loaded it. A
// tool record must learn that it holds an icon without running it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableA("PELC_TOOLPROBE_RAN", "1");
    return TRUE;
}
