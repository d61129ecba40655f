// The console's data layer through the real ODBC stack (odbc32, unixODBC, the
// drivers): the sample, pages in order, whole-row edits in transactions, what
// the database refuses, locks, damage and hostile text. The same cases run on
// the embedded SQLite file and, when the test's server could start, on
// PostgreSQL.
#include "consolemodel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace console;

namespace {

// The folders the tests made, removed with their files when the program ends.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders()
    {
        for (const std::string& dir : paths) {
            WIN32_FIND_DATAA fd;
            HANDLE h = ::FindFirstFileA((dir + "\\*").c_str(), &fd);
            if (h != INVALID_HANDLE_VALUE) {
                do
                    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                        ::DeleteFileA((dir + "\\" + fd.cFileName).c_str());
                while (::FindNextFileA(h, &fd));
                ::FindClose(h);
            }
            ::RemoveDirectoryA(dir.c_str());
        }
    }
} g_made;

std::string TempFolder()
{
    char base[MAX_PATH];
    ::GetTempPathA(sizeof base, base);
    static int serial = 0;
    char name[MAX_PATH];
    // A folder made now: process numbers come back, and a folder an earlier
    // run left would hold its database.
    for (;;) {
        std::snprintf(name, sizeof name, "%spelc-consoledb-%lu-%d", base, ::GetCurrentProcessId(), ++serial);
        if (::CreateDirectoryA(name, nullptr))
            break;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            // A test that goes on would report what the missing folder does, not why.
            ADD_FAILURE() << "could not make the folder " << name << " (error " << error << ")";
            break;
        }
    }
    g_made.paths.push_back(name);
    return name;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    f.close();
    EXPECT_TRUE(f) << "could not write " << path << " (a full disk?)";
}

// The server's folder that pg-server wrote (the ctest fixture), with its
// connection string or the reason it could not start.
std::string ServerFile(const char* name)
{
    char dir[MAX_PATH] = {};
    if (!::GetEnvironmentVariableA("PELC_PG_DIR", dir, sizeof dir))
        return {};
    std::string text = ReadFile(std::string("Z:") + dir + "/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

class Backend : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (std::string(GetParam()) == "sqlite") {
            m_file = TempFolder() + "\\console.db";
            m_connect = SqliteConnect(m_file, true);
        } else {
            m_connect = ServerFile("connect");
            if (m_connect.empty()) {
                const std::string why = ServerFile("skip");
                GTEST_SKIP() << "PostgreSQL server not available: "
                             << (why.empty() ? "PELC_PG_DIR is not set (run through ctest)" : why);
            }
        }
        ASSERT_TRUE(Open(m_db));
        if (m_file.empty()) {
            DbError e;
            for (const char* t : {"history", "jobs", "accounts"})
                m_db.Exec(std::string("DROP TABLE IF EXISTS ") + t, {}, &e);
        }
        bool created = false;
        DbError err;
        ASSERT_TRUE(EnsureSample(m_db, &err, &created)) << err.Message();
        ASSERT_TRUE(created);
    }

    bool Open(Database& db)
    {
        DbError err;
        const bool ok = db.Open(m_connect, &err);
        EXPECT_TRUE(ok) << err.Message();
        return ok;
    }

    Account LoadedAccount(int id)
    {
        Account a;
        DbError err;
        EXPECT_TRUE(LoadAccount(m_db, id, &a, &err)) << err.Message();
        return a;
    }

    std::string m_file;
    std::string m_connect;
    Database m_db;
};

TEST_P(Backend, SampleIsMadeOnceWithEveryTable)
{
    long n = 0;
    DbError err;
    for (auto [table, expected] : {std::pair{TableId::Accounts, 12L}, {TableId::Jobs, 8L}, {TableId::History, 120L}}) {
        ASSERT_TRUE(CountRows(m_db, table, &n, &err)) << err.Message();
        EXPECT_EQ(n, expected) << Table(table).name;
    }
    bool created = true;
    ASSERT_TRUE(EnsureSample(m_db, &err, &created)) << err.Message();
    EXPECT_FALSE(created);
    ASSERT_TRUE(CountRows(m_db, TableId::Accounts, &n, &err));
    EXPECT_EQ(n, 12);
}

