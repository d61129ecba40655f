// Programs a test starts, ended by their process ids when the test ends,
// passed or failed, so that one left running can never hold up or disturb the
// next test. The test main's watchdog ends every guarded program too before
// it stops a test that ran past its limit.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace pelctest {

// How long a test waits for another program to do something (a window to
// show, a file to be written, the program to end): long enough for a slow or
// busy machine, where starting a program of ours can take many seconds.
constexpr DWORD kProgramWaitMs = 60000;

// One program, by its process handle. The guard owns the handles it is given.
class ProcessGuard {
public:
    ProcessGuard() = default;
    // Takes both handles of CreateProcess's answer.
    explicit ProcessGuard(const PROCESS_INFORMATION& pi);
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // Starts commandLine (no shell) with the given standard handles (null:
    // the test's own), inheriting handles when any is given. False when it
    // did not start; a program already guarded is ended first.
    bool Start(const std::string& commandLine, HANDLE hStdOut = nullptr, HANDLE hStdErr = nullptr);
    // Guards a program that another started (a server the system launched), by its id.
    bool Adopt(DWORD processId);

    bool Valid() const { return m_hProcess != nullptr; }
    HANDLE Handle() const { return m_hProcess; }
    DWORD Id() const { return m_id; }
    // Waits for the program to end by itself; false when it still runs after timeoutMs.
    bool WaitForExit(DWORD timeoutMs);
    // Its exit code once it has ended (STILL_ACTIVE while it runs).
    DWORD ExitCode() const;
    // Ends the program if it still runs and waits (bounded) until it has gone;
    // answers whether it had to be ended.
    bool End();

private:
    void Close();

    HANDLE m_hProcess = nullptr;
    DWORD m_id = 0;
};

// The processes of one program name (such as "oletool.exe") that start while
// the guard lives, by whomever: a local server the system starts for an OLE
// item, a tool a palette launches. When the guard goes they have 20 s to end
// by themselves (a server ends a few seconds after its last object, and one
// ended before would leave its class registered to a process that is gone);
// those still running then are ended by id. Those that ran before the guard
// are left alone.
class NewProcessesGuard {
public:
    explicit NewProcessesGuard(std::string imageName);
    ~NewProcessesGuard();
    NewProcessesGuard(const NewProcessesGuard&) = delete;
    NewProcessesGuard& operator=(const NewProcessesGuard&) = delete;

    // The ids of such processes started since the guard was made that still run.
    std::vector<DWORD> Started() const;
    // Ends them now; answers how many had to be ended.
    int EndStarted();

private:
    std::string m_image;
    std::vector<DWORD> m_before;
};

// What RunProgram saw of a program: whether it started and ended by itself
// within the time given (one that did not was ended), its exit code and
// what it wrote.
struct ProgramRun {
    bool started = false;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    std::string output;
};

// Runs commandLine (no shell), reading its standard error, and its standard
// output unless withStdout is false (then it writes to NUL), until it ends or
// timeoutMs passes; a program still running then is ended. Guarded while it
// runs, so that the watchdog ends it too.
ProgramRun RunProgram(const std::string& commandLine, DWORD timeoutMs = kProgramWaitMs, bool withStdout = true);

// The ids of the running processes whose program file name is imageName
// (compared without regard to case).
std::vector<DWORD> ProcessesNamed(const std::string& imageName);

// Ends every program that a guard of this process holds now; the test main's
// watchdog calls it before it stops a test that hangs.
void EndAllGuardedProcesses();

}  // namespace pelctest
