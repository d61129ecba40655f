// Message-map dispatch through real input: handlers of base and derived maps,
// command and control ranges, reflection to the control's object before the
// parent, Default() keeping a built-in edit's behaviour, registered messages,
// and a handle map that survives a window destroyed inside its own handler.
#include <afx.h>
#include <afx/win/afxlistctrl.h>
#include <gtest/gtest.h>

#include "support/eventlog.h"
#include "support/frameworkpump.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/tracecapture.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Log = pelctest::EventLog;

namespace {

// How long a test waits for what its input causes.
constexpr DWORD kWaitMs = 3000;

// A top-level window whose map handles characters and key presses.
class CBaseWnd : public CWnd {
public:
    Log* m_pLog = nullptr;
    BOOL CreateTop(Log* pLog)
    {
        // Stored before the window is created, because messages can arrive during CreateEx and the
        // handlers use the log without a null check.
        m_pLog = pLog;
        return CreateEx(0, nullptr, "msgmap", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr);
    }

protected:
    afx_msg void OnChar(UINT nChar, UINT, UINT) { m_pLog->Add(pelctest::EventLine("base char", nChar)); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Logs just the two letters the test types, so a stray key such as a modifier does not
        // upset the exact comparison of lines. The value is the virtual key code, 65 for the A
        // key, whatever the case of the character.
        if (nChar == 'A' || nChar == 'B')
            m_pLog->Add(pelctest::EventLine("base keydown", nChar));
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // The sum shows that both parameters and the result travel through the map: 40 and 2 come back
    // as 42.
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_APP + 1, &CBaseWnd::OnPing)
END_MESSAGE_MAP()

// Replaces the character handler only; key presses stay with the base map.
class CDerivedWnd : public CBaseWnd {
protected:
    // This hides the base function and does not override it, as neither is virtual. Which one runs
    // is decided by the message map, so the entry below is needed for it to be called.
    afx_msg void OnChar(UINT nChar, UINT, UINT) { m_pLog->Add(pelctest::EventLine("derived char", nChar)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

UINT g_msgRegistered = 0;

class CRegisteredWnd : public CWnd {
protected:
    // Doubles its argument, so the test's 21 comes back as 42, which default handling would not
    // return.
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRegisteredWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_msgRegistered, &CRegisteredWnd::OnRegistered)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, DerivedMapWinsAndBaseMapHandlesTheRest)
{
    pelctest::FrameworkPumpScope pump;
    struct Case {
        bool derived;
        std::vector<std::string> expected;
    };
    // A typed letter gives a WM_KEYDOWN with the key code and then a WM_CHAR with the character:
    // 65 then 97 for "a". In the derived case the character lines change while the key lines still
    // come from the base handler.
    const Case cases[] = {
        {false, {"base keydown 65", "base char 97", "base keydown 66", "base char 98"}},
        {true, {"base keydown 65", "derived char 97", "base keydown 66", "derived char 98"}},
    };
    for (const Case& c : cases) {
        Log log;
        // The log is declared first and so outlives the window that points to it. Deleting through
        // the base pointer relies on the virtual destructor inherited from CWnd.
        std::unique_ptr<CBaseWnd> wnd(c.derived ? new CDerivedWnd : new CBaseWnd);
        ASSERT_TRUE(wnd->CreateTop(&log));
        ASSERT_TRUE(pelctest::BringToFront(wnd->m_hWnd));
        // Simulated typing goes to whatever has the focus, so the window must be in front and
        // focused before the keys are sent.
        wnd->SetFocus();
        pelctest::TypeText("ab");
        EXPECT_TRUE(pelctest::PumpUntil([&] { return log.lines.size() >= 4; }, kWaitMs)) << "derived=" << c.derived;
        EXPECT_EQ(log.lines, c.expected) << "derived=" << c.derived;
        // ON_MESSAGE answers through the base map in both classes.
        EXPECT_EQ(wnd->SendMessage(WM_APP + 1, 40, 2), 42);
        wnd->DestroyWindow();
        // Destroying the window also clears the handle in the object, which lives on until the end
        // of the round.
        EXPECT_EQ(wnd->m_hWnd, nullptr);
    }
}

TEST(MessageMap, RegisteredMessageReachesItsHandler)
{
    // The system assigns the number at run time, and zero means failure. It has to be stored
    // before the message is sent, since the map reads this variable.
    g_msgRegistered = ::RegisterWindowMessageA("PelcAfxTestRegistered");
    ASSERT_NE(g_msgRegistered, 0u);
    CRegisteredWnd wnd;
    // The window stays hidden, without focus or pump: SendMessage calls its procedure directly.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "reg", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.SendMessage(g_msgRegistered, 21), 42);
    // Another message of the same range is left to the default procedure.
    UINT other = ::RegisterWindowMessageA("PelcAfxTestOther");
    EXPECT_EQ(wnd.SendMessage(other, 21), 0);
}

namespace {

constexpr UINT kFirstButton = 100;

// Buttons 100..105: 100..102 through a control range, 103 through a single
// entry, 104..105 through a command range (buttons send code 0, as menus do).
class CButtonsWnd : public CWnd {
public:
    Log log;
    CButton buttons[6];
    BOOL CreateAll()
    {
        if (!CreateEx(0, nullptr, "buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 120, nullptr, nullptr))
            return FALSE;
        for (UINT i = 0; i < 6; ++i) {
            // Buttons are 60 pixels wide at a step of 65, so they never overlap: button 2 spans x
            // 140 to 200.
            RECT r{static_cast<LONG>(10 + 65 * i), 10, static_cast<LONG>(70 + 65 * i), 40};
            if (!buttons[i].Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, this, kFirstButton + i))
                return FALSE;
        }
        return TRUE;
    }

protected:
    // The range handlers receive the control's id, which shows that the right button was matched.
    // The single handler gets none and logs a fixed text.
    afx_msg void OnControlRange(UINT nID) { log.Add(pelctest::EventLine("control range", nID)); }
    afx_msg void OnSingle() { log.Add("single 103"); }
    afx_msg void OnCommandRange(UINT nID) { log.Add(pelctest::EventLine("command range", nID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonsWnd, CWnd)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstButton, kFirstButton + 2, &CButtonsWnd::OnControlRange)
    ON_BN_CLICKED(kFirstButton + 3, &CButtonsWnd::OnSingle)
    ON_COMMAND_RANGE(kFirstButton + 4, kFirstButton + 5, &CButtonsWnd::OnCommandRange)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, RangesAndSingleEntriesOfClickedButtons)
{
    pelctest::FrameworkPumpScope pump;
    CButtonsWnd wnd;
    ASSERT_TRUE(wnd.CreateAll());
    ASSERT_TRUE(pelctest::BringToFront(wnd.m_hWnd));
    const char* expected[] = {"control range 100", "control range 101", "control range 102",
                              "single 103",        "command range 104", "command range 105"};
    for (int i = 0; i < 6; ++i) {
        // Cleared before the click, so the previous button's line cannot end the wait. Comparing
        // with a one-element list also fails if a second entry answered the same click.
        wnd.log.Clear();
        pelctest::ClickCenter(wnd.buttons[i].m_hWnd);
        EXPECT_TRUE(pelctest::PumpUntil([&] { return !wnd.log.lines.empty(); }, kWaitMs)) << "button " << i;
        EXPECT_EQ(wnd.log.lines, std::vector<std::string>{expected[i]});
    }
    wnd.DestroyWindow();
}

namespace {

// An edit whose own object sees EN_CHANGE: the _EX form passes it on to the
// parent afterwards, the plain form keeps it.
class CReflectEdit : public CEdit {
public:
    Log* m_pLog = nullptr;
    bool m_bPassOn = false;

protected:
    afx_msg BOOL OnChangeEx()
    {
        m_pLog->Add("child EN_CHANGE");
        // FALSE reports the notification as not handled, so it goes on to the parent; TRUE ends it
        // at the control.
        return m_bPassOn ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CReflectEdit::OnChangeEx)
END_MESSAGE_MAP()

class CPlainReflectEdit : public CEdit {
public:
    Log* m_pLog = nullptr;

protected:
    // A void handler has no way to decline, so a reflected notification that reaches it counts as
    // handled and the parent does not see it.
    afx_msg void OnChange() { m_pLog->Add("child EN_CHANGE"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainReflectEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CPlainReflectEdit::OnChange)
END_MESSAGE_MAP()

class CEditParent : public CWnd {
public:
    Log log;

protected:
    afx_msg void OnChange() { log.Add("parent EN_CHANGE"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditParent, CWnd)
    ON_EN_CHANGE(200, &CEditParent::OnChange)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, ReflectionReachesTheControlBeforeTheParent)
{
    pelctest::FrameworkPumpScope pump;
    enum class Kind { PassOn, KeepEx, Keep, None };
    struct Case {
        Kind kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Kind::PassOn, {"child EN_CHANGE", "parent EN_CHANGE"}},
        {Kind::KeepEx, {"child EN_CHANGE"}},
        {Kind::Keep, {"child EN_CHANGE"}},
        {Kind::None, {"parent EN_CHANGE"}},
    };
    for (const Case& c : cases) {
        CEditParent parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "reflect", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 100,
                                    nullptr, nullptr));
        CReflectEdit exEdit;
        CPlainReflectEdit plainEdit;
        CEdit plain;
        // Child and parent write to one log, so the order of the lines shows who was asked first.
        exEdit.m_pLog = plainEdit.m_pLog = &parent.log;
        exEdit.m_bPassOn = c.kind == Kind::PassOn;
        // Just the chosen object gets a window; the other two stay without one in that round. The
        // casts give the branches a common pointer type.
        CEdit* edit = c.kind == Kind::Keep ? static_cast<CEdit*>(&plainEdit)
                      : c.kind == Kind::None ? &plain
                                             : static_cast<CEdit*>(&exEdit);
        RECT r{10, 10, 200, 34};
        ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r, &parent, 200));
        ASSERT_TRUE(pelctest::BringToFront(parent.m_hWnd));
        edit->SetFocus();
        pelctest::TypeText("q");
        EXPECT_TRUE(pelctest::PumpUntil([&] { return parent.log.lines.size() >= c.expected.size(); }, kWaitMs));
        // The wait ends as soon as enough lines are there. Pumping a little longer gives an
        // unwanted parent notification time to arrive and fail the comparison.
        pelctest::PumpFor(50);
        EXPECT_EQ(parent.log.lines, c.expected) << "case " << static_cast<int>(c.kind);
        // Destroyed while the edit objects still exist, so the child window is gone before they
        // leave scope.
        parent.DestroyWindow();
    }
}

namespace {

// A subclassed edit that swallows 'x' and lets the edit itself handle every
// other character through Default().
class CFilterEdit : public CEdit {
public:
    int m_nSeen = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Counts swallowed characters too, so the test can wait for all five of "axb c" although
        // four reach the edit.
        ++m_nSeen;
        if (nChar != 'x')
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilterEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, SubclassedEditKeepsItsBehaviourThroughDefault)
{
    pelctest::FrameworkPumpScope pump;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "subclass", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 100, nullptr,
                                nullptr));
    // Created through the plain API, so no framework object belongs to it yet. For a child window
    // the menu argument carries the control id, which SubclassDlgItem uses to find it.
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24,
                                   parent.m_hWnd, reinterpret_cast<HMENU>(300), ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hEdit, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    CFilterEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(300, &parent));
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit);
    ASSERT_TRUE(pelctest::BringToFront(parent.m_hWnd));
    edit.SetFocus();
    pelctest::TypeText("axb c");
    EXPECT_TRUE(pelctest::PumpUntil([&] { return edit.m_nSeen >= 5; }, kWaitMs));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "ab c");
    // Backspace is the edit's own editing, reached through Default() as well.
    pelctest::PressKey(VK_BACK);
    // Backspace also arrives as a character message, code 8, which the filter passes on because it
    // is not 'x'. The edit then shortens "ab c" to "ab ".
    EXPECT_TRUE(pelctest::PumpUntil([&] {
        edit.GetWindowText(text);
        return text == "ab ";
    }, kWaitMs));
    // Unsubclassing gives the edit back its own procedure: 'x' is typed again.
    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    pelctest::TypeText("x");
    EXPECT_TRUE(pelctest::PumpUntil([&] {
        ::GetWindowTextA(hEdit, text.GetBuffer(32), 32);
        // GetBuffer exposes raw storage that the API call writes to directly. ReleaseBuffer must
        // follow before the comparison, so that the string takes its length from the new
        // terminator.
        text.ReleaseBuffer();
        return text == "ab x";
    }, kWaitMs));
    parent.DestroyWindow();
}

namespace {

// Lives outside the window object, so the counts and the handle can still be read after the object
// has deleted itself.
struct DestroyRecord {
    int nNcDestroyed = 0;
    int nDeleted = 0;
    HWND hWnd = nullptr;
};

// A heap window that destroys itself from its own key handler and deletes
// itself afterwards, as frames do.
class CSelfDestroyWnd : public CWnd {
public:
    // The record is not owned, and the destructor writes to it, so it must outlive the window.
    explicit CSelfDestroyWnd(DestroyRecord* p) : m_pRecord(p) {}
    ~CSelfDestroyWnd() override { m_pRecord->nDeleted++; }

protected:
    void PostNcDestroy() override
    {
        // Count first, delete last: after the delete neither the record pointer nor another member
        // may be used. The object must have been created with new.
        m_pRecord->nNcDestroyed++;
        delete this;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        if (nChar == VK_ESCAPE) {
            // Destruction runs to its end inside this call, through PostNcDestroy and its delete.
            DestroyWindow();
            // The object is gone here; the handler touches nothing of it.
        }
    }
    DestroyRecord* m_pRecord;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDestroyWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

}  // namespace

TEST(HandleMap, SurvivesAWindowDestroyedInsideItsOwnHandler)
{
    pelctest::FrameworkPumpScope pump;
    DestroyRecord record;
    // A raw pointer on purpose: the window deletes itself, and a smart pointer would delete it a
    // second time.
    auto* wnd = new CSelfDestroyWnd(&record);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 100, nullptr,
                              nullptr));
    // Copied while the object is alive, because the checks after the key press can no longer go
    // through the pointer.
    record.hWnd = wnd->m_hWnd;
    // A child with an object of its own goes with its parent and is detached too.
    CEdit child;
    RECT r{5, 5, 100, 25};
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, r, wnd, 1));
    ASSERT_TRUE(pelctest::BringToFront(record.hWnd));
    wnd->SetFocus();
    pelctest::PressKey(VK_ESCAPE);
    // Waits on the record and not on the window, whose memory is freed by the time the condition
    // holds.
    EXPECT_TRUE(pelctest::PumpUntil([&] { return record.nDeleted == 1; }, kWaitMs));
    EXPECT_EQ(record.nNcDestroyed, 1);
    EXPECT_FALSE(::IsWindow(record.hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(record.hWnd), nullptr);
    // The child object is a local variable, so it survives its window; the cleared handle shows
    // that it was detached when the parent took the window down.
    EXPECT_EQ(child.m_hWnd, nullptr);

    // The map still works for the windows that follow.
    Log log;
    CBaseWnd next;
    ASSERT_TRUE(next.CreateTop(&log));
    ASSERT_TRUE(pelctest::BringToFront(next.m_hWnd));
    next.SetFocus();
    pelctest::TypeText("a");
    // The single "a" gives two lines, one for the key and one for the character.
    EXPECT_TRUE(pelctest::PumpUntil([&] { return log.lines.size() >= 2; }, kWaitMs));
    EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
    next.DestroyWindow();
}

namespace {

// A window that records its WM_CREATE and, when given children to make,
// creates them inside its own WM_CREATE.
class CNestingWnd : public CWnd {
public:
    Log* m_pLog = nullptr;
    const char* m_name = "";
    std::vector<std::unique_ptr<CNestingWnd>> m_children;
    int m_nChildrenToMake = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        m_pLog->Add(std::string("create ") + m_name);
        static const char* const names[] = {"first child", "second child"};
        for (int i = 0; i < m_nChildrenToMake; ++i) {
            auto child = std::make_unique<CNestingWnd>();
            child->m_pLog = m_pLog;
            child->m_name = names[i];
            RECT r{0, 0, 20, 20};
            if (!child->Create(nullptr, names[i], WS_CHILD | WS_VISIBLE, r, this, static_cast<UINT>(100 + i)))
                return -1;
            m_children.push_back(std::move(child));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

TEST(HandleMap, WindowsCreatedInsideACreationGetTheirFirstMessagesToo)
{
    // Each creation routes its window through the framework from the first
    // message on, also when it runs inside another one's WM_CREATE, and one
    // after the other inside the same WM_CREATE.
    Log log;
    CNestingWnd parent;
    parent.m_pLog = &log;
    parent.m_name = "parent";
    parent.m_nChildrenToMake = 2;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "nesting", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    const std::vector<std::string> expected = {"create parent", "create first child", "create second child"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
    ASSERT_EQ(parent.m_children.size(), 2u);
    for (const auto& child : parent.m_children)
        EXPECT_EQ(CWnd::FromHandlePermanent(child->m_hWnd), child.get());

    // Once the creations are over, a window made without the framework stays its own.
    HWND hPlain = ::CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hPlain, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    parent.DestroyWindow();
    for (const auto& child : parent.m_children)
        EXPECT_EQ(child->m_hWnd, nullptr);
}

TEST(HandleMap, AWindowDetachedOnAnotherThreadIsNoLongerFound)
{
    // The worker owns the window and runs its messages through the map; this
    // thread looks the window up before and after the worker destroys it.
    HANDLE hCreated = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE hDestroy = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(hCreated, nullptr);
    ASSERT_NE(hDestroy, nullptr);
    Log log;
    CBaseWnd* pWorkerWnd = nullptr;
    HWND hWorker = nullptr;
    std::thread worker([&] {
        auto* p = new CBaseWnd;
        if (p->CreateTop(&log)) {
            pWorkerWnd = p;
            hWorker = p->m_hWnd;
        }
        ::SetEvent(hCreated);
        // Serves this thread's sent messages until told to destroy the window.
        while (::MsgWaitForMultipleObjects(1, &hDestroy, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
        }
        p->DestroyWindow();
        delete p;
    });
    ASSERT_EQ(::WaitForSingleObject(hCreated, 5000), WAIT_OBJECT_0);
    ASSERT_NE(hWorker, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWorker), pWorkerWnd);
    EXPECT_EQ(::SendMessageA(hWorker, WM_APP + 1, 40, 2), 42);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWorker), pWorkerWnd);
    ::SetEvent(hDestroy);
    worker.join();
    EXPECT_EQ(CWnd::FromHandlePermanent(hWorker), nullptr);
    ::CloseHandle(hCreated);
    ::CloseHandle(hDestroy);
}

TEST(HandleMap, TemporaryObjectsLastUntilTheTempMapIsDeleted)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The first lookup creates a temporary object for the handle, and the second returns the same
    // one. It does not count as permanent, so that lookup still gives null; a null handle gives
    // null and no wrapper.
    CWnd* temp = CWnd::FromHandle(hWnd);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Attaching makes the permanent object the answer; the temporary one stays
    // valid until idle time.
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(hWnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), &permanent);
    EXPECT_EQ(temp->m_hWnd, hWnd);
    // A second object cannot take the same window.
    CWnd second;
    {
        // The inner scope limits the capture to this one Attach, so the trace output found must
        // come from the refusal.
        pelctest::TraceCapture capture;
        EXPECT_FALSE(second.Attach(hWnd));
        EXPECT_FALSE(capture.Lines().empty());
    }
    // Detach hands the window back without destroying it, so the test can look up the same handle
    // again.
    EXPECT_EQ(permanent.Detach(), hWnd);
    // From here on the old temporary pointer must not be used. The test checks that the new object
    // is valid but does not compare addresses, since freed memory may be handed out again.
    CWnd::DeleteTempMap();
    CWnd* fresh = CWnd::FromHandle(hWnd);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_hWnd, hWnd);
    CWnd::DeleteTempMap();
    ::DestroyWindow(hWnd);
}


