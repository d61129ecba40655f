// Device contexts and GDI objects: the handle maps, creation and selection.
#include "afx/win/afxgdi.h"

#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxhandlemap.h"
#include "afx/win/afxwin.h"

#include <cstdlib>

namespace {

// Declared ahead of its definition because GdiTraits::IsShared calls it; the definition further
// down needs nothing from the traits.
bool IsStockObject(HGDIOBJ hObject);

// The policy through which the handle map works on a CGdiObject: how to read and write its handle,
// what name the class goes by, and how to treat a handle that gets a second owner. Here a second
// owner is Reported, because two wrappers owning one pen would both delete it; IsShared makes the
// exception for stock objects.
struct GdiTraits {
    using Handle = HGDIOBJ;
    static HGDIOBJ Get(const CGdiObject* p) { return p->m_hObject; }
    static void Set(CGdiObject* p, HGDIOBJ h) { p->m_hObject = h; }
    static constexpr const char* kName = "CGdiObject";
    static constexpr pelcafx::detail::SecondOwner kSecondOwner = pelcafx::detail::SecondOwner::Reported;
    // Stock objects may be owned by any number of objects: deleting one does nothing.
    static bool IsShared(HGDIOBJ h) { return IsStockObject(h); }
};
// A device context object carries its handle in both members.
struct DcTraits {
    using Handle = HDC;
    static HDC Get(const CDC* p) { return p->m_hDC; }
    // Both members change together, so drawing through m_hDC and queries through m_hAttribDC refer
    // to the same context.
    static void Set(CDC* p, HDC h) { p->m_hDC = p->m_hAttribDC = h; }
    static constexpr const char* kName = "CDC";
    // Unlike GDI objects, a device context may have several CDC objects attached at once: GetDC
    // can answer the same handle again, as it does for a window class with CS_OWNDC.
    static constexpr pelcafx::detail::SecondOwner kSecondOwner = pelcafx::detail::SecondOwner::Allowed;
    static bool IsShared(HDC) { return true; }
};

using GdiMap = pelcafx::detail::HandleMap<CGdiObject, GdiTraits>;
using DcMap = pelcafx::detail::HandleMap<CDC, DcTraits>;

// Function-local statics, so that the maps exist before any static object of
// the framework or an application uses them.
GdiMap& GdiObjects()
{
    static GdiMap map;
    return map;
}

DcMap& DeviceContexts()
{
    static DcMap map;
    return map;
}

// Compares the handle with the stock objects one by one, from the first index to DC_PEN. A stock
// object added beyond DC_PEN would not be recognised until the upper bound is moved.
bool IsStockObject(HGDIOBJ hObject)
{
    for (int i = WHITE_BRUSH; i <= DC_PEN; ++i) {
        if (::GetStockObject(i) == hObject)
            return true;
    }
    return false;
}

}  // namespace

size_t pelcafx::TemporaryGdiObjectCount()
{
    // Covers temporary wrappers of both maps; objects that were attached by a caller are not what
    // is counted here.
    return GdiObjects().TemporaryCount() + DeviceContexts().TemporaryCount();
}

// ---------------------------------------------------------------------------
// CGdiObject

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CPalette, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

CGdiObject::~CGdiObject()
{
    // Frees whatever is still owned. After a Detach nothing is left, and the call just answers
    // FALSE.
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // One map serves CGdiObject and all its derived wrappers; the template argument names the
    // class the caller wants back.
    return GdiObjects().FromHandle<CGdiObject>(hObject);
}

void CGdiObject::DeleteTempMap()
{
    GdiObjects().DeleteTemporaries();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) { return GdiObjects().Attach(this, hObject); }

HGDIOBJ CGdiObject::Detach() { return GdiObjects().Detach(this); }

// Gives the handle up first and then destroys it, so the map no longer ties this object to a value
// that Windows may hand out again. An empty object answers FALSE, which makes a repeated call
// harmless. The result is that of the system call; if it fails, the object has already let go of
// the handle and cannot retry.
BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted by DeleteObject, so owning one is harmless.
    return AttachNew(::GetStockObject(nIndex), "CreateStockObject");
}

