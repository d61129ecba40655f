// PelcDynamicBitmap: a bitmap strip that grows by appending pictures side by side or below.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxtypes.h"

// The strip is the bitmap the object holds; an object without one is an empty
// strip of size (0, 0). Every append builds a new strip of the grown size,
// copies the old strip to its origin and the new picture to its place, and
// replaces the old strip with it.
//
// Where the picture goes: side by side at (w0, 0), the strip growing by the
// picture's width and keeping its height (the picture's height when the
// strip was empty); one below the other at (0, h0), growing by the picture's
// height and keeping its width. So a picture taller (side by side) or wider
// (below) than a non-empty strip is cut to it: nothing is ever written
// outside the strip. The part of the new band that the picture does not cover
// (a picture lower or narrower than the strip) is black.
//
// The format of the strip: the first append takes the format of the picture's
// device context, except that a context holding a monochrome bitmap gives a
// strip in the screen's format; later appends keep the strip's format, so a
// monochrome picture appended to a colour strip does not drop its colours.
class PELC_API PelcDynamicBitmap : public CBitmap {
public:
    PelcDynamicBitmap();
    ~PelcDynamicBitmap() override;

    // (0, 0) when bmp holds no bitmap, else its width and height.
    static CSize GetSize(const CBitmap& bmp);
    CSize GetSize() const { return GetSize(*this); }

    // Appends the picture of the given size found at the origin of pDC. A
    // negative extent counts as 0; a picture that adds nothing (a zero width
    // side by side, a zero height below, or an empty strip that would stay
    // empty) leaves the strip alone and answers TRUE. FALSE, with the strip
    // unchanged, for a null pDC (asserted) and when the grown strip cannot be
    // made (no memory, a size beyond what GDI takes).
    BOOL AppendDCPict(CDC* pDC, const CSize& size, BOOL bHorizontal);
    // Appends pBitmap side by side, *pSize of it when pSize is given, else all
    // of it (nothing when it holds no bitmap). A null pBitmap is asserted and
    // answers FALSE.
    BOOL AppendBitmap(CBitmap* pBitmap, CSize* pSize);
    // Appends a cell of *pSize (32 x 32 when pSize is null) filled with
    // crBackground, with hIcon drawn at its top-left corner at the standard
    // icon size (not scaled to the cell, cut to it).
    BOOL AppendIcon(HICON hIcon, CSize* pSize, COLORREF crBackground);
};
