// The console's tables: schema, sample rows, pages for the list, and the row
// kinds read and written whole.
#include "consolemodel.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

// Table() indexes this array with the TableId itself, so the entries must stand in the order of
// the enum. Column 0 has to be the key "id": PageSql falls back to it, and CreateSample gives it
// no index of its own. The flag marks number columns for AsParam and AppendCsvField, and the
// lengths given to text columns repeat the VARCHAR sizes in kSchema.
const TableInfo kTables[] = {
    {"accounts",
     "Accounts",
     {{"id", "Id", 50, true},
      {"name", "Name", 140, false, 64},
      {"role", "Role", 80, false, 16},
      {"expires", "Expires", 90, false, 10},
      {"login_from", "From", 50, true},
      {"login_to", "To", 50, true},
      {"max_sessions", "Sessions", 70, true}}},
    {"jobs",
     "Jobs",
     {{"id", "Id", 50, true},
      {"name", "Name", 130, false, 64},
      {"owner", "Owner", 90, false, 64},
      {"command", "Command", 170, false, 255},
      {"start_date", "Start date", 90, false, 10},
      {"start_time", "Start time", 80, false, 8},
      {"priority", "Priority", 60, true},
      {"max_minutes", "Max min", 60, true}}},
    {"history",
     "History",
     {{"id", "Id", 60, true},
      {"job_id", "Job", 50, true},
      {"run_date", "Date", 90, false, 10},
      {"run_time", "Time", 80, false, 8},
      {"status", "Status", 80, false, 10},
      {"seconds", "Seconds", 70, true},
      {"message", "Message", 220, false, 255}}},
};

// The role names in index order for RoleName. A new role also needs a larger kRoleCount and a
// place in the CHECK of the accounts table.
const char* const kRoles[] = {"admin", "operator", "viewer"};

// The statements run in this order, and history refers to jobs, so jobs must come first. Apart
// from the keys, expires is the one column without NOT NULL. The last check on accounts wants
// login_from below login_to, so a login window cannot run past midnight.
const char* const kSchema[] = {
    "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name VARCHAR(64) NOT NULL UNIQUE,"
    " role VARCHAR(16) NOT NULL CHECK (role IN ('admin', 'operator', 'viewer')),"
    " expires VARCHAR(10),"
    " login_from INTEGER NOT NULL CHECK (login_from BETWEEN 0 AND 23),"
    " login_to INTEGER NOT NULL CHECK (login_to BETWEEN 1 AND 24),"
    " max_sessions INTEGER NOT NULL CHECK (max_sessions BETWEEN 1 AND 99),"
    " CHECK (login_from < login_to))",
    "CREATE TABLE jobs (id INTEGER PRIMARY KEY, name VARCHAR(64) NOT NULL UNIQUE,"
    " owner VARCHAR(64) NOT NULL, command VARCHAR(255) NOT NULL,"
    " start_date VARCHAR(10) NOT NULL, start_time VARCHAR(8) NOT NULL,"
    " priority INTEGER NOT NULL CHECK (priority BETWEEN 0 AND 2),"
    " max_minutes INTEGER NOT NULL CHECK (max_minutes BETWEEN 1 AND 1440))",
    "CREATE TABLE history (id INTEGER PRIMARY KEY, job_id INTEGER NOT NULL REFERENCES jobs (id),"
    " run_date VARCHAR(10) NOT NULL, run_time VARCHAR(8) NOT NULL,"
    " status VARCHAR(10) NOT NULL CHECK (status IN ('ok', 'failed', 'cancelled')),"
    " seconds INTEGER NOT NULL CHECK (seconds >= 0), message VARCHAR(255) NOT NULL)",
};

