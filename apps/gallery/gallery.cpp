// The gallery: a dialog with a date and a time control set up from a database
// language setting, an optional scripted input, the values the controls
// report, and screenshots of the dialog. With a person's X display it stays
// open until closed; on the project's own headless display it exits after
// the script.
//
//   gallery.exe [--lang SETTING] [--keys SCRIPT] [--out DIR] [--stay | --exit]
//
// SETTING is a database language setting (default AMERICAN_AMERICA.UTF8).
// SCRIPT is typed key by key: characters as they are, {L} {R} {U} {D} the
// arrows, {TAB} and {BS}, {DATE} and {TIME} a click on the first field of
// that control.
#include <pelc.h>

#include "afx/win/afxpng.h"
#include "gallery_ids.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Creates the dialog modeless and drives it from one thread: WinMain parses the options, creates
// the dialog, plays the script and photographs the result. Scripted keys and clicks are real
// system input made with SendInput, so they reach whichever window has the foreground, and the
// program must pump its own messages between them. Pump does that until a condition holds or time
// runs out, and Settle uses it to let each step take effect before the next. The values are read
// back from the controls themselves, and the exit code tells whether the screenshots were written.
struct Options {
    std::string lang = "AMERICAN_AMERICA.UTF8";
    std::string keys;
    std::string out;
    int stay = -1;  // -1: decide from the display
};

