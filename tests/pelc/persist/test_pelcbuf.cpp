// PelcBuffer: the block format byte for byte (ints, a RECT, a POINT, string
// records), sizing by a dry run that allocates nothing, block reuse, short and
// corrupt blocks, composites that save and restore parts in their owner's block
// through lending, and the assertions with their continuations.
#include <pelc.h>

#include <gtest/gtest.h>
#include <malloc.h>

#include <climits>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "support/tracecapture.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BlockOf(const PelcBuffer& b)
{
    const unsigned char* p = static_cast<const unsigned char*>(b.GetBuf());
    if (p == nullptr)
        return {};
    return Bytes(p, p + b.GetSizeUsed());
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Le(int v)
{
    unsigned u = static_cast<unsigned>(v);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 24)};
}

Bytes Str(const std::string& s)
{
    Bytes b = Le(static_cast<int>(s.size()) + 1);
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return b;
}

size_t PelcbufAsserts(const pelctest::TraceCapture& capture)
{
    size_t n = 0;
    for (const pelctest::AssertReport& r : capture.Asserts())
        n += r.file == "pelcbuf";
    return n;
}

// Every kind of field the block format knows, saved in one fixed order.
class Record : public PelcBuffer {
public:
    int m_nCount = 0;
    RECT m_rc = {0, 0, 0, 0};
    POINT m_pt = {0, 0};
    PelnString m_strName;
    PelnString m_strNote;
    BOOL m_bOn = FALSE;

protected:
    BOOL SaveAll() override
    {
        PelcBuffer::SaveAll();
        Save(&m_nCount, sizeof m_nCount);
        Save(&m_rc, sizeof m_rc);
        Save(&m_pt, sizeof m_pt);
        Save(m_strName);
        Save(m_strNote);
        return Save(&m_bOn, sizeof m_bOn);
    }
    BOOL RestoreAll() override
    {
        PelcBuffer::RestoreAll();
        Restore(&m_nCount, sizeof m_nCount);
        Restore(&m_rc, sizeof m_rc);
        Restore(&m_pt, sizeof m_pt);
        Restore(&m_strName);
        Restore(&m_strNote);
        return Restore(&m_bOn, sizeof m_bOn);
    }
};

void FillRecord(Record& r)
{
    r.m_nCount = 0x11223344;
    r.m_rc = {1, -2, 0x300, 4};
    r.m_pt = {-1, 7};
    r.m_strName = "Ab";
    r.m_strNote = "";
    r.m_bOn = TRUE;
}

const Bytes kFilledRecord = Cat({{0x44, 0x33, 0x22, 0x11},
                                 {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 3, 0, 0, 4, 0, 0, 0},
                                 {0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0},
                                 {3, 0, 0, 0, 'A', 'b', 0},
                                 {1, 0, 0, 0, 0},
                                 {1, 0, 0, 0}});

class OneString : public PelcBuffer {
public:
    PelnString m_str;
    int m_nAfter = 0;

protected:
    BOOL SaveAll() override
    {
        Save(m_str);
        return Save(&m_nAfter, sizeof m_nAfter);
    }
    BOOL RestoreAll() override
    {
        Restore(&m_str);
        return Restore(&m_nAfter, sizeof m_nAfter);
    }
};

static_assert(std::is_same_v<decltype(PelcBuffer::BUFFER_HEADER), const UINT32>);
static_assert(PelcBuffer::BUFFER_HEADER == 0x90ABCDEFu);

TEST(PelcBuffer, BaseSaveAllSavesNothing)
{
    pelctest::TraceCapture capture;
    PelcBuffer b;
    EXPECT_EQ(b.SizeRequired(), 0);
    EXPECT_TRUE(b.DoSaveAll());
    EXPECT_EQ(b.GetBuf(), nullptr);
    EXPECT_EQ(b.GetSize(), 0);
    EXPECT_EQ(b.GetSizeUsed(), 0);
    EXPECT_TRUE(b.DoRestoreAll());
    EXPECT_TRUE(capture.Asserts().empty());
}