struct SampleAccount {
    const char* name;
    const char* role;
    // A null pointer here is stored as SQL NULL, not as an empty string.
    const char* expires;
    int from, to, sessions;
};
// The position in the array gives the id, starting at 1, so "backup" becomes account 2. Each entry
// has to pass the checks in kSchema, or the insert fails and with it the whole sample.
const SampleAccount kAccounts[] = {
    {"admin", "admin", nullptr, 0, 24, 4},
    {"backup", "operator", "2027-12-31", 1, 5, 1},
    {"carla.meier", "operator", "2027-06-30", 7, 19, 2},
    {"dieter.braun", "viewer", "2027-03-15", 8, 18, 1},
    {"elena.rossi", "admin", "2028-01-31", 6, 22, 3},
    {"frank.ode", "viewer", "2026-12-31", 9, 17, 1},
    {"山田太郎", "operator", "2027-09-30", 8, 20, 2},
    {"Ελένη Παππά", "viewer", "2027-04-30", 10, 16, 1},
    {"ines 🌵 costa", "operator", "2028-06-30", 7, 19, 2},
    {"jonas ☕ berg", "viewer", nullptr, 8, 18, 1},
    {"report", "viewer", "2029-12-31", 0, 24, 8},
    {"monitor", "operator", nullptr, 0, 24, 6},
};

struct SampleJob {
    const char* name;
    const char* owner;
    const char* command;
    const char* date;
    const char* time;
    int priority, minutes;
};
// The position gives the job id here too, and HistoryRow spreads its runs over the number of
// entries. Adding or removing a job therefore changes which job each history row belongs to.
const SampleJob kJobs[] = {
    {"nightly backup", "backup", "backup --full /data", "2027-01-04", "01:30:00", 2, 180},
    {"index rebuild", "admin", "reindex --all", "2027-01-05", "03:00:00", 1, 90},
    {"statistics", "monitor", "analyze --sample 10", "2027-01-04", "04:15:00", 0, 45},
    {"log rotation", "admin", "rotate-logs --keep 14", "2027-01-04", "00:05:00", 0, 10},
    {"weekly report", "report", "report --week --mail", "2027-01-08", "06:00:00", 1, 30},
    {"archive history", "backup", "archive --older 90d", "2027-01-09", "02:00:00", 1, 120},
    {"check integrity", "monitor", "check --quick", "2027-01-04", "05:00:00", 2, 60},
    {"purge sessions", "admin", "purge --idle 8h", "2027-01-04", "12:00:00", 0, 5},
};

const int kSampleHistory = 120;

// Builds the history row with id n in the column order of the INSERT statements; the same n gives
// the same row each time. Row 1 belongs to job 2, ran on 2026-01-01 at 07:13:29 and took 42
// seconds. As n is also the primary key, a caller must pass numbers not yet in the table.
std::vector<Value> HistoryRow(int n)
{
    // A deterministic spread of runs over the jobs, days and outcomes.
    const int job = 1 + n % static_cast<int>(sizeof kJobs / sizeof kJobs[0]);
    // Eight rows share a day, and 28 days of eight rows make the 224 rows of a month. Stopping at
    // day 28 keeps the date valid in each month: n = 223 gives 01-28 and n = 224 gives 02-01.
    const int day = 1 + (n / 8) % 28;
    const int month = 1 + (n / 224) % 12;
    char date[16], time[16];
    std::snprintf(date, sizeof date, "2026-%02d-%02d", month, day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (n * 7) % 24, (n * 13) % 60, (n * 29) % 60);
    // The test for 11 comes first, so a number divisible by both, such as 187, counts as failed.
    const char* status = n % 11 == 0 ? "failed" : n % 17 == 0 ? "cancelled" : "ok";
    // The first letter is enough to choose the message, because the three status names begin with
    // different letters.
    const std::string message = status[0] == 'o' ? "completed" : status[0] == 'f' ? "exit code 2" : "stopped by operator";
    return {n, job, std::string(date), std::string(time), std::string(status), 5 + (n * 37) % 3600, message};
}

// NULL and text that does not start with a number both come out as 0, so the caller cannot tell
// them from a stored 0.
int ToInt(const Cell& c) { return c.null ? 0 : std::atoi(c.text.c_str()); }
// NULL turns into an empty string; SaveAccount relies on this and writes an empty expires back as
// NULL.
std::string ToText(const Cell& c) { return c.null ? std::string() : c.text; }

