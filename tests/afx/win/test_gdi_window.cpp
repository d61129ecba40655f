// Painting through CPaintDC in real windows, read back from the screen, and
// PNG screenshots decoded again through WIC.
// Covers: a top-level window whose WM_PAINT draws a framed rectangle with
// CPaintDC (frame, inside and outside pixels, the paint rectangle of m_ps);
// a dialog from an in-memory template with a framed static, an edit and a
// button (the frame colour, the edit's window colour, the button face);
// SavePng of a window and of a bitmap with alpha decoding to the same pixels;
// SavePng refusing what it cannot write without leaving a file.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/dlgtemplate.h"
#include "support/pixels.h"
#include "support/pump.h"

#include <wincodec.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Three distinct colours, so a sampled pixel tells whether the pen, the brush or the background
// painted it.
constexpr COLORREF kFrame = RGB(200, 30, 40);
constexpr COLORREF kFill = RGB(20, 120, 220);
constexpr COLORREF kBack = RGB(250, 250, 240);
// Right and bottom are exclusive: the drawn shape covers x 10 to 69 and y 12 to 51.
const CRect kFramed(10, 12, 70, 52);

// The window procedure has no object to keep state in, so it reports to the tests through these
// globals. The count tells a test that a paint has happened, and the rectangle holds the latest
// one.
int g_paintCount = 0;
CRect g_lastPaintRect;

LRESULT CALLBACK PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // The constructor begins the paint and the destructor ends it on return. Beginning it
        // validates the update region; without that, Windows would keep sending WM_PAINT.
        CPaintDC dc(hwnd);
        g_lastPaintRect = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(hwnd, &client);
        // Fills the whole client area on any paint. The paint DC clips to the update region, so a
        // partial repaint changes pixels in that part alone.
        dc.FillSolidRect(&client, kBack);
        CBrush fill(kFill);
        CPen pen(PS_SOLID, 1, kFrame);
        CBrush* oldBrush = dc.SelectObject(&fill);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Rectangle(&kFramed);
        // The old objects go back before the function ends. The pen and brush were declared after
        // the DC and are destroyed before it, and a GDI object must not be deleted while it is
        // selected.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        ++g_paintCount;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A plain top-level window painted by PaintProc, shown and painted on creation.
class PaintedWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Zero initialisation leaves the class without a background brush, so the client colours
        // come from PaintProc alone.
        WNDCLASSA wc{};
        wc.lpfnWndProc = PaintProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = "PelcGdiPainted";
        // The class stays registered for the life of the process. For a later test in the same run
        // this call fails because the name is taken, and the window is created from the first
        // registration; the handle check below catches a creation that really failed.
        RegisterClassA(&wc);
        // Reset before the window exists, so a count left by an earlier test cannot satisfy the
        // wait below.
        g_paintCount = 0;
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "painted", WS_OVERLAPPEDWINDOW, 40, 40, 160, 120, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        ShowWindow(m_hwnd, SW_SHOWNORMAL);
        // Sends the pending WM_PAINT straight to the procedure instead of leaving it to the
        // message queue. Pumping until idle afterwards settles remaining messages before a test
        // takes its own readings.
        UpdateWindow(m_hwnd);
        ASSERT_TRUE(pelctest::PumpUntil([] { return g_paintCount > 0; }, 2000));
        pelctest::PumpUntilIdle();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the handle can still be
        // null here.
        if (m_hwnd)
            DestroyWindow(m_hwnd);
        // SelectObject hands back temporary wrapper objects for the DC's original pen and brush;
        // this drops them between tests.
        CGdiObject::DeleteTempMap();
    }

    HWND m_hwnd = nullptr;
};

