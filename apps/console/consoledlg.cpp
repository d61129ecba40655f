// The console's property dialogs.
#include "consoledlg.h"

#include "console_ids.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

// Accepts exactly ten characters, such as 2024-03-05. The trailing %c makes sscanf answer 4
// instead of 3 when something follows the day. The month is checked before it indexes kDays. The
// three results may already be overwritten when the answer is false, so use them only after true.
bool ParseIsoDate(const std::string& text, int* year, int* month, int* day)
{
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", year, month, day, &tail) != 3 ||
        text[4] != '-' || text[7] != '-' || *month < 1 || *month > 12 || *day < 1)
        return false;
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The leap rule of the Gregorian calendar: 2000 and 2024 have a February 29, 1900 and 2023 do
    // not, so 2023-02-29 is refused with a limit of 28.
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    return *day <= (*month == 2 && !leap ? 28 : kDays[*month - 1]);
}

// Same form as ParseIsoDate: the fixed length and the %c refuse anything after the seconds.
// Seconds end at 59, so a leap second such as 23:59:60 is no time here.
bool ParseIsoTime(const std::string& text, int* hour, int* minute, int* second)
{
    char tail = 0;
    return text.size() == 8 && std::sscanf(text.c_str(), "%2d:%2d:%2d%c", hour, minute, second, &tail) == 3 &&
           text[2] == ':' && text[5] == ':' && *hour >= 0 && *hour <= 23 && *minute >= 0 && *minute <= 59 &&
           *second >= 0 && *second <= 59;
}

namespace {

// The zero padding gives the form ParseIsoDate accepts, so a date that was not altered compares
// equal, as text, to a stored one in that form.
std::string IsoDate(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string IsoTime(int hour, int minute, int second)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

// A number of at most nine digits; FALSE for an empty or longer text.
bool ReadNumber(const std::string& text, int* value)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so atoi cannot overflow. Signs
    // and spaces are refused too, and *value is left alone on failure.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::atoi(text.c_str());
    return true;
}

// A NUL character cannot stand in a window's text: it is shown as the
// symbol for it (the value is not written unless the user edits it).
const char kNulSymbol[] = "\xE2\x90\x80";
std::string Showable(const std::string& text)
{
    std::string shown;
    // The loop runs over the string's full size, so text after a NUL is kept; a NUL between two
    // letters gives five bytes, since the symbol takes three.
    for (char c : text) {
        if (c == '\0')
            shown += kNulSymbol;
        else
            shown += c;
    }
    return shown;
}

// A value for a message: quoted text, null as null, at most 40 characters
// of it (a long one ends in "...").
std::string Quoted(const Cell& c)
{
    if (c.null)
        return "null";
    std::string t = Showable(c.text);
    // n counts characters and at counts bytes. Bytes of the form 10xxxxxx continue a UTF-8
    // character, so the inner loop takes them along and the cut cannot fall inside one: forty
    // two-byte letters end at byte 80.
    size_t n = 0, at = 0;
    while (at < t.size() && n < 40) {
        at += 1;
        while (at < t.size() && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80)
            ++at;
        ++n;
    }
    return "\"" + t.substr(0, at) + (at < t.size() ? "...\"" : "\"");
}

// Turns a value about to be written into the form a row is read in, so that SameCell can compare
// the two: the int 8 becomes the text "8". Null gives a default Cell, whose null flag is already
// true.
Cell CellOf(const Value& v)
{
    if (const int* i = std::get_if<int>(&v))
        return Cell{std::to_string(*i), false};
    if (const std::string* t = std::get_if<std::string>(&v))
        return Cell{*t, false};
    return Cell{};
}

// Two nulls are equal whatever their text holds, while a null and an empty text differ.
bool SameCell(const Cell& a, const Cell& b) { return a.null == b.null && (a.null || a.text == b.text); }

// Dates and times the controls take (a stored value outside them is shown as
// no value and kept).
const COleDateTime kFirstDate(1970, 1, 1, 0, 0, 0);
const COleDateTime kLastDate(2099, 12, 31, 0, 0, 0);

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RowDialog, CDialog)
    ON_BN_CLICKED(IDC_SHOWSQL, &RowDialog::OnShowSql)
