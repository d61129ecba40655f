// Tool discovery over an HKEY_CLASSES_ROOT holding 10,000 and then 50,000
// extra keys, against a plain RegEnumKeyEx loop over the same keys in the same
// run. The keys are volatile (they go with the Wine server) and removed at the
// end; ./dev bench runs this program in a Wine prefix of its own.
#include "benchpair.h"
#include <pelc.h>
#include <pelc/palette/pelctp.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kPrefix[] = "PelcBenchKey";

// A suite's palette: its tools are the keys with its own prefix (none of the extra keys).
class SuitePalette : public PelcToolPalette {
public:
    BOOL IsToolPaletteApp(char* lpszKey) override { return std::strncmp(lpszKey, "PelcBenchTool", 13) == 0; }
};

std::string KeyName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%06d", kPrefix, i);
    return name;
}

// Adds the extra keys numbered from nFrom up to nTo; answers whether all were made.
bool MakeKeys(int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo; ++i) {
        HKEY hKey = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, KeyName(i).c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                            nullptr, &hKey, nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
    }
    return true;
}

void RemoveKeys(int nCount)
{
    for (int i = 0; i < nCount; ++i)
        RegDeleteKeyA(HKEY_CLASSES_ROOT, KeyName(i).c_str());
}

// The baseline: every subkey name of HKEY_CLASSES_ROOT by index, as a plain loop reads them.
int PlainWalk()
{
    HKEY hRoot = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &hRoot) != ERROR_SUCCESS)
        return 0;
    char szName[256];
    int nNames = 0;
    for (DWORD i = 0;; ++i) {
        DWORD nLength = sizeof szName;
        LONG lResult = RegEnumKeyExA(hRoot, i, szName, &nLength, nullptr, nullptr, nullptr, nullptr);
        if (lResult == ERROR_NO_MORE_ITEMS)
            break;
        if (lResult == ERROR_SUCCESS && szName[0] != '.')
            ++nNames;
    }
    RegCloseKey(hRoot);
    return nNames;
}

int Discover()
{
    SuitePalette palette;
    palette.FindToolPaletteApps();
    return palette.GetInfo(0) != nullptr ? 1 : 0;
}

}  // namespace

TEST_CASE("Tool discovery over HKEY_CLASSES_ROOT with extra keys")
{
    constexpr int kFew = 10000;
    constexpr int kMany = 50000;
    REQUIRE(MakeKeys(0, kFew));
    REQUIRE(PlainWalk() > kFew);
    PELC_BENCHMARK("FindToolPaletteApps, 10000 extra keys") { return Discover(); }
    PELC_BASELINE("RegEnumKeyEx loop") { return PlainWalk(); };

    REQUIRE(MakeKeys(kFew, kMany));
    REQUIRE(PlainWalk() > kMany);
    PELC_BENCHMARK("FindToolPaletteApps, 50000 extra keys", 1.3) { return Discover(); }
    PELC_BASELINE("RegEnumKeyEx loop") { return PlainWalk(); };
    RemoveKeys(kMany);
}
