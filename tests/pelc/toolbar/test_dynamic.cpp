// The dynamic toolbar: images appended from icons, bitmaps, DIBs and device
// contexts, the buttons appended for them, the image index list, buttons
// taken out and put back keeping their images (read back as pixels), and the
// calls it refuses.
#include <afx.h>
#include <pelc.h>
#include <gtest/gtest.h>

#include "pelc/image/bytewriter.h"
#include "toolbar_ids.h"
#include "toolbarframe.h"

#include "support/tracecapture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

constexpr UINT kA = ID_TB_FIRST, kB = ID_TB_FIRST + 1, kC = ID_TB_FIRST + 2, kD = ID_TB_FIRST + 3;

// A dynamic toolbar in a frame, laid out once its buttons are there.
struct Bar {
    tbtest::FrameScope scope;
    PelcDynamicToolBar bar;
    bool ok = false;
    Bar()
    {
        ok = scope.frame != nullptr && bar.Create(scope.frame);
    }
    void Layout() { scope.frame->RecalcLayout(); }
    // Icons of the colours, each followed by its identifier.
    void AppendIcons(const std::vector<std::pair<COLORREF, UINT>>& buttons)
    {
        for (const auto& [colour, id] : buttons) {
            HICON icon = tbtest::SolidIcon(colour);
            bar.AppendIcon(icon);
            ::DestroyIcon(icon);
            bar.AppendID(id);
        }
        Layout();
    }
};

CSize StripSize(PelcDynamicToolBar& bar)
{
    BITMAP bm{};
    if (bar.GetBitmap() == nullptr || !::GetObjectA(bar.GetBitmap(), sizeof bm, &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

std::vector<std::string> AssertFiles(const pelctest::TraceCapture& trace)
{
    std::vector<std::string> files;
    for (const auto& a : trace.Asserts())
        files.push_back(a.file);
    return files;
}

// A bottom-up 24-bit BMP file of one colour.
std::vector<unsigned char> SolidBmp(int width, int height, COLORREF colour)
{
    const int row = (width * 3 + 3) / 4 * 4;
    bytewriter::Writer w;
    w.U8('B').U8('M').U32(static_cast<uint32_t>(54 + row * height)).U32(0).U32(54);
    w.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height)).U16(1).U16(24).U32(0);
    w.U32(static_cast<uint32_t>(row * height)).U32(2835).U32(2835).U32(0).U32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            w.U8(GetBValue(colour)).U8(GetGValue(colour)).U8(GetRValue(colour));
        w.Fill(static_cast<size_t>(row - width * 3));
    }
    return w.Take();
}

}  // namespace

TEST(DynamicToolBar, EachAppendedIconIsItsButtonsImage)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}, {kGreen, kB}, {kBlue, kC}});
    EXPECT_EQ(t.bar.GetImageCount(), 3);
    EXPECT_EQ(StripSize(t.bar), CSize(3 * 16, 15));
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, kB, kC}));
    EXPECT_EQ(tbtest::ButtonImages(t.bar), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tbtest::ButtonColours(t.bar), (std::vector<COLORREF>{kRed, kGreen, kBlue}));
}