END_MESSAGE_MAP()

RowDialog::RowDialog(UINT nIDTemplate, ConsoleContext& ctx, TableId table, int rowId, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_ctx(ctx), m_table(table), m_rowId(rowId)
{
    // The row is read before the window exists. m_read is the baseline from here on: the fields
    // are filled from it, Changes compares with it, and each change carries its old cell to
    // SaveChanges.
    DbError err;
    m_loaded = LoadRow(ctx.db, table, rowId, &m_read, &err);
    m_loadError = err.Message();
}

// One list for all the dialogs, so a name found here may still be unknown to the dialog that is
// open. Case counts: "OK" and "ok" are separate entries. A name added to a Names() or TargetOf has
// to be added here as well.
bool RowDialog::IsControlName(const std::string& name)
{
    static const char* const kNames[] = {"OK",     "CANCEL",  "sql",     "name",     "role",   "expires",
                                         "never",  "hours",   "sessions", "owner",   "command", "date",
                                         "time",   "priority", "maxtime", "low",     "medium", "high",
                                         "seconds", "message", "status",  "ok",      "failed", "cancelled"};
    for (const char* n : kNames)
        if (name == n)
            return true;
    return false;
}

const ColumnInfo& RowDialog::Column(int column) const
{
    // A column number is a position in the table's column list and in m_read alike; at() throws
    // for one out of range.
    return Table(m_table).columns.at(static_cast<size_t>(column));
}

BOOL RowDialog::OnInitDialog()
{
    // The order matters: the base class sets the dialog up, Build attaches the controls and
    // registers the fields, ShowFields fills them and records their starting state, and only then
    // can UpdateSql tell what has changed.
    CDialog::OnInitDialog();
    Build();
    ShowFields(true);
    char title[200];
    // snprintf cuts a long title to fit the buffer. A row of fewer than two columns, as after a
    // failed load, gives an empty name instead of an access out of range.
    std::snprintf(title, sizeof title, "%s %d: %s", Kind(), m_rowId,
                  m_read.size() > 1 && m_table != TableId::History ? Showable(m_read[1].text).c_str() : "");
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    SetWindowText(title);
    // The statement OK runs, below the dialog, shown on request.
    m_sql.SetNumLines(4);
    m_sql.Init(this, TRUE);
    m_sql.SetPanelText("Statement");
    UpdateSql();
    ++m_ctx.log.dialogs;
    Say("dialog %s %d opened", Kind(), m_rowId);
    for (const std::string& note : m_notes)
        Say("note: %s %d: %s", Kind(), m_rowId, note.c_str());
    // Building a radio group hands it the focus: start in the first field.
    GotoDlgCtrl(GetDlgItem(Names().front().second));
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the dialog's
    // default control.
    return FALSE;
}

// With all true every field is filled from m_read. With false, as after a conflicting write, a
// field whose state differs from the one last shown is skipped and keeps its old shown state, so
// it still counts as changed.
void RowDialog::ShowFields(bool all)
{
    m_notes.clear();
    for (Field& f : m_fields) {
        if (!all && f.state() != f.shown)
            continue;  // the user's change stays
        f.show(m_read);
        // The state is taken back from the control, not from the row. Whatever the control made of
        // the value, such as a symbol for a NUL or no date at all, is therefore not mistaken for
        // an edit.
        f.shown = f.state();
    }
    std::string notes;
    for (const std::string& n : m_notes)
        notes += (notes.empty() ? "" : " ") + n;
    // Set even when there are no notes, which clears an earlier message.
    SetDlgItemText(IDC_ERROR, notes.c_str());
}

BOOL RowDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Remembers each radio group that was clicked, once per id, because a click on the button that
    // is already current leaves its number the same. AddChoice's state function looks the id up.
    // The notification goes on to the base class either way.
    if (pelcafx::NotifyHeader(lParam).code == PRBN_CLICKED) {
        const int id = static_cast<int>(pelcafx::NotifyHeader(lParam).idFrom);
        if (std::find(m_touched.begin(), m_touched.end(), id) == m_touched.end())
            m_touched.push_back(id);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Works in two steps: a field whose state is unchanged is not read at all, so a stored value the
// control cannot show is neither refused nor rewritten; then each value is compared with the cell
// as read. It stops at the first field that cannot be read, and *changes may then be partly
// filled.
bool RowDialog::Changes(std::vector<Change>* changes, std::string* why)
{
    changes->clear();
    for (const Field& f : m_fields) {
        if (f.state() == f.shown)
            continue;
        std::vector<Value> values;
        if (!f.read(&values, why))
            return false;
        // A field may cover several columns, its values in the order of its columns. Login hours
        // edited from 8-18 to 8-20 yield one change, for the second column, as 8 equals the cell
        // read.
        for (size_t i = 0; i < f.columns.size() && i < values.size(); ++i) {
            const int col = f.columns[i];
            const Cell& asRead = m_read.at(static_cast<size_t>(col));
            if (!SameCell(CellOf(values[i]), asRead))
                changes->push_back(Change{col, asRead, values[i]});
        }
    }
    return true;
}

std::string RowDialog::Described(const std::vector<Change>& changes) const
{
    std::string text;
    for (const Change& c : changes) {
        if (!text.empty())
            text += ", ";
        text += Column(c.column).name;
        text += " ";
        const Cell v = CellOf(c.value);
        text += v.null ? "null" : Column(c.column).numeric ? v.text : "\"" + Showable(v.text) + "\"";
    }
    return text;
}

// Shows what OK would do without doing it: the reason an entry is refused, a remark that nothing
// changed, or the statement. The first two start with "--" so that the panel holds an SQL comment.
// The params ChangeSql fills are dropped here.
void RowDialog::UpdateSql()
{
    std::vector<Change> changes;
    std::string why;
    std::string sql;
    if (!Changes(&changes, &why)) {
        sql = "-- " + why;
    } else if (changes.empty()) {
        sql = "-- nothing changed: OK writes nothing";
    } else {
        std::vector<Value> params;
        sql = ChangeSql(m_table, changes, m_rowId, &params) +
              "\n-- each ? is bound: the new values, the row's id, then each written column as read";
    }
    m_sql.SetSQLText(sql.c_str());
}

void RowDialog::OnShowSql()
{
    // The statement is worked out before the panel opens, so it matches the fields at that moment.
    const BOOL show = !m_sql.IsShowing();
    if (show)
        UpdateSql();
    m_sql.Show(show);
    SetDlgItemText(IDC_SHOWSQL, show ? "S&QL <<" : "S&QL >>");
    if (show) {
        std::vector<Change> changes;
        std::string why;
        std::vector<Value> params;
        // The string ChangeSql returns is a temporary that lives until the whole call of Say is
        // done, so its c_str() must not be kept beyond it.
        Say("statement of %s %d: %s", Kind(), m_rowId,
            !Changes(&changes, &why) ? why.c_str()
            : changes.empty()        ? "nothing changed"
                                     : ChangeSql(m_table, changes, m_rowId, &params).c_str());
    }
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

// The dialog closes only through CDialog::OnOK, after a save or when there is nothing to write. On
// a refused entry, a failed write or a conflict it returns without that call, and the user's
// entries stay for another try.
void RowDialog::OnOK()
{
    std::vector<Change> changes;
    std::string why;
    if (!Changes(&changes, &why)) {
        ShowError(why);
        return;
    }
    if (changes.empty()) {
        Say("nothing to write: %s %d", Kind(), m_rowId);
        CDialog::OnOK();
        return;
    }
    DbError err;
    switch (SaveChanges(m_ctx.db, m_table, m_rowId, changes, &err)) {
    case SaveResult::Saved:
        // The cells just written go into m_read, which would otherwise still hold the old values
        // after the save.
        for (const Change& c : changes)
            m_read[static_cast<size_t>(c.column)] = CellOf(c.value);
        ++m_ctx.log.saved;
        Say("saved %s %d: %s", Kind(), m_rowId, Described(changes).c_str());
        CDialog::OnOK();
        return;
    case SaveResult::Stale:
        OnStale(changes);
        return;
    case SaveResult::Failed:
        ShowError(err.Message());
        return;
    }
}

// Reached when SaveChanges finds the row no longer as read. Suppose the last login hour was read
// as 18, the user typed 20 and someone else stored 17: the message tells of 17, m_read takes it,
// the field keeps 20, and the next OK replaces 17 with 20.
void RowDialog::OnStale(const std::vector<Change>& changes)
{
    Row now;
    DbError err;
    // On a failed reload m_read keeps the old row. Kind Other is taken to mean that the row is
    // gone; other kinds are shown with their own message.
    if (!LoadRow(m_ctx.db, m_table, m_rowId, &now, &err)) {
        ShowError(err.kind == DbError::Other
                      ? std::string("This ") + Kind() + " was deleted by someone else since you opened it: nothing was written"
                      : err.Message());
        return;
    }
    // What the other writer changed among the columns the user changed.
    std::string theirs;
    for (const Change& c : changes) {
        const size_t col = static_cast<size_t>(c.column);
        if (!SameCell(now[col], m_read[col]))
            theirs += std::string(theirs.empty() ? "" : ", ") + Column(c.column).name + " is now " + Quoted(now[col]);
    }
    // The current row is the one the next OK checks against; the fields the
    // user did not change show its values, the changed ones keep the user's.
    m_read = now;
    // If the other writer stored the very value the user typed, the next Changes finds no
    // difference for that column and leaves it out.
    ShowFields(false);
    const std::string why = std::string("Changed by someone else since you opened it") +
                            (theirs.empty() ? "" : " (" + theirs + ")") +
                            ": nothing was written. The current values are shown with your changes; OK writes "
                            "your changes.";
    // Comes after ShowFields, which sets the same line of text.
    ShowError(why);
}

void RowDialog::OnCancel()
{
    ++m_ctx.log.cancelled;
    Say("cancelled %s %d", Kind(), m_rowId);
    CDialog::OnCancel();
}

// Finds the window behind a control's name and whether it is a button. The names common to the
// dialogs come first, then those of Names(); an unknown name gives a default Target. Derived
// dialogs add the buttons inside their radio groups and fall back to this.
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
            // A class name too long for the buffer is cut to 15 characters, which still cannot
            // equal "Button".
            char cls[16] = {};
            ::GetClassNameA(hwnd, cls, sizeof cls);
            return {hwnd, std::strcmp(cls, "Button") == 0};
        }
    }
    return {};
}

