// The toggle bitmap button and the bitmap frame in a real top-level window,
// driven by real mouse input and read back from the screen.
// Covers: clicks flipping the state and the picture; the pressed picture
// showing the coming state; a press released outside; double clicks with and
// without toggling; the focus and disabled pictures; SetState, GetState and
// IsDown; the framework's CBitmapButton loading by name (AutoLoad) and sizing
// itself; the frame stretching its bitmap over its client area, replacing it,
// and reporting a bitmap that is not there.
#include <pelc.h>
#include <gtest/gtest.h>

#include "support/input.h"
#include "support/pixels.h"
#include "support/pump.h"
#include "support/tracecapture.h"
#include "test_strip_ids.h"

#include <string>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr UINT kButtonId = 1001;
constexpr DWORD kDeadlineMs = 3000;

// Exposes the stored state so that a test can break it.
class ProbeButton : public PelcBitmapButton {
public:
    void BreakState(BOOL value) { m_bDown = value; }
};

// A framework window (so that WM_DRAWITEM is reflected to the button) with a
// 40 x 24 owner-drawn toggle button.
class BitmapButton : public testing::Test {
protected:
    void SetUp() override
    {
        LPCSTR cls = AfxRegisterWndClass(0, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, cls, "bitmap button", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 260, 160,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(20, 20, 60, 44),
                                    &m_parent, kButtonId));
        ASSERT_TRUE(pelctest::BringToFront(m_parent.m_hWnd));
        ForgetLastClick();
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd)
            m_parent.DestroyWindow();
    }

    // A click elsewhere, so that the next click on the button is not taken
    // for the second half of a double click.
    void ForgetLastClick() { pelctest::Click(m_parent.m_hWnd, POINT{200, 100}); }

    // Clicks alternate between two points further apart than the double-click
    // rectangle, so that two clicks in a row stay two clicks.
    void ClickButton()
    {
        m_nextLeft = !m_nextLeft;
        ASSERT_TRUE(pelctest::Click(m_button.m_hWnd, POINT{m_nextLeft ? 6 : 32, 12}));
    }

    COLORREF Shown() const { return pelctest::CaptureClient(m_button.m_hWnd).PixelAt(20, 12); }
    ::testing::AssertionResult Shows(COLORREF colour) const
    {
        if (pelctest::PumpUntil([&] { return Shown() == colour; }, kDeadlineMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the button shows 0x" << std::hex << Shown() << ", not 0x" << colour;
    }

    static void MouseButton(bool up)
    {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
        SendInput(1, &in, sizeof in);
        pelctest::PumpUntilIdle();
    }

    CWnd m_parent;
    ProbeButton m_button;
    bool m_nextLeft = false;
};

TEST_F(BitmapButton, ClicksFlipTheStateAndThePicture)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, 0, 0)) << "only the two state pictures";
    EXPECT_TRUE(Shows(kRed));
    EXPECT_FALSE(m_button.IsDown());
    EXPECT_EQ(m_button.GetState(), 0u);

    ClickButton();
    EXPECT_TRUE(Shows(kBlue));
    EXPECT_TRUE(m_button.IsDown());
    EXPECT_EQ(m_button.GetState(), 12u) << "down, with the focus the click gave it";

    ClickButton();
    EXPECT_TRUE(Shows(kRed));
    EXPECT_FALSE(m_button.IsDown());
    EXPECT_EQ(m_button.GetState(), 8u);

    m_parent.SetFocus();
    ClickButton();
    m_parent.SetFocus();
    EXPECT_EQ(m_button.GetState(), 4u) << "down, without the focus";
}

TEST_F(BitmapButton, PressedButtonShowsTheComingState)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, 0, 0));
    ASSERT_TRUE(Shows(kRed));
    const BOOL states[] = {FALSE, TRUE};
    for (BOOL before : states) {
        SCOPED_TRACE(before ? "down before the press" : "up before the press");
        ASSERT_EQ(m_button.IsDown(), before);
        ASSERT_TRUE(pelctest::MoveMouse(m_button.m_hWnd, POINT{m_nextLeft ? 32 : 6, 12}));
        m_nextLeft = !m_nextLeft;
        MouseButton(false);
        EXPECT_TRUE(Shows(before ? kRed : kBlue)) << "while held";
        EXPECT_EQ(m_button.IsDown(), before) << "the state changes at the release";
        MouseButton(true);
        EXPECT_TRUE(Shows(before ? kRed : kBlue)) << "after the release";
        EXPECT_EQ(m_button.IsDown(), !before);
    }
}

