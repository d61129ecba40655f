// Random database language settings to QuorinToWinLocale, with and without a
// double-byte lead table. Checked: the answer is 0, the default or a row's
// identifier; in a single-byte code page the case of the letters and anything
// after the first "." make no difference; a setting without lead bytes reads
// the same with a lead table.
#include "pelc/datetime/pelclocl_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

constexpr unsigned long kDefault = 0xBEEF;

std::string WithCase(std::string s, bool upper)
{
    for (char& c : s) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the lead table; the rest is the setting.
    PelcLeadBytes lead{};
    const bool doubleByte = size > 0 && (data[0] & 1);
    for (int b = 0x81; b <= 0xFE; ++b)
        lead.isLead[b] = (b <= 0x9F || b >= 0xE0);
    const std::string raw(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const std::string setting = raw.substr(0, raw.find('\0'));
    const unsigned long id = QuorinToWinLocale(setting.c_str(), kDefault, doubleByte ? &lead : nullptr);
    bool known = id == 0 || id == kDefault;
    for (const PelcLocaleRow& row : QuorinLocaleTable)
        known = known || id == row.localeId;
    Check(known);

    const unsigned long single = doubleByte ? QuorinToWinLocale(setting.c_str(), kDefault, nullptr) : id;
    Check(QuorinToWinLocale(WithCase(setting, true).c_str(), kDefault, nullptr) == single);
    Check(QuorinToWinLocale(WithCase(setting, false).c_str(), kDefault, nullptr) == single);
    const std::size_t dot = setting.find('.');
    const std::string head = setting.substr(0, dot);
    Check(QuorinToWinLocale((head + ".").c_str(), kDefault, nullptr) == single);
    Check(QuorinToWinLocale((head + ".X_Y").c_str(), kDefault, nullptr) == single);

    bool leadFree = true;
    for (char c : setting)
        leadFree = leadFree && !lead.isLead[static_cast<unsigned char>(c)];
    if (leadFree)
        Check(QuorinToWinLocale(setting.c_str(), kDefault, &lead) == single);
    return 0;
}
