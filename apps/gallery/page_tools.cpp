// The tools page: a tool palette whose records the page makes itself for the
// sample tools beside the gallery, with the options that show a tool whose
// program has gone disabled and that report a launch that failed. The page's
// own status bar shows the tools' messages and the failures.
#include "page_tools.h"

#include "afx/frame/afxframe.h"
#include "afx/frame/afxstatbar.h"
#include "afx/win/afxapp.h"
#include "common/input.h"
#include "common/keyscript.h"
#include "common/pump.h"
#include "common/windowshot.h"
#include "pelc/palette/pelctai.h"
#include "pelc/palette/pelctp.h"
#include "support/processguard.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gallery {
namespace {

constexpr UINT kFirstID = 4001;
constexpr DWORD kWaitMs = 60000;
enum Tool { kArgTool, kOleTool, kGone, kBroken, kToolCount };

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool WriteBytes(const std::string& path, const void* data, size_t size)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
    ::CloseHandle(h);
    return ok && written == size;
}

// A 32 x 32 bitmap file of one colour: the button image of the tools that have no icon.
bool WriteBitmap(const std::string& path, COLORREF colour)
{
    constexpr int kSide = 32;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = kSide;
    info.biHeight = kSide;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = kSide * kSide * 3;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<unsigned char> all(file.bfSize);
    std::memcpy(all.data(), &file, sizeof file);
    std::memcpy(all.data() + sizeof file, &info, sizeof info);
    for (size_t i = file.bfOffBits; i + 2 < all.size(); i += 3) {
        all[i] = GetBValue(colour);
        all[i + 1] = GetGValue(colour);
        all[i + 2] = GetRValue(colour);
    }
    return WriteBytes(path, all.data(), all.size());
}

// The page's own files under the temporary folder: the tools' bitmap, a
// library named like a program (it cannot be started), a copy of the command-line tool that the
// page removes once the palette shows it, and where the command-line tool writes.
class PageFiles {
public:
    PageFiles()
    {
        char tmp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, tmp);
        m_dir = std::string(tmp) + "pelc-gallery-tools-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_dir.c_str(), nullptr);
        ::CreateDirectoryA((m_dir + "\\Gone Tool").c_str(), nullptr);
        m_ok = WriteBitmap(Bitmap(), RGB(255, 160, 0)) && ::CopyFileA((ProgramFolder() + "PELC.DLL").c_str(), Broken().c_str(), FALSE) &&
               ::CopyFileA((ProgramFolder() + "argtool.exe").c_str(), Gone().c_str(), FALSE);
    }
    ~PageFiles()
    {
        for (const std::string& f : {Bitmap(), Broken(), ArgToolOut(), Gone()})
            ::DeleteFileA(f.c_str());
        ::RemoveDirectoryA((m_dir + "\\Gone Tool").c_str());
        ::RemoveDirectoryA(m_dir.c_str());
    }
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    bool Ok() const { return m_ok; }
    std::string Bitmap() const { return m_dir + "\\tool.bmp"; }
    std::string Broken() const { return m_dir + "\\broken.exe"; }
    std::string Gone() const { return m_dir + "\\Gone Tool\\gone.exe"; }
    std::string ArgToolOut() const { return m_dir + "\\argtool.out"; }

private:
    std::string m_dir;
    bool m_ok = false;
};

class ToolsFrame;

// The page's palette: the tools are records the page adds; failures go to the frame.
class GalleryPalette : public PelcToolPalette {
public:
    GalleryPalette() : PelcToolPalette(kFirstID) {}
    bool AddTool(const std::string& path, const char* name, const char* tip, const std::string& dib)
    {
        PelcToolAppInfo* pInfo = SetAppInfo(GUID_NULL, path.c_str(), name, name, tip, dib.c_str());
        if (pInfo == nullptr)
            return false;
        pInfo->SetExecLevel(PelcToolExec);
        return AddAppInfo(pInfo) != FALSE;
    }
    void OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError) override;

    ToolsFrame* m_pFrame = nullptr;
    std::vector<std::string> failures;
};

