// The console's property dialogs, one per row kind. Each shows one row in the
// library's controls; OK writes the whole row in one transaction and closes,
// or keeps the dialog open with the reason when the write fails (the row in
// the database stays as it was); Cancel writes nothing.
#pragma once
#include "afx/win/afxdlg.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdimp.h"
#include "pelc/datetime/pelctimp.h"
#include "pelc/edit/pelccedt.h"
#include "pelc/edit/pelcedtf.h"
#include "pelc/edit/pelcedtv.h"
#include "pelc/edit/pelcrbtn.h"
#include "pelc/display/pelcsqlp.h"

#include "consolemodel.h"

#include <string>
#include <utility>
#include <vector>

namespace console {

// What a run did, for its closing line.
struct RunLog {
    int views = 0;
    int dialogs = 0;
    int saved = 0;
    int cancelled = 0;
    int refused = 0;
    int shots = 0;
    int errors = 0;
};

// Shared by the frame and its dialogs.
struct ConsoleContext {
    Database db;
    bool dbReady = false;
    std::string lang = "AMERICAN_AMERICA.UTF8";
    LCID lcid = 0x0409;
    RunLog log;
    // The key under HKEY_CURRENT_USER that holds the console's settings (the
    // places of its bars).
    std::string settingsKey = "Software\\PELC\\Console";
    // Where exports are written.
    std::string exportDir = ".";
};

// A line on standard output, written at once (scripts and tests read it);
// nothing while quiet (a benchmark that writes its own results there).
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetQuiet(bool quiet);

struct FieldRange {
    int min;
    int max;
};

// A field edit whose fields have fixed ranges; only digits may be typed.
class RangedFieldEdit : public PelcFieldEdit {
public:
    explicit RangedFieldEdit(std::vector<FieldRange> ranges) : m_ranges(std::move(ranges)) {}
    BOOL IsWordChar(UINT nChar) const override { return nChar >= '0' && nChar <= '9'; }
    void InvalidChar() const override { ::MessageBeep(MB_ICONHAND); }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override;

private:
    std::vector<FieldRange> m_ranges;
};

// Valid while it holds digits only (at most nine, so that the number fits).
class DigitsEdit : public PelcValidEdit {
public:
    BOOL IsValid() const override;
};

// A radio group whose buttons a script can find: button k is child k + 1.
class RadioGroup : public PelcRadioButtons {
public:
    HWND Button(UINT k) const { return ::GetDlgItem(m_hWnd, static_cast<int>(k) + 1); }
};

class RowDialog : public CDialog {
public:
    RowDialog(UINT nIDTemplate, ConsoleContext& ctx, int rowId, CWnd* pParent)
        : CDialog(nIDTemplate, pParent), m_ctx(ctx), m_rowId(rowId)
    {
    }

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

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Reads the controls into a row and writes it; FALSE with the reason.
    virtual bool Write(std::string* why) = 0;
    virtual void Fill() = 0;
    // Named controls: name and identifier.
    virtual std::vector<std::pair<const char*, int>> Names() const = 0;

    std::string Text(int nID) const;
    void ShowError(const std::string& why);
    // The statement OK runs, with "?" for each bound value.
    virtual const char* SaveSql() const = 0;
    afx_msg void OnShowSql();
    DECLARE_MESSAGE_MAP()

    PelcSQLPanel m_sql;

    ConsoleContext& m_ctx;
    int m_rowId;
    bool m_loaded = false;
    std::string m_loadError;
};

class AccountDialog : public RowDialog {
public:
    AccountDialog(ConsoleContext& ctx, int rowId, CWnd* pParent);
    const char* Kind() const override { return "account"; }

protected:
    const char* SaveSql() const override { return kSaveAccountSql; }

public:

protected:
    bool Write(std::string* why) override;
    void Fill() override;
    std::vector<std::pair<const char*, int>> Names() const override;
    afx_msg void OnNever();
    DECLARE_MESSAGE_MAP()

    Account m_row;
    PelcComboEdit m_role;
    PelcDate m_expires;
    RangedFieldEdit m_hours{{{0, 23}, {1, 24}}};
    DigitsEdit m_sessions;
};

class JobDialog : public RowDialog {
public:
    JobDialog(ConsoleContext& ctx, int rowId, CWnd* pParent);
    const char* Kind() const override { return "job"; }

protected:
    const char* SaveSql() const override { return kSaveJobSql; }

public:
    Target TargetOf(const std::string& name) override;

protected:
    bool Write(std::string* why) override;
    void Fill() override;
    std::vector<std::pair<const char*, int>> Names() const override;

    Job m_row;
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

protected:
    const char* SaveSql() const override { return kSaveHistorySql; }

public:
    Target TargetOf(const std::string& name) override;

protected:
    bool Write(std::string* why) override;
    void Fill() override;
    std::vector<std::pair<const char*, int>> Names() const override;

    HistoryEntry m_row;
    RadioGroup m_status;
    DigitsEdit m_seconds;
};

// "2027-01-31" into its parts; FALSE for anything else.
bool ParseIsoDate(const std::string& text, int* year, int* month, int* day);
bool ParseIsoTime(const std::string& text, int* hour, int* minute, int* second);

}  // namespace console
