// CFile over CreateFileA, ReadFile, WriteFile and SetFilePointerEx.
#include "afx/core/afxfile.h"
#include "afx/core/afxdiag.h"

#include <cstring>

// Wraps one Win32 file handle together with its full path and turns failed calls into
// CFileException. Open() translates its flags for CreateFileA and takes over the handle and name
// only on success; it reports failure by FALSE and pError, while the opening constructor throws.
// Reading, writing, seeking and locking pass through CheckOpen() first and ThrowLastError() on
// failure, which must directly follow the failed call. Close() and Abort() both return the object
// to its closed state, ready for another Open(), but only Close() reports an error.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Pairs one sharing mode of the open flags with the dwShareMode value that CreateFileA takes.
struct ShareMode {
    UINT flag;
    DWORD dwShareMode;
};

// The sharing flags and what they leave to other openers. The compatibility
// mode has no Win32 counterpart and is exclusive, as on NT.
constexpr ShareMode kShareModes[] = {
    {CFile::shareCompat, 0},
    {CFile::shareExclusive, 0},
    {CFile::shareDenyWrite, FILE_SHARE_READ},
    {CFile::shareDenyRead, FILE_SHARE_WRITE},
    {CFile::shareDenyNone, FILE_SHARE_READ | FILE_SHARE_WRITE},
};

// The two low bits are read as one number, not as separate flags; Open() refuses the value 3.
constexpr UINT kAccessMask = 0x0003;
// Bits 4 to 6 also form one number. They allow eight values, 0x00 to 0x70, and Open() refuses
// those that kShareModes does not list.
constexpr UINT kShareMask = 0x0070;

// The absolute form of a path; the path itself when the system cannot make one.
CString FullPath(LPCSTR lpszFileName)
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(lpszFileName, sizeof full, full, nullptr);
    // On success n is the length without the zero; for a buffer too small it is the size needed.
    // So n >= 260 means that `full` holds no usable path.
    if (n == 0 || n >= sizeof full)
        return CString(lpszFileName);
    return CString(full, static_cast<int>(n));
}

CTime FromFileTime(const FILETIME& ft) { return CTime(ft); }

void FillStatus(CFileStatus& rStatus, DWORD dwAttributes, const FILETIME& ftCreation, const FILETIME& ftAccess,
                const FILETIME& ftWrite, DWORD nSizeHigh, DWORD nSizeLow)
{
    rStatus.m_ctime = FromFileTime(ftCreation);
    rStatus.m_atime = FromFileTime(ftAccess);
    rStatus.m_mtime = FromFileTime(ftWrite);
    // The high half is widened before the shift, because a 32-bit value cannot be shifted by 32.
    // High 1 and low 5 give 4294967301.
    rStatus.m_size = (static_cast<ULONGLONG>(nSizeHigh) << 32) | nSizeLow;
    // Only the low eight attribute bits fit the byte: the directory bit 0x10 stays, the compressed
    // bit 0x800 is dropped.
    rStatus.m_attribute = static_cast<BYTE>(dwAttributes & 0xFF);
}

void CopyName(char (&dest)[MAX_PATH], const CString& src)
{
    // A name that FullPath() could not expand may be longer than the array; it is cut to 259 bytes
    // and the zero.
    size_t n = static_cast<size_t>(src.GetLength());
    if (n >= MAX_PATH)
        n = MAX_PATH - 1;
    std::memcpy(dest, src.GetString(), n);
    dest[n] = '\0';
}