class ToolsFrame : public CFrameWnd {
public:
    bool Make(const PageFiles& files)
    {
        if (!Create(nullptr, "PELC gallery: tools", WS_OVERLAPPEDWINDOW, CRect(60, 60, 460, 260)))
            return false;
        static const UINT kIndicators[] = {ID_SEPARATOR};
        if (!m_status.Create(this) || !m_status.SetIndicators(kIndicators, 1))
            return false;
        m_palette.m_pFrame = this;
        m_palette.DisableMissingTools(TRUE);
        const std::string bin = ProgramFolder();
        if (!m_palette.AddTool(bin + "argtool.exe", "Command-line tool", "Writes how it was started", "") ||
            !m_palette.AddTool(bin + "oletool.exe", "OLE tool", "Opens a window of its own", "") ||
            !m_palette.AddTool(files.Gone(), "Gone tool", "Its program has gone", files.Bitmap()) ||
            !m_palette.AddTool(files.Broken(), "Broken tool", "Its program cannot start", files.Bitmap()))
            return false;
        if (!m_palette.Create(this, nullptr) || m_palette.GetCount() != kToolCount)
            return false;
        RecalcLayout();
        ShowWindow(SW_SHOW);
        UpdateWindow();
        return true;
    }
    void ShowFailure(const std::string& text) { m_status.SetPaneText(0, text.c_str()); }
    std::string StatusText() { return static_cast<const char*>(m_status.GetPaneText(0)); }

    CStatusBar m_status;
    GalleryPalette m_palette;
};

void GalleryPalette::OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError)
{
    char text[512];
    std::snprintf(text, sizeof text, "Could not start %s (error %lu)", pInfo->GetIntName(),
                  static_cast<unsigned long>(nError));
    failures.emplace_back(text);
    if (m_pFrame != nullptr)
        m_pFrame->ShowFailure(text);
}

struct PageApp : CWinApp {};

bool Screenshot(HWND hWnd, const std::string& dir, const char* name)
{
    if (dir.empty())
        return true;
    ::CreateDirectoryA(dir.c_str(), nullptr);
    return pelcapp::WindowShot(hWnd, dir, name, "gallery");
}

std::string EnabledText(ToolsFrame& frame)
{
    std::string text;
    for (int i = 0; i < kToolCount; ++i)
        text += std::string(i ? ", " : "") + std::to_string(i) +
                (frame.m_palette.GetToolBarCtrl().IsButtonEnabled(static_cast<int>(kFirstID) + i) ? " on" : " off");
    return text;
}

// Clicks button n and waits for what it does; answers whether it went as the page expects.
bool PressTool(PageApp& app, ToolsFrame& frame, const PageFiles& files, int n)
{
    CRect r;
    frame.m_palette.GetItemRect(n, &r);
    const size_t failures = frame.m_palette.failures.size();
    if (!pelcapp::BringToFront(frame.m_hWnd) || !pelcapp::Click(frame.m_palette.m_hWnd, r.CenterPoint()))
        return false;
    switch (n) {
    case kArgTool:
        if (!pelcapp::PumpUntil([&] { return ::GetFileAttributesA(files.ArgToolOut().c_str()) != INVALID_FILE_ATTRIBUTES; },
                                 kWaitMs)) {
            std::printf("gallery: the command-line tool did not run\n");
            return false;
        }
        std::printf("the command-line tool ran\n");
        return true;
    case kOleTool: {
        HWND hTool = nullptr;
        if (!pelcapp::PumpUntil([&] { return (hTool = ::FindWindowA("PelcOleToolWindow", nullptr)) != nullptr; },
                                 kWaitMs)) {
            std::printf("gallery: the OLE tool did not open its window\n");
            return false;
        }
        std::printf("the OLE tool opened its window\n");
        ::PostMessageA(hTool, WM_SYSCOMMAND, SC_CLOSE, 0);
        pelcapp::PumpUntil([&] { return !::IsWindow(hTool); }, kWaitMs);
        return true;
    }
    default:
        // A disabled button starts nothing; a program that cannot start is reported.
        pelcapp::PumpUntil([&] { return frame.m_palette.failures.size() > failures; }, 2000);
        app.OnIdle(0);
        if (frame.m_palette.failures.size() > failures)
            std::printf("launch failed: %s; status bar \"%s\"\n", frame.m_palette.failures.back().c_str(),
                        frame.StatusText().c_str());
        else
            std::printf("nothing started\n");
        return true;
    }
}

