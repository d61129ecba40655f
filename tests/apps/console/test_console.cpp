// The console program driven through the real input path: each case starts
// console.exe on a database of its own with a key script (SendInput into its
// list and dialogs), reads what it printed, and reads the database back
// through ODBC afterwards.
#include "consolemodel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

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

// The console started with the arguments, its standard output and error
// into a pipe.
struct Started {
    PROCESS_INFORMATION pi{};
    HANDLE output = nullptr;
};

bool StartConsole(const std::vector<std::string>& args, Started* started)
{
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = Quoted(ProgramFolder() + "\\console.exe") + " --exit";
    for (const std::string& a : args)
        command += " " + Quoted(a);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    // The arguments are UTF-8, as the console (which runs in UTF-8) reads them.
    std::wstring line = Widen(command);
    const BOOL ok =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &started->pi);
    ::CloseHandle(writeEnd);
    if (!ok) {
        ::CloseHandle(readEnd);
        ADD_FAILURE() << "console.exe did not start: " << command;
        return false;
    }
    started->output = readEnd;
    return true;
}

// Reads what a started console writes until it has gone (killed after two
// minutes).
RunResult Collect(Started& started)
{
    RunResult run;
    pelctest::ProcessGuard guard(started.pi);  // ended when the run ends, however it ends
    const DWORD deadline = ::GetTickCount() + 120000;
    char buf[4096];
    for (;;) {
        DWORD avail = 0, got = 0;
        if (::PeekNamedPipe(started.output, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
            if (::ReadFile(started.output, buf, sizeof buf, &got, nullptr) && got > 0)
                run.output.append(buf, got);
            continue;
        }
        if (::WaitForSingleObject(started.pi.hProcess, 20) == WAIT_OBJECT_0) {
            while (::ReadFile(started.output, buf, sizeof buf, &got, nullptr) && got > 0)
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
    ::CloseHandle(started.output);
    return run;
}

// Runs the console with the arguments and collects its standard output.
RunResult RunConsole(const std::vector<std::string>& args)
{
    Started started;
    if (!StartConsole(args, &started))
        return {};
    return Collect(started);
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

// The test server's connection string for a database of these tests' own
// (made anew once per run), or empty with *why.
std::string PgConnect(std::string* why)
{
    char dir[MAX_PATH] = {};
    if (!::GetEnvironmentVariableA("PELC_PG_DIR", dir, sizeof dir)) {
        *why = "PELC_PG_DIR is not set (run through ctest)";
        return {};
    }
    const auto read = [&](const char* name) {
        std::string text = ReadBytes(std::string("Z:") + dir + "/" + name);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    };
    const std::string server = read("connect");
    if (server.empty()) {
        *why = "PostgreSQL server not available: " + read("skip");
        return {};
    }
    static bool made = false;
    if (!made) {
        Database db;
        DbError err;
        if (!db.Open(server, &err) || !db.Exec("DROP DATABASE IF EXISTS console_ui", {}, &err) ||
            !db.Exec("CREATE DATABASE console_ui", {}, &err)) {
            *why = "no database of the tests' own: " + err.Message();
            return {};
        }
        made = true;
    }
    const size_t at = server.find("Database=postgres");
    return server.substr(0, at) + "Database=console_ui" + server.substr(at + 17);
}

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
    // and "山田太郎" (7) comes first (UTF-8 byte order).
    const RunResult run = Console("{SORT1}{OPEN0}{CANCEL}{SORT1}{OPEN0}{CANCEL}");
    EXPECT_TRUE(Has(run.output, "sorted accounts by name, ascending\ndialog account 1 opened\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "sorted accounts by name, descending\ndialog account 7 opened\n")) << run.output;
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

// A saved block is a place to go back to, never a place to trust: a bar saved
// docked on a side comes back on it, and blocks with places near the ends of
// the int range (the dock bar rectangle, the floating point, the dock bar
// identifier) leave every bar on the frame, in the normal and the hardened
// build, and are saved back as sound places.
TEST_F(ConsoleRun, BarsComeBackOnTheirSideAndHostileBlocksStayOnTheFrame)
{
    const INT32 kMax = 0x7FFFFFFF, kMin = -kMax - 1;
    struct Block {
        INT32 visible, floating, dockID, left, top, right, bottom, style, x, y, present;
    };
    struct Case {
        const char* value;
        Block block;
        const char* keys;
        const char* restored;  // the start's line for the bar
        const char* saved;     // part of the line at exit
    };
    const Case cases[] = {
        {"Toolbar", {1, 0, 0xE81C, 0, 0, 30, 90, 0x2000, -1, -1, 1}, "", "toolbar: docked left (as saved)\n",
         "toolbar layout saved: toolbar docked left,"},
        {"Views", {1, 0, 0xE81B, 40, 0, 100, 40, 0x2000, -1, -1, 1}, "", "views bar: docked top (as saved)\n",
         ", views bar docked top\n"},
        // The block of the report: floating, its docked rectangle at the far
        // end of the range; a double click docks it again.
        {"Toolbar", {1, 1, 0xE81B, kMax - 10, kMax - 10, kMax, kMax, 0x2000, 200, 200, 1}, "{TOGGLEBAR}",
         "toolbar: floating (as saved)\n", "toolbar layout saved: toolbar docked top,"},
        {"Toolbar", {1, 0, 0xE81B, kMin, kMin, kMax, kMax, 0x2000, kMax, kMax, 1}, "",
         "toolbar: docked top (as saved)\n", "toolbar layout saved: toolbar docked top,"},
        {"Toolbar", {1, 0, 0xE81E, kMax, 5, kMin, 7, 0x2000, kMin, kMax, 1}, "{TOGGLEBAR}{TOGGLEBAR}",
         "toolbar: docked bottom (as saved)\n", "toolbar layout saved: toolbar docked bottom,"},
        // A floating palette with a dock bar identifier and rectangle of garbage.
        {"Palette", {1, 1, static_cast<INT32>(0xDEADBEEF), kMin, kMax, kMax, kMin, static_cast<INT32>(0xFFFFFFFF), 300, 250, 1}, "",
         "tool palette: floating (as saved)\n", "tool palette floating,"},
    };
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.restored);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_settings.c_str());
        ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, (m_settings + "\\Toolbars").c_str(), c.value, REG_BINARY,
                                    &c.block, sizeof c.block),
                  ERROR_SUCCESS);
        const RunResult run = Console(c.keys);
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_TRUE(Has(run.output, c.restored)) << run.output;
        EXPECT_TRUE(Has(run.output, c.saved)) << run.output;
        // Every bar's block saved back: a dock bar side, a rectangle on the screen.
        for (const char* value : {"Toolbar", "Views", "Palette"}) {
            const std::string saved = SavedBlock(value);
            ASSERT_EQ(saved.size(), 44u) << value;
            EXPECT_GE(Field(saved, 8), 0xE81Bu) << value;
            EXPECT_LE(Field(saved, 8), 0xE81Eu) << value;
            const INT32 left = static_cast<INT32>(Field(saved, 12)), top = static_cast<INT32>(Field(saved, 16));
            const INT32 right = static_cast<INT32>(Field(saved, 20)), bottom = static_cast<INT32>(Field(saved, 24));
            EXPECT_TRUE(0 <= left && left <= right && right <= cxScreen && 0 <= top && top <= bottom &&
                        bottom <= cyScreen)
                << value << ": " << left << ", " << top << ", " << right << ", " << bottom;
        }
    }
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
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "\xEF\xBB\xBFid,job_id,run_date,run_time,status,seconds,message");
}

