// PelcDib: one device-independent bitmap read from a BMP file, with the palette
// of its colour table, drawing, a copy into a device-dependent bitmap, and its
// saved block.
//
// The packed DIB (the file without its 14-byte file header) lives in movable,
// zero-initialised global memory. Every look inside it goes through the pure
// reader of pelcdib_parse.h, once when the block is taken (what the header
// says is kept beside it), and a block that reader refuses is never kept: a
// header, colour table or pixel rows that do not fit inside the bytes that were
// read make the read fail, so whatever the object holds can be handed to the
// display driver as it is. The block stays locked while the object holds it, so
// that the address GetBits answers is valid until the bitmap changes.
//
// Saved block (after PelcBuffer's own fields, which are none):
//   the path as a string record, the size N of the packed DIB (4 bytes), and
//   the N bytes of the packed DIB. A restore that cannot take N bytes fails
//   every later read of the block too, also of an owner the object is a part of.
#pragma once
#include "pelc/pelcapi.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/persist/pelcbuf.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxfile.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxtypes.h"

#include <cstddef>
#include <cstdint>

class PELC_API PelcDib : public CObject, public PelcBuffer {
    DECLARE_SERIAL(PelcDib)
public:
    // construction
    PelcDib();
    ~PelcDib() override;

    // Reads a bitmap file from pFile's current position to its end; the new
    // bitmap replaces any held before, and a read that fails leaves the object
    // empty (no bitmap, no palette). TRUE when a bitmap is held afterwards.
    // A file exception is caught (the file is aborted); any other framework
    // exception is reported and passes on to the caller, the object left empty.
    BOOL Read(CFile* pFile);
    // Opens strPath for reading and reads it; on success the path is kept.
    BOOL CreateDib(PelnString strPath);

    // attributes
    BOOL IsValid() const;
    CSize GetDibSize();
    DWORD GetWidth() const;
    DWORD GetHeight() const;
    // The first pixel row inside the packed DIB, null when empty.
    char* GetBits() const;
    CPalette* GetPalette();
    PelnString GetPathName() const;

    // operations
    // Selects rcClip as pDC's clip region (kept after the call), then draws the
    // bitmap into *pRect, or at its own size at the origin without pRect:
    // copied unscaled when the target has the bitmap's size, stretched otherwise.
    void DrawBitmap(CDC* pDC, CRect rcClip, CRect* pRect);
    // Copies the pixel rows, width x height bytes but never more than the block
    // holds after GetBits(), into pBitmap with SetBitmapBits.
    BOOL SetBitmap(CBitmap* pBitmap);

    // persistence
    BOOL SaveAll() override;
    BOOL RestoreAll() override;

protected:
    HGLOBAL m_hDib;            // the packed DIB, locked while held; null when empty
    DWORD m_dwDibSize;         // its size in bytes; 0 exactly when empty
    CPalette* m_pPalette;      // from the colour table; null without one
    PelnString m_strPathName;  // the file CreateDib read; empty otherwise

private:
    // The held block's address and what the reader found in it, set when a
    // block is taken and cleared with it; all 0 when empty.
    const unsigned char* m_pDibBytes;
    DWORD m_dwWidth;
    DWORD m_dwHeight;
    DWORD m_dwBitsOffset;      // where the pixel rows start inside the block

    // The packed DIB's first byte, null when empty.
    const unsigned char* DibBytes() const;
    // Takes hDib (allocated and locked, dwSize bytes) as the bitmap and runs
    // the check: a block the reader refuses is freed again. Then the palette.
    void TakeBlock(HGLOBAL hDib, DWORD dwSize);
    // Builds m_pPalette from the colour table of the held block, when it has one.
    void MakePalette(const unsigned char* p, std::uint32_t nColours, std::size_t nTableOffset,
                     std::uint32_t nEntrySize);
    // Frees the packed DIB and deletes the palette.
    void Empty();
};
