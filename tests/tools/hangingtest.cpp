// A test program whose one test starts a program that never ends and then
// waits for ever, as a test waiting for a window that never shows would: the
// test main's watchdog must stop it and end the program it started.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/processguard.h"
#include "support/regimport.h"

TEST(Hanging, WaitsForever)
{
    pelctest::ProcessGuard hung;
    ASSERT_TRUE(hung.Start("\"" + pelctest::ProgramFolder() + "hangme.exe\""));
    std::printf("hangme process %lu\n", static_cast<unsigned long>(hung.Id()));
    std::fflush(stdout);
    ::Sleep(INFINITE);
}