TEST(PelcBuffer, StringRecords)
{
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"", {1, 0, 0, 0, 0}},
        {"abc", {4, 0, 0, 0, 0x61, 0x62, 0x63, 0}},
        {"\x82\xa0 double-byte", Str("\x82\xa0 double-byte")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OneString s;
        s.m_str = c.text;
        s.m_nAfter = 9;
        EXPECT_EQ(s.SizeRequired(), static_cast<int>(c.bytes.size()) + 4);
        ASSERT_TRUE(s.DoSaveAll());
        EXPECT_EQ(BlockOf(s), Cat({c.bytes, Le(9)}));
        EXPECT_EQ(s.GetSize(), s.GetSizeUsed());

        OneString back;
        back.m_str = "something else entirely";
        EXPECT_TRUE(back.RestoreFrom(const_cast<void*>(s.GetBuf()), s.GetSizeUsed()));
        EXPECT_STREQ(back.m_str, c.text);
        EXPECT_EQ(back.m_nAfter, 9);
    }
}

TEST(PelcBuffer, CompositeFieldsByteForByte)
{
    pelctest::TraceCapture capture;
    Record r;
    FillRecord(r);
    EXPECT_EQ(r.SizeRequired(), 44);
    ASSERT_TRUE(r.DoSaveAll());
    EXPECT_EQ(r.GetSize(), 44);
    EXPECT_EQ(BlockOf(r), kFilledRecord);

    Record back;
    ASSERT_TRUE(back.RestoreFrom(const_cast<void*>(r.GetBuf()), r.GetSizeUsed()));
    EXPECT_EQ(back.m_nCount, 0x11223344);
    EXPECT_TRUE(EqualRect(&back.m_rc, &r.m_rc));
    EXPECT_EQ(back.m_pt.x, -1);
    EXPECT_EQ(back.m_pt.y, 7);
    EXPECT_STREQ(back.m_strName, "Ab");
    EXPECT_STREQ(back.m_strNote, "");
    EXPECT_EQ(back.m_bOn, TRUE);

    // The object keeps its block and reads it again after a rewind.
    r.m_nCount = 0;
    r.m_strName = "changed";
    EXPECT_TRUE(r.DoRestoreAll());
    EXPECT_EQ(r.m_nCount, 0x11223344);
    EXPECT_STREQ(r.m_strName, "Ab");
    EXPECT_EQ(r.GetSizeUsed(), 44);
    EXPECT_TRUE(capture.Asserts().empty());
}

TEST(PelcBuffer, SecondSaveReusesTheBlockUnlessItMustGrow)
{
    OneString s;
    s.m_str = "a rather long text";
    ASSERT_TRUE(s.DoSaveAll());
    const void* first = s.GetBuf();
    const int firstSize = s.GetSize();
    ASSERT_EQ(firstSize, 4 + 19 + 4);

    s.m_str = "ab";
    s.m_nAfter = 5;
    ASSERT_TRUE(s.DoSaveAll());
    EXPECT_EQ(s.GetBuf(), first);
    EXPECT_EQ(s.GetSize(), firstSize);
    EXPECT_EQ(s.GetSizeUsed(), 4 + 3 + 4);
    EXPECT_EQ(BlockOf(s), Cat({Str("ab"), Le(5)}));

    s.m_str = "longer than the first text was";
    ASSERT_TRUE(s.DoSaveAll());
    EXPECT_EQ(s.GetSize(), 4 + 31 + 4);
    EXPECT_EQ(s.GetSizeUsed(), s.GetSize());
    EXPECT_EQ(BlockOf(s), Cat({Str("longer than the first text was"), Le(5)}));
}

