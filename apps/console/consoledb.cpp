// The console's data layer over ODBC (odbc32). Only the plain entry points are
// called: under Wine most of the ANSI-suffixed ones are stubs that end the
// process.
#include "consoledb.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace console {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of key in a connection string (braces taken off), or empty.
std::string ValueOf(const std::string& connect, const char* key)
{
    const std::string wanted = Lower(key);
    size_t i = 0;
    while (i < connect.size()) {
        size_t eq = connect.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string name = connect.substr(i, eq - i);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        size_t j = eq + 1;
        std::string value;
        if (j < connect.size() && connect[j] == '{') {
            size_t close = connect.find('}', j);
            if (close == std::string::npos)
                close = connect.size();
            value = connect.substr(j + 1, close - j - 1);
            j = connect.find(';', close);
        } else {
            size_t semi = connect.find(';', j);
            value = connect.substr(j, semi == std::string::npos ? std::string::npos : semi - j);
            j = semi;
        }
        if (Lower(name) == wanted)
            return value;
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return {};
}

bool HasKey(const std::string& connect, const char* key)
{
    const std::string wanted = Lower(key);
    size_t i = 0;
    while (i < connect.size()) {
        size_t eq = connect.find('=', i);
        if (eq == std::string::npos)
            return false;
        std::string name = Lower(connect.substr(i, eq - i));
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name == wanted)
            return true;
        size_t j = eq + 1;
        if (j < connect.size() && connect[j] == '{')
            j = connect.find('}', j);
        if (j == std::string::npos)
            return false;
        j = connect.find(';', j);
        if (j == std::string::npos)
            return false;
        i = j + 1;
    }
    return false;
}

bool Ok(SQLRETURN rc) { return SQL_SUCCEEDED(rc); }

// SQLite answers HY000 for everything and puts its own result code in the
// native code; a server answers real SQLSTATEs.
DbError::Kind Classify(const std::string& state, long native)
{
    if (state == "HY000" || state == "S1000" || state.empty()) {
        switch (native) {
        case 5:  // busy
        case 6:  // locked
            return DbError::Locked;
        case 8:
            return DbError::ReadOnly;
        case 14:
            return DbError::Missing;
        case 11:  // malformed
        case 26:  // not a database
            return DbError::Corrupt;
        case 19:  // constraint
        case 20:  // type mismatch
            return DbError::Refused;
        case 1:
            return DbError::Other;
        default:
            return DbError::Other;
        }
    }
    const std::string cls = state.substr(0, 2);
    if (cls == "08")
        return DbError::Connect;
    if (cls == "23" || cls == "22")
        return DbError::Refused;
    if (state == "55P03" || state == "40P01" || state == "HYT00" || state == "40001")
        return DbError::Locked;
    // The server ended the session (shut down, restarted, or by hand).
    if (cls == "57" && state.rfind("57P0", 0) == 0)
        return DbError::Connect;
    if (state == "25006")
        return DbError::ReadOnly;
    if (state == "42P01" || state == "42S02")
        return DbError::NoSchema;
    if (state == "XX001" || state == "XX002")
        return DbError::Corrupt;
    return DbError::Other;
}

}  // namespace

std::string OneLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (space) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string DbError::Message() const
{
    const char* what = "The database reported an error";
    switch (kind) {
    case None:
        return {};
    case Missing:
        what = "The database cannot be opened: the file or its folder is missing or not accessible";
        break;
    case Locked:
        what = "The database is locked by another program: nothing was changed, try again later";
        break;
    case ReadOnly:
        what = "The database is read-only: nothing was changed";
        break;
    case Corrupt:
        what = "The database file is damaged or is not a database: nothing was changed";
        break;
    case Refused:
        what = "The database refused the value: the row was kept as it was";
        break;
    case NoSchema:
        what = "The database lacks the console's tables: nothing was opened or created there";
        break;
    case Connect:
        what = "The database server cannot be reached";
        break;
    case Write:
        // Not the database's: a file of the console's own.
        return text;
    case Other:
        break;
    }
    std::string line = what;
    if (kind == Locked && waitedMs > 0) {
        char waited[64];
        std::snprintf(waited, sizeof waited, " (it waited %.1f s)", waitedMs / 1000.0);
        line += waited;
    }
    if (sqlstate.empty() && !text.empty()) {
        line += " (" + text + ")";
    } else if (!text.empty() || !sqlstate.empty()) {
        char code[64];
        std::snprintf(code, sizeof code, " (%s, %ld: ", sqlstate.c_str(), native);
        line += code;
        line += text;
        line += ")";
    }
    return line;
}