TEST_P(Backend, PagesFollowTheSortColumnBothWays)
{
    std::vector<Row> rows;
    DbError err;
    // Column 1 is the name.
    ASSERT_TRUE(FetchPage(m_db, TableId::Accounts, 1, true, 0, 3, &rows, &err)) << err.Message();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1].text, "admin");
    EXPECT_EQ(rows[1][1].text, "backup");
    // Descending, the names beyond ASCII come first (UTF-8 byte order).
    ASSERT_TRUE(FetchPage(m_db, TableId::Accounts, 1, false, 0, 2, &rows, &err)) << err.Message();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1].text, "山田太郎");
    EXPECT_EQ(rows[1][1].text, "Ελένη Παππά");
    // A page past the end is empty; a column past the table sorts by key.
    ASSERT_TRUE(FetchPage(m_db, TableId::Accounts, 1, true, 12, 5, &rows, &err));
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(FetchPage(m_db, TableId::History, 99, false, 0, 1, &rows, &err)) << err.Message();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].text, "120");
    // A page in the second half, read from the end, holds what the same
    // page read from the start holds, in every order.
    for (int column : {0, 2, 6})
        for (bool ascending : {true, false}) {
            std::vector<Row> fromStart, fromEnd;
            ASSERT_TRUE(FetchPage(m_db, TableId::History, column, ascending, 100, 30, &fromStart, &err));
            ASSERT_TRUE(FetchPage(m_db, TableId::History, column, ascending, 100, 30, &fromEnd, &err, 120));
            ASSERT_EQ(fromStart.size(), 20u);
            ASSERT_EQ(fromEnd.size(), 20u);
            for (size_t i = 0; i < 20; ++i)
                EXPECT_EQ(fromEnd[i][0].text, fromStart[i][0].text) << column << ascending << i;
        }
    // A null expiry is null, not an empty text.
    ASSERT_TRUE(FetchPage(m_db, TableId::Accounts, 0, true, 0, 1, &rows, &err));
    EXPECT_TRUE(rows[0][3].null);
}

TEST_P(Backend, EditedRowReadsBackWithHostileTextAsData)
{
    Account a = LoadedAccount(3);
    ASSERT_EQ(a.name, "carla.meier");
    // Quotes, a statement separator and a comment, and text beyond any one
    // code page (Latin, Japanese, Greek, an emoji): all of it is the name.
    a.name = "o'brien\"; DROP TABLE accounts; --é 山田 Ωμέγα 🌵";
    a.expires = "";
    a.loginFrom = 6;
    a.loginTo = 23;
    a.maxSessions = 9;
    DbError err;
    ASSERT_TRUE(SaveAccount(m_db, a, &err)) << err.Message();
    const Account back = LoadedAccount(3);
    EXPECT_EQ(back.name, a.name);
    EXPECT_EQ(back.expires, "");
    EXPECT_EQ(back.loginFrom, 6);
    EXPECT_EQ(back.loginTo, 23);
    EXPECT_EQ(back.maxSessions, 9);
    std::vector<Row> rows;
    ASSERT_TRUE(m_db.Query("SELECT COUNT(*) FROM accounts WHERE name = ?", {a.name}, &rows, &err));
    EXPECT_EQ(rows[0][0].text, "1");
    // The database counts the characters it holds: one per character given,
    // not one per byte of a code page's reading of them.
    long characters = 0;
    for (unsigned char b : a.name)
        characters += (b & 0xC0) != 0x80;
    ASSERT_TRUE(m_db.Query("SELECT length(name) FROM accounts WHERE id = 3", {}, &rows, &err)) << err.Message();
    EXPECT_EQ(rows[0][0].text, std::to_string(characters));
    long n = 0;
    ASSERT_TRUE(CountRows(m_db, TableId::Accounts, &n, &err));
    EXPECT_EQ(n, 12);
}

