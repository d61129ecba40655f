// PelnString and PelnSplitString: the suite's string and its word-splitting companion.
//
// Positions and counts are in characters of the process code page: a lead byte
// and its trail byte are one character, in UTF-8 (code page 65001) a sequence
// of up to four bytes is one. In single-byte code pages a character is a
// byte. GetByteLength alone counts bytes.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxstr.h"

#include <vector>

class PELC_API PelnString : public CString {
public:
    PelnString() = default;
    PelnString(const char* psz) : CString(psz) {}
    PelnString(const CString& s) : CString(s) {}
    PelnString(const PelnString& s) : CString(s) {}
    virtual ~PelnString();

    PelnString& operator=(const char* psz);
    PelnString& operator=(const CString& s);
    PelnString& operator=(const PelnString& s);

    // The string viewed as the framework's string; text stored through the
    // reference becomes this string's text.
    CString& Str() { return *this; }

    PelnString& operator+=(const char* psz);
    friend PELC_API PelnString operator+(const PelnString& a, const PelnString& b);
    friend PELC_API PelnString operator+(const PelnString& a, const CString& b);
    friend PELC_API PelnString operator+(const PelnString& a, const char* b);
    friend PELC_API PelnString operator+(const char* a, const PelnString& b);

    bool operator==(const PelnString& s) const { return Compare(s) == 0; }
    bool operator==(const char* psz) const { return Compare(psz) == 0; }
    // True when the string is exactly the one character c.
    bool operator==(char c) const;
    bool operator!=(const PelnString& s) const { return !(*this == s); }
    bool operator!=(const char* psz) const { return !(*this == psz); }

    // Characters (a double-byte or a UTF-8 character counts once).
    int GetLength() const;
    // Bytes without the terminating zero.
    int GetByteLength() const { return CString::GetLength(); }

    // Character i as a one-character string; empty when i is outside the text.
    PelnString operator[](int i) const;
    // Position of the first character c, or -1.
    int Find(char c) const;
    // Out-of-range counts and positions are clamped to the text.
    PelnString Left(int n) const;
    PelnString Mid(int first) const;
    PelnString Mid(int first, int n) const;

    // A copy in which every line break (a lone "\n" or a lone "\r") is "\r\n",
    // the form a multi-line edit control shows as a break.
    PelnString InsertCR() const;

    // Byte offset of character position n (clamped to 0 and the end).
    int ByteOffset(int n) const;
};

// A PelnString seen as words: maximal runs of characters that are not
// delimiters. Delimiters between words never make empty words, so "12//97"
// has the two words "12" and "97" and a text of delimiters only has none.
// The delimiters are the characters of the string given to SetDelim (a space
// and a tab until it is called).
//
// GetNextWord(pStart, pEnd, nDir) picks a word from the selection [*pStart, *pEnd)
// (the ends may come in either order and are clamped to the text):
// - A selection that covers more than one word, or only part of a word and
//   something else, is narrowed first: nDir 0 and +1 give the first word it
//   touches, -1 the last one. So with the whole text selected, a step forward
//   lands on the first word and a step backward on the last.
// - Otherwise the current word is the word selected exactly, or the word the
//   caret (the selection's start) is in or touches at either end.
//   nDir 0 gives the current word; +1 the one after it; -1 the one before it.
//   A caret between words has no current word: 0 and +1 give the next word
//   (0 gives the last word when none follows), -1 the previous one.
// The result is the word's index with *pStart and *pEnd set to its first
// position and the position after its last; it is negative, and the
// selection is left alone, when there is no word in that direction.
class PELC_API PelnSplitString : public PelnString {
public:
    PelnSplitString();
    PelnSplitString(const PelnString& s);
    ~PelnSplitString() override;

    PelnSplitString& operator=(const PelnString& s);

    void SetDelim(const PelnString& delimiters);
    const PelnString& GetDelim() const { return m_delim; }

    int NumWords() const;
    // The text of word i; empty when there is no word i.
    PelnString GetWord(int i) const;
    // Word i as a decimal integer (an optional sign and digits, within the
    // range of int). *pOk (pOk may be null) is non-zero exactly when it is one;
    // the result is 0 otherwise.
    int GetInt(int i, int* pOk) const;
    int GetNextWord(int* pStart, int* pEnd, int nDir) const;

private:
    struct Word {
        int start;  // character positions
        int end;
    };
    std::vector<Word> Words() const;

    PelnString m_delim;
};
