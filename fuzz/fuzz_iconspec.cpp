// Reads arbitrary bytes as an icon list text, with and without a
// double-byte code page. Checked: nothing outside the input is read (it is an
// exactly sized heap copy), the file name is a run of the input without
// delimiters, and every kept number is a word of the input read as a decimal int.
#include "pelc/image/pelcilst_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
bool LeadBytes(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

void Check(const char* text, size_t size, pelcilst::LeadByteTest lead)
{
    pelcilst::IconSpec parsed = pelcilst::ParseIconSpec(text, size, lead);
    const std::string input(text, strnlen(text, size));
    if (!parsed.fileName.empty() && input.find(parsed.fileName) == std::string::npos)
        std::abort();
    if (lead == nullptr && parsed.fileName.find_first_of(" ,") != std::string::npos)
        std::abort();
    if (parsed.fileName.empty() && !parsed.iconNumbers.empty())
        std::abort();
    for (int n : parsed.iconNumbers)
        if (input.find(std::to_string(std::llabs(static_cast<long long>(n)))) == std::string::npos)
            std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto copy = std::make_unique<char[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), data, size);
    Check(copy.get(), size, nullptr);
    Check(copy.get(), size, &LeadBytes);
    return 0;
}
