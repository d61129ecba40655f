// Documents, their views and their items: who holds whom, and what goes with a document.
#include <afx/frame/afxdoc.h>
#include <afx/frame/afxframe.h>
#include <afx/ole/afxolecli.h>
#include <afx/ole/afxoledoc.h>
#include <gtest/gtest.h>

#include "support/pump.h"

namespace {

// Makes lifetime visible from outside: the constructor raises the caller's counter and the
// destructor lowers it, so a test can tell that a document really deleted its items. The counter
// must outlive the items.
class CountedItem : public COleClientItem {
public:
    CountedItem(COleDocument* pDoc, int* pAlive) : COleClientItem(pDoc), m_pAlive(pAlive) { ++*m_pAlive; }
    ~CountedItem() override { --*m_pAlive; }

private:
    int* m_pAlive;
};

// An item of the document that is no client item.
class PlainItem : public CDocItem {};

TEST(Document, ViewsAreListedInOrderAndLeaveWithTheirWindow)
{
    CDocument doc;
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "views"));
    auto* pFirst = new CView;
    auto* pSecond = new CView;
    ASSERT_TRUE(pFirst->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pFrame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(pSecond->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 50, 50, 90), pFrame, 1));
    doc.AddView(pFirst);
    doc.AddView(pSecond);
    // Adding a view that is already listed changes nothing: the walk below still meets pFirst
    // once, then pSecond, then the end.
    doc.AddView(pFirst);  // no second entry
    EXPECT_EQ(pFirst->GetDocument(), &doc);

    POSITION pos = doc.GetFirstViewPosition();
    EXPECT_EQ(doc.GetNextView(pos), pFirst);
    EXPECT_EQ(doc.GetNextView(pos), pSecond);
    // Handing out the last view sets the position to null, and a call with a null position answers
    // null instead of failing.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(doc.GetNextView(pos), nullptr);

    // A view deletes itself with its window and leaves the document.
    pFirst->DestroyWindow();
    pos = doc.GetFirstViewPosition();
    EXPECT_EQ(doc.GetNextView(pos), pSecond);
    EXPECT_EQ(pos, nullptr);
    // Destroying the frame destroys its child windows too, so pSecond leaves the document without
    // being touched directly.
    pFrame->DestroyWindow();
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

TEST(Document, ItemsGoWithTheirDocument)
{
    int alive = 0;
    auto* pDoc = new COleServerDoc;
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(COleDocument)));
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(COleServerDoc)));
    EXPECT_FALSE(COleDocument().IsKindOf(RUNTIME_CLASS(COleServerDoc)));

    auto* pA = new CountedItem(pDoc, &alive);
    // Added between the two client items, so that the walk below has to step over an item of
    // another kind.
    auto* pPlain = new PlainItem;
    pDoc->AddItem(pPlain);
    auto* pB = new CountedItem(pDoc, &alive);
    // Two client items joined through their constructor and one plain item through AddItem, which
    // makes 3.
    EXPECT_EQ(pDoc->GetItemCount(), 3);
    EXPECT_EQ(pA->GetDocument(), pDoc);

    // The client items alone, in order.
    POSITION pos = pDoc->GetStartPosition();
    EXPECT_EQ(pDoc->GetNextClientItem(pos), pA);
    EXPECT_EQ(pDoc->GetNextClientItem(pos), pB);
    EXPECT_EQ(pDoc->GetNextClientItem(pos), nullptr);

    // An item deleted on its own leaves the list.
    pA->Delete();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(pDoc->GetItemCount(), 2);

    // An item moved to another document leaves the first.
    COleDocument other;
    other.AddItem(pPlain);
    EXPECT_EQ(pDoc->GetItemCount(), 1);
    EXPECT_EQ(other.GetItemCount(), 1);

    // pB is the one item left here, so deleting the document takes the counter from 1 to 0.
    delete pDoc;
    EXPECT_EQ(alive, 0);
}

TEST(Document, OleExceptionsCarryTheirCodeAcrossTheLibrary)
{
    ASSERT_TRUE(AfxOleInit());
    COleClientItem empty;
    SCODE caught = S_OK;
    try {
        // The item has no OLE object, so Run throws. Without a throw, caught would keep S_OK and
        // the check after the handler would fail.
        empty.Run();
    } catch (CException* e) {
        // The code must be read before e->Delete() at the end of this handler, which gives the
        // exception up.
        caught = COleException::Process(e);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(COleException)));
        char text[128];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_STRNE(text, "");
        e->Delete();
    }
    EXPECT_EQ(caught, E_UNEXPECTED);
    // On the same empty item DoVerb reports failure by its return value, where Run throws.
    EXPECT_FALSE(empty.DoVerb(OLEIVERB_OPEN, nullptr));
    EXPECT_FALSE(empty.IsRunning());

    // FALSE means the exception does not delete itself, as it must not when it lives on the stack.
    CMemoryException memory(FALSE);
    EXPECT_EQ(COleException::Process(&memory), E_OUTOFMEMORY);
    COleException ole(REGDB_E_CLASSNOTREG);
    EXPECT_EQ(COleException::Process(&ole), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(COleException::Process(nullptr), E_UNEXPECTED);
    AfxOleTerm();
}

}  // namespace
