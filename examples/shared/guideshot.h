// Only for the pictures of the guides, not needed in a program of your own:
// started with "--screenshot FILE", a window that calls GuideShotWhenAsked
// (a dialog at the end of OnInitDialog, a frame once it is shown) is pictured
// as a PNG file once it has painted, and then gets the command CLOSE (IDOK
// unless told: as if its OK button had been pressed).
#pragma once
#include "afx/win/afxwin.h"
#include "common/windowshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace guideshot {

inline std::string& Path()
{
    static std::string path;
    return path;
}

inline bool& Failed()
{
    static bool failed = false;
    return failed;
}

inline UINT& CloseCommand()
{
    static UINT command = IDOK;
    return command;
}

// A timer message comes once the queue holds nothing else, paint messages
// included: the dialog and its controls have drawn themselves by then.
inline void CALLBACK TakeShot(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(hwnd, id);
    if (pelcapp::SaveWindowPicture(hwnd, Path())) {
        std::printf("screenshot: %s\n", Path().c_str());
    } else {
        std::fprintf(stderr, "could not write the screenshot %s\n", Path().c_str());
        Failed() = true;
    }
    std::fflush(stdout);
    ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(CloseCommand(), BN_CLICKED), 0);
}

}  // namespace guideshot

inline void GuideShotWhenAsked(CWnd* pWnd, UINT closeCommand = IDOK)
{
    for (int i = 1; i + 1 < __argc; ++i) {
        if (std::strcmp(__argv[i], "--screenshot") == 0) {
            guideshot::Path() = __argv[i + 1];
            guideshot::CloseCommand() = closeCommand;
            ::SetTimer(pWnd->m_hWnd, 0x6E0D, 100, guideshot::TakeShot);
        }
    }
}

// FALSE when a screenshot was asked for and could not be written.
inline BOOL GuideShotOk()
{
    return !guideshot::Failed();
}