TEST(DynamicToolBar, ABitmapIsTakenOverByAnEmptyBarAndCopiedIntoAStrip)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    const UINT first[] = {kA, 0, kB};
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_TB_STRIP));
    HBITMAP handle = static_cast<HBITMAP>(strip.GetSafeHandle());
    EXPECT_TRUE(t.bar.AppendButtons(first, 3, &strip));
    EXPECT_EQ(strip.GetSafeHandle(), nullptr);  // taken over
    EXPECT_EQ(t.bar.GetBitmap(), handle);
    EXPECT_EQ(t.bar.GetImageCount(), 2);

    // A second bitmap on a bar with a strip: one cell per identifier that is not 0.
    CBitmap more;
    ASSERT_TRUE(more.LoadBitmap(IDB_TB_STRIP));
    const UINT second[] = {kC};
    EXPECT_TRUE(t.bar.AppendButtons(second, 1, &more));
    EXPECT_NE(more.GetSafeHandle(), nullptr);  // left to its owner
    EXPECT_EQ(t.bar.GetImageCount(), 3);
    EXPECT_EQ(StripSize(t.bar), CSize(3 * 16, 15));
    t.Layout();
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, 0, kB, kC}));
    const std::vector<COLORREF> colours = tbtest::ButtonColours(t.bar);
    EXPECT_EQ(colours[0], kRed);
    EXPECT_EQ(colours[2], kGreen);
    EXPECT_EQ(colours[3], kRed);  // the first cell of the second bitmap

    // A separator: identifier 0, no image of its own.
    EXPECT_TRUE(t.bar.AppendSeparator());
    UINT nID, nStyle;
    int iImage;
    t.bar.GetButtonInfo(4, nID, nStyle, iImage);
    EXPECT_EQ(nID, 0u);
    EXPECT_EQ(LOWORD(nStyle), TBSTYLE_SEP);
    EXPECT_EQ(t.bar.GetImageCount(), 3);
}

TEST(DynamicToolBar, ADibAndADeviceContextGiveImagesToo)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    // A DIB lower than the cell: its rows show, the rest of the cell is the bar's face.
    std::vector<unsigned char> bytes = SolidBmp(20, 10, kYellow);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    PelcDib dib;
    ASSERT_TRUE(dib.Read(&file));
    EXPECT_TRUE(t.bar.AppendDib(&dib));

    CClientDC screen(static_cast<HWND>(nullptr));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap cells;
    ASSERT_TRUE(cells.CreateCompatibleBitmap(&screen, 32, 15));
    CBitmap* old = dc.SelectObject(&cells);
    dc.FillSolidRect(0, 0, 16, 15, kBlue);
    dc.FillSolidRect(16, 0, 16, 15, kGreen);
    EXPECT_TRUE(t.bar.AppendDCPict(&dc, 2));
    dc.SelectObject(old);
    const UINT ids[] = {kA, kB, kC};
    t.bar.AppendIDs(ids, 3);
    t.Layout();
    EXPECT_EQ(t.bar.GetImageCount(), 3);
    EXPECT_EQ(tbtest::ButtonColours(t.bar), (std::vector<COLORREF>{kYellow, kBlue, kGreen}));
    pelctest::Image image = pelctest::CaptureClient(t.bar.m_hWnd);
    RECT r{};
    t.bar.GetToolBarCtrl().GetItemRect(0, &r);
    const COLORREF face = image.PixelAt(r.left + 1, r.top + 1);
    // The image sits in the middle of the button: its last rows are the DIB's absence.
    const int imageTop = (r.top + r.bottom - 15) / 2;
    EXPECT_EQ(image.PixelAt((r.left + r.right) / 2, imageTop + 13), face);
}

TEST(DynamicToolBar, ButtonsTakenOutAndPutBackKeepTheirImages)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}, {kGreen, kB}, {kBlue, kC}});
    ASSERT_TRUE(t.bar.CreateListOfBitmapIndexes());
    ASSERT_EQ(t.bar.GetBitmapIndexes()->GetSize(), 3);

    const UINT second[] = {kB};
    EXPECT_TRUE(t.bar.RemoveIDs(second, 1));
    t.Layout();
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, kC}));
    EXPECT_EQ(tbtest::ButtonColours(t.bar), (std::vector<COLORREF>{kRed, kBlue}));

    EXPECT_TRUE(t.bar.InsertDeletedIDs(second, 1, 1));
    t.Layout();
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, kB, kC}));
    EXPECT_EQ(tbtest::ButtonImages(t.bar), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tbtest::ButtonColours(t.bar), (std::vector<COLORREF>{kRed, kGreen, kBlue}));

    // Moved to the front it still shows its own image; a stranger shows none.
    const UINT moved[] = {kC, kD, 0};
    const UINT blue[] = {kC};
    EXPECT_TRUE(t.bar.RemoveIDs(blue, 1));
    EXPECT_TRUE(t.bar.InsertDeletedIDs(moved, 3, 0));
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kC, kD, 0, kA, kB}));
    UINT nID, nStyle;
    int iImage;
    t.bar.GetButtonInfo(1, nID, nStyle, iImage);
    EXPECT_EQ(iImage, -1);
    t.Layout();
    const std::vector<COLORREF> colours = tbtest::ButtonColours(t.bar);
    EXPECT_EQ(colours[0], kBlue);
    EXPECT_EQ(colours[3], kRed);
    EXPECT_EQ(colours[4], kGreen);

    // Taking out 0 takes out every separator.
    const UINT separators[] = {0};
    EXPECT_TRUE(t.bar.RemoveIDs(separators, 1));
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kC, kD, kA, kB}));
}