// Each edit breaks one rule of the schema: refused, reported, row kept.
TEST_P(Backend, RefusedValuesLeaveTheRowAsItWas)
{
    struct Case {
        const char* what;
        void (*change)(Account&);
    };
    const Case cases[] = {
        {"no sessions", [](Account& a) { a.maxSessions = 0; }},
        {"a name another account has", [](Account& a) { a.name = "admin"; }},
        {"logins ending before they start", [](Account& a) { a.loginFrom = 20; a.loginTo = 8; }},
        {"an unknown role", [](Account& a) { a.role = "root"; }},
    };
    const Account before = LoadedAccount(4);
    for (const Case& c : cases) {
        Account a = before;
        c.change(a);
        DbError err;
        EXPECT_FALSE(SaveAccount(m_db, a, &err)) << c.what;
        EXPECT_EQ(err.kind, DbError::Refused) << c.what << ": " << err.Message();
        EXPECT_NE(err.Message().find("refused"), std::string::npos) << err.Message();
        const Account after = LoadedAccount(4);
        EXPECT_EQ(after.name, before.name) << c.what;
        EXPECT_EQ(after.role, before.role) << c.what;
        EXPECT_EQ(after.loginFrom, before.loginFrom) << c.what;
        EXPECT_EQ(after.maxSessions, before.maxSessions) << c.what;
    }
    // The connection is usable after the rollbacks.
    Account a = before;
    a.maxSessions = 5;
    DbError err;
    EXPECT_TRUE(SaveAccount(m_db, a, &err)) << err.Message();
    EXPECT_EQ(LoadedAccount(4).maxSessions, 5);
}

TEST_P(Backend, AWriterWaitingOnALockGivesUpAndChangesNothing)
{
    Database other;
    ASSERT_TRUE(Open(other));
    DbError err;
    ASSERT_TRUE(other.Begin(&err)) << err.Message();
    ASSERT_TRUE(other.Exec("UPDATE accounts SET max_sessions = 7 WHERE id = 2", {}, &err)) << err.Message();

    Account a = LoadedAccount(2);
    ASSERT_EQ(a.maxSessions, 1);
    a.maxSessions = 3;
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(SaveAccount(m_db, a, &err));
    EXPECT_EQ(err.kind, DbError::Locked) << err.Message();
    EXPECT_NE(err.Message().find("locked"), std::string::npos);
    // The busy timeout is set: the wait is seconds, not minutes.
    EXPECT_LT(::GetTickCount() - start, 20000u);
    other.End(false, nullptr);
    EXPECT_EQ(LoadedAccount(2).maxSessions, 1);
}

TEST_P(Backend, JobAndHistoryRowsRoundTrip)
{
    Job j;
    DbError err;
    ASSERT_TRUE(LoadJob(m_db, 2, &j, &err)) << err.Message();
    EXPECT_EQ(j.name, "index rebuild");
    j.startDate = "2027-02-28";
    j.startTime = "23:59:00";
    j.priority = 2;
    j.maxMinutes = 1440;
    ASSERT_TRUE(SaveJob(m_db, j, &err)) << err.Message();
    Job back;
    ASSERT_TRUE(LoadJob(m_db, 2, &back, &err));
    EXPECT_EQ(back.startDate, "2027-02-28");
    EXPECT_EQ(back.startTime, "23:59:00");
    EXPECT_EQ(back.priority, 2);
    EXPECT_EQ(back.maxMinutes, 1440);
    j.priority = 3;
    EXPECT_FALSE(SaveJob(m_db, j, &err));
    EXPECT_EQ(err.kind, DbError::Refused) << err.Message();

    HistoryEntry h;
    ASSERT_TRUE(LoadHistory(m_db, 11, &h, &err)) << err.Message();
    EXPECT_EQ(h.status, "failed");
    h.status = "cancelled";
    h.message = "stopped; \"by hand\"";
    ASSERT_TRUE(SaveHistory(m_db, h, &err)) << err.Message();
    HistoryEntry hb;
    ASSERT_TRUE(LoadHistory(m_db, 11, &hb, &err));
    EXPECT_EQ(hb.status, "cancelled");
    EXPECT_EQ(hb.message, h.message);
    // A row that is gone is reported, not taken as written.
    h.id = 100000;
    EXPECT_FALSE(SaveHistory(m_db, h, &err));
    EXPECT_NE(err.Message().find("no longer"), std::string::npos) << err.Message();
}

