// OLE start-up for the framework and the OLE exception.
#include "afx/ole/afxole.h"
#include "afx/core/afxdiag.h"

#include <cstdio>

// Starts and ends OLE for a thread and carries failed status codes as exceptions:
// AfxThrowOleException wraps a code in a heap object, and a catcher gets it back through Process
// or as text through GetErrorMessage.
BOOL AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, the answer when OLE was already initialised on the thread, passes as success and
    // still needs its own AfxOleTerm.
    if (FAILED(hr)) {
        QuoTrace("WARNING: OleInitialize failed (0x%08lX)\n", static_cast<unsigned long>(hr));
        return FALSE;
    }
    return TRUE;
}

void AfxOleTerm() { ::OleUninitialize(); }

IMPLEMENT_DYNAMIC(COleException, CException)

COleException::COleException(SCODE sc) : m_sc(sc) {}

COleException::~COleException() = default;

SCODE COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               static_cast<DWORD>(m_sc), 0, lpszError, nMaxError, nullptr);
    // Zero means that no text was found or that it did not fit; snprintf then cuts the fallback to
    // nMaxError.
    if (n == 0)
        std::snprintf(lpszError, nMaxError, "OLE error 0x%08lX", static_cast<unsigned long>(m_sc));
    return TRUE;
}

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