namespace {

// Up-downs 500..502: a notification range takes 500..501, a single entry 502.
class CSpinsWnd : public CWnd {
public:
    Log log;
    CSpinButtonCtrl spins[3];
    BOOL CreateAll()
    {
        if (!CreateEx(0, nullptr, "spins", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 120, nullptr, nullptr))
            return FALSE;
        for (UINT i = 0; i < 3; ++i) {
            // Controls are 20 pixels wide at a step of 40, so the second one spans x 50 to 70.
            RECT r{static_cast<LONG>(10 + 40 * i), 10, static_cast<LONG>(30 + 40 * i), 50};
            if (!spins[i].Create(WS_CHILD | WS_VISIBLE, r, this, 500 + i))
                return FALSE;
            // With the lower bound below the upper one, the up arrow counts upwards. Starting at 3
            // leaves room for a step in either direction.
            spins[i].SetRange(0, 9);
            spins[i].SetPos(3);
        }
        return TRUE;
    }

protected:
    afx_msg void OnDeltaRange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        // NMHDR is the first member of NMUPDOWN, so for this notification the pointer can be cast
        // to reach the step. The zero result set afterwards lets the control carry it out.
        log.Add(pelctest::EventLine("range", nID, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta));
        *pResult = 0;
    }
    afx_msg void OnDeltaSingle(NMHDR*, LRESULT* pResult)
    {
        log.Add("single 502");
        *pResult = 1;  // refuses the step
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSpinsWnd, CWnd)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 500, 501, &CSpinsWnd::OnDeltaRange)
    ON_NOTIFY(UDN_DELTAPOS, 502, &CSpinsWnd::OnDeltaSingle)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, NotificationRangeAndSingleEntryOfClickedUpDowns)
{
    pelctest::FrameworkPumpScope pump;
    CSpinsWnd wnd;
    ASSERT_TRUE(wnd.CreateAll());
    ASSERT_TRUE(pelctest::BringToFront(wnd.m_hWnd));
    struct Case {
        int index;
        bool upper;
        const char* expected;
        int posAfter;
    };
    // Starting from 3, a step up gives 4 and a step down gives 2. The refused step would have
    // given 4 but leaves 3.
    const Case cases[] = {
        {0, true, "range 500 1", 4},
        {1, false, "range 501 -1", 2},
        {2, true, "single 502", 3},  // the handler's answer keeps the position
    };
    for (const Case& c : cases) {
        wnd.log.Clear();
        HWND h = wnd.spins[c.index].m_hWnd;
        RECT r;
        ::GetClientRect(h, &r);
        // The up arrow fills the upper half and the down arrow the lower, so the click lands in
        // the middle of one: at a height of 40, y is 10 or 30.
        pelctest::Click(h, POINT{r.right / 2, c.upper ? r.bottom / 4 : r.bottom * 3 / 4});
        EXPECT_TRUE(pelctest::PumpUntil([&] { return !wnd.log.lines.empty(); }, kWaitMs));
        // UDN_DELTAPOS is sent before the position changes, so the log line alone does not mean
        // the step is done. The extra pumping also lets a surplus notification show up.
        pelctest::PumpFor(30);
        EXPECT_EQ(wnd.log.lines, std::vector<std::string>{c.expected});
        // Without a buddy UDM_GETPOS flags an error in its high word; the 32-bit form does not.
        EXPECT_EQ(LOWORD(wnd.spins[c.index].GetPos()), c.posAfter);
        EXPECT_EQ(wnd.spins[c.index].GetPos32(), c.posAfter);
    }
    // Both start at a value outside the range, so the checks cannot pass unless GetRange writes
    // them.
    int lower = -1, upper = -1;
    wnd.spins[0].GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 9);
    wnd.DestroyWindow();
}