// Registers a field as functions kept in m_fields: show fills the control from a row, state gives
// its content for comparison, read turns it into values. They run long after this call and hold
// the pointer what, not a copy of the text, so pass a literal.
void RowDialog::AddText(int column, int nID, const char* what, bool required)
{
    const ColumnInfo& info = Column(column);
    char cls[16] = {};
    ::GetClassNameA(::GetDlgItem(m_hWnd, nID), cls, sizeof cls);
    // A combo box takes its limit through a message of its own. The limit holds for typing only,
    // so a longer stored text is still shown whole. A size of 0 sets no limit.
    if (info.size > 0)
        SendDlgItemMessage(nID, std::strcmp(cls, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT,
                           static_cast<WPARAM>(info.size), 0);
    Field f;
    f.columns = {column};
    f.show = [this, column, nID, what](const Row& r) {
        const Cell& c = r.at(static_cast<size_t>(column));
        SetDlgItemText(nID, Showable(c.text).c_str());
        if (!c.null && c.text.find('\0') != std::string::npos)
            Note(std::string("The ") + what + " holds a NUL character, shown as " + kNulSymbol +
                 ": it is kept unless you edit the " + what + ".");
    };
    f.state = [this, nID] { return Text(nID); };
    f.read = [this, nID, what, required](std::vector<Value>* v, std::string* why) {
        const std::string text = Text(nID);
        // Only the test ignores spaces; the text is written as typed. A field that is not required
        // may be emptied, which stores an empty text and not null. A null left alone also shows as
        // empty, but stays null because its state did not change.
        if (required && text.find_first_not_of(" ") == std::string::npos) {
            *why = std::string("The ") + what + " may not be empty.";
            return false;
        }
        v->emplace_back(std::in_place_type<std::string>, text);
        return true;
    };
    m_fields.push_back(std::move(f));
}

// The state is the text, but the comparison in Changes is by number: typing 08 over 8 changes the
// state, reads as 8 and writes nothing.
void RowDialog::AddNumber(int column, int nID, const char* notANumber)
{
    Field f;
    f.columns = {column};
    f.show = [this, column, nID](const Row& r) {
        SetDlgItemText(nID, Showable(r.at(static_cast<size_t>(column)).text).c_str());
    };
    f.state = [this, nID] { return Text(nID); };
    f.read = [this, nID, notANumber](std::vector<Value>* v, std::string* why) {
        int n = 0;
        if (!ReadNumber(Text(nID), &n)) {
            *why = notANumber;
            return false;
        }
        v->emplace_back(std::in_place_type<int>, n);
        return true;
    };
    m_fields.push_back(std::move(f));
}

// The functions keep a reference to the control, so it has to live as long as the dialog's fields,
// as a member does. Build attaches it to its window before calling this.
void RowDialog::AddDate(int column, PelcDate& control, const char* what)
{
    control.DateInitByLocale(m_ctx.lcid);
    control.EnableDelimMove(TRUE);
    control.SetRange(kFirstDate, kLastDate);
    control.EnableNoValue(TRUE);
    Field f;
    f.columns = {column};
    f.show = [this, column, &control, what](const Row& r) {
        const Cell& c = r.at(static_cast<size_t>(column));
        int y, m, d;
        // y, m and d are unset until the parse succeeds, so the order of the && matters. A valid
        // date such as 1969-12-31 parses but lies before kFirstDate, and so ends in the note
        // below.
        if (ParseIsoDate(c.text, &y, &m, &d) && control.SetDate(y, m, d))
            return;
        control.ClearDate();
        if (!c.null)
            Note(std::string("The ") + what + " holds " + Quoted(c) +
                 ", which is no date the control shows: it is kept unless you set one.");
    };
    // No value gives an empty text. A stored value the control could not show therefore starts as
    // empty and counts as unchanged until a date is set.
    f.state = [&control] {
        return control.HasValue() ? IsoDate(control.GetYear(), control.GetMonth(), control.GetDay()) : std::string();
    };
    f.read = [&control, what](std::vector<Value>* v, std::string* why) {
        // Reached only when the state changed, so it refuses a date the user removed, not one that
        // was missing from the start.
        if (!control.HasValue()) {
            *why = std::string("The ") + what + " needs a date.";
            return false;
        }
        v->emplace_back(std::in_place_type<std::string>, IsoDate(control.GetYear(), control.GetMonth(), control.GetDay()));
        return true;
    };
    m_fields.push_back(std::move(f));
}

void RowDialog::AddTime(int column, PelcTime& control, const char* what)
{
    control.TimeInitByLocale(m_ctx.lcid);
    control.EnableDelimMove(TRUE);
    // Both ends lie on the same day, so the range spans the whole of one day by time alone.
    control.SetRange(COleDateTime(1970, 1, 1, 0, 0, 0), COleDateTime(1970, 1, 1, 23, 59, 59));
    control.EnableNoValue(TRUE);
    Field f;
    f.columns = {column};
    f.show = [this, column, &control, what](const Row& r) {
        const Cell& c = r.at(static_cast<size_t>(column));
        int h, m, s;
        if (ParseIsoTime(c.text, &h, &m, &s) && control.SetTime(h, m, s))
            return;
        control.ClearTime();
        if (!c.null)
            Note(std::string("The ") + what + " holds " + Quoted(c) +
                 ", which is no time the control shows: it is kept unless you set one.");
    };
    f.state = [&control] {
        return control.HasValue() ? IsoTime(control.GetHour(), control.GetMinute(), control.GetSecond())
                                  : std::string();
    };
    f.read = [&control, what](std::vector<Value>* v, std::string* why) {
        if (!control.HasValue()) {
            *why = std::string("The ") + what + " needs a time.";
            return false;
        }
        v->emplace_back(std::in_place_type<std::string>,
                        IsoTime(control.GetHour(), control.GetMinute(), control.GetSecond()));
        return true;
    };
    m_fields.push_back(std::move(f));
}

// Without labels the stored value is the button's number, counted from 0; with labels it is the
// label's text, and there must be one for each button. The functions hold a copy of the vector,
// since the caller's may be a temporary.
void RowDialog::AddChoice(int column, RadioGroup& group, int nID, const char* what,
                          const std::vector<const char*>& labels)
{
    group.SubclassDlgItem(nID, this);
    group.InitParseText();
    Field f;
    f.columns = {column};
    f.show = [this, column, &group, what, labels](const Row& r) {
        const Cell& c = r.at(static_cast<size_t>(column));
        // When no button matches, the current button is left as it is and only a note tells of the
        // stored value.
        for (UINT k = 0; k < group.NumButtons(); ++k) {
            const bool match = labels.empty() ? c.text == std::to_string(k) : c.text == labels[k];
            if (!c.null && match) {
                group.SetCurrentButton(k);
                return;
            }
        }
        Note(std::string("The ") + what + " holds " + Quoted(c) +
             ", which is none of the buttons: it is kept unless you click one.");
    };
    // Suppose 7 is stored and button 0 is current: the state shown is "0". Clicking button 0 makes
    // it "0 clicked", which differs, so 0 is written. Had 0 been stored, Changes would drop it as
    // equal to the cell read.
    f.state = [this, &group, nID] {
        const bool touched = std::find(m_touched.begin(), m_touched.end(), nID) != m_touched.end();
        return std::to_string(group.GetCurrentButton()) + (touched ? " clicked" : "");
    };
    f.read = [&group, labels](std::vector<Value>* v, std::string*) {
        const UINT k = group.GetCurrentButton();
        if (labels.empty())
            v->emplace_back(std::in_place_type<int>, static_cast<int>(k));
        else
            v->emplace_back(std::in_place_type<std::string>, labels.at(k));
        return true;
    };
    m_fields.push_back(std::move(f));
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AccountDialog, RowDialog)
    ON_BN_CLICKED(IDC_NEVER, &AccountDialog::OnNever)
END_MESSAGE_MAP()

AccountDialog::AccountDialog(ConsoleContext& ctx, int rowId, CWnd* pParent)
    : RowDialog(IDD_ACCOUNT, ctx, TableId::Accounts, rowId, pParent)
{
}

// The first entry gets the focus when the dialog opens, so the list may not be empty.
std::vector<std::pair<const char*, int>> AccountDialog::Names() const
{
    return {{"name", IDC_NAME},   {"role", IDC_ROLE},         {"expires", IDC_EXPIRES},
            {"never", IDC_NEVER}, {"hours", IDC_HOURS},       {"sessions", IDC_SESSIONS}};
}

void AccountDialog::Build()
{
    for (int i = 0; RoleName(i) != nullptr; ++i)
        SendDlgItemMessage(IDC_ROLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RoleName(i)));
    m_role.SubclassComboBoxItem(IDC_ROLE, this);
    // The numbers are column positions in the accounts table, and must follow its column order.
    AddText(1, IDC_NAME, "name", true);
    AddText(2, IDC_ROLE, "role", true);

    // The expiry: a date, or none (never) with the box checked.
    m_expires.SubclassDlgItem(IDC_EXPIRES, this);
    AddDate(3, m_expires, "expiry date");
    // AddDate has just added this field, and its three functions are wrapped below. The reference
    // is used only before the next push_back, which may move the elements.
    Field& expires = m_fields.back();
    // The capture copies the old function before the new one replaces it; calling expires.show
    // from inside would call itself without end. For a null the box is checked, the date disabled,
    // and the old function clears the date without a note.
    expires.show = [this, show = expires.show](const Row& r) {
        const bool never = r[3].null;
        ::CheckDlgButton(m_hWnd, IDC_NEVER, never ? BST_CHECKED : BST_UNCHECKED);
        m_expires.EnableWindow(!never);
        show(r);
    };
    // "never" is neither a date nor the empty text, so checking the box always counts as a change
    // from a date. Unchecking it with no date set gives the empty state, which the wrapped read
    // refuses.
    expires.state = [this, state = expires.state] {
        return ::IsDlgButtonChecked(m_hWnd, IDC_NEVER) == BST_CHECKED ? std::string("never") : state();
    };
    expires.read = [this, read = expires.read](std::vector<Value>* v, std::string* why) {
        if (::IsDlgButtonChecked(m_hWnd, IDC_NEVER) == BST_CHECKED) {
            v->emplace_back(std::in_place_type<Null>);
            return true;
        }
        return read(v, why);
    };

    // The login hours: "from-to" in one field edit.
    m_hours.SubclassDlgItem(IDC_HOURS, this);
    m_hours.SetDelim("-");
    Field hours;
    // The order of the columns is the order in which read adds its values: from, then to.
    hours.columns = {4, 5};
    hours.show = [this](const Row& r) { m_hours.SetWindowText((r[4].text + "-" + r[5].text).c_str()); };
    hours.state = [this] { return Text(IDC_HOURS); };
    hours.read = [this](std::vector<Value>* v, std::string* why) {
        int ok1 = 0, ok2 = 0;
        const int from = m_hours.GetInt(0, &ok1), to = m_hours.GetInt(1, &ok2);
        if (m_hours.NumFields() != 2 || !ok1 || !ok2) {
            *why = "The login hours are two hours, from and to, such as 8-18.";
            return false;
        }
        v->emplace_back(std::in_place_type<int>, from);
        v->emplace_back(std::in_place_type<int>, to);
        return true;
    };
    m_fields.push_back(std::move(hours));

    m_sessions.SubclassDlgItem(IDC_SESSIONS, this);
    AddNumber(6, IDC_SESSIONS, "The number of sessions is a number.");
}

