// Programs a test starts, ended by their process ids when the test ends.
#include "support/processguard.h"

#include <tlhelp32.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

namespace pelctest {

namespace {

// A program asked to end has this long to go before the test moves on.
constexpr DWORD kEndWaitMs = 10000;

// How long a guard that goes lets the programs it found end by themselves
// before it ends them. A local server that the system started ends a few
// seconds after its last object has gone, taking its class off the system's
// list first; ended before that, it leaves its class to a process that is
// gone, and the next activation of the class in this Wine prefix fails
// (0x80040154), also in the next test program.
constexpr DWORD kSettleMs = 20000;

// Waits until every process of ids has ended, or until timeoutMs has passed.
void WaitForEnd(const std::vector<DWORD>& ids, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (DWORD id : ids) {
        HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (h == nullptr)
            continue;  // gone already
        const ULONGLONG now = GetTickCount64();
        WaitForSingleObject(h, now < deadline ? static_cast<DWORD>(deadline - now) : 0);
        CloseHandle(h);
    }
}

// The guards that live now, for the watchdog. A guard leaves the set under
// the lock before it ends its programs, and the watchdog walks the set under
// the same lock, so it never reaches a guard that is going away.
struct Guards {
    std::mutex mutex;
    std::set<ProcessGuard*> single;
    std::set<NewProcessesGuard*> byName;
};

Guards& TheGuards()
{
    static Guards* guards = new Guards;  // never destroyed: the watchdog may use it at exit
    return *guards;
}

bool EndProcess(HANDLE hProcess)
{
    if (WaitForSingleObject(hProcess, 0) == WAIT_OBJECT_0)
        return false;
    TerminateProcess(hProcess, 1);
    WaitForSingleObject(hProcess, kEndWaitMs);
    return true;
}

}  // namespace

ProcessGuard::ProcessGuard(const PROCESS_INFORMATION& pi) : m_hProcess(pi.hProcess), m_id(pi.dwProcessId)
{
    if (pi.hThread != nullptr)
        CloseHandle(pi.hThread);
    std::lock_guard<std::mutex> lock(TheGuards().mutex);
    TheGuards().single.insert(this);
}

ProcessGuard::~ProcessGuard()
{
    {
        std::lock_guard<std::mutex> lock(TheGuards().mutex);
        TheGuards().single.erase(this);
    }
    End();
    Close();
}

void ProcessGuard::Close()
{
    if (m_hProcess != nullptr)
        CloseHandle(m_hProcess);
    m_hProcess = nullptr;
    m_id = 0;
}

bool ProcessGuard::Start(const std::string& commandLine, HANDLE hStdOut, HANDLE hStdErr)
{
    End();
    Close();
    STARTUPINFOA si{};
    si.cb = sizeof si;
    const bool redirect = hStdOut != nullptr || hStdErr != nullptr;
    if (redirect) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = hStdOut != nullptr ? hStdOut : GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = hStdErr != nullptr ? hStdErr : GetStdHandle(STD_ERROR_HANDLE);
    }
    std::string line = commandLine;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, redirect, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    std::lock_guard<std::mutex> lock(TheGuards().mutex);
    m_hProcess = pi.hProcess;
    m_id = pi.dwProcessId;
    TheGuards().single.insert(this);
    return true;
}

bool ProcessGuard::Adopt(DWORD processId)
{
    End();
    Close();
    HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (h == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(TheGuards().mutex);
    m_hProcess = h;
    m_id = processId;
    TheGuards().single.insert(this);
    return true;
}

bool ProcessGuard::WaitForExit(DWORD timeoutMs)
{
    return m_hProcess != nullptr && WaitForSingleObject(m_hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ProcessGuard::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_hProcess != nullptr)
        GetExitCodeProcess(m_hProcess, &code);
    return code;
}

bool ProcessGuard::End()
{
    return m_hProcess != nullptr && EndProcess(m_hProcess);
}

ProgramRun RunProgram(const std::string& commandLine, DWORD timeoutMs, bool withStdout)
{
    ProgramRun run;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nul = withStdout ? nullptr
                            : CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    ProcessGuard program;
    run.started = program.Start(commandLine, withStdout ? writeEnd : nul, writeEnd);
    CloseHandle(writeEnd);
    if (nul != nullptr && nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    // Read while it runs (a full pipe would stop it), never past the deadline.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    char buffer[4096];
    while (run.started) {
        const bool gone = program.WaitForExit(10);
        DWORD avail = 0, got = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail > 0 &&
               ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            run.output.append(buffer, got);
        if (gone) {
            run.ended = true;
            break;
        }
        if (GetTickCount64() >= deadline)
            break;
    }
    CloseHandle(readEnd);
    program.End();
    run.exitCode = program.ExitCode();
    return run;
}

std::vector<DWORD> ProcessesNamed(const std::string& imageName)
{
    std::vector<DWORD> ids;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry))
        if (lstrcmpiA(entry.szExeFile, imageName.c_str()) == 0)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snap);
    return ids;
}

NewProcessesGuard::NewProcessesGuard(std::string imageName)
    : m_image(std::move(imageName)), m_before(ProcessesNamed(m_image))
{
    std::lock_guard<std::mutex> lock(TheGuards().mutex);
    TheGuards().byName.insert(this);
}

NewProcessesGuard::~NewProcessesGuard()
{
    // Still listed while it waits, so that the watchdog ends its programs if
    // the test's time runs out meanwhile.
    WaitForEnd(Started(), kSettleMs);
    {
        std::lock_guard<std::mutex> lock(TheGuards().mutex);
        TheGuards().byName.erase(this);
    }
    EndStarted();
}

std::vector<DWORD> NewProcessesGuard::Started() const
{
    std::vector<DWORD> started;
    for (DWORD id : ProcessesNamed(m_image))
        if (std::find(m_before.begin(), m_before.end(), id) == m_before.end())
            started.push_back(id);
    return started;
}

int NewProcessesGuard::EndStarted()
{
    int ended = 0;
    for (DWORD id : Started()) {
        HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (h == nullptr)
            continue;
        if (EndProcess(h))
            ++ended;
        CloseHandle(h);
    }
    return ended;
}

void EndAllGuardedProcesses()
{
    Guards& guards = TheGuards();
    std::lock_guard<std::mutex> lock(guards.mutex);
    for (ProcessGuard* g : guards.single)
        g->End();
    for (NewProcessesGuard* g : guards.byName)
        g->EndStarted();
}

}  // namespace pelctest