// Runs an UPDATE of exactly one row inside a transaction.
bool SaveOne(Database& db, const char* sql, const std::vector<Value>& params, DbError* err)
{
    return db.Transaction(
        [&](DbError* e) {
            long n = 0;
            if (!db.Exec(sql, params, e, &n))
                return false;
            // The statements passed in select by primary key, so a count other than 1 means that
            // the row has gone. Checking it inside the transaction makes the save fail instead of
            // passing for a success that wrote nothing.
            if (n != 1) {
                *e = DbError{DbError::Other, "", 0, "the row is no longer in the database"};
                return false;
            }
            return true;
        },
        err);
}

// Expects a statement with one parameter, the id. The caller's row is assigned only after exactly
// one row has come back, so a failure leaves it as it was.
bool LoadOne(Database& db, const char* sql, int id, Row* row, DbError* err)
{
    std::vector<Row> rows;
    if (!db.Query(sql, {id}, &rows, err))
        return false;
    if (rows.size() != 1) {
        if (err)
            *err = DbError{DbError::Other, "", 0, "the row is no longer in the database"};
        return false;
    }
    *row = rows[0];
    return true;
}

}  // namespace

// Must equal the number of entries in kRoles, since RoleName uses it as the bound of its index
// check.
const int kRoleCount = 3;
// The same three words as in the CHECK on history.status; a name missing there would be refused by
// the database.
const char* const kStatusNames[3] = {"ok", "failed", "cancelled"};

// The index is not checked, so id must be one of the enum's tables.
const TableInfo& Table(TableId id) { return kTables[static_cast<int>(id)]; }

// Gives null for an index outside 0 to 2, which the caller has to test before using it as a
// string.
const char* RoleName(int index) { return index >= 0 && index < kRoleCount ? kRoles[index] : nullptr; }

// Tries a query on each table and sorts the failures into "not there" and real errors. True means
// that the list is complete, even if it names tables; after false the list may be partly filled
// and must not be used.
bool MissingTables(Database& db, std::vector<std::string>* missing, DbError* err)
{
    missing->clear();
    for (const TableInfo& t : kTables) {
        DbError probe;
        std::vector<Row> rows;
        // The condition is never true, so the count is 0 and the query only shows whether the
        // table can be named. The name comes from kTables, so joining it into the statement brings
        // in no outside text.
        if (db.Query(std::string("SELECT COUNT(*) FROM ") + t.name + " WHERE 1 = 0", {}, &rows, &probe))
            continue;
        // "no such table" is SQLite's code 1 and the server's 42P01; anything
        // else (busy, corrupt, cannot open) is the answer.
        const bool noTable = probe.kind == DbError::NoSchema ||
                             (probe.native == 1 && probe.text.find("no such table") != std::string::npos);
        // Without this exit a locked database would look like one without tables, and EnsureSample
        // would go on to create them.
        if (!noTable) {
            if (err)
                *err = probe;
            return false;
        }
        missing->push_back(t.name);
    }
    return true;
}

