// Random database language settings to QuorinToWinLocale, with and without a
// double-byte lead table.
#include "pelc/datetime/pelclocl_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the lead table; the rest is the setting.
    PelcLeadBytes lead{};
    const bool doubleByte = size > 0 && (data[0] & 1);
    if (doubleByte) {
        for (int b = 0x81; b <= 0xFE; ++b)
            lead.isLead[b] = (b <= 0x9F || b >= 0xE0);
    }
    const std::string setting(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const unsigned long id = QuorinToWinLocale(setting.c_str(), 0xBEEF, doubleByte ? &lead : nullptr);
    // The answer is 0, the default or a row's identifier.
    bool known = id == 0 || id == 0xBEEF;
    for (const PelcLocaleRow& row : QuorinLocaleTable)
        known = known || id == row.localeId;
    if (!known)
        std::abort();
    return 0;
}
