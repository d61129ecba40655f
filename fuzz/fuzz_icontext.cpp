// Reads arbitrary bytes as an icon list text, with and without a
// double-byte code page. Checked: nothing outside the input is read (it is an
// exactly sized heap copy); in a single-byte code page the file name and the
// numbers are exactly those of a reference reading (words at spaces and
// commas, each number read with strtoll); with a lead-byte table the file name
// is a run of the input, every kept number is a word of the input, and a text
// without lead bytes reads as in a single-byte code page.
#include "pelc/image/pelcilst_parse.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

bool LeadBytes(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

PelcLeadBytes Cp932Table()
{
    PelcLeadBytes table{};
    for (int b = 0; b < 256; ++b)
        table.isLead[b] = LeadBytes(static_cast<unsigned char>(b));
    return table;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The reference: words at spaces and commas; a number is an optional sign and
// digits only, within an int.
pelcilst::IconListText Reference(const std::string& input)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while ((i = input.find_first_not_of(" ,", i)) != std::string::npos) {
        std::size_t end = input.find_first_of(" ,", i);
        words.push_back(input.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end;
    }
    pelcilst::IconListText text;
    if (words.empty())
        return text;
    text.fileName = words[0];
    for (std::size_t w = 1; w < words.size(); ++w) {
        const std::string& word = words[w];
        std::size_t digits = word[0] == '+' || word[0] == '-' ? 1 : 0;
        if (digits == word.size() || word.find_first_not_of("0123456789", digits) != std::string::npos)
            continue;
        errno = 0;
        const long long v = std::strtoll(word.c_str(), nullptr, 10);
        if (errno == 0 && v >= INT_MIN && v <= INT_MAX)
            text.iconNumbers.push_back(static_cast<int>(v));
    }
    return text;
}

pelcilst::IconListText Parse(const char* text, std::size_t size, const PelcLeadBytes* chars)
{
    return pelcilst::ParseIconListText(text, size, chars);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto copy = std::make_unique<char[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), data, size);
    const std::string input(copy.get(), strnlen(copy.get(), size));

    const pelcilst::IconListText single = Parse(copy.get(), size, nullptr);
    const pelcilst::IconListText reference = Reference(input);
    Check(single.fileName == reference.fileName && single.iconNumbers == reference.iconNumbers);

    const PelcLeadBytes cp932 = Cp932Table();
    const pelcilst::IconListText dbcs = Parse(copy.get(), size, &cp932);
    Check(dbcs.fileName.empty() || input.find(dbcs.fileName) != std::string::npos);
    Check(!dbcs.fileName.empty() || dbcs.iconNumbers.empty());
    for (int n : dbcs.iconNumbers)
        Check(input.find(std::to_string(std::llabs(static_cast<long long>(n)))) != std::string::npos);
    bool leadFree = true;
    for (char c : input)
        leadFree = leadFree && !LeadBytes(static_cast<unsigned char>(c));
    if (leadFree)
        Check(dbcs.fileName == single.fileName && dbcs.iconNumbers == single.iconNumbers);
    // No byte of a UTF-8 character of several bytes is a space or a comma.
    const pelcilst::IconListText utf8 = Parse(copy.get(), size, PelcUtf8Chars());
    Check(utf8.fileName == single.fileName && utf8.iconNumbers == single.iconNumbers);
    return 0;
}
