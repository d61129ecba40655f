// The palette in a real frame, with tools registered by .reg files and
// started for real: the buttons with the record images, the tip and the
// status text of a hovered button, an empty tip asked of the parent, pressing
// a button to start the command-line tool or to open the OLE tool's object,
// closing the tool, first IDs 0 and 1000, and an unregistered class.
#include <afx/frame/afxframe.h>
#include <afx/ole/afxole.h>
#include <afx/ole/afxoledoc.h>
#include <afx/win/afxapp.h>
#include <gtest/gtest.h>
#include <pelc/palette/pelctai.h>
#include <pelc/palette/pelctp.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "palettetest.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/processguard.h"
#include "support/pump.h"
#include "support/tracecapture.h"

namespace {

using namespace palettetest;

// Waits for what this process does, and for other programs (generous: a
// busy machine may take long to start one).
constexpr DWORD kWaitMs = 5000;
constexpr DWORD kToolWaitMs = 30000;
constexpr DWORD kServerWaitMs = 45000;

// The process ids of the running OLE sample tools.
std::set<DWORD> OleToolProcesses()
{
    const std::vector<DWORD> ids = pelctest::ProcessesNamed("oletool.exe");
    return std::set<DWORD>(ids.begin(), ids.end());
}

// Ends the OLE tools that started after `before` was taken: each is given
// graceMs to end by itself, then ended by its process id.
void EndOleToolsStartedSince(const std::set<DWORD>& before, DWORD graceMs)
{
    auto started = [&] {
        std::set<DWORD> now;
        for (DWORD pid : OleToolProcesses())
            if (before.count(pid) == 0)
                now.insert(pid);
        return now;
    };
    pelctest::PumpUntil([&] { return started().empty(); }, graceMs);
    for (DWORD pid : started()) {
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(h, 1);
            WaitForSingleObject(h, 10000);
            CloseHandle(h);
        }
    }
}

// The middle of the default bitmap (a dark band across it).
constexpr COLORREF kDefaultBitmapMiddle = RGB(64, 64, 64);

// A decoy at the drive's root: C:\Tools.exe is the command-line tool (its
// libraries found through PATH), which would run if the folder "C:\Tools dir"
// were cut at its space.
class RootDecoy {
public:
    static constexpr const char* kDecoy = "C:\\Tools.exe";
    static constexpr const char* kRegistered = "C:\\Tools dir\\tool.exe";
    RootDecoy()
    {
        char old[8192] = {};
        DWORD n = GetEnvironmentVariableA("PATH", old, sizeof old);
        m_oldPath = n < sizeof old ? old : "";
        SetEnvironmentVariableA("PATH", (Bin() + ";" + m_oldPath).c_str());
        m_ok = GetFileAttributesA(kRegistered) == INVALID_FILE_ATTRIBUTES &&
               CopyFileA(ArgTool().c_str(), kDecoy, FALSE) != FALSE;
    }
    ~RootDecoy()
    {
        DeleteFileA(kDecoy);
        SetEnvironmentVariableA("PATH", m_oldPath.c_str());
    }
    RootDecoy(const RootDecoy&) = delete;
    RootDecoy& operator=(const RootDecoy&) = delete;
    bool Ok() const { return m_ok; }

private:
    std::string m_oldPath;
    bool m_ok = false;
};

// The palette of the tests: this process's test keys are its tools; it
// counts the launches that reach it and the failures it is told of.
class TestPalette : public PelcToolPalette {
public:
    explicit TestPalette(UINT nFirstID) : PelcToolPalette(nFirstID) {}
    BOOL IsToolPaletteApp(char* lpszKey) override
    {
        return std::strncmp(lpszKey, KeyPrefix().c_str(), KeyPrefix().size()) == 0;
    }
    void LaunchApp(int nIndex) override
    {
        launches.push_back(nIndex);
        PelcToolPalette::LaunchApp(nIndex);
    }
    void OnLaunchFailed(PelcToolAppInfo* pInfo, DWORD nError) override
    {
        failures.push_back({pInfo != nullptr ? pInfo->GetIntName() : "", nError});
    }
    // A derived palette may have no message for a tool.
    const char* GetMessageString(int nIndex) override
    {
        return nIndex == nullMessageIndex ? nullptr : PelcToolPalette::GetMessageString(nIndex);
    }
    int ItemCount() const { return static_cast<int>(m_arrOleItems.GetSize()); }
    int RecordCount() const { return static_cast<int>(m_arrApps.GetSize()); }
    BOOL Adopt(PelcToolAppInfo* pInfo) { return AddAppInfo(pInfo); }
    // Takes record nIndex off the list and hands it to the caller.
    PelcToolAppInfo* Forget(int nIndex)
    {
        PelcToolAppInfo* pInfo = GetInfo(nIndex);
        if (pInfo != nullptr)
            m_arrApps.RemoveAt(nIndex);
        return pInfo;
    }

    std::vector<int> launches;
    std::vector<std::pair<std::string, DWORD>> failures;
    int nullMessageIndex = -1;
};

