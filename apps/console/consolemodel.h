// What the console administers: accounts with their expiry dates and login
// hours, scheduled jobs with their start times and priorities, and the
// history of the jobs' runs. The sample schema and data, the pages of a
// sorted table for the list, and each row kind read and written whole.
#pragma once
#include "consoledb.h"

#include <string>
#include <vector>

namespace console {

struct ColumnInfo {
    const char* name;   // the column in the database
    const char* title;  // the list's header
    int width;          // the list's column width in pixels
    bool numeric;       // right-aligned in the list
    int size = 0;       // a text's longest length in characters (its VARCHAR size)
};

struct TableInfo {
    const char* name;
    const char* title;
    std::vector<ColumnInfo> columns;  // the first is the key, "id"
};

enum class TableId { Accounts, Jobs, History };

const TableInfo& Table(TableId id);
const char* RoleName(int index);  // "admin", "operator", "viewer"; null past the end
extern const int kRoleCount;
extern const char* const kStatusNames[3];  // "ok", "failed", "cancelled"

// The console's tables the database does not have (none: all there). A
// database that cannot be read (missing, locked, corrupt) answers false with
// the reason.
bool MissingTables(Database& db, std::vector<std::string>* missing, DbError* err);
// The sample: the tables created with their rules and indexes and filled
// with rows, in one transaction. Only for a database made for it.
bool CreateSample(Database& db, DbError* err);
// The sample made when none of the tables is there (a database made for it
// by its caller); *created tells whether it was made now. A database with
// some of the tables only answers false, nothing made.
bool EnsureSample(Database& db, DbError* err, bool* created = nullptr);
// "a, b, c".
std::string Joined(const std::vector<std::string>& names);
// Adds n rows to the history, numbered after the ones there (benchmarks and
// tests of large tables).
bool AddHistoryRows(Database& db, int n, DbError* err);

bool CountRows(Database& db, TableId table, long* count, DbError* err);
// The statement that reads one page of a table sorted by one of its columns
// (ties in key order); the column comes from the table's description, never
// from outside text, and the page's size and start are bound parameters.
std::string PageSql(TableId table, int sortColumn, bool ascending);
// With the table's total, a page nearer its end is read from there.
bool FetchPage(Database& db, TableId table, int sortColumn, bool ascending, long first, int count,
               std::vector<Row>* rows, DbError* err, long total = 0);

struct Account {
    int id = 0;
    std::string name;
    std::string role;
    std::string expires;  // YYYY-MM-DD, empty for never
    int loginFrom = 0;    // the first hour a login is allowed, 0-23
    int loginTo = 24;     // the hour logins end, 1-24
    int maxSessions = 1;
};

struct Job {
    int id = 0;
    std::string name;
    std::string owner;
    std::string command;
    std::string startDate;  // YYYY-MM-DD
    std::string startTime;  // HH:MM:SS
    int priority = 1;       // 0 low, 1 medium, 2 high
    int maxMinutes = 60;    // the longest a run may take
};

struct HistoryEntry {
    int id = 0;
    int jobId = 0;
    std::string runDate;
    std::string runTime;
    std::string status;  // ok, failed, cancelled
    int seconds = 0;
    std::string message;
};

bool LoadAccount(Database& db, int id, Account* a, DbError* err);
bool LoadJob(Database& db, int id, Job* j, DbError* err);
bool LoadHistory(Database& db, int id, HistoryEntry* h, DbError* err);

// Each writes the whole row in one transaction: on any failure (a value the
// database refuses, a locked or read-only database, a row that is gone) the
// row stays as it was and err says why.
bool SaveAccount(Database& db, const Account& a, DbError* err);
bool SaveJob(Database& db, const Job& j, DbError* err);
bool SaveHistory(Database& db, const HistoryEntry& h, DbError* err);

// A row of a table as read: each of the table's columns, in its order.
bool LoadRow(Database& db, TableId table, int id, Row* row, DbError* err);

// One column a dialog writes: its index in the table, the value it held when
// the dialog read it, and the value to write.
struct Change {
    int column;
    Cell asRead;
    Value value;
};
// The statement that writes the changes to row id only while the row still
// holds what was read: "UPDATE t SET c = ? ... WHERE id = ? AND c = ? ..."
// (a column read as null: "c IS NULL"); *params its values in order.
std::string ChangeSql(TableId table, const std::vector<Change>& changes, int id, std::vector<Value>* params);
enum class SaveResult { Saved, Stale, Failed };
// Writes the changes in one transaction. Stale, nothing written, when the
// row no longer holds a value as read (someone else changed it) or is gone;
// Failed with err when the database refused or could not write.
SaveResult SaveChanges(Database& db, TableId table, int id, const std::vector<Change>& changes, DbError* err);

// The statements those run, with their parameters in place as "?", for the
// dialogs to show.
extern const char* const kSaveAccountSql;
extern const char* const kSaveJobSql;
extern const char* const kSaveHistorySql;

// How a table is written as CSV.
struct CsvOptions {
    // A UTF-8 byte-order mark first, so that a spreadsheet reads the text as
    // UTF-8.
    bool bom = true;
    // A field a spreadsheet would run as a formula (one beginning with =, +,
    // -, @, a tab or a carriage return) is written after an apostrophe,
    // unless raw.
    bool raw = false;
};

// One field of a CSV line appended: a clean number of a number column as it
// is, anything else quoted (and neutralised as the options say); null empty.
void AppendCsvField(std::string* line, const Cell& c, bool numeric, const CsvOptions& options);

// Writes a table as CSV (comma-separated, UTF-8) to path; progress is called
// now and then with the rows written and the total, and answers false to
// stop. The file is written beside path under a name of its own and put in
// path's place only when complete: a stopped or failed export (or a process
// that ends on the way) leaves whatever was at path as it was. FALSE with
// err on failure.
bool ExportCsv(Database& db, TableId table, const std::string& path, const CsvOptions& options,
               const std::function<bool(long done, long total)>& progress, DbError* err);

}  // namespace console
