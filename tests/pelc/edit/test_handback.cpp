// Keys handed back outside a dialog: the radio group, the combo edit and the
// field edit post a refused key back to themselves so that a dialog's
// navigation moves the focus; in a plain window no dialog takes it, and the
// key that comes back must not be posted again (the queue goes idle, the
// focus stays).
#include "edittest.h"

using namespace edittest;

namespace {

// A plain top-level window: no dialog manager between the queue and the controls.
struct PlainParent {
    CWnd wnd;
    PlainParent()
    {
        wnd.CreateEx(0, nullptr, "plain parent", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 320, 120, nullptr,
                     nullptr);
    }
    ~PlainParent()
    {
        if (wnd.m_hWnd)
            wnd.DestroyWindow();
    }
};

struct HandBackCase {
    const char* name;
    // Makes the control under test in the parent, gives it the focus and
    // answers the window that receives the keys.
    std::function<HWND(CWnd& parent)> make;
    std::vector<Key> keys;
    size_t keyDowns;  // the keys pressed plus the one posted back
};

}  // namespace

TEST(HandBack, AKeyPostedBackOutsideADialogComesBackOnce)
{
    PelcRadioButtons radio;
    CComboBox combo;
    PelcComboEdit comboEdit;
    PelcFieldEdit field(FALSE);
    const HandBackCase cases[] = {
        {"radio group, Right past the last button",
         [&](CWnd& parent) {
             radio.Create("A,B,Title", WS_CHILD | WS_VISIBLE, RECT{10, 10, 300, 40}, &parent, IDC_SUBJECT);
             radio.InitParseText();
             return radio.m_hWnd;
         },
         {{VK_RIGHT}, {VK_RIGHT}},
         3},
        {"combo edit, Tab",
         [&](CWnd& parent) {
             combo.Create(CBS_DROPDOWN | WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 100}, &parent, IDC_SUBJECT);
             combo.AddString("Red");
             comboEdit.SubclassComboBox(&combo);
             comboEdit.SetFocus();
             return comboEdit.m_hWnd;
         },
         {{VK_TAB}},
         2},
        {"field edit, Shift+Tab on the first field",
         [&](CWnd& parent) {
             field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 34}, &parent, IDC_SUBJECT);
             field.SetWindowText("1/2");
             field.SetFocus();
             return field.m_hWnd;
         },
         {{VK_TAB, Modifiers::Shift}},
         2},
    };
    for (const HandBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlainParent parent;
        ASSERT_NE(parent.wnd.m_hWnd, nullptr);
        ASSERT_TRUE(pelctest::BringToFront(parent.wnd.m_hWnd));
        const HWND target = c.make(parent.wnd);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(WaitFocus(target));
        pelctest::MessageRecorder rec;
        // Key downs other than the modifiers' own.
        rec.SetFilter([](const pelctest::RecordedMessage& m) {
            return m.message == WM_KEYDOWN && m.wParam != VK_SHIFT && m.wParam != VK_CONTROL && m.wParam != VK_MENU;
        });
        ASSERT_TRUE(rec.Attach(target));
        Press(c.keys);
        EXPECT_TRUE(pelctest::PumpUntilIdle(1000));
        EXPECT_EQ(rec.All().size(), c.keyDowns);
        EXPECT_EQ(::GetFocus(), target);
        rec.Detach(target);
    }
}
