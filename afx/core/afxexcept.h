// Framework exceptions: the base class, the memory exception and the file exception.
// They are thrown as pointers and caught as `catch (CException* e) { ...; e->Delete(); }`,
// across module boundaries (every module shares one C++ runtime).
#pragma once
#include "afx/core/afxobj.h"
#include "afx/core/afxstr.h"

class PELCAFX_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // construction
    // bAutoDelete FALSE is for objects that live elsewhere (a static or a stack
    // object): Delete() then leaves them alone.
    explicit CException(BOOL bAutoDelete = TRUE);
    ~CException() override;

    // operations
    // Frees a heap exception after it has been handled; a no-op for the others.
    void Delete();

    // overridables
    // Copies a description into lpszError (at most nMaxError bytes with the zero,
    // cut short if needed); FALSE with an empty text when there is none. The help
    // context, when asked for, is 0.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;

    BOOL m_bAutoDelete;
};

class PELCAFX_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE);
    ~CMemoryException() override;
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class PELCAFX_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    // construction
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
    ~CFileException() override;

    // operations
    // The cause that a Win32 error code (GetLastError) stands for; genericException
    // for a code with no cause of its own, none for ERROR_SUCCESS.
    static int OsErrorToException(LONG lOsError);
    // Throws a file exception for a Win32 error code; nothing for ERROR_SUCCESS.
    static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);

    // Gives the text of the cause and the file name, followed by the system's
    // own text for m_lOsError when there is one.
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    LONG m_lOsError;        // the Win32 error code, -1 when none is known
    CString m_strFileName;  // the file the failed operation was on, empty when none
};

// Throws the framework's one memory exception: a static object that Delete() does not free.
[[noreturn]] PELCAFX_API void AfxThrowMemoryException();
[[noreturn]] PELCAFX_API void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
