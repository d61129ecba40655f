// PelcBuffer: blocks, field transfer, dry runs and lending.
#include "pelc/persist/pelcbuf.h"

#include "pelc/persist/pelcbuf_parse.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

// Moves fields between an object and one flat block through a cursor, the mark and the bytes left,
// in the order a subclass's SaveAll or RestoreAll asks for them. DoSaveAll on an owned block runs
// SaveAll twice: once with a null mark to measure, then again to write. SaveInto and RestoreFrom
// lend a part the rest of its owner's block, run the same calls and hand the moved mark back. The
// bytes left double as the error state: once negative, they stay so until a rewind.
const char kSource[] = "pelcbuf";

// Turns an outcome of the bounded transfer into the assertions it calls for.
void ReportTransfer(pelcbuf::Transfer t)
{
    // NoRoom raises no assertion: a dry run gives it for each non-empty field, and otherwise
    // callers see it as negative bytes left.
    PELC_ASSERT(t != pelcbuf::Transfer::NullSizeLeft, kSource, __LINE__);
    PELC_ASSERT(t != pelcbuf::Transfer::NegativeLength, kSource, __LINE__);
    PELC_ASSERT(t != pelcbuf::Transfer::NullData, kSource, __LINE__);
}

}  // namespace

PelcBuffer::PelcBuffer(int nSize)
    : m_pBuf(nullptr), m_nSize(0), m_bLent(FALSE), m_pMark(nullptr), m_nSizeLeft(0)
{
    Alloc(nSize);
}

PelcBuffer::~PelcBuffer()
{
    Free();
}

void PelcBuffer::Alloc(int nSize)
{
    if (nSize > m_nSize) {
        Free();
        if (nSize > 0) {
            m_pBuf = new (std::nothrow) BYTE[static_cast<size_t>(nSize)];
            // A block that could not be had leaves the object without one.
            m_nSize = m_pBuf != nullptr ? nSize : 0;
        } else {
            m_nSize = nSize;
        }
    }
    Rewind();
}

void PelcBuffer::Free()
{
    if (!m_bLent) {
        PELC_ASSERT(!(m_nSize > 0 && m_pBuf == nullptr), kSource, __LINE__);
        delete[] m_pBuf;
    }
    m_pBuf = nullptr;
    m_nSize = 0;
    m_bLent = FALSE;
    Rewind();
}

void PelcBuffer::Rewind()
{
    m_pMark = m_pBuf;
    m_nSizeLeft = m_nSize;
}

void PelcBuffer::SetBuf(const void* p, int n)
{
    if (n <= 0) {
        Free();
        return;
    }
    PELC_ASSERT(p != nullptr, kSource, __LINE__);
    // The copy is made before the old block goes, so that p may point into it.
    BYTE* pNew = p != nullptr ? new (std::nothrow) BYTE[static_cast<size_t>(n)] : nullptr;
    if (pNew != nullptr)
        std::memcpy(pNew, p, static_cast<size_t>(n));
    Free();
    if (pNew != nullptr) {
        m_pBuf = pNew;
        m_nSize = n;
    }
    Rewind();
}

int PelcBuffer::GetSizeUsed() const
{
    // Widened because the difference can pass INT_MAX: a size of 100 with INT_MIN left would give
    // 2147483748, which is capped.
    long long used = static_cast<long long>(m_nSize) - m_nSizeLeft;
    return used > INT_MAX ? INT_MAX : static_cast<int>(used);
}

void* PelcBuffer::Save(void* pMark, int* pSizeLeft, const void* pSrc, int n)
{
    unsigned char* mark = static_cast<unsigned char*>(pMark);
    ReportTransfer(pelcbuf::SaveField(&mark, pSizeLeft, pSrc, n));
    return mark;
}

const void* PelcBuffer::Restore(const void* pMark, int* pSizeLeft, void* pDst, int n)
{
    const unsigned char* mark = static_cast<const unsigned char*>(pMark);
    ReportTransfer(pelcbuf::RestoreField(&mark, pSizeLeft, pDst, n));
    return mark;
}

BOOL PelcBuffer::Save(const void* p, int n)
{
    m_pMark = static_cast<BYTE*>(Save(m_pMark, &m_nSizeLeft, p, n));
    return m_nSizeLeft >= 0;
}

BOOL PelcBuffer::Restore(void* p, int n)
{
    // The mark points into this object's block; reading leaves it writable.
    m_pMark = static_cast<BYTE*>(const_cast<void*>(Restore(m_pMark, &m_nSizeLeft, p, n)));
    return m_nSizeLeft >= 0;
}

BOOL PelcBuffer::Save(const PelnString& s)
{
    unsigned char* mark = m_pMark;
    ReportTransfer(pelcbuf::WriteStringRecord(&mark, &m_nSizeLeft, s, s.GetByteLength()));
    m_pMark = mark;
    return m_nSizeLeft >= 0;
}

