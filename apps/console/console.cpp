// The sample administration console: a frame over a database reached through
// ODBC, with a list of the chosen table and a property dialog per row kind.
// On a person's X display it stays open; on the project's headless display it
// runs its script (the tour, keys or both; the tour when nothing is given) and
// exits.
//
//   console.exe [--connect ODBC-STRING | --db FILE [--create-sample]] [--lang SETTING]
//               [--view accounts|jobs|history] [--settings KEY] [--tour] [--keys SCRIPT] [--out DIR]
//               [--csv-no-bom] [--csv-raw] [--stay | --exit | --first-paint] [--help]
//
// Without --connect the console opens the SQLite file FILE (default
// console.db in the user's application data folder). The sample tables and
// rows go only into a file the console makes: the default one on first run,
// or a FILE not there yet with --create-sample; any other database must hold
// the console's tables. SETTING is the database language setting the
// date and time controls follow (default AMERICAN_AMERICA.UTF8). KEY is the
// key under HKEY_CURRENT_USER where the places of the bars are kept between
// runs (default Software\PELC\Console). Exports go to DIR (default the
// folder of the default database). --first-paint ends the console once its
// first frame is painted (the start-up benchmark).
//
// SCRIPT is typed key by key, each step after the console has handled the
// last: characters as they are; {L} {R} {U} {D} {TAB} {BS} {DEL} {HOME} {END}
// {PGUP} {PGDN} {ENTER} {ESC} {SPACE} {F5} {F10} {APPS} those keys;
// {SHIFT:KEY} one of them with Shift; {CTRL:x} Ctrl with the key x; {ALT} the
// Alt key alone (the menu bar); {SELALL} Home then Shift+End; {ACCOUNTS}
// {JOBS} {HISTORY} the view keys Ctrl+1 to Ctrl+3; {SORTn} a click on the
// header of column n; {ROWn} a click, {OPENn} a double click and {RCLICKn} a
// right click on list item n; {OK} {CANCEL} and a control's name in small
// letters (such as {name}, {high} or {sql}) a click in the open dialog;
// {TOGGLEBAR} a double click on the toolbar's gripper, or on its caption when
// it floats (it floats or docks); {TOOLn} a click on button n of the tool
// palette; {WAITEXPORT} waits for a running export to end, {WAITTOOLS} for
// the objects of OLE tools to be closed, {PAUSE:ms} so long; {SHOT:NAME}
// writes DIR/NAME.png of the active window. The script's end waits for a
// running export.
#include "afx/frame/afxframe.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxpng.h"
#include "afx/win/afxwin.h"
#include "afx/win/afxwinmain.h"
#include "afx/ole/afxole.h"
#include "pelc/datetime/pelclocl.h"

#include "consoledlg.h"
#include "consoleframe.h"
#include "consolemodel.h"

#include <shlobj.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace console;