// Throws the file exception for the calling thread's last Win32 error, which
// a failed call has set; a call that failed without setting one still throws.
[[noreturn]] void ThrowLastError(LPCSTR lpszFileName)
{
    // Read before any other call, which could replace the thread's error value.
    LONG lOsError = static_cast<LONG>(GetLastError());
    // ERROR_SUCCESS would map to the cause `none`, so the failure is thrown as a generic one with
    // an unknown code.
    if (lOsError == ERROR_SUCCESS)
        AfxThrowFileException(CFileException::genericException, -1, lpszFileName);
    AfxThrowFileException(CFileException::OsErrorToException(lOsError), lOsError, lpszFileName);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The destructor leaves a handle passed in here open, since m_bCloseOnDelete is FALSE. Close() and
// Abort() do close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    // This object only carries the details out of Open(). What is thrown is a new heap exception,
    // because handlers call Delete() on it.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // A failure to close goes unreported here; a caller that must know about it calls Close()
    // first.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // This comes before the arguments are checked, so a failed Open() leaves the object closed
    // even if it held an open file.
    if (m_hFile != hFileNull) {
        QuoTrace("WARNING: CFile::Open: %s is still open; closing it first\n", m_strFileName.GetString());
        Abort();
    }
    // The failure paths below return through this lambda. It fills pError when there is one and
    // leaves the members alone.
    auto fail = [&](int cause, LONG lOsError, const CString& name) {
        if (pError) {
            pError->m_cause = cause;
            pError->m_lOsError = lOsError;
            pError->m_strFileName = name;
        }
        return FALSE;
    };
    if (!lpszFileName || !*lpszFileName)
        return fail(CFileException::badPath, ERROR_INVALID_NAME, CString());

    CString fullName = FullPath(lpszFileName);
    DWORD dwAccess = 0;
    switch (nOpenFlags & kAccessMask) {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default:
        QuoTrace("WARNING: CFile::Open: access mode 3 is not a mode (%s)\n", fullName.GetString());
        return fail(CFileException::genericException, ERROR_INVALID_PARAMETER, fullName);
    }
    const ShareMode* share = nullptr;
    for (const ShareMode& mode : kShareModes)
        if (mode.flag == (nOpenFlags & kShareMask))
            share = &mode;
    if (!share) {
        QuoTrace("WARNING: CFile::Open: sharing flags 0x%02X are not a mode (%s)\n", nOpenFlags & kShareMask,
                 fullName.GetString());
        return fail(CFileException::genericException, ERROR_INVALID_PARAMETER, fullName);
    }
    // Child processes can inherit the handle unless modeNoInherit is given; the null descriptor
    // asks for default security.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    // Without modeCreate the file must already exist, and modeNoTruncate has no effect. With
    // modeCreate an existing file is emptied, unless modeNoTruncate keeps its contents.
    DWORD dwDisposition = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwDisposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE hFile = CreateFileA(lpszFileName, dwAccess, share->dwShareMode, &sa, dwDisposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        // The code is saved first, then used for both the cause and the exception's m_lOsError.
        LONG lOsError = static_cast<LONG>(GetLastError());
        return fail(CFileException::OsErrorToException(lOsError), lOsError, fullName);
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = fullName;
    return TRUE;
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const
{
    // GetFullPathName knows where the last component starts, double-byte names included.
    if (m_strFileName.IsEmpty())
        return CString();
    char full[MAX_PATH];
    LPSTR filePart = nullptr;
    DWORD n = GetFullPathNameA(m_strFileName, sizeof full, full, &filePart);
    // filePart points into `full` and is null when the path ends in a separator; the whole stored
    // path is returned then. C:\data\a.txt gives a.txt.
    if (n == 0 || n >= sizeof full || !filePart)
        return m_strFileName;
    return CString(filePart);
}

// Changes only the stored name, which messages and GetStatus() use; the open handle and the file
// on disk stay as they are.
void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName ? FullPath(lpszNewName) : CString(); }

// lpszOperation is the calling method's name, for the trace line. The exception thrown names no
// file.
void CFile::CheckOpen(LPCSTR lpszOperation) const
{
    if (m_hFile == hFileNull) {
        QuoTrace("WARNING: CFile::%s: no file is open\n", lpszOperation);
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE);
    }
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen("GetPosition");
    // A move of zero bytes from the current position changes nothing and reports where the pointer
    // stands.
    LARGE_INTEGER zero = {};
    LARGE_INTEGER pos;
    if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen("GetLength");
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

// Answers FALSE rather than throwing, both for a closed object and for a failed query, and leaves
// rStatus untouched then.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    if (m_hFile == hFileNull)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    FillStatus(rStatus, info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime,
               info.nFileSizeHigh, info.nFileSizeLow);
    CopyName(rStatus.m_szFullName, m_strFileName);
    return TRUE;
}