namespace {

constexpr COLORREF kReflectedBackground = RGB(0, 160, 80);

// A static that colours itself through the reflected WM_CTLCOLORSTATIC, or
// answers null and leaves the colour to its parent.
class CColorStatic : public CStatic {
public:
    Log* m_pLog = nullptr;
    bool m_bAnswer = true;
    // A member because the handler returns its handle for the system to paint with after the
    // handler has ended; a local brush would be deleted by then.
    CBrush m_brush{kReflectedBackground};

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        m_pLog->Add(pelctest::EventLine("child CtlColor", nCtlColor));
        if (!m_bAnswer)
            return nullptr;
        // The brush fills the area of the control, while the background behind the text comes from
        // the DC's own colour, so both are set to the same value.
        pDC->SetBkColor(kReflectedBackground);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CColorParent : public CWnd {
public:
    Log log;
    // Negative means no click yet. A click inside the client area has x of at least 0, which is
    // what the test waits for.
    CPoint m_ptClick{-1, -1};

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        log.Add(pelctest::EventLine("parent OnCtlColor", nCtlColor));
        // Falls back to the default brush, which keeps the label from getting the reflected colour
        // when it declines to answer.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_ptClick = point;
        CWnd::OnLButtonDown(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorParent, CWnd)
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, ControlColourIsReflectedBeforeTheParent)
{
    pelctest::FrameworkPumpScope pump;
    struct Case {
        bool childAnswers;
        std::vector<std::string> expected;
    };
    // The number is the control type from the message, here CTLCOLOR_STATIC. When the child
    // returns a brush, the parent's line must be missing.
    const Case cases[] = {
        {true, {"child CtlColor 6"}},
        {false, {"child CtlColor 6", "parent OnCtlColor 6"}},
    };
    for (const Case& c : cases) {
        CColorParent parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "colour", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 240, 120,
                                    nullptr, nullptr));
        CColorStatic label;
        label.m_pLog = &parent.log;
        label.m_bAnswer = c.childAnswers;
        RECT r{10, 10, 150, 40};
        ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, r, &parent));
        ASSERT_TRUE(pelctest::BringToFront(parent.m_hWnd));
        // Creation and activation already cause painting with colour requests of its own. These
        // are pumped out first, and the log cleared, so the lines below belong to the Invalidate
        // alone.
        pelctest::PumpFor(30);
        parent.log.Clear();
        label.Invalidate();
        EXPECT_TRUE(pelctest::PumpUntil([&] { return parent.log.lines.size() >= c.expected.size(); }, kWaitMs));
        pelctest::PumpFor(30);
        EXPECT_EQ(parent.log.lines, c.expected);
        const pelctest::Image shot = pelctest::CaptureClient(label.m_hWnd);
        ASSERT_FALSE(shot.Empty());
        // One comparison covers both cases: the pixel must have the reflected colour when the
        // child answered and must not have it when it declined.
        EXPECT_EQ(shot.PixelAt(shot.width - 2, shot.height / 2) == kReflectedBackground, c.childAnswers);

        // A click on the parent arrives as client coordinates in the point class.
        pelctest::Click(parent.m_hWnd, POINT{180, 70});
        // The clicked point (180,70) lies outside the label, which ends at x 150 and y 40, so the
        // parent itself receives the button message.
        EXPECT_TRUE(pelctest::PumpUntil([&] { return parent.m_ptClick.x >= 0; }, kWaitMs));
        EXPECT_EQ(parent.m_ptClick, CPoint(180, 70));
        parent.DestroyWindow();
    }
}