bool ParseOptions(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last falls through to the final else, so a lone
        // "--keys" is reported as incomplete.
        const bool hasValue = i + 1 < argc;
        if (a == "--lang" && hasValue)
            o->lang = argv[++i];
        else if (a == "--keys" && hasValue)
            o->keys = argv[++i];
        else if (a == "--out" && hasValue)
            o->out = argv[++i];
        else if (a == "--stay")
            o->stay = 1;
        else if (a == "--exit")
            o->stay = 0;
        else {
            std::fprintf(stderr, "gallery: unknown or incomplete option %s\n", a.c_str());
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

// Empties the queue, then tests the condition, then the deadline, so done() is asked at least once
// even with a timeout of 0. Returns false when time runs out. Between rounds it sleeps until input
// arrives, 10 ms at most.
bool Pump(const std::function<bool()>& done, HWND hDlg, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // IsDialogMessage has already processed a message when it returns true; dispatching it
            // again would handle it twice.
            if (!::IsDialogMessageA(hDlg, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// GetQueueStatus reports both what is queued and what was added since the last look, so zero means
// neither. After 500 ms the caller simply carries on.
void Settle(HWND hDlg)
{
    // Input reaches the queue a moment after SendInput: wait until it is empty.
    Pump([] { return ::GetQueueStatus(QS_ALLINPUT) == 0; }, hDlg, 500);
}

void SendKey(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof in);
}

void PressKey(WORD vk, bool shift = false)
{
    // Shift has to be down before the key and released after it, or the key would arrive
    // unshifted, or the next one shifted.
    if (shift)
        SendKey(VK_SHIFT, false);
    SendKey(vk, false);
    SendKey(vk, true);
    if (shift)
        SendKey(VK_SHIFT, true);
}

void ClickAt(HWND hwnd, POINT pt)
{
    ::ClientToScreen(hwnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    // Neither event carries a position, so both act where SetCursorPos left the pointer. Sending
    // them in one call keeps other input from coming between press and release.
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

class GalleryDlg : public CDialog {
public:
    GalleryDlg() : CDialog(IDD_GALLERY) {}

    PelcDate m_date;
    PelcTime m_time;
    LCID m_lcid = 0;
    // Must be set before Create, because OnInitDialog reads it while the dialog is being created.
    std::string m_lang;
    int m_nEditDone = 0;

    std::string Values()
    {
        CString date, time;
        m_date.GetDate(&date, nullptr);
        m_time.GetTime(&time, nullptr);
        char line[200];
        // The casts are needed because a variadic call does not convert a CString to a char
        // pointer. Text beyond 199 characters is cut off.
        std::snprintf(line, sizeof line, "date %04d-%02d-%02d (\"%s\"), time %02d:%02d:%02d (\"%s\")",
                      m_date.GetYear(), m_date.GetMonth(), m_date.GetDay(), static_cast<const char*>(date),
                      m_time.GetHour(), m_time.GetMinute(), m_time.GetSecond(), static_cast<const char*>(time));
        return line;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The template has already created both controls; they are attached to their objects
        // first, since the locale calls below work through those objects.
        m_date.SubclassDlgItem(IDC_DATE, this);
        m_time.SubclassDlgItem(IDC_TIME, this);
        m_lcid = m_date.QuorinToWinLocale(m_lang.c_str());
        m_date.DateInitByLocale(m_lcid);
        m_time.TimeInitByLocale(m_lcid);
        char text[160];
        std::snprintf(text, sizeof text, "%s: locale 0x%04lX", m_lang.c_str(), static_cast<unsigned long>(m_lcid));
        SetDlgItemText(IDC_LOCALE, text);
        ShowValues();
        return TRUE;
    }
    // The dialog is modeless, so closing it must destroy the window: EndDialog would only hide it,
    // and the loop in WinMain waits for the window to be gone.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

    afx_msg LRESULT OnEditDone(WPARAM, LPARAM lParam)
    {
        ++m_nEditDone;
        // lParam carries the window handle of the sending control; any handle other than the date
        // control's is reported as the time control.
        const char* who = reinterpret_cast<HWND>(lParam) == m_date.m_hWnd ? "date" : "time";
        std::printf("edit done: %s control\n", who);
        ShowValues();
        return 0;
    }
    void ShowValues() { SetDlgItemText(IDC_VALUES, Values().c_str()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GalleryDlg, CDialog)
    ON_MESSAGE(WM_PELC_EDITDONE, OnEditDone)
END_MESSAGE_MAP()

void ClickFirstField(GalleryDlg& dlg, CWnd& control, UINT editId)
{
    HWND edit = ::GetDlgItem(control.m_hWnd, static_cast<int>(editId));
    RECT r;
    ::GetClientRect(edit, &r);
    // Four pixels in from the left edge and halfway down, which lands on the first field of the
    // edit.
    ClickAt(edit, POINT{r.left + 4, (r.top + r.bottom) / 2});
    Settle(dlg.m_hWnd);
}

// Plays the script from left to right: "{DATE}02{R}05" clicks the date's first field, types 0 and
// 2, presses the right arrow, then types 0 and 5. An unknown name is reported and skipped, while
// an unclosed brace ends the replay with the earlier keys already typed.
void Replay(GalleryDlg& dlg, const std::string& script)
{
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const size_t close = script.find('}', i);
            if (close == std::string::npos) {
                std::fprintf(stderr, "gallery: unclosed { in the key script\n");
                return;
            }
            const std::string name = script.substr(i + 1, close - i - 1);
            // Leaves i on the closing brace, so the loop's increment moves to the character after
            // it: in "{DATE}0" i goes from 0 to 5, then to 6.
            i = close;
            if (name == "DATE")
                ClickFirstField(dlg, dlg.m_date, PELC_IDC_DATEEDIT);
            else if (name == "TIME")
                ClickFirstField(dlg, dlg.m_time, PELC_IDC_TIMEEDIT);
            else if (name == "L") PressKey(VK_LEFT);
            else if (name == "R") PressKey(VK_RIGHT);
            else if (name == "U") PressKey(VK_UP);
            else if (name == "D") PressKey(VK_DOWN);
            else if (name == "TAB") PressKey(VK_TAB);
            else if (name == "BS") PressKey(VK_BACK);
            else
                std::fprintf(stderr, "gallery: unknown key {%s}\n", name.c_str());
        } else {
            const SHORT scan = ::VkKeyScanA(script[i]);
            if (scan == -1) {
                std::fprintf(stderr, "gallery: no key types '%c'\n", script[i]);
                continue;
            }
            // The low byte is the virtual key and bit 0 of the high byte means Shift: on a US
            // layout '!' gives 0x0131, the 1 key with Shift.
            PressKey(LOBYTE(scan), (HIBYTE(scan) & 1) != 0);
        }
        Settle(dlg.m_hWnd);
    }
}

bool Screenshot(GalleryDlg& dlg, const std::string& dir, const char* name)
{
    // Without --out there is nothing to write, and that counts as success so the exit code stays
    // 0.
    if (dir.empty())
        return true;
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    Settle(dlg.m_hWnd);
    const std::string path = dir + "/" + name;
    if (!pelcafx::SavePng(dlg.m_hWnd, path.c_str())) {
        std::fprintf(stderr, "gallery: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("screenshot: %s\n", path.c_str());
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Options options;
    if (!ParseOptions(__argc, __argv, &options))
        return 2;
    // The result is ignored because the directory may already exist; if it is really unusable,
    // Screenshot reports the failure.
    if (!options.out.empty())
        ::CreateDirectoryA(options.out.c_str(), nullptr);

    GalleryDlg dlg;
    dlg.m_lang = options.lang;
    if (!dlg.Create(IDD_GALLERY)) {
        std::fprintf(stderr, "gallery: the dialog could not be created\n");
        return 1;
    }
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    // SendInput types into the foreground window, so wait up to two seconds for the dialog to get
    // there before any key is sent.
    Pump([&] { return ::GetForegroundWindow() == dlg.m_hWnd; }, dlg.m_hWnd, 2000);
    Settle(dlg.m_hWnd);
    std::printf("language %s: locale 0x%04lX\n", options.lang.c_str(), static_cast<unsigned long>(dlg.m_lcid));
    std::printf("initial: %s\n", dlg.Values().c_str());
    bool ok = Screenshot(dlg, options.out, "gallery-initial.png");

    if (!options.keys.empty()) {
        Replay(dlg, options.keys);
        std::printf("after the keys: %s\n", dlg.Values().c_str());
        // Screenshot stands before ok so that the second picture is taken even when the first one
        // failed.
        ok = Screenshot(dlg, options.out, "gallery-keys.png") && ok;
    }
    std::fflush(stdout);

    const bool stay = options.stay == 1 || (options.stay == -1 && !OnHeadlessDisplay());
    if (stay) {
        std::printf("the dialog stays open until it is closed\n");
        std::fflush(stdout);
        MSG msg;
        // IsWindow comes first because GetMessage could block for good once the dialog is gone.
        // The test for > 0 ends the loop on WM_QUIT (0) and on an error (-1).
        while (::IsWindow(dlg.m_hWnd) && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (!::IsDialogMessageA(dlg.m_hWnd, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    if (::IsWindow(dlg.m_hWnd))
        dlg.DestroyWindow();
    return ok ? 0 : 1;
}
