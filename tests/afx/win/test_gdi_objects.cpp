// GDI object wrappers and CDC on a memory DC.
// Covers: SelectObject answering the replaced object (temporary or permanent),
// SaveDC/RestoreDC, the temporary map and its clean-up (handles survive), the
// owner's destructor deleting its handle, drawing calls checked by pixels
// (FillSolidRect, Draw3dRect corners, FrameRect, Rectangle with a pen),
// regions, palettes, point fonts, bitmaps, and CImageList add/draw/count.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"
#include "test_gdi_ids.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A memory DC with a 32-bit DIB section selected, read back pixel by pixel.
class MemoryCanvas : public testing::Test {
protected:
    // With 32-bit pixels a row takes 40 * 4 = 160 bytes and needs no padding, so At can use kWidth
    // as the row stride. A change of bit depth would break that.
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;

    // Both temporary maps are emptied first, so no wrapper left by an earlier test is mistaken for
    // one made here. The white fill at the end gives the tests a known background, which they
    // compare against to prove that a pixel was not touched.
    void SetUp() override
    {
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the section top-down: row 0 in memory is the top row, as At's
        // index assumes. With a positive height the rows would be stored bottom-up and every y
        // would read the mirrored row.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The pixel memory belongs to the section, so m_bits is valid only as long as m_bitmap
        // keeps the handle.
        HBITMAP hBitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        ASSERT_TRUE(m_bitmap.Attach(hBitmap));
        // The answer is a temporary wrapper of the DC's initial bitmap. TearDown still needs it,
        // so a test on this fixture must not empty the CGdiObject map itself.
        m_oldBitmap = m_dc.SelectObject(&m_bitmap);
        ASSERT_NE(m_oldBitmap, nullptr);
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    }

    // The initial bitmap goes back first because GDI does not delete a bitmap that is still
    // selected, and m_bitmap, declared after m_dc, is destroyed before it. The map is emptied
    // last, since m_oldBitmap lives in it.
    void TearDown() override
    {
        m_dc.SelectObject(m_oldBitmap);
        CGdiObject::DeleteTempMap();
    }

    // Reads the section's memory directly, so GdiFlush must first complete any drawing GDI has
    // batched. A pixel is stored as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, hence the swap:
    // 0x00FF0000 comes back as RGB(255, 0, 0). Nothing checks the range; x must be 0 to 39 and y 0
    // to 29.
    COLORREF At(int x, int y)
    {
        GdiFlush();
        uint32_t v = m_bits[y * kWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
};

TEST_F(MemoryCanvas, SelectObjectAnswersTheReplacedObject)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* original = m_dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    // Handles are compared, not pointers, because the stock pen is known here only through a
    // wrapper that the library made.
    EXPECT_EQ(original->m_hObject, GetStockObject(BLACK_PEN)) << "a new DC starts with the black pen";

    // The pen replaced now is our permanent object itself, not a copy.
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);
    EXPECT_EQ(m_dc.GetCurrentPen(), &blue);
    // Reselecting the original pen also frees both local pens from the DC, so that their
    // destructors can delete them.
    EXPECT_EQ(m_dc.SelectObject(original), &blue);

    CBrush brush(RGB(0, 255, 0));
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(oldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    // One call checks the answer and takes the local brush out of the DC before it is destroyed.
    EXPECT_EQ(m_dc.SelectStockObject(WHITE_BRUSH)->m_hObject, brush.m_hObject);

    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(0, 0, 5, 5));
    EXPECT_EQ(m_dc.SelectObject(&clip), SIMPLEREGION) << "a region answers its type";

    // The typed pointer selects the pen overload; a bare nullptr would not say which kind of
    // object is meant.
    CPen* none = nullptr;
    EXPECT_EQ(m_dc.SelectObject(none), nullptr);
}

TEST_F(MemoryCanvas, SaveAndRestoreBringBackTheSelection)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    int saved = m_dc.SaveDC();
    ASSERT_NE(saved, 0);
    m_dc.SelectObject(&red);
    m_dc.SetTextColor(RGB(1, 2, 3));
    // Restoring undoes the pen and the text colour together, and leaves red unselected before its
    // destructor runs.
    EXPECT_TRUE(m_dc.RestoreDC(saved));
    EXPECT_EQ(m_dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 0));
}

