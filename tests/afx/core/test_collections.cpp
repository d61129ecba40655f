// Collections: arrays (insertion and removal at the edges, resizing, bad
// indexes), lists (both ends, positions, search), maps (store, look up,
// subscript, removal, iteration, growth with many keys, block reuse) and the
// runtime classes of the named collections.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Copies the elements out one by one through the subscript, so that a test can compare the whole
// array with a single EXPECT_EQ and see both lists when it fails. An empty array gives an empty
// vector.
std::vector<UINT> Contents(const CUIntArray& a)
{
    std::vector<UINT> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

// Empties the array first, so it ends up with exactly the listed values, and answers the same
// array so that the call under test can be chained onto it.
CUIntArray& Fill(CUIntArray& a, std::initializer_list<UINT> values)
{
    a.RemoveAll();
    for (UINT v : values)
        a.Add(v);
    return a;
}

// ---------------------------------------------------------------------------
// arrays

TEST(CArrayTest, InsertAtTheEdgesAndInTheMiddle)
{
    struct Case {
        INT_PTR index;
        UINT value;
        INT_PTR count;
        std::vector<UINT> expected;
    };
    // Each row starts from {1, 2, 3}. For index 5 the array grows from three elements to six:
    // indexes 3 and 4 are filled with zeros and the 9 lands at index 5.
    const Case cases[] = {
        {0, 9, 1, {9, 1, 2, 3}},        // before the first
        {3, 9, 1, {1, 2, 3, 9}},        // at the end: appends
        {1, 9, 2, {1, 9, 9, 2, 3}},     // several copies inside
        {5, 9, 1, {1, 2, 3, 0, 0, 9}},  // past the end: grows with zeros first
        {2, 9, 0, {1, 2, 3}},           // no copies: unchanged
    };
    for (const Case& c : cases) {
        CUIntArray a;
        Fill(a, {1, 2, 3}).InsertAt(c.index, c.value, c.count);
        EXPECT_EQ(Contents(a), c.expected) << "InsertAt(" << c.index << ", " << c.value << ", " << c.count << ")";
    }
}

TEST(CArrayTest, RemoveAtTheEdgesAndRefuseRangesOutside)
{
    struct Case {
        INT_PTR index;
        INT_PTR count;
        std::vector<UINT> expected;
        bool warned;
    };
    // A range is accepted when index and count are not negative and index + count is at most the
    // size. With four elements, {3, 2} asks for 3 + 2 = 5 and is refused as a whole; the last
    // element is not removed on its own.
    const Case cases[] = {
        {0, 1, {2, 3, 4}, false},
        {3, 1, {1, 2, 3}, false},
        {1, 2, {1, 4}, false},
        {0, 4, {}, false},
        {3, 2, {1, 2, 3, 4}, true},   // runs past the end
        {4, 1, {1, 2, 3, 4}, true},   // starts past the end
        {-1, 1, {1, 2, 3, 4}, true},  // negative index
        {1, -1, {1, 2, 3, 4}, true},  // negative count
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a line left by an earlier refused range cannot count for this
        // one.
        pelctest::TraceCapture trace;
        CUIntArray a;
        Fill(a, {1, 2, 3, 4}).RemoveAt(c.index, c.count);
        EXPECT_EQ(Contents(a), c.expected) << "RemoveAt(" << c.index << ", " << c.count << ")";
        EXPECT_EQ(!trace.Lines().empty(), c.warned) << "RemoveAt(" << c.index << ", " << c.count << ")";
    }
}

TEST(CArrayTest, SetSizeGrowsWithDefaultsAndShrinksKeepingTheFront)
{
    CStringArray a;
    a.Add("one");
    a.Add("two");
    // The second argument only sets how much room is added when the array grows; the size becomes
    // 5, not 16.
    a.SetSize(5, 16);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetUpperBound(), 4);
    EXPECT_EQ(a[1], "two");
    EXPECT_TRUE(a[4].IsEmpty());
    a[4] = "five";
    a.SetSize(1);
    ASSERT_EQ(a.GetCount(), 1);
    EXPECT_EQ(a.GetAt(0), "one");
    // Growing again gives fresh elements, not the text that was cut off.
    a.SetSize(2);
    EXPECT_TRUE(a[1].IsEmpty());
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    // Size zero also gives up the storage, not just the elements.
    EXPECT_EQ(a.GetData(), nullptr);

    // Capturing starts here so that the single expected line can only come from the negative size,
    // which leaves the one element in place.
    pelctest::TraceCapture trace;
    a.Add("x");
    a.SetSize(-1);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(trace.Lines().size(), 1u);
}