// The main window: it records the status texts it is sent and answers the
// tooltip requests that the palette passes to it.
class HostFrame : public CFrameWnd {
public:
    struct Message {
        WPARAM wParam;
        std::string text;
    };
    std::vector<Message> messages;
    std::vector<NMHDR> parentRequests;

protected:
    afx_msg LRESULT OnMessageString(WPARAM wParam, LPARAM lParam)
    {
        messages.push_back({wParam, lParam ? reinterpret_cast<const char*>(lParam) : "(null)"});
        return 0;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR->code == TTN_NEEDTEXTA) {
            parentRequests.push_back(*pNMHDR);
            auto* pTTT = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
            lstrcpynA(pTTT->szText, "From the parent", sizeof pTTT->szText);
            pTTT->lpszText = pTTT->szText;
            *pResult = 0;
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostFrame, CFrameWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &HostFrame::OnMessageString)
END_MESSAGE_MAP()

struct PaletteApp : CWinApp {};

// Whether the tooltip control comes to show the text within the wait.
testing::AssertionResult TipShows(HWND hTip, const std::string& expected)
{
    char text[80] = "";
    if (pelctest::PumpUntil(
            [&] {
                ::GetWindowTextA(hTip, text, sizeof text);
                return ::IsWindowVisible(hTip) && expected == text;
            },
            kWaitMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the tip shows \"" << text << "\", not \"" << expected << "\"";
}

// The tools of every test, in the registry's order: the command-line tool,
// the OLE tool, the command-line tool with a bitmap, one with an empty
// description, and an OLE tool whose class no server provides.
enum Tool { kArg, kOle, kBitmap, kEmptyTip, kUnregistered, kToolCount };
const char* const kSuffixes[] = {"1arg", "2ole", "3bmp", "4empty", "5unreg"};
const COLORREF kColours[] = {kArgToolColour, kOleToolColour, kToolBitmapColour, kArgToolColour, kArgToolColour};

class PaletteInFrame : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_oleToolsAtStart = OleToolProcesses();
        ASSERT_TRUE(AfxOleInit());
        s_pOle = new pelctest::OleToolRegistration;
        s_bitmap = Picture("tool_magenta.bmp");
        const std::string P = KeyPrefix();
        CLSID unregistered;
        CoCreateGuid(&unregistered);
        s_unregistered = pelctest::ClsidText(unregistered);
        s_oleClsid = s_pOle->Text();
        s_pTools = new ToolRegistration({
            {P + kSuffixes[kArg], "Exec tool", "EXEC", nullptr, ArgTool(), nullptr},
            {P + kSuffixes[kOle], "OLE tool", "OLE_AUTOMATION", s_oleClsid.c_str(), OleTool(), nullptr},
            {P + kSuffixes[kBitmap], "Bitmap tool", "EXEC", nullptr, ArgTool(), s_bitmap.c_str()},
            {P + kSuffixes[kEmptyTip], "", "EXEC", nullptr, ArgTool(), nullptr},
            {P + kSuffixes[kUnregistered], "Nobody's", nullptr, s_unregistered.c_str(), ArgTool(), nullptr},
        });
    }
    static void TearDownTestSuite()
    {
        delete s_pTools;
        delete s_pOle;
        AfxOleTerm();
        EndOleToolsStartedSince(s_oleToolsAtStart, 10000);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_pOle->Valid());
        ASSERT_TRUE(s_pTools->Valid());
        m_out = m_folder.Path() + "\\argtool.out";
        SetEnvironmentVariableA("PELC_ARGTOOL_OUT", m_out.c_str());
        m_oleToolsBefore = OleToolProcesses();
    }
    // A test that failed ends the OLE tools it started at once, so that none
    // is left to disturb the next; a server that a passing test leaves
    // running serves the next tests and is ended with the suite. (A server
    // ended while its class is in use cannot be activated again in this
    // process.)
    void TearDown() override
    {
        Close();
        SetEnvironmentVariableA("PELC_ARGTOOL_OUT", nullptr);
        if (HasFailure())
            EndOleToolsStartedSince(m_oleToolsBefore, 0);
    }

    // Makes the host frame and the palette in it, with the document given;
    // beforeCreate may add records between discovery and the bar's creation.
    void Open(UINT nFirstID, COleServerDoc* pDoc, const std::function<void()>& beforeCreate = {})
    {
        m_pHost = new HostFrame;
        ASSERT_TRUE(m_pHost->Create(nullptr, "palette host", WS_OVERLAPPEDWINDOW, CRect(40, 40, 520, 300)));
        m_app.m_pMainWnd = m_pHost;
        m_pPalette = std::make_unique<TestPalette>(nFirstID);
        m_pPalette->FindToolPaletteApps();
        ASSERT_EQ(m_pPalette->RecordCount(), kToolCount);
        if (beforeCreate)
            beforeCreate();
        ASSERT_TRUE(m_pPalette->Create(m_pHost, pDoc));
        m_pHost->RecalcLayout();
        m_pHost->ShowWindow(SW_SHOW);
        m_pHost->UpdateWindow();
        ASSERT_TRUE(pelctest::BringToFront(m_pHost->m_hWnd));
    }
    void Close()
    {
        if (m_pHost != nullptr && ::IsWindow(m_pHost->m_hWnd))
            m_pHost->DestroyWindow();
        m_pHost = nullptr;
        m_app.m_pMainWnd = nullptr;
        m_pPalette.reset();
    }