TEST(DynamicToolBar, RemovalsThatDoNotMatchAreReported)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}, {kGreen, kB}});
    ASSERT_TRUE(t.bar.CreateListOfBitmapIndexes());
    pelctest::TraceCapture trace;

    // Not on the toolbar: reported, the others stay.
    const UINT stranger[] = {kD};
    EXPECT_TRUE(t.bar.RemoveIDs(stranger, 1));
    EXPECT_EQ(AssertFiles(trace), std::vector<std::string>{"pelctbd"});
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, kB}));

    // Every button: reported (an empty set), and none left.
    trace.Clear();
    const UINT all[] = {kA, kB};
    EXPECT_TRUE(t.bar.RemoveIDs(all, 2));
    EXPECT_EQ(AssertFiles(trace), std::vector<std::string>{"pelctbd"});
    EXPECT_EQ(t.bar.GetToolBarCtrl().GetButtonCount(), 0);
}

TEST(DynamicToolBar, CallsOutsideTheirRangeAreRefusedAndChangeNothing)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}, {kGreen, kB}, {kBlue, kC}});
    const UINT one[] = {kB};
    CClientDC screen(static_cast<HWND>(nullptr));
    CDC cells;
    ASSERT_TRUE(cells.CreateCompatibleDC(&screen));
    struct Case {
        const char* what;
        std::function<BOOL()> call;
        bool reported;
    };
    const Case beforeList[] = {
        {"RemoveIDs before the list", [&] { return t.bar.RemoveIDs(one, 1); }, true},
        {"InsertDeletedIDs before the list", [&] { return t.bar.InsertDeletedIDs(one, 1, 0); }, true},
        {"a bitmap resource that does not exist", [&] { return t.bar.AppendBitmap(one, 1, 9999u); }, false},
        {"a null DC", [&] { return t.bar.AppendDCPict(nullptr, 1); }, true},
        {"a null bitmap", [&] { return t.bar.AppendBitmap(static_cast<CBitmap*>(nullptr), 1); }, true},
        {"a null DIB", [&] { return t.bar.AppendDib(nullptr); }, true},
        // 0x10000001 cells of 16 pixels: a width that wraps to 16 in 32 bits.
        {"a count whose width wraps", [&] { return t.bar.AppendDCPict(&cells, 0x10000001); }, false},
    };
    const Case withList[] = {
        {"a position before the first", [&] { return t.bar.InsertDeletedIDs(one, 1, -1); }, true},
        {"a position past the last", [&] { return t.bar.InsertDeletedIDs(one, 1, 4); }, true},
        {"a button position -1", [&] { return t.bar.RemoveButtonPos(-1); }, true},
        {"the button count as a position", [&] { return t.bar.RemoveButtonPos(3); }, true},
        {"an identifier not on the bar", [&] { return t.bar.RemoveButtonID(kD); }, true},
    };
    const HBITMAP strip = t.bar.GetBitmap();
    auto check = [&](const Case& c) {
        pelctest::TraceCapture trace;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(!trace.Asserts().empty(), c.reported) << c.what;
        EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, kB, kC})) << c.what;
        EXPECT_EQ(tbtest::ButtonImages(t.bar), (std::vector<int>{0, 1, 2})) << c.what;
        EXPECT_EQ(t.bar.GetImageCount(), 3) << c.what;
        EXPECT_EQ(t.bar.GetBitmap(), strip) << c.what;
    };
    for (const Case& c : beforeList)
        check(c);
    ASSERT_TRUE(t.bar.CreateListOfBitmapIndexes());
    for (const Case& c : withList)
        check(c);

    // The same wrapping count on a bar without images, whose strip is made anew.
    Bar empty;
    ASSERT_TRUE(empty.ok);
    EXPECT_FALSE(empty.bar.AppendDCPict(&cells, 0x10000001));
    EXPECT_EQ(empty.bar.GetImageCount(), 0);
    EXPECT_EQ(empty.bar.GetBitmap(), nullptr);
}

