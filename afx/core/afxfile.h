// CFile: a binary file on disk over the Win32 file functions, and CFileStatus.
// Failures throw CFileException (Open reports them instead); Abort and the
// destructor never throw.
#pragma once
#include "afx/core/afxexcept.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxtime.h"

struct PELCAFX_API CFileStatus {
    CTime m_ctime;             // creation
    CTime m_mtime;             // last write
    CTime m_atime;             // last access
    ULONGLONG m_size = 0;      // bytes
    BYTE m_attribute = 0;      // the low byte of the Win32 attributes (FILE_ATTRIBUTE_READONLY, ...)
    char m_szFullName[MAX_PATH] = {};  // the absolute path
};

class PELCAFX_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,    // meaningful to text files only; a CFile is binary
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    // The value of m_hFile while no file is open.
    static const HANDLE hFileNull;

    // construction
    CFile();
    // Wraps a handle opened elsewhere; the object does not close it on destruction.
    explicit CFile(HANDLE hFile);
    // Opens the file or throws the CFileException that Open would report.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    // Opens the file; on failure answers FALSE and, when pError is given, fills it
    // with the cause, the Win32 error and the file name. A file still open in this
    // object is closed first.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // attributes
    virtual CString GetFilePath() const;   // the absolute path, empty when none is known
    virtual CString GetFileName() const;   // the last component of the path
    virtual void SetFilePath(LPCSTR lpszNewName);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    operator HANDLE() const { return m_hFile; }

    // operations
    virtual UINT Read(void* lpBuf, UINT nCount);              // bytes read; fewer at the end of the file
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);         // the new position
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual void SetLength(ULONGLONG dwNewLen);                // leaves the position at the new end
    // Locks bytes [dwPos, dwPos + dwCount) against other handles, or lets them go.
    virtual void LockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();

    static void Remove(LPCSTR lpszFileName);
    static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);

    HANDLE m_hFile;

protected:
    // Throws invalidFile (with a trace warning) when no file is open.
    void CheckOpen(LPCSTR lpszOperation) const;

    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};
