// Loading and unloading PELC.DLL in a process that goes on: the trace lines, the
// registered message, and the framework's look-ups before, during and after.
#include <afx.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_lines;
void Collect(const char* line, void*) { g_lines.emplace_back(line); }

class Lifecycle : public testing::Test {
protected:
    void SetUp() override
    {
        g_lines.clear();
        m_old = pelcafx::SetTraceSink(&Collect, nullptr);
        ASSERT_EQ(GetModuleHandleA("PELC.DLL"), nullptr) << "the program must not import the library";
    }
    void TearDown() override { pelcafx::SetTraceSink(m_old.sink, m_old.context); }

    pelcafx::TraceSinkEntry m_old{};
};

DWORD WINAPI DoNothing(LPVOID) { return 0; }

HINSTANCE FindVersionResource() { return AfxFindResourceHandle(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16)); }

bool ChainHolds(HMODULE module)
{
    for (CDynLinkLibrary* dll = CDynLinkLibrary::GetFirst(); dll; dll = dll->m_pNextDLL)
        if (dll->m_hModule == module)
            return true;
    return false;
}

TEST_F(Lifecycle, LoadAndUnloadWriteOneLineEach)
{
    HMODULE pelc = LoadLibraryA("PELC.DLL");
    ASSERT_NE(pelc, nullptr);
    EXPECT_EQ(g_lines, std::vector<std::string>{"PELC.DLL Initializing!\n"});
    g_lines.clear();
    ASSERT_TRUE(FreeLibrary(pelc));
    EXPECT_EQ(g_lines, std::vector<std::string>{"PELCT.DLL Terminating!\n"});
}

TEST_F(Lifecycle, RegistersTheContextMenuMessage)
{
    HMODULE pelc = LoadLibraryA("PELC.DLL");
    ASSERT_NE(pelc, nullptr);
    auto* message = reinterpret_cast<const UINT*>(GetProcAddress(pelc, "_ZN13PelcRightMenu14RM_ADD_TO_MENUE"));
    ASSERT_NE(message, nullptr);
    UINT expected = RegisterWindowMessageA("PelcQuorinAddToRightMenu");
    EXPECT_GE(expected, 0xC000u);
    EXPECT_EQ(*message, expected);
    FreeLibrary(pelc);
}

TEST_F(Lifecycle, ThreadsCauseNoWork)
{
    HMODULE pelc = LoadLibraryA("PELC.DLL");
    ASSERT_NE(pelc, nullptr);
    g_lines.clear();
    HANDLE thread = CreateThread(nullptr, 0, &DoNothing, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0) << "the thread did not end within 30 s";
    CloseHandle(thread);
    EXPECT_TRUE(g_lines.empty());
    FreeLibrary(pelc);
}

// After FreeLibrary the process goes on: the chain must no longer reach into
// the unmapped library, and a second load must join it again.
TEST_F(Lifecycle, UnloadLeavesTheChainAndReloadJoinsIt)
{
    for (int round = 0; round < 2; ++round) {
        HMODULE pelc = LoadLibraryA("PELC.DLL");
        ASSERT_NE(pelc, nullptr);
        EXPECT_TRUE(ChainHolds(pelc)) << "round " << round;
        EXPECT_EQ(FindVersionResource(), pelc) << "round " << round;
        // What the unload must take away is there while the library is.
        const CRuntimeClass* dib = CRuntimeClass::FromName("PelcDib");
        ASSERT_NE(dib, nullptr) << "round " << round;
        EXPECT_STREQ(dib->m_lpszClassName, "PelcDib");
        int classesLoaded = 0;
        AfxDoForAllClasses([](const CRuntimeClass*, void* n) { ++*static_cast<int*>(n); }, &classesLoaded);
        ASSERT_TRUE(FreeLibrary(pelc));
        EXPECT_EQ(GetModuleHandleA("PELC.DLL"), nullptr);
        EXPECT_FALSE(ChainHolds(pelc)) << "round " << round;
        // The look-ups walk the whole chain and the class registry without touching the old module.
        EXPECT_NE(FindVersionResource(), pelc);
        EXPECT_EQ(CRuntimeClass::FromName("PelcDib"), nullptr);
        int classes = 0;
        AfxDoForAllClasses([](const CRuntimeClass*, void* n) { ++*static_cast<int*>(n); }, &classes);
        EXPECT_GT(classes, 0);
        EXPECT_LT(classes, classesLoaded) << "the library's classes left the registry";
    }
}

}  // namespace
