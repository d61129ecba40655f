// The gallery: a dialog with a date and a time control set up from a database
// language setting, a second page with the edit and choice controls, an
// optional scripted input, the values and notifications the controls report,
// and screenshots of both pages. With a person's X display the dialogs stay
// open until the first is closed; on the project's own headless display the
// gallery exits after the script.
//
//   gallery.exe [--lang SETTING] [--page date|edit|tools|toolbars] [--extras] [--keys SCRIPT] [--out DIR] [--stay | --exit]
//
// SETTING is a database language setting (default AMERICAN_AMERICA.UTF8).
// --extras switches on the date and time controls' additions (page_extras.h)
// and, after the script, empties the date and steps the time to its limit.
// --page edit opens the edit page before the script runs (the first page is
// always there). SCRIPT is typed key by key: characters as they are, {L} {R}
// {U} {D} the arrows, {TAB} {BS} {DEL} {HOME} {END} {ENTER} {ESC} those keys;
// a name in braces clicks: {DATE} and {TIME} the first field of that control,
// {PAGE} the "Edit controls..." button, and on the edit page {FIELDS},
// {SIGNED} the first field of a field edit, {SPINUP} {SPINDN} a half of the
// spin of the field edit with the focus, {DIGITS} the digits edit, {LOW}
// {MEDIUM} {HIGH} a priority button, {COMBO} the combo's edit, {READONLY}
// the check box. {DISPLAY} opens the display page; on it {MENU} right-clicks
// the box (the keys after it, up to {ENTER} or {ESC}, go to the open menu)
// and {SQL} clicks the button of the SQL panel (see page_display.h).
// --page toolbars opens the toolbars page in place of the dialogs; its script
// is described in page_toolbars.h. --page tools opens the tool palette page in
// the same way; its script is described in page_tools.h.
#include <pelc.h>

#include "afx/win/afxpng.h"
#include "gallery_ids.h"
#include "page_display.h"
#include "page_extras.h"
#include "page_toolbars.h"
#include "page_tools.h"
#include "support/input.h"
#include "support/pump.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Page { Date, Edit, Tools, Toolbars };

const char kUsage[] =
    "usage: gallery.exe [--lang SETTING] [--page date|edit|toolbars|tools] [--extras] [--keys SCRIPT] [--out DIR] [--stay | --exit]\n"
    "                   [--dpi-unaware]\n"
    "\n"
    "  --lang SETTING  a database language setting (default AMERICAN_AMERICA.UTF8);\n"
    "                  one the library does not know falls back to the system default locale\n"
    "  --page edit     open the edit page before the script runs (the date page is always there)\n"
    "  --page toolbars open the toolbars page in place of the dialogs (its script below)\n"
    "  --page tools    open the tool palette page in place of the dialogs (its script below)\n"
    "  --extras        switch on the first page's additions: the delimiter moves on, limits\n"
    "                  (dates 1990-01-01 to 2030-12-31, times 09:00:00 to 17:00:00), steps that\n"
    "                  stop at a field's ends, pasting whole values, no value, following the\n"
    "                  user's locale; after the script Delete empties the date and Up steps the\n"
    "                  hour to its limit, with screenshots gallery-novalue.png, gallery-limit.png\n"
    "  --keys SCRIPT   type the script key by key, then report the values again\n"
    "  --out DIR       write screenshots of both pages to DIR\n"
    "  --stay, --exit  keep the dialogs open until the first is closed, or exit after the\n"
    "                  script (default: stay on a person's display, exit on the headless one)\n"
    "  --dpi-unaware   lay everything out for 96 DPI whatever the screen (as before the scaling)\n"
    "  --help          this text\n"
    "\n"
    "In SCRIPT a character is typed as it is; a name in braces is a key or a click:\n"
    "  {L} {R} {U} {D}                   the arrow keys\n"
    "  {TAB} {BS} {DEL} {HOME} {END} {ENTER} {ESC}   those keys\n"
    "  {DATE} {TIME}                     the first field of the date or the time control\n"
    "  {PAGE}                            the \"Edit controls...\" button (opens the edit page)\n"
    "  {DISPLAY}                         opens the display page\n"
    "on the edit page (open it first with {PAGE} or --page edit):\n"
    "  {FIELDS} {SIGNED}                 the first field of the date-like or the signed field edit\n"
    "  {SPINUP} {SPINDN}                 a half of the spin of the field edit with the focus\n"
    "  {DIGITS} {COMBO}                  the digits edit, the combo box's edit\n"
    "  {LOW} {MEDIUM} {HIGH}             a priority button\n"
    "  {READONLY}                        the read-only check box\n"
    "on the display page (open it first with {DISPLAY}):\n"
    "  {SQL}                             the \"Show SQL\" / \"Hide SQL\" button\n"
    "  {MENU}                            a right click on the box; the keys after it, up to\n"
    "                                    {ENTER} or {ESC}, are typed into the menu\n"
    "on the toolbars page (--page toolbars), where BAR is DYNAMIC or MULTI:\n"
    "  {DRAG BAR SIDE}                   drags the bar by its gripper or floating caption to\n"
    "                                    SIDE: LEFT, RIGHT, TOP, BOTTOM, or FLOAT (the pane)\n"
    "  {DBLCLK BAR}                      a double click on the gripper or floating caption\n"
    "  {HIDE BAR} {SHOW BAR}             hides or shows the bar\n"
    "  {ROWS+} {ROWS-}                   the dynamic bar's buttons for one row more or less\n"
    "  {CELL N}                          button N (1 to 12) of the multi-row bar\n"
    "  {RESET}                           both bars back at the top, 2 rows\n"
    "on the tool palette page (--page tools):\n"
    "  {TOOL N}                          button N of the palette: 0 the command-line tool, 1 the\n"
    "                                    OLE tool, 2 the tool whose program has gone, 3 the\n"
    "                                    program that cannot start\n"
    "An unknown name or option stops the gallery before any window opens (exit code 2);\n"
    "a name whose page is not open stops the script there (exit code 1).\n";

