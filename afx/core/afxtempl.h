// Collection templates: CArray (a growable array), CList (a doubly linked list)
// and CMap (a hash table of key/value associations), with POSITION iteration.
//
// A broken precondition (an index outside the array, a null position) is traced
// as a warning; an access that must hand back an element then throws
// std::out_of_range, and an operation that returns nothing does nothing.
#pragma once
#include "afx/core/afxdiag.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxstr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// An opaque place in a list or a map, handed out and taken back by the container.
#ifndef PELCAFX_POSITION_DEFINED
#define PELCAFX_POSITION_DEFINED
struct __POSITION {};
typedef __POSITION* POSITION;
#endif
#define BEFORE_START_POSITION ((POSITION)-1)

namespace pelcafx {

// Traces the warning for an element access outside the container and throws.
[[noreturn]] inline void ThrowOutOfRange(const char* where, INT_PTR index, INT_PTR size)
{
    QuoTrace("WARNING: %s: index %lld outside 0..%lld\n", where, static_cast<long long>(index), static_cast<long long>(size) - 1);
    throw std::out_of_range(where);
}

[[noreturn]] inline void ThrowBadPosition(const char* where)
{
    QuoTrace("WARNING: %s: null position\n", where);
    throw std::out_of_range(where);
}

// Spreads the bits of an integer key over the whole word, so that keys that
// differ only in their high bits (or are multiples of a power of two) do not
// all land in the same bucket.
inline UINT MixHash(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return static_cast<UINT>(value);
}

inline UINT RotateLeft(UINT value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Four bytes of a text as one word, read byte-wise (memcpy), so that no
// alignment is needed.
inline UINT LoadWord(const char* p)
{
    UINT word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The hash of length bytes: mixed four bytes at a time, then the remaining
// ones, then avalanched so that the low bits that pick a bucket depend on every byte.
inline UINT HashBytes(const char* data, size_t length)
{
    UINT hash = 0x9747b28cu ^ static_cast<UINT>(length);
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        UINT word = LoadWord(data + i) * 0xcc9e2d51u;
        word = RotateLeft(word, 15) * 0x1b873593u;
        hash = RotateLeft(hash ^ word, 13) * 5 + 0xe6546b64u;
    }
    UINT tail = 0;
    for (size_t k = 0; i + k < length; ++k)
        tail |= static_cast<UINT>(static_cast<unsigned char>(data[i + k])) << (8 * k);
    if (tail) {
        tail *= 0xcc9e2d51u;
        hash ^= RotateLeft(tail, 15) * 0x1b873593u;
    }
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    hash ^= hash >> 16;
    return hash;
}

// Whether two byte ranges of the same length hold the same bytes.
inline bool SameBytes(const char* a, const char* b, size_t length)
{
    size_t i = 0;
    for (; i + 4 <= length; i += 4)
        if (LoadWord(a + i) != LoadWord(b + i))
            return false;
    for (; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The hash of a zero-terminated text; a null text is the empty text.
inline UINT HashText(const char* text) { return text ? HashBytes(text, std::strlen(text)) : HashBytes("", 0); }

}  // namespace pelcafx

// The hash value of a map key: integers, enumerations and pointers here;
// texts below. Other key types need a specialisation of their own.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<Key>)
        return pelcafx::MixHash(reinterpret_cast<std::uintptr_t>(key));
    else if constexpr (std::is_enum_v<Key>)
        return pelcafx::MixHash(static_cast<std::uint64_t>(key));
    else {
        static_assert(std::is_integral_v<Key>, "HashKey needs a specialisation for this key type");
        return pelcafx::MixHash(static_cast<std::uint64_t>(key));
    }
}

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    return pelcafx::HashText(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return pelcafx::HashText(key.GetString());
}
template <>
inline UINT HashKey<CString>(CString key)
{
    return pelcafx::HashText(key.GetString());
}

// Whether a stored key equals the key of a call.
template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

namespace pelcafx {

// A key of a CMap call with its hash, worked out once per call. Keys in
// general go through HashKey and CompareElements; texts (below) also carry
// their length, so that a stored key is compared only when the lengths agree.
template <class KEY, class ARG_KEY>
struct MapKeyProbe {
    explicit MapKeyProbe(const ARG_KEY& key) : m_key(key), m_hash(HashKey<ARG_KEY>(key)) {}
    UINT Hash() const { return m_hash; }
    bool Matches(const KEY& stored) const { return CompareElements(&stored, &m_key) != FALSE; }
    KEY Key() const { return KEY(m_key); }

    const ARG_KEY& m_key;
    UINT m_hash;
};

// Text keys stored as CString, with their length: a null text is the empty text.
struct TextKeyProbe {
    explicit TextKeyProbe(LPCSTR text) : TextKeyProbe(text ? text : "", text ? std::strlen(text) : 0) {}
    TextKeyProbe(const char* text, size_t length) : m_text(text), m_length(length), m_hash(HashBytes(text, length)) {}
    UINT Hash() const { return m_hash; }
    bool Matches(const CString& stored) const
    {
        return static_cast<size_t>(stored.GetLength()) == m_length && SameBytes(stored.GetString(), m_text, m_length);
    }
    CString Key() const { return CString(m_text, static_cast<int>(m_length)); }

    const char* m_text;
    size_t m_length;
    UINT m_hash;
};
template <>
struct MapKeyProbe<CString, LPCSTR> : TextKeyProbe {
    explicit MapKeyProbe(LPCSTR key) : TextKeyProbe(key) {}
};
template <>
struct MapKeyProbe<CString, const CString&> : TextKeyProbe {
    explicit MapKeyProbe(const CString& key)
        : TextKeyProbe(key.GetString(), static_cast<size_t>(key.GetLength()))
    {
    }
};

}  // namespace pelcafx

// ---------------------------------------------------------------------------
// CArray: elements in one contiguous block. nGrowBy is the least number of
// elements added when the block fills up (the block at least doubles anyway,
// so that appending stays linear).

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(!std::is_same_v<TYPE, bool>, "CArray<bool> would have no contiguous storage");

public:
    // construction
    CArray() = default;
    ~CArray() override = default;

    // attributes
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // A negative size is refused with a warning.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize < 0) {
            QuoTrace("WARNING: CArray::SetSize: negative size %lld\n", static_cast<long long>(nNewSize));
            return;
        }
        Reserve(nNewSize);
        m_data.resize(static_cast<size_t>(nNewSize));
    }

    // element access
    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex, "CArray::GetAt")]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex, "CArray::GetAt")]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex, "CArray::SetAt")] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex, "CArray::ElementAt")]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex, "CArray::ElementAt")]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_data[Checked(nIndex, "CArray::operator[]")]; }
    TYPE& operator[](INT_PTR nIndex) { return m_data[Checked(nIndex, "CArray::operator[]")]; }
    // Null while the array is empty.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // growing
    // Stores at nIndex, growing the array (with default elements) to reach it.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0) {
            QuoTrace("WARNING: CArray::SetAtGrow: negative index %lld\n", static_cast<long long>(nIndex));
            return;
        }
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[static_cast<size_t>(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        TYPE copy(newElement);  // newElement may be an element of this array
        Reserve(GetSize() + 1);
        m_data.push_back(std::move(copy));
        return GetSize() - 1;
    }
    // Appends a copy of src and answers the index of its first element.
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOldSize = GetSize();
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            Reserve(nOldSize + src.GetSize());
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // operations that move elements
    // Inserts nCount copies of newElement before nIndex; an index past the end
    // grows the array to it first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0) {
            QuoTrace("WARNING: CArray::InsertAt: negative index %lld or count %lld\n", static_cast<long long>(nIndex),
                     static_cast<long long>(nCount));
            return;
        }
        TYPE copy(newElement);
        if (nIndex > GetSize())
            SetSize(nIndex);
        Reserve(GetSize() + nCount);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0) {
            QuoTrace("WARNING: CArray::InsertAt: no array or negative index %lld\n", static_cast<long long>(nStartIndex));
            return;
        }
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        Reserve(GetSize() + static_cast<INT_PTR>(copy.size()));
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    // Removes nCount elements from nIndex; a range that leaves the array is
    // refused with a warning.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex) {
            QuoTrace("WARNING: CArray::RemoveAt: %lld elements from %lld outside 0..%lld\n", static_cast<long long>(nCount),
                     static_cast<long long>(nIndex), static_cast<long long>(GetSize()) - 1);
            return;
        }
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

