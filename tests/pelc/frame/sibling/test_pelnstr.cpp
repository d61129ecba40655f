// PelnString and PelnSplitString: value semantics, views, extraction, line
// breaks, words, integers and the word search around a selection.
#include <pelc.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PelnString, ValueSemanticsAndViews)
{
    PelnString a("abc");
    PelnString b(a);
    // Appending to the copy must leave its source alone, which would fail if both went on writing
    // to one shared buffer.
    b += "def";
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "abcdef");
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE(a != b);
    // A string equals a character only when that character is its whole text: "xy" starts with x
    // but does not match, and an empty string matches none.
    EXPECT_TRUE(PelnString("x") == 'x');
    EXPECT_FALSE(PelnString("xy") == 'x');
    EXPECT_FALSE(PelnString() == 'x');

    // Text stored through the framework view becomes the string's text.
    CString& view = b;
    char* p = view.GetBuffer(16);
    strcpy(p, "hello");
    // With -1 the length is taken from the terminator just written, so it drops from the 6 of
    // "abcdef" to 5. Without this call the string would keep its old length, and p must not be
    // used after it.
    view.ReleaseBuffer(-1);
    EXPECT_STREQ(b, "hello");
    EXPECT_EQ(b.GetByteLength(), 5);

    EXPECT_STREQ(PelnString("a") + PelnString("b") + CString("c") + "d", "abcd");
    EXPECT_STREQ("z" + PelnString("y"), "zy");
    EXPECT_TRUE(PelnString().IsEmpty());
}

TEST(PelnString, ExtractionIsClamped)
{
    PelnString s("key=value");
    EXPECT_EQ(s.Find('='), 3);
    EXPECT_EQ(s.Find('#'), -1);
    // The '=' at index 3 serves both cuts: Left(3) stops before it and Mid(4) starts after it.
    // When the character is missing, Find gives -1 and Left(-1) is empty.
    EXPECT_STREQ(s.Left(s.Find('=')), "key");
    EXPECT_STREQ(s.Mid(s.Find('=') + 1), "value");
    EXPECT_STREQ(s.Mid(4, 3), "val");
    EXPECT_STREQ(s.Left(-1), "");
    EXPECT_STREQ(s.Left(100), "key=value");
    EXPECT_STREQ(s.Mid(100), "");
    // A negative start moves to 0 without shortening the count, so three characters still come
    // back.
    EXPECT_STREQ(s.Mid(-5, 3), "key");
    EXPECT_STREQ(s.Mid(7, 100), "ue");
    // Here start plus count exceeds the largest int, so the count has to be limited by the 7
    // characters that remain, not by a sum that overflows.
    EXPECT_STREQ(s.Mid(2, 0x7fffffff), "y=value");
    // Indexing yields a string of at most one character, not a char. Index 9 equals the length and
    // is already outside.
    EXPECT_STREQ(s[0], "k");
    EXPECT_STREQ(s[8], "e");
    EXPECT_STREQ(s[9], "");
    EXPECT_STREQ(s[-1], "");
}

TEST(PelnString, InsertCRMakesEveryBreakCRLF)
{
    // An existing CRLF counts as one break and must not be doubled, while a lone CR or LF each
    // becomes a full CRLF.
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""},
        {"one", "one"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"select *\nfrom t\r\nwhere x\n", "select *\r\nfrom t\r\nwhere x\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(PelnString(c.in).InsertCR(), c.out) << "input: " << c.in;
}

TEST(PelnSplitString, WordsAreRunsBetweenDelimiters)
{
    // Each character of delims separates on its own. Runs and delimiters at either end produce no
    // empty words, so "12//97" has two words, and an empty set leaves the text as one word.
    const struct {
        const char* text;
        const char* delims;
        std::vector<std::string> words;
    } cases[] = {
        {"12/31/97", " /:\\-", {"12", "31", "97"}},
        {"12 31", " /:\\-", {"12", "31"}},
        {"", " /", {}},
        {"///", "/", {}},
        {"12//97", "/", {"12", "97"}},
        {"/a/", "/", {"a"}},
        {"file.ico, 1, 2", " ,", {"file.ico", "1", "2"}},
        {"A,B,C,Title", ",", {"A", "B", "C", "Title"}},
        {"no delimiters", "", {"no delimiters"}},
    };
    for (const auto& c : cases) {
        PelnSplitString s{PelnString(c.text)};
        s.SetDelim(c.delims);
        // A wrong count ends the whole test here, before words are compared by index.
        ASSERT_EQ(s.NumWords(), static_cast<int>(c.words.size())) << c.text;
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_STREQ(s.GetWord(static_cast<int>(i)), c.words[i].c_str()) << c.text << " word " << i;
        EXPECT_STREQ(s.GetWord(-1), "");
        EXPECT_STREQ(s.GetWord(static_cast<int>(c.words.size())), "");
    }
}