// The common end of the Create* members, which takes over hObject whatever happens: it is either
// attached or destroyed, so callers have nothing to clean up. Callers also pass null for unusable
// arguments, which gives those the same trace and FALSE as a failed system call.
BOOL CGdiObject::AttachNew(HGDIOBJ hObject, const char* what)
{
    if (hObject == nullptr) {
        QuoTrace("Warning: %s failed\n", what);
        return FALSE;
    }
    // Attach refuses when this object already holds a handle. A second Create* therefore does not
    // replace the first object: the new handle is destroyed, the old one stays, and the answer is
    // FALSE. Call DeleteObject before creating again.
    if (!Attach(hObject)) {
        ::DeleteObject(hObject);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// CPen, CBrush, CFont

CPen* CPen::FromHandle(HPEN hPen)
{
    return GdiObjects().FromHandle<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return AttachNew(::CreatePen(nPenStyle, nWidth, crColor), "CPen::CreatePen");
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    // A null description skips the system call and is reported by AttachNew like any other
    // failure; the other Create* members that take a pointer follow the same pattern.
    return AttachNew(lpLogPen ? ::CreatePenIndirect(lpLogPen) : nullptr, "CPen::CreatePenIndirect");
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return GdiObjects().FromHandle<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return AttachNew(::CreateSolidBrush(crColor), "CBrush::CreateSolidBrush");
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return AttachNew(::CreateHatchBrush(nIndex, crColor), "CBrush::CreateHatchBrush");
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // A null pBitmap and a CBitmap without a handle both become null here, so one test covers
    // them.
    HBITMAP hBitmap = static_cast<HBITMAP>(HandleOf(pBitmap));
    return AttachNew(hBitmap ? ::CreatePatternBrush(hBitmap) : nullptr, "CBrush::CreatePatternBrush");
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return AttachNew(lpLogBrush ? ::CreateBrushIndirect(lpLogBrush) : nullptr, "CBrush::CreateBrushIndirect");
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // This brush belongs to the system, which keeps one per colour index and does not make a new
    // one for each call.
    return AttachNew(::GetSysColorBrush(nIndex), "CBrush::CreateSysColorBrush");
}

CFont* CFont::FromHandle(HFONT hFont)
{
    return GdiObjects().FromHandle<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return AttachNew(lpLogFont ? ::CreateFontIndirectA(lpLogFont) : nullptr, "CFont::CreateFontIndirect");
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    return AttachNew(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                   cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                   lpszFacename),
                     "CFont::CreateFont");
}

// Puts the size, still in tenths of a point, into lfHeight and leaves the conversion to
// CreatePointFontIndirect. Fields not set here stay zero, which leaves width and weight to the
// font mapper. A face name longer than 31 characters is cut, as the field holds LF_FACESIZE (32)
// with the terminator.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    // lstrcpyn always terminates and never writes past the face-name field.
    if (lpszFaceName)
        ::lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

// Turns lfHeight from tenths of a point into logical units of the DC and creates the font from a
// copy, so the caller's structure is not changed. The font fits the resolution and mapping mode
// the DC has at this moment; changing either later does not resize it.
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return AttachNew(nullptr, "CFont::CreatePointFontIndirect");
    HDC hDC = CDC::HandleOf(pDC);
    // The screen's DC is fetched only when there is no usable one, which includes a CDC object
    // that holds no handle. hScreen stays null otherwise, and that decides below whether there is
    // anything to release.
    HDC hScreen = hDC ? nullptr : ::GetDC(nullptr);
    HDC hAttrib = hDC ? pDC->m_hAttribDC : hScreen;

    // Tenths of a point to logical units: through device points so that a
    // mapping mode of the DC is respected, then the height of the cell's
    // character (a negative lfHeight).
    LOGFONTA logFont = *lpLogFont;
    // An inch has 72 points, hence 720 tenths. At 96 DPI a size of 120 (12 points) gives 96 * 120
    // / 720 = 16 device pixels, at 144 DPI it gives 24. MulDiv rounds to the nearest: 100 at 96
    // DPI is 13.33 and becomes 13.
    POINT pt{0, ::MulDiv(::GetDeviceCaps(hAttrib, LOGPIXELSY), lpLogFont->lfHeight, 720)};
    // DPtoLP applies the origins of the DC as well as its scale. Converting the zero point too and
    // subtracting it leaves the scale alone: in MM_TEXT with a window origin of y = 50, 16 pixels
    // convert to 66 and zero to 50, and the difference is 16 again.
    POINT origin{0, 0};
    ::DPtoLP(hAttrib, &pt, 1);
    ::DPtoLP(hAttrib, &origin, 1);
    // The absolute value is needed because y grows upwards in modes such as MM_LOENGLISH, where
    // the difference comes out negative. The minus sign is then put on in every mode, so 16 units
    // become an lfHeight of -16.
    logFont.lfHeight = -std::abs(pt.y - origin.y);
    // Released only if it was fetched here; a DC passed in stays with its caller.
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return CreateFontIndirect(&logFont);
}