TEST(PelcBuffer, AllocGrowsOnlyAndFreeRewinds)
{
    PelcBuffer b(8);
    const void* block = b.GetBuf();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(b.GetSize(), 8);
    b.Alloc(4);
    EXPECT_EQ(b.GetBuf(), block);
    EXPECT_EQ(b.GetSize(), 8);
    EXPECT_EQ(b.GetSizeUsed(), 0);
    int v = 1;
    EXPECT_TRUE(b.Save(&v, 4));
    EXPECT_EQ(b.GetSizeUsed(), 4);
    b.Rewind();
    EXPECT_EQ(b.GetSizeUsed(), 0);
    b.Alloc(16);
    EXPECT_EQ(b.GetSize(), 16);
    b.Free();
    EXPECT_EQ(b.GetBuf(), nullptr);
    EXPECT_EQ(b.GetSize(), 0);
    EXPECT_EQ(b.GetSizeUsed(), 0);
}

// Three ints, each Restore result kept, and one more call after the last.
class Triple : public PelcBuffer {
public:
    int m_a = 1, m_b = 2, m_c = 3;
    std::vector<BOOL> m_results;

protected:
    BOOL SaveAll() override
    {
        Save(&m_a, 4);
        Save(&m_b, 4);
        return Save(&m_c, 4);
    }
    BOOL RestoreAll() override
    {
        m_results.clear();
        m_results.push_back(Restore(&m_a, 4));
        m_results.push_back(Restore(&m_b, 4));
        m_results.push_back(Restore(&m_c, 4));
        int spare = 0;
        m_results.push_back(Restore(&spare, 0));
        return m_results[2];
    }
};

TEST(PelcBuffer, ShortBlockRestoresAllButTheLastField)
{
    Triple src;
    src.m_a = 10;
    src.m_b = 20;
    src.m_c = 30;
    ASSERT_TRUE(src.DoSaveAll());
    Bytes block = BlockOf(src);
    ASSERT_EQ(block.size(), 12u);

    for (int cut : {1, 3, 4}) {
        SCOPED_TRACE(cut);
        Bytes shorter(block.begin(), block.end() - cut);
        Triple t;
        EXPECT_FALSE(t.RestoreFrom(shorter.data(), static_cast<int>(shorter.size())));
        EXPECT_EQ(t.m_a, 10);
        EXPECT_EQ(t.m_b, 20);
        EXPECT_EQ(t.m_c, 3);
        EXPECT_EQ(t.m_results, (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE}));
    }

    // A string as the last field: its record does not fit, the string stays.
    OneString s;
    s.m_nAfter = 4;
    s.m_str = "kept";
    Bytes record = Str("xyz");
    Bytes cut(record.begin(), record.end() - 1);
    EXPECT_FALSE(s.RestoreFrom(cut.data(), static_cast<int>(cut.size())));
    EXPECT_STREQ(s.m_str, "kept");
    EXPECT_EQ(s.m_nAfter, 4);
}

