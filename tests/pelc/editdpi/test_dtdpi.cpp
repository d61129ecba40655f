// The date and time controls with the scaling on, on a screen of the run's
// DPI: the spin's width and the gaps follow the DPI (at 96 DPI exactly as
// designed), the longest texts of a locale fit the editor, and real clicks on
// the fields and the spin, and typing, still reach the field under the
// pointer.
#include "dpirun.h"
#include "dtcdialog.h"

#include "support/dbcstext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace dtctest;
using dpitest::Designed;
using dpitest::RunDpi;

namespace {

class DtDpiTest : public DtcTest {
protected:
    dpitest::ScalingOn scaling;  // on before the dialog is made in SetUp
};

// Where the edit draws the character at `index` (one byte per character):
// the middle of its cell, from the edit's own positions.
POINT DrawnCharPoint(HWND edit, int index)
{
    const LRESULT at = ::SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    const LRESULT next = ::SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index + 1), 0);
    RECT client;
    ::GetClientRect(edit, &client);
    const int x0 = static_cast<short>(LOWORD(at));
    const int x1 = next == -1 ? x0 + 4 : static_cast<short>(LOWORD(next));
    return POINT{(x0 + x1) / 2, (client.top + client.bottom) / 2};
}

void ClickDrawnChar(HWND edit, int index)
{
    ClickOnce(edit, DrawnCharPoint(edit, index));
    pelctest::PumpUntilIdle();
}

TEST_F(DtDpiTest, TheScreenHasTheRunsDpi)
{
    EXPECT_EQ(dpitest::ScreenDpi(), RunDpi());
    EXPECT_EQ(AfxGetDpiForWindow(dlg.m_date.m_hWnd), RunDpi());
}

// The spin is 20 pixels wide at 96 DPI and grows with the DPI; the editor
// keeps its gap of one pixel, scaled, and meets the spin.
TEST_F(DtDpiTest, TheSpinAndTheGapsScaleWithTheDpi)
{
    for (HWND control : {dlg.m_date.m_hWnd, dlg.m_time.m_hWnd}) {
        HWND spin = ::GetDlgItem(control, PELC_IDC_SPIN);
        ASSERT_NE(spin, nullptr);
        RECT r;
        ::GetWindowRect(spin, &r);
        const int width = r.right - r.left;
        if (RunDpi() == 96) {
            EXPECT_EQ(width, 20);
        }
        EXPECT_LE(std::fabs(width - Designed(20)), 1.0) << "the spin's width at " << RunDpi() << " DPI";
        const int gap = AfxScaleForDpi(1, RunDpi());
        EXPECT_LE(std::fabs(gap - Designed(1)), 1.0);
        ExpectPartsAtTheRightEdge(control, width, AfxGetSystemMetricsForDpi(SM_CXBORDER, RunDpi()), gap);
    }
}

