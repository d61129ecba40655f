// The bounded reader and writer under PelcBuffer: field transfer over a
// (mark, bytes left) cursor, string records, and the mark check used when a
// part hands its owner's mark back. Records live in exactly sized heap blocks,
// so that a read past one is caught by the native build's address sanitizer.
#include "pelc/persist/pelcbuf_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using pelcbuf::MarkCheck;
using pelcbuf::StringRead;
using pelcbuf::Transfer;

using Bytes = std::vector<unsigned char>;

// Each row is run through both SaveField and RestoreField, which are held to the same result, room
// and cursor movement.
struct FieldCase {
    const char* name;
    int room;        // bytes left before the call
    int n;           // field length
    bool dryRun;     // null mark
    Transfer result;
    // A negative value is the number of bytes lacking, so after a dry run that began at 0 the
    // negated room is the size needed.
    int roomAfter;
    bool copied;
};

// Room falls by the field length even when nothing is copied: 3 - 4 = -1, and a nested dry run
// goes from -16 to -24. It stops at INT_MIN where the subtraction would wrap, as in INT_MIN + 3 -
// 10. A negative length leaves it alone, and a room already below zero refuses even a field of
// length 0.
const FieldCase kFieldCases[] = {
    {"fits exactly", 4, 4, false, Transfer::Copied, 0, true},
    {"fits with room to spare", 10, 4, false, Transfer::Copied, 6, true},
    {"zero length", 0, 0, false, Transfer::Copied, 0, false},
    {"one byte short", 3, 4, false, Transfer::NoRoom, -1, false},
    {"already failed", -1, 0, false, Transfer::NoRoom, -1, false},
    {"negative length leaves the room", 4, -1, false, Transfer::NegativeLength, 4, false},
    {"most negative length leaves the room", 0, INT_MIN, false, Transfer::NegativeLength, 0, false},
    {"dry run counts", 0, 16, true, Transfer::NoRoom, -16, false},
    {"dry run of a nested part counts on", -16, 8, true, Transfer::NoRoom, -24, false},
    {"room does not wrap", INT_MIN + 3, 10, false, Transfer::NoRoom, INT_MIN, false},
    {"huge field after a failure", -5, INT_MAX, false, Transfer::NoRoom, INT_MIN, false},
};

TEST(PelcBufParse, SaveAndRestoreFieldsAreBoundedByTheRoomLeft)
{
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        // The clamp is only for the sizes computed in this test; the calls get the raw, possibly
        // negative length.
        int n = c.n > 0 ? c.n : 0;
        // Only a field that is copied is read, and those are small.
        size_t buffer = static_cast<size_t>(c.copied ? n : 0) + 1;
        Bytes src(buffer, 0xAB);
        // The destination is only as large as the room that is claimed, plus one guard byte.
        Bytes block(static_cast<size_t>(c.room > 0 ? c.room : 0) + 1, 0x11);

        unsigned char* mark = c.dryRun ? nullptr : block.data();
        int room = c.room;
        EXPECT_EQ(pelcbuf::SaveField(&mark, &room, src.data(), c.n), c.result);
        EXPECT_EQ(room, c.roomAfter);
        // The cursor moves only with a copied field. It stays put on failure, and a null one stays
        // null.
        unsigned char* expectMark = c.dryRun ? nullptr : block.data() + (c.copied ? n : 0);
        EXPECT_EQ(mark, expectMark);
        size_t written = 0;
        // The guard byte is counted as well, so writing one byte too many shows up. With room 10
        // and length 4, exactly 4 of the 11 bytes may be 0xAB.
        for (unsigned char b : block)
            written += b == 0xAB;
        EXPECT_EQ(written, c.copied ? static_cast<size_t>(n) : 0u);

        Bytes dst(buffer, 0x22);
        // The restore reads the block the save has just written, from the start and with the room
        // set back. Its bytes are 0xAB or 0x11, never 0x22, so each one that arrives in dst is
        // counted.
        const unsigned char* rmark = c.dryRun ? nullptr : block.data();
        room = c.room;
        EXPECT_EQ(pelcbuf::RestoreField(&rmark, &room, dst.data(), c.n), c.result);
        EXPECT_EQ(room, c.roomAfter);
        EXPECT_EQ(rmark, expectMark);
        size_t read = 0;
        for (unsigned char b : dst)
            read += b != 0x22;
        EXPECT_EQ(read, c.copied ? static_cast<size_t>(n) : 0u);
    }
}