// ---------------------------------------------------------------------------
// CBitmap

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return GdiObjects().FromHandle<CBitmap>(hBitmap);
}

CSize CBitmap::GetBitmapDimension() const
{
    // Preset to zero, so that a failed call answers an empty size instead of undefined values.
    SIZE size{0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}

// Records a size with the bitmap for callers to read back; the pixels are not touched. Answers the
// dimension that was set before.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    SIZE size{0, 0};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return size;
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    // Must stop here: with a null instance LoadBitmapA would search the system's predefined
    // bitmaps, as LoadOEMBitmap does on purpose, and not a module's resources.
    if (hInst == nullptr) {
        QuoTrace("Warning: CBitmap::LoadBitmap found no module with the bitmap\n");
        return FALSE;
    }
    return AttachNew(::LoadBitmapA(hInst, lpszResourceName), "CBitmap::LoadBitmap");
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // The null instance selects the bitmaps predefined by Windows, so nIDBitmap is one of the OBM_
    // identifiers.
    return AttachNew(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)), "CBitmap::LoadOEMBitmap");
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits), "CBitmap::CreateBitmap");
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap)
{
    return AttachNew(lpBitmap ? ::CreateBitmapIndirect(lpBitmap) : nullptr, "CBitmap::CreateBitmapIndirect");
}

// The bitmap takes the colour format of what pDC has. A memory DC fresh from CreateCompatibleDC
// holds a monochrome bitmap, so pass the window's or screen's DC to get a colour one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    HDC hDC = CDC::HandleOf(pDC);
    return AttachNew(hDC ? ::CreateCompatibleBitmap(hDC, nWidth, nHeight) : nullptr,
                     "CBitmap::CreateCompatibleBitmap");
}

// ---------------------------------------------------------------------------
// CPalette, CRgn

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    return GdiObjects().FromHandle<CPalette>(hPalette);
}

int CPalette::GetEntryCount() const
{
    // For a palette GetObject delivers just a 16-bit entry count, so the buffer has to be a WORD.
    WORD nEntries = 0;
    if (m_hObject == nullptr || ::GetObjectA(m_hObject, sizeof(nEntries), &nEntries) == 0)
        return 0;
    return nEntries;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    return AttachNew(lpLogPalette ? ::CreatePalette(lpLogPalette) : nullptr, "CPalette::CreatePalette");
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    HDC hDC = CDC::HandleOf(pDC);
    return AttachNew(hDC ? ::CreateHalftonePalette(hDC) : nullptr, "CPalette::CreateHalftonePalette");
}

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return GdiObjects().FromHandle<CRgn>(hRgn);
}

// FALSE as soon as either side has no region, even when both have none; GDI is asked only with two
// real handles.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    HRGN hOther = static_cast<HRGN>(HandleOf(pRgn));
    return hOther && m_hObject ? ::EqualRgn(static_cast<HRGN>(m_hObject), hOther) : FALSE;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateRectRgn(x1, y1, x2, y2), "CRgn::CreateRectRgn");
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return AttachNew(lpRect ? ::CreateRectRgnIndirect(lpRect) : nullptr, "CRgn::CreateRectRgnIndirect");
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2), "CRgn::CreateEllipticRgn");
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return AttachNew(lpRect ? ::CreateEllipticRgnIndirect(lpRect) : nullptr, "CRgn::CreateEllipticRgnIndirect");
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return AttachNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3), "CRgn::CreateRoundRectRgn");
}

// A null array or a count below one does not reach GDI and fails through AttachNew.
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return AttachNew(lpPoints && nCount > 0 ? ::CreatePolygonRgn(lpPoints, nCount, nMode) : nullptr,
                     "CRgn::CreatePolygonRgn");
}

// GDI writes the result into a region that exists already, so this object must own one before the
// call, for example an empty one from CreateRectRgn(0, 0, 0, 0). The same holds for CopyRgn, which
// comes through here with RGN_COPY and no second operand. This object may itself be an operand.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    HRGN h1 = static_cast<HRGN>(HandleOf(pRgn1));
    HRGN h2 = static_cast<HRGN>(HandleOf(pRgn2));
    if (m_hObject == nullptr || h1 == nullptr || (h2 == nullptr && nCombineMode != RGN_COPY))
        return ERROR;
    return ::CombineRgn(static_cast<HRGN>(m_hObject), h1, h2, nCombineMode);
}

