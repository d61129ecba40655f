// The console's list of a table beside the same rows fetched with plain ODBC
// calls: what the list reads for its first screen (the row count and the
// first page, through the data layer); the whole painted first screen (the
// table shown, its rows read and the visible ones drawn) at 100,000 rows
// beside 1,000; the export of 1,000,000 rows beside a plain exporter with
// bound columns writing the same bytes (goal 1.3), with the export's memory
// growth and first progress said beside it, and beside the sqlite3 tool's own
// CSV export (no goal); the last page of that table sorted by a date beside the
// same page in key order (goal 1.5); and the console's start-up to its first painted
// frame beside an empty frame program.
#include "afx/win/afxwin.h"

#include "consoleframe.h"
#include "consolemodel.h"

#include "benchpair.h"

#include <psapi.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// A connection of the plain ODBC calls the baselines make.
struct PlainConnection {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit PlainConnection(const std::string& connect)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        SQLCHAR out[1024];
        SQLSMALLINT outLen = 0;
        REQUIRE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr,
                                               reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect.c_str())),
                                               SQL_NTS, out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT)));
    }
    ~PlainConnection()
    {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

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

    PlainConnection plain(large);
    const SQLHDBC dbc = plain.dbc;
    REQUIRE(PlainFetch(dbc) == 100000 + ConsoleFrame::kPageRows * 7);

    REQUIRE(ListData(big.ctx.db) == PlainFetch(dbc));

    PELC_BENCHMARK("list data of the first screen of 100000 rows") { return ListData(big.ctx.db); }
    PELC_BASELINE("plain ODBC fetch of the same rows")
    {
        return PlainFetch(dbc);
    };
    PELC_BENCHMARK("painted first screen at 100000 rows") { return FirstScreen(big.frame); }
    PELC_BASELINE("1000 rows") { return FirstScreen(little.frame); };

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
                                "\" --create-sample --settings Software\\PELC\\ConsoleBench --first-paint";
    const std::string empty = "\"" + ProgramFolder() + "emptyframe.exe\"";
    // The first run makes the sample database; every run then opens it.
    REQUIRE(RunProgram(console) == 0);
    REQUIRE(RunProgram(empty) == 0);
    PELC_BENCHMARK("start-up to the first painted frame") { return RunProgram(console); }
    PELC_BASELINE("empty framework frame") { return RunProgram(empty); };
    ::DeleteFileA(db.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\PELC\\ConsoleBench");
}

namespace {

// The process's committed memory now, in bytes.
size_t Committed()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PagefileUsage;
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

// The plain exporter: one statement, every column bound as the file's own
// UTF-8 text, rows fetched 256 at a time, and each field written by the
// console's rules (a clean number as it is, anything else quoted, a leading
// formula character neutralised), so that it writes the same bytes.
long PlainExport(SQLHDBC dbc, const std::string& path)
{
    const TableInfo& t = Table(TableId::History);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql += std::string(i ? ", " : "") + t.columns[i].name;
    sql += " FROM history ORDER BY id";
    const size_t cols = t.columns.size();
    const SQLULEN kRows = 256;
    const SQLLEN kWidth = 1024;
    std::vector<char> data(cols * kRows * kWidth);
    std::vector<SQLLEN> ind(cols * kRows);
    SQLULEN fetched = 0;
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (size_t c = 0; c < cols; ++c)
        SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, &data[c * kRows * kWidth], kWidth,
                   &ind[c * kRows]);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::string line = "\xEF\xBB\xBF";
    for (size_t c = 0; c < cols; ++c)
        line += std::string(c ? "," : "") + t.columns[c].name;
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    long rows = 0;
    SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        for (SQLULEN r = 0; r < fetched; ++r) {
            line.clear();
            for (size_t c = 0; c < cols; ++c) {
                if (c)
                    line += ',';
                const SQLLEN n = ind[c * kRows + r];
                if (n == SQL_NULL_DATA)
                    continue;
                const char* v = &data[(c * kRows + r) * kWidth];
                bool clean = t.columns[c].numeric && n > 0;
                for (SQLLEN k = 0; k < n && clean; ++k)
                    clean = (v[k] >= '0' && v[k] <= '9') || (k == 0 && v[k] == '-' && n > 1);
                if (clean) {
                    line.append(v, static_cast<size_t>(n));
                    continue;
                }
                line += '"';
                if (n > 0 && v[0] != 0 && std::strchr("=+-@\t\r", v[0]) != nullptr)
                    line += '\'';
                for (SQLLEN k = 0; k < n; ++k) {
                    if (v[k] == '"')
                        line += '"';
                    line += v[k];
                }
                line += '"';
            }
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), f);
            ++rows;
        }
    }
    std::fclose(f);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