BOOL PelcBuffer::Restore(PelnString* ps)
{
    PELC_ASSERT(ps != nullptr, kSource, __LINE__);
    const unsigned char* mark = m_pMark;
    pelcbuf::StringView text{nullptr, 0};
    // Read even when ps is null, so that the mark still passes the record and later fields are
    // read from their places.
    pelcbuf::StringRead r = pelcbuf::ReadStringRecord(&mark, &m_nSizeLeft, &text);
    m_pMark = const_cast<BYTE*>(mark);
    // A Counted record carries an empty view, so *ps becomes empty; after Short or BadLength it
    // keeps its text.
    if ((r == pelcbuf::StringRead::Read || r == pelcbuf::StringRead::Counted) && ps != nullptr) {
        char* dst = ps->GetBuffer(text.length);
        if (text.length > 0)
            std::memcpy(dst, text.text, static_cast<size_t>(text.length));
        ps->ReleaseBuffer(text.length);
    }
    return m_nSizeLeft >= 0;
}

BOOL PelcBuffer::SaveAll()
{
    return TRUE;
}

BOOL PelcBuffer::RestoreAll()
{
    return TRUE;
}

void PelcBuffer::FailLaterReads()
{
    if (m_nSizeLeft >= 0)
        m_nSizeLeft = -1;
}

int PelcBuffer::SizeRequired()
{
    // With no mark and no room, each Save only subtracts its length. A 4-byte field and the string
    // "ab" (4 + 2 + 1) take the count to -11, so the result is 11.
    m_pMark = nullptr;
    m_nSizeLeft = 0;
    // The result is ignored because Save returns FALSE from the first counted byte on. A SaveAll
    // that stops at the first FALSE would therefore be measured too small.
    SaveAll();
    // A SaveAll that moved the mark wrote by another way than Save.
    PELC_ASSERT(m_pMark == nullptr, kSource, __LINE__);
    int left = m_nSizeLeft;
    Rewind();
    // The subtraction saturates at INT_MIN, so this value means too large to count; negating it
    // would also overflow.
    if (left == INT_MIN)
        return -1;  // more than an int-sized block can hold
    return left < 0 ? -left : 0;
}

BOOL PelcBuffer::DoSaveAll()
{
    Rewind();
    if (!m_bLent) {
        int nRequired = SizeRequired();
        if (nRequired < 0) {
            Free();
            return FALSE;
        }
        // The block may stay larger than needed after an earlier, bigger save; GetSizeUsed, not
        // GetSize, then tells how much was written.
        Alloc(nRequired);
        if (nRequired > 0 && m_pBuf == nullptr)
            return FALSE;
    }
    return SaveAll();
}

BOOL PelcBuffer::DoRestoreAll()
{
    Rewind();
    return RestoreAll();
}

BOOL PelcBuffer::SaveInto(PelcBuffer* pOther)
{
    // Lending an object its own mark would free the block the mark is in.
    PELC_ASSERT(pOther != nullptr && pOther != this, kSource, __LINE__);
    if (pOther == nullptr || pOther == this)
        return FALSE;
    // Also works inside the owner's dry run: a null mark with -12 left is lent as it is, an
    // 11-byte part counts on to -23, and MoveMark accepts the null mark.
    LendBuf(pOther->GetBufLeft(), pOther->GetSizeLeft());
    BOOL bResult = DoSaveAll();
    // Must come before UnLendBuf, which clears the mark. It runs on failure too, so a part that
    // did not fit leaves the owner's bytes left negative and its later fields fail as well.
    pOther->MoveMark(GetBufLeft(), GetSizeLeft());
    UnLendBuf();
    return bResult;
}

BOOL PelcBuffer::RestoreFrom(PelcBuffer* pOther)
{
    PELC_ASSERT(pOther != nullptr && pOther != this, kSource, __LINE__);
    if (pOther == nullptr || pOther == this)
        return FALSE;
    LendBuf(pOther->GetBufLeft(), pOther->GetSizeLeft());
    BOOL bResult = DoRestoreAll();
    pOther->MoveMark(GetBufLeft(), GetSizeLeft());
    // A part that could not be restored may have stopped anywhere inside its
    // bytes: the owner must not read on from there.
    if (!bResult)
        pOther->FailLaterReads();
    UnLendBuf();
    return bResult;
}

BOOL PelcBuffer::RestoreFrom(void* p, int n)
{
    // No memory means no bytes, whatever the count says.
    LendBuf(p, p != nullptr ? n : 0);
    BOOL bResult = DoRestoreAll();
    UnLendBuf();
    return bResult;
}

void PelcBuffer::LendBuf(void* p, int n)
{
    // Releases this object's own block first. The lent flag is set only after this call, since
    // Free would reset it and, with the flag already set, would not delete the owned block.
    Free();
    m_pBuf = static_cast<BYTE*>(p);
    m_nSize = n;
    Rewind();
    m_bLent = TRUE;
}

void PelcBuffer::UnLendBuf()
{
    Free();
}

void PelcBuffer::MoveMark(void* p, int n)
{
    pelcbuf::MarkCheck check = pelcbuf::CheckMark(m_pBuf, m_nSize, static_cast<unsigned char*>(p), n);
    PELC_ASSERT(check != pelcbuf::MarkCheck::NoBlock, kSource, __LINE__);
    PELC_ASSERT(check != pelcbuf::MarkCheck::Outside, kSource, __LINE__);
    PELC_ASSERT(check != pelcbuf::MarkCheck::TooLong, kSource, __LINE__);
    if (check != pelcbuf::MarkCheck::Inside) {
        // The mark stays where it was and nothing more goes in or out.
        if (m_nSizeLeft >= 0)
            m_nSizeLeft = -1;
        return;
    }
    m_pMark = static_cast<BYTE*>(p);
    m_nSizeLeft = n;
}
