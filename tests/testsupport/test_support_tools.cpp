// The test-support tools where they carry logic of their own, and the window
// tools through use.
// Covers: the sequence comparison (optional entries, parameter checks, extra
// and missing messages, the printed listing); the pump (deadline, a condition
// met by a posted message, WM_QUIT kept for the caller); the input driver
// through real windows (typing and editing keys into an edit, clicks, a double
// click and a drag recorded at the right points, Tab moving the focus in a
// dialog); the registry sandbox (values readable by path, tree deleted).
#include <afx.h>
#include <gtest/gtest.h>

#include "support/input.h"
#include "support/msgrecorder.h"
#include "support/pump.h"
#include "support/regsandbox.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using pelctest::ExpectedMessage;
using pelctest::RecordedMessage;
using pelctest::kLParam;
using pelctest::kOptional;
using pelctest::kWParam;
using pelctest::kWindow;
using pelctest::kPosted;
using pelctest::kSent;

// --- sequence comparison ------------------------------------------------------

HWND const kA = reinterpret_cast<HWND>(0x100);
// Neither handle belongs to a window made here. The table needs just two values that differ, so
// that an entry for kB can be held against a message recorded for kA.
HWND const kB = reinterpret_cast<HWND>(0x200);

// One row of the comparison table. The field listed is read only for rows whose matches is false,
// so matching rows leave it empty.
struct SequenceCase {
    const char* what;
    std::vector<RecordedMessage> actual;
    std::vector<ExpectedMessage> expected;
    bool matches;
    const char* listed;  // text the failure listing must hold
};

// Recorded entries give window, message, wParam, lParam; expected ones give message, check flags,
// wParam, lParam, window. In the listing the expected side stands left of the bar and the recorded
// side right: the expected Tab key 9 shows as "w=0x9 | (missing)", while the surplus 'b' shows as
// "(none) | WM_CHAR w=0x62". Numbers are printed in hex, so the lParam 99 is looked for as 0x63.
const SequenceCase kSequenceCases[] = {
    {"exact", {{kA, WM_KILLFOCUS, 0, 0}, {kB, WM_SETFOCUS, 0, 0}}, {{WM_KILLFOCUS}, {WM_SETFOCUS}}, true, ""},
    {"optional absent", {{kA, WM_KEYDOWN, 9, 0}}, {{WM_GETDLGCODE, kOptional}, {WM_KEYDOWN, kWParam, 9}}, true, ""},
    {"optional present", {{kA, WM_GETDLGCODE, 0, 0}, {kA, WM_KEYDOWN, 9, 0}},
     {{WM_GETDLGCODE, kOptional}, {WM_KEYDOWN}}, true, ""},
    {"wParam differs", {{kA, WM_KEYDOWN, 8, 0}}, {{WM_KEYDOWN, kWParam, 9}}, false, "WM_KEYDOWN w=0x9 | (missing)"},
    {"lParam ignored unless asked", {{kA, WM_SIZE, 0, 1234}}, {{WM_SIZE}}, true, ""},
    {"lParam checked", {{kA, WM_SIZE, 0, 1234}}, {{WM_SIZE, kLParam, 0, 99}}, false, "WM_SIZE l=0x63"},
    {"window checked", {{kA, WM_SETFOCUS, 0, 0}}, {{WM_SETFOCUS, kWindow, 0, 0, kB}}, false, "WM_SETFOCUS"},
    {"order matters", {{kB, WM_SETFOCUS, 0, 0}, {kA, WM_KILLFOCUS, 0, 0}}, {{WM_KILLFOCUS}, {WM_SETFOCUS}}, false,
     ">> 0: (none) | WM_SETFOCUS"},
    {"extra at the end", {{kA, WM_CHAR, 'a', 0}, {kA, WM_CHAR, 'b', 0}}, {{WM_CHAR, kWParam, 'a'}}, false,
     "(none) | WM_CHAR w=0x62"},
    {"missing", {}, {{WM_COMMAND}}, false, "WM_COMMAND | (missing)"},
    {"unknown message by number", {{kA, 0x7FFF, 0, 0}}, {}, false, "0x7FFF"},
};