    POINT ButtonCentre(int nIndex)
    {
        CRect r;
        m_pPalette->GetItemRect(nIndex, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Moves the pointer off the bar, then onto button nIndex.
    void Hover(int nIndex)
    {
        CRect client;
        m_pHost->GetClientRect(&client);
        ASSERT_TRUE(pelctest::MoveMouse(m_pHost->m_hWnd, POINT{client.right / 2, client.bottom - 10}));
        POINT p = ButtonCentre(nIndex);
        ASSERT_TRUE(pelctest::MoveMouse(m_pPalette->m_hWnd, p));
        p.x += 1;
        ASSERT_TRUE(pelctest::MoveMouse(m_pPalette->m_hWnd, p));
    }
    void Press(int nIndex) { ASSERT_TRUE(pelctest::Click(m_pPalette->m_hWnd, ButtonCentre(nIndex))); }

    // The records the command-line tool wrote, each its "program=" and "arg=" lines.
    std::vector<std::vector<std::string>> ToolRuns() const
    {
        std::vector<std::vector<std::string>> runs(1);
        std::string text = ReadFileText(m_out);
        size_t at = 0;
        while (at < text.size()) {
            size_t nl = text.find('\n', at);
            std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            at = nl == std::string::npos ? text.size() : nl + 1;
            if (line == "end")
                runs.emplace_back();
            else if (line.rfind("program=", 0) == 0 || line.rfind("arg=", 0) == 0)
                runs.back().push_back(line);
        }
        runs.pop_back();
        return runs;
    }

    static pelctest::OleToolRegistration* s_pOle;
    static ToolRegistration* s_pTools;
    static std::string s_bitmap, s_unregistered, s_oleClsid;
    static std::set<DWORD> s_oleToolsAtStart;

    pelctest::FrameworkPumpScope m_pump;
    PaletteApp m_app;
    ProductHome m_home;
    TempFolder m_folder{"pelc-palette"};
    std::string m_out;
    HostFrame* m_pHost = nullptr;
    std::unique_ptr<TestPalette> m_pPalette;
    std::set<DWORD> m_oleToolsBefore;
};

pelctest::OleToolRegistration* PaletteInFrame::s_pOle = nullptr;
ToolRegistration* PaletteInFrame::s_pTools = nullptr;
std::string PaletteInFrame::s_bitmap, PaletteInFrame::s_unregistered, PaletteInFrame::s_oleClsid;
std::set<DWORD> PaletteInFrame::s_oleToolsAtStart;

TEST_F(PaletteInFrame, ButtonsShowTheRecordImagesUnderTheirIDs)
{
    COleServerDoc doc;
    Open(1000, &doc);
    ASSERT_EQ(m_pPalette->GetCount(), kToolCount);
    EXPECT_EQ(m_pPalette->GetButtonSize(), CSize(40, 40));
    EXPECT_TRUE(m_pPalette->GetBarStyle() & CBRS_TOOLTIPS);
    EXPECT_TRUE(m_pPalette->GetBarStyle() & CBRS_FLYBY);
    pelctest::PumpUntilIdle();
    pelctest::Image image = pelctest::CaptureClient(m_pPalette->m_hWnd);
    for (int i = 0; i < kToolCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_pPalette->GetItemID(i), 1000u + i);
        POINT p = ButtonCentre(i);
        EXPECT_EQ(image.PixelAt(p.x, p.y), kColours[i]);
    }
    EXPECT_FALSE(m_pPalette->InRange(999));
    EXPECT_TRUE(m_pPalette->InRange(1000));
    EXPECT_TRUE(m_pPalette->InRange(1004));
    EXPECT_FALSE(m_pPalette->InRange(1005));
}

TEST_F(PaletteInFrame, AHoveredButtonShowsItsTipAndSendsItsMessageToTheMainWindow)
{
    COleServerDoc doc;
    Open(1000, &doc);
    HWND hTip = m_pPalette->GetToolBarCtrl().GetToolTipsHandle();
    ASSERT_NE(hTip, nullptr);
    const std::string P = KeyPrefix();
    struct Case {
        int index;
        const char* tip;
    } cases[] = {{kArg, "Exec tool"}, {kBitmap, "Bitmap tool"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        m_pHost->messages.clear();
        Hover(c.index);
        const std::string message = P + kSuffixes[c.index];
        EXPECT_TRUE(pelctest::PumpUntil(
            [&] {
                for (const auto& m : m_pHost->messages)
                    if (m.wParam == 0 && m.text == message)
                        return true;
                return false;
            },
            kWaitMs));
        EXPECT_TRUE(TipShows(hTip, c.tip));
    }

    // An empty tip is asked of the palette's parent, as a request about the palette itself.
    Hover(kEmptyTip);
    EXPECT_TRUE(TipShows(hTip, "From the parent"));
    ASSERT_FALSE(m_pHost->parentRequests.empty());
    EXPECT_EQ(m_pHost->parentRequests.back().hwndFrom, m_pPalette->m_hWnd);
    EXPECT_EQ(m_pHost->parentRequests.back().idFrom, static_cast<UINT_PTR>(AFX_IDW_TOOLBAR));
}

TEST_F(PaletteInFrame, PressingAButtonStartsTheCommandLineTool)
{
    COleServerDoc doc;
    Open(1000, &doc);
    Press(kArg);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return ToolRuns().size() == 1; }, kWaitMs));
    EXPECT_EQ(ToolRuns()[0], (std::vector<std::string>{"program=" + ArgTool()}));
    EXPECT_EQ(m_pPalette->launches, (std::vector<int>{kArg}));
    Press(kBitmap);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return ToolRuns().size() == 2; }, kWaitMs));
    EXPECT_TRUE(m_pPalette->failures.empty());
}

