// CString.
#include "afx/core/afxstr.h"
#include "afx/core/afxext.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Turns a signed position or count into one within 0..size. Clamp(9, 5) gives 5 and Clamp(-1, 5)
// gives 0.
size_t Clamp(int n, size_t size)
{
    // Negative values must go before the cast: as a size_t, -1 would be huge and come out as size.
    if (n <= 0)
        return 0;
    return std::min(static_cast<size_t>(n), size);
}

// A fixed set of six characters, so trimming does not depend on the C locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

CString::CString(LPCSTR lpsz)
{
    // A value below 65536 is an identifier, not an address, so it must be tested before anything
    // reads through the pointer.
    if (lpsz && IS_INTRESOURCE(lpsz))
        LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpsz)));
    else if (lpsz)
        m_str = lpsz;
}

CString::CString(LPCSTR lpch, int nLength)
{
    // Copies exactly nLength bytes, zero bytes included. A null pointer or a length of zero or
    // less leaves the text empty.
    if (lpch && nLength > 0)
        m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

// Building a temporary gives assignment the constructor's handling of null and resource
// identifiers, and copies the text before the old buffer goes, so lpsz may point into this string.
CString& CString::operator=(LPCSTR lpsz)
{
    *this = CString(lpsz);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // The position just past the last byte also answers zero, so a scan may stop on it.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_str.size())
        return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_str.size())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    if (lpsz)
        m_str += lpsz;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b)
{
    // The constructor runs here, so a null left operand counts as empty and a resource identifier
    // is loaded.
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCSTR lpsz) const
{
    // strcmp stops at the first zero byte, while == between two CStrings compares the full stored
    // length.
    return std::strcmp(m_str.c_str(), lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    return lstrcmpiA(m_str.c_str(), lpsz ? lpsz : "");
}

CString CString::Mid(int nFirst) const
{
    size_t first = Clamp(nFirst, m_str.size());
    return CString(m_str.c_str() + first, static_cast<int>(m_str.size() - first));
}

CString CString::Mid(int nFirst, int nCount) const
{
    size_t first = Clamp(nFirst, m_str.size());
    // The count is limited to what remains after first: on "hello", Mid(3, 10) has two bytes left
    // and gives "lo".
    size_t count = Clamp(nCount, m_str.size() - first);
    return CString(m_str.c_str() + first, static_cast<int>(count));
}

CString CString::Left(int nCount) const
{
    return CString(m_str.c_str(), static_cast<int>(Clamp(nCount, m_str.size())));
}

CString CString::Right(int nCount) const
{
    size_t count = Clamp(nCount, m_str.size());
    return CString(m_str.c_str() + m_str.size() - count, static_cast<int>(count));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || static_cast<size_t>(nStart) >= m_str.size())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCSTR lpszSub, int nStart) const
{
    // A start equal to the length is allowed here, unlike in the character search, so an empty
    // lpszSub is found at the end.
    if (!lpszSub || nStart < 0 || static_cast<size_t>(nStart) > m_str.size())
        return -1;
    size_t pos = m_str.find(lpszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    if (!lpszCharSet)
        return -1;
    size_t pos = m_str.find_first_of(lpszCharSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::MakeUpper()
{
    // CharUpperBuffA follows the process code page and leaves trail bytes alone.
    if (!m_str.empty())
        CharUpperBuffA(m_str.data(), static_cast<DWORD>(m_str.size()));
}

void CString::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffA(m_str.data(), static_cast<DWORD>(m_str.size()));
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::Trim()
{
    // Cutting the tail first leaves fewer bytes for TrimLeft to shift down.
    TrimRight();
    return TrimLeft();
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    // An empty search text would match at every position, so it replaces nothing.
    if (!lpszOld || !*lpszOld)
        return 0;
    std::string from(lpszOld), to(lpszNew ? lpszNew : "");
    int count = 0;
    // The search resumes after the inserted text, so a replacement that contains the old text is
    // not matched again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
    for (size_t pos = m_str.find(from); pos != std::string::npos; pos = m_str.find(from, pos + to.size())) {
        m_str.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, LPCSTR lpsz)
{
    // Clamping keeps std::string::insert from throwing: a negative index inserts at the front, one
    // past the end appends.
    if (lpsz)
        m_str.insert(Clamp(nIndex, m_str.size()), lpsz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    size_t first = Clamp(nIndex, m_str.size());
    m_str.erase(first, Clamp(nCount, m_str.size() - first));
    return GetLength();
}

void CString::Format(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list args)
{
    m_str.clear();
    if (!lpszFormat)
        return;
    va_list again;
    // The measuring pass below uses up args, so the copy for the writing pass must be taken first.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, lpszFormat, args);
    // A formatting error (negative n) or an empty result leaves the text cleared above.
    if (n > 0) {
        m_str.resize(static_cast<size_t>(n));
        // The size given includes the terminating zero, which lands on the string's own
        // terminator.
        std::vsnprintf(m_str.data(), m_str.size() + 1, lpszFormat, again);
    }
    va_end(again);
}

BOOL CString::LoadString(UINT nID)
{
    // String resources live in blocks of sixteen; the block's resource name is id / 16 + 1.
    LPCSTR block = MAKEINTRESOURCEA((nID >> 4) + 1);
    // The lookup is by block, not by string: identifier 100 lies in block 7 (100 / 16 = 6, plus
    // 1).
    HINSTANCE hInst = AfxFindResourceHandle(block, reinterpret_cast<LPCSTR>(RT_STRING));
    if (!hInst) {
        m_str.clear();
        return FALSE;
    }
    char buffer[1024];
    int n = ::LoadStringA(hInst, nID, buffer, sizeof buffer);
    m_str.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    return n > 0;
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    size_t want = nMinBufLength > 0 ? static_cast<size_t>(nMinBufLength) : 0;
    // Only grows, keeping the present text. After GetBuffer(260) on "abc" GetLength answers 260
    // until ReleaseBuffer cuts the padding.
    if (m_str.size() < want)
        m_str.resize(want, '\0');
    return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0, '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        m_str.resize(std::strlen(m_str.c_str()));
    else
        m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
}
