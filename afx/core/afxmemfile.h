// CMemFile: a file held in memory, growing in steps of nGrowBytes, or a fixed
// buffer lent by the caller when nGrowBytes is 0.
#pragma once
#include "afx/core/afxfile.h"

class PELCAFX_API CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // construction
    // An empty file whose buffer the file allocates and frees itself.
    explicit CMemFile(UINT nGrowBytes = 1024);
    // A file over a buffer the caller owns; see Attach.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Lends a buffer to the file; the file never frees it. With nGrowBytes 0 the
    // file is the whole buffer, fixed in size: its bytes can be read and
    // overwritten, and a write past its end throws CFileException::diskFull. With
    // nGrowBytes above 0 the file starts empty and grows by reallocating the
    // buffer, which must then come from malloc; the caller takes it back, maybe
    // moved, with Detach and frees it with free. A buffer the file still holds is
    // let go first.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives the buffer (and its ownership) to the caller and leaves the file
    // empty; what the file allocates after that is its own again.
    BYTE* Detach();

    // A memory file has no path: Open answers FALSE (genericException).
    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // attributes
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    // Only m_size is known; the times are 0 and the name is empty.
    BOOL GetStatus(CFileStatus& rStatus) const override;

    // operations
    UINT Read(void* lpBuf, UINT nCount) override;
    // Writing past the end grows the file; a gap left by a seek past the end reads as zeros.
    void Write(const void* lpBuf, UINT nCount) override;
    // The position may go past the end; before the beginning throws badSeek.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    // Frees the file's own buffer and leaves the file empty.
    void Close() override;
    void Abort() override;

protected:
    // overridables: the buffer's memory (the C run time's heap by default)
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes the buffer hold at least dwNewLen bytes, or throws.
    virtual void GrowFile(SIZE_T dwNewLen);

    UINT m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;  // whether the file frees m_lpBuffer

private:
    void Reset();
};
