// The console's list of a table beside the same rows fetched with plain ODBC
// calls: what the list reads for its first screen (the row count and the
// first page, through the data layer); the whole painted first screen (the
// table shown, its rows read and the visible ones drawn) at 100,000 rows
// beside 1,000; and the console's start-up to its first painted frame beside
// an empty frame program.
#include "afx/win/afxwin.h"

#include "consoleframe.h"
#include "consolemodel.h"

#include "benchpair.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <string>

using namespace console;

namespace {

void DispatchAll()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A database of the sample with the history grown to `rows` rows.
std::string MakeDatabase(long rows)
{
    char base[MAX_PATH];
    ::GetTempPathA(sizeof base, base);
    char file[MAX_PATH];
    std::snprintf(file, sizeof file, "%spelc-bench-console-%lu-%ld.db", base, ::GetCurrentProcessId(), rows);
    ::DeleteFileA(file);
    Database db;
    DbError err;
    const std::string connect = SqliteConnect(file, true);
    if (!db.Open(connect, &err) || !EnsureSample(db, &err) ||
        !AddHistoryRows(db, static_cast<int>(rows - 120), &err))
        FAIL(err.Message());
    return connect;
}

// The console's first screen: the table shown and its visible rows painted.
long FirstScreen(ConsoleFrame* frame)
{
    frame->ShowTable(TableId::History);
    frame->List().UpdateWindow();
    DispatchAll();
    return frame->RowCount();
}

// What the list reads for its first screen, as it reads it.
long ListData(Database& db)
{
    long count = 0;
    std::vector<Row> rows;
    DbError err;
    CountRows(db, TableId::History, &count, &err);
    FetchPage(db, TableId::History, 0, true, 0, ConsoleFrame::kPageRows, &rows, &err);
    long cells = 0;
    for (const Row& r : rows)
        cells += static_cast<long>(r.size());
    return count + cells;
}

// The same rows with plain ODBC calls: the count, then the first page of the
// same statement, every cell read as text.
long PlainFetch(SQLHDBC dbc)
{
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT COUNT(*) FROM history")), SQL_NTS);
    SQLINTEGER count = 0;
    SQLLEN ind = 0;
    SQLFetch(stmt);
    SQLGetData(stmt, 1, SQL_C_SLONG, &count, 0, &ind);
    SQLFreeStmt(stmt, SQL_CLOSE);
    const std::string sql = PageSql(TableId::History, 0, true);
    SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    SQLINTEGER limit = ConsoleFrame::kPageRows, offset = 0;
    SQLLEN li = 0, oi = 0;
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &limit, 0, &li);
    SQLBindParameter(stmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &offset, 0, &oi);
    SQLExecute(stmt);
    SQLSMALLINT cols = 0;
    SQLNumResultCols(stmt, &cols);
    long cells = 0;
    wchar_t buf[256];
    while (SQL_SUCCEEDED(SQLFetch(stmt)))
        for (SQLUSMALLINT c = 1; c <= cols; ++c)
            if (SQL_SUCCEEDED(SQLGetData(stmt, c, SQL_C_WCHAR, buf, sizeof buf, &ind)))
                ++cells;
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return count + cells;
}

struct Console {
    ConsoleContext ctx;
    ConsoleFrame* frame = nullptr;

    explicit Console(const std::string& connect)
    {
        DbError err;
        if (!ctx.db.Open(connect, &err))
            FAIL(err.Message());
        ctx.dbReady = true;
        frame = new ConsoleFrame(ctx);
        REQUIRE(frame->Build());
        frame->ShowWindow(SW_SHOW);
        DispatchAll();
    }
    ~Console()
    {
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();  // the frame deletes itself
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
};

}  // namespace

TEST_CASE("the console's first screen")
{
    SetQuiet(true);
    const std::string large = MakeDatabase(100000);
    const std::string small = MakeDatabase(1000);
    Console big(large), little(small);

    // The list holds the table, and painting fetched its first page only.
    REQUIRE(FirstScreen(big.frame) == 100000);
    REQUIRE(big.frame->PagesFetched() == 1);
    REQUIRE(FirstScreen(little.frame) == 1000);

    SQLHENV env;
    SQLHDBC dbc;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    REQUIRE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(large.c_str())),
                                           SQL_NTS, out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT)));
    REQUIRE(PlainFetch(dbc) == 100000 + ConsoleFrame::kPageRows * 7);

    REQUIRE(ListData(big.ctx.db) == PlainFetch(dbc));

    PELC_BENCHMARK("list data of the first screen of 100000 rows") { return ListData(big.ctx.db); }
    PELC_BASELINE("plain ODBC fetch of the same rows")
    {
        return PlainFetch(dbc);
    };
    PELC_BENCHMARK("painted first screen at 100000 rows") { return FirstScreen(big.frame); }
    PELC_BASELINE("1000 rows") { return FirstScreen(little.frame); };

    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/") + 1);
}

// Starts the program with the arguments, its output thrown away (the
// benchmark's own output is its report), and waits for it to end; its exit code.
DWORD RunProgram(const std::string& commandLine)
{
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE nul = ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    if (nul != INVALID_HANDLE_VALUE)
        ::CloseHandle(nul);
    if (!started)
        return 999;
    ::WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 998;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return code;
}

}  // namespace

TEST_CASE("the console's start-up")
{
    char base[MAX_PATH];
    ::GetTempPathA(sizeof base, base);
    const std::string db = std::string(base) + "pelc-bench-startup-" + std::to_string(::GetCurrentProcessId()) + ".db";
    const std::string console = "\"" + ProgramFolder() + "console.exe\" --db \"" + db +
                                "\" --settings Software\\PELC\\ConsoleBench --first-paint";
    const std::string empty = "\"" + ProgramFolder() + "emptyframe.exe\"";
    // The first run makes the sample database; every run then opens it.
    REQUIRE(RunProgram(console) == 0);
    REQUIRE(RunProgram(empty) == 0);
    PELC_BENCHMARK("start-up to the first painted frame") { return RunProgram(console); }
    PELC_BASELINE("empty framework frame") { return RunProgram(empty); };
    ::DeleteFileA(db.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\PELC\\ConsoleBench");
}
