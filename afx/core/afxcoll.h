// The framework's named collections: arrays, lists and maps of objects,
// pointers, strings and integers, built on the templates of afxtempl.h.
#pragma once
#include "afx/core/afxtempl.h"

// arrays

class PELCAFX_API CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
public:
    CObArray();
    ~CObArray() override;
};

class PELCAFX_API CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray();
    ~CPtrArray() override;
};

class PELCAFX_API CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
public:
    CStringArray();
    ~CStringArray() override;
};

class PELCAFX_API CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray();
    ~CUIntArray() override;
};

class PELCAFX_API CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
public:
    CDWordArray();
    ~CDWordArray() override;
};

// lists

class PELCAFX_API CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10);
    ~CPtrList() override;
};

class PELCAFX_API CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10);
    ~CObList() override;
};

// maps: string keys are compared exactly (case-sensitive); a null key is the empty text.
// None of them deletes the objects it points to. The string maps also take a
// CString key as it stands, its length known: its text is the key (a CString
// with a zero byte inside is keyed by all of its bytes).

// The operations of a string map on a CString key.
#define PELCAFX_STRING_KEY_OPERATIONS(VALUE)                                                          \
    using CMap::Lookup;                                                                               \
    using CMap::SetAt;                                                                                \
    using CMap::operator[];                                                                           \
    using CMap::RemoveKey;                                                                            \
    BOOL Lookup(const CString& key, VALUE& rValue) const { return LookupProbe(CStringProbe(key), rValue); } \
    VALUE& operator[](const CString& key) { return ValueFor(CStringProbe(key)); }                     \
    void SetAt(const CString& key, VALUE newValue) { ValueFor(CStringProbe(key)) = newValue; }        \
    BOOL RemoveKey(const CString& key) { return RemoveProbe(CStringProbe(key)); }                     \
                                                                                                      \
private:                                                                                              \
    using CStringProbe = pelcafx::MapKeyProbe<CString, const CString&>;                              \
                                                                                                      \
public:

class PELCAFX_API CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10);
    ~CMapStringToOb() override;
    PELCAFX_STRING_KEY_OPERATIONS(CObject*)
};

class PELCAFX_API CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10);
    ~CMapStringToPtr() override;
    PELCAFX_STRING_KEY_OPERATIONS(void*)
};

class PELCAFX_API CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10);
    ~CMapWordToOb() override;
};

class PELCAFX_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10);
    ~CMapWordToPtr() override;
};

class PELCAFX_API CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10);
    ~CMapPtrToPtr() override;
};
