// CMemFile.
#include "afx/core/afxmemfile.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxexcept.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Implements a file over one block of memory, described by a buffer pointer, its capacity, the
// file size and a position. Write and SetLength go through GrowFile, which obtains capacity before
// any byte or size changes; Read and Seek never allocate. The file size stays within the capacity,
// but the position may lie beyond both. m_bAutoDelete records who owns the block and decides
// whether Close and the destructor free it.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

// Delegating first sets m_lpBuffer to null, which Attach tests before it stores the new buffer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // In a destructor the virtual call reaches CMemFile::Free, not a derived override, so a class
    // with its own allocator must call Close in its own destructor.
    if (m_bAutoDelete && m_lpBuffer)
        Free(m_lpBuffer);
}

// Forgets the buffer without freeing it; the caller has already freed it or saved the pointer.
// m_nGrowBytes and m_bAutoDelete keep their values.
void CMemFile::Reset()
{
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer) {
        QuoTrace("WARNING: CMemFile::Attach: the file still holds a buffer; letting it go first\n");
        Close();
    }
    if (!lpBuffer && nBufferSize != 0) {
        QuoTrace("WARNING: CMemFile::Attach: no buffer for %u bytes\n", nBufferSize);
        nBufferSize = 0;
    }
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // With 64 bytes lent, the file size is 64 when nGrowBytes is 0, and 0 when it is 16, although
    // the capacity is 64 both times.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

// The size is cleared too, so a caller that needs it must call GetLength first.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    Reset();
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCSTR lpszFileName, UINT, CFileException* pError)
{
    QuoTrace("WARNING: CMemFile::Open: a memory file has no path (%s)\n", lpszFileName ? lpszFileName : "");
    if (pError) {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = ERROR_NOT_SUPPORTED;
        pError->m_strFileName = lpszFileName ? lpszFileName : "";
    }
    return FALSE;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    rStatus.m_size = m_nFileSize;
    return TRUE;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowFileException(CFileException::diskFull, -1);
    // Whole steps of nGrowBytes, unless rounding up would pass the largest size.
    SIZE_T nNewBufferSize = dwNewLen;
    // With steps of 1024, a length of 1500 leaves a remainder of 476, so 548 is added and the
    // buffer becomes 2048 bytes.
    SIZE_T nRemainder = dwNewLen % m_nGrowBytes;
    if (nRemainder != 0 && dwNewLen <= SIZE_MAX - (m_nGrowBytes - nRemainder))
        nNewBufferSize = dwNewLen + (m_nGrowBytes - nRemainder);
    BYTE* lpNew = m_lpBuffer ? Realloc(m_lpBuffer, nNewBufferSize) : Alloc(nNewBufferSize);
    // A failed realloc leaves the old block valid, and the members still describe it, so the file
    // stays usable after the throw.
    if (!lpNew)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Also guards the subtraction below, which would wrap for a position past the end.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf) {
        QuoTrace("WARNING: CMemFile::Read: no buffer for %u bytes\n", nCount);
        AfxThrowFileException(CFileException::genericException, ERROR_INVALID_PARAMETER);
    }
    SIZE_T nAvailable = m_nFileSize - m_nPosition;
    SIZE_T nRead = nCount < nAvailable ? nCount : nAvailable;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf) {
        QuoTrace("WARNING: CMemFile::Write: no buffer for %u bytes\n", nCount);
        AfxThrowFileException(CFileException::genericException, ERROR_INVALID_PARAMETER);
    }
    // Compares by subtraction because the sum itself could wrap round to a small number.
    if (nCount > SIZE_MAX - m_nPosition) {
        // The end of the write lies beyond what memory can address.
        if (m_nGrowBytes == 0)
            AfxThrowFileException(CFileException::diskFull, -1);
        AfxThrowMemoryException();
    }
    SIZE_T nEnd = m_nPosition + nCount;
    // Must come before any use of m_lpBuffer, since growing may move the block.
    GrowFile(nEnd);
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    // With size 10 and position 15, writing 3 bytes zeroes bytes 10 to 14, fills 15 to 17 and
    // makes the size 18.
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (nEnd > m_nFileSize)
        m_nFileSize = nEnd;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = 0;
    if (nFrom == current)
        base = static_cast<LONGLONG>(m_nPosition);
    else if (nFrom == end)
        base = static_cast<LONGLONG>(m_nFileSize);
    else if (nFrom != begin) {
        QuoTrace("WARNING: CMemFile::Seek: %u is not a seek origin\n", nFrom);
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER);
    }
    LONGLONG newPos;
    if (__builtin_add_overflow(base, lOff, &newPos) || newPos < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
    // Matters where SIZE_T is 32 bits wide and the cast below would cut the position short.
    if (static_cast<ULONGLONG>(newPos) > SIZE_MAX)
        AfxThrowFileException(CFileException::badSeek, ERROR_SEEK);
    m_nPosition = static_cast<SIZE_T>(newPos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX) {
        if (m_nGrowBytes == 0)
            AfxThrowFileException(CFileException::diskFull, -1);
        AfxThrowMemoryException();
    }
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    GrowFile(nNewLen);
    // Bytes past the old end may be uninitialised or left from before a shrink, so they are
    // cleared. Shrinking keeps the capacity.
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    m_nFileSize = nNewLen;
    if (m_nPosition > nNewLen)
        m_nPosition = nNewLen;
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    if (m_bAutoDelete && m_lpBuffer)
        Free(m_lpBuffer);
    // Clearing the pointer keeps a second Close or the destructor from freeing the block again.
    Reset();
    m_bAutoDelete = TRUE;
}

void CMemFile::Abort() { Close(); }