TEST(CArrayTest, AddAppendCopyAndSelfReferences)
{
    CUIntArray a, b;
    Fill(a, {1, 2});
    Fill(b, {7, 8, 9});
    // Append answers the index of the first appended element, which is the size before the call: 2
    // here, and 5 when the array is appended to itself.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Contents(a), (std::vector<UINT>{1, 2, 7, 8, 9}));
    EXPECT_EQ(a.Append(a), 5);  // appending itself doubles it
    EXPECT_EQ(Contents(a), (std::vector<UINT>{1, 2, 7, 8, 9, 1, 2, 7, 8, 9}));
    b.Copy(a);
    EXPECT_EQ(Contents(b), Contents(a));

    // Adding an element of the array itself while it reallocates keeps the value.
    CStringArray s;
    s.Add("first");
    // s[0] hands Add a reference into the array's own storage. The value must be copied before the
    // old storage is given up, or the new element would be made from a dead string. One element
    // and 100 more put the last at index 100.
    for (int i = 0; i < 100; ++i)
        s.Add(s[0]);
    EXPECT_EQ(s[100], "first");

    CUIntArray c;
    Fill(c, {4, 5});
    // b holds ten elements by now, so 2 + 10 = 12. The 4 stays at index 0, b's elements take
    // indexes 1 to 10 (its last, a 9, at index 10) and the 5 moves to index 11.
    c.InsertAt(1, &b);
    EXPECT_EQ(c.GetSize(), 12);
    EXPECT_EQ(c[0], 4u);
    EXPECT_EQ(c[1], 1u);
    EXPECT_EQ(c[11], 5u);
    EXPECT_EQ(c.GetData()[10], 9u);
}

TEST(CArrayTest, IndexOutsideTheArrayWarnsAndThrows)
{
    CDWordArray a;
    a.Add(5);
    pelctest::TraceCapture trace;
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.SetAt(7, 1), std::out_of_range);
    EXPECT_THROW(a.ElementAt(1), std::out_of_range);
    // ASSERT rather than EXPECT, because the next line reads the first entry. Four refused calls
    // leave four lines, and the range in the text, 0..0, is the valid one for a single element.
    ASSERT_EQ(trace.Lines().size(), 4u);
    EXPECT_EQ(trace.Lines()[0], "WARNING: CArray::GetAt: index 1 outside 0..0\n");
    EXPECT_EQ(a.GetSize(), 1);
    // Unlike SetAt, SetAtGrow accepts an index past the end: the size goes from 1 to 4, with
    // indexes 1 and 2 filled with zeros.
    a.SetAtGrow(3, 6);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3], 6u);
    EXPECT_EQ(a[2], 0u);
}

TEST(CArrayTest, ObjectArrayHoldsPointersOnly)
{
    CObArray a;
    CObArray other;
    a.Add(&other);
    a.Add(nullptr);
    // The cast selects the overload that stores one object pointer. Without it, &a is a CObArray
    // pointer and the overload that inserts a whole array's elements would be taken, as further
    // down.
    a.InsertAt(0, static_cast<CObject*>(&a));
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], &a);
    EXPECT_EQ(a[1], &other);
    EXPECT_EQ(a[2], nullptr);
    // An array pointer inserts that array's elements, the array itself included.
    a.InsertAt(1, &a);
    // The three elements {&a, &other, null} were inserted into themselves at index 1, which gives
    // {&a, &a, &other, null, &other, null}.
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[1], &a);
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(a[4], &other);
    // The objects live on the stack and one of them is the array itself, so removing the pointers
    // must not delete what they point to.
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

// ---------------------------------------------------------------------------
// lists

std::vector<void*> Forward(const CPtrList& list)
{
    std::vector<void*> v;
    // GetNext answers the element at pos and moves pos on, to null after the last one. That is why
    // the loop has no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        v.push_back(list.GetNext(pos));
    return v;
}

// Follows the links from the tail. Checked beside Forward, it shows that an insertion or removal
// mended both directions, since a broken back link would not show in a forward walk.
std::vector<void*> Backward(const CPtrList& list)
{
    std::vector<void*> v;
    for (POSITION pos = list.GetTailPosition(); pos;)
        v.push_back(list.GetPrev(pos));
    return v;
}

