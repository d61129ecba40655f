// The BMP corpus for the image tests: found beside an ancestor of the current
// folder (ctest runs in the build tree) or of the program itself, as
// <ancestor>/shared/corpus/bmp. Pure: no Windows header, so that the native
// tests use it too.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace bmpcorpus {

// The corpus folder (holding g/, q/, b/ and x/), empty when it is absent.
inline std::filesystem::path FindCorpus()
{
    std::vector<std::filesystem::path> starts;
    std::error_code ec;
    starts.push_back(std::filesystem::current_path(ec));
#ifdef _WIN32
    // The C runtime's own record of the program path (under Wine a Z: path).
    const char* program = _pgmptr;
    if (program != nullptr && *program != '\0')
        starts.push_back(std::filesystem::path(program));
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        starts.push_back(self);
#endif
    for (std::filesystem::path p : starts) {
        for (; !p.empty(); p = p.parent_path()) {
            std::filesystem::path candidate = p / "shared" / "corpus" / "bmp";
            if (std::filesystem::is_directory(candidate / "g", ec))
                return candidate;
            if (p == p.parent_path())
                break;
        }
    }
    return {};
}

// The whole file, empty when it cannot be read.
inline std::vector<unsigned char> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bmpcorpus