TEST_F(MemoryCanvas, DrawingReachesThePixels)
{
    const COLORREF light = RGB(255, 255, 0);
    const COLORREF dark = RGB(0, 0, 128);
    // Right and bottom are exclusive, so the frame's last column is 11 and its last row is 9. The
    // light colour covers the top edge from x = 2 to 10; the dark one takes column 11 and row 9
    // with their corners.
    m_dc.Draw3dRect(CRect(2, 2, 12, 10), light, dark);
    EXPECT_EQ(At(2, 2), light) << "top-left corner";
    EXPECT_EQ(At(10, 2), light) << "top edge stops one short of the right";
    EXPECT_EQ(At(11, 2), dark) << "top-right corner belongs to the bottom-right colour";
    EXPECT_EQ(At(2, 9), dark) << "bottom-left corner belongs to the bottom-right colour";
    EXPECT_EQ(At(11, 9), dark);
    EXPECT_EQ(At(12, 9), RGB(255, 255, 255)) << "right of the frame is untouched";
    EXPECT_EQ(At(5, 5), RGB(255, 255, 255)) << "the inside is not filled";

    CBrush green(RGB(0, 160, 0));
    m_dc.FrameRect(CRect(20, 2, 30, 12), &green);
    EXPECT_EQ(At(20, 2), RGB(0, 160, 0));
    EXPECT_EQ(At(29, 11), RGB(0, 160, 0));
    EXPECT_EQ(At(25, 7), RGB(255, 255, 255));

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    CPen* oldPen = m_dc.SelectObject(&red);
    CBrush* oldBrush = m_dc.SelectObject(&blue);
    // The pen outlines columns 2 to 11 and rows 15 to 24, and the brush fills the inside. The two
    // samples below take one pixel of each.
    m_dc.Rectangle(2, 15, 12, 25);
    m_dc.SelectObject(oldPen);
    m_dc.SelectObject(oldBrush);
    EXPECT_EQ(At(2, 15), RGB(255, 0, 0));
    EXPECT_EQ(At(6, 20), RGB(0, 0, 255));

    m_dc.SetPixel(39, 29, RGB(9, 8, 7));
    EXPECT_EQ(m_dc.GetPixel(39, 29), RGB(9, 8, 7));
}

TEST_F(MemoryCanvas, ClippingAndOriginsSteerTheOutput)
{
    const COLORREF ink = RGB(10, 200, 10);
    int saved = m_dc.SaveDC();
    // The clip keeps x from 5 to 14 and y from 5 to 9, so the samples sit just inside and just
    // outside its edges.
    EXPECT_EQ(m_dc.IntersectClipRect(CRect(5, 5, 15, 10)), SIMPLEREGION);
    m_dc.FillSolidRect(0, 0, kWidth, kHeight, ink);
    EXPECT_EQ(At(5, 5), ink);
    EXPECT_EQ(At(14, 9), ink);
    EXPECT_EQ(At(15, 9), RGB(255, 255, 255)) << "outside the clip";
    EXPECT_EQ(At(4, 5), RGB(255, 255, 255));
    m_dc.RestoreDC(saved);

    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(30, 20, 32, 22));
    EXPECT_EQ(m_dc.SelectClipRgn(&region), SIMPLEREGION);
    // The ink from the first half is still on the canvas, so these samples are taken well away
    // from it, around the 2x2 region at (30, 20).
    m_dc.FillSolidRect(0, 0, kWidth, kHeight, ink);
    EXPECT_EQ(At(31, 21), ink);
    EXPECT_EQ(At(29, 21), RGB(255, 255, 255));
    EXPECT_EQ(m_dc.SelectClipRgn(nullptr), SIMPLEREGION) << "a null region lifts the clipping";

    // Logical (0, 0) moves with the viewport origin, for output and conversions alike.
    EXPECT_EQ(m_dc.SetViewportOrg(20, 3), CPoint(0, 0));
    m_dc.SetPixel(0, 0, RGB(1, 2, 3));
    EXPECT_EQ(At(20, 3), RGB(1, 2, 3));
    // Logical to device adds the origin: (1, 1) + (20, 3) = (21, 4). DPtoLP subtracts it, which
    // takes the rectangle below back to (0, 0, 2, 2).
    CPoint pt(1, 1);
    m_dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(21, 4));
    CRect rect(20, 3, 22, 5);
    m_dc.DPtoLP(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 2, 2));
    // The setter answers the previous origin. Setting it to zero also matters for the next check,
    // where an offset would shift the converted y.
    EXPECT_EQ(m_dc.SetViewportOrg(0, 0), CPoint(20, 3));

    EXPECT_EQ(m_dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    CPoint down(0, 100);
    m_dc.LPtoDP(&down);
    EXPECT_LT(down.y, 0) << "y grows upwards in the metric modes";
    m_dc.SetMapMode(MM_TEXT);
}