TEST(CListTest, BothEndsPositionsAndSearch)
{
    // Only the addresses matter, as five distinct values to store.
    int x[5] = {};
    CPtrList list;
    list.AddTail(&x[1]);
    list.AddHead(&x[0]);
    POSITION p2 = list.AddTail(&x[2]);
    list.InsertBefore(p2, &x[3]);
    list.InsertAfter(p2, &x[4]);
    EXPECT_EQ(Forward(list), (std::vector<void*>{&x[0], &x[1], &x[3], &x[2], &x[4]}));
    EXPECT_EQ(Backward(list), (std::vector<void*>{&x[4], &x[2], &x[3], &x[1], &x[0]}));
    EXPECT_EQ(list.GetCount(), 5);

    EXPECT_EQ(list.Find(&x[2]), p2);
    EXPECT_EQ(list.Find(&x[2], p2), nullptr);  // the search starts after p2
    EXPECT_EQ(list.Find(nullptr), nullptr);
    // Indexes count from zero: the order is x[0], x[1], x[3], x[2], x[4], so index 3 is p2, and 5,
    // the count itself, is already outside.
    EXPECT_EQ(list.FindIndex(3), p2);
    EXPECT_EQ(list.FindIndex(5), nullptr);

    // Ends the life of p2, which must not be used from here on. Its neighbours x[3] and x[4] have
    // to be joined in both directions.
    list.RemoveAt(p2);
    EXPECT_EQ(Forward(list), (std::vector<void*>{&x[0], &x[1], &x[3], &x[4]}));
    EXPECT_EQ(list.RemoveHead(), &x[0]);
    EXPECT_EQ(list.RemoveTail(), &x[4]);
    EXPECT_EQ(Backward(list), (std::vector<void*>{&x[3], &x[1]}));
    EXPECT_EQ(list.RemoveTail(), &x[3]);
    EXPECT_EQ(list.RemoveHead(), &x[1]);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    // The emptied list links up again from both ends.
    list.AddHead(&x[2]);
    list.AddTail(&x[3]);
    EXPECT_EQ(Backward(list), (std::vector<void*>{&x[3], &x[2]}));
}

TEST(CListTest, EmptyListAndNullPositionsAreRefused)
{
    CObList list;
    pelctest::TraceCapture trace;
    EXPECT_THROW(list.RemoveHead(), std::out_of_range);
    EXPECT_THROW(list.RemoveTail(), std::out_of_range);
    POSITION pos = nullptr;
    EXPECT_THROW(list.GetNext(pos), std::out_of_range);
    // Removing at a null position is reported but does not throw. With the three throwing calls
    // before it, that makes four lines.
    list.RemoveAt(nullptr);
    EXPECT_EQ(trace.Lines().size(), 4u);
    EXPECT_EQ(list.GetCount(), 0);
}

// ---------------------------------------------------------------------------
// maps

// Counts the blocks a map has carved its associations from.
template <class Base>
class BlockCounting : public Base {
public:
    using Base::Base;
    // Walks the chain of blocks held by the base map. The this-> is needed because the base is a
    // template parameter, so a bare m_pBlocks would not be looked up in it.
    int Blocks() const
    {
        int n = 0;
        for (auto* p = this->m_pBlocks; p; p = p->pNext)
            ++n;
        return n;
    }
};

TEST(CMapTest, StoreLookUpSubscriptAndRemove)
{
    CMapStringToPtr map;
    int a = 0, b = 0;
    void* p = nullptr;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.Lookup("alpha", p));
    EXPECT_FALSE(map.RemoveKey("alpha"));

    map.SetAt("alpha", &a);
    map["beta"] = &b;
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup("alpha", p));
    EXPECT_EQ(p, &a);
    // Keys compare exactly: another case is another key.
    EXPECT_FALSE(map.Lookup("Alpha", p));
    EXPECT_FALSE(map.Lookup("alph", p));
    EXPECT_FALSE(map.Lookup("alphaa", p));

    // SetAt on a stored key replaces the value; the subscript of a new key
    // stores a null value.
    map.SetAt("alpha", &b);
    EXPECT_EQ(map["alpha"], &b);
    // Reading through the subscript is enough to store the key, which brings the count to 3.
    EXPECT_EQ(map["gamma"], nullptr);
    EXPECT_EQ(map.GetSize(), 3);
    // Lookup's result tells a key stored with a null value from a key that is absent; the null
    // pointer alone would not.
    ASSERT_TRUE(map.Lookup("gamma", p));
    EXPECT_EQ(p, nullptr);

    EXPECT_TRUE(map.RemoveKey("alpha"));
    EXPECT_FALSE(map.RemoveKey("alpha"));
    EXPECT_FALSE(map.Lookup("alpha", p));
    EXPECT_EQ(map.GetCount(), 2);

    // A null key is the empty text.
    map.SetAt(nullptr, &a);
    ASSERT_TRUE(map.Lookup("", p));
    EXPECT_EQ(p, &a);
}