struct Options {
    std::string lang = "AMERICAN_AMERICA.UTF8";
    std::string keys;
    std::string out;
    Page page = Page::Date;
    int stay = -1;  // -1: decide from the display
    bool help = false;
    bool extras = false;
    bool dpiUnaware = false;
};

bool ParseOptions(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--lang" && hasValue)
            o->lang = argv[++i];
        else if (a == "--keys" && hasValue)
            o->keys = argv[++i];
        else if (a == "--out" && hasValue)
            o->out = argv[++i];
        else if (a == "--page" && hasValue && (std::strcmp(argv[i + 1], "date") == 0 || std::strcmp(argv[i + 1], "edit") == 0))
            o->page = std::strcmp(argv[++i], "edit") == 0 ? Page::Edit : Page::Date;
        else if (a == "--page" && hasValue && std::strcmp(argv[i + 1], "tools") == 0) {
            o->page = Page::Tools;
            ++i;
        }
        else if (a == "--page" && hasValue && std::strcmp(argv[i + 1], "toolbars") == 0) {
            o->page = Page::Toolbars;
            ++i;
        }
        else if (a == "--extras")
            o->extras = true;
        else if (a == "--dpi-unaware")
            o->dpiUnaware = true;
        else if (a == "--stay")
            o->stay = 1;
        else if (a == "--exit")
            o->stay = 0;
        else if (a == "--help" || a == "-h" || a == "/?")
            o->help = true;
        else {
            std::fprintf(stderr, "gallery: unknown or incomplete option %s (--help lists them)\n", a.c_str());
            return false;
        }
    }
    return true;
}

// tools/wine-run starts a display of its own when there is none and notes its
// number beside the prefix: on that display nobody is looking.
bool OnHeadlessDisplay()
{
    char prefix[1024] = {}, display[64] = {};
    if (!::GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix)
        || !::GetEnvironmentVariableA("DISPLAY", display, sizeof display))
        return false;
    // Wine maps drive Z: to the Unix root, so a prefix of /tmp/p gives Z:/tmp/p.state/display.
    const std::string path = std::string("Z:") + prefix + ".state/display";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    int number = -1;
    const bool read = std::fscanf(f, "%d", &number) == 1;
    std::fclose(f);
    // atoi stops at the dot, so ":99.0" matches a noted 99. A display with a host name before the
    // colon does not count as headless.
    return read && display[0] == ':' && std::atoi(display + 1) == number;
}