TEST(PelnSplitString, GetIntAcceptsOnlyWholeDecimalIntegers)
{
    PelnSplitString s{PelnString("12 -7 +3 1x x 2147483647 2147483648 -2147483648 - 007")};
    s.SetDelim(" ");
    // The word numbers index the text above, so 3 is "1x" and 8 is the lone "-". Refused words
    // give 0 with FALSE, and 2147483648, one past the largest int, is refused instead of wrapping.
    // Words -1 and 10 lie just outside the list.
    const struct { int word; int value; int ok; } cases[] = {
        {0, 12, TRUE}, {1, -7, TRUE}, {2, 3, TRUE}, {3, 0, FALSE}, {4, 0, FALSE},
        {5, 2147483647, TRUE}, {6, 0, FALSE}, {7, -2147483647 - 1, TRUE}, {8, 0, FALSE},
        {9, 7, TRUE}, {10, 0, FALSE}, {-1, 0, FALSE},
    };
    for (const auto& c : cases) {
        // 99 is neither TRUE nor FALSE, so a call that never writes ok fails the check.
        int ok = 99;
        EXPECT_EQ(s.GetInt(c.word, &ok), c.value) << "word " << c.word;
        EXPECT_EQ(ok, c.ok) << "word " << c.word;
    }
    EXPECT_EQ(s.GetInt(0, nullptr), 12);
}

TEST(PelnSplitString, GetNextWordAroundASelection)
{
    // Words of "12/31/97": [0,2) [3,5) [6,8).
    PelnSplitString s{PelnString("12/31/97")};
    s.SetDelim("/");
    // A dir of -1 steps back, 1 steps forward and 0 takes the word at the selection. A word of -1
    // means none was found, and the ends then stay as given.
    const struct {
        int start, end, dir;
        int word, wordStart, wordEnd;
    } cases[] = {
        {0, 0, 0, 0, 0, 2},    // caret at the start of a word
        {1, 1, 0, 0, 0, 2},    // caret inside
        {2, 2, 0, 0, 0, 2},    // caret touching the end
        {3, 3, -1, 0, 0, 2},   // caret at the start of the second word
        {1, 1, 1, 1, 3, 5},    // a step forward from inside a word
        {0, 2, 1, 1, 3, 5},    // from an exactly selected word
        {3, 5, -1, 0, 0, 2},
        {6, 8, 1, -1, 6, 8},   // none after the last word
        {0, 2, -1, -1, 0, 2},  // none before the first
        {0, 8, 1, 0, 0, 2},    // whole text: forward lands on the first word
        {0, 8, -1, 2, 6, 8},   // and backward on the last
        {0, 8, 0, 0, 0, 2},
        {1, 4, 0, 0, 0, 2},    // part of two words
        {1, 4, -1, 1, 3, 5},
        {8, 0, 1, 0, 0, 2},    // ends in the other order
        {-5, 100, -1, 2, 6, 8}, // ends outside the text are clamped
        {8, 8, 0, 2, 6, 8},
        {8, 8, 1, -1, 8, 8},
    };
    for (const auto& c : cases) {
        // GetNextWord reads and overwrites both ends, so it works on copies and the messages can
        // still print the original selection.
        int a = c.start, b = c.end;
        int w = s.GetNextWord(&a, &b, c.dir);
        EXPECT_EQ(w, c.word) << c.start << "," << c.end << " dir " << c.dir;
        EXPECT_EQ(a, c.wordStart) << c.start << "," << c.end << " dir " << c.dir;
        EXPECT_EQ(b, c.wordEnd) << c.start << "," << c.end << " dir " << c.dir;
    }
}

TEST(PelnSplitString, GetNextWordBetweenWordsAndWithoutWords)
{
    PelnSplitString s{PelnString("ab  cd")};
    s.SetDelim(" ");
    int a = 3, b = 3;  // caret between the two spaces
    // Position 3 touches neither [0,2) nor [4,6), and dir 0 then picks the word that follows.
    EXPECT_EQ(s.GetNextWord(&a, &b, 0), 1);
    a = b = 3;
    EXPECT_EQ(s.GetNextWord(&a, &b, 1), 1);
    a = b = 3;
    EXPECT_EQ(s.GetNextWord(&a, &b, -1), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);

    PelnSplitString empty;
    for (int dir : {-1, 0, 1}) {
        a = 0;
        b = 0;
        EXPECT_LT(empty.GetNextWord(&a, &b, dir), 0);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
    }
    // Text that is not empty can still have no words. Only the sign of the result is checked.
    PelnSplitString delimitersOnly{PelnString("//")};
    delimitersOnly.SetDelim("/");
    a = 1;
    b = 1;
    EXPECT_LT(delimitersOnly.GetNextWord(&a, &b, 0), 0);
}

}  // namespace