std::wstring Widen(const std::string& s)
{
    if (s.empty())
        return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Narrow(const std::wstring& w)
{
    if (w.empty())
        return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

bool IsSqliteConnect(const std::string& connect)
{
    return Lower(ValueOf(connect, "driver")).find("sqlite") != std::string::npos;
}

std::string DatabaseFileOf(const std::string& connect) { return ValueOf(connect, "database"); }

std::string WithDefault(const std::string& connect, const char* key, const char* value)
{
    if (HasKey(connect, key))
        return connect;
    std::string s = connect;
    if (!s.empty() && s.back() != ';')
        s += ';';
    return s + key + "=" + value;
}

std::string WithTimeouts(const std::string& connect)
{
    // A SQLite file steps through a result row by row instead of reading it
    // whole first, and waits a bounded time for a lock; a server's
    // connection gives up waiting for a row lock.
    if (IsSqliteConnect(connect))
        return WithDefault(WithDefault(connect, "Timeout", "1500"), "StepAPI", "1");
    if (Lower(ValueOf(connect, "driver")).find("postgres") != std::string::npos ||
        Lower(ValueOf(connect, "driver")).find("psqlodbc") != std::string::npos)
        return WithDefault(connect, "ConnSettings", "{SET lock_timeout TO 1500}");
    return connect;
}

std::string HostPathOf(const std::string& windowsPath)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    auto toUnix = kernel ? reinterpret_cast<UnixName>(reinterpret_cast<void*>(
                               ::GetProcAddress(kernel, "wine_get_unix_file_name")))
                         : nullptr;
    if (toUnix == nullptr)
        return windowsPath;
    const std::wstring wide = Widen(windowsPath);
    wchar_t full[MAX_PATH * 2];
    DWORD n = ::GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    char* unix = toUnix(n > 0 && n < MAX_PATH * 2 ? full : wide.c_str());
    if (unix == nullptr)
        return windowsPath;
    std::string result = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

std::string SqliteConnect(const std::string& path, bool create)
{
    // The driver takes the value up to the next ';' and knows no quoting: a
    // path that would end early or add attributes is refused.
    const std::string host = HostPathOf(path);
    if (host.empty() || host.find_first_of(";{}") != std::string::npos)
        return {};
    return "DRIVER={SQLite3};Database=" + host + ";Timeout=1500;StepAPI=1" + (create ? "" : ";NoCreat=1");
}

Database::~Database() { Close(); }

void Database::Close()
{
    if (m_dbc != SQL_NULL_HDBC) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = SQL_NULL_HDBC;
    }
    if (m_env != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_env = SQL_NULL_HENV;
    }
}

void Database::Fail(SQLSMALLINT type, SQLHANDLE handle, DbError* err) const
{
    if (err == nullptr)
        return;
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR text[1024] = {};
    SQLSMALLINT len = 0;
    err->sqlstate.clear();
    err->text.clear();
    err->native = 0;
    if (handle != SQL_NULL_HANDLE &&
        Ok(SQLGetDiagRecW(type, handle, 1, state, &native, text, sizeof text / sizeof text[0], &len))) {
        err->sqlstate = Narrow(std::wstring(state, state + 5));
        err->sqlstate.resize(std::strlen(err->sqlstate.c_str()));
        err->native = native;
        err->text = OneLine(Narrow(reinterpret_cast<const wchar_t*>(text)));
    }
    err->kind = Classify(err->sqlstate, err->native);
    // A driver may word a lost connection as a general error; it knows
    // whether the connection is gone.
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (m_dbc != SQL_NULL_HDBC &&
        Ok(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
        err->kind = DbError::Connect;
}

bool Database::Open(const std::string& connect, DbError* err)
{
    Close();
    if (err)
        *err = DbError{};
    m_connect = WithTimeouts(connect);
    m_utf8 = IsSqliteConnect(m_connect);
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
        if (err)
            *err = DbError{DbError::Connect, "", 0, "no ODBC environment (is odbc32 with a driver manager installed?)"};
        m_env = SQL_NULL_HENV;
        return false;
    }
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) {
        Fail(SQL_HANDLE_ENV, m_env, err);
        m_dbc = SQL_NULL_HDBC;
        Close();
        return false;
    }
    SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    std::wstring in = Widen(m_connect);
    SQLWCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, reinterpret_cast<SQLWCHAR*>(in.data()), SQL_NTS, out,
                                     sizeof out / sizeof out[0], &outLen, SQL_DRIVER_NOPROMPT);
    if (!Ok(rc)) {
        Fail(SQL_HANDLE_DBC, m_dbc, err);
        if (err && err->kind == DbError::Other && err->sqlstate.rfind("IM", 0) == 0)
            err->kind = DbError::Connect;  // no such driver or data source
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = SQL_NULL_HDBC;
        Close();
        return false;
    }
    return true;
}