TEST(DynamicToolBar, RemovingAButtonByPositionOrIdentifierKeepsTheOthersImages)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}, {kGreen, kB}, {kBlue, kC}});
    EXPECT_TRUE(t.bar.RemoveButtonPos(0));
    EXPECT_TRUE(t.bar.RemoveButtonID(kC));
    t.Layout();
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), std::vector<UINT>{kB});
    EXPECT_EQ(tbtest::ButtonColours(t.bar), std::vector<COLORREF>{kGreen});
}

TEST(DynamicToolBar, AnImageAfterATakenOverStripIsTheNextCell)
{
    // The strip taken over has more cells than identifiers: the next image
    // appended is cell 1 of the new strip, and the button shows it.
    Bar t;
    ASSERT_TRUE(t.ok);
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_TB_STRIP));
    const UINT first[] = {kA};
    ASSERT_TRUE(t.bar.AppendButtons(first, 1, &strip));
    ASSERT_EQ(t.bar.GetImageCount(), 1);
    t.AppendIcons({{kYellow, kB}, {kBlue, kC}});
    EXPECT_EQ(StripSize(t.bar), CSize(3 * 16, 15));
    EXPECT_EQ(tbtest::ButtonImages(t.bar), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tbtest::ButtonColours(t.bar), (std::vector<COLORREF>{kRed, kYellow, kBlue}));
}

namespace {

// The colours of the strip's cells, read from the strip itself.
std::vector<COLORREF> StripColours(PelcDynamicToolBar& bar)
{
    std::vector<COLORREF> colours;
    HBITMAP strip = bar.GetBitmap();
    const CSize size = StripSize(bar);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, strip);
    for (int x = 8; x < size.cx; x += 16)
        colours.push_back(::GetPixel(dc, x, 7));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return colours;
}

}  // namespace