// Closing the console while an export runs stops it and leaves no half file
// (nor one of its own beside).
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
// for the values: only the columns changed, each checked as read.
TEST_F(ConsoleRun, TheSqlPanelShowsTheStatementOfTheDialog)
{
    const RunResult run = Console("{OPEN0}{sql}{CANCEL}{JOBS}{OPEN0}{low}{sql}{OK}");
    EXPECT_TRUE(Has(run.output, "statement of account 1: nothing changed\ncancelled account 1")) << run.output;
    EXPECT_TRUE(Has(run.output, "statement of job 1: UPDATE jobs SET priority = ? WHERE id = ? AND priority = ?\n"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "saved job 1: priority 0")) << run.output;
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

// The console ends while an object of the OLE tool is open in the tool's
// window: the tool's server ends once the object is let go. The tool is
// registered under a class of this test's own, so that the server is the one
// started for this console (not one another test left lingering); one that
// stays is ended here by its process id, and the test fails.
TEST_F(ConsoleRun, TheOleToolsServerEndsWhenTheConsoleExitsWithAnObjectOpen)
{
    GUID guid{};
    ASSERT_EQ(::CoCreateGuid(&guid), S_OK);
    wchar_t wide[40] = {};
    ASSERT_GT(::StringFromGUID2(guid, wide, 40), 0);
    char clsid[40] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, clsid, sizeof clsid, nullptr, nullptr);
    const std::string path = ProgramFolder() + "\\console-tools\\oletool.reg";
    std::string reg = ReadBytes(path);
    const std::string sample = "{5F0B7C3A-2D8E-4C61-9A57-3E1B0C4D7A21}";
    for (size_t at = reg.find(sample); at != std::string::npos; at = reg.find(sample, at))
        reg.replace(at, sample.size(), clsid);
    // The server's command line names the class.
    const size_t server = reg.find("\\LocalServer32]");
    ASSERT_NE(server, std::string::npos) << reg;
    const size_t end = reg.find("\\\"\"", server);
    ASSERT_NE(end, std::string::npos) << reg;
    reg.replace(end, 4, std::string("\\\" /clsid:") + clsid + "\"");
    ASSERT_EQ(pelctest::RegImport(reg), 0) << reg;

    RunResult run;
    std::thread console([&] { run = Console("{TOOL1}{PAUSE:4000}"); });
    // The object's window names the class: its process is the server.
    DWORD pid = 0;
    for (int i = 0; i < 1500 && pid == 0; ++i) {
        HWND h = nullptr;
        while (pid == 0 && (h = ::FindWindowExA(nullptr, h, "PelcOleToolWindow", nullptr)) != nullptr) {
            char title[200] = "";
            ::GetWindowTextA(h, title, sizeof title);
            if (Has(title, clsid))
                ::GetWindowThreadProcessId(h, &pid);
        }
        ::Sleep(20);
    }
    HANDLE hServer = pid != 0 ? ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr;
    console.join();
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + clsid).c_str());
    EXPECT_TRUE(Has(run.output, "tool PelcConsole.OleTool started\n")) << run.output;
    ASSERT_NE(hServer, nullptr) << "no window of the OLE tool within 30 s: " << run.output;
    const DWORD waited = ::WaitForSingleObject(hServer, 20000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "oletool.exe still running 20 s after the console ended";
    if (waited != WAIT_OBJECT_0) {
        ::TerminateProcess(hServer, 9);
        ::WaitForSingleObject(hServer, 5000);
    }
    ::CloseHandle(hServer);
}