TEST(CMapTest, TextAndCStringKeysReachTheSameAssociations)
{
    CMapStringToOb map;
    CObArray a, b;
    // Lengths around the four-byte steps of the hash.
    const char* texts[] = {"", "x", "abc", "abcd", "abcde", "abcdefgh", "abcdefghi", "Abcdefghi"};
    for (const char* t : texts)
        map.SetAt(CString(t), &a);
    // The last two texts differ only in the case of one letter and still count as two keys.
    EXPECT_EQ(map.GetCount(), 8);
    for (const char* t : texts) {
        CObject* p = nullptr;
        EXPECT_TRUE(map.Lookup(t, p)) << t;
        EXPECT_EQ(p, &a) << t;
        map.SetAt(t, &b);  // the text form replaces what the CString form stored
        EXPECT_EQ(map[CString(t)], &b) << t;
    }
    EXPECT_EQ(map.GetCount(), 8);
    CObject* p = nullptr;
    EXPECT_FALSE(map.Lookup(CString("abcdefg"), p));  // a prefix of a stored key is another key
    EXPECT_FALSE(map.Lookup("abcdefghij", p));
    EXPECT_TRUE(map.RemoveKey(CString("abcd")));
    EXPECT_FALSE(map.RemoveKey("abcd"));
    EXPECT_TRUE(map.RemoveKey(""));
    // A null key stands for the empty text, which was removed just above, so nothing is found. Two
    // of the eight keys are gone by now.
    EXPECT_FALSE(map.Lookup(nullptr, p));
    EXPECT_EQ(map.GetCount(), 6);
}

TEST(CMapTest, IterationVisitsEveryAssociationOnce)
{
    for (int count : {0, 1, 2, 16, 17, 18, 300}) {
        CMapWordToPtr map;
        std::map<WORD, void*> expected;
        for (int i = 0; i < count; ++i) {
            // The keys stay distinct and within a WORD: the largest is 299 * 17 = 5083. The values
            // start at 1 so that none of them is null.
            WORD key = static_cast<WORD>(i * 17);
            map.SetAt(key, reinterpret_cast<void*>(static_cast<UINT_PTR>(i + 1)));
            expected[key] = reinterpret_cast<void*>(static_cast<UINT_PTR>(i + 1));
        }
        std::map<WORD, void*> seen;
        int visits = 0;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            WORD key = 0;
            void* value = nullptr;
            map.GetNextAssoc(pos, key, value);
            seen[key] = value;
            // Counted apart from seen, which would hide an association visited twice because the
            // second visit writes the same key again.
            ++visits;
        }
        EXPECT_EQ(visits, count);
        EXPECT_EQ(seen, expected) << count << " keys";
    }
}

