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

// The sample: the tables created with their rules and filled with rows, in
// one transaction, when the accounts table is missing (a new database).
// *created tells whether it was made now. A database that cannot be read
// (missing, locked, corrupt) answers false with the reason.
bool EnsureSample(Database& db, DbError* err, bool* created = nullptr);
// Adds n rows to the history, numbered after the ones there (benchmarks and
// tests of large tables).
bool AddHistoryRows(Database& db, int n, DbError* err);

bool CountRows(Database& db, TableId table, long* count, DbError* err);
// The statement that reads one page of a table sorted by one of its columns
// (ties in key order); the column comes from the table's description, never
// from outside text, and the page's size and start are bound parameters.
std::string PageSql(TableId table, int sortColumn, bool ascending);
bool FetchPage(Database& db, TableId table, int sortColumn, bool ascending, long first, int count,
               std::vector<Row>* rows, DbError* err);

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

// The statements those run, with their parameters in place as "?", for the
// dialogs to show.
extern const char* const kSaveAccountSql;
extern const char* const kSaveJobSql;
extern const char* const kSaveHistorySql;

// Writes a table as CSV (comma-separated, texts quoted) to path; progress is
// called now and then with the rows written and the total, and answers false
// to stop. FALSE with err (or errno text) on failure; a stopped export
// removes its file.
bool ExportCsv(Database& db, TableId table, const std::string& path,
               const std::function<bool(long done, long total)>& progress, DbError* err);

}  // namespace console