TEST_F(PaletteInFrame, AnOleToolOpensAnItemForEachPressAndItsCloseDeletesIt)
{
    COleServerDoc doc;
    Open(1000, &doc);
    std::set<HWND> seen = s_pOle->Windows();
    Press(kOle);
    HWND hFirst = s_pOle->WaitForNewWindow(seen, kServerWaitMs);
    ASSERT_NE(hFirst, nullptr) << "the OLE tool's window for the first press";
    EXPECT_EQ(m_pPalette->ItemCount(), 1);
    EXPECT_EQ(doc.GetItemCount(), 1);

    ASSERT_TRUE(pelctest::BringToFront(m_pHost->m_hWnd));
    Press(kOle);
    HWND hSecond = s_pOle->WaitForNewWindow(seen, kServerWaitMs);
    ASSERT_NE(hSecond, nullptr) << "the OLE tool's window for the second press";
    EXPECT_EQ(m_pPalette->ItemCount(), 2);
    EXPECT_EQ(doc.GetItemCount(), 2);

    // The user closes the first window: its item deletes itself and leaves the palette's list.
    ::PostMessageA(hFirst, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return m_pPalette->ItemCount() == 1; }, kServerWaitMs))
        << "the first item deleting itself";
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(hSecond));
    // The palette's window goes first: it deletes the item still open, which closes its window.
    Close();
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !::IsWindow(hSecond); }, kServerWaitMs))
        << "the second OLE tool window closing";
}

TEST_F(PaletteInFrame, ItemsThatGoWithTheirDocumentLeaveThePalette)
{
    auto* pDoc = new COleServerDoc;
    Open(1000, pDoc);
    std::set<HWND> seen = s_pOle->Windows();
    Press(kOle);
    HWND hServer = s_pOle->WaitForNewWindow(seen, kServerWaitMs);
    ASSERT_NE(hServer, nullptr) << "the OLE tool's window";
    ASSERT_EQ(m_pPalette->ItemCount(), 1);
    delete pDoc;
    EXPECT_EQ(m_pPalette->ItemCount(), 0);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !::IsWindow(hServer); }, kServerWaitMs)) << "the OLE tool's window closing";
}

TEST_F(PaletteInFrame, WithoutAServerDocumentAnOleToolIsStartedByItsPath)
{
    Open(1000, nullptr);
    Press(kOle);
    HWND hStandalone = nullptr;
    EXPECT_TRUE(pelctest::PumpUntil(
        [&] { return (hStandalone = ::FindWindowA("PelcOleToolWindow", "PELC OLE sample tool (standalone)")) != nullptr; },
        kServerWaitMs))
        << "the window of the OLE tool started by its path";
    EXPECT_EQ(m_pPalette->ItemCount(), 0);
    if (hStandalone != nullptr) {
        ::PostMessageA(hStandalone, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(pelctest::PumpUntil([&] { return !::IsWindow(hStandalone); }, kWaitMs));
    }
}

TEST_F(PaletteInFrame, AClassThatNoServerProvidesMakesNothingAndReportsNothing)
{
    COleServerDoc doc;
    Open(1000, &doc);
    pelctest::TraceCapture trace;
    Press(kUnregistered);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->failures.empty(); }, kWaitMs));
    EXPECT_EQ(m_pPalette->ItemCount(), 0);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_TRUE(trace.Asserts().empty());
    // Only a palette that asks to be told hears of it.
    EXPECT_EQ(m_pPalette->failures,
              (std::vector<std::pair<std::string, DWORD>>{
                  {KeyPrefix() + kSuffixes[kUnregistered], static_cast<DWORD>(REGDB_E_CLASSNOTREG)}}));
}

TEST_F(PaletteInFrame, WithFirstIDZeroNoButtonReachesThePalette)
{
    COleServerDoc doc;
    Open(0, &doc);
    // Record i has ID i: the first is a separator, the others are buttons outside the empty range.
    EXPECT_EQ(m_pPalette->GetItemID(0), 0u);
    EXPECT_FALSE(m_pPalette->InRange(1));
    Hover(kOle);
    m_pHost->messages.clear();
    Press(kOle);
    Press(kBitmap);
    EXPECT_TRUE(pelctest::PumpUntilIdle(2000));
    EXPECT_TRUE(m_pPalette->launches.empty());
    EXPECT_TRUE(m_pHost->messages.empty());
    EXPECT_EQ(ToolRuns().size(), 0u);
}

TEST_F(PaletteInFrame, AProgramThatCannotStartIsReportedToAPaletteThatAsks)
{
    COleServerDoc doc;
    Open(1000, &doc);
    PelcToolAppInfo* pGone = m_pPalette->SetAppInfo(GUID_NULL, (m_folder.Path() + "\\gone.exe").c_str(), "gone",
                                                    "gone", "gone", nullptr);
    ASSERT_NE(pGone, nullptr);
    pGone->SetExecLevel(PelcToolExec);
    ASSERT_TRUE(m_pPalette->Adopt(pGone));
    m_pPalette->LaunchApp(m_pPalette->RecordCount() - 1);
    // WinExec answers 2 for a program that does not exist.
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->failures.empty(); }, kWaitMs));
    EXPECT_EQ(m_pPalette->failures, (std::vector<std::pair<std::string, DWORD>>{{"gone", 2}}));
}