// Text beyond any one code page survives a dialog: OK with nothing changed
// writes nothing, and an edit of another field leaves the name as it was.
TEST_F(ConsoleRun, TextInJapaneseGreekAndAnEmojiSurvivesOk)
{
    struct Case {
        int item;
        const char* name;
    };
    const Case cases[] = {{6, "山田太郎"}, {7, "Ελένη Παππά"}, {8, "ines 🌵 costa"}};
    for (const Case& c : cases) {
        const std::string item = std::to_string(c.item), id = std::to_string(c.item + 1);
        const RunResult run = Console("{OPEN" + item + "}{OK}{OPEN" + item + "}{sessions}{SELALL}5{OK}");
        EXPECT_TRUE(Has(run.output, "nothing to write: account " + id + "\n")) << run.output;
        EXPECT_TRUE(Has(run.output, "saved account " + id + ": max_sessions 5\n")) << run.output;
        const Account a = AccountRow(c.item + 1);
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.maxSessions, 5);
        // The database's own bytes: UTF-8 of the name.
        std::vector<Row> rows;
        DbError err;
        ASSERT_TRUE(m_db.Query("SELECT hex(name) FROM accounts WHERE id = ?", {c.item + 1}, &rows, &err));
        std::string hex;
        for (unsigned char b : std::string(c.name)) {
            char two[3];
            std::snprintf(two, sizeof two, "%02X", b);
            hex += two;
        }
        EXPECT_EQ(rows[0][0].text, hex) << c.name;
    }
}

