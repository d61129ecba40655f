/* Keeps Wine's desktop and services alive for a whole run of programs.
   wine-run starts it with harmless standard handles, so the desktop process
   that it brings up inherits those handles rather than a test's output pipe. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show)
{
    (void)instance; (void)previous; (void)command; (void)show;
    /* Touching the desktop window makes Wine start its desktop process now. */
    GetDesktopWindow();
    MSG msg;
    PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
    Sleep(INFINITE);
    return 0;
}