// A button taken out leaves its image in the strip; the image appended next
// is the next button's, and the others keep theirs, also through a new index
// list and a round trip of RemoveIDs and InsertDeletedIDs.
TEST(DynamicToolBar, AButtonAppendedAfterARemovalShowsTheImageAppendedForIt)
{
    const UINT one[] = {kB};
    struct Case {
        const char* what;
        std::function<void(PelcDynamicToolBar&)> takeOut;
        std::vector<UINT> ids;
        std::vector<COLORREF> colours;
    } cases[] = {
        {"the first by position", [](PelcDynamicToolBar& b) { b.RemoveButtonPos(0); }, {kB, kC, kD},
         {kGreen, kBlue, kYellow}},
        {"the last by identifier", [](PelcDynamicToolBar& b) { b.RemoveButtonID(kC); }, {kA, kB, kD},
         {kRed, kGreen, kYellow}},
        {"the middle through the index list",
         [&](PelcDynamicToolBar& b) {
             b.CreateListOfBitmapIndexes();
             b.RemoveIDs(one, 1);
         },
         {kA, kC, kD},
         {kRed, kBlue, kYellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar t;
        ASSERT_TRUE(t.ok);
        t.AppendIcons({{kRed, kA}, {kGreen, kB}, {kBlue, kC}});
        c.takeOut(t.bar);
        t.AppendIcons({{kYellow, kD}});
        EXPECT_EQ(tbtest::ButtonIDs(t.bar), c.ids);
        EXPECT_EQ(tbtest::ButtonColours(t.bar), c.colours);
        EXPECT_EQ(StripColours(t.bar), (std::vector<COLORREF>{kRed, kGreen, kBlue, kYellow}));

        // A new list, the first button taken out and put back in front: nothing moves.
        ASSERT_TRUE(t.bar.CreateListOfBitmapIndexes());
        const UINT first[] = {c.ids[0]};
        EXPECT_TRUE(t.bar.RemoveIDs(first, 1));
        EXPECT_TRUE(t.bar.InsertDeletedIDs(first, 1, 0));
        t.Layout();
        EXPECT_EQ(tbtest::ButtonIDs(t.bar), c.ids);
        EXPECT_EQ(tbtest::ButtonColours(t.bar), c.colours);
    }
}

// Separators show no image: the index list holds the buttons' identifiers
// only, and a button put back after a separator gets its own image.
TEST(DynamicToolBar, SeparatorsTakeNoPlaceInTheIndexList)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    t.AppendIcons({{kRed, kA}});
    t.bar.AppendSeparator();
    t.AppendIcons({{kGreen, kB}, {kBlue, kC}});
    ASSERT_TRUE(t.bar.CreateListOfBitmapIndexes());
    const CUIntArray* list = t.bar.GetBitmapIndexes();
    std::vector<UINT> entries;
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        entries.push_back(list->GetAt(i));
    EXPECT_EQ(entries, (std::vector<UINT>{kA, kB, kC}));
    const UINT green[] = {kB};
    EXPECT_TRUE(t.bar.RemoveIDs(green, 1));
    EXPECT_TRUE(t.bar.InsertDeletedIDs(green, 1, 2));
    t.Layout();
    EXPECT_EQ(tbtest::ButtonIDs(t.bar), (std::vector<UINT>{kA, 0, kB, kC}));
    const std::vector<COLORREF> colours = tbtest::ButtonColours(t.bar);
    EXPECT_EQ(colours[0], kRed);
    EXPECT_EQ(colours[2], kGreen);
    EXPECT_EQ(colours[3], kBlue);
}

// Many appends with no layout between them: the strip asked for afterwards
// holds every cell in order, and the buttons show them.
TEST(DynamicToolBar, TheStripHoldsEveryAppendedCellInOrder)
{
    Bar t;
    ASSERT_TRUE(t.ok);
    std::vector<COLORREF> expected;
    for (int i = 0; i < 40; ++i) {
        const COLORREF colour = RGB(i * 6, 255 - i * 6, (i % 2) * 128);
        HICON icon = tbtest::SolidIcon(colour);
        ASSERT_TRUE(t.bar.AppendIcon(icon));
        ::DestroyIcon(icon);
        ASSERT_TRUE(t.bar.AppendID(kA + static_cast<UINT>(i)));
        expected.push_back(colour);
    }
    EXPECT_EQ(t.bar.GetImageCount(), 40);
    EXPECT_EQ(StripSize(t.bar), CSize(40 * 16, 15));
    EXPECT_EQ(StripColours(t.bar), expected);
    t.Layout();
    const std::vector<COLORREF> shown = tbtest::ButtonColours(t.bar);
    ASSERT_EQ(shown.size(), 40u);
    // The bar is narrower than 40 buttons: the ones in view show their images.
    CRect client;
    t.bar.GetClientRect(&client);
    for (int i = 0; i < 40; ++i) {
        RECT r{};
        t.bar.GetToolBarCtrl().GetItemRect(i, &r);
        if (r.right <= client.right && r.bottom <= client.bottom) {
            EXPECT_EQ(shown[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << i;
        }
    }
}