// Another user changes the row while its dialog is open. A column the user
// did not change is not written, so the other change stays; one the user
// changed too is not written over: OK says so and shows the current values,
// and a second OK writes the user's.
TEST_F(ConsoleRun, AChangeMadeByAnotherUserWhileTheDialogIsOpenSurvives)
{
    struct Case {
        const char* what;
        const char* outside;  // run while the dialog is open
        const char* close;    // after the first OK
        const char* said;
        const char* role;
        int sessions;
    };
    const Case cases[] = {
        {"another column", "UPDATE accounts SET role = 'viewer' WHERE id = 3", "",
         "dialog account 3 opened\nsaved account 3: max_sessions 5\n", "viewer", 5},
        {"the same column, left", "UPDATE accounts SET max_sessions = 9 WHERE id = 3", "{CANCEL}",
         "refused: account 3: Changed by someone else since you opened it (max_sessions is now \"9\"): nothing was "
         "written.",
         "operator", 9},
        {"the same column, written again", "UPDATE accounts SET max_sessions = 9 WHERE id = 3", "{OK}",
         "written. The current values are shown with your changes; OK writes your changes.\nsaved account 3: "
         "max_sessions 5\n",
         "operator", 5},
    };
    for (const Case& c : cases) {
        DbError err;
        ASSERT_TRUE(m_db.Exec("UPDATE accounts SET role = 'operator', max_sessions = 2 WHERE id = 3", {}, &err));
        std::atomic<bool> changed{false};
        std::string why;
        std::thread other([&] {
            for (int i = 0; i < 500 && !changed; ++i) {
                if (::FindWindowA(nullptr, "Account 3: carla.meier") != nullptr) {
                    DbError e;
                    changed = m_db.Exec(c.outside, {}, &e);
                    why = e.Message();
                }
                ::Sleep(20);
            }
        });
        const RunResult run = Console(std::string("{OPEN2}{sessions}{SELALL}5{PAUSE:1500}{OK}") + c.close);
        other.join();
        ASSERT_TRUE(changed) << c.what << ": " << why << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, c.said)) << c.what << "\n" << run.output;
        const Account a = AccountRow(3);
        EXPECT_EQ(a.role, c.role) << c.what;
        EXPECT_EQ(a.maxSessions, c.sessions) << c.what;
    }
}

// A stored value that no control shows is shown as no value with a note and
// kept as it was while another field of the row is saved.
TEST_F(ConsoleRun, StoredValuesTheControlsCannotShowAreKept)
{
    struct Case {
        const char* what;
        const char* table;
        const char* column;
        int id;
        const char* stored;  // an SQL expression
        const char* keys;
        const char* note;
    };
    const Case cases[] = {
        {"a 30th of February", "jobs", "start_date", 1, "'2027-02-30'", "{JOBS}{OPEN0}{low}{OK}",
         "The start date holds \"2027-02-30\""},
        {"a text that is no date", "jobs", "start_date", 1, "'garbage'", "{JOBS}{OPEN0}{low}{OK}",
         "The start date holds \"garbage\""},
        {"month 13, day 45", "jobs", "start_date", 1, "'2027-13-45'", "{JOBS}{OPEN0}{low}{OK}",
         "The start date holds \"2027-13-45\""},
        {"25 o'clock", "jobs", "start_time", 1, "'25:61:00'", "{JOBS}{OPEN0}{low}{OK}",
         "The start time holds \"25:61:00\""},
        {"an expiry on a 30th of February", "accounts", "expires", 3, "'2027-02-30'",
         "{OPEN2}{sessions}{SELALL}5{OK}", "The expiry date holds \"2027-02-30\""},
        // The SQLite driver hands a text over up to its NUL only: the dialog
        // cannot tell, but keeps the whole name all the same.
        {"a NUL in a name", "accounts", "name", 3, "'carla' || char(0) || 'meier'", "{OPEN2}{sessions}{SELALL}5{OK}",
         ""},
    };
    for (const Case& c : cases) {
        DbError err;
        const std::string where = std::string(" WHERE id = ") + std::to_string(c.id);
        ASSERT_TRUE(m_db.Exec(std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.stored + where, {},
                              &err))
            << err.Message();
        std::vector<Row> before, after;
        const std::string read = std::string("SELECT hex(") + c.column + ") FROM " + c.table + where;
        ASSERT_TRUE(m_db.Query(read, {}, &before, &err)) << err.Message();
        const RunResult run = Console(c.keys);
        if (*c.note) {
            EXPECT_TRUE(Has(run.output, c.note)) << c.what << "\n" << run.output;
        }
        EXPECT_TRUE(Has(run.output, "\nsaved ")) << c.what << "\n" << run.output;
        ASSERT_TRUE(m_db.Query(read, {}, &after, &err)) << err.Message();
        EXPECT_EQ(after[0][0].text, before[0][0].text) << c.what;
        ASSERT_TRUE(m_db.Exec("UPDATE jobs SET start_date = '2027-01-04', start_time = '01:30:00', priority = 2"
                              " WHERE id = 1",
                              {}, &err));
        ASSERT_TRUE(m_db.Exec("UPDATE accounts SET name = 'carla.meier', expires = '2027-06-30', max_sessions = 2"
                              " WHERE id = 3",
                              {}, &err));
    }
}