TEST_F(MemoryCanvas, DrawTextMeasuresAndDraws)
{
    CRect calc(0, 0, 0, 0);
    const CString text("Hg");
    // With DT_CALCRECT nothing is drawn; the call writes the size into calc and answers the text
    // height.
    int height = m_dc.DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(height, 0);
    EXPECT_EQ(calc.Size(), m_dc.GetTextExtent(text)) << "DT_CALCRECT sizes the rectangle to the text";
    TEXTMETRICA tm{};
    ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
    EXPECT_EQ(height, tm.tmHeight);

    m_dc.SetTextColor(RGB(0, 0, 0));
    m_dc.SetBkMode(TRANSPARENT);
    CRect where(2, 2, 2 + calc.Width(), 2 + calc.Height());
    m_dc.DrawText(text, &where, DT_SINGLELINE);
    // Any pixel that is not pure white counts, so smoothed glyph edges are ink too, and the test
    // depends on no particular font shape.
    int inked = 0;
    for (int y = where.top; y < where.bottom; ++y)
        for (int x = where.left; x < where.right; ++x)
            inked += At(x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 0) << "the glyphs left ink inside their rectangle";
    EXPECT_EQ(At(where.right + 2, where.top), RGB(255, 255, 255));
}

TEST_F(MemoryCanvas, TextExtentFollowsTheSelectedFont)
{
    CFont font;
    // The size is in tenths of a point: 120 is 12 points, or 120/720 of an inch. At 96 dots per
    // inch that gives a height of 16, stored as -16 because a negative lfHeight means character
    // height rather than cell height.
    ASSERT_TRUE(font.CreatePointFont(120, "Tahoma", &m_dc));
    LOGFONTA lf{};
    ASSERT_NE(font.GetLogFont(&lf), 0);
    // 12 points at the DC's vertical resolution, as a character height.
    EXPECT_EQ(lf.lfHeight, -MulDiv(GetDeviceCaps(m_dc, LOGPIXELSY), 120, 720));

    CFont* old = m_dc.SelectObject(&font);
    SIZE expected{};
    // The plain GDI call on the same DC supplies the reference, so the font must already be
    // selected.
    GetTextExtentPoint32A(m_dc, "Wide", 4, &expected);
    EXPECT_EQ(m_dc.GetTextExtent(CString("Wide")), CSize(expected));
    EXPECT_EQ(m_dc.GetTextExtent("", 0), CSize(0, 0));
    m_dc.SelectObject(old);
}