// A resize lays the parts out again at the DPI: the spin keeps its width.
TEST_F(DtDpiTest, AResizeKeepsTheScaledSpin)
{
    RECT before;
    ::GetWindowRect(DateSpin(), &before);
    RECT r;
    ::GetWindowRect(dlg.m_date.m_hWnd, &r);
    ::SetWindowPos(dlg.m_date.m_hWnd, nullptr, 0, 0, r.right - r.left + 40, r.bottom - r.top + 6,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pelctest::PumpUntilIdle();
    ExpectPartsAtTheRightEdge(dlg.m_date.m_hWnd, before.right - before.left,
                              AfxGetSystemMetricsForDpi(SM_CXBORDER, RunDpi()), AfxScaleForDpi(1, RunDpi()));
}

enum class Kind { Date, Time };

struct TextCase {
    const char* name;
    UINT codePage;  // the code page the case needs; 0 for any
    Kind kind;
    LCID lcid;
    int v[3];  // year, month, day or hour, minute, second
};

// The widest values of each locale: a four-digit year, two-digit fields,
// the afternoon's designator.
const TextCase kTextCases[] = {
    {"US date", 0, Kind::Date, 0x0409, {2028, 12, 28}},
    {"German date", 0, Kind::Date, 0x0407, {2028, 12, 28}},
    {"US time", 0, Kind::Time, 0x0409, {23, 58, 58}},
    {"Taiwan time", 950, Kind::Time, 0x0404, {23, 58, 58}},
    {"Taiwan morning", 950, Kind::Time, 0x0404, {10, 58, 58}},
    {"Taiwan date", 950, Kind::Date, 0x0404, {2028, 12, 28}},
    {"Greek time", 1253, Kind::Time, 0x0408, {23, 58, 58}},
    {"Greek date", 1253, Kind::Date, 0x0408, {2028, 12, 28}},
};

bool CodePageFits(UINT codePage)
{
    return codePage == 0 || GetACP() == codePage || GetACP() == CP_UTF8;
}

// The text's extent in the editor's font fits the rectangle the edit draws
// its text in, in both directions.
TEST_F(DtDpiTest, TheLongestTextsFitTheEditor)
{
    int tried = 0;
    for (const TextCase& c : kTextCases) {
        if (!CodePageFits(c.codePage))
            continue;
        ++tried;
        HWND edit = c.kind == Kind::Date ? DateEdit() : TimeEdit();
        if (c.kind == Kind::Date) {
            dlg.m_date.DateInitByLocale(c.lcid);
            ASSERT_TRUE(dlg.m_date.SetDate(c.v[0], c.v[1], c.v[2])) << c.name;
        } else {
            dlg.m_time.TimeInitByLocale(c.lcid);
            ASSERT_TRUE(dlg.m_time.SetTime(c.v[0], c.v[1], c.v[2])) << c.name;
        }
        pelctest::PumpUntilIdle();
        const std::string text = TextOf(edit);
        ASSERT_FALSE(text.empty()) << c.name;
        if (c.codePage != 0 && c.kind == Kind::Time) {
            // The afternoon's or the morning's designator, in the locale's letters.
            EXPECT_NE(std::find_if(text.begin(), text.end(), [](char ch) { return (ch & 0x80) != 0; }), text.end())
                << c.name << " \"" << text << "\"";
        }
        HDC dc = ::GetDC(edit);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
        SIZE extent{};
        ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
        TEXTMETRICA tm{};
        ::GetTextMetricsA(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(edit, dc);
        RECT format{};
        ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        EXPECT_LE(extent.cx, format.right - format.left) << c.name << " \"" << text << "\" at " << RunDpi();
        EXPECT_LE(tm.tmHeight, format.bottom - format.top) << c.name << " at " << RunDpi();
        // Nothing scrolled out of sight: the first character stands at the left.
        const LRESULT first = ::SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << c.name;
    }
    EXPECT_GT(tried, 0);
}

struct ClickCase {
    Kind kind;
    int index;         // the character clicked, where the edit draws it; -1 the margin before the text
    const char* keys;  // typed after the click
    int v[3];          // the value after it
};

// US order from 02/05/1997 and 12:00:00 PM: a click on a field's character
// and what is typed go into that field, with the delimiter move on (what is
// typed replaces the field).
const ClickCase kClickCases[] = {
    {Kind::Date, 0, "11", {1997, 11, 5}},   {Kind::Date, 1, "7", {1997, 7, 5}},
    {Kind::Date, 3, "23", {1997, 2, 23}},   {Kind::Date, 4, "9", {1997, 2, 9}},
    {Kind::Date, 6, "2031", {2031, 2, 5}},  {Kind::Date, 9, "1984", {1984, 2, 5}},
    {Kind::Time, 0, "9", {21, 0, 0}},       {Kind::Time, 4, "45", {12, 45, 0}},
    {Kind::Time, 7, "31", {12, 0, 31}},     {Kind::Date, 3, "{U}{U}", {1997, 2, 7}},
    {Kind::Time, 3, "{D}", {12, 59, 0}},    {Kind::Date, -1, "7", {1997, 7, 5}},
    {Kind::Time, -1, "3", {15, 0, 0}},
};

TEST_F(DtDpiTest, ClicksAndTypingReachTheFieldUnderThePointer)
{
    for (const ClickCase& c : kClickCases) {
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ASSERT_TRUE(dlg.m_time.SetTime(12, 0, 0));
        dlg.m_date.EnableDelimMove(TRUE);
        dlg.m_time.EnableDelimMove(TRUE);
        HWND edit = c.kind == Kind::Date ? DateEdit() : TimeEdit();
        if (c.index >= 0) {
            ClickDrawnChar(edit, c.index);
        } else {
            RECT client;
            ::GetClientRect(edit, &client);
            ASSERT_GT(static_cast<short>(LOWORD(::SendMessageA(edit, EM_POSFROMCHAR, 0, 0))), client.left + 1);
            ClickOnce(edit, POINT{client.left + 1, (client.top + client.bottom) / 2});
            pelctest::PumpUntilIdle();
        }
        Keys(c.keys);
        LeaveToOther();
        int v[3] = {};
        if (c.kind == Kind::Date)
            dlg.m_date.GetDate(&v[0], &v[1], &v[2]);
        else
            v[0] = dlg.m_time.GetHour(), v[1] = dlg.m_time.GetMinute(), v[2] = dlg.m_time.GetSecond();
        EXPECT_EQ(std::vector<int>(v, v + 3), std::vector<int>(c.v, c.v + 3))
            << "click on character " << c.index << " of \"" << TextOf(edit) << "\", then " << c.keys;
    }
}

// The spin's halves, clicked where they are drawn, step the field clicked.
TEST_F(DtDpiTest, TheSpinStepsTheSelectedField)
{
    ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
    ClickDrawnChar(DateEdit(), 4);
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(dlg.m_date.GetDay(), 6);
    ClickSpin(DateSpin(), true);
    EXPECT_EQ(dlg.m_date.GetDay(), 7);
    ClickSpin(DateSpin(), false);
    EXPECT_EQ(dlg.m_date.GetDay(), 6);
    EXPECT_EQ(dlg.m_date.GetMonth(), 2);

    ASSERT_TRUE(dlg.m_time.SetTime(12, 0, 0));
    ClickDrawnChar(TimeEdit(), 3);
    ClickSpin(TimeSpin(), false);
    EXPECT_EQ(dlg.m_time.GetMinute(), 59);
    EXPECT_EQ(dlg.m_time.GetHour(), 12);
}

}  // namespace