private:
    size_t Checked(INT_PTR nIndex, const char* where) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            pelcafx::ThrowOutOfRange(where, nIndex, GetSize());
        return static_cast<size_t>(nIndex);
    }
    void Reserve(INT_PTR nNeeded)
    {
        size_t needed = static_cast<size_t>(nNeeded);
        if (needed <= m_data.capacity())
            return;
        size_t grow = m_nGrowBy > 0 ? static_cast<size_t>(m_nGrowBy) : 4;
        size_t capacity = m_data.capacity();
        m_data.reserve(std::max(needed, capacity + std::max(grow, capacity)));
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};

// ---------------------------------------------------------------------------
// CList: a doubly linked list; a POSITION is a node.

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // construction
    // Nodes are allocated one at a time; the block size is taken for the
    // usual constructor shape only.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    // attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    TYPE& GetHead() { return Node(m_pNodeHead, "CList::GetHead")->data; }
    const TYPE& GetHead() const { return Node(m_pNodeHead, "CList::GetHead")->data; }
    TYPE& GetTail() { return Node(m_pNodeTail, "CList::GetTail")->data; }
    const TYPE& GetTail() const { return Node(m_pNodeTail, "CList::GetTail")->data; }

    // adding and removing at the ends
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPos(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPos(m_pNodeTail), newElement); }
    void AddTail(const CList* pNewList)
    {
        if (pNewList && pNewList != this)
            for (CNode* p = pNewList->m_pNodeHead; p; p = p->pNext)
                AddTail(p->data);
    }
    // Take the first or last element out and answer it.
    TYPE RemoveHead()
    {
        CNode* p = Node(m_pNodeHead, "CList::RemoveHead");
        TYPE value(std::move(p->data));
        Unlink(p);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* p = Node(m_pNodeTail, "CList::RemoveTail");
        TYPE value(std::move(p->data));
        Unlink(p);
        return value;
    }
    void RemoveAll()
    {
        while (m_pNodeHead)
            Unlink(m_pNodeHead);
    }

    // iteration: null after the last (or before the first) element
    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(FromPos(rPosition), "CList::GetNext");
        rPosition = ToPos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(FromPos(rPosition), "CList::GetNext");
        rPosition = ToPos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(FromPos(rPosition), "CList::GetPrev");
        rPosition = ToPos(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(FromPos(rPosition), "CList::GetPrev");
        rPosition = ToPos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(FromPos(position), "CList::GetAt")->data; }
    const TYPE& GetAt(POSITION position) const { return Node(FromPos(position), "CList::GetAt")->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(FromPos(pos), "CList::SetAt")->data = newElement; }

    // A null position is refused with a warning.
    void RemoveAt(POSITION position)
    {
        if (!position) {
            QuoTrace("WARNING: CList::RemoveAt: null position\n");
            return;
        }
        Unlink(FromPos(position));
    }
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        CNode* pNext = position ? FromPos(position) : m_pNodeHead;
        CNode* pPrev = pNext ? pNext->pPrev : m_pNodeTail;
        return ToPos(Link(pPrev, pNext, newElement));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pPrev = position ? FromPos(position) : m_pNodeTail;
        CNode* pNext = pPrev ? pPrev->pNext : m_pNodeHead;
        return ToPos(Link(pPrev, pNext, newElement));
    }

    // searching: null when absent
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* p = startAfter ? FromPos(startAfter)->pNext : m_pNodeHead;
        for (; p; p = p->pNext)
            if (p->data == searchValue)
                return ToPos(p);
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return ToPos(p);
    }