namespace {

// The tour: each view and dialog, the statement a dialog runs, one edit
// saved in each of two kinds, two dialogs cancelled (one of a name in
// Japanese), an export, and a picture of every step.
const char kTour[] =
    "{SHOT:console-accounts}{SORT1}{SHOT:console-accounts-by-name}"
    "{OPEN2}{SHOT:console-account}{sql}{SHOT:console-account-sql}{sessions}{SELALL}3{OK}"
    "{JOBS}{SHOT:console-jobs}{OPEN1}{SHOT:console-job}{high}{SHOT:console-job-high}{OK}"
    "{HISTORY}{SORT4}{SHOT:console-history}{OPEN0}{SHOT:console-run}{CANCEL}"
    "{ACCOUNTS}{OPEN6}{SHOT:console-account-unicode}{CANCEL}{SHOT:console-accounts-after}{CTRL:e}{WAITEXPORT}"
    "{SHOT:console-exported}";

const char kUsage[] =
    "usage: console.exe [--connect ODBC-STRING | --db FILE [--create-sample]] [--lang SETTING]\n"
    "                   [--view accounts|jobs|history] [--settings KEY] [--tour] [--keys SCRIPT] [--out DIR]\n"
    "                   [--csv-no-bom] [--csv-raw] [--stay | --exit | --first-paint] [--dpi-unaware] [--help]\n"
    "  --connect STRING  an ODBC connection string of a database that holds the console's tables\n"
    "  --db FILE         a SQLite database file (default console.db in the application data folder,\n"
    "                    made with the sample on first run)\n"
    "  --create-sample   makes FILE with the sample tables and rows when it is not there\n"
    "  --lang SETTING    the database language setting of the date and time controls\n"
    "                    (default AMERICAN_AMERICA.UTF8)\n"
    "  --view VIEW       the table shown first: accounts, jobs or history\n"
    "  --settings KEY    the key under HKEY_CURRENT_USER that keeps the places of the bars\n"
    "                    (default Software\\PELC\\Console)\n"
    "  --tour            every view and dialog, an edit saved, an export, a picture of each step\n"
    "  --keys SCRIPT     keys and clicks typed in turn (the README lists them)\n"
    "  --out DIR         where exports and pictures go\n"
    "  --csv-no-bom      exports without the UTF-8 byte-order mark\n"
    "  --csv-raw         exports fields that begin with = + - @ as they are (a spreadsheet may run them)\n"
    "  --stay, --exit    stay open after the script, or close (the default on the headless display)\n"
    "  --first-paint     ends once the first frame is painted\n"
    "  --dpi-unaware     lays everything out for 96 DPI whatever the screen (as before the scaling)\n"
    "  --help            this text\n";

struct Options {
    std::string connect;
    std::string db;
    std::string lang = "AMERICAN_AMERICA.UTF8";
    std::string view = "accounts";
    std::string keys;
    std::string out;
    std::string settings = "Software\\PELC\\Console";
    bool tour = false;
    bool keysGiven = false;
    bool firstPaint = false;
    bool createSample = false;
    bool help = false;
    bool dpiUnaware = false;
    CsvOptions csv;
    int stay = -1;  // -1: decide from the display
};

bool ParseOptions(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--connect" && hasValue)
            o->connect = argv[++i];
        else if (a == "--db" && hasValue)
            o->db = argv[++i];
        else if (a == "--lang" && hasValue)
            o->lang = argv[++i];
        else if (a == "--view" && hasValue) {
            o->view = argv[++i];
            if (o->view != "accounts" && o->view != "jobs" && o->view != "history") {
                std::fprintf(stderr, "console: unknown view %s (accounts, jobs or history)\n", o->view.c_str());
                return false;
            }
        }
        else if (a == "--keys" && hasValue) {
            o->keys = argv[++i];
            o->keysGiven = true;
        }
        else if (a == "--out" && hasValue)
            o->out = argv[++i];
        else if (a == "--settings" && hasValue)
            o->settings = argv[++i];
        else if (a == "--tour")
            o->tour = true;
        else if (a == "--stay")
            o->stay = 1;
        else if (a == "--exit")
            o->stay = 0;
        else if (a == "--first-paint")
            o->firstPaint = true;
        else if (a == "--help" || a == "-h" || a == "/?")
            o->help = true;
        else if (a == "--create-sample")
            o->createSample = true;
        else if (a == "--csv-no-bom")
            o->csv.bom = false;
        else if (a == "--csv-raw")
            o->csv.raw = true;
        else if (a == "--dpi-unaware")
            o->dpiUnaware = true;
        else {
            std::fprintf(stderr, "console: unknown or incomplete option %s (--help lists them)\n", a.c_str());
            return false;
        }
    }
    if (QuorinToWinLocale(o->lang.c_str(), 0, PelcAnsiLeadBytes()) == 0) {
        std::fprintf(stderr, "console: the language setting \"%s\" is not one the library knows\n",
                     o->lang.c_str());
        return false;
    }
    return true;
}

// tools/wine-run starts a display of its own when there is none and notes its
// number beside the prefix: on that display nobody is looking.
bool OnHeadlessDisplay()
{
    char prefix[1024] = {}, display[64] = {};
    if (!::GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) ||
        !::GetEnvironmentVariableA("DISPLAY", display, sizeof display))
        return false;
    const std::string path = std::string("Z:") + prefix + ".state/display";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    int number = -1;
    const bool read = std::fscanf(f, "%d", &number) == 1;
    std::fclose(f);
    return read && display[0] == ':' && std::atoi(display + 1) == number;
}

