// The fonts the pictures and the double-byte tests rely on: Wine's own fonts
// (the caption buttons' Marlett and the dialog font's Tahoma) and a font with
// CJK glyphs, which GDI reaches through its fallback for the dialog font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

int CALLBACK FoundFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFace(const char* face)
{
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(dc, &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, dc);
    return found;
}

// The pixels of a text drawn black on white in the dialog font.
std::vector<DWORD> DrawText(const wchar_t* text)
{
    constexpr int w = 64, h = 24;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = ::CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    HGDIOBJ oldBmp = ::SelectObject(dc, bmp);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT all{0, 0, w, h};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::TextOutW(dc, 0, 0, text, lstrlenW(text));
    ::GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + w * h);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBmp);
    ::DeleteObject(font);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    return pixels;
}

TEST(Fonts, WineOwnFontsAreInstalled)
{
    EXPECT_TRUE(HasFace("Marlett")) << "caption buttons would show letters: install fonts-wine (./dev setup)";
    EXPECT_TRUE(HasFace("Tahoma")) << "the dialog font would fall back: install fonts-wine (./dev setup)";
}

// Without a CJK font every ideograph is the same empty box, the one a
// character of the private use area gets.
TEST(Fonts, DoubleByteTextHasGlyphs)
{
    const UINT acp = ::GetACP();
    if (acp != 932 && acp != 936 && acp != 949 && acp != 950)
        GTEST_SKIP() << "code page " << acp << ": runs with a CJK LANG";
    const std::vector<DWORD> box = DrawText(L"\xE000\xE000");
    const std::vector<DWORD> ideographs = DrawText(L"\x5348\x524D");  // "morning" of a Japanese clock
    const std::vector<DWORD> hangul = DrawText(L"\xC624\xC804");
    EXPECT_NE(ideographs, box) << "no CJK font: install fonts-wqy-microhei (./dev setup)";
    EXPECT_NE(hangul, box);
    EXPECT_NE(ideographs, DrawText(L"  ")) << "the ideographs drew nothing";
}

}  // namespace