TEST_P(Backend, CsvExportQuotesTextsAndAStoppedExportLeavesNoFile)
{
    const std::string path = TempFolder() + "\\accounts.csv";
    Account a = LoadedAccount(5);
    a.name = "say \"hi\", all";
    DbError err;
    ASSERT_TRUE(SaveAccount(m_db, a, &err)) << err.Message();
    long last = 0;
    ASSERT_TRUE(ExportCsv(m_db, TableId::Accounts, path, {}, [&](long done, long) { last = done; return true; }, &err))
        << err.Message();
    EXPECT_EQ(last, 12);
    const std::string csv = ReadFile(path);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFid,name,role,expires,login_from,login_to,max_sessions\r\n"
                        "1,\"admin\",\"admin\",,0,24,4\r\n",
                        0),
              0u)
        << csv;
    EXPECT_NE(csv.find("5,\"say \"\"hi\"\", all\",\"admin\""), std::string::npos) << csv;

    ASSERT_TRUE(AddHistoryRows(m_db, 1000, &err)) << err.Message();
    const std::string stopped = TempFolder() + "\\history.csv";
    EXPECT_FALSE(ExportCsv(m_db, TableId::History, stopped, {}, [](long done, long) { return done < 512; }, &err));
    EXPECT_EQ(::GetFileAttributesA(stopped.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Fields a spreadsheet would run as formulas are written after an apostrophe
// (raw on request); a number column's field that is not a clean number is
// quoted like a text, so that it stays one field.
TEST_P(Backend, ExportedFieldsStartNoFormulaAndStayOneField)
{
    struct Case {
        const char* name;
        const char* safe;  // as written by default
        const char* raw;   // as written raw
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+1", "\"'+1+1\"", "\"+1+1\""},
        {"-2+3", "\"'-2+3\"", "\"-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\"", "\"@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\"", "\"\tcmd\""},
        {"\rcmd", "\"'\rcmd\"", "\"\rcmd\""},
        {"plain, \"quoted\"", "\"plain, \"\"quoted\"\"\"", "\"plain, \"\"quoted\"\"\""},
    };
    DbError err;
    for (const Case& c : cases) {
        ASSERT_TRUE(m_db.Exec("UPDATE accounts SET name = ? WHERE id = 2", {std::string(c.name)}, &err))
            << err.Message();
        for (bool raw : {false, true}) {
            const std::string path = TempFolder() + "\\accounts.csv";
            CsvOptions options;
            options.raw = raw;
            options.bom = raw;  // and the mark only where asked for
            ASSERT_TRUE(ExportCsv(m_db, TableId::Accounts, path, options, nullptr, &err)) << err.Message();
            const std::string csv = ReadFile(path);
            EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0) == 0, raw) << c.name;
            EXPECT_NE(csv.find("\r\n2," + std::string(raw ? c.raw : c.safe) + ",\"operator\","), std::string::npos)
                << c.name << "\n" << csv;
            // A negative number in a number column is a number.
            EXPECT_NE(csv.find(",0,24,4\r\n"), std::string::npos) << csv;
        }
    }
    if (m_file.empty())
        return;  // a server keeps a number column's values numbers
    ASSERT_TRUE(m_db.Exec("UPDATE history SET seconds = '5,\"x\"' WHERE id = 1", {}, &err)) << err.Message();
    ASSERT_TRUE(m_db.Exec("UPDATE history SET job_id = -7 WHERE id = 2", {}, &err)) << err.Message();
    const std::string path = TempFolder() + "\\history.csv";
    ASSERT_TRUE(ExportCsv(m_db, TableId::History, path, {}, nullptr, &err)) << err.Message();
    const std::string csv = ReadFile(path);
    EXPECT_NE(csv.find("\r\n1,2,\"2026-01-01\",\"07:13:29\",\"ok\",\"5,\"\"x\"\"\",\"completed\"\r\n"), std::string::npos)
        << csv.substr(0, 300);
    EXPECT_NE(csv.find("\r\n2,-7,\"2026-01-01\",\"14:26:58\",\"ok\",79,\"completed\"\r\n"), std::string::npos)
        << csv.substr(0, 300);
}

// A transaction whose body fails leaves nothing of what it wrote: another
// connection sees the row as it was.
TEST_P(Backend, ATransactionWhoseBodyFailsWritesNothing)
{
    DbError err;
    const bool ok = m_db.Transaction(
        [&](DbError* e) {
            if (!m_db.Exec("UPDATE accounts SET max_sessions = 42 WHERE id = 2", {}, e))
                return false;
            *e = DbError{DbError::Other, "", 0, "a later step failed"};
            return false;
        },
        &err);
    EXPECT_FALSE(ok);
    EXPECT_EQ(err.text, "a later step failed");
    Database other;
    ASSERT_TRUE(Open(other));
    Account a;
    ASSERT_TRUE(LoadAccount(other, 2, &a, &err)) << err.Message();
    EXPECT_EQ(a.maxSessions, 1);
}

