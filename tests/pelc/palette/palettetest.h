// Shared pieces of the tool palette tests: where the sample tools and the
// pictures are, a product home folder of the test's own, and colour reads of
// icons. The pictures come from res/make_images.py: the command-line tool's
// icon is green, the OLE tool's blue, the probe library's yellow, the tool
// bitmap magenta, the home bitmap red; the default bitmap is light grey with
// a dark grey frame.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "support/regimport.h"

namespace palettetest {

constexpr COLORREF kArgToolColour = RGB(0, 160, 0);
constexpr COLORREF kOleToolColour = RGB(0, 0, 255);
constexpr COLORREF kProbeColour = RGB(255, 255, 0);
constexpr COLORREF kToolBitmapColour = RGB(255, 0, 255);
constexpr COLORREF kDefaultBitmapColour = RGB(224, 224, 224);

inline std::string Bin() { return pelctest::ProgramFolder(); }
inline std::string ArgTool() { return Bin() + "argtool.exe"; }
inline std::string OleTool() { return Bin() + "oletool.exe"; }
inline std::string Probe() { return Bin() + "toolprobe.dll"; }
inline std::string Picture(const char* name) { return Bin() + "palette\\" + name; }

// Copies the command-line tool into the folder, with the runtime libraries it needs beside it.
inline bool CopyTool(const std::string& dir, const char* name = "argtool.exe")
{
    for (const char* dll : {"libgcc_s_dw2-1.dll", "libgcc_s_seh-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll",
                            "libssp-0.dll"})
        CopyFileA((Bin() + dll).c_str(), (dir + "\\" + dll).c_str(), FALSE);
    return CopyFileA(ArgTool().c_str(), (dir + "\\" + name).c_str(), FALSE) != FALSE;
}

inline bool WriteFileText(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == text.size();
}

inline std::string ReadFileText(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0)
        text.append(buf, got);
    CloseHandle(h);
    return text;
}

// A fresh folder under the temporary folder, removed with its files (one level of subfolders).
class TempFolder {
public:
    explicit TempFolder(const char* name)
    {
        char tmp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, tmp);
        static LONG counter = 0;
        m_path = std::string(tmp) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(InterlockedIncrement(&counter));
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder() { Remove(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    static void Remove(const std::string& dir)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string name = fd.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string full = dir + "\\" + name;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(dir.c_str());
    }
    std::string m_path;
};

// A product home folder for the test: QUORIN_HOME points at it while the
// object lives; with bDefaultBitmap its opsdesk\admin folder holds the
// default palette bitmap for US English.
class ProductHome {
public:
    explicit ProductHome(bool bDefaultBitmap = true) : m_folder("pelc-home")
    {
        char old[MAX_PATH * 2] = {};
        m_hadOld = GetEnvironmentVariableA("QUORIN_HOME", old, sizeof old) > 0;
        m_old = old;
        CreateDirectoryA((m_folder.Path() + "\\opsdesk").c_str(), nullptr);
        CreateDirectoryA(Admin().c_str(), nullptr);
        if (bDefaultBitmap)
            CopyFileA(Picture("peltpdus.bmp").c_str(), DefaultBitmap().c_str(), FALSE);
        SetEnvironmentVariableA("QUORIN_HOME", m_folder.Path().c_str());
    }
    ~ProductHome() { SetEnvironmentVariableA("QUORIN_HOME", m_hadOld ? m_old.c_str() : nullptr); }
    std::string Admin() const { return m_folder.Path() + "\\opsdesk\\admin"; }
    std::string DefaultBitmap() const { return Admin() + "\\peltpdus.bmp"; }

private:
    TempFolder m_folder;
    bool m_hadOld;
    std::string m_old;
};

// The colour of an icon's middle, drawn at its standard size on white.
inline COLORREF IconColour(HICON hIcon)
{
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hbm = CreateCompatibleBitmap(hScreen, 32, 32);
    HGDIOBJ old = SelectObject(hdc, hbm);
    RECT r = {0, 0, 32, 32};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIcon(hdc, 0, 0, hIcon);
    COLORREF c = GetPixel(hdc, 16, 16);
    SelectObject(hdc, old);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hScreen);
    return c;
}

}  // namespace palettetest

namespace palettetest {

// One tool key of HKEY_CLASSES_ROOT as installers write it; a null member is
// left out of the registry.
struct ToolKey {
    std::string name;
    const char* description;  // the key's own default value
    const char* serverType;   // K\server_type
    const char* clsid;        // K\CLSID
    std::string server;       // K\protocol\StdFileEditing\server; empty: left out
    const char* icon;         // K\Icon
};

// The tool keys imported from a .reg file (reg import) and removed again by one.
class ToolRegistration {
public:
    explicit ToolRegistration(const std::vector<ToolKey>& keys) : m_keys(keys)
    {
        std::string text = "REGEDIT4\r\n";
        auto value = [&](const std::string& key, const char* v) {
            text += "\r\n[HKEY_CLASSES_ROOT\\" + key + "]\r\n";
            if (v != nullptr)
                text += "@=" + pelctest::RegString(v) + "\r\n";
        };
        for (const ToolKey& k : keys) {
            value(k.name, k.description);
            if (k.serverType)
                value(k.name + "\\server_type", k.serverType);
            if (k.clsid)
                value(k.name + "\\CLSID", k.clsid);
            if (!k.server.empty())
                value(k.name + "\\protocol\\StdFileEditing\\server", k.server.c_str());
            if (k.icon)
                value(k.name + "\\Icon", k.icon);
        }
        m_valid = pelctest::RegImport(text) == 0;
    }
    ~ToolRegistration()
    {
        std::string text = "REGEDIT4\r\n";
        for (const ToolKey& k : m_keys)
            text += "\r\n[-HKEY_CLASSES_ROOT\\" + k.name + "]\r\n";
        pelctest::RegImport(text);
    }
    ToolRegistration(const ToolRegistration&) = delete;
    ToolRegistration& operator=(const ToolRegistration&) = delete;
    bool Valid() const { return m_valid; }

private:
    std::vector<ToolKey> m_keys;
    bool m_valid = false;
};

// The prefix of this process's tool key names.
inline std::string KeyPrefix() { return "PelcTestTool" + std::to_string(GetCurrentProcessId()) + "_"; }

}  // namespace palettetest
