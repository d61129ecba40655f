// OLE client items over the system's OLE, with the sample OLE tool (a local
// server) registered for each run under a class identifier of its own:
// creation through OleCreate, running, opening in the server's window, the
// server's close reaching the item as OLE_CLOSED, an item deleting itself
// from that notification, and a class that no server provides.
#include <afx/frame/afxdoc.h>
#include <afx/frame/afxframe.h>
#include <afx/ole/afxolecli.h>
#include <afx/ole/afxoledoc.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/pump.h"
#include "support/regimport.h"

namespace {

// Records the notifications it gets; with m_bDeleteOnClose it deletes itself
// when the server closes it, as the palette's items do.
class RecordingItem : public COleClientItem {
public:
    RecordingItem(COleDocument* pDoc, std::vector<int>* pLog, bool* pGone, bool bDeleteOnClose = false)
        : COleClientItem(pDoc), m_pLog(pLog), m_pGone(pGone), m_bDeleteOnClose(bDeleteOnClose)
    {
    }
    ~RecordingItem() override
    {
        if (m_pGone)
            *m_pGone = true;
    }
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override
    {
        COleClientItem::OnChange(nCode, dwParam);
        m_pLog->push_back(nCode == OLE_CHANGED_STATE ? 100 + static_cast<int>(dwParam) : static_cast<int>(nCode));
        if (nCode == OLE_CLOSED && m_bDeleteOnClose)
            Delete(TRUE);
    }

private:
    std::vector<int>* m_pLog;
    bool* m_pGone;
    bool m_bDeleteOnClose;
};

constexpr int kOpened = 100 + COleClientItem::openState;
constexpr int kLoaded = 100 + COleClientItem::loadedState;

class OleItem : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(AfxOleInit());
        s_pTool = new pelctest::OleToolRegistration;
    }
    static void TearDownTestSuite()
    {
        delete s_pTool;
        s_pTool = nullptr;
        AfxOleTerm();
    }
    void SetUp() override { ASSERT_TRUE(s_pTool->Valid()) << "reg import of the sample OLE tool failed"; }

    static std::set<HWND> ServerWindows() { return s_pTool->Windows(); }
    static HWND WaitForServerWindow(std::set<HWND>& seen) { return s_pTool->WaitForNewWindow(seen); }
    // The user closes the server's window (its system menu's Close).
    static void CloseServerWindow(HWND hWnd) { PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }

    static pelctest::OleToolRegistration* s_pTool;
};

pelctest::OleToolRegistration* OleItem::s_pTool = nullptr;

TEST_F(OleItem, OpensInTheServersWindowAndHearsItClose)
{
    COleServerDoc doc;
    doc.SetTitle("container");
    std::vector<int> log;
    bool gone = false;
    auto* pItem = new RecordingItem(&doc, &log, &gone);
    ASSERT_TRUE(pItem->CreateNewItem(s_pTool->Clsid(), OLERENDER_DRAW)) << std::hex << pItem->GetLastStatus();
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
    ASSERT_NE(pItem->GetOleObject(), nullptr);
    EXPECT_NE(pItem->m_lpStorage, nullptr);
    pItem->Run();
    EXPECT_TRUE(pItem->IsRunning());
    EXPECT_TRUE(OleIsRunning(pItem->GetOleObject()));

    std::set<HWND> seen = ServerWindows();
    EXPECT_TRUE(pItem->DoVerb(OLEIVERB_OPEN, nullptr));
    HWND hServer = WaitForServerWindow(seen);
    ASSERT_NE(hServer, nullptr);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return pItem->IsOpen(); }, 5000));

    CloseServerWindow(hServer);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return !log.empty() && log.back() == OLE_CLOSED; }, 10000));
    EXPECT_EQ(log, (std::vector<int>{kOpened, kLoaded, OLE_CLOSED}));
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
    EXPECT_FALSE(IsWindow(hServer));
    EXPECT_FALSE(gone);
    pItem->Delete();
    EXPECT_TRUE(gone);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(OleItem, TwoItemsAreTwoObjectsAndAnItemMayDeleteItselfWhenClosed)
{
    COleServerDoc doc;
    std::vector<int> logA, logB;
    bool goneA = false, goneB = false;
    auto* pA = new RecordingItem(&doc, &logA, &goneA, true);
    auto* pB = new RecordingItem(&doc, &logB, &goneB, true);
    ASSERT_TRUE(pA->CreateNewItem(s_pTool->Clsid())) << std::hex << pA->GetLastStatus();
    ASSERT_TRUE(pB->CreateNewItem(s_pTool->Clsid()));
    std::set<HWND> seen = ServerWindows();
    EXPECT_TRUE(pA->DoVerb(OLEIVERB_OPEN, nullptr));
    HWND hA = WaitForServerWindow(seen);
    EXPECT_TRUE(pB->DoVerb(OLEIVERB_OPEN, nullptr));
    HWND hB = WaitForServerWindow(seen);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);

    // Closing the second window closes the second item alone, which deletes itself.
    CloseServerWindow(hB);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return goneB; }, 10000));
    EXPECT_FALSE(goneA);
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_TRUE(IsWindowVisible(hA));

    CloseServerWindow(hA);
    ASSERT_TRUE(pelctest::PumpUntil([&] { return goneA; }, 10000));
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(logA.back(), OLE_CLOSED);
}

TEST_F(OleItem, DeletingAnOpenItemClosesTheServersWindow)
{
    CDocument viewDoc;  // a document with a view gives DoVerb its parent window
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "container"));
    auto* pView = new CView;
    ASSERT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pFrame, AFX_IDW_PANE_FIRST));

    auto* pDoc = new COleServerDoc;
    std::vector<int> log;
    bool gone = false;
    auto* pItem = new RecordingItem(pDoc, &log, &gone);
    ASSERT_TRUE(pItem->CreateNewItem(s_pTool->Clsid()));
    std::set<HWND> seen = ServerWindows();
    EXPECT_TRUE(pItem->DoVerb(OLEIVERB_OPEN, pView));
    HWND hServer = WaitForServerWindow(seen);
    ASSERT_NE(hServer, nullptr);

    // The item goes with its document; the server is told and closes its window.
    delete pDoc;
    EXPECT_TRUE(gone);
    EXPECT_TRUE(pelctest::PumpUntil([&] { return !IsWindow(hServer); }, 10000));
    pelctest::PumpFor(100);  // notifications queued for the gone item find nobody
    EXPECT_TRUE(log.empty() || log.back() != OLE_CLOSED);
    pFrame->DestroyWindow();
}

TEST_F(OleItem, AClassNoServerProvidesMakesNoObject)
{
    COleServerDoc doc;
    std::vector<int> log;
    bool gone = false;
    auto* pItem = new RecordingItem(&doc, &log, &gone);
    CLSID unknown;
    ASSERT_EQ(CoCreateGuid(&unknown), S_OK);
    EXPECT_FALSE(pItem->CreateNewItem(unknown));
    EXPECT_EQ(pItem->GetLastStatus(), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(pItem->GetOleObject(), nullptr);
    EXPECT_EQ(pItem->m_lpStorage, nullptr);
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::emptyState);
    EXPECT_FALSE(pItem->IsRunning());
    pItem->Delete();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(log.empty());
}

}  // namespace
