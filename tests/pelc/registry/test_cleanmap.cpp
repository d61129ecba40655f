// PelcCleanStringMap and PelcCleanWordMap: what Empty and destruction delete
// (stored objects, once each) and what they leave alone (null values, objects
// taken out with RemoveKey, replaced values), and the runtime class they report.
#include <pelc.h>
#include <gtest/gtest.h>

#include "probe.h"

#include <string>

namespace {

using pelctest::Probe;

template <class Map>
struct MapKeys;
template <>
struct MapKeys<PelcCleanStringMap> {
    static CString Key(int i) { return CString("key") + std::to_string(i).c_str(); }
    static const char* BaseClass() { return "CMapStringToOb"; }
};
template <>
struct MapKeys<PelcCleanWordMap> {
    static WORD Key(int i) { return static_cast<WORD>(0xFFF0 + i); }  // up to the top of the word range
    static const char* BaseClass() { return "CMapWordToOb"; }
};

template <class Map>
class CleanMapTest : public testing::Test {
protected:
    void SetUp() override { Probe::Reset(); }
    static auto Key(int i) { return MapKeys<Map>::Key(i); }
};

using CleanMaps = testing::Types<PelcCleanStringMap, PelcCleanWordMap>;
TYPED_TEST_SUITE(CleanMapTest, CleanMaps);

TYPED_TEST(CleanMapTest, EmptyDeletesStoredObjectsAndSkipsNullValues)
{
    TypeParam map;
    map.Empty();  // an empty map stays empty and usable
    EXPECT_TRUE(map.IsEmpty());

    for (int i = 0; i < 12; ++i)
        map.SetAt(this->Key(i), i % 3 == 0 ? nullptr : new Probe);
    EXPECT_EQ(map.GetCount(), 12);
    EXPECT_EQ(Probe::Live(), 8);
    map.Empty();
    EXPECT_EQ(Probe::Deleted(), 8);
    EXPECT_EQ(Probe::Live(), 0);
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    // Usable again after emptying, and emptied again by its destruction.
    map.SetAt(this->Key(1), new Probe);
    CObject* p = nullptr;
    EXPECT_TRUE(map.Lookup(this->Key(1), p));
    EXPECT_NE(p, nullptr);
}

TYPED_TEST(CleanMapTest, DestructionDeletesEveryObject)
{
    {
        TypeParam map;
        for (int i = 0; i < 15; ++i)
            map[this->Key(i)] = new Probe;
    }
    EXPECT_EQ(Probe::Deleted(), 15);
    EXPECT_EQ(Probe::Live(), 0);
}

TYPED_TEST(CleanMapTest, ObjectsTakenOutOrReplacedAreNotDeleted)
{
    Probe removed;
    Probe replaced;
    {
        TypeParam map;
        map.SetAt(this->Key(0), &removed);
        map.SetAt(this->Key(1), &replaced);
        map.SetAt(this->Key(2), new Probe);
        EXPECT_TRUE(map.RemoveKey(this->Key(0)));
        map.SetAt(this->Key(1), new Probe);  // the old pointer is forgotten, not deleted
        EXPECT_EQ(map.GetCount(), 2);
        map.Empty();
        EXPECT_EQ(Probe::Deleted(), 2);

        // RemoveAll, too, leaves the objects alone.
        map.SetAt(this->Key(3), &removed);
        map.RemoveAll();
    }
    EXPECT_EQ(Probe::Deleted(), 2);
    EXPECT_EQ(Probe::Live(), 2);  // the two on the stack
}

TYPED_TEST(CleanMapTest, AnObjectUnderTwoKeysIsDeletedOnce)
{
    TypeParam map;
    Probe* shared = new Probe;
    map.SetAt(this->Key(0), shared);
    map.SetAt(this->Key(1), new Probe);
    map.SetAt(this->Key(2), shared);
    map.SetAt(this->Key(3), shared);
    map.Empty();
    EXPECT_EQ(Probe::Deleted(), 2);
    EXPECT_EQ(Probe::Live(), 0);
}

TYPED_TEST(CleanMapTest, ReportsTheBaseMapsRuntimeClassAndBlockSize)
{
    TypeParam map;
    EXPECT_STREQ(map.GetRuntimeClass()->m_lpszClassName, MapKeys<TypeParam>::BaseClass());
    EXPECT_EQ(map.GetBlockSize(), 10);
}

}  // namespace