// Both pages are modeless dialogs: a message goes through the dialog manager
// of the dialog it is for, so that each page has its own navigation.
bool IsDialogWindow(HWND hwnd)
{
    char name[16] = {};
    return hwnd != nullptr && ::GetClassNameA(hwnd, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0;
}

// TRUE when the dialog manager of the message's page took it.
bool DialogFilter(MSG& msg)
{
    HWND root = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    return IsDialogWindow(root) && ::IsDialogMessageA(root, &msg);
}

void Dispatch(MSG& msg)
{
    if (DialogFilter(msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

// The gallery drives itself with the shared input driver and pumps; the
// dialog filter (DialogFilter, installed for the whole run) lets the pages
// navigate while they pump.
bool Pump(const std::function<bool()>& done, int timeoutMs)
{
    return pelctest::PumpUntil(done, static_cast<DWORD>(timeoutMs));
}

// Input reaches the queue a moment after SendInput: wait until it is empty.
void Settle() { pelctest::PumpUntilIdle(500); }

void PressKey(WORD vk, bool shift = false)
{
    pelctest::PressKey(vk, shift ? pelctest::Modifiers::Shift : pelctest::Modifiers::None);
}

void ClickAt(HWND hwnd, POINT pt) { pelctest::Click(hwnd, pt); }

// A click a few pixels inside the left end of a window, halfway down.
void ClickLeftEnd(HWND hwnd)
{
    RECT r;
    ::GetClientRect(hwnd, &r);
    ClickAt(hwnd, POINT{r.left + 4, (r.top + r.bottom) / 2});
}

void ClickCentre(HWND hwnd)
{
    RECT r;
    ::GetClientRect(hwnd, &r);
    ClickAt(hwnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool Screenshot(HWND hwnd, const std::string& dir, const char* name)
{
    if (dir.empty())
        return true;
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    Settle();
    const std::string path = dir + "/" + name;
    if (!pelcafx::SavePng(hwnd, path.c_str())) {
        std::fprintf(stderr, "gallery: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("screenshot: %s\n", path.c_str());
    return true;
}

std::string WindowText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return static_cast<const char*>(text);
}

// ---------------------------------------------------------------------------
// the edit page

struct FieldRange {
    int min;
    int max;
};

enum class Sign { Unsigned, Signed };

// A field edit whose first fields have fixed ranges (the rest have none).
// Digits may be typed, and the minus sign when the ranges go below zero; a
// refused character beeps as a refused value does.
class RangedFieldEdit : public PelcFieldEdit {
public:
    RangedFieldEdit(std::vector<FieldRange> ranges, Sign sign) : m_ranges(std::move(ranges)), m_sign(sign) {}

    // The spin this edit created beside itself at its first paint.
    HWND Spin() const { return m_pSpin != nullptr ? m_pSpin->m_hWnd : nullptr; }

    BOOL IsWordChar(UINT nChar) const override
    {
        return (nChar >= '0' && nChar <= '9') || (m_sign == Sign::Signed && nChar == '-');
    }
    void InvalidChar() const override { ::MessageBeep(MB_ICONHAND); }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override
    {
        if (nField >= 0 && static_cast<size_t>(nField) < m_ranges.size()) {
            *pMin = m_ranges[static_cast<size_t>(nField)].min;
            *pMax = m_ranges[static_cast<size_t>(nField)].max;
        } else {
            PelcFieldEdit::GetRange(nField, pMin, pMax);
        }
    }

private:
    std::vector<FieldRange> m_ranges;
    Sign m_sign;
};

// Valid while every character is a digit: anything else typed beeps and the
// last valid text comes back.
class DigitsEdit : public PelcValidEdit {
public:
    BOOL IsValid() const override
    {
        CString text;
        GetWindowText(text);
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return FALSE;
        return TRUE;
    }
};

class RadioGroup : public PelcRadioButtons {
public:
    // Button k is the group's child k + 1.
    HWND Button(UINT k) const { return ::GetDlgItem(m_hWnd, static_cast<int>(k) + 1); }
    std::string Label(UINT k) const
    {
        char text[64] = {};
        ::GetWindowTextA(Button(k), text, sizeof text);
        return text;
    }
};

class EditPage : public CDialog {
public:
    EditPage() : CDialog(IDD_EDITPAGE) {}

    RangedFieldEdit m_fields{{{1, 12}, {1, 31}, {0, 99}}, Sign::Unsigned};
    RangedFieldEdit m_signed{{{-10, 10}, {-50, 50}}, Sign::Signed};
    DigitsEdit m_digits;
    RadioGroup m_priority;
    RadioGroup m_logging;
    PelcComboEdit m_colour;
    std::vector<std::string> m_notices;

    bool IsOpen() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    std::string Values()
    {
        const int sel = static_cast<int>(SendDlgItemMessage(IDC_COLOUR, CB_GETCURSEL));
        char line[400];
        std::snprintf(line, sizeof line,
                      "fields \"%s\", signed \"%s\", digits \"%s\", priority %s, colour \"%s\" (selection %d), "
                      "read-only %s",
                      WindowText(m_fields).c_str(), WindowText(m_signed).c_str(), WindowText(m_digits).c_str(),
                      m_priority.Label(m_priority.GetCurrentButton()).c_str(), WindowText(m_colour).c_str(), sel,
                      m_colour.GetReadOnly() ? "on" : "off");
        return line;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_fields.SubclassDlgItem(IDC_FIELDS, this);
        m_fields.SetWindowText("12/31/97");
        // Split at '/' only: with the default delimiters the minus sign would
        // end a field instead of belonging to the number after it.
        m_signed.SubclassDlgItem(IDC_SIGNED, this);
        m_signed.SetDelim("/");
        m_signed.SetWindowText("-3/12");
        m_digits.SubclassDlgItem(IDC_DIGITS, this);
        m_digits.SetWindowText("4711");

        m_priority.SubclassDlgItem(IDC_PRIORITY, this);
        m_priority.InitParseText();
        // The second group has its title on the right (SS_RIGHT) and is
        // disabled, so its buttons and its title are drawn grey.
        m_logging.SubclassDlgItem(IDC_LOGGING, this);
        m_logging.InitParseText();
        m_logging.SetCurrentButton(1);
        m_logging.EnableWindow(FALSE);

        for (const char* colour : {"Red", "Green", "Blue"})
            SendDlgItemMessage(IDC_COLOUR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        SendDlgItemMessage(IDC_COLOUR, CB_SETCURSEL, 0);
        m_colour.SubclassComboBoxItem(IDC_COLOUR, this);

        // A page opened again starts afresh, its log included.
        m_notices.clear();
        ShowStatus("notifications appear here");
        // Building a group hands it the focus: start in the first field edit.
        GotoDlgCtrl(&m_fields);
        return FALSE;
    }
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

    afx_msg void OnPriorityClicked(NMHDR*, LRESULT* pResult)
    {
        const UINT k = m_priority.GetCurrentButton();
        char line[160];
        std::snprintf(line, sizeof line, "PRBN_CLICKED: priority, button %u \"%s\"", k, m_priority.Label(k).c_str());
        Notice(line);
        *pResult = 0;
    }
    afx_msg void OnColourSelEndOk()
    {
        const int sel = static_cast<int>(SendDlgItemMessage(IDC_COLOUR, CB_GETCURSEL));
        char item[64] = {};
        const auto len = SendDlgItemMessage(IDC_COLOUR, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel));
        if (sel >= 0 && len >= 0 && static_cast<size_t>(len) < sizeof item)
            SendDlgItemMessage(IDC_COLOUR, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item));
        char line[160];
        std::snprintf(line, sizeof line, "CBN_SELENDOK: colour, selection %d \"%s\"", sel, item);
        Notice(line);
    }
    afx_msg void OnReadOnly() { m_colour.SetReadOnly(::IsDlgButtonChecked(m_hWnd, IDC_READONLY) == BST_CHECKED); }

    void Notice(const char* line)
    {
        m_notices.emplace_back(line);
        std::printf("%s\n", line);
        std::fflush(stdout);
        ShowStatus(line);
    }
    // The status line shows the latest notification and how many came before.
    void ShowStatus(const char* line)
    {
        std::string text = line;
        if (m_notices.size() > 1)
            text += "\n(" + std::to_string(m_notices.size() - 1) + " before)";
        SetDlgItemText(IDC_STATUS, text.c_str());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditPage, CDialog)
    ON_NOTIFY(PRBN_CLICKED, IDC_PRIORITY, &EditPage::OnPriorityClicked)
    ON_CBN_SELENDOK(IDC_COLOUR, &EditPage::OnColourSelEndOk)
    ON_BN_CLICKED(IDC_READONLY, &EditPage::OnReadOnly)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// the date and time page

class GalleryDlg : public CDialog {
public:
    GalleryDlg() : CDialog(IDD_GALLERY) {}

    PelcDate m_date;
    PelcTime m_time;
    LCID m_lcid = 0;
    std::string m_lang;
    int m_nEditDone = 0;
    bool m_extras = false;
    EditPage m_page;

    std::string Values()
    {
        CString date, time;
        m_date.GetDate(&date, nullptr);
        m_time.GetTime(&time, nullptr);
        char line[200];
        char dateWords[80], timeWords[80];
        std::snprintf(dateWords, sizeof dateWords, "date %04d-%02d-%02d (\"%s\")", m_date.GetYear(),
                      m_date.GetMonth(), m_date.GetDay(), static_cast<const char*>(date));
        std::snprintf(timeWords, sizeof timeWords, "time %02d:%02d:%02d (\"%s\")", m_time.GetHour(),
                      m_time.GetMinute(), m_time.GetSecond(), static_cast<const char*>(time));
        // With the additions on, a control without a value says so.
        const bool noDate = m_extras && !m_date.HasValue(), noTime = m_extras && !m_time.HasValue();
        std::snprintf(line, sizeof line, "%s, %s", noDate ? "date none" : dateWords, noTime ? "time none" : timeWords);
        return line;
    }

    void ShowValues() { SetDlgItemText(IDC_VALUES, Values().c_str()); }

    // Opens the edit page, or brings it to the front when it is open.
    void OpenEditPage()
    {
        if (!m_page.IsOpen()) {
            if (!m_page.Create(IDD_EDITPAGE, this)) {
                std::fprintf(stderr, "gallery: the edit page could not be created\n");
                return;
            }
            std::printf("edit page: %s\n", m_page.Values().c_str());
            std::fflush(stdout);
        }
        m_page.ShowWindow(SW_SHOW);
        m_page.SetForegroundWindow();
    }
    // Opens the edit page and waits until it is in front and idle.
    void OpenEditPageAndWait()
    {
        OpenEditPage();
        WaitForEditPage();
    }
    void WaitForEditPage()
    {
        Settle();
        if (m_page.IsOpen())
            Pump([&] { return ::GetForegroundWindow() == m_page.m_hWnd; }, 2000);
        Settle();
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_date.SubclassDlgItem(IDC_DATE, this);
        m_time.SubclassDlgItem(IDC_TIME, this);
        m_lcid = m_date.QuorinToWinLocale(m_lang.c_str());
        m_date.DateInitByLocale(m_lcid);
        m_time.TimeInitByLocale(m_lcid);
        if (m_extras)
            gallery::ApplyExtras(m_date, m_time);
        char text[160];
        std::snprintf(text, sizeof text, "%s: locale 0x%04lX", m_lang.c_str(), static_cast<unsigned long>(m_lcid));
        SetDlgItemText(IDC_LOCALE, text);
        ShowValues();
        return TRUE;
    }
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

    afx_msg LRESULT OnEditDone(WPARAM, LPARAM lParam)
    {
        ++m_nEditDone;
        const char* who = reinterpret_cast<HWND>(lParam) == m_date.m_hWnd ? "date" : "time";
        std::printf("edit done: %s control\n", who);
        ShowValues();
        return 0;
    }
    afx_msg void OnEditPageButton() { OpenEditPage(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GalleryDlg, CDialog)
    ON_MESSAGE(WM_PELC_EDITDONE, &GalleryDlg::OnEditDone)
    ON_BN_CLICKED(IDC_EDITPAGE, &GalleryDlg::OnEditPageButton)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// the key script

struct NamedKey {
    const char* name;
    WORD vk;
};

const NamedKey kKeys[] = {
    {"L", VK_LEFT},     {"R", VK_RIGHT}, {"U", VK_UP},      {"D", VK_DOWN},       {"TAB", VK_TAB},
    {"BS", VK_BACK},    {"DEL", VK_DELETE}, {"HOME", VK_HOME}, {"END", VK_END}, {"ENTER", VK_RETURN},
    {"ESC", VK_ESCAPE},
};

// The window a click name aims at on the edit page, null (with a message)
// when the page is not open.
HWND EditPageTarget(GalleryDlg& dlg, const std::string& name)
{
    if (!dlg.m_page.IsOpen()) {
        std::fprintf(stderr, "gallery: {%s} needs the edit page ({PAGE} or --page edit)\n", name.c_str());
        return nullptr;
    }
    return dlg.m_page.m_hWnd;
}

// Clicks the upper or lower half of the spin beside the field edit that has
// the focus: a spin acts only on the edit that has it. FALSE when none has it.
bool ClickSpin(GalleryDlg& dlg, bool up)
{
    HWND focus = ::GetFocus();
    const RangedFieldEdit* edit = focus == dlg.m_page.m_fields.m_hWnd ? &dlg.m_page.m_fields
                                  : focus == dlg.m_page.m_signed.m_hWnd ? &dlg.m_page.m_signed
                                                                        : nullptr;
    if (edit == nullptr || edit->Spin() == nullptr) {
        std::fprintf(stderr, "gallery: {SPIN%s} needs the focus in a field edit\n", up ? "UP" : "DN");
        return false;
    }
    RECT r;
    ::GetClientRect(edit->Spin(), &r);
    ClickAt(edit->Spin(), POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4});
    return true;
}

const char* const kClickNames[] = {"DATE",   "TIME",   "PAGE", "SPINUP", "SPINDN", "FIELDS", "SIGNED", "DIGITS",
                                   "COMBO", "LOW", "MEDIUM", "HIGH", "READONLY", "DISPLAY", "SQL", "MENU"};

bool IsKnownName(const std::string& name)
{
    for (const NamedKey& k : kKeys)
        if (name == k.name)
            return true;
    for (const char* click : kClickNames)
        if (name == click)
            return true;
    return false;
}

// Checks a script before anything runs: every brace closed, every name known.
bool CheckScript(const std::string& script)
{
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{')
            continue;
        const size_t close = script.find('}', i);
        if (close == std::string::npos) {
            std::fprintf(stderr, "gallery: unclosed { in the key script\n");
            return false;
        }
        const std::string name = script.substr(i + 1, close - i - 1);
        if (!IsKnownName(name)) {
            std::fprintf(stderr, "gallery: unknown key {%s} in the key script (--help lists the names)\n",
                         name.c_str());
            return false;
        }
        i = close;
    }
    return true;
}

// Performs one {NAME}; FALSE (with a message) when it cannot be done.
bool PerformNamed(GalleryDlg& dlg, const std::string& name)
{
    for (const NamedKey& k : kKeys) {
        if (name == k.name) {
            PressKey(k.vk);
            return true;
        }
    }
    if (PerformDisplayNamed(name))
        return true;
    if (name == "DATE") {
        ClickLeftEnd(::GetDlgItem(dlg.m_date.m_hWnd, PELC_IDC_DATEEDIT));
    } else if (name == "TIME") {
        ClickLeftEnd(::GetDlgItem(dlg.m_time.m_hWnd, PELC_IDC_TIMEEDIT));
    } else if (name == "PAGE") {
        ClickCentre(::GetDlgItem(dlg.m_hWnd, IDC_EDITPAGE));
        // The button opens the page: wait until it is in front.
        dlg.WaitForEditPage();
    } else if (name == "SPINUP" || name == "SPINDN") {
        return EditPageTarget(dlg, name) && ClickSpin(dlg, name == "SPINUP");
    } else if (name == "FIELDS" || name == "SIGNED" || name == "DIGITS" || name == "COMBO") {
        if (!EditPageTarget(dlg, name))
            return false;
        {
            const CWnd& edit = name == "FIELDS" ? static_cast<const CWnd&>(dlg.m_page.m_fields)
                               : name == "SIGNED" ? static_cast<const CWnd&>(dlg.m_page.m_signed)
                               : name == "DIGITS" ? static_cast<const CWnd&>(dlg.m_page.m_digits)
                                                  : static_cast<const CWnd&>(dlg.m_page.m_colour);
            ClickLeftEnd(edit.m_hWnd);
        }
    } else if (name == "LOW" || name == "MEDIUM" || name == "HIGH") {
        if (!EditPageTarget(dlg, name))
            return false;
        ClickCentre(dlg.m_page.m_priority.Button(name == "LOW" ? 0 : name == "MEDIUM" ? 1 : 2));
    } else if (name == "READONLY") {
        HWND page = EditPageTarget(dlg, name);
        if (!page)
            return false;
        ClickLeftEnd(::GetDlgItem(page, IDC_READONLY));
    } else {
        std::fprintf(stderr, "gallery: unknown key {%s}\n", name.c_str());
        return false;
    }
    return true;
}

// The keys for the menu that {MENU} opens: from `from` on, characters and key
// names up to and including {ENTER} or {ESC}, or up to a name of another kind.
// Returns where the script goes on.
size_t MenuKeys(const std::string& script, size_t from, std::vector<DisplayKey>* keys)
{
    size_t i = from;
    while (i < script.size()) {
        if (script[i] != '{') {
            const SHORT scan = ::VkKeyScanA(script[i]);
            if (scan != -1)
                keys->push_back(DisplayKey{LOBYTE(scan), (HIBYTE(scan) & 1) != 0});
            ++i;
            continue;
        }
        const size_t close = script.find('}', i);
        if (close == std::string::npos)
            break;
        const std::string name = script.substr(i + 1, close - i - 1);
        const NamedKey* key = nullptr;
        for (const NamedKey& k : kKeys)
            if (name == k.name)
                key = &k;
        if (key == nullptr)
            break;
        keys->push_back(DisplayKey{key->vk, false});
        i = close + 1;
        if (key->vk == VK_RETURN || key->vk == VK_ESCAPE)
            break;
    }
    return i;
}

// Types the script; FALSE at the first step that cannot be done.
bool Replay(GalleryDlg& dlg, const std::string& script)
{
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const size_t close = script.find('}', i);
            if (close == std::string::npos) {
                std::fprintf(stderr, "gallery: unclosed { in the key script\n");
                return false;
            }
            const std::string name = script.substr(i + 1, close - i - 1);
            i = close;
            if (name == "MENU") {
                std::vector<DisplayKey> keys;
                i = MenuKeys(script, close + 1, &keys) - 1;
                ChooseFromDisplayMenu(keys);
            } else if (!PerformNamed(dlg, name)) {
                return false;
            }
        } else {
            const SHORT scan = ::VkKeyScanA(script[i]);
            if (scan == -1) {
                std::fprintf(stderr, "gallery: no key types '%c'\n", script[i]);
                return false;
            }
            PressKey(LOBYTE(scan), (HIBYTE(scan) & 1) != 0);
        }
        Settle();
    }
    return true;
}

// Runs both pages; they are destroyed before it returns.
int RunGallery(const Options& options)
{
    if (options.page == Page::Tools)
        return gallery::RunToolsPage(options.keys, options.out,
                                     options.stay == 1 || (options.stay == -1 && !OnHeadlessDisplay()));
    if (options.page == Page::Toolbars)
        return gallery::RunToolbarsPage(options.keys, options.out,
                                        options.stay == 1 || (options.stay == -1 && !OnHeadlessDisplay()));
    pelctest::PreTranslateScope dialogs(&DialogFilter);
    if (!options.out.empty())
        ::CreateDirectoryA(options.out.c_str(), nullptr);

    GalleryDlg dlg;
    dlg.m_lang = options.lang;
    dlg.m_extras = options.extras;
    if (!dlg.Create(IDD_GALLERY)) {
        std::fprintf(stderr, "gallery: the dialog could not be created\n");
        return 1;
    }
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    Pump([&] { return ::GetForegroundWindow() == dlg.m_hWnd; }, 2000);
    Settle();
    std::printf("language %s: locale 0x%04lX\n", options.lang.c_str(), static_cast<unsigned long>(dlg.m_lcid));
    // Without a row of its own a setting takes the system default locale (an
    // empty or malformed one locale 0, the user default).
    if (::QuorinToWinLocale(options.lang.c_str(), 0, PelcAnsiLeadBytes()) == 0) {
        const unsigned long fallback = dlg.m_lcid != 0 ? dlg.m_lcid : ::GetUserDefaultLCID();
        std::fprintf(stderr,
                     "gallery: the language setting \"%s\" is not one the library knows; the controls fall "
                     "back to the %s locale 0x%04lX\n",
                     options.lang.c_str(), dlg.m_lcid != 0 ? "system default" : "user default", fallback);
    }
    std::printf("initial: %s\n", dlg.Values().c_str());
    bool ok = Screenshot(dlg.m_hWnd, options.out, "gallery-initial.png");
    std::fflush(stdout);

    if (options.page == Page::Edit)
        dlg.OpenEditPageAndWait();
    if (!options.keys.empty()) {
        if (!Replay(dlg, options.keys)) {
            std::fprintf(stderr, "gallery: the key script stopped there\n");
            ok = false;
        }
        std::printf("after the keys: %s\n", dlg.Values().c_str());
        ok = Screenshot(dlg.m_hWnd, options.out, "gallery-keys.png") && ok;
    }
    if (options.extras)
        ok = gallery::ShowExtras(dlg.m_date, dlg.m_time, dlg.m_hWnd, options.out, [&] {
            dlg.ShowValues();
            return dlg.Values();
        }) && ok;
    // The edit page is shown in every run, so that its screenshot is written
    // beside the first page's.
    if (!dlg.m_page.IsOpen())
        dlg.OpenEditPageAndWait();
    if (dlg.m_page.IsOpen()) {
        std::printf("edit page at the end: %s\n", dlg.m_page.Values().c_str());
        ok = Screenshot(dlg.m_page.m_hWnd, options.out, "gallery-edit.png") && ok;
    } else {
        ok = false;
    }
    std::fflush(stdout);
    ok = ShowDisplayPage(options.out) && ok;

    const bool stay = options.stay == 1 || (options.stay == -1 && !OnHeadlessDisplay());
    if (stay) {
        std::printf("the dialogs stay open until the first is closed\n");
        std::fflush(stdout);
        MSG msg;
        while (::IsWindow(dlg.m_hWnd) && ::GetMessageA(&msg, nullptr, 0, 0) > 0)
            Dispatch(msg);
    }
    CloseDisplayPage();
    if (dlg.m_page.IsOpen())
        dlg.m_page.DestroyWindow();
    if (::IsWindow(dlg.m_hWnd))
        dlg.DestroyWindow();
    return ok ? 0 : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Options options;
    if (!ParseOptions(__argc, __argv, &options))
        return 2;
    const bool scriptOk = options.page == Page::Toolbars ? gallery::CheckToolbarsScript(options.keys)
                          : options.page == Page::Tools  ? gallery::CheckToolsScript(options.keys)
                                                         : CheckScript(options.keys);
    if (!scriptOk)
        return 2;
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fflush(stdout);
        return 0;
    }
    AfxEnableDpiScaling(!options.dpiUnaware);
    const int code = RunGallery(options);
    // The last line, written once both pages are gone: a script that sees it
    // knows the run was not cut short.
    std::printf("done, exit code %d\n", code);
    std::fflush(stdout);
    return code;
}