TEST(GdiTempMap, TemporaryObjectsAreDeletedButTheirHandlesLive)
{
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    // Taken after the clean-up, so the later counts are measured against a fixed base.
    const size_t before = pelcafx::TemporaryGdiObjectCount();

    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    CBrush* temp = CBrush::FromHandle(hBrush);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hObject, hBrush);
    EXPECT_EQ(CBrush::FromHandle(hBrush), temp) << "one temporary per handle until the clean-up";
    CGdiObject* asBase = CGdiObject::FromHandle(hBrush);
    EXPECT_NE(asBase, nullptr);

    HDC hScreen = GetDC(nullptr);
    CDC* tempDC = CDC::FromHandle(hScreen);
    ASSERT_NE(tempDC, nullptr);
    EXPECT_EQ(tempDC->m_hDC, hScreen);
    EXPECT_EQ(tempDC->m_hAttribDC, hScreen);
    // The three are the CBrush, the CGdiObject asked for with the same handle, and the CDC. The
    // repeated CBrush lookup added none.
    EXPECT_EQ(pelcafx::TemporaryGdiObjectCount(), before + 3);

    // From here on temp, asBase and tempDC dangle; only the raw handles may be used.
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    EXPECT_EQ(pelcafx::TemporaryGdiObjectCount(), before);
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectA(hBrush, sizeof(lb), &lb), static_cast<int>(sizeof(lb))) << "the brush itself survives";
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    EXPECT_NE(GetDeviceCaps(hScreen, BITSPIXEL), 0) << "the DC itself survives";
    // Since the wrappers freed nothing, each handle is returned here in the way it was obtained:
    // ReleaseDC for GetDC, DeleteObject for the brush.
    ReleaseDC(nullptr, hScreen);
    DeleteObject(hBrush);

    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
}

TEST(GdiTempMap, EachThreadCleansOnlyItsOwnTemporaries)
{
    CGdiObject::DeleteTempMap();
    HBRUSH hBrush = CreateSolidBrush(RGB(7, 7, 7));
    CBrush* mine = CBrush::FromHandle(hBrush);
    CBrush* theirs = nullptr;
    CBrush* theirsAgain = nullptr;
    // Manual-reset events stay signalled, so neither thread misses a signal set before it starts
    // waiting. The order is: the worker makes its wrapper, the main thread cleans, the worker
    // looks again.
    HANDLE madeIt = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE cleaned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        theirs = CBrush::FromHandle(hBrush);
        SetEvent(madeIt);
        WaitForSingleObject(cleaned, 5000);
        // The main thread's clean-up left this thread's temporary alone.
        theirsAgain = CBrush::FromHandle(hBrush);
        CGdiObject::DeleteTempMap();
    });
    WaitForSingleObject(madeIt, 5000);
    // Both wrappers are alive at this moment, so different addresses really mean different
    // objects.
    EXPECT_NE(theirs, mine) << "temporaries belong to the thread that made them";
    CGdiObject::DeleteTempMap();
    SetEvent(cleaned);
    worker.join();
    // The worker has emptied its own map by now, so these pointers are only compared, not
    // followed.
    EXPECT_EQ(theirsAgain, theirs);
    CloseHandle(madeIt);
    CloseHandle(cleaned);
    DeleteObject(hBrush);
}

TEST(GdiTempMap, PermanentObjectsComeBackFromFromHandle)
{
    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
    HPEN hPen = pen;
    EXPECT_EQ(CPen::FromHandle(hPen), &pen);
    EXPECT_EQ(CGdiObject::FromHandle(hPen), &pen);

    // Detached, the handle is ours to delete and no longer maps to the object.
    HGDIOBJ detached = pen.Detach();
    EXPECT_EQ(detached, hPen);
    CPen* temp = CPen::FromHandle(hPen);
    // The pen object still exists after Detach, so its address cannot have been reused for the
    // temporary.
    EXPECT_NE(temp, &pen);
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(DeleteObject(detached));
}