private:
    static POSITION ToPos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* FromPos(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    static CNode* Node(CNode* p, const char* where)
    {
        if (!p)
            pelcafx::ThrowBadPosition(where);
        return p;
    }
    CNode* Link(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* p = new CNode{pNext, pPrev, TYPE(newElement)};
        (pPrev ? pPrev->pNext : m_pNodeHead) = p;
        (pNext ? pNext->pPrev : m_pNodeTail) = p;
        ++m_nCount;
        return p;
    }
    void Unlink(CNode* p)
    {
        (p->pPrev ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
        (p->pNext ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
        --m_nCount;
        delete p;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

// ---------------------------------------------------------------------------
// CMap: a hash table of associations. Each bucket is a singly linked chain;
// associations are carved out of blocks of nBlockSize and a removed one goes
// to a free list for reuse, so a map that shrinks and grows again allocates
// nothing new. Iteration walks the buckets in order and each chain from its head.

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;  // the full hash of key, kept for iteration, lookups and growth
        KEY key;
        VALUE value;
    };

public:
    // construction
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CMap() override
    {
        RemoveAll();
        delete[] m_pHashTable;
    }

    // attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    INT_PTR GetBlockSize() const { return m_nBlockSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const { return LookupProbe(Probe(key), rValue); }

    // operations
    // The value stored under key, made (value-initialised) when key is new.
    VALUE& operator[](ARG_KEY key) { return ValueFor(Probe(key)); }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { ValueFor(Probe(key)) = newValue; }
    BOOL RemoveKey(ARG_KEY key) { return RemoveProbe(Probe(key)); }
    // Removes every association and gives the blocks back; the table keeps its size.
    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT n = 0; n < m_nHashTableSize; ++n) {
                for (CAssoc* p = m_pHashTable[n]; p;) {
                    CAssoc* pNext = p->pNext;
                    p->~CAssoc();
                    p = pNext;
                }
                m_pHashTable[n] = nullptr;
            }
        }
        m_nCount = 0;
        m_pFreeList = nullptr;
        while (m_pBlocks) {
            CBlock* pNext = m_pBlocks->pNext;
            ::operator delete(m_pBlocks);
            m_pBlocks = pNext;
        }
    }

    // iteration
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // Gives the association at rNextPosition and moves it on; null after the last one.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssoc = AssocAt(rNextPosition);
        if (!pAssoc)
            pelcafx::ThrowBadPosition("CMap::GetNextAssoc");
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        rNextPosition = ToPos(Following(pAssoc));
    }

    // Sizes the table to nHashSize buckets (a prime suits the hash best). The
    // associations already stored are moved into the new table.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (nHashSize == 0)
            nHashSize = 17;
        if (!bAllocNow && m_nCount == 0) {
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
            m_nHashTableSize = nHashSize;
            return;
        }
        Rehash(nHashSize);
    }

