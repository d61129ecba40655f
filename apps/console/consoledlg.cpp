// The console's property dialogs.
#include "consoledlg.h"

#include "console_ids.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {
bool g_quiet = false;
}  // namespace

void SetQuiet(bool quiet) { g_quiet = quiet; }

void Say(const char* format, ...)
{
    if (g_quiet)
        return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void RangedFieldEdit::GetRange(int nField, int* pMin, int* pMax) const
{
    if (nField >= 0 && static_cast<size_t>(nField) < m_ranges.size()) {
        *pMin = m_ranges[static_cast<size_t>(nField)].min;
        *pMax = m_ranges[static_cast<size_t>(nField)].max;
    } else {
        PelcFieldEdit::GetRange(nField, pMin, pMax);
    }
}

BOOL DigitsEdit::IsValid() const
{
    CString text;
    GetWindowText(text);
    if (text.GetLength() > 9)
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    return TRUE;
}

bool ParseIsoDate(const std::string& text, int* year, int* month, int* day)
{
    char tail = 0;
    return text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%c", year, month, day, &tail) == 3 &&
           *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31;
}

bool ParseIsoTime(const std::string& text, int* hour, int* minute, int* second)
{
    char tail = 0;
    return text.size() == 8 && std::sscanf(text.c_str(), "%2d:%2d:%2d%c", hour, minute, second, &tail) == 3 &&
           *hour >= 0 && *hour <= 23 && *minute >= 0 && *minute <= 59 && *second >= 0 && *second <= 59;
}

namespace {

std::string IsoDate(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// A number of at most nine digits; FALSE for an empty or longer text.
bool ReadNumber(const std::string& text, int* value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::atoi(text.c_str());
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RowDialog, CDialog)
    ON_BN_CLICKED(IDC_SHOWSQL, &RowDialog::OnShowSql)
END_MESSAGE_MAP()

BOOL RowDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill();
    // The statement OK runs, below the dialog, shown on request.
    m_sql.SetNumLines(4);
    m_sql.Init(this, TRUE);
    m_sql.SetPanelText("Statement");
    char tail[96];
    std::snprintf(tail, sizeof tail, "\n-- each ? is a value bound from the fields; the last is row %d", m_rowId);
    m_sql.SetSQLText((std::string(SaveSql()) + tail).c_str());
    ++m_ctx.log.dialogs;
    Say("dialog %s %d opened", Kind(), m_rowId);
    // Building a radio group hands it the focus: start in the first field.
    GotoDlgCtrl(GetDlgItem(Names().front().second));
    return FALSE;
}

void RowDialog::OnShowSql()
{
    const BOOL show = !m_sql.IsShowing();
    m_sql.Show(show);
    SetDlgItemText(IDC_SHOWSQL, show ? "S&QL <<" : "S&QL >>");
    if (show)
        Say("statement of %s %d: %s", Kind(), m_rowId, SaveSql());
}

std::string RowDialog::Text(int nID) const
{
    CString text;
    GetDlgItemText(nID, text);
    return static_cast<const char*>(text);
}

void RowDialog::ShowError(const std::string& why)
{
    SetDlgItemText(IDC_ERROR, why.c_str());
    ++m_ctx.log.refused;
    Say("refused: %s %d: %s", Kind(), m_rowId, why.c_str());
}

void RowDialog::OnOK()
{
    std::string why;
    if (!Write(&why)) {
        ShowError(why);
        return;
    }
    ++m_ctx.log.saved;
    CDialog::OnOK();
}

void RowDialog::OnCancel()
{
    ++m_ctx.log.cancelled;
    Say("cancelled %s %d", Kind(), m_rowId);
    CDialog::OnCancel();
}

RowDialog::Target RowDialog::TargetOf(const std::string& name)
{
    if (name == "OK" || name == "CANCEL")
        return {::GetDlgItem(m_hWnd, name == "OK" ? IDOK : IDCANCEL), true};
    if (name == "sql")
        return {::GetDlgItem(m_hWnd, IDC_SHOWSQL), true};
    for (const auto& [n, id] : Names()) {
        if (name == n) {
            HWND hwnd = ::GetDlgItem(m_hWnd, id);
            // A date or time control: its editor, at the first field.
            if (HWND edit = ::GetDlgItem(hwnd, PELC_IDC_DATEEDIT))
                hwnd = edit;
            else if (HWND tedit = ::GetDlgItem(hwnd, PELC_IDC_TIMEEDIT))
                hwnd = tedit;
            char cls[16] = {};
            ::GetClassNameA(hwnd, cls, sizeof cls);
            return {hwnd, std::strcmp(cls, "Button") == 0};
        }
    }
    return {};
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AccountDialog, RowDialog)
    ON_BN_CLICKED(IDC_NEVER, &AccountDialog::OnNever)
END_MESSAGE_MAP()

AccountDialog::AccountDialog(ConsoleContext& ctx, int rowId, CWnd* pParent)
    : RowDialog(IDD_ACCOUNT, ctx, rowId, pParent)
{
    DbError err;
    m_loaded = LoadAccount(ctx.db, rowId, &m_row, &err);
    m_loadError = err.Message();
}

std::vector<std::pair<const char*, int>> AccountDialog::Names() const
{
    return {{"name", IDC_NAME},   {"role", IDC_ROLE},         {"expires", IDC_EXPIRES},
            {"never", IDC_NEVER}, {"hours", IDC_HOURS},       {"sessions", IDC_SESSIONS}};
}

void AccountDialog::Fill()
{
    char title[160];
    std::snprintf(title, sizeof title, "Account %d: %s", m_row.id, m_row.name.c_str());
    SetWindowText(title);
    SetDlgItemText(IDC_NAME, m_row.name.c_str());
    for (int i = 0; RoleName(i) != nullptr; ++i)
        SendDlgItemMessage(IDC_ROLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RoleName(i)));
    SetDlgItemText(IDC_ROLE, m_row.role.c_str());
    m_role.SubclassComboBoxItem(IDC_ROLE, this);

    m_expires.SubclassDlgItem(IDC_EXPIRES, this);
    m_expires.DateInitByLocale(m_ctx.lcid);
    int y, m, d;
    if (ParseIsoDate(m_row.expires, &y, &m, &d))
        m_expires.SetDate(y, m, d);
    ::CheckDlgButton(m_hWnd, IDC_NEVER, m_row.expires.empty() ? BST_CHECKED : BST_UNCHECKED);
    m_expires.EnableWindow(!m_row.expires.empty());

    m_hours.SubclassDlgItem(IDC_HOURS, this);
    m_hours.SetDelim("-");
    char hours[32];
    std::snprintf(hours, sizeof hours, "%d-%d", m_row.loginFrom, m_row.loginTo);
    m_hours.SetWindowText(hours);

    m_sessions.SubclassDlgItem(IDC_SESSIONS, this);
    SetDlgItemInt(IDC_SESSIONS, static_cast<UINT>(m_row.maxSessions), FALSE);
}

void AccountDialog::OnNever() { m_expires.EnableWindow(::IsDlgButtonChecked(m_hWnd, IDC_NEVER) != BST_CHECKED); }

bool AccountDialog::Write(std::string* why)
{
    Account a = m_row;
    a.name = Text(IDC_NAME);
    a.role = Text(IDC_ROLE);
    if (::IsDlgButtonChecked(m_hWnd, IDC_NEVER) == BST_CHECKED)
        a.expires.clear();
    else
        a.expires = IsoDate(m_expires.GetYear(), m_expires.GetMonth(), m_expires.GetDay());
    int ok1 = 0, ok2 = 0;
    a.loginFrom = m_hours.GetInt(0, &ok1);
    a.loginTo = m_hours.GetInt(1, &ok2);
    if (m_hours.NumFields() != 2 || !ok1 || !ok2) {
        *why = "The login hours are two hours, from and to, such as 8-18";
        return false;
    }
    if (!ReadNumber(Text(IDC_SESSIONS), &a.maxSessions)) {
        *why = "The number of sessions is a number";
        return false;
    }
    DbError err;
    if (!SaveAccount(m_ctx.db, a, &err)) {
        *why = err.Message();
        return false;
    }
    m_row = a;
    Say("saved account %d: name \"%s\", role %s, expires %s, hours %d-%d, sessions %d", a.id, a.name.c_str(),
        a.role.c_str(), a.expires.empty() ? "never" : a.expires.c_str(), a.loginFrom, a.loginTo, a.maxSessions);
    return true;
}

// ---------------------------------------------------------------------------

JobDialog::JobDialog(ConsoleContext& ctx, int rowId, CWnd* pParent) : RowDialog(IDD_JOB, ctx, rowId, pParent)
{
    DbError err;
    m_loaded = LoadJob(ctx.db, rowId, &m_row, &err);
    m_loadError = err.Message();
}

std::vector<std::pair<const char*, int>> JobDialog::Names() const
{
    return {{"name", IDC_NAME},      {"owner", IDC_OWNER},       {"command", IDC_COMMAND}, {"date", IDC_STARTDATE},
            {"time", IDC_STARTTIME}, {"priority", IDC_PRIORITY}, {"maxtime", IDC_MAXTIME}};
}

RowDialog::Target JobDialog::TargetOf(const std::string& name)
{
    const char* buttons[] = {"low", "medium", "high"};
    for (UINT k = 0; k < 3; ++k)
        if (name == buttons[k])
            return {m_priority.Button(k), true};
    return RowDialog::TargetOf(name);
}

void JobDialog::Fill()
{
    char title[160];
    std::snprintf(title, sizeof title, "Job %d: %s", m_row.id, m_row.name.c_str());
    SetWindowText(title);
    SetDlgItemText(IDC_NAME, m_row.name.c_str());
    SetDlgItemText(IDC_COMMAND, m_row.command.c_str());
    // The owners offered are the accounts; another name may still be typed.
    std::vector<Row> owners;
    DbError err;
    if (m_ctx.db.Query("SELECT name FROM accounts ORDER BY name LIMIT 500", {}, &owners, &err))
        for (const Row& r : owners)
            SendDlgItemMessage(IDC_OWNER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r[0].text.c_str()));
    SetDlgItemText(IDC_OWNER, m_row.owner.c_str());
    m_owner.SubclassComboBoxItem(IDC_OWNER, this);

    m_date.SubclassDlgItem(IDC_STARTDATE, this);
    m_date.DateInitByLocale(m_ctx.lcid);
    int y, mo, d;
    if (ParseIsoDate(m_row.startDate, &y, &mo, &d))
        m_date.SetDate(y, mo, d);
    m_time.SubclassDlgItem(IDC_STARTTIME, this);
    m_time.TimeInitByLocale(m_ctx.lcid);
    int h, mi, s;
    if (ParseIsoTime(m_row.startTime, &h, &mi, &s))
        m_time.SetTime(h, mi, s);

    m_priority.SubclassDlgItem(IDC_PRIORITY, this);
    m_priority.InitParseText();
    if (m_row.priority >= 0 && m_row.priority <= 2)
        m_priority.SetCurrentButton(static_cast<UINT>(m_row.priority));

    m_maxTime.SubclassDlgItem(IDC_MAXTIME, this);
    m_maxTime.SetDelim(":");
    char maxTime[32];
    std::snprintf(maxTime, sizeof maxTime, "%d:%02d", m_row.maxMinutes / 60, m_row.maxMinutes % 60);
    m_maxTime.SetWindowText(maxTime);
}

