// Never ends on its own, as a hung program would.
#include <windows.h>

int main()
{
    Sleep(INFINITE);
    return 0;
}
