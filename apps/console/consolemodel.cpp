// The console's tables: schema, sample rows, pages for the list, and the row
// kinds read and written whole.
#include "consolemodel.h"

#include <cstdio>
#include <cstdlib>

namespace console {

namespace {

const TableInfo kTables[] = {
    {"accounts",
     "Accounts",
     {{"id", "Id", 50, true},
      {"name", "Name", 140, false},
      {"role", "Role", 80, false},
      {"expires", "Expires", 90, false},
      {"login_from", "From", 50, true},
      {"login_to", "To", 50, true},
      {"max_sessions", "Sessions", 70, true}}},
    {"jobs",
     "Jobs",
     {{"id", "Id", 50, true},
      {"name", "Name", 130, false},
      {"owner", "Owner", 90, false},
      {"command", "Command", 170, false},
      {"start_date", "Start date", 90, false},
      {"start_time", "Start time", 80, false},
      {"priority", "Priority", 60, true},
      {"max_minutes", "Max min", 60, true}}},
    {"history",
     "History",
     {{"id", "Id", 60, true},
      {"job_id", "Job", 50, true},
      {"run_date", "Date", 90, false},
      {"run_time", "Time", 80, false},
      {"status", "Status", 80, false},
      {"seconds", "Seconds", 70, true},
      {"message", "Message", 220, false}}},
};

const char* const kRoles[] = {"admin", "operator", "viewer"};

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
    const char* expires;
    int from, to, sessions;
};
const SampleAccount kAccounts[] = {
    {"admin", "admin", nullptr, 0, 24, 4},
    {"backup", "operator", "2027-12-31", 1, 5, 1},
    {"carla.meier", "operator", "2027-06-30", 7, 19, 2},
    {"dieter.braun", "viewer", "2027-03-15", 8, 18, 1},
    {"elena.rossi", "admin", "2028-01-31", 6, 22, 3},
    {"frank.ode", "viewer", "2026-12-31", 9, 17, 1},
    {"grace.ito", "operator", "2027-09-30", 8, 20, 2},
    {"hans.wolf", "viewer", "2027-04-30", 10, 16, 1},
    {"ines.costa", "operator", "2028-06-30", 7, 19, 2},
    {"jonas.berg", "viewer", nullptr, 8, 18, 1},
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

std::vector<Value> HistoryRow(int n)
{
    // A deterministic spread of runs over the jobs, days and outcomes.
    const int job = 1 + n % static_cast<int>(sizeof kJobs / sizeof kJobs[0]);
    const int day = 1 + (n / 8) % 28;
    const int month = 1 + (n / 224) % 12;
    char date[16], time[16];
    std::snprintf(date, sizeof date, "2026-%02d-%02d", month, day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (n * 7) % 24, (n * 13) % 60, (n * 29) % 60);
    const char* status = n % 11 == 0 ? "failed" : n % 17 == 0 ? "cancelled" : "ok";
    const std::string message = status[0] == 'o' ? "completed" : status[0] == 'f' ? "exit code 2" : "stopped by operator";
    return {n, job, std::string(date), std::string(time), std::string(status), 5 + (n * 37) % 3600, message};
}

int ToInt(const Cell& c) { return c.null ? 0 : std::atoi(c.text.c_str()); }
std::string ToText(const Cell& c) { return c.null ? std::string() : c.text; }

// Runs an UPDATE of exactly one row inside a transaction.
bool SaveOne(Database& db, const char* sql, const std::vector<Value>& params, DbError* err)
{
    return db.Transaction(
        [&](DbError* e) {
            long n = 0;
            if (!db.Exec(sql, params, e, &n))
                return false;
            if (n != 1) {
                *e = DbError{DbError::Other, "", 0, "the row is no longer in the database"};
                return false;
            }
            return true;
        },
        err);
}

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

const int kRoleCount = 3;
const char* const kStatusNames[3] = {"ok", "failed", "cancelled"};

const TableInfo& Table(TableId id) { return kTables[static_cast<int>(id)]; }

const char* RoleName(int index) { return index >= 0 && index < kRoleCount ? kRoles[index] : nullptr; }

bool EnsureSample(Database& db, DbError* err, bool* created)
{
    if (created)
        *created = false;
    DbError probe;
    std::vector<Row> rows;
    if (db.Query("SELECT COUNT(*) FROM accounts", {}, &rows, &probe))
        return true;
    // "no such table" is SQLite's code 1 and the server's 42P01; anything
    // else (busy, corrupt, cannot open) is the answer.
    const bool noTable = probe.kind == DbError::NoSchema ||
                         (probe.native == 1 && probe.text.find("no such table") != std::string::npos);
    if (!noTable) {
        if (err)
            *err = probe;
        return false;
    }
    const bool ok = db.Transaction(
        [&](DbError* e) {
            for (const char* sql : kSchema)
                if (!db.Exec(sql, {}, e))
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
            return db.ExecMany("INSERT INTO history (id, job_id, run_date, run_time, status, seconds, message)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?)",
                               history, e);
        },
        err);
    if (ok && created)
        *created = true;
    return ok;
}

bool AddHistoryRows(Database& db, int n, DbError* err)
{
    std::vector<Row> rows;
    if (!db.Query("SELECT COALESCE(MAX(id), 0) FROM history", {}, &rows, err) || rows.empty())
        return false;
    const int first = ToInt(rows[0][0]) + 1;
    return db.Transaction(
        [&](DbError* e) {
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

std::string PageSql(TableId table, int sortColumn, bool ascending)
{
    const TableInfo& t = Table(table);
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
    if (sortColumn != 0)
        sql += std::string(", id") + (ascending ? " ASC" : " DESC");
    sql += " LIMIT ? OFFSET ?";
    return sql;
}

bool FetchPage(Database& db, TableId table, int sortColumn, bool ascending, long first, int count,
               std::vector<Row>* rows, DbError* err)
{
    return db.Query(PageSql(table, sortColumn, ascending), {count, static_cast<int>(first)}, rows, err);
}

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

const char* const kSaveAccountSql =
    "UPDATE accounts SET name = ?, role = ?, expires = ?, login_from = ?, login_to = ?, max_sessions = ?"
    " WHERE id = ?";
const char* const kSaveJobSql =
    "UPDATE jobs SET name = ?, owner = ?, command = ?, start_date = ?, start_time = ?, priority = ?,"
    " max_minutes = ? WHERE id = ?";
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

std::string CsvField(const Cell& c, bool numeric)
{
    if (c.null)
        return {};
    if (numeric)
        return c.text;
    std::string s = "\"";
    for (char ch : c.text) {
        if (ch == '"')
            s += '"';
        s += ch;
    }
    return s + "\"";
}

}  // namespace

bool ExportCsv(Database& db, TableId table, const std::string& path,
               const std::function<bool(long done, long total)>& progress, DbError* err)
{
    long total = 0;
    if (!CountRows(db, table, &total, err))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        if (err)
            *err = DbError{DbError::Other, "", 0, "cannot write " + path};
        return false;
    }
    const TableInfo& t = Table(table);
    std::string line;
    for (size_t i = 0; i < t.columns.size(); ++i)
        line += std::string(i ? "," : "") + t.columns[i].name;
    std::fputs((line + "\r\n").c_str(), f);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i)
        sql += std::string(i ? ", " : "") + t.columns[i].name;
    sql += std::string(" FROM ") + t.name + " ORDER BY id";
    long done = 0;
    bool stopped = false, written = true;
    const bool ok = db.ForEach(
        sql, {},
        [&](const Row& r) {
            line.clear();
            for (size_t i = 0; i < r.size() && i < t.columns.size(); ++i)
                line += (i ? "," : "") + CsvField(r[i], t.columns[i].numeric);
            line += "\r\n";
            if (std::fputs(line.c_str(), f) < 0) {
                written = false;
                return false;
            }
            ++done;
            if (progress && (done % 256 == 0 || done == total) && !progress(done, total)) {
                stopped = true;
                return false;
            }
            return true;
        },
        err);
    written = std::fclose(f) == 0 && written;
    if (!ok || stopped || !written) {
        std::remove(path.c_str());
        if (ok && err && !written)
            *err = DbError{DbError::Other, "", 0, "cannot write " + path};
        if (ok && err && stopped && written)
            *err = DbError{DbError::Other, "", 0, "the export was stopped"};
        return false;
    }
    if (progress)
        progress(done, total);
    return true;
}

}  // namespace console