TEST(GdiObjects, OwnerDeletesItsHandle)
{
    HGDIOBJ handle = nullptr;
    {
        CBrush brush(RGB(4, 5, 6));
        handle = brush.m_hObject;
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(handle), 0u) << "the destructor deleted the brush";

    // A second owner of one handle is reported; stock objects may be shared.
    {
        pelctest::TraceCapture trace;
        CBrush first(RGB(1, 1, 1));
        CBrush second;
        EXPECT_TRUE(second.Attach(first.m_hObject));
        // An ASSERT, because the next line indexes the first report and must not run without one.
        ASSERT_EQ(trace.Lines().size(), 1u);
        EXPECT_NE(trace.Lines()[0].find("another object already owns"), std::string::npos) << trace.Lines()[0];
        // Without this, both destructors would try to delete the same brush.
        second.Detach();
        CGdiObject stock1, stock2;
        EXPECT_TRUE(stock1.CreateStockObject(GRAY_BRUSH));
        EXPECT_TRUE(stock2.CreateStockObject(GRAY_BRUSH));
        EXPECT_EQ(trace.Lines().size(), 1u) << "no report for a shared stock object";
    }

    CBrush twice;
    EXPECT_TRUE(twice.CreateSolidBrush(RGB(0, 0, 0)));
    // The refused call leaves the first brush in place, which is why the first DeleteObject below
    // succeeds and the second finds nothing.
    EXPECT_FALSE(twice.CreateSolidBrush(RGB(1, 1, 1))) << "an object holds one handle";
    EXPECT_TRUE(twice.DeleteObject());
    EXPECT_FALSE(twice.DeleteObject());
    EXPECT_EQ(twice.m_hObject, nullptr);
}

TEST(GdiObjects, RegionsCombine)
{
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 20, 20)));
    // CombineRgn writes into an existing region, so the target is created empty first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    // The squares cover 0 to 10 and 5 to 20 in each direction, so they share 5 to 10. The far
    // edges are exclusive: (5, 5) is inside, (10, 10) is not.
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_FALSE(both.PtInRegion(CPoint(10, 10)));

    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(19, 19));
    // (19, 0) lies in the union's bounding box but in neither square, so this tells the real shape
    // from its box.
    EXPECT_FALSE(both.PtInRegion(19, 0));
    EXPECT_EQ(both.CombineRgn(&a, nullptr, RGN_OR), ERROR) << "a missing operand is an error, not a crash";
    EXPECT_EQ(both.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(&a));
}

TEST(GdiObjects, PaletteEntries)
{
    // LOGPALETTE declares room for a single entry. The array behind it supplies the other two, so
    // entries[1] and entries[2] land in more.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } pal{};
    pal.head.palVersion = 0x300;
    pal.head.palNumEntries = 3;
    PALETTEENTRY* entries = pal.head.palPalEntry;
    entries[0] = {10, 20, 30, 0};
    entries[1] = {40, 50, 60, 0};
    entries[2] = {70, 80, 90, 0};
    CPalette palette;
    EXPECT_EQ(palette.GetEntryCount(), 0);
    ASSERT_TRUE(palette.CreatePalette(&pal.head));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    PALETTEENTRY read[3]{};
    EXPECT_EQ(palette.GetPaletteEntries(0, 3, read), 3u);
    EXPECT_EQ(read[2].peRed, 70);
    EXPECT_EQ(read[2].peBlue, 90);
    // The colour is one step off the second entry in red and in blue, so only a nearest match
    // finds index 1.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(41, 50, 59)), 1u);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPalette* old = dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(dc.GetCurrentPalette(), &palette);
    dc.RealizePalette();
    dc.SelectPalette(old, FALSE);
    // Must come after the reselection, because old is a temporary from this map.
    CGdiObject::DeleteTempMap();
}

TEST(GdiObjects, BitmapDimensions)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(17, 9, 1, 1, nullptr));
    BITMAP bm{};
    ASSERT_NE(bitmap.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 9);
    // This dimension is a separate note on the bitmap, independent of its 17x9 pixels, and stays
    // zero until it is set.
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(0, 0));
    bitmap.SetBitmapDimension(170, 90);
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(170, 90));

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap("NO_SUCH_BITMAP"));
    EXPECT_EQ(missing.m_hObject, nullptr);
    CBitmap compatible;
    EXPECT_FALSE(compatible.CreateCompatibleBitmap(nullptr, 4, 4)) << "no DC, no bitmap";
}

// A 16x16 bitmap: the left half red, the right half the mask colour (magenta).
void MakeHalfRedBitmap(CBitmap& bitmap)
{
    // The bitmap is made compatible with the screen, not with the memory DC: a new memory DC holds
    // a monochrome bitmap, and a bitmap compatible with it would lose the colours.
    CClientDC screen(static_cast<HWND>(nullptr));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 8, 16, RGB(255, 0, 0));
    dc.FillSolidRect(8, 0, 8, 16, RGB(255, 0, 255));
    // The bitmap must leave the DC before the caller passes it to an image list, which cannot read
    // a bitmap that is selected elsewhere. A failed ASSERT above ends only this helper; the
    // calling test goes on.
    dc.SelectObject(old);
}