// A COMMIT the database refuses (a deferred rule checked only then) is
// rolled back: the next save is written, and another connection sees it.
TEST_P(Backend, AFailedCommitIsRolledBackAndTheNextSaveIsWritten)
{
    DbError err;
    const bool sqlite = !m_file.empty();
    ASSERT_TRUE(m_db.Exec("DROP TABLE IF EXISTS pelc_child", {}, &err));
    ASSERT_TRUE(m_db.Exec("DROP TABLE IF EXISTS pelc_parent", {}, &err));
    if (sqlite) {
        ASSERT_TRUE(m_db.Exec("PRAGMA foreign_keys = ON", {}, &err)) << err.Message();
    }
    ASSERT_TRUE(m_db.Exec("CREATE TABLE pelc_parent (id INTEGER PRIMARY KEY)", {}, &err)) << err.Message();
    ASSERT_TRUE(m_db.Exec("CREATE TABLE pelc_child (id INTEGER, parent INTEGER REFERENCES pelc_parent (id)"
                          " DEFERRABLE INITIALLY DEFERRED)",
                          {}, &err))
        << err.Message();
    const bool committed = m_db.Transaction(
        [&](DbError* e) {
            return m_db.Exec("UPDATE accounts SET max_sessions = 42 WHERE id = 2", {}, e) &&
                   m_db.Exec("INSERT INTO pelc_child VALUES (1, 99)", {}, e);
        },
        &err);
    EXPECT_FALSE(committed);
    EXPECT_EQ(err.kind, DbError::Refused) << err.Message();

    Account a = LoadedAccount(3);
    a.maxSessions = 7;
    ASSERT_TRUE(SaveAccount(m_db, a, &err)) << err.Message();
    Database other;
    ASSERT_TRUE(Open(other));
    Account seen;
    ASSERT_TRUE(LoadAccount(other, 3, &seen, &err)) << err.Message();
    EXPECT_EQ(seen.maxSessions, 7);
    ASSERT_TRUE(LoadAccount(other, 2, &seen, &err)) << err.Message();
    EXPECT_EQ(seen.maxSessions, 1);
    m_db.Exec("DROP TABLE pelc_child", {}, &err);
    m_db.Exec("DROP TABLE pelc_parent", {}, &err);
}

// A text far longer than one piece the driver hands over (1,000 characters,
// emoji among them, so that pieces end inside a surrogate pair) reads back
// and exports whole.
TEST_P(Backend, ALongTextReadsBackAndExportsWhole)
{
    DbError err;
    if (m_file.empty()) {
        ASSERT_TRUE(m_db.Exec("ALTER TABLE jobs ALTER COLUMN command TYPE VARCHAR(2000)", {}, &err)) << err.Message();
    }
    std::string command;
    for (int i = 0; i < 1000; ++i)
        command += i % 3 == 2 ? "🌵" : std::string(1, static_cast<char>('a' + i % 26));
    ASSERT_TRUE(m_db.Exec("UPDATE jobs SET command = ? WHERE id = 3", {command}, &err)) << err.Message();
    Job j;
    ASSERT_TRUE(LoadJob(m_db, 3, &j, &err)) << err.Message();
    EXPECT_EQ(j.command, command);
    const std::string path = TempFolder() + "\\jobs.csv";
    ASSERT_TRUE(ExportCsv(m_db, TableId::Jobs, path, {}, nullptr, &err)) << err.Message();
    EXPECT_NE(ReadFile(path).find(",\"" + command + "\","), std::string::npos);
}

// A value longer than its column is refused by the server (SQLSTATE class
// 22), reported as refused, and the row kept.
TEST_P(Backend, AnOverlongValueIsRefused)
{
    if (!m_file.empty())
        GTEST_SKIP() << "SQLite keeps texts of any length";
    Account a = LoadedAccount(4);
    a.name = std::string(100, 'n');
    DbError err;
    EXPECT_FALSE(SaveAccount(m_db, a, &err));
    EXPECT_EQ(err.kind, DbError::Refused) << err.Message();
    EXPECT_EQ(err.sqlstate.substr(0, 2), "22") << err.Message();
    EXPECT_NE(err.Message().find("refused"), std::string::npos) << err.Message();
    EXPECT_EQ(LoadedAccount(4).name, "dieter.braun");
}

