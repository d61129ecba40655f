// The console's data layer: one ODBC connection through Win32's own database
// API, statements with bound parameters only, edits inside transactions, and
// failures sorted into what a person can act on (missing, locked, read-only,
// corrupt, refused by a rule of the database, no connection).
#pragma once
#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace console {

// A parameter or a column value. Text is UTF-8; it travels to and from the
// driver as UTF-16, so that the database holds UTF-8 (SQLite) or the
// server's own encoding (PostgreSQL) and no character is lost on the way.
struct Null {};
using Value = std::variant<Null, int, std::string>;

struct DbError {
    enum Kind { None, Missing, Locked, ReadOnly, Corrupt, Refused, NoSchema, Connect, Write, Other };
    Kind kind = None;
    std::string sqlstate;
    long native = 0;
    std::string text;  // the driver's own message
    long waitedMs = 0;  // how long a statement waited before it failed
    // One line a person can act on: what happened, then the driver's words.
    std::string Message() const;
    explicit operator bool() const { return kind != None; }
};

// One fetched row: each column as text, with its null flag.
struct Cell {
    std::string text;
    bool null = true;
};
using Row = std::vector<Cell>;

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Connects with an ODBC connection string. A SQLite string gets a busy
    // Timeout when it has none, so that a locked database answers in seconds.
    bool Open(const std::string& connect, DbError* err);
    void Close();
    bool IsOpen() const { return m_dbc != SQL_NULL_HDBC; }
    const std::string& ConnectString() const { return m_connect; }

    // A statement that returns no rows; *rowsAffected when asked for.
    bool Exec(const std::string& sql, const std::vector<Value>& params, DbError* err, long* rowsAffected = nullptr);
    // One statement prepared once and run for each set of parameters, all
    // in the caller's transaction (or each on its own outside one).
    bool ExecMany(const std::string& sql, const std::vector<std::vector<Value>>& rows, DbError* err);
    // A statement that returns rows; each row has the statement's columns.
    bool Query(const std::string& sql, const std::vector<Value>& params, std::vector<Row>* rows, DbError* err);
    // Runs body inside one transaction: committed when body answers true,
    // rolled back (and the database left as it was) when it answers false or
    // a statement fails.
    bool Transaction(const std::function<bool(DbError*)>& body, DbError* err);
    // The two ends of a transaction, for a caller that holds one open across
    // other work (Transaction is the usual form).
    bool Begin(DbError* err);
    bool End(bool commit, DbError* err);

    // Each row of the query handed to a callback as it is fetched (no copy of
    // the whole result); the callback answers false to stop.
    bool ForEach(const std::string& sql, const std::vector<Value>& params, const std::function<bool(const Row&)>& row,
                 DbError* err);

private:
    struct Bound {
        std::vector<std::wstring> texts;
        std::vector<SQLINTEGER> ints;
        std::vector<SQLLEN> lens;
    };
    bool Prepare(const std::string& sql, SQLHSTMT* stmt, DbError* err);
    bool Bind(SQLHSTMT stmt, const std::vector<Value>& params, Bound* bound, DbError* err);
    void Fail(SQLSMALLINT type, SQLHANDLE handle, DbError* err) const;

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    std::string m_connect;
    bool m_utf8 = false;  // the driver hands texts over as the file's UTF-8 bytes
};

// Whether a connection string names the SQLite driver, and the database file
// it names (empty when none).
bool IsSqliteConnect(const std::string& connect);
std::string DatabaseFileOf(const std::string& connect);
// The string with key=value added when the key is not there yet (keys
// compare without case).
std::string WithDefault(const std::string& connect, const char* key, const char* value);
// The string with the console's bounds on waiting added where it sets none:
// SQLite's busy Timeout (and StepAPI, so that a result is read as it is
// stepped), PostgreSQL's lock_timeout.
std::string WithTimeouts(const std::string& connect);

// The host's path of a Windows path: under Wine the Unix path that the
// host's ODBC driver opens (a drive path would be taken literally there);
// on Windows the path itself.
std::string HostPathOf(const std::string& windowsPath);
// A connection string of the embedded SQLite database in file path (a
// Windows path); with create false the driver refuses a missing file. Empty
// for a path the driver cannot take as one value (holding ';', '{' or '}').
std::string SqliteConnect(const std::string& path, bool create);

// A text as one line: line breaks and tabs become single spaces, and
// spaces at its ends go.
std::string OneLine(const std::string& text);

// Text conversions between UTF-8 and UTF-16.
std::wstring Widen(const std::string& s);
std::string Narrow(const std::wstring& s);

}  // namespace console