TEST(PelcBufParse, FailureIsStickyUntilTheCursorIsReset)
{
    Bytes block(6, 0);
    const int a = 0x04030201, b = 0x08070605;
    unsigned char* mark = block.data();
    int room = 6;
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, &a, 4), Transfer::Copied);
    // The first field leaves room 2, and this one takes it to -2 without writing the half that
    // would fit. A field is copied whole or not at all.
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, &b, 4), Transfer::NoRoom);
    // Two bytes are free, but the cursor has failed: nothing more goes in.
    const short c = 0x0A09;
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, &c, 2), Transfer::NoRoom);
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, &c, 0), Transfer::NoRoom);
    EXPECT_LT(room, 0);
    EXPECT_EQ(block, (Bytes{1, 2, 3, 4, 0, 0}));
}

TEST(PelcBufParse, MissingDataKeepsTheLayout)
{
    Bytes block(8, 0xEE);
    unsigned char* mark = block.data();
    int room = 8;
    // Null data still takes up its four bytes, written as zeros, so the next field lands at offset
    // 4, where a reader expects it.
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, nullptr, 4), Transfer::NullData);
    const int v = 0x44332211;
    EXPECT_EQ(pelcbuf::SaveField(&mark, &room, &v, 4), Transfer::Copied);
    EXPECT_EQ(block, (Bytes{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}));

    const unsigned char* rmark = block.data();
    room = 8;
    int out = 0;
    // Restoring into null skips the same four bytes, which is why the second call finds v.
    EXPECT_EQ(pelcbuf::RestoreField(&rmark, &room, nullptr, 4), Transfer::NullData);
    EXPECT_EQ(pelcbuf::RestoreField(&rmark, &room, &out, 4), Transfer::Copied);
    EXPECT_EQ(out, v);

    // A missing room counter has its own result, so it cannot be taken for a full block.
    int* none = nullptr;
    EXPECT_EQ(pelcbuf::SaveField(&mark, none, &v, 4), Transfer::NullSizeLeft);
    EXPECT_EQ(pelcbuf::RestoreField(&rmark, none, &out, 4), Transfer::NullSizeLeft);
}

struct RecordCase {
    const char* name;
    // A record is a four-byte length, low byte first, and then that many bytes. The length
    // includes the terminating zero, so "abc" has length 4.
    Bytes block;
    StringRead result;
    std::string text;
    int consumed;  // bytes the cursor moved on (Read only)
};

// The cursor moves by 4 plus the stored length, whatever the text holds: "a" with a zero inside
// still consumes 8. The last byte counts as the terminator even if it is not zero, so 'd' is
// dropped. A length of 5 with four bytes left is refused, and so is 0x7FFFFFFF, to which 4 could
// not be added in an int.
const RecordCase kRecordCases[] = {
    {"empty string", {1, 0, 0, 0, 0}, StringRead::Read, "", 5},
    {"abc", {4, 0, 0, 0, 'a', 'b', 'c', 0}, StringRead::Read, "abc", 8},
    {"abc then more fields", {4, 0, 0, 0, 'a', 'b', 'c', 0, 9, 9}, StringRead::Read, "abc", 8},
    {"no terminating zero", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}, StringRead::Read, "abc", 8},
    {"zero inside the text", {4, 0, 0, 0, 'a', 0, 'c', 0}, StringRead::Read, "a", 8},
    {"length one, non-zero byte", {1, 0, 0, 0, 'x'}, StringRead::Read, "", 5},
    {"length zero", {0, 0, 0, 0}, StringRead::Read, "", 4},
    {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, StringRead::BadLength, "", 0},
    {"most negative length", {0, 0, 0, 0x80, 'a', 0}, StringRead::BadLength, "", 0},
    {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 0}, StringRead::BadLength, "", 0},
    {"length one past the block", {5, 0, 0, 0, 'a', 'b', 'c', 0}, StringRead::BadLength, "", 0},
    {"length cut short", {4, 0, 0}, StringRead::Short, "", 0},
    {"nothing at all", {}, StringRead::Short, "", 0},
};

TEST(PelcBufParse, StringRecordsAreReadWithinTheirLength)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        // Exactly sized: a read past the block is a heap overflow.
        unsigned char* block = new unsigned char[c.block.size() + (c.block.empty() ? 1 : 0)];
        if (!c.block.empty())
            std::memcpy(block, c.block.data(), c.block.size());
        const unsigned char* mark = block;
        int room = static_cast<int>(c.block.size());
        // The length starts at -1, so the 0 expected after a failure has to come from the call.
        pelcbuf::StringView view{nullptr, -1};
        EXPECT_EQ(pelcbuf::ReadStringRecord(&mark, &room, &view), c.result);
        if (c.result == StringRead::Read) {
            ASSERT_NE(view.text, nullptr);
            // The text is taken by its length, since the block may have no zero at the end of it.
            EXPECT_EQ(std::string(view.text, static_cast<size_t>(view.length)), c.text);
            EXPECT_EQ(mark - block, c.consumed);
            EXPECT_EQ(room, static_cast<int>(c.block.size()) - c.consumed);
        } else {
            EXPECT_EQ(view.text, nullptr);
            EXPECT_EQ(view.length, 0);
            EXPECT_LT(room, 0);
            // The failure is sticky for the fields after it.
            int v = 0;
            // A length of 0 would fit any room that is not negative, so NoRoom here can only come
            // from the earlier failure.
            EXPECT_EQ(pelcbuf::RestoreField(&mark, &room, &v, 0), Transfer::NoRoom);
        }
        delete[] block;
    }
}