TEST(SupportSequence, ComparisonTable)
{
    for (const SequenceCase& c : kSequenceCases) {
        testing::AssertionResult result = pelctest::SequenceMatches(c.actual, c.expected);
        // EXPECT rather than ASSERT, so one failing row does not hide those after it. The cast is
        // needed because AssertionResult converts to bool only explicitly.
        EXPECT_EQ(static_cast<bool>(result), c.matches) << c.what << "\n" << result.message();
        if (!c.matches) {
            EXPECT_NE(std::string(result.message()).find(c.listed), std::string::npos)
                << c.what << ": the listing lacks \"" << c.listed << "\":\n" << result.message();
        }
    }
}

// --- the pump ------------------------------------------------------------------

int g_flag = 0;

// Leaves a visible trace of each dispatched WM_APP by copying its wParam into g_flag, which the
// pump test's conditions poll.
LRESULT CALLBACK FlagProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        g_flag = static_cast<int>(wParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(SupportPump, DeadlineAndCondition)
{
    const ULONGLONG start = GetTickCount64();
    // The condition can never hold, so only the deadline can end this wait. The elapsed time then
    // proves that the pump did not give up early.
    EXPECT_FALSE(pelctest::PumpUntil([] { return false; }, 100));
    EXPECT_GE(GetTickCount64() - start, 100u) << "gave up before the deadline";

    // A condition made true by a posted message that only the pump dispatches.
    WNDCLASSA wc{};
    wc.lpfnWndProc = FlagProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PelcSupportFlag";
    RegisterClassA(&wc);
    // A message-only window is enough here: it has a queue to post to and a procedure to dispatch
    // to, but is never shown and takes no focus.
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    g_flag = 0;
    PostMessageA(hwnd, WM_APP, 5, 0);
    // Posting only queues the message. The flag is still 0 until the pump below dispatches it, so
    // the 5 seen afterwards must have come through the pump.
    EXPECT_EQ(g_flag, 0);
    EXPECT_TRUE(pelctest::PumpUntil([] { return g_flag == 5; }, 2000));

    // A pre-translation filter sees the message first and may keep it from the window.
    int filtered = 0;
    {
        // Two filters are in force at once. This one takes nothing, so the test also shows that an
        // outer scope that declines does not disturb the inner one.
        pelctest::PreTranslateScope outer([](MSG&) { return false; });
        pelctest::PreTranslateScope scope([&filtered](MSG& msg) {
            // Messages other than WM_APP are declined and go on to be dispatched as usual.
            if (msg.message != WM_APP)
                return false;
            filtered = static_cast<int>(msg.wParam);
            return true;
        });
        PostMessageA(hwnd, WM_APP, 6, 0);
        // The wait is on filtered, not on g_flag: the filter keeps message 6, so g_flag must still
        // hold the 5 from the earlier step once the scope has closed.
        EXPECT_TRUE(pelctest::PumpUntil([&filtered] { return filtered == 6; }, 2000));
    }
    EXPECT_EQ(g_flag, 5) << "the filtered message never reached the window";
    PostMessageA(hwnd, WM_APP, 7, 0);
    EXPECT_TRUE(pelctest::PumpUntil([] { return g_flag == 7; }, 2000)) << "the filter went with its scope";
    EXPECT_EQ(filtered, 6);
    DestroyWindow(hwnd);
}

TEST(SupportPump, QuitIsLeftForTheCaller)
{
    PostQuitMessage(7);
    pelctest::PumpFor(20);
    MSG msg{};
    // PM_REMOVE matters beyond this check: a WM_QUIT left pending on the thread would be met by
    // the pumps of later tests. Its wParam carries the exit code given to PostQuitMessage.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// --- input through real windows ------------------------------------------------------

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A visible top-level window in front, with an edit child filling its top.
class InputWindow : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        // Without CS_DBLCLKS Windows would deliver the second press of a double click as another
        // WM_LBUTTONDOWN, and the double-click test would never see WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "PelcSupportInput";
        // SetUp runs for each test and the class is not unregistered between them. A second
        // registration fails because the name exists, and the window is then made from the class
        // already there, so the result is not checked.
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "input", WS_OVERLAPPEDWINDOW, 60, 60, 240, 160, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        // The edit covers only the top 24 pixels of the client area. Tests that aim at the parent
        // window must use points below it, as the click test does with y from 50 up.
        m_edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 220, 24,
                                 m_hwnd, reinterpret_cast<HMENU>(1), wc.hInstance, nullptr);
        ASSERT_NE(m_edit, nullptr);
        // Real key presses go to the foreground window, so the fixture cannot go on without being
        // in front.
        ASSERT_TRUE(pelctest::BringToFront(m_hwnd));
        pelctest::PumpUntilIdle();
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, so the handle may still be null.
        // Destroying the parent destroys the edit with it.
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    std::string EditText() const
    {
        // Text beyond 255 characters would be cut off here; the steps stay far below that.
        char text[256] = "";
        GetWindowTextA(m_edit, text, sizeof(text));
        return text;
    }

    HWND m_hwnd = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(InputWindow, TypingAndEditingKeysReachTheEdit)
{
    struct Step {
        const char* type;  // typed first, when not null
        WORD vk;           // then this key, when not 0
        pelctest::Modifiers modifiers;
        const char* text;  // the edit's text afterwards
    };
    using pelctest::Modifiers;
    // Each step starts from the text, caret and selection the one before left, so the order is
    // fixed. Home and Shift+Right select the "H", which typing "J" replaces; Shift+End then
    // selects everything after the "J", and Delete leaves just that letter. Steps that only move
    // or select expect unchanged text.
    const Step steps[] = {
        {"Hello, World! (1+2=3)", 0, Modifiers::None, "Hello, World! (1+2=3)"},
        {nullptr, VK_BACK, Modifiers::None, "Hello, World! (1+2=3"},
        {nullptr, VK_HOME, Modifiers::None, "Hello, World! (1+2=3"},
        {nullptr, VK_RIGHT, Modifiers::Shift, "Hello, World! (1+2=3"},
        {"J", 0, Modifiers::None, "Jello, World! (1+2=3"},
        {nullptr, VK_END, Modifiers::Shift, "Jello, World! (1+2=3"},
        {nullptr, VK_DELETE, Modifiers::None, "J"},
        {"~_{}", 0, Modifiers::None, "J~_{}"},
    };
    // An edit takes the focus when it is clicked, which the typing below depends on. It is still
    // empty, so the caret starts at position 0.
    pelctest::Click(m_edit, {5, 5});
    ASSERT_EQ(GetFocus(), m_edit);
    for (const Step& s : steps) {
        if (s.type) {
            EXPECT_TRUE(pelctest::TypeText(s.type));
        }
        if (s.vk) {
            EXPECT_TRUE(pelctest::PressKey(s.vk, s.modifiers));
        }
        EXPECT_EQ(EditText(), s.text) << "after " << (s.type ? s.type : "a key");
    }
    EXPECT_FALSE(pelctest::TypeText(nullptr));
}

TEST_F(InputWindow, ClicksAndDragsLandOnTheirPoints)
{
    pelctest::MessageRecorder recorder;
    ASSERT_TRUE(recorder.Attach(m_hwnd));
    // The temporary recorder must be refused because the first one still holds the window.
    EXPECT_FALSE(pelctest::MessageRecorder().Attach(m_hwnd)) << "one recorder per window";
    // Mouse moves are left out: bringing the pointer to each point can produce them in numbers
    // that a fixed sequence could not state.
    recorder.SetFilter(std::set<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP});

    ASSERT_TRUE(pelctest::Click(m_hwnd, {30, 60}));
    ASSERT_TRUE(pelctest::Click(m_hwnd, {200, 100}, pelctest::Button::Right));
    EXPECT_SEQUENCE(recorder.All(), pelctest::ClickSequence({30, 60}) +
                                        pelctest::ClickSequence({200, 100}, WM_RBUTTONDOWN, WM_RBUTTONUP));

    // Far from the first clicks, so that the double click is not joined to them.
    recorder.Clear();
    ASSERT_TRUE(pelctest::DoubleClick(m_hwnd, {120, 90}));
    // The second press arrives as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN. The
    // releases carry no flags, so only their message is compared.
    EXPECT_SEQUENCE(recorder.All(), {{WM_LBUTTONDOWN, kLParam, 0, MAKELPARAM(120, 90)},
                                     {WM_LBUTTONUP},
                                     {WM_LBUTTONDBLCLK, kLParam, 0, MAKELPARAM(120, 90)},
                                     {WM_LBUTTONUP}});

    // After the double-click time, so that the press is a plain one.
    pelctest::PumpFor(GetDoubleClickTime() + 50);
    recorder.Clear();
    // Moves are let in now, since the drag is judged by the moves made while the button is down.
    recorder.SetFilter(std::set<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE});
    ASSERT_TRUE(pelctest::Drag(m_hwnd, {20, 50}, {180, 110}));
    std::vector<RecordedMessage> got = recorder.All();
    // Moves on the way to the starting point may be recorded before the press, so the press is
    // searched for instead of being taken from the front.
    auto down = std::find_if(got.begin(), got.end(), [](const RecordedMessage& m) { return m.message == WM_LBUTTONDOWN; });
    ASSERT_NE(down, got.end());
    EXPECT_EQ(down->lParam, MAKELPARAM(20, 50));
    EXPECT_TRUE(down->wParam & MK_LBUTTON);
    // The release must be the last message recorded, at the end point of the drag; a move after it
    // would fail this check.
    EXPECT_EQ(got.back().message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(got.back().lParam, MAKELPARAM(180, 110));
    int movesWithButton = 0;
    for (auto it = down; it != got.end(); ++it)
        if (it->message == WM_MOUSEMOVE && (it->wParam & MK_LBUTTON))
            ++movesWithButton;
    // Windows merges pending mouse moves, so the exact number varies and only a lower bound is
    // checked.
    EXPECT_GE(movesWithButton, 1) << "the drag moves with the button held";
}

