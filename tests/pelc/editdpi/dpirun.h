// The DPI a test program runs at, and the fixture part that switches the
// scaling on for a test and off after it.
#pragma once
#include <afx.h>

#include <cstdlib>

namespace dpitest {

// The run's DPI as the program was started with it (96 when not given).
inline UINT RunDpi()
{
    char text[16] = "";
    const DWORD n = ::GetEnvironmentVariableA("PELC_DPI", text, sizeof text);
    const int dpi = n > 0 && n < sizeof text ? std::atoi(text) : 96;
    return dpi > 0 ? static_cast<UINT>(dpi) : 96u;
}

inline UINT ScreenDpi()
{
    HDC hdc = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    return static_cast<UINT>(dpi);
}

// A designed size at the run's DPI, as the nearest pixel.
inline double Designed(int pixels96)
{
    return pixels96 * static_cast<double>(RunDpi()) / 96.0;
}

// Switches the scaling on while it lives.
struct ScalingOn {
    ScalingOn() { AfxEnableDpiScaling(TRUE); }
    ~ScalingOn() { AfxEnableDpiScaling(FALSE); }
    ScalingOn(const ScalingOn&) = delete;
    ScalingOn& operator=(const ScalingOn&) = delete;
};

}  // namespace dpitest
