// A modeless dialog with a date and a time control attached to placeholders
// of its template, a plain edit to move the focus to, and the input helpers
// the date and time tests share: key scripts, clicks on characters, the
// editors' text and selection. The clock is fixed at 5 February 1997, noon.
#pragma once
#include <pelc.h>

#include "support/clipboard.h"
#include "support/dlgtemplate.h"
#include "support/input.h"
#include "support/msgrecorder.h"
#include "support/pixels.h"
#include "support/pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace dtctest {

enum : WORD { IDC_DATE = 100, IDC_TIME = 101, IDC_OTHER = 110 };

class DtcDialog : public CDialog {
public:
    PelcDate m_date;
    PelcTime m_time;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_date.SubclassDlgItem(IDC_DATE, this);
        m_time.SubclassDlgItem(IDC_TIME, this);
        return TRUE;
    }
};

inline __time64_t FixedNow()
{
    return 855144000;  // 1997-02-05 12:00:00 UTC
}

inline std::string TextOf(HWND hwnd)
{
    char buffer[256] = {};
    ::GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

inline std::pair<int, int> SelOf(HWND hwnd)
{
    DWORD s = 0, e = 0;
    ::SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

// The middle of the cell of the character at byte `index`, where the edit
// draws it: from its first character's place, one text extent per character.
inline POINT CharPoint(HWND edit, int index, int charBytes = 1)
{
    const std::string text = TextOf(edit);
    HDC dc = ::GetDC(edit);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
    SIZE before{}, cell{};
    ::GetTextExtentPoint32A(dc, text.data(), index, &before);
    ::GetTextExtentPoint32A(dc, text.data() + index, charBytes, &cell);
    ::SelectObject(dc, old);
    ::ReleaseDC(edit, dc);
    RECT client;
    ::GetClientRect(edit, &client);
    const LRESULT first = text.empty() ? -1 : ::SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
    const int x0 = first == -1 ? client.left : static_cast<short>(LOWORD(first));
    return POINT{x0 + before.cx + cell.cx / 2, (client.top + client.bottom) / 2};
}

// Clicks the dialog's background first (it ignores clicks), so that two
// clicks in a row on one spot never make a double click.
inline void ClickOnce(HWND hwnd, POINT at)
{
    HWND dialog = ::GetAncestor(hwnd, GA_ROOT);
    RECT r;
    ::GetClientRect(dialog, &r);
    pelctest::Click(dialog, POINT{r.right - 2, r.bottom - 2});
    pelctest::Click(hwnd, at);
}

inline void ClickChar(HWND edit, int index, int charBytes = 1)
{
    ClickOnce(edit, CharPoint(edit, index, charBytes));
    pelctest::PumpUntilIdle();
}

// Plays a key script: characters are typed, {L} {R} {U} {D} {TAB} {BS} press
// the arrows, Tab and Backspace.
inline void Keys(const std::string& script)
{
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const size_t close = script.find('}', i);
            const std::string name = script.substr(i + 1, close - i - 1);
            const WORD vk = name == "L"     ? VK_LEFT
                            : name == "R"   ? VK_RIGHT
                            : name == "U"   ? VK_UP
                            : name == "D"   ? VK_DOWN
                            : name == "TAB" ? VK_TAB
                                            : VK_BACK;
            pelctest::PressKey(vk);
            i = close;
        } else {
            const char one[2] = {script[i], '\0'};
            pelctest::TypeText(one);
        }
        pelctest::PumpUntilIdle();
    }
}

// Pastes `text` by Ctrl+V or by Shift+Insert into the focused editor.
inline void Paste(HWND edit, const std::string& text, bool shiftInsert)
{
    ASSERT_TRUE(pelctest::SetClipboardText(edit, text));
    if (shiftInsert)
        pelctest::PressKey(VK_INSERT, pelctest::Modifiers::Shift);
    else
        pelctest::PressKey('V', pelctest::Modifiers::Ctrl);
    pelctest::PumpUntilIdle();
}

// The upper or lower half of a spin, clicked.
inline void ClickSpin(HWND spin, bool upper)
{
    RECT r;
    ::GetClientRect(spin, &r);
    ClickOnce(spin, POINT{r.right / 2, upper ? r.bottom / 4 : r.bottom * 3 / 4});
    pelctest::PumpUntilIdle();
}