TEST(PelcBuffer, CorruptStringRecordsStayInsideTheBlock)
{
    const struct {
        const char* name;
        Bytes block;
        BOOL result;
        const char* text;  // null: left alone
        int after;
    } cases[] = {
        {"no terminating zero", Cat({{4, 0, 0, 0, 'a', 'b', 'c', 'd'}, Le(7)}), TRUE, "abc", 7},
        {"zero inside", Cat({{4, 0, 0, 0, 'a', 0, 'c', 0}, Le(7)}), TRUE, "a", 7},
        {"length zero", Cat({Le(0), Le(7)}), TRUE, "", 7},
        {"negative length", Cat({Le(-1), Bytes(8, 'q')}), FALSE, nullptr, -5},
        {"most negative length", Cat({Le(INT_MIN), Bytes(8, 'q')}), FALSE, nullptr, -5},
        {"huge length", Cat({Le(INT_MAX), Bytes(8, 'q')}), FALSE, nullptr, -5},
        {"length past the block", Cat({Le(9), {'a', 'b', 0}, Le(7)}), FALSE, nullptr, -5},
        {"length cut", {1, 0}, FALSE, nullptr, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pelctest::TraceCapture capture;
        // The block lives in a heap block of exactly its size: a write past it
        // fails the heap check after the test.
        unsigned char* heap = static_cast<unsigned char*>(std::malloc(c.block.size()));
        ASSERT_NE(heap, nullptr);
        std::memcpy(heap, c.block.data(), c.block.size());
        OneString s;
        s.m_str = "old";
        s.m_nAfter = -5;
        EXPECT_EQ(s.RestoreFrom(heap, static_cast<int>(c.block.size())), c.result);
        EXPECT_STREQ(s.m_str, c.text != nullptr ? c.text : "old");
        EXPECT_EQ(s.m_nAfter, c.after);
        EXPECT_EQ(Bytes(heap, heap + c.block.size()), c.block);
        EXPECT_TRUE(capture.Asserts().empty());
        std::free(heap);
    }
}

// A part and a composite that holds two of them between fields of its own.
class Part : public PelcBuffer {
public:
    int m_nValue = 0;
    PelnString m_strLabel;

protected:
    BOOL SaveAll() override
    {
        PelcBuffer::SaveAll();
        Save(&m_nValue, 4);
        return Save(m_strLabel);
    }
    BOOL RestoreAll() override
    {
        PelcBuffer::RestoreAll();
        Restore(&m_nValue, 4);
        return Restore(&m_strLabel);
    }
};

class Composite : public PelcBuffer {
public:
    int m_nHead = 0;
    Part m_first;
    Part m_second;
    POINT m_ptTail = {0, 0};
    std::vector<BOOL> m_parts;

protected:
    BOOL SaveAll() override
    {
        PelcBuffer::SaveAll();
        Save(&m_nHead, 4);
        m_parts.push_back(m_first.SaveInto(this));
        m_parts.push_back(m_second.SaveInto(this));
        return Save(&m_ptTail, sizeof m_ptTail);
    }
    BOOL RestoreAll() override
    {
        PelcBuffer::RestoreAll();
        Restore(&m_nHead, 4);
        m_parts.push_back(m_first.RestoreFrom(this));
        m_parts.push_back(m_second.RestoreFrom(this));
        return Restore(&m_ptTail, sizeof m_ptTail);
    }
};

// Composites inside a composite: the dry run counts through two levels of lending.
class Outer : public PelcBuffer {
public:
    Composite m_left;
    Composite m_right;
    PelnString m_strName;

protected:
    BOOL SaveAll() override
    {
        m_left.SaveInto(this);
        Save(m_strName);
        return m_right.SaveInto(this);
    }
    BOOL RestoreAll() override
    {
        m_left.RestoreFrom(this);
        Restore(&m_strName);
        return m_right.RestoreFrom(this);
    }
};

void Fill(Composite& c, int seed)
{
    c.m_nHead = seed;
    c.m_first.m_nValue = seed + 1;
    c.m_first.m_strLabel = "first";
    c.m_second.m_nValue = seed + 2;
    c.m_second.m_strLabel = "";
    c.m_ptTail = {seed + 3, -seed};
}

Bytes BytesOf(int seed)
{
    return Cat({Le(seed), Le(seed + 1), Str("first"), Le(seed + 2), Str(""), Le(seed + 3), Le(-seed)});
}

TEST(PelcBuffer, CompositeSavesPartsIntoItsOwnBlock)
{
    pelctest::TraceCapture capture;
    Composite c;
    Fill(c, 100);
    const int required = c.SizeRequired();
    c.m_parts.clear();
    ASSERT_TRUE(c.DoSaveAll());
    EXPECT_EQ(c.GetSize(), required);
    EXPECT_EQ(c.GetSizeUsed(), required);
    EXPECT_EQ(BlockOf(c), BytesOf(100));
    // In the dry run every part only counts (no room: FALSE); the real pass fits.
    EXPECT_EQ(c.m_parts, (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE}));
    EXPECT_EQ(c.m_first.GetBuf(), nullptr);
    EXPECT_EQ(c.m_second.GetBuf(), nullptr);

    // Restored inside its own block (RestoreFrom(this) in RestoreAll), and from caller's memory.
    Bytes block = BlockOf(c);
    Composite back;
    back.m_first.SetBuf("old block", 9);
    ASSERT_TRUE(back.RestoreFrom(block.data(), static_cast<int>(block.size())));
    EXPECT_EQ(back.m_nHead, 100);
    EXPECT_EQ(back.m_first.m_nValue, 101);
    EXPECT_STREQ(back.m_first.m_strLabel, "first");
    EXPECT_EQ(back.m_second.m_nValue, 102);
    EXPECT_STREQ(back.m_second.m_strLabel, "");
    EXPECT_EQ(back.m_ptTail.x, 103);
    EXPECT_EQ(back.m_ptTail.y, -100);
    EXPECT_EQ(back.m_parts, (std::vector<BOOL>{TRUE, TRUE}));
    EXPECT_EQ(back.GetBuf(), nullptr);
    EXPECT_EQ(back.m_first.GetBuf(), nullptr);
    EXPECT_EQ(block, BytesOf(100));

    Outer o;
    Fill(o.m_left, 1);
    Fill(o.m_right, 50);
    o.m_strName = "outer";
    const int outerRequired = o.SizeRequired();
    ASSERT_TRUE(o.DoSaveAll());
    EXPECT_EQ(o.GetSize(), outerRequired);
    EXPECT_EQ(BlockOf(o), Cat({BytesOf(1), Str("outer"), BytesOf(50)}));
    Outer oback;
    ASSERT_TRUE(oback.RestoreFrom(const_cast<void*>(o.GetBuf()), o.GetSizeUsed()));
    EXPECT_EQ(oback.m_right.m_ptTail.x, 53);
    EXPECT_STREQ(oback.m_strName, "outer");
    EXPECT_TRUE(capture.Asserts().empty());
}

