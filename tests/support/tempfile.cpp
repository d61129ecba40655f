// Temporary files.
#include "support/tempfile.h"

namespace pelctest {

std::string TempFolder()
{
    char dir[MAX_PATH + 1] = "";
    DWORD n = ::GetTempPathA(sizeof dir, dir);
    // GetTempPathA answers 0 on failure and the size it needs when the buffer is too small, so
    // both cases fall back to the current folder.
    if (n == 0 || n > MAX_PATH)
        return ".\\";
    return dir;
}

TempFile::TempFile(const char* prefix)
{
    char name[MAX_PATH] = "";
    // With 0 as the unique number the call creates the file itself, which reserves the name. On
    // failure m_path stays empty, which Write and the destructor test for.
    if (::GetTempFileNameA(TempFolder().c_str(), prefix, 0, name) != 0)
        m_path = name;
}

TempFile::TempFile(const std::vector<unsigned char>& bytes, const char* prefix) : TempFile(prefix)
{
    Write(bytes);
}

TempFile::~TempFile()
{
    if (!m_path.empty())
        ::DeleteFileA(m_path.c_str());
}

bool TempFile::Write(const void* data, size_t size)
{
    if (m_path.empty())
        return false;
    HANDLE h = ::CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const auto* p = static_cast<const unsigned char*>(data);
    bool ok = true;
    while (size > 0 && ok) {
        // WriteFile takes a 32-bit count, so a larger size_t goes in pieces of at most 256 MiB:
        // 600 MiB is written as 256, 256 and 88.
        DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        ok = ::WriteFile(h, p, chunk, &written, nullptr) && written == chunk;
        p += chunk;
        size -= chunk;
    }
    ::CloseHandle(h);
    return ok;
}

}  // namespace pelctest