// With the option on, the button of a tool whose program has gone is shown
// disabled at idle time and a press starts nothing; the button comes back with
// the program. Without the option every button stays enabled.
TEST_F(PaletteInFrame, AToolWhoseProgramIsGoneIsShownDisabledWhenAsked)
{
    const std::string dir = m_folder.Path() + "\\Tool Dir";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    const std::string program = dir + "\\going.exe";
    ASSERT_TRUE(CopyFileA(ArgTool().c_str(), program.c_str(), FALSE));
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        PelcToolAppInfo* pInfo =
            m_pPalette->SetAppInfo(GUID_NULL, program.c_str(), "going", "going", "going", nullptr);
        ASSERT_NE(pInfo, nullptr);
        pInfo->SetExecLevel(PelcToolExec);
        ASSERT_TRUE(m_pPalette->Adopt(pInfo));
    });
    const int kGoing = kToolCount;
    const UINT nGoingID = 1000 + kGoing;
    ASSERT_EQ(m_pPalette->GetCount(), kToolCount + 1);
    CToolBarCtrl& ctrl = m_pPalette->GetToolBarCtrl();
    EXPECT_FALSE(m_pPalette->MissingToolsDisabled());

    ASSERT_TRUE(DeleteFileA(program.c_str()));
    m_app.OnIdle(0);
    EXPECT_TRUE(ctrl.IsButtonEnabled(nGoingID)) << "disabled without the option";

    m_pPalette->DisableMissingTools(TRUE);
    EXPECT_TRUE(m_pPalette->MissingToolsDisabled());
    m_app.OnIdle(0);
    EXPECT_FALSE(ctrl.IsButtonEnabled(nGoingID));
    for (int i = 0; i < kToolCount; ++i)
        EXPECT_TRUE(ctrl.IsButtonEnabled(1000 + i)) << i;
    Press(kGoing);
    pelctest::PumpFor(300);
    EXPECT_TRUE(m_pPalette->launches.empty());

    ASSERT_TRUE(CopyFileA(ArgTool().c_str(), program.c_str(), FALSE));
    m_app.OnIdle(0);
    EXPECT_TRUE(ctrl.IsButtonEnabled(nGoingID));
}

// Records added after discovery: a tip of 120 characters, which shows its
// first 79 in the control and in both forms of the request; a tool without a
// status message, for which the main window is sent the command ID; and, with
// no main window, no status text sent at all.
TEST_F(PaletteInFrame, LongTipsToolsWithoutAMessageAndNoMainWindow)
{
    std::string longTip;
    for (int i = 0; i < 120; ++i)
        longTip += static_cast<char>('a' + i % 26);
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        PelcToolAppInfo* pInfo = m_pPalette->SetAppInfo(GUID_NULL, ArgTool().c_str(), "long", "long", longTip.c_str(), nullptr);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_TRUE(m_pPalette->Adopt(pInfo));
    });
    const int kLong = kToolCount;
    const UINT nLongID = 1000 + kLong;
    HWND hTip = m_pPalette->GetToolBarCtrl().GetToolTipsHandle();
    ASSERT_NE(hTip, nullptr);
    Hover(kLong);
    EXPECT_TRUE(TipShows(hTip, longTip.substr(0, 79)));

    NMTTDISPINFOA ansi = {};
    ansi.hdr.idFrom = nLongID;
    ansi.hdr.code = TTN_NEEDTEXTA;
    LRESULT lResult = 0;
    EXPECT_TRUE(m_pPalette->OnToolTipTextNotify(0, &ansi.hdr, &lResult));
    EXPECT_EQ(std::string(ansi.szText), longTip.substr(0, 79));
    NMTTDISPINFOW wide = {};
    wide.hdr.idFrom = nLongID;
    wide.hdr.code = TTN_NEEDTEXTW;
    EXPECT_TRUE(m_pPalette->OnToolTipTextNotify(0, &wide.hdr, &lResult));
    EXPECT_EQ(std::wstring(wide.szText), std::wstring(longTip.begin(), longTip.begin() + 79));

    m_pPalette->nullMessageIndex = kBitmap;
    m_pHost->messages.clear();
    Hover(kBitmap);
    EXPECT_TRUE(pelctest::PumpUntil(
        [&] {
            for (const auto& m : m_pHost->messages)
                if (m.wParam == 1000 + kBitmap && m.text == "(null)")
                    return true;
            return false;
        },
        kWaitMs));

    m_app.m_pMainWnd = nullptr;
    m_pHost->messages.clear();
    Hover(kArg);
    pelctest::PumpFor(300);
    EXPECT_TRUE(m_pHost->messages.empty());
    EXPECT_EQ(m_pPalette->OnSetMessageString(1000 + kArg, 0), 0);
    EXPECT_TRUE(m_pHost->messages.empty());
}