TEST_F(PaintedWindow, PaintDcDrawsAFramedRectangle)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    EXPECT_EQ(g_lastPaintRect, client) << "the first paint covers the whole client area";

    pelctest::Image image = pelctest::CaptureClient(m_hwnd);
    ASSERT_FALSE(image.Empty());
    // The widths must match before pixels are compared, because the coordinates below assume that
    // image and client area share one origin and scale.
    ASSERT_EQ(image.width, client.Width());
    EXPECT_EQ(image.PixelAt(kFramed.left, kFramed.top), kFrame) << "top-left of the frame";
    // The last pixel drawn is (69,51), one less than the exclusive corner (70,52), which is
    // checked below to be background.
    EXPECT_EQ(image.PixelAt(kFramed.right - 1, kFramed.bottom - 1), kFrame) << "bottom-right of the frame";
    EXPECT_EQ(image.PixelAt(kFramed.left + 1, kFramed.top + 1), kFill) << "just inside the frame";
    EXPECT_EQ(image.PixelAt(kFramed.right, kFramed.bottom), kBack) << "the right and bottom edges are exclusive";
    EXPECT_EQ(image.PixelAt(kFramed.left - 1, kFramed.top), kBack);
    // Reading outside the image yields CLR_INVALID, so a wrong coordinate cannot pass for a real
    // colour.
    EXPECT_EQ(image.PixelAt(-1, 0), CLR_INVALID);

    // The window capture holds the client pixels at the client's offset.
    pelctest::Image whole = pelctest::CaptureWindow(m_hwnd);
    CPoint origin(0, 0);
    ClientToScreen(m_hwnd, &origin);
    CRect window;
    GetWindowRect(m_hwnd, &window);
    // Both points are in screen coordinates, so their difference is the width of the left border
    // and the height of the caption area. With a client origin of (48,71) and a window at (40,40),
    // for example, the offset is (8,31) and the frame corner is read at (18,43).
    CSize offset = origin - window.TopLeft();
    EXPECT_EQ(whole.PixelAt(offset.cx + kFramed.left, offset.cy + kFramed.top), kFrame);
}

TEST_F(PaintedWindow, RepaintCoversOnlyTheInvalidPart)
{
    // SetUp has already painted, so waiting for a count above zero would succeed at once. The wait
    // needs the count from just before the invalidation.
    const int before = g_paintCount;
    CRect part(5, 5, 20, 20);
    InvalidateRect(m_hwnd, &part, FALSE);
    ASSERT_TRUE(pelctest::PumpUntil([before] { return g_paintCount > before; }, 2000));
    // The rectangles can match exactly because SetUp pumped until idle, leaving no older invalid
    // area to be merged with this one.
    EXPECT_EQ(g_lastPaintRect, part);
}

// --- a dialog from an in-memory template -----------------------------------

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for the rest
    // leaves those messages to its default handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

enum : WORD { kIdFrame = 100, kIdEdit = 101, kIdButton = IDOK };

// The client pixel of the dialog at the given point of a child's client area.
COLORREF ChildPixel(const pelctest::Image& dialog, HWND hDlg, int id, POINT inChild)
{
    // A child's client origin depends on its place and border, so the point is mapped into the
    // dialog's client coordinates, which are the ones a client capture is indexed by.
    POINT pt = inChild;
    MapWindowPoints(GetDlgItem(hDlg, id), hDlg, &pt, 1);
    return dialog.PixelAt(pt.x, pt.y);
}