protected:
    static POSITION ToPos(CAssoc* p) { return reinterpret_cast<POSITION>(p); }

    using Probe = pelcafx::MapKeyProbe<KEY, ARG_KEY>;

    // The operations on a key already hashed: a probe has Hash(), Matches(stored
    // key) and Key() (the key to store). Derived maps reach them with other key types.
    template <class P>
    const CAssoc* Find(const P& probe) const
    {
        if (!m_pHashTable)
            return nullptr;
        UINT nHash = probe.Hash();
        for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p; p = p->pNext)
            if (p->nHashValue == nHash && probe.Matches(p->key))
                return p;
        return nullptr;
    }
    template <class P>
    CAssoc* Find(const P& probe)
    {
        return const_cast<CAssoc*>(static_cast<const CMap*>(this)->Find(probe));
    }
    template <class P>
    BOOL LookupProbe(const P& probe, VALUE& rValue) const
    {
        const CAssoc* pAssoc = Find(probe);
        if (!pAssoc)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    template <class P>
    VALUE& ValueFor(const P& probe)
    {
        if (CAssoc* pAssoc = Find(probe))
            return pAssoc->value;
        GrowIfCrowded();
        if (!m_pHashTable)
            InitHashTable(m_nHashTableSize);
        CAssoc* pAssoc = NewAssoc(probe);
        CAssoc*& rBucket = m_pHashTable[probe.Hash() % m_nHashTableSize];
        pAssoc->pNext = rBucket;
        rBucket = pAssoc;
        return pAssoc->value;
    }
    template <class P>
    BOOL RemoveProbe(const P& probe)
    {
        if (!m_pHashTable)
            return FALSE;
        for (CAssoc** ppLink = &m_pHashTable[probe.Hash() % m_nHashTableSize]; *ppLink; ppLink = &(*ppLink)->pNext) {
            CAssoc* pAssoc = *ppLink;
            if (pAssoc->nHashValue == probe.Hash() && probe.Matches(pAssoc->key)) {
                *ppLink = pAssoc->pNext;
                FreeAssoc(pAssoc);
                return TRUE;
            }
        }
        return FALSE;
    }

    CAssoc* AssocAt(POSITION pos) const
    {
        if (pos == BEFORE_START_POSITION)
            return FirstInBucketFrom(0);
        return reinterpret_cast<CAssoc*>(pos);
    }
    CAssoc* FirstInBucketFrom(UINT nBucket) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (UINT n = nBucket; n < m_nHashTableSize; ++n)
            if (m_pHashTable[n])
                return m_pHashTable[n];
        return nullptr;
    }
    CAssoc* Following(const CAssoc* pAssoc) const
    {
        return pAssoc->pNext ? pAssoc->pNext : FirstInBucketFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
    }

    // A block of nBlockSize association slots, chained to the block made before it.
    struct CBlock {
        CBlock* pNext;
    };
    // A free slot of a block: the storage of one association, linked to the next free one.
    struct CFree {
        CFree* pNext;
    };
    static_assert(sizeof(CFree) <= sizeof(CAssoc));

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CFree* m_pFreeList = nullptr;
    CBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;

