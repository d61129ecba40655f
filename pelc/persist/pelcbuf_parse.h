// The bounded core of PelcBuffer's block reading and writing: plain C++ over
// bytes, with no Windows header, so that it also builds natively for fuzzing.
//
// A cursor is a mark (the next byte to write or read; null while only counting)
// and the number of bytes left after it. Every transfer of n bytes subtracts n
// from the bytes left, whether or not it copies; once that number is negative
// it stays negative (it saturates instead of wrapping), so every later transfer
// fails too. Nothing is ever copied past the bytes left, and a string record is
// never read past its own length.
#pragma once

#include <cstdint>

#include "pelc/pelcpure.h"

namespace pelcbuf {

// Outcome of one field transfer.
enum class Transfer {
    Copied,          // n bytes copied, the mark moved past them
    Counted,         // the mark is null (a dry run): counted, nothing copied
    NoRoom,          // the bytes left went (or were) negative: nothing copied
    NegativeLength,  // n < 0: nothing copied, the bytes left unchanged
    NullSizeLeft,    // no bytes-left counter: nothing done
    NullData,        // null source or destination with n > 0: the room is
                     // counted; when it fits, a save fills it with zeros and a
                     // restore passes over it
};

// Copies n bytes from src to *mark and moves *mark past them.
PELC_PURE_API Transfer SaveField(unsigned char** mark, int* sizeLeft, const void* src, int n);
// Copies n bytes from *mark to dst and moves *mark past them.
PELC_PURE_API Transfer RestoreField(const unsigned char** mark, int* sizeLeft, void* dst, int n);

// A string record: a signed 32-bit little-endian length L (the text's bytes + 1),
// then L bytes, the text followed by a zero.
enum class StringRead {
    Read,       // the whole record was inside the bytes left; the view is set
    Counted,    // the mark is null: nothing read, the view is empty
    Short,      // the length itself did not fit in the bytes left
    BadLength,  // L < 0 or L larger than the bytes left after it
    NullSizeLeft,
};

struct StringView {
    const char* text;  // inside the record; null when nothing was read
    int length;        // bytes before the first zero, at most L - 1
};

// Reads one string record at *mark. On Read the view points into the record
// and the cursor has moved past all L bytes. On Short and BadLength the bytes
// left are negative afterwards (nothing more can be read) and the view is
// empty; no byte past the bytes left is touched.
PELC_PURE_API StringRead ReadStringRecord(const unsigned char** mark, int* sizeLeft, StringView* out);

// Writes the record of a text of n bytes (length, text, zero byte) as three
// transfers and returns the outcome of the last one.
PELC_PURE_API Transfer WriteStringRecord(unsigned char** mark, int* sizeLeft, const char* text, int n);

// The bytes a record of a text of n bytes takes.
constexpr int64_t StringRecordSize(int n) { return 4 + static_cast<int64_t>(n) + 1; }

// Whether a mark p with n bytes left lies inside the block [base, base + size):
// p within the block (its end included) and p + n no further than its end.
// A null p is a counting cursor and is always acceptable.
enum class MarkCheck { Inside, NoBlock, Outside, TooLong };
PELC_PURE_API MarkCheck CheckMark(const unsigned char* base, int size, const unsigned char* p, int n);

}  // namespace pelcbuf