TEST(CMapTest, ManyKeysGrowTheTableAndStayFound)
{
    BlockCounting<CMapStringToOb> map;
    // Read before the first key is stored, to have something to compare the grown table with.
    const UINT initialSize = map.GetHashTableSize();
    std::vector<CObArray> objects(10000);
    for (int i = 0; i < 10000; ++i)
        map.SetAt(CString("key") + std::to_string(i).c_str(), &objects[static_cast<size_t>(i)]);
    EXPECT_EQ(map.GetCount(), 10000);
    // Grown to keep the chains short: at most two associations per bucket on average.
    EXPECT_GT(map.GetHashTableSize(), initialSize);
    // For 10000 keys this asks for at least 5000 buckets.
    EXPECT_GE(2 * static_cast<INT_PTR>(map.GetHashTableSize()), map.GetCount());
    // Ten associations to a block by default: 10000 / 10 = 1000.
    EXPECT_EQ(map.Blocks(), 1000);

    for (int i = 0; i < 10000; ++i) {
        CObject* p = nullptr;
        ASSERT_TRUE(map.Lookup(CString("key") + std::to_string(i).c_str(), p)) << i;
        ASSERT_EQ(p, &objects[static_cast<size_t>(i)]) << i;
    }
    std::set<CString> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CObject* p = nullptr;
        map.GetNextAssoc(pos, key, p);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 10000u);

    // Takes out the even numbers, so key0 is gone while key9999 stays.
    for (int i = 0; i < 10000; i += 2)
        ASSERT_TRUE(map.RemoveKey(CString("key") + std::to_string(i).c_str()));
    EXPECT_EQ(map.GetCount(), 5000);
    CObject* p = nullptr;
    EXPECT_FALSE(map.Lookup("key0", p));
    EXPECT_TRUE(map.Lookup("key9999", p));
}

TEST(CMapTest, RemovedAssociationsAreReusedBeforeANewBlock)
{
    BlockCounting<CMapWordToOb> map(4);
    EXPECT_EQ(map.GetBlockSize(), 4);
    // Null values will do, as only the associations are counted. Eight of them at four to a block
    // fill two blocks exactly.
    for (WORD k = 0; k < 8; ++k)
        map.SetAt(k, nullptr);
    EXPECT_EQ(map.Blocks(), 2);
    // Frees five associations, which the five new keys take up again. Three old and five new keys
    // make 8, both blocks are full, and the next key needs a third.
    for (WORD k = 0; k < 5; ++k)
        map.RemoveKey(k);
    for (WORD k = 100; k < 105; ++k)
        map.SetAt(k, nullptr);
    EXPECT_EQ(map.Blocks(), 2) << "freed associations should be used again";
    EXPECT_EQ(map.GetCount(), 8);
    map.SetAt(200, nullptr);
    EXPECT_EQ(map.Blocks(), 3);

    // RemoveAll gives the blocks back; the map is usable afterwards.
    map.RemoveAll();
    EXPECT_EQ(map.Blocks(), 0);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(7, &map);
    CObject* p = nullptr;
    EXPECT_TRUE(map.Lookup(7, p));
    EXPECT_EQ(p, &map);
    EXPECT_EQ(map.Blocks(), 1);
}

TEST(CMapTest, InitHashTableKeepsStoredAssociations)
{
    CMapPtrToPtr map;
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    int x[50] = {};
    // Each element's address is mapped to the address after it. For the last element that is one
    // past the end, which is fine because the values are compared and never read through.
    for (int& v : x)
        map.SetAt(&v, &v + 1);
    // Fifty keys in seven buckets put at least eight into one of them, so the lookups below also
    // depend on the chains being linked again correctly.
    map.InitHashTable(7);
    EXPECT_EQ(map.GetHashTableSize(), 7u);
    for (int& v : x) {
        void* p = nullptr;
        ASSERT_TRUE(map.Lookup(&v, p));
        EXPECT_EQ(p, &v + 1);
    }
}

TEST(CollectionTest, RuntimeClassesNameTheCollection)
{
    CMapStringToOb strings;
    CMapWordToOb words;
    CObArray objects;
    CStringArray texts;
    CUIntArray uints;
    CDWordArray dwords;
    CObList list;
    EXPECT_STREQ(strings.GetRuntimeClass()->m_lpszClassName, "CMapStringToOb");
    EXPECT_STREQ(words.GetRuntimeClass()->m_lpszClassName, "CMapWordToOb");
    EXPECT_STREQ(objects.GetRuntimeClass()->m_lpszClassName, "CObArray");
    EXPECT_STREQ(texts.GetRuntimeClass()->m_lpszClassName, "CStringArray");
    EXPECT_STREQ(uints.GetRuntimeClass()->m_lpszClassName, "CUIntArray");
    EXPECT_STREQ(dwords.GetRuntimeClass()->m_lpszClassName, "CDWordArray");
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_TRUE(strings.IsKindOf(RUNTIME_CLASS(CObject)));
    // Compares addresses: the lookup by name must find the very object that RUNTIME_CLASS names,
    // not an equal copy.
    EXPECT_EQ(CRuntimeClass::FromName("CMapWordToOb"), RUNTIME_CLASS(CMapWordToOb));
}

}  // namespace
