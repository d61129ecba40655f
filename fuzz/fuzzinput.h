// Reading a fuzz input from its front: short strings, bytes and ints, never past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzinput {

// A length byte (taken modulo max + 1), then up to that many bytes.
inline std::string TakeString(const uint8_t*& data, size_t& size, size_t max)
{
    if (size == 0)
        return std::string();
    size_t n = data[0] % (max + 1);
    ++data;
    --size;
    if (n > size)
        n = size;
    std::string s(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return s;
}

// One byte, 0 when the input is used up.
inline int TakeByte(const uint8_t*& data, size_t& size)
{
    if (size == 0)
        return 0;
    const int b = data[0];
    ++data;
    --size;
    return b;
}

// Up to four bytes, most significant first.
inline int TakeInt(const uint8_t*& data, size_t& size)
{
    int v = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size)
        v = static_cast<int>(static_cast<unsigned>(v) << 8 | *data);
    return v;
}

}  // namespace fuzzinput