// The date is disabled but not cleared, so unchecking the box brings it back.
void AccountDialog::OnNever() { m_expires.EnableWindow(::IsDlgButtonChecked(m_hWnd, IDC_NEVER) != BST_CHECKED); }

// ---------------------------------------------------------------------------

JobDialog::JobDialog(ConsoleContext& ctx, int rowId, CWnd* pParent)
    : RowDialog(IDD_JOB, ctx, TableId::Jobs, rowId, pParent)
{
}

std::vector<std::pair<const char*, int>> JobDialog::Names() const
{
    return {{"name", IDC_NAME},      {"owner", IDC_OWNER},       {"command", IDC_COMMAND}, {"date", IDC_STARTDATE},
            {"time", IDC_STARTTIME}, {"priority", IDC_PRIORITY}, {"maxtime", IDC_MAXTIME}};
}

RowDialog::Target JobDialog::TargetOf(const std::string& name)
{
    // The order is that of the buttons in the group, and so of the stored numbers: "medium" is
    // button 1.
    const char* buttons[] = {"low", "medium", "high"};
    for (UINT k = 0; k < 3; ++k)
        if (name == buttons[k])
            return {m_priority.Button(k), true};
    return RowDialog::TargetOf(name);
}

void JobDialog::Build()
{
    // The owners offered are the accounts; another name may still be typed.
    std::vector<Row> owners;
    DbError err;
    // If the query fails the list stays empty and the dialog still opens, as the owner can be
    // typed.
    if (m_ctx.db.Query("SELECT name FROM accounts ORDER BY name LIMIT 500", {}, &owners, &err))
        for (const Row& r : owners)
            SendDlgItemMessage(IDC_OWNER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Showable(r[0].text).c_str()));
    m_owner.SubclassComboBoxItem(IDC_OWNER, this);
    AddText(1, IDC_NAME, "name", true);
    AddText(2, IDC_OWNER, "owner", true);
    AddText(3, IDC_COMMAND, "command", false);
    m_date.SubclassDlgItem(IDC_STARTDATE, this);
    AddDate(4, m_date, "start date");
    m_time.SubclassDlgItem(IDC_STARTTIME, this);
    AddTime(5, m_time, "start time");
    // No labels are given, so the priority is stored as the number of its button.
    AddChoice(6, m_priority, IDC_PRIORITY, "priority");

    // The longest run: "h:mm" in one field edit, minutes in the database.
    m_maxTime.SubclassDlgItem(IDC_MAXTIME, this);
    m_maxTime.SetDelim(":");
    Field maxTime;
    maxTime.columns = {7};
    maxTime.show = [this](const Row& r) {
        // 90 minutes show as 1:30 and 5 as 0:05. A stored text that is not a number is shown as it
        // stands; text is filled only when ReadNumber succeeds, which is why the same test picks
        // between the two.
        int minutes = 0;
        char text[32];
        if (ReadNumber(r[7].text, &minutes))
            std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
        m_maxTime.SetWindowText(ReadNumber(r[7].text, &minutes) ? text : r[7].text.c_str());
    };
    maxTime.state = [this] { return Text(IDC_MAXTIME); };
    maxTime.read = [this](std::vector<Value>* v, std::string* why) {
        int ok1 = 0, ok2 = 0;
        const int hours = m_maxTime.GetInt(0, &ok1), minutes = m_maxTime.GetInt(1, &ok2);
        if (m_maxTime.NumFields() != 2 || !ok1 || !ok2) {
            *why = "The longest run is hours and minutes, such as 1:30.";
            return false;
        }
        // The reverse of show: 1:30 gives 90. An entry that comes to the minutes already stored is
        // dropped by Changes.
        v->emplace_back(std::in_place_type<int>, hours * 60 + minutes);
        return true;
    };
    m_fields.push_back(std::move(maxTime));
}

