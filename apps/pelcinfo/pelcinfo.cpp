// Loads PELC.DLL at run time and prints what loading it registered: the trace
// lines, the library's runtime classes and the context-menu message number.
#include <afx.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Trace lines gather in this one list, which Collect fills and PrintLines prints and empties, so
// each printout holds only what came since the last. The sink is installed before LoadLibrary,
// because lines traced during loading would otherwise be missed.
std::vector<std::string> g_lines;

void Collect(const char* line, void*) { g_lines.emplace_back(line); }

void PrintLines(const char* what)
{
    std::printf("%s:\n", what);
    for (const std::string& line : g_lines) {
        std::string shown = line;
        if (!shown.empty() && shown.back() == '\n')
            shown.pop_back();
        std::printf("  trace \"%s\\n\"\n", shown.c_str());
    }
    g_lines.clear();
}

void PrintClass(const CRuntimeClass* pClass, void* pModule)
{
    // The walk also meets classes of other modules; only those whose module handle is the one main
    // loaded are printed.
    if (pClass->m_hModule == static_cast<HMODULE>(pModule))
        std::printf("  class %s (%d bytes, schema 0x%X%s)\n", pClass->m_lpszClassName, pClass->m_nObjectSize,
                    pClass->m_wSchema, pClass->m_pfnCreateObject ? ", creatable" : "");
}

}  // namespace

int main()
{
    pelcafx::SetTraceSink(&Collect, nullptr);
    HMODULE pelc = LoadLibraryA("PELC.DLL");
    if (!pelc) {
        std::printf("PELC.DLL could not be loaded (error %lu)\n", GetLastError());
        return 1;
    }
    PrintLines("Loading PELC.DLL");
    std::printf("Runtime classes registered by PELC.DLL:\n");
    AfxDoForAllClasses(&PrintClass, pelc);
    // The export is a variable, so this is its address, and it must be read before FreeLibrary
    // unmaps it.
    auto* message = reinterpret_cast<UINT*>(GetProcAddress(pelc, "_ZN13PelcRightMenu14RM_ADD_TO_MENUE"));
    // Windows gives the same number for the same name throughout a session, so equal numbers
    // confirm the name.
    UINT expected = RegisterWindowMessageA("PelcQuorinAddToRightMenu");
    if (message)
        std::printf("PelcRightMenu::RM_ADD_TO_MENU = 0x%04X (\"PelcQuorinAddToRightMenu\" is 0x%04X)\n", *message,
                    expected);
    FreeLibrary(pelc);
    PrintLines("Unloading PELC.DLL");
    return 0;
}
