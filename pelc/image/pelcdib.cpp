// PelcDib: reading, the palette, drawing, SetBitmap and the saved block.
// The runtime class is implemented in pelc/frame/pelcinit.cpp, beside the
// library's other static registrations, so that their order is fixed.
#include "pelc/image/pelcdib.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxexcept.h"

#include "pelc/image/pelcdib_parse.h"

#include <climits>
#include <cstddef>
#include <new>
#include <vector>

namespace {

const char kSource[] = "pelcdib";

// A movable, zero-initialised global block, locked for as long as this holder
// has it; freed on destruction unless Release handed it on.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T nSize)
        : m_hMem(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize)), m_pData(nullptr)
    {
        if (m_hMem != nullptr)
            m_pData = static_cast<BYTE*>(GlobalLock(m_hMem));
    }
    ~GlobalBlock() { Free(m_hMem); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    bool Allocated() const { return m_hMem != nullptr; }
    BYTE* Data() const { return m_pData; }
    // Hands the block over, still locked.
    HGLOBAL Release()
    {
        HGLOBAL h = m_hMem;
        m_hMem = nullptr;
        m_pData = nullptr;
        return h;
    }

    // Unlocks (once, as every holder locked it once) and frees a block.
    static void Free(HGLOBAL hMem)
    {
        if (hMem == nullptr)
            return;
        GlobalUnlock(hMem);
        GlobalFree(hMem);
    }

private:
    HGLOBAL m_hMem;
    BYTE* m_pData;
};

}  // namespace

PelcDib::PelcDib()
    : m_hDib(nullptr), m_dwDibSize(0), m_pPalette(nullptr), m_pDibBytes(nullptr), m_dwWidth(0), m_dwHeight(0),
      m_dwBitsOffset(0)
{
}

PelcDib::~PelcDib()
{
    Empty();
}

void PelcDib::Empty()
{
    GlobalBlock::Free(m_hDib);
    m_hDib = nullptr;
    m_dwDibSize = 0;
    m_pDibBytes = nullptr;
    m_dwWidth = 0;
    m_dwHeight = 0;
    m_dwBitsOffset = 0;
    delete m_pPalette;
    m_pPalette = nullptr;
}

const unsigned char* PelcDib::DibBytes() const
{
    if (m_hDib == nullptr || m_dwDibSize == 0)
        return nullptr;
    return m_pDibBytes;
}

// ---- reading ----

BOOL PelcDib::Read(CFile* pFile)
{
    // The new bitmap replaces the old one, and a failure leaves nothing behind:
    // neither the old bitmap nor its palette.
    Empty();
    PELC_ASSERT(pFile != nullptr, kSource, __LINE__);
    if (pFile == nullptr)
        return FALSE;

    try {
        // The bitmap runs from the current position to the end of the file, so
        // that one stored inside a larger file reads as well as a file of its own.
        ULONGLONG nLength = pFile->GetLength();
        ULONGLONG nPosition = pFile->GetPosition();
        ULONGLONG nLeft = nLength > nPosition ? nLength - nPosition : 0;

        unsigned char fileHeader[pelcdib::FileHeaderSize];
        UINT nRead = pFile->Read(fileHeader, sizeof fileHeader);
        if (pelcdib::CheckFileHeader(fileHeader, nRead) != pelcdib::Verdict::Ok)
            return FALSE;
        if (nLeft <= pelcdib::FileHeaderSize)
            return FALSE;
        ULONGLONG nData = nLeft - pelcdib::FileHeaderSize;
        // The size is kept in a DWORD and read in one call.
        if (nData > ULONG_MAX || nData > static_cast<ULONGLONG>(static_cast<SIZE_T>(-1)))
            return FALSE;
        DWORD dwSize = static_cast<DWORD>(nData);

        GlobalBlock block(dwSize);
        if (block.Data() == nullptr)
            return FALSE;
        if (pFile->Read(block.Data(), dwSize) != dwSize)
            return FALSE;
        TakeBlock(block.Release(), dwSize);
    } catch (CException* e) {
        if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
            pFile->Abort();
            e->Delete();
            Empty();
            return FALSE;
        }
        // Only file exceptions belong here; anything else is the caller's, who
        // gets it with the object left empty.
        PELC_ASSERT(FALSE, kSource, __LINE__);
        Empty();
        throw;
    }
    return IsValid();
}

