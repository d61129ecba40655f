// Tool discovery over an HKEY_CLASSES_ROOT holding 10,000 and then 50,000
// extra keys, against a plain RegEnumKeyEx loop over the same keys in the same
// run; and a palette of 200 registered tools with icons against a plain
// program doing the same (the registry walk, the icons, an image list and the
// buttons of a toolbar). The keys are volatile (they go with the Wine server)
// and removed at the end; ./dev bench runs this program in a Wine prefix of
// its own.
#include "benchpair.h"
#include <pelc.h>
#include <pelc/palette/pelctp.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kPrefix[] = "PelcBenchKey";

// A suite's palette: its tools are the keys with its own prefix (none of the extra keys).
class SuitePalette : public PelcToolPalette {
public:
    explicit SuitePalette(UINT nFirstID = 46001) : PelcToolPalette(nFirstID) {}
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

constexpr char kToolPrefix[] = "PelcBenchTool";
constexpr UINT kFirstID = 46001;

std::string ToolName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d", kToolPrefix, i);
    return name;
}

bool SetValue(HKEY hRoot, const std::string& key, const std::string& value)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(hRoot, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(hKey);
    return ok;
}

// Tools as an installer registers them: a description, EXEC, and the program
// (the sample command-line tool, which has an icon).
bool MakeTools(int nCount, const std::string& program)
{
    for (int i = 0; i < nCount; ++i) {
        const std::string key = ToolName(i);
        if (!SetValue(HKEY_CLASSES_ROOT, key, "Tool " + std::to_string(i)) ||
            !SetValue(HKEY_CLASSES_ROOT, key + "\\server_type", "EXEC") ||
            !SetValue(HKEY_CLASSES_ROOT, key + "\\protocol\\StdFileEditing\\server", program))
            return false;
    }
    return true;
}

void RemoveTools(int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const std::string key = ToolName(i);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (key + "\\protocol\\StdFileEditing\\server").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (key + "\\protocol\\StdFileEditing").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (key + "\\protocol").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (key + "\\server_type").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
}

// The palette made in a frame, with its buttons; answers the button count.
int PaletteInFrame(CFrameWnd* pFrame)
{
    SuitePalette palette;
    palette.FindToolPaletteApps();
    if (!palette.Create(pFrame, nullptr))
        return 0;
    const int count = palette.GetToolBarCtrl().GetButtonCount();
    palette.DestroyWindow();
    return count;
}

std::string RegText(HKEY hKey, const char* lpszSub)
{
    char text[MAX_PATH * 2];
    LONG size = sizeof text;
    if (RegQueryValueA(hKey, lpszSub, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

// A plain program doing the same: the walk, each tool's texts and program,
// its icon drawn into a light grey cell of an image list, and one toolbar
// button per tool.
int PlainPalette(CFrameWnd* pFrame)
{
    HKEY hRoot = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &hRoot) != ERROR_SUCCESS)
        return 0;
    HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, 16, 16);
    std::vector<TBBUTTON> buttons;
    std::vector<std::string> tips;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    char szName[256];
    for (DWORD i = 0;; ++i) {
        DWORD nLength = sizeof szName;
        LONG lResult = RegEnumKeyExA(hRoot, i, szName, &nLength, nullptr, nullptr, nullptr, nullptr);
        if (lResult == ERROR_NO_MORE_ITEMS)
            break;
        if (lResult != ERROR_SUCCESS || std::strncmp(szName, kToolPrefix, sizeof kToolPrefix - 1) != 0)
            continue;
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(hRoot, szName, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            continue;
        tips.push_back(RegText(hKey, nullptr));
        const std::string type = RegText(hKey, "server_type");
        const std::string program = RegText(hKey, "protocol\\StdFileEditing\\server");
        RegCloseKey(hKey);
        HICON icon = ::ExtractIconA(::GetModuleHandleA(nullptr), program.c_str(), 0);
        if (icon == nullptr || icon == reinterpret_cast<HICON>(1))
            continue;
        HBITMAP cell = ::CreateCompatibleBitmap(screen, 32, 32);
        HGDIOBJ old = ::SelectObject(dc, cell);
        RECT r{0, 0, 32, 32};
        ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
        ::DrawIcon(dc, 0, 0, icon);
        ::SelectObject(dc, old);
        ::DestroyIcon(icon);
        ImageList_AddMasked(list, cell, RGB(192, 192, 192));
        ::DeleteObject(cell);
        TBBUTTON tb{};
        tb.iBitmap = static_cast<int>(buttons.size());
        tb.idCommand = static_cast<int>(kFirstID + buttons.size());
        tb.fsState = TBSTATE_ENABLED;
        tb.fsStyle = TBSTYLE_BUTTON;
        buttons.push_back(tb);
    }
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    RegCloseKey(hRoot);
    HWND hBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0, 0,
                                  pFrame->m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageA(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(hBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(32, 32));
    ::SendMessageA(hBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(40, 40));
    ::SendMessageA(hBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
    ::SendMessageA(hBar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    const int count = static_cast<int>(::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0));
    ::DestroyWindow(hBar);
    ImageList_Destroy(list);
    return count;
}

}  // namespace

TEST_CASE("A palette of 200 registered tools with icons")
{
    constexpr int kTools = 200;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string program = self;
    program = program.substr(0, program.rfind('\\') + 1) + "argtool.exe";
    REQUIRE(GetFileAttributesA(program.c_str()) != INVALID_FILE_ATTRIBUTES);
    REQUIRE(MakeTools(kTools, program));
    auto* pFrame = new CFrameWnd;
    REQUIRE(pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    REQUIRE(PaletteInFrame(pFrame) == kTools);
    REQUIRE(PlainPalette(pFrame) == kTools);
    PELC_BENCHMARK("PelcToolPalette of 200 tools", 1.3) { return PaletteInFrame(pFrame); }
    PELC_BASELINE("registry walk, ExtractIcon, image list, TB_ADDBUTTONS") { return PlainPalette(pFrame); };
    pFrame->DestroyWindow();
    RemoveTools(kTools);
}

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
