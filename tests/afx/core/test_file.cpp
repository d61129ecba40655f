// CFile, CMemFile and the framework exceptions.
// Covers: open modes (create, truncate, no-truncate, read-only handles refusing
// writes), sharing modes that deny a second open, the read/write/seek/length
// round trip (positions past 4 GiB included), missing files and folders through
// Open and through the throwing constructor, exceptions thrown inside PELCAFX.DLL
// and caught here, Close and Abort, GetStatus, Remove and Rename; CMemFile growth,
// lent buffers (fixed and growable), Detach, and sizes that would overflow.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A folder of its own under the system's temporary folder, removed with all its files.
class TempFolder {
public:
    TempFolder()
    {
        char temp[MAX_PATH];
        DWORD n = GetTempPathA(sizeof temp, temp);
        EXPECT_GT(n, 0u);
        EXPECT_LT(n, sizeof temp);
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            std::string candidate = std::string(temp) + "pelcfile" + std::to_string(GetCurrentProcessId()) + "_" +
                                    std::to_string(GetTickCount() + attempt);
            if (CreateDirectoryA(candidate.c_str(), nullptr))
                m_path = candidate;
        }
        EXPECT_FALSE(m_path.empty()) << "no temporary folder could be made";
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA((m_path + "\\*").c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string path = m_path + "\\" + name;
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            } while (FindNextFileA(hFind, &data));
            FindClose(hFind);
        }
        RemoveDirectoryA(m_path.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const char* name) const { return m_path + "\\" + name; }
    const std::string& Folder() const { return m_path; }

private:
    std::string m_path;
};

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(h);
}

// Runs f, which must throw a CFileException; answers its cause (and Win32 error), deleting it.
template <typename F>
int FileExceptionCause(F f, LONG* pOsError = nullptr, std::string* pFileName = nullptr)
{
    try {
        f();
    } catch (CException* e) {
        int cause = -1;
        if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
            auto* fe = static_cast<CFileException*>(e);
            cause = fe->m_cause;
            if (pOsError)
                *pOsError = fe->m_lOsError;
            if (pFileName)
                *pFileName = fe->m_strFileName.GetString();
        }
        e->Delete();
        return cause;
    }
    return -2;  // nothing thrown
}

bool IsMemoryException(void (*f)(void*), void* context)
{
    try {
        f(context);
    } catch (CException* e) {
        bool memory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
        e->Delete();
        return memory;
    }
    return false;
}

constexpr int kNothingThrown = -2;

// ---------------------------------------------------------------- opening

struct OpenModeCase {
    const char* name;
    bool existsBefore;
    UINT flags;
    bool opens;
    ULONGLONG lengthAfterOpen;
};

TEST(CFileOpen, CreateTruncateAndNoTruncate)
{
    const OpenModeCase cases[] = {
        {"create truncates", true, CFile::modeCreate | CFile::modeWrite, true, 0},
        {"create no-truncate keeps", true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, 5},
        {"plain write keeps", true, CFile::modeWrite, true, 5},
        {"plain read keeps", true, CFile::modeRead, true, 5},
        {"create makes a missing file", false, CFile::modeCreate | CFile::modeWrite, true, 0},
        {"create no-truncate makes a missing file", false, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite,
         true, 0},
        {"plain write needs the file", false, CFile::modeWrite, false, 0},
    };
    for (const OpenModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string path = folder.Path("data.bin");
        if (c.existsBefore)
            WriteWholeFile(path, "hello");
        CFile file;
        CFileException error;
        ASSERT_EQ(file.Open(path.c_str(), c.flags, &error), c.opens ? TRUE : FALSE);
        if (!c.opens) {
            EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
            EXPECT_EQ(file.m_hFile, CFile::hFileNull);
            continue;
        }
        EXPECT_NE(file.m_hFile, CFile::hFileNull);
        EXPECT_EQ(file.GetLength(), c.lengthAfterOpen);
        EXPECT_EQ(file.GetPosition(), 0u);
        EXPECT_EQ(file.GetFileName(), "data.bin");
        file.Close();
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(CFileOpen, ReadOnlyHandleRefusesWrites)
{
    TempFolder folder;
    std::string path = folder.Path("ro.bin");
    WriteWholeFile(path, "abc");
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    LONG lOsError = 0;
    EXPECT_EQ(FileExceptionCause([&] { file.Write("x", 1); }, &lOsError), CFileException::accessDenied);
    EXPECT_EQ(lOsError, ERROR_ACCESS_DENIED);
    // Nothing was written.
    char buf[8] = {};
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "abc");
}

struct ShareCase {
    const char* name;
    UINT first;
    UINT second;
    bool secondOpens;
};

TEST(CFileOpen, SharingModesDecideTheSecondOpen)
{
    const ShareCase cases[] = {
        {"exclusive denies readers", CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"compatibility is exclusive", CFile::modeRead | CFile::shareCompat, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"deny-write lets readers in", CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite,
         true},
        {"deny-write keeps writers out", CFile::modeRead | CFile::shareDenyWrite,
         CFile::modeWrite | CFile::shareDenyNone, false},
        {"deny-read keeps readers out", CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone,
         false},
        {"deny-read lets writers in", CFile::modeWrite | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyNone,
         true},
        {"deny-none shares everything", CFile::modeReadWrite | CFile::shareDenyNone,
         CFile::modeReadWrite | CFile::shareDenyNone, true},
    };
    TempFolder folder;
    std::string path = folder.Path("shared.bin");
    WriteWholeFile(path, "data");
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFile first;
        ASSERT_TRUE(first.Open(path.c_str(), c.first));
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(path.c_str(), c.second, &error), c.secondOpens ? TRUE : FALSE);
        if (!c.secondOpens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
        }
    }
}