// Asks by name without opening the file, so it also answers for directories.
BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus)
{
    if (!lpszFileName || !*lpszFileName)
        return FALSE;
    // GetFileAttributesEx takes the name literally, so wildcards match no file.
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(lpszFileName, sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(full, GetFileExInfoStandard, &data))
        return FALSE;
    FillStatus(rStatus, data.dwFileAttributes, data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime,
               data.nFileSizeHigh, data.nFileSizeLow);
    // n does not count the zero, so n + 1 bytes are copied; the check above keeps that within
    // MAX_PATH.
    std::memcpy(rStatus.m_szFullName, full, n + 1);
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckOpen("Read");
    // A count of 0 is accepted even with a null buffer, but only on an open file, as CheckOpen()
    // has already run.
    if (nCount == 0)
        return 0;
    if (!lpBuf) {
        QuoTrace("WARNING: CFile::Read: no buffer for %u bytes\n", nCount);
        AfxThrowFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
    }
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr))
        ThrowLastError(m_strFileName);
    // May be less than nCount near the end of the file and is 0 at the end; neither is an error.
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckOpen("Write");
    if (nCount == 0)
        return;
    if (!lpBuf) {
        QuoTrace("WARNING: CFile::Write: no buffer for %u bytes\n", nCount);
        AfxThrowFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
    }
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        ThrowLastError(m_strFileName);
    // A short write without an error means the medium is full.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

// Returns the new position from the start of the file. A target beyond the end is allowed and does
// not lengthen the file by itself; one before the start fails with ERROR_NEGATIVE_SEEK, which
// becomes badSeek.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen("Seek");
    if (nFrom != begin && nFrom != current && nFrom != end) {
        QuoTrace("WARNING: CFile::Seek: %u is not a seek origin\n", nFrom);
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    }
    // begin, current and end are FILE_BEGIN, FILE_CURRENT and FILE_END.
    LARGE_INTEGER off;
    off.QuadPart = lOff;
    LARGE_INTEGER pos;
    if (!SetFilePointerEx(m_hFile, off, &pos, nFrom))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    CheckOpen("SetLength");
    // A larger value would turn negative in the cast to Seek()'s signed offset.
    if (dwNewLen > static_cast<ULONGLONG>(MAXLONGLONG))
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    // SetEndOfFile cuts or extends the file at the current position, so the move comes first. The
    // position stays at the new end afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError(m_strFileName);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    CheckOpen("LockRange");
    // Offset and count each go in as a low and a high half: position 0x100000002 is passed as 2
    // and 1.
    if (!LockFile(m_hFile, static_cast<DWORD>(dwPos), static_cast<DWORD>(dwPos >> 32), static_cast<DWORD>(dwCount),
                  static_cast<DWORD>(dwCount >> 32)))
        ThrowLastError(m_strFileName);
}

// The range has to be the same as one locked before; part of a locked range cannot be released.
void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    CheckOpen("UnlockRange");
    if (!UnlockFile(m_hFile, static_cast<DWORD>(dwPos), static_cast<DWORD>(dwPos >> 32), static_cast<DWORD>(dwCount),
                    static_cast<DWORD>(dwCount >> 32)))
        ThrowLastError(m_strFileName);
}

void CFile::Flush()
{
    // A closed object has nothing to flush, so this returns quietly instead of going through
    // CheckOpen().
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

// Closing an object that is already closed does nothing.
void CFile::Close()
{
    BOOL bFailed = FALSE;
    DWORD dwError = ERROR_SUCCESS;
    if (m_hFile != hFileNull && !CloseHandle(m_hFile)) {
        bFailed = TRUE;
        dwError = GetLastError();
    }
    // The name is copied for the exception, and the members are reset before the throw, so the
    // object counts as closed even on failure and the destructor does not close the handle again.
    CString name = m_strFileName;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (bFailed) {
        // ThrowLastError() reads the thread's error value, which the steps since the failed call
        // may have changed.
        SetLastError(dwError);
        ThrowLastError(name);
    }
}

// Closes like Close() but drops any error, which lets Open() use it to discard the previous file.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CFile::Remove(LPCSTR lpszFileName)
{
    // A null name becomes an empty one, which the system rejects, so it ends in an exception too.
    if (!DeleteFileA(lpszFileName ? lpszFileName : ""))
        ThrowLastError(lpszFileName);
}

// The exception names the old path even when the new one is the cause: an existing target gives
// ERROR_ALREADY_EXISTS, reported as accessDenied on lpszOldName.
void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName ? lpszOldName : "", lpszNewName ? lpszNewName : ""))
        ThrowLastError(lpszOldName);
}
