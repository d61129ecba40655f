// The console's property dialogs, one per row kind. Each shows one row in the
// library's controls; OK writes what the user changed in one transaction and
// closes, or keeps the dialog open with the reason when the write fails (the
// row in the database stays as it was); Cancel writes nothing.
#pragma once
#include "afx/win/afxdlg.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdimp.h"
#include "pelc/datetime/pelctimp.h"
#include "pelc/edit/pelccedt.h"
#include "pelc/display/pelcsqlp.h"

#include "consolecontext.h"
#include "consolecontrols.h"
#include "consolemodel.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace console {

// A row's property dialog. It keeps the row as it read it; OK writes only the
// columns whose controls the user changed, and only while the row still
// holds what the dialog read. A stored value a control cannot show is shown
// as no value with a note, and kept unless the user sets one.
class RowDialog : public CDialog {
public:
    RowDialog(UINT nIDTemplate, ConsoleContext& ctx, TableId table, int rowId, CWnd* pParent);

    // The window a script's {name} clicks in this dialog, and whether the
    // click goes to its centre (a button) or its left end (a text); null when
    // the dialog has no such control.
    struct Target {
        HWND hwnd = nullptr;
        bool centre = false;
    };
    virtual Target TargetOf(const std::string& name);
    // The kind of row, for messages ("account").
    virtual const char* Kind() const = 0;
    // FALSE when the row could not be read (the dialog then does not open).
    bool Loaded() const { return m_loaded; }
    const std::string& LoadError() const { return m_loadError; }
    // Every control name a script may click in some dialog.
    static bool IsControlName(const std::string& name);

protected:
    // One thing the user edits: the columns it shows, how it shows them,
    // its state (compared with the state it had when shown), and the values
    // it holds, one per column (FALSE with the reason when it holds none).
    struct Field {
        std::vector<int> columns;
        std::function<void(const Row&)> show;
        std::function<std::string()> state;
        std::function<bool(std::vector<Value>*, std::string*)> read;
        std::string shown;
    };

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;
    // Subclasses the controls and adds the fields.
    virtual void Build() = 0;
    // Named controls: name and identifier.
    virtual std::vector<std::pair<const char*, int>> Names() const = 0;

    std::string Text(int nID) const;
    void ShowError(const std::string& why);
    void Note(const std::string& note) { m_notes.push_back(note); }
    // A text field in an edit or combo box, at most its column's size long;
    // required: an empty one is refused.
    void AddText(int column, int nID, const char* what, bool required);
    // A number of at most nine digits in an edit.
    void AddNumber(int column, int nID, const char* notANumber);
    // A date or time control for a column of "YYYY-MM-DD" or "HH:MM:SS".
    void AddDate(int column, PelcDate& control, const char* what);
    void AddTime(int column, PelcTime& control, const char* what);
    // A radio group for a column of numbers 0..n-1 (or of the labels given).
    void AddChoice(int column, RadioGroup& group, int nID, const char* what,
                   const std::vector<const char*>& labels = {});
    const ColumnInfo& Column(int column) const;
    afx_msg void OnShowSql();
    DECLARE_MESSAGE_MAP()

    PelcSQLPanel m_sql;

    ConsoleContext& m_ctx;
    TableId m_table;
    int m_rowId;
    Row m_read;  // the row as read, updated as it is written
    std::vector<Field> m_fields;
    bool m_loaded = false;
    std::string m_loadError;

private:
    void ShowFields(bool all);
    // The columns changed, FALSE with the reason when a changed control
    // holds no value the column takes.
    bool Changes(std::vector<Change>* changes, std::string* why);
    void OnStale(const std::vector<Change>& changes);
    std::string Described(const std::vector<Change>& changes) const;
    void UpdateSql();

    std::vector<std::string> m_notes;
    std::vector<int> m_touched;  // radio groups the user clicked
};

class AccountDialog : public RowDialog {
public:
    AccountDialog(ConsoleContext& ctx, int rowId, CWnd* pParent);
    const char* Kind() const override { return "account"; }

protected:
    void Build() override;
    std::vector<std::pair<const char*, int>> Names() const override;
    afx_msg void OnNever();
    DECLARE_MESSAGE_MAP()

    PelcComboEdit m_role;
    PelcDate m_expires;
    RangedFieldEdit m_hours{{{0, 23}, {1, 24}}};
    DigitsEdit m_sessions;
};

class JobDialog : public RowDialog {
public:
    JobDialog(ConsoleContext& ctx, int rowId, CWnd* pParent);
    const char* Kind() const override { return "job"; }
    Target TargetOf(const std::string& name) override;

protected:
    void Build() override;
    std::vector<std::pair<const char*, int>> Names() const override;

    PelcComboEdit m_owner;
    PelcDate m_date;
    PelcTime m_time;
    RadioGroup m_priority;
    RangedFieldEdit m_maxTime{{{0, 24}, {0, 59}}};
};

class HistoryDialog : public RowDialog {
public:
    HistoryDialog(ConsoleContext& ctx, int rowId, CWnd* pParent);
    const char* Kind() const override { return "run"; }
    Target TargetOf(const std::string& name) override;

protected:
    void Build() override;
    std::vector<std::pair<const char*, int>> Names() const override;

    RadioGroup m_status;
    DigitsEdit m_seconds;
};

// "2027-01-31" into its parts; FALSE for anything else, a day the month
// does not have included.
bool ParseIsoDate(const std::string& text, int* year, int* month, int* day);
bool ParseIsoTime(const std::string& text, int* hour, int* minute, int* second);

}  // namespace console