BOOL PelcDib::CreateDib(PelnString strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return FALSE;
    BOOL bRead = Read(&file);
    // Abort closes without throwing; a file Read aborted is closed already.
    file.Abort();
    if (bRead)
        m_strPathName = strPath;
    return bRead;
}

void PelcDib::TakeBlock(HGLOBAL hDib, DWORD dwSize)
{
    // The check: the palette goes, and a block the reader refuses goes too.
    // The only reading of the header for as long as the block is held.
    delete m_pPalette;
    m_pPalette = nullptr;
    m_hDib = hDib;
    m_dwDibSize = dwSize;
    // The block is held locked, so a further lock gives the address it keeps
    // for as long as it is held, and the unlock only takes back this one.
    m_pDibBytes = static_cast<const unsigned char*>(GlobalLock(m_hDib));
    GlobalUnlock(m_hDib);
    const unsigned char* p = DibBytes();
    pelcdib::DibInfo info = pelcdib::ParsePackedDib(p, m_dwDibSize);
    if (!info.IsOk()) {
        QuoTrace("WARNING: PelcDib: bitmap refused (%s)\n", pelcdib::VerdictText(info.verdict));
        Empty();
        return;
    }
    m_dwWidth = info.width;
    m_dwHeight = info.height;
    // Inside the block, whose size is a DWORD.
    m_dwBitsOffset = static_cast<DWORD>(info.bitsOffset);
    MakePalette(p, info.colourCount, info.colourTableOffset, info.entrySize);
}

