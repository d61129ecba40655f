// The BMP corpus for the image tests: found beside an ancestor of the current
// folder (ctest runs in the build tree) or of the program itself, as
// <ancestor>/shared/corpus/bmp. Pure: no Windows header, so that the native
// tests use it too.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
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

// The files of g/ that load, with their size and colour count. The suite's
// top-down file (pal8topdown.bmp) is rated good but refused by the library.
struct GoodFile {
    int width, height, colours;
};

inline const std::map<std::string, GoodFile>& GoodFiles()
{
    static const std::map<std::string, GoodFile> files = {
        {"pal1.bmp", {127, 64, 2}},          {"pal1bg.bmp", {127, 64, 2}},       {"pal1wb.bmp", {127, 64, 2}},
        {"pal4.bmp", {127, 64, 12}},         {"pal4gs.bmp", {127, 64, 12}},      {"pal4rle.bmp", {127, 64, 12}},
        {"pal8-0.bmp", {127, 64, 256}},      {"pal8.bmp", {127, 64, 252}},       {"pal8gs.bmp", {127, 64, 252}},
        {"pal8nonsquare.bmp", {127, 32, 252}}, {"pal8os2.bmp", {127, 64, 256}},  {"pal8rle.bmp", {127, 64, 252}},
        {"pal8v4.bmp", {127, 64, 252}},      {"pal8v5.bmp", {127, 64, 252}},     {"pal8w124.bmp", {124, 61, 252}},
        {"pal8w125.bmp", {125, 62, 252}},    {"pal8w126.bmp", {126, 63, 252}},   {"rgb16-565.bmp", {127, 64, 0}},
        {"rgb16-565pal.bmp", {127, 64, 256}}, {"rgb16.bmp", {127, 64, 0}},       {"rgb16bfdef.bmp", {127, 64, 0}},
        {"rgb24.bmp", {127, 64, 0}},         {"rgb24pal.bmp", {127, 64, 256}},   {"rgb32.bmp", {127, 64, 0}},
        {"rgb32bf.bmp", {127, 64, 0}},       {"rgb32bfdef.bmp", {127, 64, 0}},
    };
    return files;
}

}  // namespace bmpcorpus