// ---------------------------------------------------------------------------

HistoryDialog::HistoryDialog(ConsoleContext& ctx, int rowId, CWnd* pParent)
    : RowDialog(IDD_HISTORY, ctx, TableId::History, rowId, pParent)
{
}

std::vector<std::pair<const char*, int>> HistoryDialog::Names() const
{
    return {{"seconds", IDC_SECONDS}, {"message", IDC_MESSAGE}, {"status", IDC_STATUS}};
}

// The same names serve as control names and as the stored status texts, so their order must match
// the buttons in the group.
RowDialog::Target HistoryDialog::TargetOf(const std::string& name)
{
    for (UINT k = 0; k < 3; ++k)
        if (name == kStatusNames[k])
            return {m_status.Button(k), true};
    return RowDialog::TargetOf(name);
}

void HistoryDialog::Build()
{
    // Needs a row that was loaded: cells 1 to 3 are taken without a range check. The line only
    // tells which run this is; no field is registered for it, so those columns are not written.
    const std::string run = "Job " + m_read[1].text + ", started " + m_read[2].text + " " + m_read[3].text;
    SetDlgItemText(IDC_RUN, Showable(run).c_str());
    AddChoice(4, m_status, IDC_STATUS, "status", {kStatusNames[0], kStatusNames[1], kStatusNames[2]});
    m_seconds.SubclassDlgItem(IDC_SECONDS, this);
    AddNumber(5, IDC_SECONDS, "The duration is a number of seconds.");
    AddText(6, IDC_MESSAGE, "message", false);
}

}  // namespace console