bool JobDialog::Write(std::string* why)
{
    Job j = m_row;
    j.name = Text(IDC_NAME);
    j.owner = Text(IDC_OWNER);
    j.command = Text(IDC_COMMAND);
    j.startDate = IsoDate(m_date.GetYear(), m_date.GetMonth(), m_date.GetDay());
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", m_time.GetHour(), m_time.GetMinute(), m_time.GetSecond());
    j.startTime = time;
    j.priority = static_cast<int>(m_priority.GetCurrentButton());
    int ok1 = 0, ok2 = 0;
    const int hours = m_maxTime.GetInt(0, &ok1);
    const int minutes = m_maxTime.GetInt(1, &ok2);
    if (m_maxTime.NumFields() != 2 || !ok1 || !ok2) {
        *why = "The longest run is hours and minutes, such as 1:30";
        return false;
    }
    j.maxMinutes = hours * 60 + minutes;
    DbError err;
    if (!SaveJob(m_ctx.db, j, &err)) {
        *why = err.Message();
        return false;
    }
    m_row = j;
    Say("saved job %d: name \"%s\", owner \"%s\", starts %s %s, priority %d, longest run %d min", j.id,
        j.name.c_str(), j.owner.c_str(), j.startDate.c_str(), j.startTime.c_str(), j.priority, j.maxMinutes);
    return true;
}