namespace {

// A frame with a list: the list's key notices (LVN_KEYDOWN, a packed
// structure) reach the frame's handler.
class CListFrame : public CFrameWnd {
public:
    CListCtrl list;
    std::vector<WORD> keys;

protected:
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
    {
        WORD vk = 0;
        std::memcpy(&vk, reinterpret_cast<const BYTE*>(pNMHDR) + sizeof(NMHDR), sizeof vk);
        keys.push_back(vk);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListFrame, CFrameWnd)
    ON_NOTIFY(LVN_KEYDOWN, AFX_IDW_PANE_FIRST, &CListFrame::OnListKeyDown)
END_MESSAGE_MAP()

}  // namespace

// Notices in packed structures, whose header may stand at any address (the
// hardened build traps on a header read in place), reach their handler.
TEST(MessageMap, NoticesInPackedStructuresReachTheirHandler)
{
    pelctest::FrameworkPumpScope pump;
    auto* frame = new CListFrame;
    ASSERT_TRUE(frame->Create(nullptr, "list keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 360, 240)));
    ASSERT_TRUE(frame->list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 160),
                                     frame, AFX_IDW_PANE_FIRST));
    frame->list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    frame->list.InsertItem(0, "one");
    frame->RecalcLayout();
    ASSERT_TRUE(pelctest::BringToFront(frame->m_hWnd));
    frame->list.SetFocus();
    // Several keys, from several depths of the control's code.
    const WORD sent[] = {'A', VK_DOWN, 'B', VK_HOME, VK_END};
    for (WORD vk : sent)
        pelctest::PressKey(vk);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return frame->keys.size() >= std::size(sent); }, kWaitMs));
    EXPECT_EQ(frame->keys, std::vector<WORD>(std::begin(sent), std::end(sent)));
    frame->DestroyWindow();
}
