// The field edit and the radio button group with the scaling on, on a
// screen of the run's DPI, in a dialog whose template sizes them with its
// font: the field edit's spin fills a square of the edit's height, its arrows
// as wide as the DPI asks, and steps
// the field under real clicks; the group's buttons hold their labels with
// room that grows with the DPI (at 96 DPI exactly as designed), its title is
// not cut, and clicks and arrows make the right button current.
#include <pelc.h>

#include "dpirun.h"
#include "support/dlgtemplate.h"
#include "support/input.h"
#include "support/pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using dpitest::Designed;
using dpitest::RunDpi;

namespace {

enum : WORD { IDC_FIELDS = 200, IDC_GROUP = 201, IDC_RIGHTGROUP = 202, IDC_PLAIN = 203 };

class Fields : public PelcFieldEdit {
protected:
    void GetRange(int nField, int* pMin, int* pMax) const override
    {
        const int lows[] = {1, 1, 0}, highs[] = {12, 31, 99};
        if (nField >= 0 && nField < 3) {
            *pMin = lows[nField];
            *pMax = highs[nField];
        } else {
            PelcFieldEdit::GetRange(nField, pMin, pMax);
        }
    }
};

class Group : public PelcRadioButtons {
public:
    HWND Button(UINT k) const { return ::GetDlgItem(m_hWnd, static_cast<int>(k) + 1); }
    bool Pushed(UINT k) const { return (::SendMessageA(Button(k), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
};

class EditsDialog : public CDialog {
public:
    Fields m_fields;
    Group m_group;
    Group m_rightGroup;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_fields.SubclassDlgItem(IDC_FIELDS, this);
        m_fields.SetWindowText("12/31/97");
        m_group.SubclassDlgItem(IDC_GROUP, this);
        m_group.InitParseText();
        m_rightGroup.SubclassDlgItem(IDC_RIGHTGROUP, this);
        m_rightGroup.InitParseText();
        GotoDlgCtrl(&m_fields);
        return FALSE;
    }
    void OnCancel() override {}
};

SIZE Extent(HWND hwnd, const char* text, int bytes = -1)
{
    HDC hdc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32A(hdc, text, bytes < 0 ? static_cast<int>(strlen(text)) : bytes, &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(hwnd, hdc);
    return size;
}

std::string TextOf(HWND hwnd)
{
    char text[128] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

RECT RectIn(HWND child, HWND parent)
{
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class EditsDpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pelctest::DialogTemplate t("Edits", WS_POPUP | WS_CAPTION | WS_VISIBLE, 240, 90);
        t.AddItem(0x0081, IDC_FIELDS, "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 70, 14);
        t.AddItem(0x0082, IDC_GROUP, "Lowest,Medium,Highest,Priority:", WS_TABSTOP, 10, 30, 220, 14);
        t.AddItem(0x0082, IDC_RIGHTGROUP, "On,Off,Logging", WS_TABSTOP | SS_RIGHT, 10, 50, 220, 14);
        t.AddItem(0x0081, IDC_PLAIN, "", WS_TABSTOP | WS_BORDER, 10, 70, 70, 14);
        ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
        scope = std::make_unique<pelctest::DialogPumpScope>(dlg.m_hWnd);
        ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
        ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pelctest::PumpUntilIdle();
    }
    void TearDown() override
    {
        scope.reset();
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    }
    HWND FieldsEdit() const { return ::GetDlgItem(dlg.m_hWnd, IDC_FIELDS); }
    // The field edit's spin: the child of its helper window (child 1 of the dialog).
    HWND FieldsSpin() const
    {
        HWND helper = ::GetDlgItem(dlg.m_hWnd, 1);
        return helper ? ::GetDlgItem(helper, 1) : nullptr;
    }
    // Clicks the dialog's background first, so that two clicks in a row on
    // one spot never make a double click.
    void ClickOnce(HWND hwnd, POINT at)
    {
        RECT r;
        ::GetClientRect(dlg.m_hWnd, &r);
        pelctest::Click(dlg.m_hWnd, POINT{r.right - 2, r.bottom - 2});
        pelctest::Click(hwnd, at);
        pelctest::PumpUntilIdle();
    }

    dpitest::ScalingOn scaling;  // on before the dialog is made in SetUp
    EditsDialog dlg;
    std::unique_ptr<pelctest::DialogPumpScope> scope;
};

TEST_F(EditsDpiTest, TheFieldEditsSpinIsASquareOfTheEditsHeight)
{
    HWND spin = FieldsSpin();
    ASSERT_NE(spin, nullptr) << "the spin is made at the edit's first paint";
    const RECT edit = RectIn(FieldsEdit(), dlg.m_hWnd);
    const RECT helper = RectIn(::GetParent(spin), dlg.m_hWnd);
    const RECT square = RectIn(spin, dlg.m_hWnd);
    const int h = edit.bottom - edit.top;
    EXPECT_EQ(helper.left, edit.right);
    EXPECT_EQ(helper.top, edit.top);
    EXPECT_EQ(helper.right - helper.left, h);
    EXPECT_EQ(helper.bottom - helper.top, h);
    // The spin fills the square's height, and its arrows are as wide as the
    // system's 16 pixels for 96 DPI scaled, within the square.
    EXPECT_EQ(square.top, helper.top);
    EXPECT_EQ(square.bottom - square.top, h);
    const int width = square.right - square.left;
    EXPECT_LE(width, h);
    EXPECT_GE(width, std::min<double>(h, Designed(16)) - 1.0) << "at " << RunDpi();
    // The text fits the edit's text rectangle.
    RECT format{};
    ::SendMessageA(FieldsEdit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const std::string text = TextOf(FieldsEdit());
    const SIZE extent = Extent(FieldsEdit(), text.c_str());
    EXPECT_LE(extent.cx, format.right - format.left);
    EXPECT_LE(extent.cy, format.bottom - format.top);
}

// A click on the day's characters, where the edit draws them, then on the
// spin's halves, steps the day.
TEST_F(EditsDpiTest, TheFieldEditsSpinStepsTheFieldClicked)
{
    HWND spin = FieldsSpin();
    ASSERT_NE(spin, nullptr);
    const LRESULT at = ::SendMessageA(FieldsEdit(), EM_POSFROMCHAR, 3, 0);
    const LRESULT next = ::SendMessageA(FieldsEdit(), EM_POSFROMCHAR, 4, 0);
    RECT client;
    ::GetClientRect(FieldsEdit(), &client);
    ClickOnce(FieldsEdit(), POINT{(static_cast<short>(LOWORD(at)) + static_cast<short>(LOWORD(next))) / 2,
                                  client.bottom / 2});
    RECT r;
    ::GetClientRect(spin, &r);
    struct Step {
        bool upper;
        const char* text;
    };
    // The day runs 1 to 31 and wraps.
    const Step steps[] = {{true, "12/1/97"}, {false, "12/31/97"}, {false, "12/30/97"}};
    for (const Step& s : steps) {
        ClickOnce(spin, POINT{r.right / 2, s.upper ? r.bottom / 4 : r.bottom * 3 / 4});
        EXPECT_EQ(TextOf(FieldsEdit()), s.text) << (s.upper ? "upper" : "lower") << " half at " << RunDpi();
    }
}

// Each button is its label's width with room on both sides (10 pixels in all
// at 96 DPI, scaled), the buttons stand side by side after the title (its
// width with 5 pixels of room, scaled) or before it, and nothing is cut.
TEST_F(EditsDpiTest, TheGroupsButtonsAndTitleScaleAndHoldTheirTexts)
{
    struct GroupCase {
        Group* group;
        std::vector<const char*> labels;
        const char* title;
        bool titleRight;
    };
    const GroupCase cases[] = {
        {&dlg.m_group, {"Lowest", "Medium", "Highest"}, "Priority:", false},
        {&dlg.m_rightGroup, {"On", "Off"}, "Logging", true},
    };
    for (const GroupCase& c : cases) {
        ASSERT_EQ(c.group->NumButtons(), c.labels.size());
        LONG widest = 0;
        for (const char* label : c.labels)
            widest = std::max(widest, Extent(c.group->Button(0), label).cx);
        const SIZE title = Extent(c.group->m_hWnd, c.title);
        RECT client;
        ::GetClientRect(c.group->m_hWnd, &client);
        for (UINT k = 0; k < c.group->NumButtons(); ++k) {
            const RECT b = RectIn(c.group->Button(k), c.group->m_hWnd);
            const int width = b.right - b.left;
            if (RunDpi() == 96) {
                EXPECT_EQ(width, widest + 10) << c.labels[k];
            }
            EXPECT_LE(std::fabs(width - (widest + Designed(10))), 1.0) << c.labels[k] << " at " << RunDpi();
            // The label fits inside the button's frame.
            const int edge = AfxGetSystemMetricsForDpi(SM_CXEDGE, RunDpi());
            EXPECT_LE(Extent(c.group->Button(k), c.labels[k]).cx, width - 2 * edge) << c.labels[k];
            const int titleRoom = c.titleRight ? 0 : b.left - static_cast<int>(k) * width;
            if (!c.titleRight) {
                if (RunDpi() == 96) {
                    EXPECT_EQ(titleRoom, title.cx + 5);
                }
                EXPECT_LE(std::fabs(titleRoom - (title.cx + Designed(5))), 1.0) << c.title << " at " << RunDpi();
            } else {
                EXPECT_EQ(b.left, static_cast<int>(k) * width);
            }
        }
        // The title's whole height stands in the group.
        EXPECT_LE(title.cy, client.bottom - client.top) << c.title;
        // The group spans the title and the buttons, as far as it may.
        const RECT last = RectIn(c.group->Button(c.group->NumButtons() - 1), c.group->m_hWnd);
        if (!c.titleRight) {
            EXPECT_EQ(client.right, last.right);
        } else {
            EXPECT_LE(std::fabs(client.right - (last.right + title.cx + Designed(5))), 1.0);
        }
    }
}

TEST_F(EditsDpiTest, ClicksAndArrowsMakeTheRightButtonCurrent)
{
    Group& g = dlg.m_group;
    struct Action {
        int click;      // the button clicked, or -1
        WORD key;       // else the key pressed
        UINT current;   // the current button after it
    };
    const Action actions[] = {{2, 0, 2}, {0, 0, 0}, {-1, VK_RIGHT, 1}, {-1, VK_RIGHT, 2}, {1, 0, 1}, {-1, VK_LEFT, 0}};
    for (const Action& a : actions) {
        if (a.click >= 0) {
            RECT r;
            ::GetClientRect(g.Button(static_cast<UINT>(a.click)), &r);
            // Near the button's right edge, where a button of the designed
            // width would already have ended at a high DPI.
            ClickOnce(g.Button(static_cast<UINT>(a.click)), POINT{r.right - AfxScaleForDpi(3, RunDpi()), r.bottom / 2});
        } else {
            pelctest::PressKey(a.key);
            pelctest::PumpUntilIdle();
        }
        EXPECT_EQ(g.GetCurrentButton(), a.current) << (a.click >= 0 ? "click" : "key");
        for (UINT k = 0; k < g.NumButtons(); ++k)
            EXPECT_EQ(g.Pushed(k), k == a.current) << "button " << k;
    }
}

}  // namespace
