// The console program driven through the real input path: each case starts
// console.exe on a database of its own with a key script (SendInput into its
// list and dialogs), reads what it printed, and reads the database back
// through ODBC afterwards.
#include "consolemodel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/processguard.h"
#include "support/regimport.h"

using namespace console;

namespace {

struct RunResult {
    DWORD exitCode = 0;
    std::string output;
};

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/"));
}

std::string Quoted(const std::string& arg)
{
    std::string q = "\"";
    for (char c : arg) {
        if (c == '"')
            q += '\\';
        q += c;
    }
    return q + "\"";
}

// Runs the console with the arguments and collects its standard output.
RunResult RunConsole(const std::vector<std::string>& args)
{
    RunResult run;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = Quoted(ProgramFolder() + "\\console.exe") + " --exit";
    for (const std::string& a : args)
        command += " " + Quoted(a);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    ::CloseHandle(writeEnd);
    if (!started) {
        ::CloseHandle(readEnd);
        ADD_FAILURE() << "console.exe did not start: " << command;
        return run;
    }
    pelctest::ProcessGuard guard(pi);  // ended when the run ends, however it ends
    // Read until the program has gone and its output is drained.
    const DWORD deadline = ::GetTickCount() + 120000;
    char buf[4096];
    for (;;) {
        DWORD avail = 0, got = 0;
        if (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
            if (::ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got > 0)
                run.output.append(buf, got);
            continue;
        }
        if (::WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0) {
            while (::ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got > 0)
                run.output.append(buf, got);
            break;
        }
        if (::GetTickCount() > deadline) {
            guard.End();
            ADD_FAILURE() << "console.exe did not end within 120 s: " << run.output;
            break;
        }
    }
    // The program's standard output is in text mode: lines end in CR LF.
    std::erase(run.output, '\r');
    run.exitCode = guard.ExitCode();
    ::CloseHandle(readEnd);
    return run;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The pixels on the screen in r (0x00RRGGBB), as another program shows them.
std::vector<uint32_t> ScreenPixels(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint32_t> pixels;
    if (w <= 0 || h <= 0)
        return pixels;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(mem, dib);
        if (::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY)) {
            ::GdiFlush();
            const auto* p = static_cast<const uint32_t*>(bits);
            pixels.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
        }
        ::SelectObject(mem, old);
    }
    if (dib)
        ::DeleteObject(dib);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ConsoleRun : public testing::Test {
protected:
    void SetUp() override
    {
        char base[MAX_PATH];
        ::GetTempPathA(sizeof base, base);
        static int serial = 0;
        char folder[MAX_PATH];
        // A folder made now: process numbers come back, and a folder an
        // earlier run left would hold its database.
        do
            std::snprintf(folder, sizeof folder, "%spelc-console-%lu-%d", base, ::GetCurrentProcessId(), ++serial);
        while (!::CreateDirectoryA(folder, nullptr) && ::GetLastError() == ERROR_ALREADY_EXISTS);
        m_folder = folder;
        m_file = std::string(folder) + "\\console.db";
        // The places of the bars are this test's own.
        m_settings = "Software\\PELC\\ConsoleTest-" + std::to_string(::GetCurrentProcessId()) + "-" +
                     std::to_string(serial);
        DbError err;
        ASSERT_TRUE(m_db.Open(SqliteConnect(m_file, true), &err)) << err.Message();
        ASSERT_TRUE(EnsureSample(m_db, &err)) << err.Message();
    }

    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_settings.c_str());
        // The database, its exports and the tool's record go with the folder.
        m_db.Close();
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((m_folder + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileA((m_folder + "\\" + fd.cFileName).c_str());
            while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryA(m_folder.c_str());
    }

    // The console on this test's database with a key script.
    RunResult Console(const std::string& keys, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--db", m_file, "--settings", m_settings, "--keys", keys};
        args.insert(args.end(), more.begin(), more.end());
        RunResult run = RunConsole(args);
        // Every run must end with its closing line and report no script error.
        EXPECT_TRUE(Has(run.output, "\ndone: ")) << run.output;
        EXPECT_FALSE(Has(run.output, "console: ")) << run.output;
        return run;
    }

    Account AccountRow(int id)
    {
        Account a;
        DbError err;
        EXPECT_TRUE(LoadAccount(m_db, id, &a, &err)) << err.Message();
        return a;
    }

    // The toolbar's saved block, empty when there is none.
    std::string SavedBlock(const char* value = "Toolbar")
    {
        std::string block(256, '\0');
        DWORD size = static_cast<DWORD>(block.size()), type = 0;
        if (::RegGetValueA(HKEY_CURRENT_USER, (m_settings + "\\Toolbars").c_str(), value, RRF_RT_REG_BINARY, &type,
                           block.data(), &size) != ERROR_SUCCESS)
            return {};
        block.resize(size);
        return block;
    }
    static UINT32 Field(const std::string& block, size_t offset)
    {
        UINT32 v = 0;
        if (offset + 4 <= block.size())
            std::memcpy(&v, block.data() + offset, 4);
        return v;
    }

    std::string m_folder;
    std::string m_file;
    std::string m_settings;
    Database m_db;
};