// The template lists no controls, so the two edits are made here while the dialog is being
// initialised. FALSE for other messages leaves them to the default dialog handling.
INT_PTR CALLBACK TwoEditsProc(HWND hDlg, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // WS_TABSTOP lets Tab stop at an edit. Both share this style, and their order of creation
        // is the tab order: 11, then 12.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        CreateWindowExA(0, "EDIT", "", style, 10, 10, 100, 20, hDlg, reinterpret_cast<HMENU>(11), nullptr, nullptr);
        CreateWindowExA(0, "EDIT", "", style, 10, 40, 100, 20, hDlg, reinterpret_cast<HMENU>(12), nullptr, nullptr);
        return TRUE;
    }
    return FALSE;
}

// A modeless dialog's Tab goes through IsDialogMessage, which the pumps call
// inside a DialogPumpScope, as an application's loop does.
TEST(SupportRecorder, TabMovesTheFocusBetweenTwoEdits)
{
    // A dialog template must start on a DWORD boundary and be followed directly by its menu, class
    // and title. Three zero words stand for no menu, the standard dialog class and an empty title.
    // The zeroed head also gives a control count of 0.
    struct alignas(4) {
        DLGTEMPLATE head;
        WORD menu, cls, title;
    } tpl{};
    // DS_SETFONT is not set, so no font data has to follow the title. Adding that style would need
    // more fields in the struct.
    tpl.head.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    tpl.head.cx = 150;
    tpl.head.cy = 60;
    // WM_INITDIALOG is handled before this call returns, so both edits can be looked up straight
    // afterwards.
    HWND hDlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.head, nullptr, TwoEditsProc, 0);
    ASSERT_NE(hDlg, nullptr);
    HWND first = GetDlgItem(hDlg, 11);
    HWND second = GetDlgItem(hDlg, 12);
    ASSERT_TRUE(pelctest::BringToFront(hDlg));
    // The focus is settled on the first edit before the recorder is attached, so that the focus
    // changes of the set-up are not in the record.
    SetFocus(first);
    pelctest::PumpUntilIdle();
    ASSERT_EQ(GetFocus(), first);

    pelctest::MessageRecorder recorder;
    // One recorder on all three windows keeps a single log, which is what allows the order of
    // messages across windows to be checked.
    ASSERT_TRUE(recorder.Attach(first));
    ASSERT_TRUE(recorder.Attach(second));
    ASSERT_TRUE(recorder.Attach(hDlg));
    // Edits report focus changes to their parent as WM_COMMAND with the notification code in the
    // high word. Other commands that reach the dialog are dropped, as they would upset the exact
    // sequence.
    recorder.SetFilter([hDlg](const RecordedMessage& m) {
        return m.message == WM_SETFOCUS || m.message == WM_KILLFOCUS ||
               (m.message == WM_COMMAND && m.hwnd == hDlg &&
                (HIWORD(m.wParam) == EN_SETFOCUS || HIWORD(m.wParam) == EN_KILLFOCUS));
    });

    {
        pelctest::DialogPumpScope navigation(hDlg);
        EXPECT_TRUE(pelctest::PressKey(VK_TAB));
        EXPECT_TRUE(pelctest::PumpUntil([&] { return GetFocus() == second; }, 2000));
    }

    // The first edit loses the focus and tells the dialog before the second one gains it and does
    // the same. WM_KILLFOCUS names the window gaining the focus in wParam, WM_SETFOCUS the one
    // losing it. In the commands the low word is the control: 11 with EN_KILLFOCUS (0x0200) makes
    // 0x0200000B.
    EXPECT_SEQUENCE(recorder.All(),
                    {{WM_KILLFOCUS, kWindow | kWParam, reinterpret_cast<WPARAM>(second), 0, first},
                     {WM_COMMAND, kWParam | kWindow, MAKEWPARAM(11, EN_KILLFOCUS), 0, hDlg},
                     {WM_SETFOCUS, kWindow | kWParam, reinterpret_cast<WPARAM>(first), 0, second},
                     {WM_COMMAND, kWParam | kWindow, MAKEWPARAM(12, EN_SETFOCUS), 0, hDlg}});
    recorder.Detach(first);
    recorder.Detach(second);
    recorder.Detach(hDlg);
    // Detaching ends the recording but must keep what was recorded.
    EXPECT_TRUE(recorder.All().size() >= 4);
    DestroyWindow(hDlg);
}