TEST_F(MemoryCanvas, ImageListAddDrawCount)
{
    CImageList images;
    // Room for two images, growing by two, so the icon added later as the third image also makes
    // the list grow.
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    EXPECT_EQ(images.GetImageCount(), 0);

    CBitmap strip;
    MakeHalfRedBitmap(strip);
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    // Adding with a mask colour turns the masked pixels of the source black
    // (as on Windows), so the second image needs a fresh bitmap.
    CBitmap second;
    MakeHalfRedBitmap(second);
    EXPECT_EQ(images.Add(&second, RGB(255, 0, 255)), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    CBitmap* none = nullptr;
    EXPECT_EQ(images.Add(none, RGB(0, 0, 0)), -1);

    IMAGEINFO info{};
    ASSERT_TRUE(images.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(16, 16));
    EXPECT_NE(info.hbmMask, nullptr);

    // Drawn transparently, the masked half leaves the white canvas showing.
    EXPECT_EQ(images.SetBkColor(CLR_NONE), CLR_NONE);
    // Image 1 is drawn at (4, 4), so the first sample is its column 2, in the red half, and the
    // second its column 12, in the masked half.
    ASSERT_TRUE(images.Draw(&m_dc, 1, CPoint(4, 4), ILD_TRANSPARENT));
    EXPECT_EQ(At(4 + 2, 4 + 5), RGB(255, 0, 0));
    EXPECT_EQ(At(4 + 12, 4 + 5), RGB(255, 255, 255));

    // The extracted icon is a separate object that the caller destroys; the list copies its image
    // in Add and Replace.
    HICON icon = images.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(images.Add(icon), 2);
    EXPECT_EQ(images.Replace(0, icon), 0);
    DestroyIcon(icon);
    // Three images become two here, and index -1 then removes all that are left.
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_TRUE(images.Remove(-1));
    EXPECT_EQ(images.GetImageCount(), 0);
    EXPECT_FALSE(images.Draw(nullptr, 0, CPoint(0, 0), ILD_NORMAL));

    // The list goes with its owner; a temporary wrapper does not destroy it.
    HIMAGELIST handle = images.Detach();
    ASSERT_NE(handle, nullptr);
    CImageList* temp = CImageList::FromHandle(handle);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetImageCount(), 0);
    CImageList::DeleteTempMap();
    // Asked through the plain API, which shows that the handle outlived its temporary wrapper.
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);
    CImageList owner;
    EXPECT_TRUE(owner.Attach(handle));
    EXPECT_EQ(CImageList::FromHandle(handle), &owner);
    EXPECT_TRUE(owner.DeleteImageList());
}

TEST_F(MemoryCanvas, BitmapsAndImageListsFromResources)
{
    // The strip is a resource of the test program, found through the
    // application's resource module first.
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_GDI_STRIP));
    BITMAP bm{};
    ASSERT_NE(strip.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 16);

    CImageList images;
    ASSERT_TRUE(images.Create(IDB_GDI_STRIP, 16, 1, RGB(255, 0, 255)));
    EXPECT_EQ(images.GetImageCount(), 2) << "a 32-pixel strip of 16-pixel images";
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(images.GetIconSize(&cx, &cy));
    EXPECT_EQ(CSize(cx, cy), CSize(16, 16));
    // Image 1 starts at column 16 of the strip, so the samples at x = 2 and x = 10 show strip
    // columns 18 and 26.
    ASSERT_TRUE(images.Draw(&m_dc, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(At(2, 5), RGB(255, 255, 255)) << "the second image's masked column";
    EXPECT_EQ(At(10, 5), RGB(0, 0, 255));

    CImageList missing;
    EXPECT_FALSE(missing.Create(7199u, 16, 1, CLR_NONE));
    EXPECT_EQ(missing.m_hImageList, nullptr);
}

}  // namespace