TEST(GdiDialog, FramedStaticEditAndButtonPixels)
{
    // Dialog templates measure in dialog units, which depend on the font. The checks below
    // therefore take their sample points from the live controls and not from these numbers.
    pelctest::DialogTemplate tpl("pixels", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 180, 90);
    tpl.AddItem(0x0082, kIdFrame, "", SS_BLACKFRAME, 8, 8, 60, 40);
    tpl.AddItem(0x0081, kIdEdit, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 8, 90, 14);
    tpl.AddItem(0x0080, kIdButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 80, 40, 90, 24);
    // A modeless dialog returns control at once, so the test can pump messages and capture it; a
    // modal one would run its own loop here.
    HWND hDlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), tpl.Get(), nullptr, PlainDialogProc, 0);
    ASSERT_NE(hDlg, nullptr);
    SetWindowPos(hDlg, HWND_TOP, 30, 30, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // RDW_UPDATENOW with RDW_ALLCHILDREN paints the dialog and its controls before the call
    // returns, so the capture does not depend on when WM_PAINT would have been fetched.
    RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pelctest::PumpUntilIdle();

    pelctest::Image image = pelctest::CaptureClient(hDlg);
    ASSERT_FALSE(image.Empty());

    // SS_BLACKFRAME: Windows frames with COLOR_WINDOWFRAME, Wine with
    // COLOR_3DDKSHADOW; both are black in the standard scheme, so either passes.
    COLORREF frame = ChildPixel(image, hDlg, kIdFrame, {0, 0});
    EXPECT_TRUE(frame == GetSysColor(COLOR_WINDOWFRAME) || frame == GetSysColor(COLOR_3DDKSHADOW))
        << "frame pixel 0x" << std::hex << frame;
    CRect frameRect;
    GetClientRect(GetDlgItem(hDlg, kIdFrame), &frameRect);
    // Samples the last column at half height and compares it with the colour found at the top
    // left, so the check holds whichever of the two system colours was used.
    EXPECT_EQ(ChildPixel(image, hDlg, kIdFrame, {frameRect.right - 1, frameRect.bottom / 2}), frame);
    EXPECT_EQ(ChildPixel(image, hDlg, kIdFrame, frameRect.CenterPoint()), GetSysColor(COLOR_BTNFACE))
        << "a frame leaves its inside to the dialog background";

    CRect editRect;
    GetClientRect(GetDlgItem(hDlg, kIdEdit), &editRect);
    // The client rectangle leaves out the WS_BORDER frame. Two pixels in from the right also keeps
    // the sample away from the caret, which stands at the left of an empty edit.
    EXPECT_EQ(ChildPixel(image, hDlg, kIdEdit, {editRect.right - 2, editRect.bottom / 2}), GetSysColor(COLOR_WINDOW));

    // Away from the caption text and the borders, a push button shows its face colour.
    EXPECT_EQ(ChildPixel(image, hDlg, kIdButton, {5, 5}), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(hDlg);
}

// --- PNG screenshots ---------------------------------------------------------

std::string TempPngPath(const char* stem)
{
    // The process id in the name keeps test processes that run side by side from touching each
    // other's files. GetTempPathA ends its result with a backslash, so the stem follows directly
    // and may itself contain a subdirectory.
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + stem + "-" + std::to_string(GetCurrentProcessId()) + ".png";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Decodes a PNG through WIC into 32-bit BGRA rows.
struct Decoded {
    // The pixels are in the converted 32-bit layout, while format is what the file itself stores.
    // The tests need both: the conversion would hide whether the PNG was written with 24 or 32
    // bits.
    UINT width = 0;
    UINT height = 0;
    std::vector<uint32_t> pixels;
    GUID format{};
};

bool DecodePng(const std::string& path, Decoded& out)
{
    std::wstring wide(path.begin(), path.end());
    IWICImagingFactory* factory = nullptr;
    // COM must already be initialised on this thread, which PngFiles::SetUp does. Without it the
    // factory cannot be created and the function returns false.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    bool ok = false;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    // The chain stops at the first failure, so a step never uses an interface that an earlier one
    // did not deliver. The format is read from the frame before the converter is set up.
    if (SUCCEEDED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&out.width, &out.height)) &&
        SUCCEEDED(frame->GetPixelFormat(&out.format)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
        // Widening before the multiplication avoids 32-bit overflow. The copy below uses a stride
        // of four bytes per pixel with no padding: a 3 by 2 image has 12-byte rows and a 24-byte
        // buffer.
        out.pixels.resize(size_t(out.width) * out.height);
        ok = SUCCEEDED(converter->CopyPixels(nullptr, out.width * 4, static_cast<UINT>(out.pixels.size() * 4),
                                             reinterpret_cast<BYTE*>(out.pixels.data())));
    }
    // These pointers start as null and stay so when the chain stopped early, hence the checks. The
    // factory is known to exist at this point.
    if (converter) converter->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    factory->Release();
    return ok;
}

class PngFiles : public PaintedWindow {
protected:
    void SetUp() override
    {
        // A failed assertion in the base SetUp returns from that function alone, so COM is still
        // initialised afterwards and the CoUninitialize in TearDown has its counterpart.
        PaintedWindow::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override
    {
        // Cleaning up here removes the files even when a test was cut short by a failed ASSERT.
        for (const std::string& path : m_paths)
            DeleteFileA(path.c_str());
        CoUninitialize();
        PaintedWindow::TearDown();
    }
    std::string Path(const char* stem)
    {
        // Registers the name for cleanup and deletes a leftover from an earlier run, so a file
        // found later was written by the running test.
        m_paths.push_back(TempPngPath(stem));
        DeleteFileA(m_paths.back().c_str());
        return m_paths.back();
    }
    std::vector<std::string> m_paths;
};

TEST_F(PngFiles, WindowScreenshotDecodesToTheSamePixels)
{
    const std::string path = Path("pelc-window");
    // Captured before saving, from a window that SetUp left idle, so both images show the same
    // painted state.
    pelctest::Image expected = pelctest::CaptureWindow(m_hwnd);
    ASSERT_FALSE(expected.Empty());
    ASSERT_TRUE(pelcafx::SavePng(m_hwnd, path.c_str()));

    Decoded png;
    ASSERT_TRUE(DecodePng(path, png));
    ASSERT_EQ(png.width, static_cast<UINT>(expected.width));
    ASSERT_EQ(png.height, static_cast<UINT>(expected.height));
    EXPECT_TRUE(IsEqualGUID(png.format, GUID_WICPixelFormat24bppBGR)) << "GDI pixels carry no alpha: opaque rows";
    size_t differing = 0;
    // Colour and alpha are checked separately, and a pixel wrong in both counts twice. One total
    // keeps a bad image from printing a failure for each of its pixels.
    for (size_t i = 0; i < png.pixels.size(); ++i) {
        if ((png.pixels[i] & 0xFFFFFF) != (expected.pixels[i] & 0xFFFFFF))
            ++differing;
        if ((png.pixels[i] >> 24) != 0xFF)
            ++differing;
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(PngFiles, BitmapWithAlphaKeepsIt)
{
    const int w = 3;
    const int h = 2;
    // Straight (non-premultiplied) BGRA with varied alpha, one value per pixel.
    const uint32_t source[w * h] = {0xFF112233, 0x80445566, 0x01778899, 0xFFAABBCC, 0x40DDEEFF, 0xFF000000};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so the first row of the source array is the top
    // row of the image and matches the decoder's row order.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    // A 32-bit row is always a multiple of four bytes and has no padding, so the array can be
    // copied in one block. The memory belongs to the bitmap and goes away with DeleteObject.
    std::memcpy(bits, source, sizeof(source));

    const std::string path = Path("pelc-alpha");
    ASSERT_TRUE(pelcafx::SavePng(hBitmap, path.c_str()));
    DeleteObject(hBitmap);
    Decoded png;
    ASSERT_TRUE(DecodePng(path, png));
    EXPECT_TRUE(IsEqualGUID(png.format, GUID_WICPixelFormat32bppBGRA));
    // Must be fatal, because the loop below indexes the decoded pixels by the source size.
    ASSERT_EQ(png.pixels.size(), size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        EXPECT_EQ(png.pixels[i], source[i]) << "pixel " << i;
}

// The counterpart of the varied-alpha test: when the fourth byte is the same in the whole bitmap,
// 0x00 or 0xFF, the file is expected to hold 24-bit pixels that decode as opaque.
TEST_F(PngFiles, UniformFourthBytesAreWrittenOpaque)
{
    struct Case {
        uint32_t alpha;
        const char* what;
    };
    const Case cases[] = {{0x00000000, "all zero, as GDI drawing leaves them"}, {0xFF000000, "all opaque"}};
    for (const Case& c : cases) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        // Five pixels take 15 bytes, which round up to 16, so a writer that ignored the padding
        // would shift the rows after the first.
        info.bmiHeader.biWidth = 5;  // an odd width: 24-bit rows are padded
        info.bmiHeader.biHeight = -3;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        uint32_t* bits = nullptr;
        HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        ASSERT_NE(hBitmap, nullptr);
        // The largest colour is 14 * 0x0A0B0C = 0x8C9AA8, which stays within 24 bits, so the
        // pattern never spills into the alpha byte under test.
        for (uint32_t i = 0; i < 15; ++i)
            bits[i] = c.alpha | (i * 0x0A0B0C);
        // Both rounds share one name. Path deletes the existing file first, so the second round
        // cannot decode the first round's result.
        const std::string path = Path("pelc-opaque");
        ASSERT_TRUE(pelcafx::SavePng(hBitmap, path.c_str())) << c.what;
        DeleteObject(hBitmap);
        Decoded png;
        ASSERT_TRUE(DecodePng(path, png)) << c.what;
        EXPECT_TRUE(IsEqualGUID(png.format, GUID_WICPixelFormat24bppBGR)) << c.what;
        ASSERT_EQ(png.pixels.size(), 15u);
        for (uint32_t i = 0; i < 15; ++i)
            EXPECT_EQ(png.pixels[i], 0xFF000000 | ((i * 0x0A0B0C) & 0xFFFFFF)) << c.what << ", pixel " << i;
        DeleteFileA(path.c_str());
    }
}

TEST_F(PngFiles, FailuresLeaveNoFile)
{
    // Built without Path, since a file in a missing directory needs no cleanup.
    const std::string missingDir = TempPngPath("no-such-dir\\shot");
    EXPECT_FALSE(pelcafx::SavePng(m_hwnd, missingDir.c_str()));
    EXPECT_FALSE(FileExists(missingDir));

    const std::string path = Path("pelc-none");
    // The casts choose the overload: a bare nullptr would fit the window and the bitmap version
    // equally well.
    EXPECT_FALSE(pelcafx::SavePng(static_cast<HWND>(nullptr), path.c_str()));
    EXPECT_FALSE(pelcafx::SavePng(static_cast<HBITMAP>(nullptr), path.c_str()));
    // A live GDI handle of the wrong kind, so a null check alone would not be enough to refuse it.
    HBRUSH notABitmap = CreateSolidBrush(0);
    EXPECT_FALSE(pelcafx::SavePng(reinterpret_cast<HBITMAP>(notABitmap), path.c_str()));
    DeleteObject(notABitmap);
    // The window is valid here, which leaves the empty or null file name as the reason to fail.
    EXPECT_FALSE(pelcafx::SavePng(m_hwnd, ""));
    EXPECT_FALSE(pelcafx::SavePng(m_hwnd, nullptr));
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