TEST(SupportRecorder, DestroyedWindowUnhooksItself)
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Attach works by replacing the window procedure, so comparing this value shows whether the
    // window is hooked.
    const LONG_PTR original = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    pelctest::MessageRecorder recorder;
    ASSERT_TRUE(recorder.Attach(hwnd));
    EXPECT_NE(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), original);
    SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    DestroyWindow(hwnd);
    ASSERT_FALSE(recorder.All().empty());
    EXPECT_EQ(recorder.All().front().message, UINT(WM_SETTEXT));
    // WM_NCDESTROY is the last message a window gets. Finding it at the end shows that the
    // recorder stayed hooked through the whole destruction.
    EXPECT_EQ(recorder.All().back().message, UINT(WM_NCDESTROY));

    // A second window, attached and detached, gets its procedure back.
    HWND other = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const LONG_PTR otherOriginal = GetWindowLongPtrA(other, GWLP_WNDPROC);
    // The same recorder is used again on purpose: the destroyed window must not have left it
    // unable to attach to another.
    ASSERT_TRUE(recorder.Attach(other));
    recorder.Detach(other);
    EXPECT_EQ(GetWindowLongPtrA(other, GWLP_WNDPROC), otherOriginal);
    DestroyWindow(other);
}

// A message is posted or sent, as the window received it: a handler that sends
// the same message again from inside a posted one is told apart.
TEST(SupportRecorder, PostedAndSentAreToldApart)
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    pelctest::MessageRecorder recorder;
    ASSERT_TRUE(recorder.Attach(hwnd));
    recorder.SetFilter(std::set<UINT>{WM_APP});
    // Sending within the thread calls the procedure at once, while posting waits for the pump. The
    // window therefore receives 1, 3, 2, not the order in which the lines stand.
    SendMessageA(hwnd, WM_APP, 1, 0);
    PostMessageA(hwnd, WM_APP, 2, 0);
    SendMessageA(hwnd, WM_APP, 3, 0);  // before the posted one is taken from the queue
    ASSERT_TRUE(pelctest::PumpUntil([&] { return recorder.All().size() == 3; }, 2000));
    // Message and wParam equal those of the posted one, so in the record only the posted or sent
    // mark separates the two.
    SendMessageA(hwnd, WM_APP, 2, 0);  // the same message as the posted one, sent now
    EXPECT_SEQUENCE(recorder.All(), {{WM_APP, kWParam | kSent, 1},
                                     {WM_APP, kWParam | kSent, 3},
                                     {WM_APP, kWParam | kPosted, 2},
                                     {WM_APP, kWParam | kSent, 2}});
    // A table that says posted where the message was sent does not match, and says why.
    testing::AssertionResult wrong = pelctest::SequenceMatches(recorder.All(), {{WM_APP, kWParam | kPosted, 1},
                                                                                {WM_APP, kWParam, 3},
                                                                                {WM_APP, kWParam, 2},
                                                                                {WM_APP, kWParam, 2}});
    // Only the first entry is wrong: message 1 was sent. The others name neither kPosted nor kSent
    // and would match either way.
    EXPECT_FALSE(wrong);
    EXPECT_NE(std::string(wrong.message()).find("WM_APP w=0x1 posted"), std::string::npos)
        << wrong.message();
    DestroyWindow(hwnd);
}