TEST(PelcBuffer, CompositeShortBlockFailsFromThePartOn)
{
    Composite c;
    Fill(c, 7);
    ASSERT_TRUE(c.DoSaveAll());
    Bytes block = BlockOf(c);
    // Cut inside the second part's label: the first part is whole, the second not.
    Bytes cut(block.begin(), block.begin() + 4 + 4 + 10 + 4 + 2);
    Composite back;
    back.m_ptTail = {-9, -9};
    EXPECT_FALSE(back.RestoreFrom(cut.data(), static_cast<int>(cut.size())));
    EXPECT_EQ(back.m_parts, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(back.m_first.m_nValue, 8);
    EXPECT_EQ(back.m_second.m_nValue, 9);
    EXPECT_EQ(back.m_ptTail.x, -9);
}

// A part that refuses what it reads and stops there, leaving its remaining
// bytes unread: the owner's later fields fail too, never read from inside them.
class CountedPart : public PelcBuffer {
public:
    std::vector<int> m_items;

protected:
    BOOL SaveAll() override
    {
        int n = static_cast<int>(m_items.size());
        BOOL b = Save(&n, sizeof n);
        for (int& v : m_items)
            b = Save(&v, sizeof v);
        return b;
    }
    BOOL RestoreAll() override
    {
        int n = 0;
        if (!Restore(&n, sizeof n) || n < 0 || n > m_nSizeLeft / 4)
            return FALSE;
        m_items.resize(static_cast<size_t>(n));
        BOOL b = TRUE;
        for (int& v : m_items)
            b = Restore(&v, sizeof v);
        return b;
    }
};

class CountedOwner : public PelcBuffer {
public:
    CountedPart m_part;
    int m_nTail = 0;

protected:
    BOOL SaveAll() override
    {
        m_part.SaveInto(this);
        return Save(&m_nTail, sizeof m_nTail);
    }
    BOOL RestoreAll() override
    {
        m_part.RestoreFrom(this);
        return Restore(&m_nTail, sizeof m_nTail);
    }
};

TEST(PelcBuffer, APartThatFailsFailsTheRestOfItsOwner)
{
    CountedOwner owner;
    owner.m_part.m_items = {11, 22, 33, 44};
    owner.m_nTail = 0x7E57;
    ASSERT_TRUE(owner.DoSaveAll());
    const Bytes block = BlockOf(owner);
    ASSERT_EQ(block, Cat({Le(4), Le(11), Le(22), Le(33), Le(44), Le(0x7E57)}));
    for (size_t cut : {0u, 2u, 4u, 6u, 12u, 19u}) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        Bytes b(block.begin(), block.end() - static_cast<std::ptrdiff_t>(cut));
        CountedOwner back;
        back.m_nTail = -1;
        EXPECT_EQ(back.RestoreFrom(b.data(), static_cast<int>(b.size())) != FALSE, cut == 0);
        EXPECT_EQ(back.m_nTail, cut == 0 ? 0x7E57 : -1);
    }
}