// Every button launches its own tool: a record without an image takes the
// default bitmap, or, with no default bitmap in the product home, is left out;
// the buttons after it keep their IDs, the range covers them all, and a
// quoted program or one in a folder with a space shows its own icon.
TEST_F(PaletteInFrame, EveryButtonShownLaunchesItsOwnTool)
{
    const std::string dir = m_folder.Path() + "\\Tool Dir";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    const std::string spaced = dir + "\\argtool.exe";
    ASSERT_TRUE(CopyTool(dir));
    const std::string none = m_folder.Path() + "\\none.exe";
    struct Record {
        std::string path;
        std::string program;  // what a press runs; empty: nothing runs
        COLORREF colour;
    };
    const std::vector<Record> records = {
        {none, "", kDefaultBitmapMiddle},
        {"\"" + ArgTool() + "\" -q", ArgTool(), kArgToolColour},
        {spaced, spaced, kArgToolColour},
    };
    for (bool bDefaultBitmap : {true, false}) {
        SCOPED_TRACE(bDefaultBitmap ? "with the default bitmap" : "without the default bitmap");
        ProductHome home(bDefaultBitmap);
        pelctest::TraceCapture trace;
        Open(1000, nullptr, [&] {
            for (const Record& r : records) {
                PelcToolAppInfo* pInfo = m_pPalette->SetAppInfo(GUID_NULL, r.path.c_str(), "t", "t", "t", nullptr);
                ASSERT_NE(pInfo, nullptr);
                pInfo->SetExecLevel(PelcToolExec);
                ASSERT_TRUE(m_pPalette->Adopt(pInfo));
            }
        });
        std::vector<Record> shown = records;
        if (!bDefaultBitmap) {
            shown.erase(shown.begin());
            EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelctp", 393}}));
        }
        const int count = kToolCount + static_cast<int>(shown.size());
        ASSERT_EQ(m_pPalette->GetCount(), count);
        ASSERT_EQ(m_pPalette->RecordCount(), count);
        EXPECT_TRUE(m_pPalette->InRange(1000 + count - 1));
        EXPECT_FALSE(m_pPalette->InRange(1000 + count));
        pelctest::PumpUntilIdle();
        pelctest::Image image = pelctest::CaptureClient(m_pPalette->m_hWnd);
        size_t runs = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const int index = kToolCount + static_cast<int>(i);
            SCOPED_TRACE(shown[i].path);
            EXPECT_EQ(m_pPalette->GetItemID(index), 1000u + index);
            const POINT p = ButtonCentre(index);
            EXPECT_EQ(image.PixelAt(p.x, p.y), shown[i].colour);
            Press(index);
            ASSERT_TRUE(pelctest::PumpUntil([&] { return m_pPalette->launches.size() == i + 1; }, kWaitMs))
                << "the press reaching the palette";
            EXPECT_EQ(m_pPalette->launches.back(), index);
            if (shown[i].program.empty())
                continue;
            ++runs;
            ASSERT_TRUE(pelctest::PumpUntil([&] { return ToolRuns().size() == runs; }, kToolWaitMs))
                << "the run of " << shown[i].program;
            EXPECT_EQ(ToolRuns().back()[0], "program=" + shown[i].program);
        }
        Close();
        DeleteFileA(m_out.c_str());
    }
}

// With C:\Tools.exe present and C:\Tools dir\tool.exe recorded but absent,
// a press runs nothing, the launch fails as for a missing program, and the
// tool's button shows disabled when missing tools are.
TEST_F(PaletteInFrame, AMissingProgramRunsNothingAtAShorterPath)
{
    RootDecoy decoy;
    ASSERT_TRUE(decoy.Ok());
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        PelcToolAppInfo* pInfo = m_pPalette->SetAppInfo(GUID_NULL, RootDecoy::kRegistered, "absent", "absent", "absent", nullptr);
        ASSERT_NE(pInfo, nullptr);
        pInfo->SetExecLevel(PelcToolExec);
        ASSERT_TRUE(m_pPalette->Adopt(pInfo));
    });
    const int kAbsent = kToolCount;
    ASSERT_EQ(m_pPalette->GetCount(), kToolCount + 1) << "the record shows the default bitmap";
    EXPECT_FALSE(pelct::ProgramExists(RootDecoy::kRegistered));
    Press(kAbsent);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->failures.empty(); }, kToolWaitMs))
        << "the launch failure of " << RootDecoy::kRegistered;
    EXPECT_EQ(m_pPalette->failures, (std::vector<std::pair<std::string, DWORD>>{{"absent", 2}}));
    // A tool that does start shows that the decoy had its chance to run and did not.
    Press(kArg);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !ToolRuns().empty(); }, kToolWaitMs)) << "the run of " << ArgTool();
    pelctest::PumpFor(500);
    EXPECT_EQ(ToolRuns(), (std::vector<std::vector<std::string>>{{"program=" + ArgTool()}}));

    m_pPalette->DisableMissingTools(TRUE);
    m_app.OnIdle(0);
    EXPECT_FALSE(m_pPalette->GetToolBarCtrl().IsButtonEnabled(1000 + kAbsent));
    EXPECT_TRUE(m_pPalette->GetToolBarCtrl().IsButtonEnabled(1000 + kArg));
}

