// Bounded field transfer and string records over a (mark, bytes left) cursor.
#include "pelc/persist/pelcbuf_parse.h"

#include <climits>
#include <cstring>

namespace pelcbuf {

namespace {

// left - n for n >= 0, stopping at INT_MIN instead of wrapping.
int Subtract(int left, int n)
{
    if (left < INT_MIN + n)
        return INT_MIN;
    return left - n;
}

}  // namespace

Transfer SaveField(unsigned char** mark, int* sizeLeft, const void* src, int n)
{
    if (sizeLeft == nullptr || mark == nullptr)
        return Transfer::NullSizeLeft;
    if (n < 0)
        return Transfer::NegativeLength;
    *sizeLeft = Subtract(*sizeLeft, n);
    if (src == nullptr && n > 0) {
        // The room is kept, and filled with zeros, so that the fields after it
        // stay where the reader expects them.
        if (*sizeLeft >= 0 && *mark != nullptr) {
            std::memset(*mark, 0, static_cast<size_t>(n));
            *mark += n;
        }
        return Transfer::NullData;
    }
    if (*sizeLeft < 0)
        return Transfer::NoRoom;
    if (*mark == nullptr)
        return Transfer::Counted;
    if (n > 0)
        std::memcpy(*mark, src, static_cast<size_t>(n));
    *mark += n;
    return Transfer::Copied;
}

Transfer RestoreField(const unsigned char** mark, int* sizeLeft, void* dst, int n)
{
    if (sizeLeft == nullptr || mark == nullptr)
        return Transfer::NullSizeLeft;
    if (n < 0)
        return Transfer::NegativeLength;
    *sizeLeft = Subtract(*sizeLeft, n);
    if (dst == nullptr && n > 0) {
        // The field is passed over, so that the fields after it are read from their places.
        if (*sizeLeft >= 0 && *mark != nullptr)
            *mark += n;
        return Transfer::NullData;
    }
    if (*sizeLeft < 0)
        return Transfer::NoRoom;
    if (*mark == nullptr)
        return Transfer::Counted;
    if (n > 0)
        std::memcpy(dst, *mark, static_cast<size_t>(n));
    *mark += n;
    return Transfer::Copied;
}

StringRead ReadStringRecord(const unsigned char** mark, int* sizeLeft, StringView* out)
{
    StringView empty{nullptr, 0};
    if (out != nullptr)
        *out = empty;
    if (sizeLeft == nullptr || mark == nullptr)
        return StringRead::NullSizeLeft;

    unsigned char raw[4] = {0, 0, 0, 0};
    Transfer head = RestoreField(mark, sizeLeft, raw, 4);
    if (head == Transfer::NoRoom)
        return StringRead::Short;
    if (head == Transfer::Counted) {
        // Nothing to read the length from: it counts as 0, an empty record.
        RestoreField(mark, sizeLeft, nullptr, 0);
        return StringRead::Counted;
    }
    int32_t length = static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
                                          static_cast<uint32_t>(raw[2]) << 16 |
                                          static_cast<uint32_t>(raw[3]) << 24);
    if (length < 0) {
        *sizeLeft = -1;
        return StringRead::BadLength;
    }
    if (length > *sizeLeft) {
        *sizeLeft = Subtract(*sizeLeft, length);
        return StringRead::BadLength;
    }
    const unsigned char* record = *mark;
    int text = 0;
    if (length > 0) {
        const void* zero = std::memchr(record, 0, static_cast<size_t>(length - 1));
        text = zero != nullptr ? static_cast<int>(static_cast<const unsigned char*>(zero) - record) : length - 1;
    }
    *mark += length;
    *sizeLeft -= length;
    if (out != nullptr)
        *out = StringView{reinterpret_cast<const char*>(record), text};
    return StringRead::Read;
}

Transfer WriteStringRecord(unsigned char** mark, int* sizeLeft, const char* text, int n)
{
    if (sizeLeft == nullptr || mark == nullptr)
        return Transfer::NullSizeLeft;
    if (n < 0)
        return Transfer::NegativeLength;
    if (n > INT_MAX - 5) {
        // No block of int size can hold it: fail as a record too long for any room.
        *sizeLeft = INT_MIN;
        return Transfer::NoRoom;
    }
    int32_t length = n + 1;
    unsigned char raw[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                            static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    static const unsigned char zero = 0;
    SaveField(mark, sizeLeft, raw, 4);
    SaveField(mark, sizeLeft, text, length - 1);
    return SaveField(mark, sizeLeft, &zero, 1);
}

MarkCheck CheckMark(const unsigned char* base, int size, const unsigned char* p, int n)
{
    if (p == nullptr)
        return n <= 0 ? MarkCheck::Inside : MarkCheck::TooLong;
    if (base == nullptr)
        return MarkCheck::NoBlock;
    uintptr_t b = reinterpret_cast<uintptr_t>(base);
    uintptr_t q = reinterpret_cast<uintptr_t>(p);
    uintptr_t end = b + static_cast<uintptr_t>(size > 0 ? size : 0);
    if (q < b || q > end)
        return MarkCheck::Outside;
    if (n > 0 && static_cast<uintptr_t>(n) > end - q)
        return MarkCheck::TooLong;
    return MarkCheck::Inside;
}

}  // namespace pelcbuf