// The tool numbers of a script of {TOOL n} steps; false, with a message, at
// the first step that is not one.
int ToolOf(const std::string& step)
{
    int n = -1;
    char tail = 0;
    if (std::sscanf((step + "}").c_str(), "TOOL %d%c", &n, &tail) != 2 || tail != '}' || n < 0 || n >= kToolCount)
        return -1;
    return n;
}

bool ReadSteps(const std::string& keys, std::vector<int>* pSteps)
{
    pelcapp::ScriptSyntax syntax{[](const std::string& step) { return ToolOf(step) >= 0; }, true};
    std::vector<pelcapp::ScriptStep> steps;
    pelcapp::ScriptError error;
    if (!pelcapp::ParseKeyScript(keys, syntax, &steps, &error)) {
        std::fprintf(stderr, "gallery: unknown step %s in the tools page's script\n", keys.substr(error.at - 1).c_str());
        return false;
    }
    for (const pelcapp::ScriptStep& step : steps)
        pSteps->push_back(ToolOf(step.text));
    return true;
}

}  // namespace

bool CheckToolsScript(const std::string& keys)
{
    std::vector<int> steps;
    return ReadSteps(keys, &steps);
}

int RunToolsPage(const std::string& keys, const std::string& outDir, bool bStay)
{
    std::vector<int> steps;
    if (!ReadSteps(keys, &steps))
        return 2;
    PageFiles files;
    if (!files.Ok()) {
        std::printf("gallery: the tools page could not write its files\n");
        return 1;
    }
    ::SetEnvironmentVariableA("PELC_ARGTOOL_OUT", files.ArgToolOut().c_str());
    // A run that exits after its script ends the tools it started, by their
    // ids, so that no server of theirs is left for the next run.
    std::unique_ptr<pelctest::NewProcessesGuard> argTools, oleTools;
    if (!bStay) {
        argTools = std::make_unique<pelctest::NewProcessesGuard>("argtool.exe");
        oleTools = std::make_unique<pelctest::NewProcessesGuard>("oletool.exe");
    }
    PageApp app;
    auto* pFrame = new ToolsFrame;  // deletes itself with its window
    if (!pFrame->Make(files)) {
        std::printf("gallery: the tools page could not be made\n");
        if (::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // The third tool's program goes while the palette shows it.
    ::DeleteFileA(files.Gone().c_str());
    pelcapp::BringToFront(pFrame->m_hWnd);
    pelcapp::PumpUntilIdle();
    app.OnIdle(0);
    std::printf("tools: %s\n", EnabledText(*pFrame).c_str());
    bool ok = Screenshot(pFrame->m_hWnd, outDir, "tools-initial.png");
    std::fflush(stdout);

    for (int n : steps) {
        if (!ok)
            break;
        ok = PressTool(app, *pFrame, files, n);
        std::fflush(stdout);
    }
    ok = Screenshot(pFrame->m_hWnd, outDir, "tools-end.png") && ok;
    std::fflush(stdout);
    if (bStay) {
        MSG msg;
        while (::IsWindow(pFrame->m_hWnd) && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
                app.OnIdle(0);
        }
    }
    if (::IsWindow(pFrame->m_hWnd))
        pFrame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    ::SetEnvironmentVariableA("PELC_ARGTOOL_OUT", nullptr);
    return ok ? 0 : 1;
}

}  // namespace gallery