TEST_F(BitmapButton, ReleaseOutsideKeepsTheState)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, 0, 0));
    ASSERT_TRUE(pelctest::Drag(m_button.m_hWnd, POINT{10, 12}, POINT{150, 12}));
    EXPECT_FALSE(m_button.IsDown());
    EXPECT_TRUE(Shows(kRed));

    ClickButton();
    ASSERT_TRUE(m_button.IsDown());
    ForgetLastClick();
    ASSERT_TRUE(pelctest::Drag(m_button.m_hWnd, POINT{10, 12}, POINT{10, 80}));
    EXPECT_TRUE(m_button.IsDown());
    EXPECT_TRUE(Shows(kBlue));
}

TEST_F(BitmapButton, DoubleClicks)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, 0, 0));
    struct Case {
        BOOL toggleOnDoubleClick;
        BOOL downBefore;
        BOOL downAfter;
    };
    const Case cases[] = {
        {TRUE, FALSE, FALSE},  // one flip for the first click, one for the double click
        {TRUE, TRUE, TRUE},
        {FALSE, FALSE, TRUE},  // the double click is no click of its own
        {FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toggle " << c.toggleOnDoubleClick << ", down " << c.downBefore);
        m_button.SetToggleOnDoubleClick(c.toggleOnDoubleClick);
        m_button.SetState(c.downBefore);
        ForgetLastClick();
        ASSERT_TRUE(pelctest::DoubleClick(m_button.m_hWnd, POINT{20, 12}));
        EXPECT_EQ(m_button.IsDown(), c.downAfter);
        EXPECT_TRUE(Shows(c.downAfter ? kBlue : kRed));
    }
}

TEST_F(BitmapButton, FocusAndDisabledPictures)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, IDB_BBTN_FOCUS, IDB_BBTN_DISABLED));
    EXPECT_TRUE(Shows(kRed)) << "no focus yet";
    ClickButton();
    EXPECT_TRUE(m_button.IsDown());
    EXPECT_TRUE(Shows(kGreen)) << "the focus picture while it has the focus";
    m_parent.SetFocus();
    EXPECT_TRUE(Shows(kBlue));
    m_button.EnableWindow(FALSE);
    EXPECT_TRUE(Shows(kGrey));
    ClickButton();
    EXPECT_TRUE(m_button.IsDown()) << "a disabled button takes no clicks";
    m_button.EnableWindow(TRUE);
    EXPECT_TRUE(Shows(kBlue));
}

TEST_F(BitmapButton, SetStateReloadsThePictures)
{
    ASSERT_TRUE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_BBTN_DOWN, 0, 0));
    m_button.SetState(TRUE);
    EXPECT_TRUE(Shows(kBlue));
    m_button.SetState(7);
    EXPECT_EQ(m_button.IsDown(), TRUE) << "any non-zero state is down";
    m_button.SetState(FALSE);
    EXPECT_TRUE(Shows(kRed));

    pelctest::TraceCapture capture;
    EXPECT_FALSE(m_button.LoadBitmaps(IDB_BBTN_UP, IDB_MISSING, 0, 0)) << "a named picture that is not there";
    m_button.BreakState(2);
    m_button.IsDown();
    ASSERT_EQ(capture.Asserts().size(), 1u);
    EXPECT_EQ(capture.Asserts()[0].file, "pelcbbtn");
}

TEST_F(BitmapButton, FrameworkButtonLoadsImagesByName)
{
    CButton placeholder;
    ASSERT_TRUE(placeholder.Create("TOGGLE", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 20, 110, 30),
                                   &m_parent, 1002));
    HWND hWnd = placeholder.Detach();
    CBitmapButton button;
    ASSERT_TRUE(button.AutoLoad(1002, &m_parent));
    EXPECT_EQ(button.m_hWnd, hWnd);
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(40, 24)) << "sized to the up picture";
    EXPECT_NE(button.m_bitmapSel.GetSafeHandle(), nullptr);
    EXPECT_NE(button.m_bitmapFocus.GetSafeHandle(), nullptr) << "TOGGLEF exists";
    EXPECT_EQ(button.m_bitmapDisabled.GetSafeHandle(), nullptr) << "TOGGLEX does not";
    button.Invalidate();
    EXPECT_TRUE(pelctest::PumpUntil([&] { return pelctest::CaptureClient(hWnd).PixelAt(20, 12) == kRed; },
                                    kDeadlineMs));
    button.DestroyWindow();
}

