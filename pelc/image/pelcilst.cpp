// PelcIconList: icons from another module's resources, brought to the list's image size.
#include "pelc/image/pelcilst.h"
#include "pelc/image/pelcdbmp.h"
#include "pelc/image/pelcilst_parse.h"
#include "afx/core/afxdiag.h"
#include "afx/win/afxtypes.h"

#include <cstring>

namespace {
constexpr COLORREF kCellBackground = RGB(0x5C, 0x5C, 0x5C);
constexpr COLORREF kTransparent = RGB(0xFF, 0x00, 0xFF);

bool IsLeadByte(unsigned char byte) { return ::IsDBCSLeadByte(byte) != FALSE; }
}  // namespace

PelcIconList::PelcIconList() = default;

PelcIconList::~PelcIconList() { Detach(); }

BOOL PelcIconList::AddExtImages(const char* lpszSpec)
{
    if (lpszSpec == nullptr)
        return TRUE;
    const pelcilst::IconSpec parsed = pelcilst::ParseIconSpec(lpszSpec, std::strlen(lpszSpec), &IsLeadByte);
    if (parsed.fileName.empty())
        return TRUE;

    // The file is only a source of icons: map it as a data file with its
    // resources reachable, so that none of its code (its entry point, the
    // libraries it imports) runs in this process.
    HMODULE hModule =
        ::LoadLibraryExA(parsed.fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    for (int number : parsed.iconNumbers) {
        HICON hIcon = ::LoadIconA(hModule, MAKEINTRESOURCEA(static_cast<WORD>(number)));
        if (hIcon == nullptr) {
            QuoTrace("ERROR: icon %d not found in %s!\n", number, parsed.fileName.c_str());
            continue;
        }
        AddIcon(hIcon);
    }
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