// A launch that fails after its record has left the palette's list is not
// reported: the record may be gone.
TEST_F(PaletteInFrame, AFailureOfARecordNoLongerListedIsNotReported)
{
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        for (const char* name : {"forgotten", "listed"}) {
            PelcToolAppInfo* pInfo = m_pPalette->SetAppInfo(
                GUID_NULL, (m_folder.Path() + "\\" + name + ".exe").c_str(), name, name, name, nullptr);
            ASSERT_NE(pInfo, nullptr);
            pInfo->SetExecLevel(PelcToolExec);
            ASSERT_TRUE(m_pPalette->Adopt(pInfo));
        }
    });
    const int kForgotten = kToolCount, kListed = kToolCount + 1;
    m_pPalette->LaunchApp(kForgotten);
    // Taken off the list before the worker's answer can arrive (it is posted to this thread).
    std::unique_ptr<PelcToolAppInfo> forgotten(m_pPalette->Forget(kForgotten));
    ASSERT_NE(forgotten, nullptr);
    m_pPalette->LaunchApp(kListed - 1);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->failures.empty(); }, kToolWaitMs))
        << "the launch failure of the listed record";
    pelctest::PumpFor(500);
    EXPECT_EQ(m_pPalette->failures, (std::vector<std::pair<std::string, DWORD>>{{"listed", 2}}));
}

// More tools than one line across the frame holds: the buttons wrap into
// rows, every one inside the frame, and a press on the last launches its tool.
TEST_F(PaletteInFrame, ManyToolsWrapIntoRowsAndTheLastIsInReach)
{
    constexpr int kMore = 30;
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        for (int i = 0; i < kMore; ++i) {
            const std::string name = "more" + std::to_string(i);
            PelcToolAppInfo* pInfo =
                m_pPalette->SetAppInfo(GUID_NULL, ArgTool().c_str(), name.c_str(), name.c_str(), name.c_str(), nullptr);
            ASSERT_NE(pInfo, nullptr);
            pInfo->SetExecLevel(PelcToolExec);
            ASSERT_TRUE(m_pPalette->Adopt(pInfo));
        }
    });
    const int count = kToolCount + kMore;
    ASSERT_EQ(m_pPalette->GetCount(), count);
    CRect client;
    m_pHost->GetClientRect(&client);
    ASSERT_LT(client.Width(), count * 40) << "the frame must be too narrow for one line";
    for (int i = 0; i < count; ++i) {
        CRect r;
        m_pPalette->GetItemRect(i, &r);
        m_pPalette->ClientToScreen(&r);
        m_pHost->ScreenToClient(&r);
        EXPECT_TRUE(client.PtInRect(r.TopLeft()) && client.PtInRect(CPoint(r.right - 1, r.bottom - 1)))
            << "button " << i << " at " << r.left << "," << r.top;
    }
    Press(count - 1);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->launches.empty(); }, kWaitMs)) << "the press of the last button";
    EXPECT_EQ(m_pPalette->launches, (std::vector<int>{count - 1}));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return ToolRuns().size() == 1; }, kToolWaitMs)) << "the run of " << ArgTool();
}

// Tools registered as an installer registers them, in keys that go with the
// Wine server and are removed with the object.
class ManyTools {
public:
    ManyTools(const char* prefix, int nCount, const std::string& program)
    {
        for (int i = 0; i < nCount; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%05d", prefix, i);
            m_names.push_back(name);
            m_ok = m_ok && Set(m_names.back(), "Tool " + std::to_string(i)) &&
                   Set(m_names.back() + "\\server_type", "EXEC") &&
                   Set(m_names.back() + "\\protocol\\StdFileEditing\\server", program);
        }
    }
    ~ManyTools()
    {
        for (const std::string& name : m_names)
            for (const char* sub : {"\\protocol\\StdFileEditing\\server", "\\protocol\\StdFileEditing", "\\protocol",
                                    "\\server_type", ""})
                RegDeleteKeyA(HKEY_CLASSES_ROOT, (name + sub).c_str());
    }
    ManyTools(const ManyTools&) = delete;
    ManyTools& operator=(const ManyTools&) = delete;
    bool Ok() const { return m_ok; }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    static bool Set(const std::string& key, const std::string& value)
    {
        HKEY hKey = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &hKey,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const bool ok = RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(hKey);
        return ok;
    }
    std::vector<std::string> m_names;
    bool m_ok = true;
};