// A connection string as it may be shown: a password is never printed.
std::string Shown(const std::string& connect)
{
    std::string lower = connect;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string shown = connect;
    for (const char* key : {"pwd=", "password="}) {
        size_t at = lower.find(key);
        if (at != std::string::npos) {
            size_t start = at + std::strlen(key), end = lower.find(';', start);
            if (end == std::string::npos)
                end = shown.size();
            shown.replace(start, end - start, "***");
            lower.replace(start, end - start, "***");
        }
    }
    return shown;
}

// Handles the messages and window-system events waiting now.
void HandlePending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

std::string DefaultDatabaseFile()
{
    char folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)))
        return "console.db";
    std::string dir = std::string(folder) + "\\PELC";
    ::CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\console.db";
}

// ---------------------------------------------------------------------------
// the script, run from a thread timer so that it goes on inside the modal
// loop of a dialog it opened

void SendKeys(std::vector<INPUT> events)
{
    ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

INPUT Key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

void Press(WORD vk, WORD modifier = 0)
{
    std::vector<INPUT> events;
    if (modifier)
        events.push_back(Key(modifier, false));
    events.push_back(Key(vk, false));
    events.push_back(Key(vk, true));
    if (modifier)
        events.push_back(Key(modifier, true));
    SendKeys(events);
}

void Click(HWND hwnd, POINT pt, int times, bool right = false)
{
    ::ClientToScreen(hwnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    std::vector<INPUT> events;
    for (int i = 0; i < times; ++i) {
        INPUT down{}, up{};
        down.type = up.type = INPUT_MOUSE;
        down.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
        up.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
        events.push_back(down);
        events.push_back(up);
    }
    ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

struct NamedKey {
    const char* name;
    WORD vk;
};
const NamedKey kKeys[] = {
    {"L", VK_LEFT},    {"R", VK_RIGHT},  {"U", VK_UP},       {"D", VK_DOWN},     {"TAB", VK_TAB},
    {"BS", VK_BACK},   {"DEL", VK_DELETE}, {"HOME", VK_HOME}, {"END", VK_END},   {"PGUP", VK_PRIOR},
    {"PGDN", VK_NEXT}, {"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE}, {"SPACE", VK_SPACE}, {"F5", VK_F5},
    {"F10", VK_F10},   {"APPS", VK_APPS},
};

// One step of a key script.
struct ScriptStep {
    std::string text;
    bool named;  // written in braces
};

// Whether a step in braces is one the console knows.
bool KnownStep(const std::string& step)
{
    for (const NamedKey& k : kKeys)
        if (step == k.name || step == std::string("SHIFT:") + k.name)
            return true;
    for (const char* name : {"SELALL", "ALT", "WAITTOOLS", "WAITEXPORT", "TOGGLEBAR", "ACCOUNTS", "JOBS", "HISTORY"})
        if (step == name)
            return true;
    if (step.rfind("SHOT:", 0) == 0 && step.size() > 5 &&
        step.find_first_of("\\/:*?\"<>|", 5) == std::string::npos)
        return true;
    if (step.size() == 6 && step.rfind("CTRL:", 0) == 0 && ::VkKeyScanA(step[5]) != -1)
        return true;
    const auto numbered = [&](const char* prefix) {
        const size_t n = std::strlen(prefix);
        return step.size() > n && step.compare(0, n, prefix) == 0 &&
               step.find_first_not_of("0123456789", n) == std::string::npos;
    };
    for (const char* prefix : {"SORT", "ROW", "OPEN", "RCLICK", "TOOL", "PAUSE:"})
        if (numbered(prefix))
            return true;
    return RowDialog::IsControlName(step);
}

// The steps of a script; FALSE with the reason for a brace left open or a
// name the console does not know.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* why)
{
    steps->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close == std::string::npos) {
                *why = "unclosed { in the key script at character " + std::to_string(i + 1);
                return false;
            }
            const std::string name = text.substr(i + 1, close - i - 1);
            if (!KnownStep(name)) {
                *why = "unknown key {" + name + "} in the key script (the README lists the keys)";
                return false;
            }
            steps->push_back({name, true});
            i = close;
        } else {
            // A character beyond ASCII is its whole UTF-8 sequence.
            size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            steps->push_back({text.substr(i, n), false});
            i += n - 1;
        }
    }
    return true;
}

class Script {
public:
    Script(ConsoleContext& ctx, ConsoleFrame* frame, std::string out, bool stay)
        : m_ctx(ctx), m_frame(frame), m_hFrame(frame->m_hWnd), m_out(std::move(out)), m_stay(stay)
    {
    }

    void SetSteps(std::vector<ScriptStep> steps) { m_steps = std::move(steps); }

    void Start()
    {
        s_current = this;
        m_last = Now();
        m_timer = ::SetTimer(nullptr, 0, 15, &Script::OnTimer);
    }

    bool Failed() const { return m_failures > 0; }

private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Now() { return Clock::now(); }
    long Since(Clock::time_point t) const
    {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Now() - t).count());
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_current != nullptr)
            s_current->Tick();
    }

    // Input is handled once the queue has been empty for two ticks and a
    // little time has passed since it was sent.
    bool Settled()
    {
        const DWORD pending = HIWORD(::GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER;
        m_quiet = pending == 0 ? m_quiet + 1 : 0;
        return m_quiet >= 2 && Since(m_last) >= 40;
    }

    RowDialog* OpenDialog() const
    {
        HWND active = ::GetActiveWindow();
        return active != nullptr && active != m_frame->m_hWnd
                   ? dynamic_cast<RowDialog*>(CWnd::FromHandlePermanent(active))
                   : nullptr;
    }
    bool FrameActive() const { return ::GetActiveWindow() == m_frame->m_hWnd; }

    void Fail(const std::string& why)
    {
        std::fprintf(stderr, "console: %s\n", why.c_str());
        std::fflush(stderr);
        ++m_failures;
    }

    void Tick()
    {
        if (m_busy || m_finished)
            return;
        if (!::IsWindow(m_hFrame)) {
            // Closed by hand before the script ended.
            m_finished = true;
            ::KillTimer(nullptr, m_timer);
            s_current = nullptr;
            return;
        }
        m_busy = true;
        if (Settled()) {
            if (m_index < m_steps.size()) {
                if (Perform(m_steps[m_index].text, m_steps[m_index].named)) {
                    ++m_index;
                    m_waitStart = Clock::time_point{};
                }
                m_last = Now();
                m_quiet = 0;
            } else {
                Finish();
            }
        }
        m_busy = false;
    }

    // Waits (answers false) until the condition holds, for at most 3 s (or
    // the time given); then reports and skips the step.
    bool Await(bool condition, const std::string& step, const char* what, bool* skip, long ms = 3000)
    {
        *skip = false;
        if (condition)
            return true;
        if (m_waitStart == Clock::time_point{})
            m_waitStart = Now();
        if (Since(m_waitStart) > ms) {
            Fail("{" + step + "} " + what);
            *skip = true;
        }
        return false;
    }

    // Performs one step; false while it waits for its window.
    bool Perform(const std::string& step, bool named)
    {
        if (!named && static_cast<unsigned char>(step[0]) >= 0x80) {
            // Typed as the character itself, as an input method does.
            std::vector<INPUT> events;
            for (wchar_t unit : Widen(step)) {
                INPUT in{};
                in.type = INPUT_KEYBOARD;
                in.ki.wScan = unit;
                in.ki.dwFlags = KEYEVENTF_UNICODE;
                events.push_back(in);
                in.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
                events.push_back(in);
            }
            SendKeys(events);
            return true;
        }
        if (!named) {
            const SHORT scan = ::VkKeyScanA(step[0]);
            if (scan == -1)
                Fail("no key types '" + step + "'");
            else
                Press(LOBYTE(scan), (HIBYTE(scan) & 1) ? VK_SHIFT : 0);
            return true;
        }
        for (const NamedKey& k : kKeys) {
            if (step == k.name) {
                Press(k.vk);
                return true;
            }
        }
        bool skip = false;
        if (step == "SELALL") {
            Press(VK_HOME);
            Press(VK_END, VK_SHIFT);
            return true;
        }
        if (step.rfind("SHOT:", 0) == 0) {
            Shot(step.substr(5));
            return true;
        }
        if (step == "ALT") {
            if (!Await(FrameActive(), step, "needs the console's window in front", &skip))
                return skip;
            Press(VK_MENU);
            return true;
        }
        if (step.rfind("SHIFT:", 0) == 0) {
            for (const NamedKey& k : kKeys) {
                if (step.compare(6, std::string::npos, k.name) == 0) {
                    Press(k.vk, VK_SHIFT);
                    return true;
                }
            }
            Fail("unknown key {" + step + "}");
            return true;
        }
        if (step.size() == 6 && step.rfind("CTRL:", 0) == 0) {
            const SHORT scan = ::VkKeyScanA(step[5]);
            if (scan == -1)
                Fail("no key types '" + step.substr(5) + "'");
            else
                Press(LOBYTE(scan), VK_CONTROL);
            return true;
        }
        if (step.rfind("PAUSE:", 0) == 0) {
            if (m_waitStart == Clock::time_point{})
                m_waitStart = Now();
            return Since(m_waitStart) >= std::atol(step.c_str() + 6);
        }
        if (step == "WAITTOOLS")
            return Await(m_frame->Palette().OpenItemCount() == 0, step, "waited 90 s for the tools to close", &skip,
                         90000) ||
                   skip;
        if (step == "WAITEXPORT")
            return Await(!m_frame->Exporting(), step, "waited over a minute for the export", &skip, 60000) || skip;
        if (step == "TOGGLEBAR") {
            CToolBar& bar = m_frame->ToolBar();
            if (!Await(bar.m_hWnd != nullptr && bar.IsWindowVisible(), step, "needs the toolbar shown", &skip))
                return skip;
            if (bar.IsFloating()) {
                // The caption of its small frame.
                HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
                RECT w, c;
                ::GetWindowRect(mini, &w);
                ::GetClientRect(mini, &c);
                POINT p{c.right / 2, (w.top - w.bottom + c.bottom) / 2};
                POINT screen = p;
                ::ClientToScreen(mini, &screen);
                if (::WindowFromPoint(screen) != mini)
                    Fail("{" + step + "}: the floating toolbar's caption is covered");
                Click(mini, p, 2);
                return true;
            }
            // The gripper at the bar's left (or top) end, in its border, off its buttons.
            RECT w;
            bar.GetWindowRect(&w);
            const bool across = w.right - w.left >= w.bottom - w.top;
            POINT p = across ? POINT{w.left + 4, (w.top + w.bottom) / 2} : POINT{(w.left + w.right) / 2, w.top + 4};
            ::ScreenToClient(bar.m_hWnd, &p);
            Click(bar.m_hWnd, p, 2);
            return true;
        }
        const char* views[] = {"ACCOUNTS", "JOBS", "HISTORY"};
        for (int v = 0; v < 3; ++v) {
            if (step == views[v]) {
                if (!Await(FrameActive(), step, "needs the console's window in front", &skip))
                    return skip;
                Press(static_cast<WORD>('1' + v), VK_CONTROL);
                return true;
            }
        }
        for (const char* prefix : {"SORT", "ROW", "OPEN", "RCLICK", "TOOL"}) {
            const size_t n = std::strlen(prefix);
            if (step.size() > n && step.compare(0, n, prefix) == 0 &&
                step.find_first_not_of("0123456789", n) == std::string::npos) {
                if (!Await(FrameActive(), step, "needs the console's window in front", &skip))
                    return skip;
                ClickList(step, prefix, std::atoi(step.c_str() + n));
                return true;
            }
        }
        // A control of the open dialog.
        RowDialog* dialog = OpenDialog();
        if (!Await(dialog != nullptr, step, "needs an open dialog", &skip))
            return skip;
        const RowDialog::Target t = dialog->TargetOf(step);
        if (t.hwnd == nullptr) {
            Fail("unknown key or control {" + step + "}");
            return true;
        }
        RECT r;
        ::GetClientRect(t.hwnd, &r);
        Click(t.hwnd, t.centre ? POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}
                               : POINT{r.left + 4, (r.top + r.bottom) / 2},
              1);
        return true;
    }

    void ClickList(const std::string& step, const char* what, int n)
    {
        CListCtrl& list = m_frame->List();
        if (std::strcmp(what, "TOOL") == 0) {
            CToolBar& palette = m_frame->Palette();
            RECT r;
            if (palette.m_hWnd == nullptr || !palette.IsWindowVisible() || n >= palette.GetCount()) {
                Fail("{" + step + "}: the tool palette has no such button");
                return;
            }
            palette.GetItemRect(n, &r);
            Click(palette.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 1);
            return;
        }
        if (std::strcmp(what, "SORT") == 0) {
            HWND header = list.GetHeaderCtrl();
            RECT r;
            if (!Header_GetItemRect(header, n, &r)) {
                Fail("{" + step + "}: the list has no such column");
                return;
            }
            Click(header, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 1);
            return;
        }
        RECT r;
        RECT client;
        list.GetClientRect(&client);
        if (n >= list.GetItemCount() || !list.GetItemRect(n, &r, LVIR_LABEL) || r.top < 0 ||
            r.bottom > client.bottom) {
            Fail("{" + step + "}: no such row on the screen");
            return;
        }
        Click(list.m_hWnd, POINT{r.left + 8, (r.top + r.bottom) / 2}, std::strcmp(what, "OPEN") == 0 ? 2 : 1,
              std::strcmp(what, "RCLICK") == 0);
    }

    void Shot(const std::string& name)
    {
        if (m_out.empty())
            return;
        HWND hwnd = ::GetActiveWindow();
        if (hwnd == nullptr)
            hwnd = m_frame->m_hWnd;
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        const std::string path = m_out + "/" + name + ".png";
        if (!pelcafx::SavePng(hwnd, path.c_str())) {
            Fail("could not write " + path);
            return;
        }
        ++m_ctx.log.shots;
        Say("screenshot: %s", path.c_str());
    }

    void Finish()
    {
        // A dialog left open is cancelled first, so that nothing is written
        // that the script did not confirm.
        if (RowDialog* dialog = OpenDialog()) {
            dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // A running export is let finish.
        if (m_frame->Exporting())
            return;
        m_finished = true;
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
        if (!m_stay)
            m_frame->PostMessage(WM_CLOSE);
    }

    static Script* s_current;
    ConsoleContext& m_ctx;
    ConsoleFrame* m_frame;
    HWND m_hFrame;
    std::string m_out;
    bool m_stay;
    std::vector<ScriptStep> m_steps;
    size_t m_index = 0;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_finished = false;
    int m_quiet = 0;
    int m_failures = 0;
    Clock::time_point m_last;
    Clock::time_point m_waitStart;
};

