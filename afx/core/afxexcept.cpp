// CException, CMemoryException, CFileException and the throwing helpers.
#include "afx/core/afxexcept.h"

#include <cstring>
#include <iterator>

// Turns failures into exceptions thrown as pointers, and exceptions into text for a caller's
// buffer. A Win32 error code is mapped to a cause through one table, the cause indexes a second
// table of sentences, and the system's own message for the code is added behind it. File
// exceptions are made on the heap and freed by Delete(); the memory exception is one static object
// that Delete() leaves alone.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// Copies text into a caller's buffer of nMax bytes, cut short to fit with its zero.
void CopyMessage(LPSTR lpszError, UINT nMaxError, const char* text)
{
    // A size of 0 has no room even for the zero, and nMaxError - 1 below would wrap round.
    if (!lpszError || nMaxError == 0)
        return;
    size_t n = std::strlen(text);
    // The last byte is kept for the zero: a text of 20 bytes in a buffer of 8 is cut to 7.
    if (n >= nMaxError)
        n = nMaxError - 1;
    std::memcpy(lpszError, text, n);
    lpszError[n] = '\0';
}

// One row of the table below. Several codes may share a cause, but the search stops at the first
// row that matches a code.
struct OsErrorCause {
    LONG lOsError;
    int cause;
};

// Win32 error codes and the file exception cause each one stands for.
constexpr OsErrorCause kOsErrorCauses[] = {
    {ERROR_SUCCESS, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_INVALID_ACCESS, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_SECTOR_NOT_FOUND, CFileException::hardIO},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_IO_DEVICE, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_NOT_LOCKED, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
};

// The text of each cause, in the order of the cause enumeration.
constexpr const char* kCauseTexts[] = {
    "No error occurred.",
    "An unspecified error occurred while accessing %s.",
    "%s was not found.",
    "%s contains an invalid path.",
    "%s could not be opened because there are too many open files.",
    "Access to %s was denied.",
    "An invalid file handle was associated with %s.",
    "%s could not be removed because it is the current directory.",
    "%s could not be created because the directory is full.",
    "Seek failed on %s.",
    "A hardware I/O error was reported while accessing %s.",
    "A sharing violation occurred while accessing %s.",
    "A locking violation occurred while locking %s.",
    "Disk full while accessing %s.",
    "An attempt was made to access %s past its end.",
};
// Stops the build when a cause is added without its text. It relies on endOfFile staying the last
// enumerator: 14 + 1 = 15 texts.
static_assert(std::size(kCauseTexts) == CFileException::endOfFile + 1, "one text per cause");

// The framework's memory exception: there may be no memory left to make one when it is needed.
CMemoryException g_memoryException(FALSE);

}  // namespace

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() = default;

// A heap exception no longer exists after this call, so a handler must not touch it again.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // The buffer gets an empty text, so a caller that ignores the FALSE still reads a terminated
    // string.
    CopyMessage(lpszError, nMaxError, "");
    return FALSE;
}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete) {}

CMemoryException::~CMemoryException() = default;

// Needs only a literal and the caller's buffer, so the text can be had without allocating when
// memory has run out.
BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CopyMessage(lpszError, nMaxError, "Out of memory.");
    return TRUE;
}

// The base keeps its default bAutoDelete of TRUE, so Delete() is for heap objects only. One on the
// stack, as in CFile's opening constructor, must simply go out of scope.
CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName ? lpszFileName : "")
{
}

CFileException::~CFileException() = default;

int CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& entry : kOsErrorCauses)
        if (entry.lOsError == lOsError)
            return entry.cause;
    return genericException;
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName)
{
    // AfxThrowFileException does not return, so this function comes back to its caller only for
    // ERROR_SUCCESS.
    if (lOsError != ERROR_SUCCESS)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // m_cause is a public int that can hold any value, so it is checked before it indexes
    // kCauseTexts.
    if (m_cause < none || m_cause > endOfFile) {
        CopyMessage(lpszError, nMaxError, "");
        return FALSE;
    }
    CString text;
    text.Format(kCauseTexts[m_cause], m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
    // Neither -1 (unknown) nor 0 (success) has a system text worth adding.
    if (m_lOsError > 0) {
        char* system = nullptr;
        // The system allocates the buffer and stores its address in `system`, hence the cast.
        // Ignoring inserts keeps placeholders in a message from being looked up in the null
        // argument list.
        DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(m_lOsError), 0, reinterpret_cast<LPSTR>(&system), 0,
                                 nullptr);
        if (n != 0 && system) {
            CString os(system, static_cast<int>(n));
            // System messages end in a line break, which would otherwise end up in the caller's
            // text.
            os.TrimRight();
            text += " ";
            text += os;
        }
        // FormatMessageA allocated this buffer with LocalAlloc, so LocalFree must release it.
        if (system)
            LocalFree(system);
    }
    CopyMessage(lpszError, nMaxError, text);
    return TRUE;
}

// Throwers share this one object, whatever their thread, so a handler should not keep state in it.
void AfxThrowMemoryException() { throw &g_memoryException; }

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    // The handler that catches this object owns it and has to call Delete().
    throw new CFileException(cause, lOsError, lpszFileName);
}