TEST_F(ConsoleRun, AnEditInTheDialogIsWrittenWithQuotesAndSemicolonsAsData)
{
    // The third row of the list is account 3; its name and sessions are
    // typed over, and OK writes them.
    const std::string name = "o'hara\"; DROP TABLE jobs; --";
    const RunResult run = Console("{OPEN2}{name}{SELALL}" + name + "{sessions}{SELALL}7{OK}");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(Has(run.output, "view accounts: 12 rows\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "\ndialog account 3 opened\nsaved account 3: name \"" + name))
        << run.output;
    const Account a = AccountRow(3);
    EXPECT_EQ(a.name, name);
    EXPECT_EQ(a.maxSessions, 7);
    EXPECT_EQ(a.role, "operator");
    EXPECT_EQ(a.expires, "2027-06-30");
    long jobs = 0;
    DbError err;
    ASSERT_TRUE(CountRows(m_db, TableId::Jobs, &jobs, &err)) << err.Message();
    EXPECT_EQ(jobs, 8);
}

TEST_F(ConsoleRun, CancelAndEscapeLeaveTheRow)
{
    for (const char* close : {"{CANCEL}", "{ESC}"}) {
        const RunResult run = Console(std::string("{OPEN2}{name}{SELALL}changed{sessions}{SELALL}9") + close);
        EXPECT_TRUE(Has(run.output, "dialog account 3 opened\ncancelled account 3\n")) << close << run.output;
        const Account a = AccountRow(3);
        EXPECT_EQ(a.name, "carla.meier") << close;
        EXPECT_EQ(a.maxSessions, 2) << close;
    }
}

// Values the controls let through but the database's rules refuse: the
// dialog says why and stays open, and the row stays as it was.
TEST_F(ConsoleRun, ARefusedValueIsReportedAndTheRowKept)
{
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"no sessions", "{sessions}{SELALL}0"},
        {"a role there is not", "{role}{SELALL}root"},
        {"a name another account has", "{name}{SELALL}admin"},
        {"login hours that end before they start", "{hours}{SELALL}9-8"},
    };
    const Account before = AccountRow(4);
    for (const Case& c : cases) {
        const RunResult run = Console(std::string("{OPEN3}") + c.keys + "{OK}{SHOT:refused}{CANCEL}");
        EXPECT_TRUE(Has(run.output, "refused: account 4: The database refused the value: the row was kept as it was"))
            << c.what << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, "cancelled account 4\n")) << c.what;
        const Account after = AccountRow(4);
        EXPECT_EQ(after.name, before.name) << c.what;
        EXPECT_EQ(after.role, before.role) << c.what;
        EXPECT_EQ(after.loginFrom, before.loginFrom) << c.what;
        EXPECT_EQ(after.loginTo, before.loginTo) << c.what;
        EXPECT_EQ(after.maxSessions, before.maxSessions) << c.what;
    }
}