// Required names may not be emptied, and a text stops at its column's size.
TEST_F(ConsoleRun, AnEmptyNameIsRefusedAndATextStopsAtItsColumnsSize)
{
    RunResult run = Console("{OPEN2}{name}{SELALL}{DEL}{OK}{CANCEL}{JOBS}{OPEN0}{name}{SELALL}{DEL}{OK}{CANCEL}");
    EXPECT_TRUE(Has(run.output, "refused: account 3: The name may not be empty.\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "refused: job 1: The name may not be empty.\n")) << run.output;
    EXPECT_EQ(AccountRow(3).name, "carla.meier");
    Job j;
    DbError err;
    ASSERT_TRUE(LoadJob(m_db, 1, &j, &err)) << err.Message();
    EXPECT_EQ(j.name, "nightly backup");

    run = Console("{OPEN2}{name}{SELALL}" + std::string(70, 'x') + "{OK}");
    EXPECT_EQ(AccountRow(3).name, std::string(64, 'x')) << run.output;
}

// An export that is stopped, or whose console is killed on the way, leaves
// the previous export as it was and no file of its own.
TEST_F(ConsoleRun, AnInterruptedExportLeavesThePreviousFileUntouched)
{
    DbError err;
    ASSERT_TRUE(AddHistoryRows(m_db, 300000, &err)) << err.Message();
    const std::string target = m_folder + "\\history.csv";
    const std::string previous = "id,job_id\r\n1,1\r\n";
    const auto filesBeside = [&] {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((m_folder + "\\*.*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::string(fd.cFileName) != "console.db" &&
                    std::string(fd.cFileName).rfind("console.db", 0) != 0)
                    names.push_back(fd.cFileName);
            while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        return names;
    };

    // Stopped: the console closed while it runs.
    {
        std::ofstream(target, std::ios::binary) << previous;
        const RunResult run = Console("{HISTORY}{CTRL:e}{ALT}fx", {"--out", m_folder});
        EXPECT_TRUE(Has(run.output, "export stopped\n")) << run.output;
        EXPECT_EQ(ReadBytes(target), previous);
        EXPECT_EQ(filesBeside(), std::vector<std::string>{"history.csv"});
    }
    // Killed: the export's own file is left beside, the target untouched.
    {
        Started started;
        ASSERT_TRUE(StartConsole({"--db", m_file, "--settings", m_settings, "--out", m_folder, "--keys",
                                  "{HISTORY}{CTRL:e}{WAITEXPORT}"},
                                 &started));
        bool writing = false;
        for (int i = 0; i < 1000 && !writing; ++i) {
            for (const std::string& name : filesBeside()) {
                WIN32_FILE_ATTRIBUTE_DATA data;
                if (name != "history.csv" &&
                    ::GetFileAttributesExA((m_folder + "\\" + name).c_str(), GetFileExInfoStandard, &data))
                    writing = writing || data.nFileSizeLow > 100000;
            }
            ::Sleep(10);
        }
        ::TerminateProcess(started.pi.hProcess, 9);
        Collect(started);
        EXPECT_TRUE(writing) << "the export was not seen writing";
        EXPECT_EQ(ReadBytes(target), previous);
    }
}

// Text typed beyond any one code page is written as typed.
TEST_F(ConsoleRun, TextTypedInJapaneseGreekAndAnEmojiIsWrittenAsTyped)
{
    const std::string name = "Ωμέγα 山田 🌵";
    const RunResult run = Console("{OPEN2}{name}{SELALL}" + name + "{OK}");
    EXPECT_TRUE(Has(run.output, "saved account 3: name \"" + name + "\"\n")) << run.output;
    EXPECT_EQ(AccountRow(3).name, name);
}

// The sample goes only into a file the console makes for it: a --db that
// is not there is refused unless --create-sample asks for one, and a
// database without the console's tables says which are missing, opens
// nothing and gains nothing.
TEST_F(ConsoleRun, OnlyADatabaseTheConsoleCreatesGetsTheSample)
{
    m_db.Close();
    struct Case {
        const char* what;
        const char* schema;  // null: no file
        bool createSample;
        const char* said;
        DWORD exitCode;
    };
    const Case cases[] = {
        {"a mistyped file", nullptr, false, "error: There is no database file ", 3},
        {"a new file asked for", nullptr, true, "sample tables and rows created\n", 0},
        {"another program's database", "CREATE TABLE notes (id INTEGER)", true,
         "error: The database lacks the console's tables: nothing was opened or created there (missing: accounts, "
         "jobs, history)",
         3},
        {"an empty file", "", false, "(missing: accounts, jobs, history)", 3},
        {"some of the tables", "CREATE TABLE accounts (id INTEGER); CREATE TABLE notes (id INTEGER)", false,
         "(missing: jobs, history)", 3},
    };
    for (const Case& c : cases) {
        const std::string file = m_folder + "\\other.db";
        ::DeleteFileA(file.c_str());
        if (c.schema != nullptr) {
            std::ofstream(file, std::ios::binary).flush();
            Database other;
            DbError err;
            ASSERT_TRUE(other.Open(SqliteConnect(file, false), &err)) << err.Message();
            std::string all = c.schema;
            for (size_t at = 0; at < all.size();) {
                const size_t end = std::min(all.find(';', at), all.size());
                if (end > at) {
                    ASSERT_TRUE(other.Exec(all.substr(at, end - at), {}, &err)) << err.Message();
                }
                at = end + 1;
            }
        }
        const std::string before = c.schema != nullptr ? ReadBytes(file) : "";
        std::vector<std::string> args = {"--db", file, "--settings", m_settings, "--keys", ""};
        if (c.createSample)
            args.push_back("--create-sample");
        const RunResult run = RunConsole(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, c.said)) << c.what << "\n" << run.output;
        const bool exists = ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
        EXPECT_EQ(exists, c.schema != nullptr || c.createSample) << c.what;
        if (c.schema != nullptr) {
            EXPECT_EQ(ReadBytes(file), before) << c.what;
        }
    }
}

TEST_F(ConsoleRun, AServerDatabaseWithoutTheTablesGainsNone)
{
    std::string why;
    const std::string connect = PgConnect(&why);
    if (connect.empty())
        GTEST_SKIP() << why;
    Database pg;
    DbError err;
    ASSERT_TRUE(pg.Open(connect, &err)) << err.Message();
    for (const char* t : {"history", "jobs", "accounts"})
        pg.Exec(std::string("DROP TABLE IF EXISTS ") + t, {}, &err);
    const RunResult run = RunConsole({"--connect", connect, "--settings", m_settings, "--keys", ""});
    EXPECT_EQ(run.exitCode, 3u) << run.output;
    EXPECT_TRUE(Has(run.output, "(missing: accounts, jobs, history)")) << run.output;
    std::vector<Row> rows;
    ASSERT_TRUE(pg.Query("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'", {}, &rows,
                         &err))
        << err.Message();
    EXPECT_EQ(rows[0][0].text, "0");
}

// The test server's database of these tests with the sample in it, or
// empty with *why.
std::string PgSample(std::string* why)
{
    const std::string connect = PgConnect(why);
    if (connect.empty())
        return {};
    Database pg;
    DbError err;
    if (!pg.Open(connect, &err)) {
        *why = err.Message();
        return {};
    }
    for (const char* t : {"history", "jobs", "accounts"})
        pg.Exec(std::string("DROP TABLE IF EXISTS ") + t, {}, &err);
    if (!EnsureSample(pg, &err)) {
        *why = err.Message();
        return {};
    }
    return connect;
}

// A row another connection holds locked: OK gives up within the lock
// timeout, says how long it waited, and the console goes on.
TEST_F(ConsoleRun, ALockedRowIsReportedWithinItsTimeoutAndTheConsoleGoesOn)
{
    std::vector<std::pair<const char*, std::string>> backends = {{"sqlite", SqliteConnect(m_file, false)}};
    std::string why;
    const std::string pg = PgSample(&why);
    if (!pg.empty())
        backends.push_back({"postgresql", pg});
    else
        std::printf("[ NOTE     ] postgresql not tried: %s\n", why.c_str());
    for (const auto& [backend, connect] : backends) {
        // The connection string as the test server gives it sets its own
        // lock timeout; the console's default is the one under test here.
        std::string bare = connect;
        const size_t settings = bare.find(";ConnSettings=");
        if (settings != std::string::npos)
            bare.erase(settings);
        Database holder;
        DbError err;
        ASSERT_TRUE(holder.Open(bare, &err)) << err.Message();
        ASSERT_TRUE(holder.Begin(&err)) << err.Message();
        ASSERT_TRUE(holder.Exec("UPDATE accounts SET max_sessions = 8 WHERE id = 3", {}, &err)) << err.Message();
        const RunResult run = RunConsole({"--connect", bare, "--settings", m_settings, "--keys",
                                          "{OPEN2}{sessions}{SELALL}5{OK}{CANCEL}{JOBS}"});
        holder.End(false, nullptr);
        const std::string said =
            "refused: account 3: The database is locked by another program: nothing was changed, try again later (it "
            "waited ";
        const size_t at = run.output.find(said);
        ASSERT_NE(at, std::string::npos) << backend << "\n" << run.output;
        const double waited = std::atof(run.output.c_str() + at + said.size());
        EXPECT_GT(waited, 1.0) << backend;
        EXPECT_LT(waited, 4.0) << backend;
        EXPECT_TRUE(Has(run.output, "cancelled account 3\nview jobs: 8 rows\n")) << backend << "\n" << run.output;
        EXPECT_EQ(AccountRow(3).maxSessions, 2) << backend;
    }
}

// The server ends the console's session; F5 opens it again and says so.
TEST_F(ConsoleRun, F5OpensALostServerConnectionAgain)
{
    std::string why;
    const std::string pg = PgSample(&why);
    if (pg.empty())
        GTEST_SKIP() << why;
    std::atomic<bool> ended{false};
    std::thread server([&] {
        Database admin;
        DbError err;
        if (!admin.Open(pg, &err))
            return;
        const char* others = "FROM pg_stat_activity WHERE datname = 'console_ui' AND pid <> pg_backend_pid()";
        for (int i = 0; i < 300 && !ended; ++i) {
            std::vector<Row> rows;
            if (admin.Query(std::string("SELECT COUNT(*) ") + others, {}, &rows, &err) && rows[0][0].text != "0") {
                ::Sleep(500);
                ended = admin.Query(std::string("SELECT pg_terminate_backend(pid) ") + others, {}, &rows, &err);
            }
            ::Sleep(20);
        }
    });
    const RunResult run =
        RunConsole({"--connect", pg, "--settings", m_settings, "--keys", "{PAUSE:3000}{F5}{OPEN0}{CANCEL}"});
    server.join();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(Has(run.output, "\nThe connection to the database was lost and has been opened again\n"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "dialog account 1 opened\ncancelled account 1\n")) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
}

// A date typed the natural way, delimiters included, is saved as typed.
TEST_F(ConsoleRun, ADateTypedWithItsDelimitersIsSavedAsTyped)
{
    struct Case {
        const char* lang;
        const char* keys;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"AMERICAN_AMERICA.UTF8", "{date}03/15/2028", "2028-03-15", "01:30:00"},
        {"GERMAN_GERMANY.UTF8", "{date}15.03.2028", "2028-03-15", "01:30:00"},
        {"AMERICAN_AMERICA.UTF8", "{date}3/5/28", "2028-03-05", "01:30:00"},  // short fields are typed over
        {"AMERICAN_AMERICA.UTF8", "{time}11:05:09 P", "2027-01-04", "23:05:09"},
        {"GERMAN_GERMANY.UTF8", "{time}14:05:09", "2027-01-04", "14:05:09"},
        {"GERMAN_GERMANY.UTF8", "{time}9:5:0", "2027-01-04", "09:05:00"},
    };
    for (const Case& c : cases) {
        DbError err;
        ASSERT_TRUE(m_db.Exec("UPDATE jobs SET start_date = '2027-01-04', start_time = '01:30:00' WHERE id = 1", {},
                              &err));
        const RunResult run = Console(std::string("{JOBS}{OPEN0}") + c.keys + "{OK}", {"--lang", c.lang});
        Job j;
        ASSERT_TRUE(LoadJob(m_db, 1, &j, &err)) << err.Message();
        EXPECT_EQ(j.startDate, c.date) << c.lang << " " << c.keys << "\n" << run.output;
        EXPECT_EQ(j.startTime, c.time) << c.lang << " " << c.keys << "\n" << run.output;
    }
}

// What the console is asked for is checked before any window opens: help,
// an unknown option, view, key or language setting, and a brace left open.
TEST_F(ConsoleRun, TheCommandLineIsCheckedBeforeAnyWindowOpens)
{
    struct Case {
        std::vector<std::string> args;
        DWORD exitCode;
        const char* said;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: console.exe [--connect ODBC-STRING | --db FILE [--create-sample]]"},
        {{"--colour", "red"}, 2, "console: unknown or incomplete option --colour (--help lists them)\n"},
        {{"--view", "users"}, 2, "console: unknown view users (accounts, jobs or history)\n"},
        {{"--keys", "{OPEN0}{NOSUCHKEY}"}, 2, "console: unknown key {NOSUCHKEY} in the key script"},
        {{"--keys", "{OPEN0}{name"}, 2, "console: unclosed { in the key script at character 8\n"},
        {{"--lang", "KLINGON_QONOS.UTF8"}, 2, "console: the language setting \"KLINGON_QONOS.UTF8\" is not one"},
        {{"--db"}, 2, "console: unknown or incomplete option --db"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--settings", m_settings};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult run = RunConsole(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << "\n" << run.output;
        EXPECT_TRUE(Has(run.output, c.said)) << c.args[0] << "\n" << run.output;
        // No database opened, no window shown, no run to close.
        EXPECT_FALSE(Has(run.output, "database: ")) << run.output;
        EXPECT_FALSE(Has(run.output, "done: ")) << run.output;
    }
}

// Each view's columns fit the default window: a click on the middle of the
// last header sorts by it.
TEST_F(ConsoleRun, EveryViewsColumnsFitTheDefaultWindow)
{
    const RunResult run = Console("{SORT6}{JOBS}{SORT7}{HISTORY}{SORT6}");
    EXPECT_TRUE(Has(run.output, "sorted accounts by max_sessions, ascending\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "sorted jobs by max_minutes, ascending\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "sorted history by message, ascending\n")) << run.output;
}

// On the server too: a name beyond any one code page survives OK, and a
// change another user made while the dialog was open is not written over.
TEST_F(ConsoleRun, OnTheServerTextAndAnotherUsersChangeSurvive)
{
    std::string why;
    const std::string pg = PgSample(&why);
    if (pg.empty())
        GTEST_SKIP() << why;
    Database other;
    DbError err;
    ASSERT_TRUE(other.Open(pg, &err)) << err.Message();
    std::atomic<bool> changed{false};
    std::thread user([&] {
        for (int i = 0; i < 500 && !changed; ++i) {
            if (::FindWindowA(nullptr, "Account 3: carla.meier") != nullptr) {
                DbError e;
                changed = other.Exec("UPDATE accounts SET max_sessions = 9, role = 'viewer' WHERE id = 3", {}, &e);
            }
            ::Sleep(20);
        }
    });
    const RunResult run = RunConsole({"--connect", pg, "--settings", m_settings, "--keys",
                                      "{OPEN6}{OK}{OPEN7}{sessions}{SELALL}5{OK}"
                                      "{OPEN2}{sessions}{SELALL}5{PAUSE:1500}{OK}{CANCEL}"});
    user.join();
    ASSERT_TRUE(changed) << run.output;
    EXPECT_TRUE(Has(run.output, "nothing to write: account 7\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "saved account 8: max_sessions 5\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "refused: account 3: Changed by someone else since you opened it (max_sessions is now "
                                "\"9\")"))
        << run.output;
    std::vector<Row> rows;
    ASSERT_TRUE(other.Query("SELECT encode(convert_to(name, 'UTF8'), 'hex'), max_sessions, role FROM accounts"
                            " WHERE id IN (7, 8, 3) ORDER BY id",
                            {}, &rows, &err))
        << err.Message();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1].text, "9");
    EXPECT_EQ(rows[0][2].text, "viewer");
    EXPECT_EQ(rows[1][0].text, "e5b1b1e794b0e5a4aae9838e");  // 山田太郎
    EXPECT_EQ(rows[2][0].text, "ce95cebbceadcebdceb720cea0ceb1cf80cf80ceac");  // Ελένη Παππά
    EXPECT_EQ(rows[2][1].text, "5");
}

// An export that cannot take its file's place says so as a file's trouble,
// not the database's, and leaves nothing of its own.
TEST_F(ConsoleRun, AnExportThatCannotBeWrittenSaysSoAsAFileError)
{
    // A folder where the file would go.
    ASSERT_TRUE(::CreateDirectoryA((m_folder + "\\accounts.csv").c_str(), nullptr));
    const RunResult run = Console("{CTRL:e}{WAITEXPORT}", {"--out", m_folder});
    ::RemoveDirectoryA((m_folder + "\\accounts.csv").c_str());
    EXPECT_TRUE(Has(run.output, "error: The export failed: The export could not take the place of the file, which was "
                                "kept as it was: " +
                                    m_folder + "\\accounts.csv"))
        << run.output;
    EXPECT_FALSE(Has(run.output, "The database")) << run.output;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((m_folder + "\\*.tmp").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << fd.cFileName;
    if (h != INVALID_HANDLE_VALUE)
        ::FindClose(h);
}

}  // namespace
