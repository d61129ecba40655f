// Registration through standard .reg files imported with reg.exe.
#include "support/regimport.h"

#include <objbase.h>

#include <cstdio>

#include "support/processguard.h"
#include "support/pump.h"

namespace pelctest {

int RegImport(const std::string& text)
{
    char dir[MAX_PATH] = {}, file[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, dir) || !GetTempFileNameA(dir, "reg", 0, file))
        return -1;
    std::string path = file;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    DWORD written = 0;
    BOOL ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    int result = -1;
    if (ok && written == text.size()) {
        // reg.exe is ended if it has not finished in time (the import then fails).
        const ProgramRun run = RunProgram("reg.exe import \"" + path + "\"");
        if (run.ended)
            result = static_cast<int>(run.exitCode);
    }
    DeleteFileA(path.c_str());
    return result;
}

std::string RegString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ProgramFolder()
{
    char path[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    size_t slash = s.find_last_of('\\');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

std::string ClsidText(const CLSID& clsid)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                  clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
    return text;
}

OleToolRegistration::OleToolRegistration(const std::string& serverPath)
{
    if (FAILED(CoCreateGuid(&m_clsid)))
        return;
    std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + Text();
    std::string command = "\"" + serverPath + "\" /clsid:" + Text();
    std::string text = "REGEDIT4\r\n\r\n[" + key + "]\r\n@=\"PELC sample OLE tool\"\r\n\r\n[" + key +
                       "\\LocalServer32]\r\n@=" + RegString(command) + "\r\n\r\n[" + key +
                       "\\InprocHandler32]\r\n@=\"ole32.dll\"\r\n";
    m_valid = RegImport(text) == 0;
}

namespace {

struct WindowSearch {
    std::string suffix;
    std::set<HWND> found;

    static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
    {
        auto* p = reinterpret_cast<WindowSearch*>(lParam);
        char cls[64] = {}, title[256] = {};
        GetClassNameA(hWnd, cls, sizeof cls);
        GetWindowTextA(hWnd, title, sizeof title);
        std::string t = title;
        if (std::string(cls) == "PelcOleToolWindow" && IsWindowVisible(hWnd) && t.size() > p->suffix.size() &&
            t.compare(t.size() - p->suffix.size(), p->suffix.size(), p->suffix) == 0)
            p->found.insert(hWnd);
        return TRUE;
    }
};

}  // namespace

std::set<HWND> OleToolRegistration::Windows() const
{
    WindowSearch search{" " + Text(), {}};
    EnumWindows(&WindowSearch::Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND OleToolRegistration::WaitForNewWindow(std::set<HWND>& seen, DWORD timeoutMs) const
{
    HWND hNew = nullptr;
    PumpUntil(
        [&] {
            for (HWND h : Windows())
                if (!seen.count(h))
                    hNew = h;
            return hNew != nullptr;
        },
        timeoutMs);
    if (hNew)
        seen.insert(hNew);
    return hNew;
}

OleToolRegistration::~OleToolRegistration()
{
    if (m_valid)
        RegImport("REGEDIT4\r\n\r\n[-HKEY_CLASSES_ROOT\\CLSID\\" + Text() + "]\r\n");
}

}  // namespace pelctest