TEST_F(ConsoleRun, HeaderClicksSortTheListBothWays)
{
    // Name ascending puts "admin" (1) first; a second click reverses it,
    // and "report" (11) comes first.
    const RunResult run = Console("{SORT1}{OPEN0}{CANCEL}{SORT1}{OPEN0}{CANCEL}");
    EXPECT_TRUE(Has(run.output, "sorted accounts by name, ascending\ndialog account 1 opened\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "sorted accounts by name, descending\ndialog account 11 opened\n")) << run.output;
}

// The date and time controls follow the language setting: the first field
// is the month in the American order and the day in the German one.
TEST_F(ConsoleRun, AJobsStartStepsThroughTheDateAndTimeControls)
{
    struct Case {
        const char* lang;
        const char* date;
    };
    const Case cases[] = {{"AMERICAN_AMERICA.UTF8", "2027-02-04"}, {"GERMAN_GERMANY.UTF8", "2027-01-05"}};
    for (const Case& c : cases) {
        DbError err;
        ASSERT_TRUE(m_db.Exec("UPDATE jobs SET start_date = '2027-01-04', start_time = '01:30:00', priority = 2"
                              " WHERE id = 1",
                              {}, &err))
            << err.Message();
        const RunResult run = Console("{JOBS}{OPEN0}{date}{U}{time}{U}{low}{OK}", {"--lang", c.lang});
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_TRUE(Has(run.output, "saved job 1:")) << run.output;
        Job j;
        ASSERT_TRUE(LoadJob(m_db, 1, &j, &err)) << err.Message();
        EXPECT_EQ(j.startDate, c.date) << c.lang;
        EXPECT_EQ(j.startTime, "02:30:00") << c.lang;
        EXPECT_EQ(j.priority, 0) << c.lang;
    }
}

TEST_F(ConsoleRun, TheListFetchesTheEndOfALargeTableAsItScrolls)
{
    DbError err;
    ASSERT_TRUE(AddHistoryRows(m_db, 20000, &err)) << err.Message();
    const RunResult run = Console("{HISTORY}{END}{ENTER}{seconds}{SELALL}42{OK}");
    EXPECT_TRUE(Has(run.output, "view history: 20120 rows\ndialog run 20120 opened\nsaved run 20120:")) << run.output;
    HistoryEntry h;
    ASSERT_TRUE(LoadHistory(m_db, 20120, &h, &err)) << err.Message();
    EXPECT_EQ(h.seconds, 42);
}

// A database the console cannot use: the reason is shown, the run ends with
// exit code 3, and the file is left exactly as it was.
TEST_F(ConsoleRun, ALockedDatabaseGivesTheReasonAndChangesNothing)
{
    // Another program holds the whole file, readers kept out too. (The bytes
    // are read before: closing any handle of the file in this process would
    // give its locks up.)
    const std::string bytes = ReadBytes(m_file);
    DbError err;
    ASSERT_TRUE(m_db.Exec("BEGIN EXCLUSIVE", {}, &err)) << err.Message();
    const RunResult run = Console("");
    EXPECT_EQ(run.exitCode, 3u) << run.output;
    EXPECT_TRUE(Has(run.output, "error: The database is locked by another program")) << run.output;
    EXPECT_TRUE(Has(run.output, "view accounts: 0 rows")) << run.output;
    EXPECT_TRUE(m_db.Exec("ROLLBACK", {}, &err)) << err.Message();
    m_db.Close();
    EXPECT_EQ(ReadBytes(m_file), bytes);
}

TEST_F(ConsoleRun, ADamagedOrMissingDatabaseGivesTheReasonAndChangesNothing)
{
    m_db.Close();
    struct Case {
        const char* what;
        std::string bytes;  // the file's content; empty: no file
        const char* reason;
    };
    const Case cases[] = {
        {"text", std::string(5000, 'x'), "error: The database file is damaged or is not a database"},
        {"a header and garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'),
         "error: The database file is damaged or is not a database"},
        {"no file", "", "error: The database cannot be opened: the file or its folder is missing"},
    };
    for (const Case& c : cases) {
        ::DeleteFileA(m_file.c_str());
        if (!c.bytes.empty()) {
            std::ofstream f(m_file, std::ios::binary);
            f << c.bytes;
        }
        // The file named in a connection string that forbids creating it.
        const RunResult run = Console("", {"--connect", SqliteConnect(m_file, false)});
        EXPECT_EQ(run.exitCode, 3u) << c.what << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, c.reason)) << c.what << "\n" << run.output;
        if (c.bytes.empty())
            EXPECT_EQ(::GetFileAttributesA(m_file.c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
        else
            EXPECT_EQ(ReadBytes(m_file), c.bytes) << c.what;
    }
}

// The toolbar floated by a double click on its gripper, and hidden from the
// View menu, is put back that way at the next start; the block under the
// user's key says so. A block of the wrong size is not taken.
TEST_F(ConsoleRun, TheToolbarLayoutSurvivesARestart)
{
    RunResult run = Console("");
    EXPECT_TRUE(Has(run.output, "toolbar: docked top\n")) << run.output;

    run = Console("{TOGGLEBAR}");
    EXPECT_TRUE(Has(run.output, "toolbar layout saved: toolbar floating,")) << run.output;
    std::string block = SavedBlock();
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(Field(block, 0), 1u);  // visible
    EXPECT_EQ(Field(block, 4), 1u);  // floating

    run = Console("");
    EXPECT_TRUE(Has(run.output, "toolbar: floating (as saved)\n")) << run.output;

    // Back into the top edge, then hidden through the View menu.
    run = Console("{TOGGLEBAR}{ALT}vt");
    EXPECT_TRUE(Has(run.output, "toolbar layout saved: toolbar hidden,")) << run.output;
    block = SavedBlock();
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(Field(block, 0), 0u);
    EXPECT_EQ(Field(block, 4), 0u);
    run = Console("");
    EXPECT_TRUE(Has(run.output, "toolbar: hidden (as saved)\n")) << run.output;

    // Shown again from the menu, the way the user left it.
    run = Console("{ALT}vt");
    EXPECT_TRUE(Has(run.output, "toolbar layout saved: toolbar docked top,")) << run.output;

    // A short block is not one of the toolbar's: the default place.
    const char shortBlock[10] = {1};
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, (m_settings + "\\Toolbars").c_str(), "Toolbar", REG_BINARY,
                                shortBlock, sizeof shortBlock),
              ERROR_SUCCESS);
    run = Console("");
    EXPECT_TRUE(Has(run.output, "toolbar: docked top\n")) << run.output;
}