INSTANTIATE_TEST_SUITE_P(Console, Backend, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// What only a database file can show: it is missing, damaged, locked whole,
// or refuses writes.
class SqliteFile : public testing::Test {
protected:
    std::string m_folder = TempFolder();
    std::string m_file = m_folder + "\\console.db";
};

TEST_F(SqliteFile, AMissingFileIsReportedAndNotCreated)
{
    Database db;
    DbError err;
    const bool opened = db.Open(SqliteConnect(m_file, false), &err);
    if (opened)
        EnsureSample(db, &err);
    EXPECT_EQ(err.kind, DbError::Missing) << err.Message();
    EXPECT_NE(err.Message().find("missing"), std::string::npos);
    db.Close();
    EXPECT_EQ(::GetFileAttributesA(m_file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SqliteFile, ADamagedFileIsReportedAndLeftAlone)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string header("SQLite format 3\0", 16);
    const Case cases[] = {
        {"text", std::string(3000, 'x')},
        {"a header and no pages", header + std::string(84, '\xff')},
        {"a header and garbage pages", header + std::string("\x10\x00\x01\x01", 4) + std::string(8000, '\x5a')},
    };
    for (const Case& c : cases) {
        WriteFile(m_file, c.bytes);
        Database db;
        DbError err;
        bool created = true;
        if (db.Open(SqliteConnect(m_file, false), &err)) {
            EXPECT_FALSE(EnsureSample(db, &err, &created)) << c.what;
        }
        EXPECT_EQ(err.kind, DbError::Corrupt) << c.what << ": " << err.Message();
        EXPECT_NE(err.Message().find("damaged"), std::string::npos) << err.Message();
        db.Close();
        EXPECT_EQ(ReadFile(m_file), c.bytes) << c.what;
    }
}

TEST_F(SqliteFile, AFileLockedWholeIsReportedOnOpening)
{
    Database holder;
    DbError err;
    ASSERT_TRUE(holder.Open(SqliteConnect(m_file, true), &err)) << err.Message();
    ASSERT_TRUE(EnsureSample(holder, &err)) << err.Message();
    // In this mode the lock a write takes is held after its commit, and it
    // keeps readers out too.
    ASSERT_TRUE(holder.Exec("PRAGMA locking_mode = EXCLUSIVE", {}, &err)) << err.Message();
    ASSERT_TRUE(holder.Exec("UPDATE accounts SET max_sessions = 2 WHERE id = 1", {}, &err)) << err.Message();

    Database db;
    if (db.Open(SqliteConnect(m_file, false), &err)) {
        EXPECT_FALSE(EnsureSample(db, &err));
    }
    EXPECT_EQ(err.kind, DbError::Locked) << err.Message();
}

// Running as root, a file's mode does not stop writes; the database's own
// read-only switch gives the same answer a read-only file does.
TEST_F(SqliteFile, ARefusedWriteOfAReadOnlyDatabaseChangesNothing)
{
    Database db;
    DbError err;
    ASSERT_TRUE(db.Open(SqliteConnect(m_file, true), &err)) << err.Message();
    ASSERT_TRUE(EnsureSample(db, &err)) << err.Message();
    ASSERT_TRUE(db.Exec("PRAGMA query_only = 1", {}, &err)) << err.Message();
    Account a;
    ASSERT_TRUE(LoadAccount(db, 1, &a, &err));
    a.maxSessions = 9;
    EXPECT_FALSE(SaveAccount(db, a, &err));
    EXPECT_EQ(err.kind, DbError::ReadOnly) << err.Message();
    EXPECT_NE(err.Message().find("read-only"), std::string::npos);
    Account back;
    ASSERT_TRUE(LoadAccount(db, 1, &back, &err));
    EXPECT_EQ(back.maxSessions, 4);
}

TEST(ConnectString, KeysAreFoundWithoutCaseAndBracesKeepSemicolons)
{
    const std::string s = "driver={SQLite3};DATABASE={/tmp/a;b.db};timeout=10";
    EXPECT_TRUE(IsSqliteConnect(s));
    EXPECT_EQ(DatabaseFileOf(s), "/tmp/a;b.db");
    EXPECT_EQ(WithDefault(s, "Timeout", "1500"), s);
    EXPECT_EQ(WithDefault("DRIVER={SQLite3}", "Timeout", "1500"), "DRIVER={SQLite3};Timeout=1500");
    EXPECT_FALSE(IsSqliteConnect("DRIVER={PostgreSQL Unicode};Server=x"));
    // A file name that would add an attribute is no file name.
    EXPECT_EQ(SqliteConnect("C:\\a;NoCreat=0.db", false), "");
    EXPECT_NE(SqliteConnect("C:\\a b.db", false).find("b.db;Timeout=1500;StepAPI=1;NoCreat=1"), std::string::npos);
}

}  // namespace