TEST(CFileOpen, DestructorClosesTheFile)
{
    TempFolder folder;
    std::string path = folder.Path("closed.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        file.Write("1234", 4);
    }
    // An exclusive open succeeds only when no handle of the first is left.
    CFile again;
    ASSERT_TRUE(again.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive));
    EXPECT_EQ(again.GetLength(), 4u);
}

TEST(CFileOpen, MissingFileAndFolderThroughOpenAndConstructor)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string path;
        int cause;
        LONG lOsError;
    } cases[] = {
        {"missing file", folder.Path("missing.bin"), CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {"missing folder", folder.Path("nofolder\\missing.bin"), CFileException::badPath, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.lOsError);
        EXPECT_EQ(std::string(error.m_strFileName), c.path);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);

        // The constructor throws the same report from inside PELCAFX.DLL.
        LONG lOsError = 0;
        std::string name;
        EXPECT_EQ(FileExceptionCause([&] { CFile thrown(c.path.c_str(), CFile::modeRead); }, &lOsError, &name),
                  c.cause);
        EXPECT_EQ(lOsError, c.lOsError);
        EXPECT_EQ(name, c.path);
    }
}

TEST(CFileOpen, ContradictoryFlagsAreRefused)
{
    TempFolder folder;
    std::string path = folder.Path("flags.bin");
    pelctest::TraceCapture trace;
    CFile file;
    CFileException error;
    // Access mode 3 is neither read, write nor both.
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | 3u, &error));
    EXPECT_EQ(error.m_cause, CFileException::genericException);
    EXPECT_EQ(error.m_lOsError, ERROR_INVALID_PARAMETER);
    ASSERT_EQ(trace.Lines().size(), 1u);
    EXPECT_EQ(trace.Lines()[0].rfind("WARNING: CFile::Open", 0), 0u);
    // Nothing was created.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(CFileOpen, OpeningAgainClosesTheFirstFile)
{
    TempFolder folder;
    std::string first = folder.Path("first.bin");
    std::string second = folder.Path("second.bin");
    WriteWholeFile(first, "1");
    WriteWholeFile(second, "22");
    pelctest::TraceCapture trace;
    CFile file(first.c_str(), CFile::modeRead | CFile::shareExclusive);
    ASSERT_TRUE(file.Open(second.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 2u);
    EXPECT_EQ(trace.Lines().size(), 1u);
    // The first handle is gone, so an exclusive open of the first file succeeds.
    CFile other;
    EXPECT_TRUE(other.Open(first.c_str(), CFile::modeRead | CFile::shareExclusive));
}

// ---------------------------------------------------------------- reading and writing

TEST(CFileData, ReadWriteSeekLengthRoundTrip)
{
    TempFolder folder;
    std::string path = folder.Path("round.bin");
    std::vector<BYTE> pattern(1000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<BYTE>(i * 7 + 3);

    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write(pattern.data(), static_cast<UINT>(pattern.size()));
    EXPECT_EQ(file.GetPosition(), 1000u);
    EXPECT_EQ(file.GetLength(), 1000u);

    BYTE buf[16];
    EXPECT_EQ(file.Seek(100, CFile::begin), 100u);
    ASSERT_EQ(file.Read(buf, 10), 10u);
    EXPECT_EQ(std::memcmp(buf, &pattern[100], 10), 0);
    EXPECT_EQ(file.Seek(5, CFile::current), 115u);
    EXPECT_EQ(file.Seek(-10, CFile::end), 990u);
    // A read at the end answers what is left, then nothing.
    EXPECT_EQ(file.Read(buf, sizeof buf), 10u);
    EXPECT_EQ(std::memcmp(buf, &pattern[990], 10), 0);
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(file.SeekToEnd(), 1000u);

    // Overwrite in the middle.
    file.Seek(500, CFile::begin);
    file.Write("ZZ", 2);
    file.Seek(499, CFile::begin);
    ASSERT_EQ(file.Read(buf, 4), 4u);
    EXPECT_EQ(buf[0], pattern[499]);
    EXPECT_EQ(buf[1], 'Z');
    EXPECT_EQ(buf[2], 'Z');
    EXPECT_EQ(buf[3], pattern[502]);

    // Shrinking and growing: SetLength leaves the position at the new end; new bytes read as zeros.
    file.SetLength(20);
    EXPECT_EQ(file.GetLength(), 20u);
    EXPECT_EQ(file.GetPosition(), 20u);
    file.SetLength(30);
    file.Seek(18, CFile::begin);
    ASSERT_EQ(file.Read(buf, sizeof buf), 12u);
    EXPECT_EQ(buf[0], pattern[18]);
    EXPECT_EQ(buf[1], pattern[19]);
    for (int i = 2; i < 12; ++i)
        EXPECT_EQ(buf[i], 0) << i;
    file.Flush();
    file.Close();

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_size, 30u);
}

TEST(CFileData, PositionsBeyondFourGigabytes)
{
    TempFolder folder;
    std::string path = folder.Path("farPos.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    const ULONGLONG farPos = 5ULL << 30;
    // Seeking past the end is allowed and does not change the length.
    EXPECT_EQ(file.Seek(static_cast<LONGLONG>(farPos), CFile::begin), farPos);
    EXPECT_EQ(file.GetPosition(), farPos);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Seek(-static_cast<LONGLONG>(farPos) + 3, CFile::current), 3u);
}

TEST(CFileData, SeekErrors)
{
    TempFolder folder;
    CFile file(folder.Path("seek.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("abcdef", 6);
    LONG lOsError = 0;
    EXPECT_EQ(FileExceptionCause([&] { file.Seek(-1, CFile::begin); }, &lOsError), CFileException::badSeek);
    EXPECT_EQ(lOsError, ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(file.GetPosition(), 6u);  // unchanged
    pelctest::TraceCapture trace;
    EXPECT_EQ(FileExceptionCause([&] { file.Seek(0, 7); }), CFileException::badSeek);
    EXPECT_EQ(trace.Lines().size(), 1u);
}

TEST(CFileData, CloseAndAbort)
{
    TempFolder folder;
    std::string path = folder.Path("close.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_FALSE(file.GetFilePath().IsEmpty());
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_TRUE(file.GetFilePath().IsEmpty());
    // Closing or aborting a closed file does nothing.
    EXPECT_EQ(FileExceptionCause([&] { file.Close(); }), kNothingThrown);
    file.Abort();

    // Using a closed file is reported and throws invalidFile.
    pelctest::TraceCapture trace;
    char byte = 0;
    EXPECT_EQ(FileExceptionCause([&] { file.Read(&byte, 1); }), CFileException::invalidFile);
    EXPECT_EQ(FileExceptionCause([&] { file.Write(&byte, 1); }), CFileException::invalidFile);
    EXPECT_EQ(FileExceptionCause([&] { file.GetLength(); }), CFileException::invalidFile);
    EXPECT_EQ(trace.Lines().size(), 3u);
}

TEST(CFileData, CloseOfABadHandleThrowsAndAbortDoesNot)
{
    // A handle value that names no object: CloseHandle fails with ERROR_INVALID_HANDLE.
    HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7FF0));
    CFile closed(bogus);
    LONG lOsError = 0;
    EXPECT_EQ(FileExceptionCause([&] { closed.Close(); }, &lOsError), CFileException::invalidFile);
    EXPECT_EQ(lOsError, ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.m_hFile, CFile::hFileNull);

    CFile aborted(bogus);
    EXPECT_EQ(FileExceptionCause([&] { aborted.Abort(); }), kNothingThrown);
    EXPECT_EQ(aborted.m_hFile, CFile::hFileNull);
}

TEST(CFileData, LockedRangesKeepOtherLockersOut)
{
    // Windows also refuses reads and writes of a range locked by another handle;
    // Wine keeps the locks advisory, so only the locks themselves are checked.
    TempFolder folder;
    std::string path = folder.Path("locked.bin");
    WriteWholeFile(path, std::string(64, 'L'));
    CFile owner(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    CFile other(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    owner.LockRange(0, 16);
    LONG lOsError = 0;
    EXPECT_EQ(FileExceptionCause([&] { other.LockRange(8, 4); }, &lOsError), CFileException::lockViolation);
    EXPECT_EQ(lOsError, ERROR_LOCK_VIOLATION);
    // Ranges that do not overlap lock independently.
    other.LockRange(16, 16);
    other.UnlockRange(16, 16);
    owner.UnlockRange(0, 16);
    other.LockRange(8, 4);
    other.UnlockRange(8, 4);
    // Unlocking what is not locked fails (ERROR_NOT_LOCKED on Windows, ERROR_LOCK_VIOLATION on Wine).
    EXPECT_EQ(FileExceptionCause([&] { owner.UnlockRange(0, 16); }), CFileException::lockViolation);
}

// ---------------------------------------------------------------- status, remove, rename

TEST(CFileStatic, GetStatusRemoveAndRename)
{
    TempFolder folder;
    std::string path = folder.Path("status.txt");
    __time64_t before = _time64(nullptr);
    WriteWholeFile(path, "0123456789");
    __time64_t after = _time64(nullptr);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_size, 10u);
    EXPECT_STREQ(status.m_szFullName, path.c_str());
    EXPECT_EQ(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY, 0);
    // File times are whole seconds in UTC; allow the file system's two-second granularity.
    EXPECT_GE(status.m_mtime.GetTime(), before - 2);
    EXPECT_LE(status.m_mtime.GetTime(), after + 2);

    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_NE(status.m_attribute & FILE_ATTRIBUTE_READONLY, 0);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));

    // The name is taken literally: a wildcard matches nothing.
    EXPECT_FALSE(CFile::GetStatus(folder.Path("*.txt").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus(folder.Path("none.txt").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus("", status));

    std::string renamed = folder.Path("renamed.txt");
    CFile::Rename(path.c_str(), renamed.c_str());
    EXPECT_FALSE(CFile::GetStatus(path.c_str(), status));
    EXPECT_TRUE(CFile::GetStatus(renamed.c_str(), status));
    EXPECT_EQ(FileExceptionCause([&] { CFile::Rename(path.c_str(), renamed.c_str()); }),
              CFileException::fileNotFound);

    CFile::Remove(renamed.c_str());
    EXPECT_FALSE(CFile::GetStatus(renamed.c_str(), status));
    std::string name;
    EXPECT_EQ(FileExceptionCause([&] { CFile::Remove(renamed.c_str()); }, nullptr, &name),
              CFileException::fileNotFound);
    EXPECT_EQ(name, renamed);
}

TEST(CFileStatic, StatusOfAnOpenFile)
{
    TempFolder folder;
    std::string path = folder.Path("open.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("abc", 3);
    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 3u);
    EXPECT_STREQ(status.m_szFullName, path.c_str());
    file.Close();
    EXPECT_FALSE(file.GetStatus(status));
}

// ---------------------------------------------------------------- exceptions

TEST(CExceptionTest, MemoryExceptionIsOneStaticObject)
{
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        second = e;
        e->Delete();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Still a live object after two Delete calls.
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    EXPECT_FALSE(first->m_bAutoDelete);
    char text[64];
    EXPECT_TRUE(first->GetErrorMessage(text, sizeof text));
    EXPECT_STRNE(text, "");
}

TEST(CExceptionTest, FileExceptionIsCaughtByItsOwnTypeAndFreedByDelete)
{
    CFileException* caught = nullptr;
    try {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "C:\\data\\x.bin");
    } catch (CFileException* e) {
        caught = e;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_TRUE(caught->m_bAutoDelete);
    EXPECT_EQ(caught->m_cause, CFileException::diskFull);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(caught->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    caught->Delete();  // the heap check after the test catches a double free or a leak's overrun
}

TEST(CExceptionTest, ErrorMessagesNameTheFileAndFitTheBuffer)
{
    CFileException error(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\nowhere\\gone.bin");
    char text[512];
    UINT help = 99;
    ASSERT_TRUE(error.GetErrorMessage(text, sizeof text, &help));
    EXPECT_EQ(help, 0u);
    EXPECT_NE(std::strstr(text, "C:\\nowhere\\gone.bin"), nullptr) << text;

    // A short buffer gets a cut text that still ends in a zero, and nothing past it.
    char small[9];
    std::memset(small, 'x', sizeof small);
    ASSERT_TRUE(error.GetErrorMessage(small, 6));
    EXPECT_EQ(std::strlen(small), 5u);
    EXPECT_EQ(std::strncmp(small, text, 5), 0);
    EXPECT_EQ(small[6], 'x');
    // No room at all is not an error either.
    EXPECT_TRUE(error.GetErrorMessage(small, 0));

    // A cause outside the list has no text.
    CFileException strange(1234);
    EXPECT_FALSE(strange.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
}

// ---------------------------------------------------------------- CMemFile

TEST(CMemFileTest, GrowsAndReadsBack)
{
    CMemFile mem(16);
    CFile& file = mem;  // through the CFile interface, as a reader of files sees it
    std::string written;
    for (int i = 0; i < 40; ++i) {
        std::string chunk = "chunk" + std::to_string(i) + ";";
        file.Write(chunk.data(), static_cast<UINT>(chunk.size()));
        written += chunk;
    }
    EXPECT_EQ(file.GetLength(), written.size());
    EXPECT_EQ(file.GetPosition(), written.size());
    file.SeekToBegin();
    std::string read(written.size() + 10, '\0');
    EXPECT_EQ(file.Read(read.data(), static_cast<UINT>(read.size())), written.size());
    read.resize(written.size());
    EXPECT_EQ(read, written);
    EXPECT_EQ(file.Read(read.data(), 1), 0u);

    // A write after a seek past the end leaves zeros in the gap.
    EXPECT_EQ(file.Seek(10, CFile::end), written.size() + 10);
    EXPECT_EQ(file.GetLength(), written.size());
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), written.size() + 11);
    file.Seek(-11, CFile::end);
    char gap[11];
    ASSERT_EQ(file.Read(gap, sizeof gap), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gap[i], 0) << i;
    EXPECT_EQ(gap[10], '!');

    // SetLength shrinks (pulling the position back) and grows with zeros.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);
    file.SetLength(6);
    file.SeekToBegin();
    char six[6];
    ASSERT_EQ(file.Read(six, 6), 6u);
    EXPECT_EQ(std::string(six, 6), std::string("chu\0\0\0", 6));

    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 6u);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFileTest, FixedBufferOverflowThrowsAndKeepsTheData)
{
    BYTE buffer[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    CMemFile mem(buffer, sizeof buffer);
    EXPECT_EQ(mem.GetLength(), 8u);
    char four[4];
    ASSERT_EQ(mem.Read(four, 4), 4u);
    EXPECT_EQ(std::string(four, 4), "abcd");
    mem.Write("XY", 2);  // overwrites e and f in place
    EXPECT_EQ(buffer[4], 'X');
    EXPECT_EQ(buffer[5], 'Y');

    // Two bytes are left: a write of three passes the end.
    EXPECT_EQ(FileExceptionCause([&] { mem.Write("123", 3); }), CFileException::diskFull);
    EXPECT_EQ(mem.GetLength(), 8u);
    EXPECT_EQ(mem.GetPosition(), 6u);
    EXPECT_EQ(buffer[6], 'g');
    EXPECT_EQ(FileExceptionCause([&] { mem.SetLength(9); }), CFileException::diskFull);
    // Exactly to the end still fits.
    mem.Write("12", 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "abcdXY12");

    // Detach gives the buffer back and leaves the file empty; the file never frees it.
    EXPECT_EQ(mem.Detach(), buffer);
    EXPECT_EQ(mem.GetLength(), 0u);
    EXPECT_EQ(mem.Read(four, 4), 0u);
}

TEST(CMemFileTest, GrowableLentBufferIsReallocatedAndDetached)
{
    BYTE* lent = static_cast<BYTE*>(std::malloc(4));
    ASSERT_NE(lent, nullptr);
    CMemFile mem;
    mem.Attach(lent, 4, 8);
    EXPECT_EQ(mem.GetLength(), 0u);  // a growable lent buffer starts empty
    std::string text = "a text longer than the lent buffer";
    mem.Write(text.data(), static_cast<UINT>(text.size()));
    EXPECT_EQ(mem.GetLength(), text.size());
    BYTE* back = mem.Detach();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), text.size()), text);
    std::free(back);

    // After Detach the file allocates (and frees) its own buffer again.
    mem.Write("again", 5);
    EXPECT_EQ(mem.GetLength(), 5u);
}

TEST(CMemFileTest, AttachOverAHeldBufferLetsItGo)
{
    pelctest::TraceCapture trace;
    CMemFile mem(4);
    mem.Write("owned", 5);  // the file's own buffer, freed by the second Attach
    BYTE fixed[3] = {'x', 'y', 'z'};
    mem.Attach(fixed, sizeof fixed);
    EXPECT_EQ(trace.Lines().size(), 1u);
    char three[3];
    ASSERT_EQ(mem.Read(three, 3), 3u);
    EXPECT_EQ(std::string(three, 3), "xyz");
    // A null buffer with a size is taken as no buffer.
    mem.Detach();
    mem.Attach(nullptr, 100);
    EXPECT_EQ(mem.GetLength(), 0u);
    EXPECT_EQ(mem.Read(three, 3), 0u);
}

TEST(CMemFileTest, SizesThatWouldOverflowAreRefused)
{
    CMemFile mem;
    mem.Write("abc", 3);
    // Before the beginning, past the address space, and past what a 64-bit offset can add up to.
    EXPECT_EQ(FileExceptionCause([&] { mem.Seek(-4, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(FileExceptionCause([&] { mem.Seek(-1, CFile::begin); }), CFileException::badSeek);
    constexpr LONGLONG kLargest = 0x7FFFFFFFFFFFFFFFLL;
    if constexpr (SIZE_MAX < static_cast<ULONGLONG>(kLargest)) {
        EXPECT_EQ(FileExceptionCause([&] { mem.Seek(static_cast<LONGLONG>(SIZE_MAX) + 1, CFile::begin); }),
                  CFileException::badSeek);
    } else {
        mem.Seek(kLargest, CFile::begin);
        EXPECT_EQ(FileExceptionCause([&] { mem.Seek(2, CFile::current); }), CFileException::badSeek);
        EXPECT_EQ(mem.GetPosition(), static_cast<ULONGLONG>(kLargest));
    }

    // A write whose end is past the address space (or past any memory to be had,
    // where positions are 64 bits) throws a memory exception and changes nothing.
    const LONGLONG nearEnd =
        static_cast<LONGLONG>((SIZE_MAX < static_cast<ULONGLONG>(kLargest) ? SIZE_MAX : kLargest) - 2);
    mem.Seek(nearEnd, CFile::begin);
    EXPECT_TRUE(IsMemoryException([](void* p) { static_cast<CMemFile*>(p)->Write("12345678", 8); }, &mem));
    EXPECT_EQ(mem.GetLength(), 3u);
    // A size the address space cannot hold at all.
    EXPECT_TRUE(IsMemoryException([](void* p) { static_cast<CMemFile*>(p)->SetLength(~0ULL); }, &mem));
    EXPECT_EQ(mem.GetLength(), 3u);

    BYTE fixed[4] = {};
    CMemFile fixedFile(fixed, sizeof fixed);
    fixedFile.Seek(nearEnd, CFile::begin);
    EXPECT_EQ(FileExceptionCause([&] { fixedFile.Write("12345678", 8); }), CFileException::diskFull);
}

TEST(CMemFileTest, HasNoPathToOpen)
{
    pelctest::TraceCapture trace;
    CMemFile mem;
    CFileException error;
    EXPECT_FALSE(mem.Open("C:\\x.bin", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::genericException);
    EXPECT_EQ(mem.m_hFile, CFile::hFileNull);
    EXPECT_EQ(trace.Lines().size(), 1u);
}

}  // namespace
