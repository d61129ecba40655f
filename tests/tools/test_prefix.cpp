// The Wine prefix that tools/wine-run made: Wine manages its windows itself (no
// two-second wait at every DestroyWindow without a window manager) and a crash
// prints a backtrace instead of waiting on a dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string ReadString(const char* key, const char* value)
{
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return "<absent>";
    return buffer;
}

TEST(WinePrefix, WindowsAreManagedByWine)
{
    EXPECT_EQ(ReadString("Software\\Wine\\X11 Driver", "Managed"), "N");
    EXPECT_EQ(ReadString("Software\\Wine\\X11 Driver", "Decorated"), "N");
}

TEST(WinePrefix, CrashesDoNotWaitOnADialog)
{
    DWORD value = 1, size = sizeof value;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\WineDbg", "ShowCrashDialog", RRF_RT_REG_DWORD, nullptr,
                           &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 0u);
}

}  // namespace
