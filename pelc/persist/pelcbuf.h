// PelcBuffer: the persistence base class. An object writes its fields as one
// flat block of bytes (SaveAll) and reads them back in the same order
// (RestoreAll). The block is sized by a dry run of the save, and can belong to
// someone else for the length of one call (lending), which lets a part save
// itself straight into the middle of its owner's block.
//
// Block format: the fields in the order SaveAll saves them, byte for byte as
// they lie in memory on a 32-bit little-endian machine, with nothing added.
// A PelnString takes L = byte length + 1 (4 bytes), its bytes and a zero byte.
#pragma once
#include "pelc/pelcapi.h"
#include "pelc/frame/sibling/pelnstr.h"

class PELC_API PelcBuffer {
public:
    // An unsigned 32-bit marker that subclasses may put in their blocks;
    // nothing in the library writes or checks it.
    static constexpr UINT32 BUFFER_HEADER = 0x90ABCDEFu;

    // construction and memory
    explicit PelcBuffer(int nSize = 0);
    virtual ~PelcBuffer();
    PelcBuffer(const PelcBuffer&) = delete;
    PelcBuffer& operator=(const PelcBuffer&) = delete;

    // Grow-only: a larger size frees the block and allocates one of nSize
    // bytes; the same or a smaller size keeps it. Then rewinds.
    void Alloc(int nSize);
    // Frees an owned block, forgets a lent one; then rewinds.
    void Free();
    // The mark back to the start of the block, the whole block left.
    void Rewind();
    // A block of its own holding a copy of the n bytes at p; n <= 0 gives none.
    void SetBuf(const void* p, int n);

    int GetSize() const { return m_nSize; }
    // The bytes written or read since the last rewind.
    int GetSizeUsed() const;
    const void* GetBuf() const { return m_pBuf; }

    // field transfer: *pSizeLeft -= n; the copy happens, and the mark moves on,
    // only when the room left is still 0 or more and the mark is not null
    static void* Save(void* pMark, int* pSizeLeft, const void* pSrc, int n);
    static const void* Restore(const void* pMark, int* pSizeLeft, void* pDst, int n);
    static void* Add(void* p, int n) { return static_cast<BYTE*>(p) + n; }
    static const void* Add(const void* p, int n) { return static_cast<const BYTE*>(p) + n; }

    // TRUE while the room left is 0 or more: once a field did not fit, every
    // later call fails too, until the next rewind.
    BOOL Save(const void* p, int n);
    BOOL Restore(void* p, int n);
    BOOL Save(const PelnString& s);
    // The text ends at the first zero byte of the record; a record whose length
    // is negative or larger than the bytes left fails and leaves *ps alone.
    BOOL Restore(PelnString* ps);

    // whole-object operations
    // The exact number of bytes SaveAll writes, found without writing.
    int SizeRequired();
    BOOL DoSaveAll();
    BOOL DoRestoreAll();
    // Saves or restores this object at pOther's mark, moving that mark on;
    // this object holds no block afterwards. A restore that fails fails every
    // later read of pOther too, as a failed field would.
    BOOL SaveInto(PelcBuffer* pOther);
    BOOL RestoreFrom(PelcBuffer* pOther);
    // Restores from the n bytes at p, which are read in place and left unchanged.
    BOOL RestoreFrom(void* p, int n);

protected:
    // overridables: the base versions save and restore nothing
    virtual BOOL SaveAll();
    virtual BOOL RestoreAll();
    // Makes this and every later call fail until the next rewind, for a
    // subclass that cannot take what the block holds.
    void FailLaterReads();

    BYTE* m_pBuf;      // the block, owned unless lent; null when there is none
    int m_nSize;       // its size in bytes
    BOOL m_bLent;      // the block belongs to someone else and is never freed here
    BYTE* m_pMark;     // the next byte to write or read; null during a dry run
    int m_nSizeLeft;   // bytes left after the mark; negative once a field did not fit

private:
    void LendBuf(void* p, int n);
    void UnLendBuf();
    void MoveMark(void* p, int n);
    void* GetBufLeft() const { return m_pMark; }
    int GetSizeLeft() const { return m_nSizeLeft; }
};