TEST(PelcBuffer, RestoreFromMemoryLeavesItUnchanged)
{
    Record r;
    FillRecord(r);
    Bytes block = kFilledRecord;
    ASSERT_TRUE(r.RestoreFrom(block.data(), static_cast<int>(block.size())));
    EXPECT_EQ(block, kFilledRecord);
    EXPECT_EQ(r.GetBuf(), nullptr);
    EXPECT_EQ(r.GetSize(), 0);

    // An owned block is given up too; a null pointer holds no bytes.
    r.SetBuf(block.data(), 10);
    ASSERT_NE(r.GetBuf(), nullptr);
    EXPECT_FALSE(r.RestoreFrom(nullptr, 44));
    EXPECT_EQ(r.GetBuf(), nullptr);
    EXPECT_EQ(r.m_nCount, 0x11223344);
}

// The protected fields, for the mends that concern them.
class Inside : public PelcBuffer {
public:
    using PelcBuffer::PelcBuffer;
    BYTE* Mark() const { return m_pMark; }
    int Left() const { return m_nSizeLeft; }
    void BreakSize(int n) { m_nSize = n; }
};

TEST(PelcBuffer, NegativeLengthIsReportedAndCopiesNothing)
{
    pelctest::TraceCapture capture;
    unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char other[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    for (int n : {-1, -8, INT_MIN}) {
        SCOPED_TRACE(n);
        capture.Clear();
        int left = 8;
        EXPECT_EQ(PelcBuffer::Save(block, &left, other, n), block);
        EXPECT_EQ(left, 8);
        EXPECT_EQ(PelcBuffer::Restore(block, &left, other, n), block);
        EXPECT_EQ(left, 8);
        EXPECT_EQ(PelcBuffer::Save(nullptr, &left, other, n), nullptr);
        EXPECT_EQ(left, 8);
        EXPECT_EQ(PelcbufAsserts(capture), 3u);
    }
    EXPECT_EQ(Bytes(block, block + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Bytes(other, other + 8), Bytes(8, 9));

    // Through an object: the room left is what it was, and nothing moved.
    Inside b(4);
    capture.Clear();
    EXPECT_TRUE(b.Save(other, -4));
    EXPECT_EQ(b.Left(), 4);
    EXPECT_EQ(b.GetSizeUsed(), 0);
    EXPECT_EQ(PelcbufAsserts(capture), 1u);
    EXPECT_TRUE(b.Save(other, 4));
    EXPECT_FALSE(b.Save(other, 1));
}

TEST(PelcBuffer, MissingPointersAreReported)
{
    pelctest::TraceCapture capture;
    unsigned char block[4] = {1, 2, 3, 4};
    int value = 0x0A0B0C0D;
    EXPECT_EQ(PelcBuffer::Save(block, nullptr, &value, 4), block);
    EXPECT_EQ(PelcBuffer::Restore(block, nullptr, &value, 4), block);
    EXPECT_EQ(PelcbufAsserts(capture), 2u);
    EXPECT_EQ(value, 0x0A0B0C0D);

    capture.Clear();
    int left = 4;
    EXPECT_EQ(PelcBuffer::Restore(block, &left, nullptr, 4), block + 4);
    EXPECT_EQ(left, 0);
    left = 4;
    EXPECT_EQ(PelcBuffer::Save(block, &left, nullptr, 4), block + 4);
    EXPECT_EQ(Bytes(block, block + 4), Bytes(4, 0));
    EXPECT_EQ(PelcbufAsserts(capture), 2u);

    // A null string: reported, its record passed over, the next field read.
    capture.Clear();
    OneString s;
    s.m_str = "xy";
    s.m_nAfter = 3;
    ASSERT_TRUE(s.DoSaveAll());
    Inside reader;
    reader.SetBuf(s.GetBuf(), s.GetSizeUsed());
    PelnString* none = nullptr;
    EXPECT_TRUE(reader.Restore(none));
    int after = 0;
    EXPECT_TRUE(reader.Restore(&after, 4));
    EXPECT_EQ(after, 3);
    EXPECT_EQ(PelcbufAsserts(capture), 1u);
}

TEST(PelcBuffer, SetBufCopiesOnlyAPositiveLength)
{
    pelctest::TraceCapture capture;
    const char data[] = "0123456789";
    Inside b;
    b.SetBuf(data, 10);
    ASSERT_NE(b.GetBuf(), nullptr);
    EXPECT_NE(b.GetBuf(), static_cast<const void*>(data));
    EXPECT_EQ(b.GetSize(), 10);
    EXPECT_EQ(std::memcmp(b.GetBuf(), data, 10), 0);
    EXPECT_EQ(b.Mark(), b.GetBuf());

    for (int n : {0, -1, INT_MIN}) {
        SCOPED_TRACE(n);
        b.SetBuf(data, 10);
        b.SetBuf(data, n);
        EXPECT_EQ(b.GetBuf(), nullptr);
        EXPECT_EQ(b.GetSize(), 0);
        EXPECT_EQ(b.Left(), 0);
        char c = 0;
        EXPECT_FALSE(b.Restore(&c, 1));
    }
    EXPECT_TRUE(capture.Asserts().empty());

    b.SetBuf(nullptr, 4);
    EXPECT_EQ(b.GetBuf(), nullptr);
    EXPECT_EQ(b.GetSize(), 0);
    EXPECT_EQ(PelcbufAsserts(capture), 1u);

    // From the object's own block: the bytes are taken before it is freed.
    b.SetBuf(data, 10);
    b.SetBuf(static_cast<const char*>(b.GetBuf()) + 2, 8);
    ASSERT_EQ(b.GetSize(), 8);
    EXPECT_EQ(std::memcmp(b.GetBuf(), data + 2, 8), 0);
}

// Counts the blocks in use on the C runtime's heap, where operator new takes
// its memory. (The process heap is left out: Wine's own threads in the process
// may allocate there at any moment.)
size_t BusyBlocks()
{
    HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    size_t n = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY e;
    std::memset(&e, 0, sizeof e);
    while (HeapWalk(heap, &e))
        if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            ++n;
    HeapUnlock(heap);
    return n;
}

TEST(PelcBuffer, DryRunAllocatesNothingAndASaveAtMostOnce)
{
    Outer o;
    Fill(o.m_left, 1);
    Fill(o.m_right, 2);
    o.m_strName = "name";
    o.m_left.m_parts.reserve(64);
    o.m_right.m_parts.reserve(64);

    size_t before = BusyBlocks();
    int required = o.SizeRequired();
    size_t afterDryRun = BusyBlocks();
    EXPECT_EQ(afterDryRun, before);
    EXPECT_EQ(o.GetBuf(), nullptr);
    EXPECT_EQ(o.m_left.GetBuf(), nullptr);
    EXPECT_EQ(o.m_left.m_first.GetBuf(), nullptr);

    ASSERT_TRUE(o.DoSaveAll());
    EXPECT_EQ(o.GetSize(), required);
    // The counter sees the library's allocations: the first save made one block.
    EXPECT_EQ(BusyBlocks(), before + 1);
    // A second save of the same size reuses the block: nothing freed, nothing
    // allocated (Wine's heap checks keep freed blocks busy for a while, so
    // a free and a new block would count two).
    ASSERT_TRUE(o.DoSaveAll());
    EXPECT_EQ(BusyBlocks(), before + 1);
}

// Claims more bytes than any block of int size holds.
class Enormous : public PelcBuffer {
public:
    int m_nClaim = INT_MAX;
    int m_nTimes = 2;
    int m_nRealPasses = 0;

protected:
    BOOL SaveAll() override
    {
        static const char byte = 0;
        if (m_pMark != nullptr)
            ++m_nRealPasses;
        BOOL ok = TRUE;
        for (int i = 0; i < m_nTimes; ++i)
            ok = Save(&byte, m_nClaim);
        return ok;
    }
};

TEST(PelcBuffer, BlockThatCannotBeHadFailsTheSave)
{
    pelctest::TraceCapture capture;
    Enormous e;
    EXPECT_EQ(e.SizeRequired(), -1);
    EXPECT_FALSE(e.DoSaveAll());
    EXPECT_EQ(e.GetBuf(), nullptr);
    EXPECT_EQ(e.GetSize(), 0);
    EXPECT_EQ(e.m_nRealPasses, 0);

    if (sizeof(void*) == 4) {
        // A 32-bit process has no 2 GiB of room in one piece.
        Enormous big;
        big.m_nClaim = INT_MAX - 64;
        big.m_nTimes = 1;
        EXPECT_FALSE(big.DoSaveAll());
        EXPECT_EQ(big.GetBuf(), nullptr);
        EXPECT_EQ(big.GetSize(), 0);
        EXPECT_EQ(big.m_nRealPasses, 0);
        PelcBuffer b;
        b.Alloc(INT_MAX);
        EXPECT_EQ(b.GetBuf(), nullptr);
        EXPECT_EQ(b.GetSize(), 0);
    }
    EXPECT_TRUE(capture.Asserts().empty());
}

// A part that takes a block of its own in the middle of a lent save, so that
// its mark, handed back to the owner, points into another block.
class Rogue : public PelcBuffer {
protected:
    BOOL SaveAll() override
    {
        if (m_pBuf != nullptr)  // only in the real pass
            SetBuf("0123456789abcdef", 16);
        int v = 5;
        return Save(&v, 4);
    }
};

class HoldsRogue : public PelcBuffer {
public:
    int m_nHead = 1;
    Rogue m_rogue;
    int m_nTail = 2;

protected:
    BOOL SaveAll() override
    {
        Save(&m_nHead, 4);
        m_rogue.SaveInto(this);
        return Save(&m_nTail, 4);
    }
};

// Moves the mark by another way than Save.
class Rewinder : public PelcBuffer {
protected:
    BOOL SaveAll() override
    {
        Rewind();
        int v = 1;
        return Save(&v, 4);
    }
};

TEST(PelcBuffer, MisbehavingSubclassesAreReported)
{
    pelctest::TraceCapture capture;
    HoldsRogue h;
    // The mark handed back lies outside the owner's block: reported, and the
    // owner's save fails instead of writing through that mark.
    EXPECT_EQ(h.SizeRequired(), 12);
    EXPECT_FALSE(h.DoSaveAll());
    EXPECT_EQ(PelcbufAsserts(capture), 1u);
    EXPECT_EQ(h.m_rogue.GetBuf(), nullptr);
    if (h.GetBuf() != nullptr) {
        const unsigned char* p = static_cast<const unsigned char*>(h.GetBuf());
        EXPECT_EQ(Bytes(p, p + 4), Le(1));
    }

    capture.Clear();
    Rewinder r;
    ASSERT_TRUE(r.DoSaveAll());  // no block yet: the dry run's rewind keeps the mark null
    EXPECT_EQ(PelcbufAsserts(capture), 0u);
    EXPECT_EQ(r.SizeRequired(), 0);
    EXPECT_EQ(PelcbufAsserts(capture), 1u);
    EXPECT_EQ(r.GetSizeUsed(), 0);

    capture.Clear();
    Inside broken;
    broken.BreakSize(16);
    broken.Free();
    EXPECT_EQ(PelcbufAsserts(capture), 1u);
    EXPECT_EQ(broken.GetSize(), 0);

    capture.Clear();
    Part p;
    EXPECT_FALSE(p.SaveInto(&p));
    EXPECT_FALSE(p.RestoreFrom(static_cast<PelcBuffer*>(&p)));
    EXPECT_FALSE(p.SaveInto(nullptr));
    EXPECT_EQ(PelcbufAsserts(capture), 3u);
}

}  // namespace
