// What one handled key costs the editors: each typed digit, arrow and step
// reads the editor's text and selection once, however many field rules it
// applies (the 12-hour flip included), and sends the editor no more messages
// than the key needs. The messages are counted by a recorder on the editor,
// under real input.
#include "dtcdialog.h"

#include <vector>

using namespace dtctest;

namespace {

using KeyReadsTest = DtcTest;
using pelctest::ExpectedMessage;

// The key's own input, the pointer's messages and the painting that follows
// are the platform's; everything else the editor receives while a key is
// handled, it sent itself.
bool SentByTheEditor(const pelctest::RecordedMessage& m)
{
    const UINT n = m.message;
    if ((n >= WM_KEYFIRST && n <= WM_KEYLAST) || (n >= WM_MOUSEFIRST && n <= WM_MOUSELAST))
        return false;
    if (n == WM_NCHITTEST || n == WM_SETCURSOR || n == WM_NCMOUSEMOVE || n == WM_MOUSELEAVE)
        return false;
    return n != WM_PAINT && n != WM_NCPAINT && n != WM_ERASEBKGND && n != WM_TIMER && n != 0x0118  // caret blink
           && !(n >= WM_IME_SETCONTEXT && n <= WM_IME_KEYUP) && !(n >= WM_IME_STARTCOMPOSITION && n <= WM_IME_KEYLAST);
}

// What the editor sends itself for one key: one read of the text and one of
// the selection, then the new field text (a digit or a step) and the new
// selection.
const std::vector<ExpectedMessage> kReplaceField = {
    {WM_GETTEXT}, {EM_GETSEL}, {EM_REPLACESEL}, {EM_SETSEL}, {EM_SCROLLCARET},
};
const std::vector<ExpectedMessage> kMoveField = {
    {WM_GETTEXT}, {EM_GETSEL}, {EM_SETSEL}, {EM_SCROLLCARET},
};
// Up on the hour 11 of a 12-hour clock, from the same reading: the
// designator is selected and replaced, then the hour.
const std::vector<ExpectedMessage> kStepAndFlip = {
    {WM_GETTEXT}, {EM_GETSEL},                                  // the one reading
    {EM_SETSEL},  {EM_SCROLLCARET},                             // the designator
    {EM_REPLACESEL}, {EM_SETSEL}, {EM_SCROLLCARET},             // "PM"
    {EM_SETSEL},  {EM_SCROLLCARET},                             // the hour
    {EM_REPLACESEL}, {EM_SETSEL}, {EM_SCROLLCARET},             // "12"
};

// Plays a key script with a recorder on the editor and returns what the
// editor sent itself meanwhile.
std::vector<pelctest::RecordedMessage> SentDuring(HWND edit, const std::string& keys)
{
    pelctest::MessageRecorder recorder;
    EXPECT_TRUE(recorder.Attach(edit));
    recorder.SetFilter(&SentByTheEditor);
    Keys(keys);
    return recorder.All();
}

int CountOf(const std::vector<pelctest::RecordedMessage>& sent, std::initializer_list<UINT> messages)
{
    int n = 0;
    for (const pelctest::RecordedMessage& m : sent)
        for (UINT one : messages)
            n += m.message == one ? 1 : 0;
    return n;
}

TEST_F(KeyReadsTest, EachKeySendsTheEditorItsMessagesOnce)
{
    struct Case {
        bool date;
        int clickAt;
        const char* key;
        size_t messages;  // what the editor sends itself for the key
        const std::vector<ExpectedMessage>* sequence;
        const char* text;  // the editor's text afterwards
    };
    const Case cases[] = {
        {true, 0, "1", 5, &kReplaceField, "01/05/1997"},    // month
        {true, 6, "2", 5, &kReplaceField, "02/05/9972"},    // year: the digit shifts in
        {true, 3, "{U}", 5, &kReplaceField, "02/06/1997"},  // day up
        {true, 3, "{D}", 5, &kReplaceField, "02/04/1997"},
        {true, 3, "{R}", 4, &kMoveField, "02/05/1997"},
        {true, 3, "{L}", 4, &kMoveField, "02/05/1997"},
        {false, 0, "3", 5, &kReplaceField, "03:05:09 AM"},  // hour
        {false, 3, "{U}", 5, &kReplaceField, "11:06:09 AM"},
        {false, 0, "{R}", 4, &kMoveField, "11:05:09 AM"},
        {false, 9, "P", 5, &kReplaceField, "11:05:09 PM"},  // designator
        {false, 9, "{U}", 5, &kReplaceField, "11:05:09 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date ? "date " : "time ") + c.key);
        ASSERT_TRUE(dlg.m_date.SetDate(1997, 2, 5));
        ASSERT_TRUE(dlg.m_time.SetTime(11, 5, 9));
        const HWND edit = c.date ? DateEdit() : TimeEdit();
        ClickChar(edit, c.clickAt);
        const std::vector<pelctest::RecordedMessage> sent = SentDuring(edit, c.key);
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(sent.size(), c.messages);
        EXPECT_EQ(CountOf(sent, {WM_GETTEXT, WM_GETTEXTLENGTH}), 1);
        EXPECT_EQ(CountOf(sent, {EM_GETSEL}), 1);
        EXPECT_SEQUENCE(sent, *c.sequence);
    }
}

// Up on the hour 11 flips the designator too: still one read of each.
TEST_F(KeyReadsTest, TheTwelveHourFlipReadsOnce)
{
    ASSERT_TRUE(dlg.m_time.SetTime(11, 5, 9));
    ClickChar(TimeEdit(), 0);
    const std::vector<pelctest::RecordedMessage> sent = SentDuring(TimeEdit(), "{U}");
    EXPECT_EQ(TextOf(TimeEdit()), "12:05:09 PM");
    EXPECT_EQ(SelOf(TimeEdit()), std::make_pair(0, 2));
    EXPECT_EQ(CountOf(sent, {WM_GETTEXT, WM_GETTEXTLENGTH}), 1);
    EXPECT_EQ(CountOf(sent, {EM_GETSEL}), 1);
    EXPECT_SEQUENCE(sent, kStepAndFlip);
}

}  // namespace
