// Runtime classes, constructors and destructors of the named collections.
#include "afx/core/afxcoll.h"
#include "afx/core/afxobj.h"

// Gives each named collection a run-time class record and the out-of-line bodies of its
// constructor and destructor, while the storage work stays in the templates. Static initialisers
// hand the records to AfxClassInit as the module loads. Each record names CObject as its base, so
// the class chain skips the CArray, CList or CMap instantiation, and its null factory means the
// class cannot be created by name.
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CDWordArray, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

CObArray::CObArray() = default;
CObArray::~CObArray() = default;
CPtrArray::CPtrArray() = default;
CPtrArray::~CPtrArray() = default;
CStringArray::CStringArray() = default;
CStringArray::~CStringArray() = default;
CUIntArray::CUIntArray() = default;
CUIntArray::~CUIntArray() = default;
CDWordArray::CDWordArray() = default;
CDWordArray::~CDWordArray() = default;

// The bare name CList is the one inherited from the base, so it means this class's own
// instantiation and needs no template arguments.
CPtrList::CPtrList(INT_PTR nBlockSize) : CList(nBlockSize) {}
CPtrList::~CPtrList() = default;
CObList::CObList(INT_PTR nBlockSize) : CList(nBlockSize) {}
CObList::~CObList() = default;

CMapStringToOb::CMapStringToOb(INT_PTR nBlockSize) : CMap(nBlockSize) {}
CMapStringToOb::~CMapStringToOb() = default;
CMapStringToPtr::CMapStringToPtr(INT_PTR nBlockSize) : CMap(nBlockSize) {}
CMapStringToPtr::~CMapStringToPtr() = default;
CMapWordToOb::CMapWordToOb(INT_PTR nBlockSize) : CMap(nBlockSize) {}
CMapWordToOb::~CMapWordToOb() = default;
CMapWordToPtr::CMapWordToPtr(INT_PTR nBlockSize) : CMap(nBlockSize) {}
CMapWordToPtr::~CMapWordToPtr() = default;
CMapPtrToPtr::CMapPtrToPtr(INT_PTR nBlockSize) : CMap(nBlockSize) {}
CMapPtrToPtr::~CMapPtrToPtr() = default;
