// Temporary files for tests and benchmarks: a unique file under the temporary
// folder, deleted when the object goes.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace pelctest {

class TempFile {
public:
    // A new empty file whose name starts with prefix (up to three characters);
    // Path() is empty when none could be made.
    explicit TempFile(const char* prefix = "plc");
    // A new file holding bytes.
    TempFile(const std::vector<unsigned char>& bytes, const char* prefix = "plc");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }
    // Replaces the file's contents; false when it cannot be written whole.
    bool Write(const void* data, size_t size);
    bool Write(const std::vector<unsigned char>& bytes) { return Write(bytes.data(), bytes.size()); }

private:
    std::string m_path;
};

// The temporary folder, ending in a backslash.
std::string TempFolder();

}  // namespace pelctest