bool Database::Prepare(const std::string& sql, SQLHSTMT* stmt, DbError* err)
{
    *stmt = SQL_NULL_HSTMT;
    if (m_dbc == SQL_NULL_HDBC) {
        if (err)
            *err = DbError{DbError::Connect, "", 0, "not connected"};
        return false;
    }
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, stmt))) {
        Fail(SQL_HANDLE_DBC, m_dbc, err);
        *stmt = SQL_NULL_HSTMT;
        return false;
    }
    std::vector<SQLCHAR> text(sql.begin(), sql.end());
    text.push_back(0);
    if (!Ok(SQLPrepare(*stmt, text.data(), SQL_NTS))) {
        Fail(SQL_HANDLE_STMT, *stmt, err);
        SQLFreeHandle(SQL_HANDLE_STMT, *stmt);
        *stmt = SQL_NULL_HSTMT;
        return false;
    }
    return true;
}

bool Database::Bind(SQLHSTMT stmt, const std::vector<Value>& params, Bound* bound, DbError* err)
{
    // The buffers must stay where they are until the statement has run.
    bound->texts.assign(params.size(), std::wstring());
    bound->ints.assign(params.size(), 0);
    bound->lens.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const auto n = static_cast<SQLUSMALLINT>(i + 1);
        SQLLEN* len = &bound->lens[i];
        SQLRETURN rc;
        if (std::holds_alternative<Null>(params[i])) {
            *len = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, len);
        } else if (const int* v = std::get_if<int>(&params[i])) {
            bound->ints[i] = *v;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &bound->ints[i], 0, len);
        } else {
            std::wstring& w = bound->texts[i];
            w = Widen(std::get<std::string>(params[i]));
            *len = static_cast<SQLLEN>(w.size() * sizeof(wchar_t));
            const SQLULEN size = std::max<SQLULEN>(1, w.size());
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, size, 0, w.data(), *len, len);
        }
        if (!Ok(rc)) {
            Fail(SQL_HANDLE_STMT, stmt, err);
            return false;
        }
    }
    return true;
}