private:
    // The associations of a block start at the first suitably aligned offset after its header.
    static constexpr size_t kBlockHeader = (sizeof(CBlock) + alignof(CAssoc) - 1) / alignof(CAssoc) * alignof(CAssoc);
    static_assert(alignof(CAssoc) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    // Chains average more than two associations: grow so that lookups stay
    // short with many keys. The new table has about four buckets for every
    // two associations, so growth happens only at each doubling of the count.
    void GrowIfCrowded()
    {
        if (m_pHashTable && static_cast<UINT_PTR>(m_nCount) >= 2 * static_cast<UINT_PTR>(m_nHashTableSize))
            Rehash(NextTableSize(static_cast<UINT_PTR>(m_nCount) * 2));
    }
    static UINT NextTableSize(UINT_PTR nAtLeast)
    {
        static const UINT kPrimes[] = {17,      37,      79,       163,      331,      673,       1361,
                                       2729,    5471,    10949,    21911,    43853,    87719,     175447,
                                       350899,  701819,  1403641,  2807303,  5614657,  11229331,  22458671,
                                       44917381, 89834777, 179669557, 359339171, 718678369, 1437356741};
        for (UINT prime : kPrimes)
            if (prime >= nAtLeast)
                return prime;
        return kPrimes[sizeof(kPrimes) / sizeof(kPrimes[0]) - 1];
    }
    void Rehash(UINT nNewSize)
    {
        CAssoc** pNewTable = new CAssoc*[nNewSize]();
        if (m_pHashTable) {
            for (UINT n = 0; n < m_nHashTableSize; ++n) {
                for (CAssoc* p = m_pHashTable[n]; p;) {
                    CAssoc* pNext = p->pNext;
                    CAssoc*& rBucket = pNewTable[p->nHashValue % nNewSize];
                    p->pNext = rBucket;
                    rBucket = p;
                    p = pNext;
                }
            }
            delete[] m_pHashTable;
        }
        m_pHashTable = pNewTable;
        m_nHashTableSize = nNewSize;
    }

    template <class P>
    CAssoc* NewAssoc(const P& probe)
    {
        if (!m_pFreeList) {
            size_t n = static_cast<size_t>(m_nBlockSize);
            void* pMemory = ::operator new(kBlockHeader + n * sizeof(CAssoc));
            CBlock* pBlock = static_cast<CBlock*>(pMemory);
            pBlock->pNext = m_pBlocks;
            m_pBlocks = pBlock;
            // Thread the raw slots onto the free list, the first slot first.
            unsigned char* pSlots = static_cast<unsigned char*>(pMemory) + kBlockHeader;
            for (size_t i = n; i-- > 0;) {
                CFree* pFree = reinterpret_cast<CFree*>(pSlots + i * sizeof(CAssoc));
                pFree->pNext = m_pFreeList;
                m_pFreeList = pFree;
            }
        }
        CFree* pFree = m_pFreeList;
        CFree* pNextFree = pFree->pNext;
        CAssoc* pAssoc = ::new (static_cast<void*>(pFree)) CAssoc{nullptr, probe.Hash(), probe.Key(), VALUE()};
        m_pFreeList = pNextFree;
        ++m_nCount;
        return pAssoc;
    }
    void FreeAssoc(CAssoc* pAssoc)
    {
        pAssoc->~CAssoc();
        CFree* pFree = ::new (static_cast<void*>(pAssoc)) CFree{m_pFreeList};
        m_pFreeList = pFree;
        --m_nCount;
    }

};