// ---------------------------------------------------------------------------
// CDC

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC()
{
    // Deletes a context that is still attached. The window DC classes have detached theirs in
    // their own destructors, which run first, so for them this finds nothing to do.
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return DeviceContexts().FromHandle<CDC>(hDC);
}

void CDC::DeleteTempMap()
{
    DeviceContexts().DeleteTemporaries();
}

BOOL CDC::Attach(HDC hDC) { return DeviceContexts().Attach(this, hDC); }

HDC CDC::Detach() { return DeviceContexts().Detach(this); }

// A null pDC gives a memory DC compatible with the screen. The new DC starts with a one-by-one
// monochrome bitmap, so select a bitmap of the needed size before drawing. If this object already
// holds a context, Attach refuses, and the new DC is deleted to avoid a leak.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC hDC = ::CreateCompatibleDC(HandleOf(pDC));
    if (hDC == nullptr)
        return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const DEVMODEA* lpInitData)
{
    HDC hDC = ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    if (hDC == nullptr)
        return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

// An information context answers queries such as GetDeviceCaps without being meant for drawing. It
// is owned and freed through DeleteDC like any other context.
BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const DEVMODEA* lpInitData)
{
    HDC hDC = ::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    if (hDC == nullptr)
        return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

// Detaches before destroying, as CGdiObject::DeleteObject does. Only for contexts that were
// created: one from GetDC, GetWindowDC or BeginPaint goes back by its own call, which the window
// DC classes see to.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Answers the object that was selected before, so that the caller can select it back.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)) : nullptr;
}

// A null pPen or one without a handle leaves the DC as it is and answers null. Otherwise the
// answer wraps the replaced pen, perhaps in a temporary object that is gone after DeleteTempMap,
// so do not keep the pointer beyond the current message. The overloads for brushes, fonts and
// bitmaps work alike.
CPen* CDC::SelectObject(CPen* pPen)
{
    HGDIOBJ hOld = pPen && pPen->m_hObject ? ::SelectObject(m_hDC, pPen->m_hObject) : nullptr;
    return hOld && hOld != HGDI_ERROR ? CPen::FromHandle(static_cast<HPEN>(hOld)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    HGDIOBJ hOld = pBrush && pBrush->m_hObject ? ::SelectObject(m_hDC, pBrush->m_hObject) : nullptr;
    return hOld && hOld != HGDI_ERROR ? CBrush::FromHandle(static_cast<HBRUSH>(hOld)) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    HGDIOBJ hOld = pFont && pFont->m_hObject ? ::SelectObject(m_hDC, pFont->m_hObject) : nullptr;
    return hOld && hOld != HGDI_ERROR ? CFont::FromHandle(static_cast<HFONT>(hOld)) : nullptr;
}

// GDI accepts a bitmap only in a memory DC, and in one DC at a time; otherwise the selection fails
// and the answer is null. Select the old bitmap back before using this one elsewhere.
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    HGDIOBJ hOld = pBitmap && pBitmap->m_hObject ? ::SelectObject(m_hDC, pBitmap->m_hObject) : nullptr;
    return hOld && hOld != HGDI_ERROR ? CBitmap::FromHandle(static_cast<HBITMAP>(hOld)) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    HGDIOBJ hOld = pObject && pObject->m_hObject ? ::SelectObject(m_hDC, pObject->m_hObject) : nullptr;
    // Failure is sorted out before the region test below. That test is needed because a region's
    // result, such as SIMPLEREGION (2), is a plain number that must not reach FromHandle as if it
    // were a handle.
    if (hOld == nullptr || hOld == HGDI_ERROR)
        return nullptr;
    // A region answers its type, not an object.
    if (::GetObjectType(pObject->m_hObject) == OBJ_REGION)
        return nullptr;
    return CGdiObject::FromHandle(hOld);
}

// A missing region is given the value GDI uses for failure, so both cases end in ERROR (0).
// Success gives NULLREGION, SIMPLEREGION or COMPLEXREGION (1 to 3). GDI clips with a copy, so pRgn
// may be changed or deleted afterwards.
int CDC::SelectObject(CRgn* pRgn)
{
    // SelectObject with a region answers the region type (or HGDI_ERROR) cast to a handle.
    HGDIOBJ hResult = pRgn && pRgn->m_hObject ? ::SelectObject(m_hDC, pRgn->m_hObject) : HGDI_ERROR;
    return hResult == HGDI_ERROR ? ERROR : static_cast<int>(reinterpret_cast<INT_PTR>(hResult));
}

