// PelcDib: reading a 64 MiB 24-bit bitmap file with CreateDib against reading
// the same bytes with CFile::Read alone, and drawing a bitmap at its own size
// with DrawBitmap against a bare SetDIBitsToDevice of the same bits.
#include "benchpair.h"
#include <pelc.h>

#include "support/canvas.h"
#include "support/tempfile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 24-bit bitmap file of width x height pixels with a pattern in its rows.
std::vector<unsigned char> BitmapFile(std::uint32_t width, std::uint32_t height)
{
    std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    std::uint32_t bits = stride * height;
    std::vector<unsigned char> file(14 + 40 + static_cast<std::size_t>(bits));
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        file[at] = static_cast<unsigned char>(v);
        file[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    put32(34, bits);
    for (std::size_t i = 54; i < file.size(); ++i)
        file[i] = static_cast<unsigned char>(i * 7 + (i >> 12));
    return file;
}

}  // namespace

TEST_CASE("PelcDib reading a 64 MiB bitmap file")
{
    // 4096 x 5461 at 24 bits: 64 MiB of rows, less 6 KiB.
    const std::vector<unsigned char> bytes = BitmapFile(4096, 5461);
    pelctest::TempFile file(bytes, "dbb");
    const PelnString path = file.c_str();

    PELC_BENCHMARK("PelcDib CreateDib 64 MiB")
    {
        PelcDib dib;
        return dib.CreateDib(path);
    }
    // The same bytes with the file alone: open, a buffer for them, one read.
    PELC_BASELINE("CFile::Read")
    {
        CFile f;
        if (!f.Open(path, CFile::modeRead))
            return 0u;
        UINT n = static_cast<UINT>(f.GetLength());
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[n]);
        UINT got = f.Read(buffer.get(), n);
        f.Close();
        return got;
    };

    // What was measured reads the file whole.
    PelcDib dib;
    REQUIRE(dib.CreateDib(path));
    REQUIRE(dib.GetWidth() == 4096);
    REQUIRE(dib.GetHeight() == 5461);
    REQUIRE(std::memcmp(dib.GetBits(), bytes.data() + 54, bytes.size() - 54) == 0);
}

TEST_CASE("PelcDib drawing at its own size")
{
    constexpr int kSide = 1024;
    const std::vector<unsigned char> bytes = BitmapFile(kSide, kSide);
    pelctest::TempFile file(bytes, "dbb");
    PelcDib dib;
    REQUIRE(dib.CreateDib(file.c_str()));
    pelctest::Canvas canvas(kSide, kSide);
    REQUIRE(canvas.Valid());
    CDC* dc = CDC::FromHandle(canvas.Dc());
    const CRect all(0, 0, kSide, kSide);
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + 14);
    const void* bits = bytes.data() + 54;

    PELC_BENCHMARK("PelcDib DrawBitmap 1024 x 1024 24-bit")
    {
        dib.DrawBitmap(dc, all, nullptr);
        return canvas.RawAt(0, 0);
    }
    PELC_BASELINE("SetDIBitsToDevice")
    {
        ::SetDIBitsToDevice(canvas.Dc(), 0, 0, kSide, kSide, 0, 0, 0, kSide, bits, info, DIB_RGB_COLORS);
        return canvas.RawAt(0, 0);
    };

    // Both draw the same pixels over a cleared canvas.
    canvas.Fill(RGB(0, 0, 0));
    const std::vector<std::uint32_t> cleared = canvas.Pixels();
    dib.DrawBitmap(dc, all, nullptr);
    const std::vector<std::uint32_t> drawn = canvas.Pixels();
    REQUIRE(drawn != cleared);
    canvas.Fill(RGB(0, 0, 0));
    ::SetDIBitsToDevice(canvas.Dc(), 0, 0, kSide, kSide, 0, 0, 0, kSide, bits, info, DIB_RGB_COLORS);
    REQUIRE(canvas.Pixels() == drawn);
}