Script* Script::s_current = nullptr;

// ---------------------------------------------------------------------------

class ConsoleApp : public CWinApp {
public:
    ConsoleApp() : CWinApp("PELC Console") {}

    BOOL InitInstance() override
    {
        Options o;
        std::vector<ScriptStep> keys;
        std::string why;
        // Everything asked for is checked before any window opens.
        if (!ParseOptions(__argc, __argv, &o) || !ParseScript(o.keys, &keys, &why)) {
            if (!why.empty())
                std::fprintf(stderr, "console: %s\n", why.c_str());
            m_exitCode = 2;
            m_quietEnd = true;
            return FALSE;
        }
        if (o.help) {
            std::fputs(kUsage, stdout);
            std::fflush(stdout);
            m_quietEnd = true;
            return FALSE;
        }
        AfxEnableDpiScaling(!o.dpiUnaware);
        if (!o.out.empty())
            ::CreateDirectoryA(o.out.c_str(), nullptr);
        m_ctx.exportDir = o.out.empty() ? "." : o.out;
        m_ctx.csv = o.csv;
        if (!AfxOleInit()) {
            std::fprintf(stderr, "console: OLE could not be started\n");
            m_exitCode = 1;
            return FALSE;
        }
        m_ctx.lang = o.lang;
        m_ctx.settingsKey = o.settings;
        m_ctx.lcid = QuorinToWinLocale(o.lang.c_str());
        Say("language %s: locale 0x%04lX", o.lang.c_str(), static_cast<unsigned long>(m_ctx.lcid));
        OpenDatabase(o);

        auto* frame = new ConsoleFrame(m_ctx);
        if (!frame->Build()) {
            std::fprintf(stderr, "console: the main window could not be created\n");
            m_exitCode = 1;
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowTable(o.view == "jobs" ? TableId::Jobs : o.view == "history" ? TableId::History : TableId::Accounts);
        if (!m_ctx.dbReady)
            frame->SetMessageText(m_dbMessage.c_str());
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        frame->SetForegroundWindow();
        // The bars go back to their saved places once the frame's activation
        // has arrived: a small frame floated before it would end up below
        // the frame under Wine.
        HandlePending();
        frame->RestoreLayout();
        if (o.firstPaint) {
            ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            frame->DestroyWindow();
            return TRUE;
        }

        const bool headless = OnHeadlessDisplay();
        const bool stay = o.stay == 1 || (o.stay == -1 && !headless);
        // Where nobody is looking and nothing was asked for, the tour shows
        // what there is.
        const bool tour = o.tour || (headless && !o.keysGiven && o.stay != 1);
        std::string script = (tour ? std::string(kTour) : std::string()) + o.keys;
        m_script = std::make_unique<Script>(m_ctx, frame, o.out, stay);
        std::vector<ScriptStep> steps;
        ParseScript(script, &steps, &why);
        m_script->SetSteps(std::move(steps));
        if (stay && script.empty())
            Say("the console stays open until it is closed");
        else
            m_script->Start();
        return TRUE;
    }

    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        if (m_quietEnd)
            return m_exitCode;
        if (m_exitCode == 0 && m_script && m_script->Failed())
            m_exitCode = 1;
        if (m_exitCode == 0 && !m_ctx.dbReady)
            m_exitCode = 3;
        m_ctx.db.Close();
        const RunLog& l = m_ctx.log;
        // The last line: a script that sees it knows the run was not cut short.
        Say("done: %d views, %d dialogs, %d saved, %d cancelled, %d refused, %d screenshots, %d database errors; "
            "exit code %d",
            l.views, l.dialogs, l.saved, l.cancelled, l.refused, l.shots, l.errors, m_exitCode);
        return m_exitCode;
    }

private:
    // A person at the display is asked whether a --db file that is not
    // there is to be made with the sample (a mistyped name is then not
    // made); on the headless display nobody answers: no.
    static bool ConfirmNewSample(const std::string& file)
    {
        if (OnHeadlessDisplay())
            return false;
        const std::wstring text = Widen("There is no database file " + file +
                                        ".\n\nMake a new database there with the sample tables and rows?");
        return ::MessageBoxW(nullptr, text.c_str(), L"PELC Console", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
               IDYES;
    }

    // The sample is made only in a file the console creates for it: the
    // default database on first run, or a --db file that is not there yet
    // with --create-sample (or when the person at the display says so). Any
    // other database must hold the console's tables already; one that lacks
    // them is reported and left as it is.
    void OpenDatabase(const Options& o)
    {
        std::string connect = o.connect;
        bool create = false;
        if (connect.empty()) {
            const std::string file = o.db.empty() ? DefaultDatabaseFile() : o.db;
            const size_t slash = file.find_last_of("\\/");
            if (o.out.empty() && slash != std::string::npos)
                m_ctx.exportDir = file.substr(0, slash);
            const bool exists = ::GetFileAttributesW(Widen(file).c_str()) != INVALID_FILE_ATTRIBUTES;
            create = !exists && (o.db.empty() || o.createSample || ConfirmNewSample(file));
            if (!exists && !create) {
                m_dbMessage = "There is no database file " + file +
                              ": nothing was created (--create-sample makes a sample database there)";
                Say("error: %s", m_dbMessage.c_str());
                return;
            }
            connect = SqliteConnect(file, create);
            if (connect.empty()) {
                m_dbMessage = "The database file name may not hold ';', '{' or '}': " + file;
                Say("error: %s", m_dbMessage.c_str());
                return;
            }
        }
        Say("database: %s", Shown(connect).c_str());
        DbError err;
        std::vector<std::string> missing;
        bool ok = m_ctx.db.Open(connect, &err);
        if (ok && create) {
            ok = CreateSample(m_ctx.db, &err);
        } else if (ok) {
            ok = MissingTables(m_ctx.db, &missing, &err);
            if (ok && !missing.empty()) {
                err = DbError{DbError::NoSchema, "", 0, "missing: " + Joined(missing)};
                ok = false;
            }
        }
        if (!ok) {
            m_dbMessage = err.Message();
            Say("error: %s", m_dbMessage.c_str());
            m_ctx.db.Close();
            return;
        }
        m_ctx.dbReady = true;
        Say(create ? "sample tables and rows created" : "database opened");
    }

    ConsoleContext m_ctx;
    std::unique_ptr<Script> m_script;
    std::string m_dbMessage;
    int m_exitCode = 0;
    bool m_quietEnd = false;  // no closing line: the console never started
};

ConsoleApp theApp;

}  // namespace