// --- the registry sandbox ------------------------------------------------------------

std::string ReadString(HKEY root, const std::string& path, const char* name)
{
    char value[64] = "";
    DWORD size = sizeof(value);
    // Only a string value is accepted. A missing key or value, another type, or text that does not
    // fit the 64 bytes all give "(absent)", which no expected text here equals.
    if (RegGetValueA(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "(absent)";
    return value;
}

TEST(SupportRegistry, SandboxIsUniqueAndDeletedWithItsTree)
{
    std::string path;
    {
        pelctest::RegistrySandbox box("tools");
        // Same name and same process, so only the sandbox's running counter can make the two paths
        // differ.
        pelctest::RegistrySandbox other("tools");
        ASSERT_TRUE(box.Valid());
        EXPECT_NE(box.Path(), other.Path());
        EXPECT_EQ(box.Root(), HKEY_CURRENT_USER);
        // rfind limited to position 0 is a test for the beginning of the text; the process number
        // and counter that follow vary from run to run.
        EXPECT_EQ(box.Path().rfind("Software\\PelcTests\\tools-", 0), 0u) << box.Path();
        // Copied because the path is needed after the block, when box is gone.
        path = box.Path();
        // Neither level of the subkey exists yet; creating a key also creates the missing keys
        // above it.
        EXPECT_TRUE(box.SetString("Deep\\Er", "Name", "value"));
        EXPECT_TRUE(box.SetDword("", "Count", 42));
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, box.PathOf("Deep\\Er"), "Name"), "value");
        DWORD count = 0;
        DWORD size = sizeof(count);
        // Read from the root by path rather than through the sandbox's own handle, as code under
        // test would find it.
        EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, path.c_str(), "Count", RRF_RT_REG_DWORD, nullptr, &count, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(count, 42u);
    }
    HKEY key = nullptr;
    // Both sandboxes were destroyed at the end of the block. The subkey Deep\Er makes this a check
    // that the whole tree goes, since a plain RegDeleteKeyA fails on a key that has subkeys.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "the sandbox tree is gone";
    // A key is open here only if the check above failed; it is closed so that the failure leaves
    // no handle behind.
    if (key)
        RegCloseKey(key);

    pelctest::RegistrySandbox classes("tools", pelctest::RegistryRoot::ClassesRoot);
    ASSERT_TRUE(classes.Valid());
    // This CLSID is an ordinary subkey below the sandbox, not the system's class list. The empty
    // value name addresses the key's default value.
    EXPECT_TRUE(classes.SetString("CLSID", "", "x"));
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, classes.PathOf("CLSID"), ""), "x");
}

}  // namespace