// ---------------------------------------------------------------------------

HistoryDialog::HistoryDialog(ConsoleContext& ctx, int rowId, CWnd* pParent)
    : RowDialog(IDD_HISTORY, ctx, rowId, pParent)
{
    DbError err;
    m_loaded = LoadHistory(ctx.db, rowId, &m_row, &err);
    m_loadError = err.Message();
}

std::vector<std::pair<const char*, int>> HistoryDialog::Names() const
{
    return {{"seconds", IDC_SECONDS}, {"message", IDC_MESSAGE}, {"status", IDC_STATUS}};
}

RowDialog::Target HistoryDialog::TargetOf(const std::string& name)
{
    for (UINT k = 0; k < 3; ++k)
        if (name == kStatusNames[k])
            return {m_status.Button(k), true};
    return RowDialog::TargetOf(name);
}

void HistoryDialog::Fill()
{
    char title[64];
    std::snprintf(title, sizeof title, "Run %d", m_row.id);
    SetWindowText(title);
    char run[160];
    std::snprintf(run, sizeof run, "Job %d, started %s %s", m_row.jobId, m_row.runDate.c_str(),
                  m_row.runTime.c_str());
    SetDlgItemText(IDC_RUN, run);
    m_status.SubclassDlgItem(IDC_STATUS, this);
    m_status.InitParseText();
    for (UINT k = 0; k < 3; ++k)
        if (m_row.status == kStatusNames[k])
            m_status.SetCurrentButton(k);
    m_seconds.SubclassDlgItem(IDC_SECONDS, this);
    SetDlgItemInt(IDC_SECONDS, static_cast<UINT>(m_row.seconds), FALSE);
    SetDlgItemText(IDC_MESSAGE, m_row.message.c_str());
}

bool HistoryDialog::Write(std::string* why)
{
    HistoryEntry h = m_row;
    const UINT k = m_status.GetCurrentButton();
    h.status = k < 3 ? kStatusNames[k] : "ok";
    if (!ReadNumber(Text(IDC_SECONDS), &h.seconds)) {
        *why = "The duration is a number of seconds";
        return false;
    }
    h.message = Text(IDC_MESSAGE);
    DbError err;
    if (!SaveHistory(m_ctx.db, h, &err)) {
        *why = err.Message();
        return false;
    }
    m_row = h;
    Say("saved run %d: status %s, %d seconds, message \"%s\"", h.id, h.status.c_str(), h.seconds, h.message.c_str());
    return true;
}

}  // namespace console