// The sqlite3 command line tool's own CSV export of the same table, started
// on the host (it reads the file without ODBC); false when it is not there.
bool Sqlite3Export(const std::string& file)
{
    const char* done = "/tmp/pelc-bench-sqlite3.done";
    const std::wstring marker = L"Z:\\tmp\\pelc-bench-sqlite3.done";
    ::DeleteFileW(marker.c_str());
    std::string command = "start.exe /unix /bin/sh -c \"sqlite3 -csv -header '" + file +
                          "' 'SELECT * FROM history ORDER BY id' > /tmp/pelc-bench-sqlite3.csv; touch " + done + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The host's program is not waited for by start: its mark is.
    for (int i = 0; i < 60000; ++i) {
        if (::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        ::Sleep(1);
    }
    return false;
}

}  // namespace

TEST_CASE("the console's export and end of a large table")
{
    SetQuiet(true);
    const long kRows = 1000000;
    const std::string connect = MakeDatabase(kRows);
    char base[MAX_PATH];
    ::GetTempPathA(sizeof base, base);
    const std::string ours = std::string(base) + "pelc-bench-export-console.csv";
    const std::string plain = std::string(base) + "pelc-bench-export-plain.csv";
    Database db;
    DbError err;
    REQUIRE(db.Open(connect, &err));
    PlainConnection connection(connect);
    const SQLHDBC dbc = connection.dbc;

    // The same bytes; the console's memory stays flat and its first
    // progress comes early.
    const size_t before = Committed();
    size_t most = before;
    const DWORD start = ::GetTickCount();
    DWORD firstProgress = 0;
    REQUIRE(ExportCsv(db, TableId::History, ours, {},
                      [&](long, long) {
                          if (firstProgress == 0)
                              firstProgress = ::GetTickCount() - start + 1;
                          most = std::max(most, Committed());
                          return true;
                      },
                      &err));
    const size_t growth = most - before;
    REQUIRE(PlainExport(dbc, plain) == kRows);
    REQUIRE(FileBytes(ours) == FileBytes(plain));
    // The two figures that are no ratio, said beside the table (on standard
    // error, which ./dev bench shows as it runs) and in the results.
    const double growthMb = static_cast<double>(growth) / 1048576.0;
    const unsigned long firstMs = static_cast<unsigned long>(firstProgress - 1);
    char figures[400];
    std::snprintf(figures, sizeof figures,
                  "export of %ld rows to CSV: peak memory growth %.1f MB (limit 32 MB: %s); first progress after "
                  "%lu ms (limit 200 ms: %s)\n",
                  kRows, growthMb, growth <= 32u * 1024 * 1024 ? "holds" : "NOT HELD", firstMs,
                  firstMs <= 200 ? "holds" : "NOT HELD");
    std::fputs(figures, stdout);
    std::fputs(figures, stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    CHECK(growth <= 32u * 1024 * 1024);
    CHECK(firstMs <= 200);

    // End: the last page of the list, as the list reads it, sorted by the
    // run's date and in key order.
    long total = 0;
    REQUIRE(CountRows(db, TableId::History, &total, &err));
    std::vector<Row> page;
    const long last = total - ConsoleFrame::kPageRows;
    REQUIRE(FetchPage(db, TableId::History, 2, true, last, ConsoleFrame::kPageRows, &page, &err, total));
    REQUIRE(page.size() == static_cast<size_t>(ConsoleFrame::kPageRows));
    PELC_BENCHMARK("End in 1000000 rows sorted by date", 1.5)
    {
        FetchPage(db, TableId::History, 2, true, last, ConsoleFrame::kPageRows, &page, &err, total);
        return page.size();
    }
    PELC_BASELINE("End unsorted")
    {
        FetchPage(db, TableId::History, 0, true, last, ConsoleFrame::kPageRows, &page, &err, total);
        return page.size();
    };

    PELC_BENCHMARK("export of 1000000 rows to CSV", 1.3)
    {
        return ExportCsv(db, TableId::History, ours, {}, nullptr, &err);
    }
    PELC_BASELINE("plain ODBC exporter with bound columns")
    {
        return PlainExport(dbc, plain);
    };
    // No goal: the tool reads the file itself, without ODBC.
    const std::string file = DatabaseFileOf(connect);
    if (Sqlite3Export(file)) {
        PELC_BENCHMARK("export of 1000000 rows to CSV")
        {
            return ExportCsv(db, TableId::History, ours, {}, nullptr, &err);
        }
        PELC_BASELINE("the sqlite3 tool's own CSV export, without ODBC")
        {
            return Sqlite3Export(file);
        };
    } else {
        WARN("the sqlite3 command line tool could not be started: no ratio to it");
    }
    ::DeleteFileA(ours.c_str());
    ::DeleteFileA(plain.c_str());
    ::DeleteFileW(L"Z:\\tmp\\pelc-bench-sqlite3.csv");
    ::DeleteFileW(L"Z:\\tmp\\pelc-bench-sqlite3.done");
}
