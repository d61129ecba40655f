// PelcIconList: icons from another module's resources, brought to the list's image size.
#include "pelc/image/pelcilst.h"
#include "pelc/image/pelcdbmp.h"
#include "pelc/image/pelcilst_parse.h"
#include "pelc/image/pelcires_parse.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxdpi.h"

#include <cstddef>
#include <cstring>

namespace {
constexpr COLORREF kCellBackground = RGB(0x5C, 0x5C, 0x5C);
constexpr COLORREF kTransparent = RGB(0xFF, 0x00, 0xFF);


// The bytes of a module as LoadLibraryEx mapped them: from its base, as far as
// the pages of that one mapping are committed and readable. A handle whose low
// bit is set is a plain data file (the file's bytes as they are); any other is
// laid out as an image (a module loaded normally, or as an image resource).
struct MappedModule {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    pelcires::Layout layout = pelcires::Layout::Image;
};

bool IsReadable(const MEMORY_BASIC_INFORMATION& m)
{
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return m.State == MEM_COMMIT && (m.Protect & readable) != 0 && (m.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

MappedModule MappedBytes(HMODULE hModule)
{
    MappedModule view;
    const ULONG_PTR handle = reinterpret_cast<ULONG_PTR>(hModule);
    view.layout = (handle & 1) != 0 ? pelcires::Layout::File : pelcires::Layout::Image;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(handle & ~static_cast<ULONG_PTR>(3));
    const unsigned char* end = base;
    MEMORY_BASIC_INFORMATION m{};
    while (::VirtualQuery(end, &m, sizeof m) == sizeof m && m.AllocationBase == base && IsReadable(m) &&
           m.RegionSize > 0)
        end = static_cast<const unsigned char*>(m.BaseAddress) + m.RegionSize;
    view.bytes = base;
    view.size = static_cast<std::size_t>(end - base);
    return view;
}
}  // namespace

PelcIconList::PelcIconList() = default;

PelcIconList::~PelcIconList() { Detach(); }

BOOL PelcIconList::AddExtImages(const char* lpszSpec)
{
    if (lpszSpec == nullptr)
        return TRUE;
    const pelcilst::IconListText parsed = pelcilst::ParseIconListText(lpszSpec, std::strlen(lpszSpec), PelcProcessChars());
    if (parsed.fileName.empty())
        return TRUE;

    // The file is only a source of icons: map it as a data file with its
    // resources reachable, so that none of its code (its entry point, the
    // libraries it imports) runs in this process.
    HMODULE hModule =
        ::LoadLibraryExA(parsed.fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const MappedModule view = hModule != nullptr ? MappedBytes(hModule) : MappedModule{};
    // With the DPI scaling on, on a screen of more than 96 DPI, the list's
    // cells are larger than designed: each icon is loaded at the cell's size,
    // so that the system takes the file's image of that size (or the nearest
    // one) instead of a standard one cut to the cell.
    CSize sized(0, 0);
    IMAGEINFO first{};
    if (AfxIsDpiScaling() && AfxGetSystemDpi() != AFX_DEFAULT_DPI && m_hImageList != nullptr &&
        ImageList_GetImageInfo(m_hImageList, 0, &first))
        sized = CSize(first.rcImage.right - first.rcImage.left, first.rcImage.bottom - first.rcImage.top);
    const bool bSized = sized.cx > 0 && sized.cy > 0;
    for (int number : parsed.iconNumbers) {
        const WORD id = static_cast<WORD>(number);
        HICON hIcon = nullptr;
        if (hModule == nullptr) {
            // The system's predefined icons, shared and never destroyed.
            hIcon = bSized ? static_cast<HICON>(::LoadImageA(nullptr, MAKEINTRESOURCEA(id), IMAGE_ICON, sized.cx,
                                                             sized.cy, LR_SHARED))
                           : ::LoadIconA(nullptr, MAKEINTRESOURCEA(id));
        } else if (pelcires::CheckIconGroup(view.bytes, view.size, view.layout, id).IsOk()) {
            // The group and every image it names lie inside the mapping, so the
            // loader reads nothing outside it. An icon of its own, not the shared
            // one LoadIcon keeps for the module, as the module goes again below.
            hIcon = static_cast<HICON>(::LoadImageA(hModule, MAKEINTRESOURCEA(id), IMAGE_ICON, sized.cx, sized.cy,
                                                    bSized ? LR_DEFAULTCOLOR : LR_DEFAULTSIZE | LR_DEFAULTCOLOR));
        }
        if (hIcon == nullptr) {
            QuoTrace("ERROR: icon %d not found in %s!\n", number, parsed.fileName.c_str());
            continue;
        }
        if (bSized)
            ImageList_ReplaceIcon(m_hImageList, -1, hIcon);  // already of the cell's size
        else
            AddIcon(hIcon);
        if (hModule != nullptr)
            ::DestroyIcon(hIcon);
    }
    // The list holds copies of the icons: the file is released again, so that
    // calls to come do not map it once more each.
    if (hModule != nullptr)
        ::FreeLibrary(hModule);
    return TRUE;
}

void PelcIconList::AddIcon(HICON hIcon)
{
    IMAGEINFO info{};
    if (m_hImageList == nullptr || hIcon == nullptr || !ImageList_GetImageInfo(m_hImageList, 0, &info)) {
        QuoTrace("SEVERE WARNING: icon not added to image list!\n");
        return;
    }
    CSize cell(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    if (cell.cx == 32 && cell.cy == 32) {
        ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
        return;
    }
    PelcDynamicBitmap strip;
    strip.AppendIcon(hIcon, &cell, kCellBackground);
    ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(strip.GetSafeHandle()), kTransparent);
}
