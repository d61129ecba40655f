// OLE start-up for the framework and the OLE exception.
#pragma once
#include "afx/core/afxexcept.h"

#include <ole2.h>

// Initialises OLE on the calling thread (OleInitialize: a single-threaded
// apartment with the clipboard and drag and drop). TRUE when OLE is ready on
// the thread afterwards, also when it already was. Each successful call is
// balanced by AfxOleTerm on the same thread.
PELCAFX_API BOOL AfxOleInit();
PELCAFX_API void AfxOleTerm();

// An OLE call failed with the status code m_sc.
class PELCAFX_API COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = E_FAIL);
    ~COleException() override;

    // The status code a framework exception stands for: m_sc of an OLE
    // exception, E_OUTOFMEMORY for a memory exception, E_UNEXPECTED otherwise.
    static SCODE Process(const CException* pAnyException);

    // The system's text for m_sc, or "OLE error 0x%08lX" when it has none.
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    SCODE m_sc;
};

// Throws a new OLE exception (deleted by the catcher's Delete()).
[[noreturn]] PELCAFX_API void AfxThrowOleException(SCODE sc);