// Asks without changing the selection. The wrapper does not make the caller the owner of the pen,
// and it may be temporary; the same goes for the other GetCurrent* members.
CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

// Palettes need this separate path because the SelectObject function of GDI does not take them.
// The colours take effect only with a RealizePalette after the selection.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE hPalette = static_cast<HPALETTE>(CGdiObject::HandleOf(pPalette));
    if (hPalette == nullptr) {
        QuoTrace("Warning: CDC::SelectPalette without a palette\n");
        return nullptr;
    }
    return CPalette::FromHandle(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

// The coordinate getters ask m_hAttribDC while the setters act on m_hDC, which works as one state
// because both hold the same handle. Each presets its result to zero, so a failed call answers
// zeros.
CPoint CDC::GetViewportOrg() const
{
    POINT pt{0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return pt;
}

// Answers the origin in force before the call; passing it back later undoes the change.
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return pt;
}

// Adds to the present origin and answers the one before the shift, not the new one.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt{0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    return pt;
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt{0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt{0, 0};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &pt);
    return pt;
}

CSize CDC::GetViewportExt() const
{
    SIZE size{0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// Has an effect only in MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes have fixed
// extents. In MM_ISOTROPIC call SetWindowExt first, since GDI adjusts the viewport extent to it to
// keep both axes equal.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &size);
    return size;
}

CSize CDC::GetWindowExt() const
{
    SIZE size{0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &size);
    return size;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt{0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt{0, 0};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // The edges are deliberately not put in order: a negative cx or cy extends the rectangle to
    // the left or upwards from the given point, which Draw3dRect uses.
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

// Turns the edges into position and size; right and bottom lie just outside the frame. lpRect must
// not be null.
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left edges stop one pixel short, so that the bottom-right
    // colour owns the two far corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    // With x = 10, y = 10, cx = 20, cy = 10 the top edge covers columns 10 to 28 of row 10, and
    // this left edge rows 10 to 18 of column 10.
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 from x + cx reaches back over the last column inside the frame: in the same
    // example from 30 to 29, which fills column 29. The bottom edge does the same with its height
    // and fills row 19. The inside of the frame is not painted.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE size{0, 0};
    // A count of -1 does not mean "up to the terminator" here, as it does for DrawText: it gives
    // an empty size, like a null string.
    if (lpszString && nCount > 0)
        ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

// ---------------------------------------------------------------------------
// CClientDC, CWindowDC, CPaintDC

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd)
{
    // A null hWnd gets the DC of the whole screen.
    if (!Attach(::GetDC(hWnd)))
        QuoTrace("Warning: CClientDC got no device context\n");
}

CClientDC::~CClientDC()
{
    // Detaching first leaves the base destructor without a handle. Otherwise ~CDC would call
    // DeleteDC on a context that came from GetDC and has to go back through ReleaseDC, with the
    // same window it was fetched for.
    HDC hDC = Detach();
    if (hDC)
        ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd)
{
    if (!Attach(::GetWindowDC(hWnd)))
        QuoTrace("Warning: CWindowDC got no device context\n");
}

CWindowDC::~CWindowDC()
{
    // Same order as in ~CClientDC: the handle must be out of the object before ~CDC runs.
    HDC hDC = Detach();
    if (hDC)
        ::ReleaseDC(m_hWnd, hDC);
}

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd), m_ps{}
{
    // BeginPaint also validates the update region, which ends the stream of WM_PAINT messages for
    // it. It fills m_ps, which must stay intact because EndPaint needs it again.
    if (!Attach(::BeginPaint(hWnd, &m_ps)))
        QuoTrace("Warning: CPaintDC got no device context\n");
}

CPaintDC::~CPaintDC()
{
    // EndPaint releases the context itself, so the detached handle only tells whether BeginPaint
    // had succeeded.
    if (Detach())
        ::EndPaint(m_hWnd, &m_ps);
}

// The CWnd forms delegate to the HWND forms. A null pWnd becomes a null handle, which for
// CClientDC and CWindowDC means the screen.
CClientDC::CClientDC(CWnd* pWnd) : CClientDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
CPaintDC::CPaintDC(CWnd* pWnd) : CPaintDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