// Tables, indexes and rows are made in one transaction, because EnsureSample treats a database
// with only some of the tables as an error.
bool CreateSample(Database& db, DbError* err)
{
    return db.Transaction(
        [&](DbError* e) {
            for (const char* sql : kSchema)
                if (!db.Exec(sql, {}, e))
                    return false;
            // An index per column the list sorts by (ties in key order), so
            // that a page far from the start is read in order, not sorted.
            for (const TableInfo& t : kTables)
                for (size_t i = 1; i < t.columns.size(); ++i)
                    if (!db.Exec(std::string("CREATE INDEX ") + t.name + "_by_" + t.columns[i].name + " ON " +
                                     t.name + " (" + t.columns[i].name + ", id)",
                                 {}, e))
                        return false;
            std::vector<std::vector<Value>> accounts;
            int id = 1;
            for (const SampleAccount& a : kAccounts)
                accounts.push_back({id++, std::string(a.name), std::string(a.role),
                                    a.expires ? Value(std::string(a.expires)) : Value(Null{}), a.from, a.to,
                                    a.sessions});
            if (!db.ExecMany("INSERT INTO accounts (id, name, role, expires, login_from, login_to, max_sessions)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?)",
                             accounts, e))
                return false;
            std::vector<std::vector<Value>> jobs;
            // Ids start again at 1, matching the job numbers 1 to 8 that HistoryRow computes.
            id = 1;
            for (const SampleJob& j : kJobs)
                jobs.push_back({id++, std::string(j.name), std::string(j.owner), std::string(j.command),
                                std::string(j.date), std::string(j.time), j.priority, j.minutes});
            if (!db.ExecMany("INSERT INTO jobs (id, name, owner, command, start_date, start_time, priority,"
                             " max_minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             jobs, e))
                return false;
            std::vector<std::vector<Value>> history;
            for (int n = 1; n <= kSampleHistory; ++n)
                history.push_back(HistoryRow(n));
            // History goes in last because its job_id refers to rows of jobs.
            return db.ExecMany("INSERT INTO history (id, job_id, run_date, run_time, status, seconds, message)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?)",
                               history, e);
        },
        err);
}

// Creates the sample only when no table is there at all. With all tables present it changes
// nothing and returns true, and created tells the two successes apart.
bool EnsureSample(Database& db, DbError* err, bool* created)
{
    if (created)
        *created = false;
    std::vector<std::string> missing;
    if (!MissingTables(db, &missing, err))
        return false;
    if (missing.empty())
        return true;
    // Some tables exist and some do not: creating the whole schema would fail on those that exist,
    // so the names are reported instead, for example "missing: history".
    if (missing.size() != std::size(kTables)) {
        if (err)
            *err = DbError{DbError::NoSchema, "", 0, "missing: " + Joined(missing)};
        return false;
    }
    const bool ok = CreateSample(db, err);
    if (ok && created)
        *created = true;
    return ok;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

// Continues the numbering of the sample rows, so the added rows follow the same pattern of jobs,
// days and outcomes.
bool AddHistoryRows(Database& db, int n, DbError* err)
{
    std::vector<Row> rows;
    if (!db.Query("SELECT COALESCE(MAX(id), 0) FROM history", {}, &rows, err) || rows.empty())
        return false;
    // COALESCE turns the NULL maximum of an empty table into 0, so numbering starts at 1; after
    // the 120 sample rows it starts at 121.
    const int first = ToInt(rows[0][0]) + 1;
    return db.Transaction(
        [&](DbError* e) {
            // Limits how many rows are held in memory at once. For n = 12000 the batches are 5000,
            // 5000 and 2000 rows, all within the one transaction.
            const int chunk = 5000;
            for (int start = 0; start < n; start += chunk) {
                std::vector<std::vector<Value>> batch;
                for (int k = start; k < n && k < start + chunk; ++k)
                    batch.push_back(HistoryRow(first + k));
                if (!db.ExecMany("INSERT INTO history (id, job_id, run_date, run_time, status, seconds, message)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 batch, e))
                    return false;
            }
            return true;
        },
        err);
}

bool CountRows(Database& db, TableId table, long* count, DbError* err)
{
    std::vector<Row> rows;
    if (!db.Query(std::string("SELECT COUNT(*) FROM ") + Table(table).name, {}, &rows, err) || rows.empty())
        return false;
    *count = std::atol(rows[0][0].text.c_str());
    return true;
}

// Builds the statement for a page; its two parameters are the row limit and then the offset. The
// columns are selected in kTables order, so cell i of a row belongs to column i.
std::string PageSql(TableId table, int sortColumn, bool ascending)
{
    const TableInfo& t = Table(table);
    // An index outside the table's columns sorts by the key instead of reading past the vector.
    if (sortColumn < 0 || static_cast<size_t>(sortColumn) >= t.columns.size())
        sortColumn = 0;
    std::string sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (i)
            sql += ", ";
        sql += t.columns[i].name;
    }
    sql += std::string(" FROM ") + t.name + " ORDER BY " + t.columns[static_cast<size_t>(sortColumn)].name +
           (ascending ? " ASC" : " DESC");
    // The key settles ties in the same direction as the column, as in "ORDER BY role DESC, id
    // DESC". This makes the order total, so pages neither repeat nor skip equal rows, it lets an
    // index on (column, id) serve both directions, and it makes the flipped order the exact
    // reverse that FetchPage needs.
    if (sortColumn != 0)
        sql += std::string(", id") + (ascending ? " ASC" : " DESC");
    sql += " LIMIT ? OFFSET ?";
    return sql;
}

bool FetchPage(Database& db, TableId table, int sortColumn, bool ascending, long first, int count,
               std::vector<Row>* rows, DbError* err, long total)
{
    // A page in the table's second half is read from its end, in the other
    // order (the order is total: ties go by key), so that the database
    // steps over the fewer rows.
    if (total > 0 && first > total / 2 && first < total) {
        // With total 1000, first 640 and count 64, last is 704 and fromEnd 296, so the flipped
        // query skips 296 rows instead of 640. With first 960, last is cut to 1000 and only 40
        // rows are asked for. The offset is only right if total is the table's present row count.
        const long last = std::min<long>(total, first + count);
        const long fromEnd = total - last;
        if (!db.Query(PageSql(table, sortColumn, !ascending), {static_cast<int>(last - first), static_cast<int>(fromEnd)},
                      rows, err))
            return false;
        // The rows came in the flipped order; turning them round gives the same page as the direct
        // query.
        std::reverse(rows->begin(), rows->end());
        return true;
    }
    // Used for the first half, for a total of 0, and for a start at or past the end.
    return db.Query(PageSql(table, sortColumn, ascending), {count, static_cast<int>(first)}, rows, err);
}

// Cells are taken by position, so the select list must keep the order of the initializer below.
// The caller's account is untouched when the load fails.
bool LoadAccount(Database& db, int id, Account* a, DbError* err)
{
    Row r;
    if (!LoadOne(db,
                 "SELECT id, name, role, expires, login_from, login_to, max_sessions FROM accounts WHERE id = ?", id,
                 &r, err))
        return false;
    *a = Account{ToInt(r[0]), ToText(r[1]), ToText(r[2]), ToText(r[3]), ToInt(r[4]), ToInt(r[5]), ToInt(r[6])};
    return true;
}

bool LoadJob(Database& db, int id, Job* j, DbError* err)
{
    Row r;
    if (!LoadOne(db,
                 "SELECT id, name, owner, command, start_date, start_time, priority, max_minutes FROM jobs"
                 " WHERE id = ?",
                 id, &r, err))
        return false;
    *j = Job{ToInt(r[0]), ToText(r[1]), ToText(r[2]), ToText(r[3]), ToText(r[4]), ToText(r[5]), ToInt(r[6]),
             ToInt(r[7])};
    return true;
}

bool LoadHistory(Database& db, int id, HistoryEntry* h, DbError* err)
{
    Row r;
    if (!LoadOne(db, "SELECT id, job_id, run_date, run_time, status, seconds, message FROM history WHERE id = ?", id,
                 &r, err))
        return false;
    *h = HistoryEntry{ToInt(r[0]), ToInt(r[1]), ToText(r[2]), ToText(r[3]), ToText(r[4]), ToInt(r[5]), ToText(r[6])};
    return true;
}

// Takes the select list from kTables, so the cells line up with the table's column numbers, which
// the fixed statements of the other loaders do not promise.
bool LoadRow(Database& db, TableId table, int id, Row* row, DbError* err)
{
    const TableInfo& t = Table(table);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql += std::string(i ? ", " : "") + t.columns[i].name;
    sql += std::string(" FROM ") + t.name + " WHERE id = ?";
    return LoadOne(db, sql.c_str(), id, row, err);
}

namespace {

// A column's value as read, as a parameter: a clean integer of a number
// column as a number (a server compares it with the column's type), any
// other value as the text it is.
Value AsParam(const Cell& c, bool numeric)
{
    if (c.null)
        return Null{};
    // Nine characters at most keep atoi within an int, as 999999999 still fits. "-12" goes as a
    // number, while "1.5", a lone "-" or a ten-digit value stays text.
    if (numeric && !c.text.empty() && c.text.size() <= 9 &&
        c.text.find_first_not_of("0123456789", c.text[0] == '-' ? 1 : 0) == std::string::npos &&
        c.text != "-")
        return std::atoi(c.text.c_str());
    return c.text;
}

}  // namespace

// Builds an UPDATE that matches only if each changed column still holds the value that was read.
// Changing login_from from 8 to 9 in account 4 gives "UPDATE accounts SET login_from = ? WHERE id
// = ? AND login_from = ?" with the parameters 9, 4, 8.
std::string ChangeSql(TableId table, const std::vector<Change>& changes, int id, std::vector<Value>* params)
{
    const TableInfo& t = Table(table);
    std::string set, where = " WHERE id = ?";
    std::vector<Value> whereParams{id};
    params->clear();
    for (const Change& c : changes) {
        // at() throws for a column number outside the table, so a wrong number never reaches the
        // statement.
        const ColumnInfo& col = t.columns.at(static_cast<size_t>(c.column));
        set += std::string(set.empty() ? " SET " : ", ") + col.name + " = ?";
        params->push_back(c.value);
        // In SQL a comparison with NULL is never true, so "= ?" would make a row whose old value
        // was NULL look changed; IS NULL also takes no parameter.
        if (c.asRead.null) {
            where += std::string(" AND ") + col.name + " IS NULL";
        } else {
            where += std::string(" AND ") + col.name + " = ?";
            whereParams.push_back(AsParam(c.asRead, col.numeric));
        }
    }
    // The placeholders of SET come before those of WHERE in the text, so the old values are
    // collected apart and added after the new ones.
    params->insert(params->end(), whereParams.begin(), whereParams.end());
    return std::string("UPDATE ") + t.name + set + where;
}

SaveResult SaveChanges(Database& db, TableId table, int id, const std::vector<Change>& changes, DbError* err)
{
    // ChangeSql would give an UPDATE without SET for an empty list, which is not valid SQL.
    if (changes.empty())
        return SaveResult::Saved;
    std::vector<Value> params;
    const std::string sql = ChangeSql(table, changes, id, &params);
    // The transaction reports only success or failure, so this flag carries the reason out of the
    // lambda.
    bool stale = false;
    const bool ok = db.Transaction(
        [&](DbError* e) {
            long n = 0;
            if (!db.Exec(sql, params, e, &n))
                return false;
            // No match means that the row was deleted or that one of the changed columns has a new
            // value since it was read. Changes by others to columns not in the list do not count
            // as stale.
            if (n == 0) {
                stale = true;
                return false;
            }
            if (n != 1) {
                *e = DbError{DbError::Other, "", 0, "the statement would have written more than one row"};
                return false;
            }
            return true;
        },
        err);
    // Tested before ok, because a stale row also ends the transaction with false. The error is
    // cleared, as the result itself tells the caller what happened.
    if (stale) {
        if (err)
            *err = DbError{};
        return SaveResult::Stale;
    }
    return ok ? SaveResult::Saved : SaveResult::Failed;
}

// The order of the placeholders must match the parameter list in SaveAccount. Unlike ChangeSql,
// this compares no old values, so it overwrites whatever the row holds by then.
const char* const kSaveAccountSql =
    "UPDATE accounts SET name = ?, role = ?, expires = ?, login_from = ?, login_to = ?, max_sessions = ?"
    " WHERE id = ?";
const char* const kSaveJobSql =
    "UPDATE jobs SET name = ?, owner = ?, command = ?, start_date = ?, start_time = ?, priority = ?,"
    " max_minutes = ? WHERE id = ?";
// Only the outcome of a run is written; its job, date and time stay as stored, even if the
// HistoryEntry holds others.
const char* const kSaveHistorySql = "UPDATE history SET status = ?, seconds = ?, message = ? WHERE id = ?";

bool SaveAccount(Database& db, const Account& a, DbError* err)
{
    return SaveOne(db, kSaveAccountSql,
                   {a.name, a.role, a.expires.empty() ? Value(Null{}) : Value(a.expires), a.loginFrom, a.loginTo,
                    a.maxSessions, a.id},
                   err);
}

bool SaveJob(Database& db, const Job& j, DbError* err)
{
    return SaveOne(db, kSaveJobSql,
                   {j.name, j.owner, j.command, j.startDate, j.startTime, j.priority, j.maxMinutes, j.id}, err);
}

bool SaveHistory(Database& db, const HistoryEntry& h, DbError* err)
{
    return SaveOne(db, kSaveHistorySql, {h.status, h.seconds, h.message, h.id}, err);
}

namespace {

// Accepts an optional minus and at least one digit, of any length: "-5" passes, while "-", "" and
// "1.5" do not.
bool IsCleanNumber(const std::string& t)
{
    const size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
    return t.size() > digits && t.find_first_not_of("0123456789", digits) == std::string::npos;
}

// A file written beside its target under a name of its own, that takes the
// target's place only when it is complete.
class FileBeside {
public:
    explicit FileBeside(const std::string& target) : m_target(target)
    {
        // The temporary file must lie in the target's own directory, so that the later move is a
        // rename on one volume. A bare file name has no directory part and uses the current one.
        const size_t slash = target.find_last_of("\\/");
        const std::wstring dir = Widen(slash == std::string::npos ? std::string(".") : target.substr(0, slash));
        wchar_t name[MAX_PATH];
        // With 0 as its number the call picks an unused name and creates an empty file under it,
        // so the name is taken from here on. If this or the opening fails, File() gives null, and
        // the caller must check that before writing or calling Commit().
        if (::GetTempFileNameW(dir.c_str(), L"csv", 0, name) != 0) {
            m_temp = name;
            m_file = ::_wfopen(name, L"wb");
            if (m_file == nullptr)
                ::DeleteFileW(name);
        }
    }
    // Removes the unfinished file on every early return of the caller; after Commit() there is
    // nothing left to remove.
    ~FileBeside() { Discard(); }
    FILE* File() const { return m_file; }
    // Closes the file and puts it in the target's place; FALSE, the target
    // untouched, when either fails.
    bool Commit()
    {
        // Closing writes out what the C library still buffers, so a full disk may show only here.
        // Windows also needs the file closed before it can be moved.
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        const bool moved =
            closed && ::MoveFileExW(m_temp.c_str(), Widen(m_target).c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!moved)
            Discard();
        // Once moved, the temporary name no longer belongs to this object and must not be deleted
        // by the destructor.
        m_temp.clear();
        return moved;
    }
    // Closes before deleting, since Windows does not delete a file the C library still holds open.
    // It clears both members, so a second call does nothing.
    void Discard()
    {
        if (m_file != nullptr)
            std::fclose(m_file);
        m_file = nullptr;
        if (!m_temp.empty())
            ::DeleteFileW(m_temp.c_str());
        m_temp.clear();
    }

private:
    std::string m_target;
    std::wstring m_temp;
    FILE* m_file = nullptr;
};

}  // namespace

// NULL adds nothing and an empty string adds a pair of quotes, so the two stay distinct in the
// file. A clean number of a number column goes without quotes; all other values are quoted.
void AppendCsvField(std::string* line, const Cell& c, bool numeric, const CsvOptions& options)
{
    if (c.null)
        return;
    if (numeric && IsCleanNumber(c.text)) {
        *line += c.text;
        return;
    }
    *line += '"';
    // A spreadsheet may take text starting with one of these characters for a formula, so an
    // apostrophe goes first: =1+2 becomes "'=1+2". The test for 0 is needed because strchr also
    // finds the terminator of its string.
    if (!options.raw && !c.text.empty() && c.text[0] != 0 && std::strchr("=+-@\t\r", c.text[0]) != nullptr)
        *line += '\'';
    size_t from = 0;
    // Copies up to and including each quote and then adds a second one, so a"b is written as
    // "a""b".
    for (size_t q = c.text.find('"'); q != std::string::npos; q = c.text.find('"', q + 1)) {
        line->append(c.text, from, q + 1 - from);
        *line += '"';
        from = q + 1;
    }
    line->append(c.text, from, std::string::npos);
    *line += '"';
}

// Streams the table in key order into a file beside the target, which is replaced only at the very
// end. Whatever fails or stops before that, the return drops the temporary file and leaves the
// target as it was.
bool ExportCsv(Database& db, TableId table, const std::string& path, const CsvOptions& options,
               const std::function<bool(long done, long total)>& progress, DbError* err)
{
    long total = 0;
    // Counted before the rows are read, so it serves only for progress; the number actually
    // written may differ if the table changes meanwhile.
    if (!CountRows(db, table, &total, err))
        return false;
    FileBeside out(path);
    FILE* f = out.File();
    // Always returns false, so a failure can be reported and returned in one statement. It reads
    // errno, so it has to be called right after the failing step.
    const auto writeFailed = [&](const char* what) {
        if (err)
            *err = DbError{DbError::Write, "", 0, what + path + " (" + std::strerror(errno) + ")"};
        return false;
    };
    if (f == nullptr)
        return writeFailed("The export cannot write a file beside ");
    const TableInfo& t = Table(table);
    // The byte order mark lets programs recognise the file as UTF-8; it must be the very first
    // bytes, before the header.
    std::string line = options.bom ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < t.columns.size(); ++i)
        line += std::string(i ? "," : "") + t.columns[i].name;
    line += "\r\n";
    bool written = true;
    std::string sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql += std::string(i ? ", " : "") + t.columns[i].name;
    sql += std::string(" FROM ") + t.name + " ORDER BY id";
    long done = 0;
    bool stopped = false;
    const bool ok = written && db.ForEach(
        sql, {},
        [&](const Row& r) {
            for (size_t i = 0; i < r.size() && i < t.columns.size(); ++i) {
                if (i)
                    line += ',';
                AppendCsvField(&line, r[i], t.columns[i].numeric, options);
            }
            line += "\r\n";
            // Lines go out some 64 KB at a time.
            if (line.size() >= 65536) {
                // The result is kept outside the lambda, so that a failed write can later be told
                // from a failed query.
                written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
                line.clear();
                if (!written)
                    return false;
            }
            ++done;
            // Reports every 256 rows and at the counted total, so 600 rows give calls at 256, 512
            // and 600. The callback asks for a stop by returning false.
            if (progress && (done % 256 == 0 || done == total) && !progress(done, total)) {
                stopped = true;
                return false;
            }
            return true;
        },
        err);
    // Writes the remainder below 64 KB, which for a small table is the whole file including the
    // header.
    if (written && !line.empty())
        written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Tested before ok, so a write error is reported as such whatever the interrupted query
    // returned.
    if (!written)
        return writeFailed("The export could not be written in full, the file was kept as it was: ");
    if (!ok)
        return false;
    // A stop is not a database error, so it is checked on its own; otherwise a partial export
    // could replace the target.
    if (stopped) {
        if (err)
            *err = DbError{DbError::Other, "", 0, "the export was stopped"};
        return false;
    }
    if (!out.Commit())
        return writeFailed("The export could not take the place of the file, which was kept as it was: ");
    // Comes only after the file is in place, so the answer is ignored. For an empty table this is
    // the one call, with 0 of 0.
    if (progress)
        progress(done, total);
    return true;
}

}  // namespace console
