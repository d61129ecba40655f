// The icon list text: words at spaces and commas, the file name and the icon numbers.
#include "pelc/image/pelcilst_parse.h"

#include <climits>
#include <string_view>

namespace pelcilst {

bool ReadDecimalInt(const std::string& word, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    if (i == word.size())
        return false;
    long long v = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // The test runs after each digit, so a long run of digits is refused long before v could
        // overflow. One more than INT_MAX may pass here because "-2147483648" needs it; a positive
        // 2147483648 is refused after the sign is applied.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

IconListText ParseIconListText(const char* text, size_t length, const PelcLeadBytes* chars)
{
    IconListText parsed;
    if (text == nullptr)
        return parsed;
    size_t end = 0;
    while (end < length && text[end] != '\0')
        ++end;
    const std::string_view whole(text, end);
    std::vector<std::string> words;
    std::string word;
    size_t i = 0;
    while (i < end) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t charBytes = PelcCharLen(whole, i, chars);
        if (charBytes == 1 && (byte == ' ' || byte == ',')) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied explicitly before the
            // next word is gathered.
            word.clear();
        } else {
            word.append(text + i, charBytes);
        }
        i += charBytes;
    }
    // The last word has no delimiter behind it, so the loop has not stored it yet.
    if (!word.empty())
        words.push_back(std::move(word));

    if (words.empty())
        return parsed;
    // Word 0 is the name even when it looks like a number: "a.dll, 3 x -1" gives a.dll with 3 and
    // -1, while "5 6" gives the name "5" and the number 6.
    parsed.fileName = words[0];
    for (size_t w = 1; w < words.size(); ++w) {
        int value = 0;
        if (ReadDecimalInt(words[w], value))
            parsed.iconNumbers.push_back(value);
    }
    return parsed;
}

}  // namespace pelcilst
