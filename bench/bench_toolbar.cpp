// The dynamic toolbar: appending icons one by one, each followed by its
// identifier (as the tool palette does), against the same images and buttons
// added with plain ImageList_Add and TB_ADDBUTTONS, at 50 and 200 buttons.
#include "benchpair.h"
#include <pelc.h>

#include <commctrl.h>

#include <vector>

namespace {

constexpr UINT kFirstID = 44001;

// A frame the toolbars live in, and icons of distinct colours.
struct Setting {
    CFrameWnd* frame = nullptr;
    std::vector<HICON> icons;
    explicit Setting(int count)
    {
        frame = new CFrameWnd;
        if (!frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)))
            frame = nullptr;
        HDC screen = ::GetDC(nullptr);
        for (int i = 0; i < count; ++i) {
            HBITMAP colour = ::CreateCompatibleBitmap(screen, 32, 32);
            HDC dc = ::CreateCompatibleDC(screen);
            HGDIOBJ old = ::SelectObject(dc, colour);
            HBRUSH brush = ::CreateSolidBrush(RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256));
            RECT all{0, 0, 32, 32};
            ::FillRect(dc, &all, brush);
            ::DeleteObject(brush);
            ::SelectObject(dc, old);
            ::DeleteDC(dc);
            std::vector<BYTE> zeros(128, 0);
            HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, zeros.data());
            ICONINFO info{TRUE, 0, 0, mask, colour};
            icons.push_back(::CreateIconIndirect(&info));
            ::DeleteObject(mask);
            ::DeleteObject(colour);
        }
        ::ReleaseDC(nullptr, screen);
    }
    ~Setting()
    {
        for (HICON icon : icons)
            ::DestroyIcon(icon);
        if (frame != nullptr)
            frame->DestroyWindow();
    }
};

// The pixels of every image of a toolbar's image list, drawn one by one on white.
std::vector<COLORREF> ImagePixels(HWND hBar)
{
    std::vector<COLORREF> pixels;
    auto list = reinterpret_cast<HIMAGELIST>(::SendMessageA(hBar, TB_GETIMAGELIST, 0, 0));
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, 16, 15);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    for (int i = 0; list != nullptr && i < ImageList_GetImageCount(list); ++i) {
        RECT all{0, 0, 16, 15};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(list, i, dc, 0, 0, ILD_NORMAL);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(::GetPixel(dc, x, y));
    }
    ::SelectObject(dc, old);
    ::DeleteObject(canvas);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

int AppendWithTheDynamicToolBar(Setting& s, std::vector<COLORREF>* pPixels = nullptr)
{
    PelcDynamicToolBar bar;
    bar.Create(s.frame);
    UINT id = kFirstID;
    for (HICON icon : s.icons) {
        bar.AppendIcon(icon);
        bar.AppendID(id++);
    }
    if (pPixels != nullptr)
        *pPixels = ImagePixels(bar.m_hWnd);
    return bar.GetToolBarCtrl().GetButtonCount();
}

// The same cells (light grey, the icon at its top-left corner) added to an
// image list and the buttons added to a plain toolbar control, one by one.
int AppendWithPlainCalls(Setting& s, std::vector<COLORREF>* pPixels = nullptr)
{
    HWND hBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0, 0,
                                  s.frame->m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageA(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HIMAGELIST list = ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 4, 4);
    ::SendMessageA(hBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
    HDC window = ::GetDC(hBar);
    HDC dc = ::CreateCompatibleDC(window);
    int index = 0;
    for (HICON icon : s.icons) {
        HBITMAP cell = ::CreateCompatibleBitmap(window, 32, 32);
        HGDIOBJ old = ::SelectObject(dc, cell);
        RECT r{0, 0, 16, 15};
        ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
        ::DrawIcon(dc, 0, 0, icon);
        ::SelectObject(dc, old);
        // The image list takes the cell's top-left 16 x 15 pixels, as the bar's strip does.
        HBITMAP image = ::CreateCompatibleBitmap(window, 16, 15);
        HDC crop = ::CreateCompatibleDC(window);
        HGDIOBJ oldCrop = ::SelectObject(crop, image);
        old = ::SelectObject(dc, cell);
        ::BitBlt(crop, 0, 0, 16, 15, dc, 0, 0, SRCCOPY);
        ::SelectObject(dc, old);
        ::SelectObject(crop, oldCrop);
        ::DeleteDC(crop);
        ImageList_AddMasked(list, image, RGB(192, 192, 192));
        ::DeleteObject(image);
        ::DeleteObject(cell);
        TBBUTTON tb{};
        tb.iBitmap = index;
        tb.idCommand = static_cast<int>(kFirstID + static_cast<UINT>(index));
        tb.fsState = TBSTATE_ENABLED;
        tb.fsStyle = TBSTYLE_BUTTON;
        ::SendMessageA(hBar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&tb));
        ++index;
    }
    ::DeleteDC(dc);
    ::ReleaseDC(hBar, window);
    int count = static_cast<int>(::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0));
    if (pPixels != nullptr)
        *pPixels = ImagePixels(hBar);
    ::DestroyWindow(hBar);
    ImageList_Destroy(list);
    return count;
}

}  // namespace

TEST_CASE("Dynamic toolbar appending icons and identifiers")
{
    for (int count : {50, 200}) {
        Setting s(count);
        REQUIRE(s.frame != nullptr);
        // Both sides make the same cells: compared pixel by pixel once.
        std::vector<COLORREF> ours, theirs;
        REQUIRE(AppendWithTheDynamicToolBar(s, &ours) == count);
        REQUIRE(AppendWithPlainCalls(s, &theirs) == count);
        REQUIRE(ours.size() == static_cast<size_t>(count) * 16 * 15);
        REQUIRE(ours == theirs);
        const std::string name = "PelcDynamicToolBar " + std::to_string(count) + " icons and identifiers";
        PELC_BENCHMARK(name.c_str(), count == 200 ? 1.5 : 0) { return AppendWithTheDynamicToolBar(s); }
        PELC_BASELINE("ImageList_Add and TB_ADDBUTTONS") { return AppendWithPlainCalls(s); };
    }
}
