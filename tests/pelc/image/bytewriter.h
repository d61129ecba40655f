// A little-endian byte writer for hand-made bitmap blocks and files in the
// image tests. Pure: no Windows header, so that the native tests use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bytewriter {

class Writer {
public:
    Writer& U8(unsigned v)
    {
        m_bytes.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Writer& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Writer& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Writer& Fill(std::size_t count, unsigned char v = 0)
    {
        m_bytes.insert(m_bytes.end(), count, v);
        return *this;
    }
    Writer& Add(const std::vector<unsigned char>& b)
    {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    std::size_t Size() const { return m_bytes.size(); }
    std::vector<unsigned char> Take() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

}  // namespace bytewriter