bool Database::Exec(const std::string& sql, const std::vector<Value>& params, DbError* err, long* rowsAffected)
{
    if (err)
        *err = DbError{};
    SQLHSTMT stmt;
    if (!Prepare(sql, &stmt, err))
        return false;
    Bound bound;
    bool ok = Bind(stmt, params, &bound, err);
    if (ok) {
        const DWORD start = ::GetTickCount();
        SQLRETURN rc = SQLExecute(stmt);
        // A statement that touched no row answers SQL_NO_DATA.
        ok = Ok(rc) || rc == SQL_NO_DATA;
        if (!ok) {
            Fail(SQL_HANDLE_STMT, stmt, err);
            if (err)
                err->waitedMs = static_cast<long>(::GetTickCount() - start);
        }
    }
    if (ok && rowsAffected) {
        SQLLEN n = 0;
        *rowsAffected = Ok(SQLRowCount(stmt, &n)) ? static_cast<long>(n) : -1;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

bool Database::ExecMany(const std::string& sql, const std::vector<std::vector<Value>>& rows, DbError* err)
{
    if (err)
        *err = DbError{};
    SQLHSTMT stmt;
    if (!Prepare(sql, &stmt, err))
        return false;
    bool ok = true;
    Bound bound;
    for (const auto& params : rows) {
        ok = Bind(stmt, params, &bound, err);
        if (ok) {
            SQLRETURN rc = SQLExecute(stmt);
            ok = Ok(rc) || rc == SQL_NO_DATA;
            if (!ok)
                Fail(SQL_HANDLE_STMT, stmt, err);
        }
        SQLFreeStmt(stmt, SQL_CLOSE);
        if (!ok)
            break;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

namespace {

// UTF-16 from the driver appended to a UTF-8 text.
void AppendUtf8(const SQLWCHAR* w, size_t n, std::string* out)
{
    if (n == 0)
        return;
    const size_t at = out->size();
    out->resize(at + n * 3);
    const int got = ::WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(w), static_cast<int>(n),
                                          out->data() + at, static_cast<int>(n * 3), nullptr, nullptr);
    out->resize(at + static_cast<size_t>(got > 0 ? got : 0));
}

// A column's value read whole with SQLGetData, piece by piece (a long text
// comes in as many pieces as it needs), as UTF-8 bytes (utf8) or UTF-16;
// FALSE with the statement's error.
bool GetWhole(SQLHSTMT stmt, SQLUSMALLINT column, bool utf8, Cell* cell)
{
    cell->text.clear();
    cell->null = false;
    const size_t unit = utf8 ? 1 : sizeof(SQLWCHAR);
    std::string raw;
    for (;;) {
        alignas(SQLWCHAR) char buf[4096];
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, utf8 ? SQL_C_CHAR : SQL_C_WCHAR, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA)
            break;
        if (!Ok(rc))
            return false;
        if (ind == SQL_NULL_DATA) {
            cell->null = true;
            return true;
        }
        // Each piece ends in a terminator the next one does not repeat.
        const size_t room = sizeof buf - unit;
        raw.append(buf, ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > room ? room : static_cast<size_t>(ind));
        if (rc == SQL_SUCCESS)
            break;  // SQL_SUCCESS_WITH_INFO: truncated, more to come
    }
    if (utf8)
        cell->text = std::move(raw);
    else
        AppendUtf8(reinterpret_cast<const SQLWCHAR*>(raw.data()), raw.size() / unit, &cell->text);
    return true;
}

}  // namespace

bool Database::ForEach(const std::string& sql, const std::vector<Value>& params,
                       const std::function<bool(const Row&)>& each, DbError* err)
{
    if (err)
        *err = DbError{};
    SQLHSTMT stmt;
    if (!Prepare(sql, &stmt, err))
        return false;
    Bound bound;
    bool ok = Bind(stmt, params, &bound, err) && Ok(SQLExecute(stmt));
    SQLSMALLINT cols = 0;
    if (ok)
        ok = Ok(SQLNumResultCols(stmt, &cols));
    const size_t n = static_cast<size_t>(std::max<SQLSMALLINT>(cols, 0));
    Row row(n);
    // Rows come into bound buffers, in blocks where the driver allows
    // reading a bound column of a block's row: a value longer than its
    // buffer is read again whole from its row, so that no text is cut. A
    // SQLite file's texts are its own UTF-8 bytes, taken as they are; a
    // server's come as UTF-16.
    SQLUINTEGER extensions = 0;
    SQLGetInfo(m_dbc, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    const bool columns = (extensions & SQL_GD_BOUND) != 0;
    const bool blocks = columns && (extensions & SQL_GD_BLOCK) != 0;
    const bool utf8 = m_utf8;
    const SQLULEN kRows = blocks ? 256 : 1;
    const SQLLEN kBytes = 1024;
    std::unique_ptr<char[]> data(columns ? new char[n * kRows * kBytes] : nullptr);
    std::vector<SQLLEN> ind(n * kRows);
    SQLULEN fetched = 1;
    if (ok && columns) {
        if (blocks)
            ok = Ok(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0)) &&
                 Ok(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
        for (size_t c = 0; c < n && ok; ++c)
            ok = Ok(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), utf8 ? SQL_C_CHAR : SQL_C_WCHAR,
                               &data[c * kRows * kBytes], kBytes, &ind[c * kRows]));
    }
    bool stopped = false;
    while (ok && !stopped) {
        SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        if (!Ok(rc)) {
            ok = false;
            break;
        }
        if (!columns) {
            for (size_t c = 0; c < n && ok; ++c)
                ok = GetWhole(stmt, static_cast<SQLUSMALLINT>(c + 1), utf8, &row[c]);
            if (ok && !each(row))
                stopped = true;
            continue;
        }
        for (SQLULEN r = 0; r < fetched && ok && !stopped; ++r) {
            bool positioned = false;
            for (size_t c = 0; c < n && ok; ++c) {
                Cell& cell = row[c];
                const SQLLEN len = ind[c * kRows + r];
                cell.text.clear();
                cell.null = len == SQL_NULL_DATA;
                if (cell.null)
                    continue;
                if (len == SQL_NO_TOTAL || len >= kBytes) {
                    ok = (positioned || !blocks ||
                          Ok(SQLSetPos(stmt, static_cast<SQLSETPOSIROW>(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) &&
                         GetWhole(stmt, static_cast<SQLUSMALLINT>(c + 1), utf8, &cell);
                    positioned = true;
                    continue;
                }
                const char* value = &data[(c * kRows + r) * kBytes];
                if (utf8)
                    cell.text.assign(value, static_cast<size_t>(len));
                else
                    AppendUtf8(reinterpret_cast<const SQLWCHAR*>(value), static_cast<size_t>(len) / sizeof(SQLWCHAR),
                               &cell.text);
            }
            if (ok && !each(row))
                stopped = true;
        }
    }
    if (!ok)
        Fail(SQL_HANDLE_STMT, stmt, err);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

bool Database::Query(const std::string& sql, const std::vector<Value>& params, std::vector<Row>* rows, DbError* err)
{
    rows->clear();
    return ForEach(sql, params, [&](const Row& r) { rows->push_back(r); return true; }, err);
}

bool Database::Begin(DbError* err)
{
    if (m_dbc == SQL_NULL_HDBC) {
        if (err)
            *err = DbError{DbError::Connect, "", 0, "not connected"};
        return false;
    }
    if (!Ok(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        Fail(SQL_HANDLE_DBC, m_dbc, err);
        return false;
    }
    return true;
}

bool Database::End(bool commit, DbError* err)
{
    if (m_dbc == SQL_NULL_HDBC)
        return false;
    bool ok = true;
    if (commit && !Ok(SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT))) {
        Fail(SQL_HANDLE_DBC, m_dbc, err);
        ok = false;
    }
    if (!commit || !ok)
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return ok && commit;
}

bool Database::Transaction(const std::function<bool(DbError*)>& body, DbError* err)
{
    DbError local;
    DbError* e = err ? err : &local;
    *e = DbError{};
    if (!Begin(e))
        return false;
    bool ok = body(e);
    if (!ok) {
        // The body's error is the one to report; the rollback's own is not.
        End(false, nullptr);
        if (e->kind == DbError::None)
            e->kind = DbError::Other;
        return false;
    }
    return End(true, e);
}

}  // namespace console
