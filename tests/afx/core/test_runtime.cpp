// Runtime classes: kind tests, dynamic creation, schema numbers and the by-name registry.
#include <afx.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Declares runtime class data but no factory, so kind tests and look-ups by name work on it while
// CreateObject("CShape") answers null.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    int m_radius = 3;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_SERIAL(CSquare)
};
// The 7 becomes m_wSchema. CCircle, which is only DYNCREATE, carries 0xFFFF instead, and that is
// the difference between a serializable class and one that is not.
IMPLEMENT_SERIAL(CSquare, CShape, 7)

TEST(RuntimeClass, KindFollowsTheBaseChain)
{
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->GetBaseClass(), RUNTIME_CLASS(CShape));
}

TEST(RuntimeClass, SchemaAndCreation)
{
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_wSchema, 7u);
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_wSchema, 0xFFFFu);
    CSquare square;
    EXPECT_TRUE(square.IsSerializable());
    EXPECT_FALSE(CCircle().IsSerializable());

    // CreateObject hands over a new object typed as CObject, so the unique_ptr owns it. The kind
    // is asserted before the static_cast below, because a cast to the wrong class would read
    // m_radius from memory that is not a CCircle.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCircle"));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->m_radius, 3);
    // A class without a factory cannot be made by name.
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
}

TEST(RuntimeClass, FindsClassesByName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // The look-up is case-sensitive, and a miss or a null name answers null.
    EXPECT_EQ(CRuntimeClass::FromName("cshape"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

}  // namespace
