// Pictures of windows and the headless display, for the programs that picture
// themselves: the gallery, the console and the guides' examples. Header only,
// so that the examples built against an installed library use it too.
#pragma once
#include "afx/win/afxpng.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pelcapp {

// Draws the window, its frame and its children now and writes them to path
// as a PNG file; answers whether the file was written. settle, when given,
// runs between the drawing and the copy (a pump, so that what the drawing
// posted is handled first).
inline bool SaveWindowPicture(HWND hwnd, const std::string& path, void (*settle)() = nullptr)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (settle != nullptr)
        settle();
    return pelcafx::SavePng(hwnd, path.c_str());
}

// Says what became of a picture: "screenshot: PATH" on standard output, or
// "PROGRAM: could not write PATH" on standard error. Answers ok.
inline bool ReportPicture(bool ok, const std::string& path, const char* program)
{
    if (ok)
        std::printf("screenshot: %s\n", path.c_str());
    else
        std::fprintf(stderr, "%s: could not write %s\n", program, path.c_str());
    std::fflush(ok ? stdout : stderr);
    return ok;
}

// The picture of the window as dir/name, reported; nothing (and true) when
// dir is empty: no pictures were asked for.
inline bool WindowShot(HWND hwnd, const std::string& dir, const std::string& name, const char* program,
                       void (*settle)() = nullptr)
{
    if (dir.empty())
        return true;
    const std::string path = dir + "/" + name;
    return ReportPicture(SaveWindowPicture(hwnd, path, settle), path, program);
}

// tools/wine-run starts a display of its own when there is none and notes its
// number beside the prefix: on that display nobody is looking.
inline bool OnHeadlessDisplay()
{
    char prefix[1024] = {}, display[64] = {};
    if (!::GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) ||
        !::GetEnvironmentVariableA("DISPLAY", display, sizeof display))
        return false;
    const std::string path = std::string("Z:") + prefix + ".state/display";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    int number = -1;
    const bool read = std::fscanf(f, "%d", &number) == 1;
    std::fclose(f);
    return read && display[0] == ':' && std::atoi(display + 1) == number;
}

}  // namespace pelcapp