void PelcDib::MakePalette(const unsigned char* p, std::uint32_t nColours, std::size_t nTableOffset,
                          std::uint32_t nEntrySize)
{
    if (p == nullptr || nColours == 0)
        return;

    // A LOGPALETTE of nColours entries (at most 65535, the reader's limit), read
    // from the table the reader found inside the block.
    std::vector<BYTE> storage;
    try {
        storage.resize(offsetof(LOGPALETTE, palPalEntry) + nColours * sizeof(PALETTEENTRY));
    } catch (const std::bad_alloc&) {
        return;  // no palette; the bitmap stays
    }
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(storage.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(nColours);
    for (std::uint32_t i = 0; i < nColours; ++i) {
        const unsigned char* entry = p + nTableOffset + static_cast<std::size_t>(i) * nEntrySize;
        pLog->palPalEntry[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
    }
    CPalette* pPalette = new (std::nothrow) CPalette;
    if (pPalette == nullptr)
        return;
    if (!pPalette->CreatePalette(pLog)) {
        delete pPalette;
        return;
    }
    m_pPalette = pPalette;
}

// ---- attributes ----

BOOL PelcDib::IsValid() const
{
    return m_hDib != nullptr && m_dwDibSize != 0;
}

CSize PelcDib::GetDibSize()
{
    return CSize(static_cast<int>(GetWidth()), static_cast<int>(GetHeight()));
}

DWORD PelcDib::GetWidth() const
{
    return m_dwWidth;
}

DWORD PelcDib::GetHeight() const
{
    return m_dwHeight;
}

char* PelcDib::GetBits() const
{
    const unsigned char* p = DibBytes();
    if (p == nullptr)
        return nullptr;
    // The block is the object's own and writable; the reader only looked.
    return reinterpret_cast<char*>(const_cast<unsigned char*>(p)) + m_dwBitsOffset;
}

CPalette* PelcDib::GetPalette()
{
    return m_pPalette;
}

PelnString PelcDib::GetPathName() const
{
    return m_strPathName;
}

// ---- operations ----

void PelcDib::DrawBitmap(CDC* pDC, CRect rcClip, CRect* pRect)
{
    PELC_ASSERT(pDC != nullptr, kSource, __LINE__);
    if (pDC == nullptr)
        return;

    // The device context copies the region, so it keeps the clip after this
    // object goes.
    CRgn rgnClip;
    BOOL bRegion = rgnClip.CreateRectRgnIndirect(&rcClip);
    PELC_ASSERT(bRegion, kSource, __LINE__);
    if (bRegion)
        pDC->SelectClipRgn(&rgnClip);

    const unsigned char* p = DibBytes();
    if (p == nullptr)
        return;
    // Both are below 0x80000000: the reader refuses larger ones.
    int nWidth = static_cast<int>(m_dwWidth);
    int nHeight = static_cast<int>(m_dwHeight);
    CRect rcTarget = pRect != nullptr ? *pRect : CRect(0, 0, nWidth, nHeight);

    CPalette* pOldPalette = m_pPalette != nullptr ? pDC->SelectPalette(m_pPalette, TRUE) : nullptr;
    pDC->SetStretchBltMode(COLORONCOLOR);
    // The reader accepted the header, colour table and rows inside the block,
    // so the display driver reads nothing outside it.
    const BITMAPINFO* pInfo = reinterpret_cast<const BITMAPINFO*>(p);
    const void* pBits = p + m_dwBitsOffset;
    if (rcTarget.Width() == nWidth && rcTarget.Height() == nHeight) {
        pDC->SetDIBitsToDevice(rcTarget.left, rcTarget.top, m_dwWidth, m_dwHeight, 0, 0, 0, m_dwHeight, pBits,
                               pInfo, DIB_RGB_COLORS);
    } else {
        pDC->StretchDIBits(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), 0, 0, nWidth, nHeight,
                           pBits, pInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, TRUE);
}

BOOL PelcDib::SetBitmap(CBitmap* pBitmap)
{
    const unsigned char* p = DibBytes();
    if (p == nullptr)
        return FALSE;
    PELC_ASSERT(pBitmap != nullptr, kSource, __LINE__);
    if (pBitmap == nullptr)
        return FALSE;
    ULONGLONG nCount = static_cast<ULONGLONG>(m_dwWidth) * m_dwHeight;
    ULONGLONG nHeld = m_dwDibSize - m_dwBitsOffset;
    if (nCount > nHeld)
        nCount = nHeld;
    return pBitmap->SetBitmapBits(static_cast<DWORD>(nCount), p + m_dwBitsOffset) != 0;
}

// ---- persistence ----

BOOL PelcDib::SaveAll()
{
    PelcBuffer::SaveAll();
    Save(m_strPathName);
    BOOL bResult = Save(&m_dwDibSize, sizeof m_dwDibSize);
    if (m_dwDibSize == 0)
        return bResult;
    PELC_ASSERT(m_hDib != nullptr, kSource, __LINE__);
    const unsigned char* p = m_hDib != nullptr ? static_cast<const unsigned char*>(GlobalLock(m_hDib)) : nullptr;
    PELC_ASSERT(m_hDib == nullptr || p != nullptr, kSource, __LINE__);
    if (p == nullptr)
        return FALSE;
    // A block cannot hold more than an int's worth of bytes.
    if (m_dwDibSize > INT_MAX)
        bResult = FALSE;
    else
        bResult = Save(p, static_cast<int>(m_dwDibSize));
    GlobalUnlock(m_hDib);
    return bResult;
}

BOOL PelcDib::RestoreAll()
{
    // Restoring replaces what the object holds; a full object is a caller's
    // mistake, and its bitmap is let go rather than leaked.
    PELC_ASSERT(m_hDib == nullptr && m_dwDibSize == 0, kSource, __LINE__);
    Empty();

    BOOL bResult = PelcBuffer::RestoreAll();
    bResult = Restore(&m_strPathName) && bResult;
    DWORD dwSize = 0;
    bResult = Restore(&dwSize, sizeof dwSize) && bResult;
    if (bResult && dwSize != 0) {
        // A size larger than the bytes left cannot be restored: fail before
        // allocating anything. The data bytes are not read, so every later
        // read of the block must fail as well (an owner would read on from
        // inside the bitmap otherwise).
        if (static_cast<ULONGLONG>(dwSize) > static_cast<ULONGLONG>(m_nSizeLeft > 0 ? m_nSizeLeft : 0)) {
            FailLaterReads();
            bResult = FALSE;
        } else {
            GlobalBlock block(dwSize);
            PELC_ASSERT(!block.Allocated() || block.Data() != nullptr, kSource, __LINE__);
            if (block.Data() == nullptr) {
                FailLaterReads();
                bResult = FALSE;
            } else {
                bResult = Restore(block.Data(), static_cast<int>(dwSize));
                // A block only partly restored is discarded with the holder.
                if (bResult)
                    TakeBlock(block.Release(), dwSize);
            }
        }
    }
    if (!IsValid() && !m_strPathName.IsEmpty())
        CreateDib(m_strPathName);
    return bResult;
}
