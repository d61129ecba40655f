// CImageList: creation, the handle map and the bitmap forms of Add and Replace.
#include "afx/win/afximage.h"
#include "afx/core/afxobj.h"

#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxhandlemap.h"

#include <mutex>

namespace {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static HIMAGELIST Get(const CImageList* p) { return p->m_hImageList; }
    static void Set(CImageList* p, HIMAGELIST h) { p->m_hImageList = h; }
    static constexpr const char* kName = "CImageList";
    static constexpr pelcafx::detail::SecondOwner kSecondOwner = pelcafx::detail::SecondOwner::Reported;
    static bool IsShared(HIMAGELIST) { return false; }
};
using ImageListMap = pelcafx::detail::HandleMap<CImageList, ImageListTraits>;

ImageListMap& ImageLists()
{
    // Built on first use, so a call made during static construction elsewhere still finds a
    // working map.
    static ImageListMap map;
    return map;
}

// Image lists need comctl32 initialised once per process, as its controls do.
void InitCommonControlsOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
    });
}

}  // namespace

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList()
{
    // The map nulls a temporary's handle before deleting it, so this call then returns at once:
    // the list survives, and the map's mutex, which may be held during that delete, is not locked
    // again.
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageLists().FromHandle<CImageList>(hImageList);
}

void CImageList::DeleteTempMap()
{
    ImageLists().DeleteTemporaries();
}

BOOL CImageList::Attach(HIMAGELIST hImageList) { return ImageLists().Attach(this, hImageList); }

HIMAGELIST CImageList::Detach() { return ImageLists().Detach(this); }

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle value can be reused by a new
    // list.
    return ImageList_Destroy(Detach());
}

namespace {

// Attaches a freshly made list to pList, destroying it when that fails.
BOOL AttachNew(CImageList* pList, HIMAGELIST hImageList, const char* what)
{
    if (hImageList == nullptr) {
        QuoTrace("Warning: %s failed\n", what);
        return FALSE;
    }
    // Attach refuses when pList already holds a list; the new one would have no owner, so it is
    // destroyed and the old one stays.
    if (!pList->Attach(hImageList)) {
        ImageList_Destroy(hImageList);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    InitCommonControlsOnce();
    return AttachNew(this, ImageList_Create(cx, cy, nFlags, nInitial, nGrow), "CImageList::Create");
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    InitCommonControlsOnce();
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (hInst == nullptr) {
        QuoTrace("Warning: CImageList::Create found no module with the bitmap\n");
        return FALSE;
    }
    return AttachNew(this, ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0),
                     "CImageList::Create");
}

BOOL CImageList::Create(CImageList* pImageList1, int nImage1, CImageList* pImageList2, int nImage2, int dx, int dy)
{
    // A null source ends in the same trace and FALSE as a failed merge.
    if (pImageList1 == nullptr || pImageList2 == nullptr)
        return AttachNew(this, nullptr, "CImageList::Create (merge)");
    InitCommonControlsOnce();
    return AttachNew(this,
                     ImageList_Merge(pImageList1->m_hImageList, nImage1, pImageList2->m_hImageList, nImage2, dx, dy),
                     "CImageList::Create (merge)");
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    HBITMAP hImage = static_cast<HBITMAP>(CGdiObject::HandleOf(pbmImage));
    if (hImage == nullptr)
        return -1;
    // A 64-pixel-wide bitmap in a list of 16-pixel images adds four; if the list held three, the
    // answer is 3.
    return ImageList_Add(m_hImageList, hImage, static_cast<HBITMAP>(CGdiObject::HandleOf(pbmMask)));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    HBITMAP hImage = static_cast<HBITMAP>(CGdiObject::HandleOf(pbmImage));
    if (hImage == nullptr)
        return -1;
    return ImageList_AddMasked(m_hImageList, hImage, crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    HBITMAP hImage = static_cast<HBITMAP>(CGdiObject::HandleOf(pbmImage));
    if (hImage == nullptr)
        return FALSE;
    return ImageList_Replace(m_hImageList, nImage, hImage, static_cast<HBITMAP>(CGdiObject::HandleOf(pbmMask)));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    HDC hDC = CDC::HandleOf(pDC);
    return hDC ? ImageList_Draw(m_hImageList, nImage, hDC, pt.x, pt.y, nStyle) : FALSE;
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    HDC hDC = CDC::HandleOf(pDC);
    // Zero in both sz.cx and sz.cy draws the image at its full size.
    return hDC ? ImageList_DrawEx(m_hImageList, nImage, hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle) : FALSE;
}