// More rows than the frame holds: the palette shows the rows that fit, with a
// scroll bar beside them; dragging its thumb to the end brings the last rows
// in, and a click on the last of 3,000 tools launches it.
TEST_F(PaletteInFrame, ThreeThousandToolsScrollAndTheLastIsLaunchedByAClick)
{
    constexpr int kMany = 3000;
    ManyTools tools("PelcManyTool", kMany, ArgTool());
    ASSERT_TRUE(tools.Ok());
    COleServerDoc doc;
    Open(1000, &doc, [&] {
        for (const std::string& name : tools.Names())
            ASSERT_TRUE(m_pPalette->GetAppInfo(HKEY_CLASSES_ROOT, const_cast<char*>(name.c_str()))) << name;
        });
    const int count = kToolCount + kMany;
    ASSERT_EQ(m_pPalette->GetCount(), count);
    CRect client;
    m_pHost->GetClientRect(&client);
    // Whether every button shown lies inside the frame, and which are shown.
    auto shown = [&] {
        std::vector<int> indexes;
        for (int i = 0; i < count; ++i) {
            CRect r;
            m_pPalette->GetItemRect(i, &r);
            if (r.IsRectEmpty())
                continue;
            m_pPalette->ClientToScreen(&r);
            m_pHost->ScreenToClient(&r);
            EXPECT_TRUE(client.PtInRect(r.TopLeft()) && client.PtInRect(CPoint(r.right - 1, r.bottom - 1)))
                << "button " << i << " at " << r.left << "," << r.top << " outside the frame";
            indexes.push_back(i);
        }
        return indexes;
    };
    const std::vector<int> first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    EXPECT_LT(first.back(), count - 1) << "the frame cannot hold every row";
    HWND hScroll = m_pPalette->GetRowScrollBar();
    ASSERT_NE(hScroll, nullptr);
    ASSERT_TRUE(::IsWindowVisible(hScroll));
    CRect window;
    m_pPalette->GetWindowRect(&window);
    EXPECT_LE(window.Height(), client.Height()) << "the palette fits its frame";
    EXPECT_EQ(first.size() % static_cast<size_t>(m_pPalette->GetVisibleRowCount()), 0u) << "whole rows shown";

    // A click on the lower arrow brings the next row in.
    CRect bar;
    ::GetClientRect(hScroll, &bar);
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_TRUE(pelctest::Click(hScroll, POINT{bar.Width() / 2, bar.bottom - arrow / 2}));
    ASSERT_TRUE(pelctest::PumpUntil([&] { return m_pPalette->GetTopRow() == 1; }, kWaitMs));
    const std::vector<int> second = shown();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), first[first.size() / m_pPalette->GetVisibleRowCount()]) << "one row down";

    // Clicks below the thumb page down to the last row (a press on the thumb
    // holds the scroll bar in its own tracking until the release, which this
    // driver cannot send meanwhile).
    const int end = m_pPalette->GetRowCount() - m_pPalette->GetVisibleRowCount();
    for (int clicks = 0; m_pPalette->GetTopRow() < end && clicks <= m_pPalette->GetRowCount(); ++clicks) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetScrollBarInfo(hScroll, OBJID_CLIENT, &info));
        const int before = m_pPalette->GetTopRow();
        ASSERT_TRUE(pelctest::Click(hScroll, POINT{bar.Width() / 2, (info.xyThumbBottom + bar.bottom - arrow) / 2}));
        ASSERT_TRUE(pelctest::PumpUntil([&] { return m_pPalette->GetTopRow() > before; }, kWaitMs))
            << "a page down from row " << before;
    }
    ASSERT_EQ(m_pPalette->GetTopRow(), end);
    const std::vector<int> last = shown();
    ASSERT_FALSE(last.empty());
    ASSERT_EQ(last.back(), count - 1);

    Press(count - 1);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !m_pPalette->launches.empty(); }, kWaitMs)) << "the press of the last button";
    EXPECT_EQ(m_pPalette->launches, (std::vector<int>{count - 1}));
    EXPECT_TRUE(pelctest::PumpUntil([&] { return ToolRuns().size() == 1; }, kToolWaitMs)) << "the run of " << ArgTool();
}

// Which stored paths name a program that exists.
TEST(ProgramExists, FindsTheProgramOfAStoredPath)
{
    TempFolder folder("pelc-exists");
    const std::string dir = folder.Path() + "\\Tool Dir";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    const std::string tool = dir + "\\tool.exe";
    ASSERT_TRUE(CopyFileA(ArgTool().c_str(), tool.c_str(), FALSE));
    const std::string noExe = tool.substr(0, tool.size() - 4);
    struct Case {
        std::string path;
        BOOL exists;
    } cases[] = {
        {tool, TRUE},
        {noExe, TRUE},
        {"\"" + tool + "\" -a \"b c\"", TRUE},
        {tool + " -a", FALSE},  // unquoted, the whole text is the program
        {"\"" + dir + "\\gone.exe\" -a", FALSE},
        {dir + "\\gone.exe -a", FALSE},
        {dir, FALSE},                       // a folder is no program
        {folder.Path() + "\\Tool", FALSE},  // the shorter path of a folder with a space
        {"notepad.exe", TRUE},              // found on the search path
        {"\"notepad.exe\" -a", TRUE},
        {"notepad.exe -a", FALSE},
        {"pelc-no-such-program", FALSE},
        {"", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pelct::ProgramExists(c.path.c_str()), c.exists);
    }
    EXPECT_FALSE(pelct::ProgramExists(nullptr));
}

TEST_F(PaletteInFrame, IndexesWithoutARecordReadNothing)
{
    COleServerDoc doc;
    Open(1000, &doc);
    pelctest::TraceCapture trace;
    for (int nIndex : {-1, static_cast<int>(kToolCount), 1000}) {
        SCOPED_TRACE(nIndex);
        m_pPalette->LaunchApp(nIndex);
        EXPECT_EQ(m_pPalette->GetMessageString(nIndex), nullptr);
        EXPECT_TRUE(m_pPalette->GetToolTipText(nIndex).IsEmpty());
        char buf[16] = "x";
        EXPECT_FALSE(m_pPalette->GetToolTipText(nIndex, buf, sizeof buf));
        EXPECT_STREQ(buf, "");
    }
    EXPECT_TRUE(trace.Asserts().empty());
    EXPECT_EQ(m_pPalette->ItemCount(), 0);
    pelctest::PumpUntilIdle();
    EXPECT_EQ(ToolRuns().size(), 0u);
}

TEST_F(PaletteInFrame, DestroyingThePaletteBeforeItsWindowIsReported)
{
    COleServerDoc doc;
    Open(1000, &doc);
    pelctest::TraceCapture trace;
    m_pPalette.reset();
    EXPECT_EQ(trace.Asserts(), (std::vector<pelctest::AssertReport>{{"pelctp", 140}, {"pelctp", 141}}));
}

}  // namespace
