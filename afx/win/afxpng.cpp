// Screenshots: window pixels through BitBlt and PNG encoding through WIC.
#include "afx/win/afxpng.h"

#include "afx/core/afxdiag.h"

#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Holds one COM interface pointer and releases it.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef()
    {
        if (m_p)
            m_p->Release();
    }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** put() { return &m_p; }
    void** put_void() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

// COM for the calling thread for the life of the object, unless the thread
// already runs another apartment model (which serves just as well).
class ComScope {
public:
    ComScope() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    bool Usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

// The largest image written: 2^28 bytes of 32-bit pixels keeps every size
// computation far from overflow in a 32-bit process.
constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 28;

bool ReadPixels(HBITMAP hBitmap, int& width, int& height, std::vector<uint8_t>& pixels)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof(bm), &bm) == 0)
        return false;
    width = bm.bmWidth;
    height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) * 4 > kMaxPixelBytes)
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as the encoder takes them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    HDC hScreen = ::GetDC(nullptr);
    int lines = ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    return lines == height;
}

std::wstring WidePath(const char* path)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

enum class Alpha { Opaque, AsStored };

// Whether the fourth bytes carry transparency: they do unless they are all
// equal (all zero is what GDI drawing leaves, all 255 an opaque image).
bool HasAlpha(const std::vector<uint8_t>& pixels)
{
    for (size_t i = 7; i < pixels.size(); i += 4) {
        if (pixels[i] != pixels[3])
            return true;
    }
    return false;
}

bool Encode(const std::wstring& path, int width, int height, std::vector<uint8_t>& pixels, Alpha alpha)
{
    const bool hasAlpha = alpha == Alpha::AsStored && HasAlpha(pixels);
    // Opaque images go out as 24-bit rows, packed in place (each row padded to 4 bytes).
    UINT stride = static_cast<UINT>(width) * 4;
    if (!hasAlpha) {
        stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = pixels.data() + size_t(y) * size_t(width) * 4;
            uint8_t* dst = pixels.data() + size_t(y) * stride;
            for (int x = 0; x < width; ++x) {
                dst[x * 3 + 0] = src[x * 4 + 0];
                dst[x * 3 + 1] = src[x * 4 + 1];
                dst[x * 3 + 2] = src[x * 4 + 2];
            }
        }
    }
    const UINT bufferSize = stride * static_cast<UINT>(height);

    ComRef<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  factory.put_void())))
        return false;
    ComRef<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)))
        return false;
    ComRef<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)))
        return false;
    ComRef<IWICBitmapFrameEncode> frame;
    if (FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
        return false;
    const WICPixelFormatGUID wanted = hasAlpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    WICPixelFormatGUID format = wanted;
    // The encoder may answer another format it prefers: the rows would not match it.
    if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, wanted))
        return false;
    if (FAILED(frame->WritePixels(static_cast<UINT>(height), stride, bufferSize, pixels.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    return true;
}

}  // namespace

HBITMAP pelcafx::CopyWindowPixels(HWND hWnd, WindowArea area)
{
    if (!::IsWindow(hWnd))
        return nullptr;
    RECT rect{};
    if (area == WindowArea::Whole)
        ::GetWindowRect(hWnd, &rect);
    else
        ::GetClientRect(hWnd, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) * 4 > kMaxPixelBytes)
        return nullptr;

    HDC hWindowDC = area == WindowArea::Whole ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
    if (hWindowDC == nullptr)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hWindowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC hMemDC = hBitmap ? ::CreateCompatibleDC(hWindowDC) : nullptr;
    bool copied = false;
    if (hMemDC) {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        copied = ::BitBlt(hMemDC, 0, 0, width, height, hWindowDC, 0, 0, SRCCOPY) != FALSE;
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    ::ReleaseDC(hWnd, hWindowDC);
    if (!copied && hBitmap) {
        ::DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
    return hBitmap;
}

namespace {

bool Save(HBITMAP hBitmap, const char* path, Alpha alpha)
{
    if (path == nullptr || *path == '\0')
        return false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    if (!ReadPixels(hBitmap, width, height, pixels)) {
        QuoTrace("Warning: SavePng could not read the bitmap\n");
        return false;
    }
    std::wstring widePath = WidePath(path);
    if (widePath.empty())
        return false;
    ComScope com;
    if (!com.Usable())
        return false;
    if (!Encode(widePath, width, height, pixels, alpha)) {
        // A stream that failed part-way leaves a truncated file: remove it.
        ::DeleteFileW(widePath.c_str());
        QuoTrace("Warning: SavePng could not write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

bool pelcafx::SavePng(HBITMAP hBitmap, const char* path)
{
    return Save(hBitmap, path, Alpha::AsStored);
}

bool pelcafx::SavePng(HWND hWnd, const char* path)
{
    HBITMAP hBitmap = CopyWindowPixels(hWnd, WindowArea::Whole);
    if (hBitmap == nullptr)
        return false;
    // What a window shows is opaque, whatever the copy left in the fourth bytes.
    bool saved = Save(hBitmap, path, Alpha::Opaque);
    ::DeleteObject(hBitmap);
    return saved;
}
