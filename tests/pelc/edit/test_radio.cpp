// The radio button group in a dialog: the group built from the static's own
// text (labels, title, empty pieces, no comma, an empty text) and from a list,
// the layout with the title on the left and on the right, arrow keys stepping
// the current button and a refused step moving the focus to the neighbouring
// control once, a click making its button current and notifying the owner or
// parent with PRBN_CLICKED, and disabling (buttons disabled, title greyed).
#include "edittest.h"

#include "support/pixels.h"

#include <algorithm>

using namespace edittest;

namespace {

// Gives the tests a view of the group's inside: the parsed title, and the child buttons by an
// index counted from zero.
class TestRadio : public PelcRadioButtons {
public:
    const PelnString& Title() const { return m_strTitle; }
    // Button k is the child with control ID k + 1, so index 0 asks for ID 1. For an index past the
    // last button GetDlgItem finds no child and returns null.
    HWND Button(UINT k) const { return ::GetDlgItem(m_hWnd, static_cast<int>(k) + 1); }
    // The current button is told by its pushed state, not by a check mark, so the test reads
    // BST_PUSHED out of BM_GETSTATE.
    bool Pushed(UINT k) const { return (::SendMessageA(Button(k), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
};

// The member order matters: members are destroyed in reverse, so the scope goes first, then the
// dialog, and the radio object that subclasses one of its controls goes last.
struct RadioDialog {
    TestRadio radio;
    TestDialog dlg;
    std::unique_ptr<pelctest::DialogPumpScope> scope;

    // The attach callback has to be in place before Open, because the radio object gets its window
    // only through it. It captures this, so it relies on the struct staying where it was built.
    RadioDialog()
    {
        dlg.attach = [this](TestDialog& d) { radio.SubclassDlgItem(IDC_SUBJECT, &d); };
        scope = Open(dlg, IDD_RADIO);
    }
    ~RadioDialog()
    {
        // Destroys the window while all members are still alive. The handle is null if the dialog
        // was never created or is already gone.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    }
};

// Counts direct children only, by walking the sibling chain; windows nested deeper are not
// included.
int CountChildren(HWND hwnd)
{
    int n = 0;
    for (HWND h = ::GetWindow(hwnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        ++n;
    return n;
}

// Measures the text in the given font, which must be selected first because a fresh DC holds the
// system font. The old font goes back before the DC is released.
SIZE Extent(HWND hwnd, HFONT font, const char* text)
{
    HDC hdc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(hdc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(hdc, text, static_cast<int>(strlen(text)), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(hwnd, hdc);
    return size;
}

}  // namespace

TEST(RadioButtons, TheGroupIsBuiltFromTheWindowText)
{
    const char* const kWarning = "WARNING: Tried to press a non-existant button!";
    struct Case {
        const char* text;
        std::vector<std::string> labels;
        const char* title;
    };
    // The piece after the last comma is the title and each piece before it is a label. So "A,B,"
    // gives two buttons and an empty title, ",A" gives one button with an empty label, and "Title"
    // gives no button at all.
    const Case cases[] = {
        {"A,B,C,Title", {"A", "B", "C"}, "Title"},
        {"A,B,Title", {"A", "B"}, "Title"},
        {"A,B,", {"A", "B"}, ""},
        {",A", {""}, "A"},
        {"Low,Medium,High,Priority:", {"Low", "Medium", "High"}, "Priority:"},
        {"Title", {}, "Title"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RadioDialog r;
        ASSERT_TRUE(r.scope);
        // Starting on the neighbouring control makes the focus checks below meaningful: building
        // at least one button takes the focus, building none leaves it here.
        ASSERT_TRUE(Focus(r.dlg, r.dlg.Item(IDC_BEFORE)));
        r.radio.SetWindowText(c.text);
        pelctest::TraceCapture trace;
        r.radio.InitParseText();
        const UINT n = static_cast<UINT>(c.labels.size());
        EXPECT_EQ(r.radio.NumButtons(), n);
        EXPECT_EQ(CountChildren(r.radio.m_hWnd), static_cast<int>(n));
        for (UINT k = 0; k < n; ++k)
            EXPECT_EQ(Text(r.radio.Button(k)), c.labels[k]) << "button " << k;
        EXPECT_STREQ(r.radio.Title(), c.title);
        EXPECT_EQ(r.radio.IsValid(), n > 0 ? TRUE : FALSE);
        // Index 0 is answered for an empty group too, so it does not prove that a button exists;
        // IsValid tells the two apart.
        EXPECT_EQ(r.radio.GetCurrentButton(), 0u);
        if (n > 0) {
            EXPECT_TRUE(r.radio.Pushed(0));
            for (UINT k = 1; k < n; ++k)
                EXPECT_FALSE(r.radio.Pushed(k));
            EXPECT_EQ(::GetFocus(), r.radio.m_hWnd);
            EXPECT_TRUE(trace.Asserts().empty());
            EXPECT_TRUE(trace.Lines().empty());
        } else {
            const std::vector<pelctest::AssertReport> expected{{"pelcrbtn", 389}};
            EXPECT_EQ(trace.Asserts(), expected);
            EXPECT_EQ(trace.Lines(), std::vector<std::string>{kWarning});
            EXPECT_EQ(::GetFocus(), r.dlg.Item(IDC_BEFORE));
        }
    }
}

TEST(RadioButtons, AListRebuildsTheGroup)
{
    RadioDialog r;
    ASSERT_TRUE(r.scope);
    r.radio.InitParseText();
    ASSERT_EQ(r.radio.NumButtons(), 3u);
    CStringArray labels;
    labels.Add("Low");
    labels.Add("High");
    r.radio.InitParseText(labels, "Level");
    EXPECT_EQ(r.radio.NumButtons(), 2u);
    // Counts the real child windows as well, so a button left over from the first build of three
    // would show up.
    EXPECT_EQ(CountChildren(r.radio.m_hWnd), 2);
    EXPECT_EQ(Text(r.radio.Button(0)), "Low");
    EXPECT_EQ(Text(r.radio.Button(1)), "High");
    EXPECT_STREQ(r.radio.Title(), "Level");
}

TEST(RadioButtons, ButtonsAreLaidOutBesideTheTitle)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "title on the right" : "title on the left");
        RadioDialog r;
        ASSERT_TRUE(r.scope);
        // The alignment style must be set before InitParseText, which does the layout.
        if (right)
            r.radio.ModifyStyle(0, SS_RIGHT);
        r.radio.SetWindowText("Alpha,Be,Title");
        // Taken before the build, since InitParseText may narrow the control.
        RECT before;
        r.radio.GetClientRect(&before);
        r.radio.InitParseText();
        // The group measures with the dialog's font.
        HFONT font = r.dlg.GetFontHandle();
        // All buttons share the width of the widest label plus 10. With a widest label of 30 and a
        // title of 25, bw is 40 and tw is 30: the buttons start at 30 and 70 with the title on the
        // left, at 0 and 40 with it on the right.
        const LONG labelWidth = std::max(Extent(r.radio.m_hWnd, font, "Alpha").cx, Extent(r.radio.m_hWnd, font, "Be").cx);
        const LONG bw = labelWidth + 10;
        const LONG tw = Extent(r.radio.m_hWnd, font, "Title").cx + 5;
        const LONG x0 = right ? 0 : tw;
        for (UINT k = 0; k < 2; ++k) {
            RECT b;
            ::GetWindowRect(r.radio.Button(k), &b);
            r.radio.ScreenToClient(&b);
            EXPECT_EQ(b.left, x0 + static_cast<LONG>(k) * bw) << "button " << k;
            EXPECT_EQ(b.top, 0);
            EXPECT_EQ(b.right - b.left, bw);
            EXPECT_EQ(b.bottom - b.top, before.bottom);
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(r.radio.Button(k), WM_GETFONT, 0, 0)), font);
        }
        RECT after;
        r.radio.GetClientRect(&after);
        // The control shrinks to its content but does not grow: content of 110 in a client width
        // of 200 gives 110, in a width of 90 it stays 90.
        EXPECT_EQ(after.right, std::min(before.right, tw + 2 * bw));
        EXPECT_EQ(after.bottom, before.bottom);
    }
}

TEST(RadioButtons, ACenteredStaticIsReportedAndLaidOutWithTheTitleOnTheLeft)
{
    RadioDialog r;
    ASSERT_TRUE(r.scope);
    r.radio.ModifyStyle(0, SS_CENTER);
    pelctest::TraceCapture trace;
    r.radio.InitParseText();
    // Searches for the one report instead of comparing the whole list, so further assertions do
    // not fail the test.
    EXPECT_NE(std::find(trace.Asserts().begin(), trace.Asserts().end(), pelctest::AssertReport{"pelcrbtn", 792}),
              trace.Asserts().end());
    RECT b;
    ::GetWindowRect(r.radio.Button(0), &b);
    r.radio.ScreenToClient(&b);
    // A left edge above zero means that room was kept for the title in front of the first button.
    EXPECT_GT(b.left, 0);
}

TEST(RadioButtons, ArrowsStepTheCurrentButtonAndARefusedStepMovesTheFocusOnce)
{
    struct Case {
        const char* name;
        std::vector<Key> keys;
        UINT current;
        int focus;
        size_t warnings;
    };
    // The group has three buttons and starts at index 0. Three times Right goes 0, 1, 2; the third
    // press is refused, so the index stays 2, one warning is traced and the focus goes to
    // IDC_AFTER.
    const Case cases[] = {
        {"Right", {{VK_RIGHT}}, 1, IDC_SUBJECT, 0},
        {"Down twice", {{VK_DOWN}, {VK_DOWN}}, 2, IDC_SUBJECT, 0},
        {"Right, then Left", {{VK_RIGHT}, {VK_LEFT}}, 0, IDC_SUBJECT, 0},
        {"Right past the last button", {{VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}}, 2, IDC_AFTER, 1},
        {"Down past the last button", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}}, 2, IDC_AFTER, 1},
        {"Left before the first button", {{VK_LEFT}}, 0, IDC_BEFORE, 1},
        {"Up before the first button", {{VK_UP}}, 0, IDC_BEFORE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioDialog r;
        ASSERT_TRUE(r.scope);
        r.radio.InitParseText();
        // InitParseText itself takes the focus; the keys must not be pressed before it has
        // arrived.
        ASSERT_TRUE(WaitFocus(r.radio.m_hWnd));
        pelctest::TraceCapture trace;
        Press(c.keys);
        EXPECT_TRUE(pelctest::PumpUntilIdle());
        EXPECT_EQ(r.radio.GetCurrentButton(), c.current);
        for (UINT k = 0; k < 3; ++k)
            EXPECT_EQ(r.radio.Pushed(k), k == c.current) << "button " << k;
        EXPECT_EQ(FocusID(), c.focus);
        EXPECT_EQ(trace.Lines().size(), c.warnings);
        EXPECT_TRUE(r.dlg.notices.empty()) << "keys send no notification";
    }
}

TEST(RadioButtons, AClickMakesItsButtonCurrentAndNotifiesTheOwnerOrParent)
{
    for (bool withOwner : {false, true}) {
        SCOPED_TRACE(withOwner ? "owner set" : "no owner");
        RadioDialog r;
        ASSERT_TRUE(r.scope);
        r.radio.InitParseText();
        HWND owner = r.dlg.Item(IDC_OWNER);
        if (withOwner)
            r.radio.SetOwner(CWnd::FromHandle(owner));
        pelctest::MessageRecorder rec;
        rec.SetFilter(std::set<UINT>{WM_NOTIFY});
        ASSERT_TRUE(rec.Attach(r.dlg.m_hWnd));
        // Both possible receivers are recorded, so the single expected message also proves that
        // the other window got none.
        ASSERT_TRUE(rec.Attach(owner));
        RECT b;
        ::GetClientRect(r.radio.Button(2), &b);
        ASSERT_TRUE(pelctest::Click(r.radio.Button(2), POINT{b.right / 2, b.bottom / 2}));
        ASSERT_TRUE(pelctest::PumpUntil([&] { return !rec.All().empty(); }, 2000));
        // Lets a surplus notification arrive before the sequence is compared.
        pelctest::PumpUntilIdle();
        EXPECT_EQ(r.radio.GetCurrentButton(), 2u);
        EXPECT_FALSE(r.radio.Pushed(0));
        EXPECT_FALSE(r.radio.Pushed(1));
        EXPECT_TRUE(r.radio.Pushed(2));
        EXPECT_EQ(::GetFocus(), r.radio.m_hWnd);
        // Only wParam, the control ID, and the receiving window are compared; the 0 given for
        // lParam is not checked.
        EXPECT_SEQUENCE(rec.All(), {{WM_NOTIFY, pelctest::kWParam | pelctest::kWindow, IDC_SUBJECT, 0,
                                     withOwner ? owner : r.dlg.m_hWnd}});
        if (!withOwner) {
            ASSERT_EQ(r.dlg.notices.size(), 1u);
            EXPECT_EQ(r.dlg.notices[0].hwndFrom, r.radio.m_hWnd);
            EXPECT_EQ(r.dlg.notices[0].idFrom, static_cast<UINT_PTR>(IDC_SUBJECT));
            EXPECT_EQ(r.dlg.notices[0].code, PRBN_CLICKED);
            // Pins the numeric value as well: 0xFFFFFFF6 is -10 as an unsigned 32-bit number.
            EXPECT_EQ(r.dlg.notices[0].code, 0xFFFFFFF6u);
        } else {
            EXPECT_TRUE(r.dlg.notices.empty());
        }
        rec.Detach(r.dlg.m_hWnd);
        rec.Detach(owner);
    }
}

TEST(RadioButtons, DisablingDisablesTheButtonsAndGreysTheTitle)
{
    RadioDialog r;
    ASSERT_TRUE(r.scope);
    r.radio.SetWindowText("A,B,Title");
    r.radio.InitParseText();
    // Limits the scan to the title on the left, so that the buttons' own dark pixels are not
    // counted.
    const LONG titleWidth = Extent(r.radio.m_hWnd, r.dlg.GetFontHandle(), "Title").cx;
    // The darkest pixel of the title: black text when enabled, grey text when disabled.
    auto darkest = [&] {
        r.radio.RedrawWindow();
        pelctest::PumpUntilIdle();
        pelctest::Image img = pelctest::CaptureClient(r.radio.m_hWnd);
        // Brightness is the sum of the three channels, so the search starts at white, 765.
        int best = 3 * 255;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < titleWidth && x < img.width; ++x) {
                COLORREF c = img.PixelAt(x, y);
                best = std::min(best, GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
        return best;
    };
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    const int greySum = GetRValue(grey) + GetGValue(grey) + GetBValue(grey);
    // With a grey of 109 per channel the sum is 327: enabled text must be darker than 163,
    // disabled text no darker than 297.
    EXPECT_LT(darkest(), greySum / 2);
    r.radio.EnableWindow(FALSE);
    // Disabling a parent does not change what IsWindowEnabled reports for its children, so the
    // group has to pass the state on to each button.
    EXPECT_FALSE(::IsWindowEnabled(r.radio.Button(0)));
    EXPECT_FALSE(::IsWindowEnabled(r.radio.Button(1)));
    EXPECT_GE(darkest(), greySum - 30);
    r.radio.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(r.radio.Button(0)));
    EXPECT_TRUE(::IsWindowEnabled(r.radio.Button(1)));
}