// --- the bitmap frame ---------------------------------------------------------

class BitmapFrame : public BitmapButton {};

TEST_F(BitmapFrame, StretchesItsBitmapOverTheClientArea)
{
    PelcBitmapFrame frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE, CRect(80, 10, 180, 90), &m_parent));
    frame.SetBitmap(IDB_FRAME_QUARTERS);  // 4 x 2 pixels into 100 x 80
    struct Probe {
        POINT at;
        COLORREF colour;
    };
    const Probe probes[] = {
        {{0, 0}, kRed},      {{49, 39}, kRed},     {{50, 0}, kGreen},   {{99, 39}, kGreen},
        {{0, 40}, kBlue},    {{49, 79}, kBlue},    {{50, 40}, kYellow}, {{99, 79}, kYellow},
    };
    auto matches = [&] {
        pelctest::Image image = pelctest::CaptureClient(frame.m_hWnd);
        for (const Probe& p : probes)
            if (image.PixelAt(p.at.x, p.at.y) != p.colour)
                return false;
        return true;
    };
    EXPECT_TRUE(pelctest::PumpUntil(matches, kDeadlineMs));
    pelctest::Image image = pelctest::CaptureClient(frame.m_hWnd);
    ASSERT_EQ(image.width, 100);
    for (const Probe& p : probes)
        EXPECT_EQ(image.PixelAt(p.at.x, p.at.y), p.colour) << p.at.x << ", " << p.at.y;

    // Another bitmap takes the place of the first.
    frame.SetBitmap(IDB_BBTN_DOWN);
    EXPECT_TRUE(pelctest::PumpUntil(
        [&] {
            pelctest::Image now = pelctest::CaptureClient(frame.m_hWnd);
            return now.PixelAt(0, 0) == kBlue && now.PixelAt(99, 79) == kBlue;
        },
        kDeadlineMs));
}

TEST_F(BitmapFrame, MissingBitmapIsReported)
{
    PelcBitmapFrame frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE, CRect(80, 10, 180, 90), &m_parent));
    pelctest::TraceCapture capture;
    frame.SetBitmap(IDB_MISSING);
    frame.SetBitmap(0);
    frame.SetBitmap(-3);
    ASSERT_EQ(capture.Asserts().size(), 3u);
    EXPECT_EQ(capture.Asserts()[0].file, "pelcbmfm");
    frame.SetBitmap(IDB_BBTN_UP);
    EXPECT_EQ(capture.Asserts().size(), 3u);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return pelctest::CaptureClient(frame.m_hWnd).PixelAt(50, 40) == kRed; },
                                    kDeadlineMs));
}

}  // namespace

namespace {

// The library's own bitmaps come through the framework's resource chain: the
// program has none of that number, PELC.DLL has.
TEST_F(BitmapFrame, LibraryBitmapsThroughTheResourceChain)
{
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(PELC_IDB_TOGGLE_DOWN), MAKEINTRESOURCEA(2)),
              GetModuleHandleA("PELC.DLL"));
    PelcBitmapFrame frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE, CRect(80, 10, 112, 42), &m_parent));
    pelctest::TraceCapture capture;
    frame.SetBitmap(PELC_IDB_TOGGLE_DOWN);  // 16 x 16 into 32 x 32
    EXPECT_TRUE(capture.Asserts().empty());
    EXPECT_TRUE(pelctest::PumpUntil(
        [&] {
            pelctest::Image image = pelctest::CaptureClient(frame.m_hWnd);
            return image.PixelAt(16, 16) == RGB(0, 200, 0) && image.PixelAt(6, 6) == RGB(192, 192, 192);
        },
        kDeadlineMs));

    ASSERT_TRUE(m_button.LoadBitmaps(PELC_IDB_TOGGLE_UP, PELC_IDB_TOGGLE_DOWN, 0, 0));
    m_button.SetState(TRUE);
    EXPECT_TRUE(pelctest::PumpUntil(
        [&] { return pelctest::CaptureClient(m_button.m_hWnd).PixelAt(8, 8) == RGB(0, 200, 0); }, kDeadlineMs));
}

}  // namespace