// The spin stands `spinWidth` pixels wide (20 as designed) at the right edge
// of the control, `border` pixels inside it, in its own colour; the editor
// fills the rest, `gap` pixels inside the control's left edge.
inline void ExpectPartsAtTheRightEdge(HWND control, int spinWidth = 20, int border = ::GetSystemMetrics(SM_CXBORDER),
                                      int gap = 1)
{
    RECT client;
    ::GetClientRect(control, &client);
    const int b = border;
    HWND spin = ::GetDlgItem(control, PELC_IDC_SPIN);
    RECT spinRect;
    ::GetWindowRect(spin, &spinRect);
    ::MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&spinRect), 2);
    EXPECT_EQ(spinRect.right - spinRect.left, spinWidth);
    EXPECT_EQ(spinRect.right, client.right - b);
    EXPECT_EQ(spinRect.top, client.top);
    EXPECT_EQ(spinRect.bottom, client.bottom);
    HWND edit = ::GetWindow(spin, GW_HWNDFIRST);
    while (edit && edit == spin)
        edit = ::GetWindow(edit, GW_HWNDNEXT);
    RECT editRect;
    ::GetWindowRect(edit, &editRect);
    ::MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&editRect), 2);
    EXPECT_EQ(editRect.left, gap);
    EXPECT_EQ(editRect.top, client.top + gap);
    EXPECT_EQ(editRect.bottom, client.bottom - gap);
    EXPECT_EQ(editRect.right, client.right - b - spinWidth);
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pelctest::PumpUntilIdle();
    const pelctest::Image image = pelctest::CaptureClient(control);
    ASSERT_FALSE(image.Empty());
    // The spin's own pixels stand in the control's picture exactly at
    // [R - b - width, R - b), and they are a drawn button, not a blank.
    const pelctest::Image spinImage = pelctest::CaptureClient(spin);
    ASSERT_EQ(spinImage.width, spinWidth);
    int mismatches = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < spinImage.height; ++y) {
        for (int x = 0; x < spinImage.width; ++x) {
            colours.insert(spinImage.PixelAt(x, y));
            if (image.PixelAt(client.right - b - spinWidth + x, y) != spinImage.PixelAt(x, y))
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(colours.size(), 2u);
}

class DtcTest : public testing::Test {
protected:
    void SetUp() override
    {
        pelcafx::SetTestClock(&FixedNow);
        pelctest::DialogTemplate t("Date and time", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 80);
        t.AddItem(0x0082, IDC_DATE, "", WS_TABSTOP, 10, 10, 90, 14);
        t.AddItem(0x0082, IDC_TIME, "", WS_TABSTOP, 10, 30, 90, 14);
        t.AddItem(0x0081, IDC_OTHER, "", WS_TABSTOP | WS_BORDER, 10, 50, 90, 14);
        ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
        ASSERT_TRUE(pelctest::BringToFront(dlg.m_hWnd));
        if (initialise) {
            dlg.m_date.DateInitByLocale(0x0409);
            dlg.m_time.TimeInitByLocale(0x0409);
        }
        pelctest::PumpUntilIdle();
    }
    void TearDown() override
    {
        recorder.reset();
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        pelcafx::SetTestClock(nullptr);
    }

    HWND DateEdit() const { return ::GetDlgItem(dlg.m_date.m_hWnd, PELC_IDC_DATEEDIT); }
    HWND TimeEdit() const { return ::GetDlgItem(dlg.m_time.m_hWnd, PELC_IDC_TIMEEDIT); }
    HWND DateSpin() const { return ::GetDlgItem(dlg.m_date.m_hWnd, PELC_IDC_SPIN); }
    HWND TimeSpin() const { return ::GetDlgItem(dlg.m_time.m_hWnd, PELC_IDC_SPIN); }
    HWND Other() const { return ::GetDlgItem(dlg.m_hWnd, IDC_OTHER); }

    // Clicks the plain edit, so that the control under test loses the focus.
    void LeaveToOther()
    {
        ClickOnce(Other(), POINT{5, 5});
        pelctest::PumpUntil([&] { return ::GetFocus() == Other(); }, 2000);
        pelctest::PumpUntilIdle();
    }

    // Records what the dialog receives from its controls.
    pelctest::MessageRecorder& Record(std::set<UINT> messages)
    {
        recorder = std::make_unique<pelctest::MessageRecorder>();
        recorder->Attach(dlg.m_hWnd);
        recorder->SetFilter(std::move(messages));
        return *recorder;
    }

    bool initialise = true;
    DtcDialog dlg;
    std::unique_ptr<pelctest::MessageRecorder> recorder;
};

}  // namespace dtctest