TEST(PelcBufParse, StringRecordsAreWrittenByteForByte)
{
    struct Case {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"", {1, 0, 0, 0, 0}},
        {"abc", {4, 0, 0, 0, 'a', 'b', 'c', 0}},
        {std::string(300, 'x'), {}},
    };
    // With the zero the length is 301, or 0x012D, which checks that more than the lowest length
    // byte is written. The whole record is 4 + 301 = 305 bytes.
    cases[2].bytes = {0x2D, 0x01, 0, 0};
    cases[2].bytes.insert(cases[2].bytes.end(), 300, 'x');
    cases[2].bytes.push_back(0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        int n = static_cast<int>(c.text.size());
        // The size is taken from the text length without its zero: for "abc", 4 + 3 + 1 = 8.
        EXPECT_EQ(pelcbuf::StringRecordSize(n), static_cast<int64_t>(c.bytes.size()));

        // A dry run counts the record and writes nothing.
        unsigned char* none = nullptr;
        int room = 0;
        EXPECT_EQ(pelcbuf::WriteStringRecord(&none, &room, c.text.data(), n), Transfer::NoRoom);
        EXPECT_EQ(room, -static_cast<int>(c.bytes.size()));
        EXPECT_EQ(none, nullptr);

        Bytes block(c.bytes.size(), 0xEE);
        unsigned char* mark = block.data();
        room = static_cast<int>(block.size());
        EXPECT_EQ(pelcbuf::WriteStringRecord(&mark, &room, c.text.data(), n), Transfer::Copied);
        EXPECT_EQ(block, c.bytes);
        // No room left over means that the size announced beforehand and the bytes written agree.
        EXPECT_EQ(room, 0);

        // One byte less: the zero does not fit, and the call says so.
        Bytes small(c.bytes.size() - 1, 0xEE);
        mark = small.data();
        room = static_cast<int>(small.size());
        EXPECT_EQ(pelcbuf::WriteStringRecord(&mark, &room, c.text.data(), n), Transfer::NoRoom);
        EXPECT_LT(room, 0);
    }
}

TEST(PelcBufParse, MarkCheckKeepsMarksInsideTheBlock)
{
    // The rows use this array only for its addresses, so its contents are never set.
    unsigned char block[16];
    struct Case {
        const char* name;
        const unsigned char* base;
        int size;
        // A null mark is a counting cursor and may claim no room. Any other mark needs a block and
        // has to lie from its base up to and including its end, with n no larger than the rest: at
        // offset 6 of 16, 10 is accepted and 11 is too long. A negative n is a failed cursor and
        // passes. The rows for marks before and past the block describe only part of the array,
        // which keeps those pointers valid.
        const unsigned char* p;
        int n;
        MarkCheck result;
    } cases[] = {
        {"start, whole block", block, 16, block, 16, MarkCheck::Inside},
        {"middle, rest of block", block, 16, block + 6, 10, MarkCheck::Inside},
        {"end, nothing left", block, 16, block + 16, 0, MarkCheck::Inside},
        {"failed cursor", block, 16, block + 6, -3, MarkCheck::Inside},
        {"dry run", nullptr, 0, nullptr, -20, MarkCheck::Inside},
        {"dry run with an old block", block, 16, nullptr, -20, MarkCheck::Inside},
        {"counting cursor claiming room", nullptr, 0, nullptr, 4, MarkCheck::TooLong},
        {"no block", nullptr, 0, block, 0, MarkCheck::NoBlock},
        {"before the block", block + 4, 12, block, 0, MarkCheck::Outside},
        {"past the end", block, 8, block + 9, 0, MarkCheck::Outside},
        {"more left than the block holds", block, 16, block + 6, 11, MarkCheck::TooLong},
        {"empty lent block", block, 0, block, 0, MarkCheck::Inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pelcbuf::CheckMark(c.base, c.size, c.p, c.n), c.result);
    }
}

}  // namespace