// The right-click menu holds the row's commands from the list, the sorting
// and the export from its pane and the views from the frame; each chosen
// by its key runs its command. Shift+F10 and the menu key open it too.
TEST_F(ConsoleRun, TheRightClickMenuRunsTheChosenCommand)
{
    struct Case {
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {"{RCLICK3}p{CANCEL}", "\ndialog account 4 opened\ncancelled account 4\n"},
        {"{RCLICK1}sn", "sorted accounts by name, ascending\n"},
        {"{RCLICK0}vj", "view jobs: 8 rows\n"},
        {"{RCLICK2}e", "exported accounts to "},
        // From the keyboard, at the selected row.
        {"{ROW4}{SHIFT:F10}p{CANCEL}", "\ndialog account 5 opened\ncancelled account 5\n"},
        {"{ROW5}{APPS}p{CANCEL}", "\ndialog account 6 opened\ncancelled account 6\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Console(c.keys, {"--out", m_folder});
        EXPECT_EQ(run.exitCode, 0u) << c.keys << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, c.expected)) << c.keys << "\n" << run.output;
    }
}

// The export writes every row while the console goes on answering: the list
// changes views and a dialog opens before it ends; its gauge shows in the
// status bar as it runs.
TEST_F(ConsoleRun, TheExportRunsOffTheUserInterfaceThreadWithAGauge)
{
    DbError err;
    ASSERT_TRUE(AddHistoryRows(m_db, 300000, &err)) << err.Message();
    long total = 0;
    ASSERT_TRUE(CountRows(m_db, TableId::History, &total, &err)) << err.Message();

    RunResult run;
    std::atomic<bool> ended{false};
    std::thread console([&] {
        run = Console("{HISTORY}{CTRL:e}{ACCOUNTS}{OPEN0}{CANCEL}{WAITEXPORT}", {"--out", m_folder});
        ended = true;
    });
    // The gauge's blue in the status bar while the export runs.
    bool gaugeSeen = false;
    while (!ended && !gaugeSeen) {
        HWND frame = ::FindWindowA(nullptr, "PELC Console");
        HWND status = frame ? ::FindWindowExA(frame, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        RECT r;
        if (status != nullptr && ::GetWindowRect(status, &r)) {
            for (uint32_t px : ScreenPixels(r))
                gaugeSeen = gaugeSeen || (px & 0xFFFFFF) == 0x0060C0;
        }
        ::Sleep(20);
    }
    console.join();
    EXPECT_TRUE(gaugeSeen) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    const size_t started = run.output.find("export history to ");
    const size_t dialog = run.output.find("dialog account 1 opened");
    const size_t done = run.output.find("exported history to " + m_folder + "\\history.csv");
    ASSERT_NE(started, std::string::npos) << run.output;
    ASSERT_NE(done, std::string::npos) << run.output;
    EXPECT_LT(started, dialog) << run.output;
    EXPECT_LT(dialog, done) << "the export held the console up\n" << run.output;
    // Progress lines as it went, the last with every row.
    std::vector<long> steps;
    for (size_t at = run.output.find("export history: "); at != std::string::npos;
         at = run.output.find("export history: ", at + 1))
        steps.push_back(std::atol(run.output.c_str() + at + 16));
    EXPECT_GE(steps.size(), 3u) << run.output;
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << run.output;
    EXPECT_TRUE(Has(run.output, "export history: " + std::to_string(total) + " of " + std::to_string(total) + " rows"))
        << run.output;
    const std::string csv = ReadBytes(m_folder + "\\history.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), total + 1);
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "id,job_id,run_date,run_time,status,seconds,message");
}

// Closing the console while an export runs stops it and leaves no half file.
TEST_F(ConsoleRun, ClosingDuringAnExportStopsItAndLeavesNoFile)
{
    DbError err;
    ASSERT_TRUE(AddHistoryRows(m_db, 300000, &err)) << err.Message();
    const RunResult run = Console("{HISTORY}{CTRL:e}{ALT}fx", {"--out", m_folder});
    EXPECT_TRUE(Has(run.output, "export history to ")) << run.output;
    EXPECT_FALSE(Has(run.output, "exported history")) << run.output;
    EXPECT_TRUE(Has(run.output, "export stopped\ntoolbar layout saved")) << run.output;
    EXPECT_EQ(::GetFileAttributesA((m_folder + "\\history.csv").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The statement OK runs, shown below the dialog on request, with markers
// for the values.
TEST_F(ConsoleRun, TheSqlPanelShowsTheStatementOfTheDialog)
{
    const RunResult run = Console("{OPEN0}{sql}{CANCEL}{JOBS}{OPEN0}{sql}{OK}");
    EXPECT_TRUE(Has(run.output,
                    "statement of account 1: UPDATE accounts SET name = ?, role = ?, expires = ?, login_from = ?,"
                    " login_to = ?, max_sessions = ? WHERE id = ?\ncancelled account 1"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "statement of job 1: UPDATE jobs SET name = ?")) << run.output;
    EXPECT_TRUE(Has(run.output, "saved job 1:")) << run.output;
}

// The visible windows of the sample OLE tool.
std::set<HWND> OleToolWindows()
{
    std::set<HWND> found;
    HWND h = nullptr;
    while ((h = ::FindWindowExA(nullptr, h, "PelcOleToolWindow", nullptr)) != nullptr)
        if (::IsWindowVisible(h))
            found.insert(h);
    return found;
}

// The tools that the console's .reg files register are the palette's
// buttons; a press starts the command-line tool by its path, and another
// opens an object of the OLE tool in the tool's own window.
TEST_F(ConsoleRun, ThePaletteStartsTheToolsItsRegFilesRegister)
{
    // The tools the console starts are ended with the test, passed or failed.
    pelctest::NewProcessesGuard argTools("argtool.exe"), oleTools("oletool.exe");
    for (const char* reg : {"argtool.reg", "oletool.reg"}) {
        const std::string path = ProgramFolder() + "\\console-tools\\" + reg;
        const std::string text = ReadBytes(path);
        ASSERT_FALSE(text.empty()) << path;
        ASSERT_EQ(pelctest::RegImport(text), 0) << path;
    }
    const std::string out = m_folder + "\\argtool.out";
    ::SetEnvironmentVariableA("PELC_ARGTOOL_OUT", out.c_str());
    const RunResult run = Console("{TOOL0}");
    ::SetEnvironmentVariableA("PELC_ARGTOOL_OUT", nullptr);
    EXPECT_TRUE(Has(run.output, "tool palette: 2 tools\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "tool PelcConsole.ArgTool started\n")) << run.output;
    std::string record;
    for (const DWORD deadline = ::GetTickCount() + pelctest::kProgramWaitMs;
         !Has(record, "end\n") && ::GetTickCount() < deadline;) {
        ::Sleep(20);
        record = ReadBytes(out);
    }
    EXPECT_TRUE(Has(record, "end\n")) << "the command-line tool wrote no record within 60 s";
    EXPECT_TRUE(Has(record, "program=" + ProgramFolder() + "\\argtool.exe\n")) << record;

    // The OLE tool's window opens while the console runs; the user closes it.
    const std::set<HWND> before = OleToolWindows();
    RunResult ole;
    std::thread console([&] { ole = Console("{TOOL1}{WAITTOOLS}"); });
    std::set<HWND> opened;
    for (const DWORD deadline = ::GetTickCount() + pelctest::kProgramWaitMs;
         opened.empty() && ::GetTickCount() < deadline;) {
        for (HWND h : OleToolWindows())
            if (!before.count(h))
                opened.insert(h);
        ::Sleep(20);
    }
    for (HWND h : opened)
        ::PostMessageA(h, WM_CLOSE, 0, 0);
    // A window that never showed leaves the console waiting for its tool (up
    // to its own deadline): the tool is ended here, as the test ends.
    if (opened.empty())
        oleTools.EndStarted();
    console.join();
    EXPECT_EQ(opened.size(), 1u) << "the OLE tool's window did not show within 60 s\n" << ole.output;
    EXPECT_TRUE(Has(ole.output, "tool PelcConsole.OleTool started\n")) << ole.output;
    EXPECT_FALSE(Has(ole.output, "could not be started")) << ole.output;
}

}  // namespace
