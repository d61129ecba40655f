// PelnString and PelnSplitString.
#include "pelc/frame/sibling/pelnstr.h"

#include "pelc/frame/pelcchar.h"

#include <climits>
#include <cstring>
#include <utility>

namespace {

// Byte length of the character at s[i] of a text of n bytes in the process
// code page (never past the end).
int CharBytes(const char* s, int i, int n)
{
    return static_cast<int>(
        PelcCharLen(std::string_view(s, static_cast<size_t>(n)), static_cast<size_t>(i), PelcProcessChars()));
}

// Tells whether the quick path applies: without a byte of 0x80 or more there is no lead byte, so
// each byte is one character and byte offsets equal character positions.
bool HasHighBytes(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return true;
    return false;
}

// Byte offsets of every character start, and the end as the last element.
std::vector<int> CharStarts(const char* s, int n)
{
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(n) + 1);
    // For "aéb" in UTF-8 (four bytes) this gives 0, 1, 3 and then the end, 4: always one element
    // more than there are characters.
    for (int i = 0; i < n; i += CharBytes(s, i, n))
        starts.push_back(i);
    starts.push_back(n);
    return starts;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// ---- PelnString ----

PelnString::~PelnString() = default;

PelnString& PelnString::operator=(const char* psz)
{
    CString::operator=(psz);
    return *this;
}

PelnString& PelnString::operator=(const CString& s)
{
    CString::operator=(s);
    return *this;
}

PelnString& PelnString::operator=(const PelnString& s)
{
    CString::operator=(s);
    return *this;
}

PelnString& PelnString::operator+=(const char* psz)
{
    CString::operator+=(psz);
    return *this;
}

PelnString operator+(const PelnString& a, const PelnString& b)
{
    PelnString r(a);
    r += static_cast<const char*>(b);
    return r;
}

PelnString operator+(const PelnString& a, const CString& b)
{
    PelnString r(a);
    r += static_cast<const char*>(b);
    return r;
}

PelnString operator+(const PelnString& a, const char* b)
{
    PelnString r(a);
    r += b;
    return r;
}

PelnString operator+(const char* a, const PelnString& b)
{
    PelnString r(a);
    r += static_cast<const char*>(b);
    return r;
}

// Compares bytes, so a character of several bytes never matches, even when its first byte equals
// c.
bool PelnString::operator==(char c) const
{
    return CString::GetLength() == 1 && CString::GetAt(0) == c;
}

int PelnString::GetLength() const
{
    const char* s = *this;
    int n = GetByteLength();
    if (!HasHighBytes(s, n))
        return n;
    int count = 0;
    for (int i = 0; i < n; i += CharBytes(s, i, n))
        ++count;
    return count;
}

// The bridge from character positions to the byte offsets that the CString methods take. In the
// UTF-8 text "aéb", position 2 gives byte 3, and position 9 is clamped to the end, byte 4.
int PelnString::ByteOffset(int pos) const
{
    const char* s = *this;
    int n = GetByteLength();
    if (!HasHighBytes(s, n))
        return Clamp(pos, 0, n);
    std::vector<int> starts = CharStarts(s, n);
    // The list holds at least the end offset, so the upper bound of the clamp is never negative.
    return starts[static_cast<size_t>(Clamp(pos, 0, static_cast<int>(starts.size()) - 1))];
}

PelnString PelnString::operator[](int i) const
{
    // The range test has to come first: Mid clamps its start, so position -1 would otherwise
    // return the first character.
    if (i < 0 || i >= GetLength())
        return PelnString();
    return Mid(i, 1);
}

int PelnString::Find(char c) const
{
    const char* s = *this;
    int n = GetByteLength();
    int pos = 0;
    // Stepping by whole characters keeps a trail byte that happens to equal c from matching, as a
    // backslash could inside a double-byte character. The index i counts bytes, while pos counts
    // the characters that are returned.
    for (int i = 0; i < n; i += CharBytes(s, i, n), ++pos)
        if (CharBytes(s, i, n) == 1 && s[i] == c)
            return pos;
    return -1;
}

PelnString PelnString::Left(int n) const
{
    return PelnString(CString::Left(ByteOffset(n)));
}

PelnString PelnString::Mid(int first) const
{
    return PelnString(CString::Mid(ByteOffset(first)));
}

PelnString PelnString::Mid(int first, int n) const
{
    if (n <= 0)
        return PelnString();
    int from = ByteOffset(first);
    // The count runs from the clamped start, so Mid(-2, 3) gives the first three characters.
    int first_clamped = Clamp(first, 0, GetLength());
    // The count is cut before the addition so that a huge n cannot overflow int; ByteOffset then
    // clamps the sum to the end of the text.
    int to = ByteOffset(first_clamped + (n > INT_MAX - first_clamped ? INT_MAX - first_clamped : n));
    return PelnString(CString::Mid(from, to - from));
}

// Works byte by byte, which is enough because neither CR nor LF occurs inside a multi-byte
// character. An existing "\r\n" is consumed as a pair and stays one break, while "\n\r" counts as
// two.
PelnString PelnString::InsertCR() const
{
    const char* s = *this;
    int n = GetByteLength();
    PelnString r;
    // The operator+= declared in PelnString hides those of CString, so appending a single char
    // goes through a reference to the base.
    CString& out = r;
    for (int i = 0; i < n; ++i) {
        char c = s[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < n && s[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return r;
}

// ---- PelnSplitString ----

PelnSplitString::PelnSplitString() : m_delim(" \t") {}

PelnSplitString::PelnSplitString(const PelnString& s) : PelnString(s), m_delim(" \t") {}

PelnSplitString::~PelnSplitString() = default;

// Replaces the text only; the delimiters set before stay in force.
PelnSplitString& PelnSplitString::operator=(const PelnString& s)
{
    PelnString::operator=(s);
    return *this;
}

void PelnSplitString::SetDelim(const PelnString& delimiters) { m_delim = delimiters; }

// Scans the text afresh on each call, so word positions cannot go stale when the text or the
// delimiters change. With the delimiter "/", "12//97" gives the words [0, 2) and [4, 6), in
// characters and in ascending order.
std::vector<PelnSplitString::Word> PelnSplitString::Words() const
{
    const char* s = *this;
    int n = GetByteLength();
    const char* d = m_delim;
    int nd = m_delim.GetByteLength();
    std::vector<Word> words;
    int pos = 0;
    int wordStart = -1;
    for (int i = 0; i < n; ++pos) {
        int len = CharBytes(s, i, n);
        // A character is a delimiter when it occurs whole, at a character
        // boundary, among the delimiter characters.
        bool delim = false;
        // With an empty delimiter string this loop never runs, and a text that is not empty is one
        // single word.
        for (int j = 0; j < nd && !delim; j += CharBytes(d, j, nd))
            delim = CharBytes(d, j, nd) == len && std::memcmp(d + j, s + i, static_cast<size_t>(len)) == 0;
        if (delim && wordStart >= 0) {
            words.push_back({wordStart, pos});
            wordStart = -1;
        } else if (!delim && wordStart < 0) {
            wordStart = pos;
        }
        i += len;
    }
    // A word that reaches the end of the text has no delimiter after it to close it.
    if (wordStart >= 0)
        words.push_back({wordStart, pos});
    return words;
}

int PelnSplitString::NumWords() const { return static_cast<int>(Words().size()); }

PelnString PelnSplitString::GetWord(int i) const
{
    std::vector<Word> words = Words();
    if (i < 0 || i >= static_cast<int>(words.size()))
        return PelnString();
    const Word& w = words[static_cast<size_t>(i)];
    return Mid(w.start, w.end - w.start);
}

int PelnSplitString::GetInt(int i, int* pOk) const
{
    // Set to failure first, so that every early return below reports it.
    if (pOk)
        *pOk = FALSE;
    PelnString word = GetWord(i);
    const char* p = word;
    bool negative = false;
    // Steps over either sign, but only '-' makes the number negative.
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Reached for a missing word, which GetWord returns as empty, and for a sign without digits.
    if (*p == '\0')
        return 0;
    long long value = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        value = value * 10 + (*p - '0');
        // One more than INT_MAX is let through here so that "-2147483648" can be read. Testing
        // after each digit also keeps value far from overflowing long long.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    // Refuses "2147483648" without a minus sign, which the test in the loop lets pass.
    if (value > INT_MAX || value < INT_MIN)
        return 0;
    if (pOk)
        *pOk = TRUE;
    return static_cast<int>(value);
}

int PelnSplitString::GetNextWord(int* pStart, int* pEnd, int nDir) const
{
    std::vector<Word> words = Words();
    int count = static_cast<int>(words.size());
    // Counted in characters, the same unit as the word positions; the byte length would not fit
    // them.
    int length = GetLength();
    // A null pStart counts as position 0, and a null pEnd as a caret at the start.
    int a = Clamp(pStart ? *pStart : 0, 0, length);
    int b = Clamp(pEnd ? *pEnd : a, 0, length);
    if (a > b)
        std::swap(a, b);
    int dir = nDir > 0 ? 1 : (nDir < 0 ? -1 : 0);

    int found = -1;
    if (count > 0) {
        // Words the selection overlaps (an empty selection overlaps none).
        int firstTouched = -1, lastTouched = -1;
        for (int i = 0; i < count; ++i)
            if (words[static_cast<size_t>(i)].start < b && words[static_cast<size_t>(i)].end > a) {
                if (firstTouched < 0)
                    firstTouched = i;
                lastTouched = i;
            }
        // Exactly one whole word is selected. In "12/31/97" split at "/", the selection [3, 5) is
        // exact, and a step forward gives word 2 with [6, 8).
        bool exact = firstTouched >= 0 && firstTouched == lastTouched &&
                     words[static_cast<size_t>(firstTouched)].start == a &&
                     words[static_cast<size_t>(firstTouched)].end == b;
        // In the same text the selection [0, 8) touches three words, so it narrows to word 0, or
        // to word 2 when going backward.
        if (a < b && firstTouched >= 0 && !exact) {
            found = dir < 0 ? lastTouched : firstTouched;
        } else {
            int current = exact ? firstTouched : -1;
            // The end counts as inside the word. At least one delimiter separates two words, so a
            // caret can touch only one of them.
            if (current < 0)
                for (int i = 0; i < count && current < 0; ++i)
                    if (words[static_cast<size_t>(i)].start <= a && a <= words[static_cast<size_t>(i)].end)
                        current = i;
            if (current >= 0) {
                // May give -1 or count at either end of the list; the range check below turns both
                // into "no word".
                found = current + dir;
            } else {
                int next = -1, previous = -1;
                // The words are in ascending order, so next keeps the first one after the caret,
                // and previous ends up as the last one before it.
                for (int i = 0; i < count; ++i) {
                    if (words[static_cast<size_t>(i)].start > a && next < 0)
                        next = i;
                    if (words[static_cast<size_t>(i)].end < a)
                        previous = i;
                }
                if (dir > 0)
                    found = next;
                else if (dir < 0)
                    found = previous;
                else
                    found = next >= 0 ? next : previous;
            }
        }
    }
    if (found < 0 || found >= count)
        return -1;
    // The caller's positions are written only after a word is found, so a failed step leaves the
    // selection as it was.
    if (pStart)
        *pStart = words[static_cast<size_t>(found)].start;
    if (pEnd)
        *pEnd = words[static_cast<size_t>(found)].end;
    return found;
}
