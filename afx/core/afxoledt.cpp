// COleDateTime over the OLE automation date functions.
#include "afx/core/afxoledt.h"

#include <cstdio>
#include <string>

namespace {

// Holds a moment as an OLE DATE, a count of days with the time as fraction, beside a status saying
// whether the number means anything. Calendar fields are checked against the Gregorian calendar
// before conversion, and parsed text is left to the system's locale rules; both paths set number
// and status together. The field getters and the pattern form of Format go back through
// GetAsSystemTime, which refuses a value that is not valid. Failures show up as a status, a return
// code or a fixed text.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    // The month must be 1 to 12, as it indexes the table. February has 29 days in 2024 and 2000
    // but 28 in 1900.
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The OLE date type covers the years 100 to 9999 of the Gregorian calendar.
bool IsRepresentable(int y, int mo, int d, int h, int mi, int s)
{
    // The order counts: the month is checked before DaysInMonth uses it as an index.
    return y >= 100 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0
        && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// The ANSI text of a BSTR in the process code page; the BSTR is freed.
CString TakeBstr(BSTR bstr)
{
    CString out;
    if (!bstr)
        return out;
    // The length leaves out the terminator, so the conversion writes none and ReleaseBuffer is
    // given the exact count. An empty text yields n of 0 and skips the copy, but the BSTR is still
    // freed.
    const int wide = static_cast<int>(SysStringLen(bstr));
    const int n = WideCharToMultiByte(CP_ACP, 0, bstr, wide, nullptr, 0, nullptr, nullptr);
    if (n > 0) {
        LPSTR p = out.GetBufferSetLength(n);
        WideCharToMultiByte(CP_ACP, 0, bstr, wide, p, n, nullptr, nullptr);
        out.ReleaseBuffer(n);
    }
    SysFreeString(bstr);
    return out;
}

// With zeroPad and width 2, 7 becomes "07"; without it the width is ignored. Wider numbers are not
// cut.
void AppendNumber(std::string* out, int value, bool zeroPad, int width)
{
    char buffer[16];
    if (zeroPad)
        std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    else
        std::snprintf(buffer, sizeof buffer, "%d", value);
    *out += buffer;
}

}  // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    // Milliseconds and the day of the week in st are not used.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // SystemTimeToVariantTime rolls an impossible day over into the next month
    // instead of failing, so the calendar is checked here first.
    SYSTEMTIME st = {};
    DATE dt = 0.0;
    // The check also protects the casts to WORD below: a year of 67560 would otherwise wrap to
    // 2024.
    if (IsRepresentable(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        st.wYear = static_cast<WORD>(nYear);
        st.wMonth = static_cast<WORD>(nMonth);
        st.wDay = static_cast<WORD>(nDay);
        st.wHour = static_cast<WORD>(nHour);
        st.wMinute = static_cast<WORD>(nMin);
        st.wSecond = static_cast<WORD>(nSec);
        if (SystemTimeToVariantTime(&st, &dt)) {
            m_dt = dt;
            m_status = valid;
            return 0;
        }
    }
    // Clearing the number too makes failed values compare equal to each other.
    m_dt = 0.0;
    m_status = invalid;
    return 1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    // VariantTimeToSystemTime rounds the fraction to the nearest second and
    // reads a negative value's fraction as a time after midnight of its day.
    return m_status == valid && VariantTimeToSystemTime(m_dt, &st);
}

int COleDateTime::GetYear() const
{
    SYSTEMTIME st;
    // The status is tested before the conversion, so st is read only once it has been filled. The
    // other field getters follow the same pattern.
    return GetAsSystemTime(st) ? st.wYear : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMonth() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMonth : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDay() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wDay : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetHour() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wHour : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMinute() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wMinute : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetSecond() const
{
    SYSTEMTIME st;
    return GetAsSystemTime(st) ? st.wSecond : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfWeek() const
{
    SYSTEMTIME st;
    // SYSTEMTIME counts days from 0 for Sunday; the result runs from 1 for Sunday to 7 for
    // Saturday.
    return GetAsSystemTime(st) ? st.wDayOfWeek + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfYear() const
{
    SYSTEMTIME st;
    if (!GetAsSystemTime(st))
        return AFX_OLE_DATETIME_ERROR;
    int day = st.wDay;
    // Adds the full months before the current one: 1 March 2024 gives 1 + 31 + 29 = 61.
    for (int m = 1; m < st.wMonth; ++m)
        day += DaysInMonth(st.wYear, m);
    return day;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    m_dt = dtSrc;
    // The number is taken unchecked. One outside the OLE range shows itself later, when
    // GetAsSystemTime answers FALSE.
    m_status = valid;
    return *this;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // DATE is not monotonic below zero (-1.25 is later than -1.0), so the
    // comparison goes by the point in time.
    const auto linear = [](DATE d) {
        // The cast drops the fraction toward zero, so -1.25 splits into day -1 and fraction -0.25.
        // Subtracting the fraction gives -0.75, which rightly sorts after -1.0.
        const double day = static_cast<double>(static_cast<long long>(d));
        const double fraction = d - day;
        return d < 0 ? day - fraction : d;
    };
    // The status plays no part here, so the order means something only between valid values.
    return linear(m_dt) < linear(other.m_dt);
}

CString COleDateTime::Format(LPCSTR lpszFormat) const
{
    // Null is tested ahead of the conversion, which would fail for it as well and give the invalid
    // text instead of an empty one.
    if (m_status == null)
        return CString();
    SYSTEMTIME st;
    if (!GetAsSystemTime(st))
        return CString("Invalid DateTime");
    if (!lpszFormat)
        return CString();

    std::string out;
    for (const char* p = lpszFormat; *p != '\0'; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        const char* code = p + 1;
        // A '#' after the percent sign drops leading zeros: on the 5th, "%d" gives "05" and "%#d"
        // gives "5".
        const bool dropZeros = *code == '#';
        if (dropZeros)
            ++code;
        const bool pad = !dropZeros;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
        switch (*code) {
        case 'd': AppendNumber(&out, st.wDay, pad, 2); break;
        case 'm': AppendNumber(&out, st.wMonth, pad, 2); break;
        case 'Y': AppendNumber(&out, st.wYear, pad, 4); break;
        case 'y': AppendNumber(&out, st.wYear % 100, pad, 2); break;
        case 'H': AppendNumber(&out, st.wHour, pad, 2); break;
        case 'I': AppendNumber(&out, hour12, pad, 2); break;
        case 'M': AppendNumber(&out, st.wMinute, pad, 2); break;
        case 'S': AppendNumber(&out, st.wSecond, pad, 2); break;
        case 'p': out += st.wHour < 12 ? "AM" : "PM"; break;
        case '%': out.push_back('%'); break;
        case '\0':
            // A "%" (or "%#") at the very end stands for itself.
            out.append(p, code);
            // Steps back so that the loop's increment lands on the terminator and ends the loop;
            // going on to p = code would carry it past the end of the format.
            p = code - 1;
            continue;
        // An unknown code is copied as written, percent sign included, so "%q" stays "%q".
        default: out.append(p, code + 1); break;
        }
        p = code;
    }
    return CString(out.c_str(), static_cast<int>(out.size()));
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTime");
    BSTR bstr = nullptr;
    if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &bstr)))
        return CString();
    // TakeBstr frees the string, so it must not be used or freed afterwards.
    return TakeBstr(bstr);
}

bool COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    // VarDateFromStr reads the text in the locale's date order and with its
    // AM/PM designators, and fails (DISP_E_TYPEMISMATCH) for a text it cannot
    // read; VAR_DATEVALUEONLY leaves out the time, VAR_TIMEVALUEONLY the date.
    m_dt = 0.0;
    // Set before any check, so each early return leaves the object invalid rather than holding its
    // former value.
    m_status = invalid;
    if (!lpszDate)
        return false;
    const int n = MultiByteToWideChar(CP_ACP, 0, lpszDate, -1, nullptr, 0);
    if (n <= 0)
        return false;
    // n counts the terminator, and SysAllocStringLen adds room for one by itself. For "1/2", n is
    // 4: three characters are asked for, and the call below fills all four places.
    BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(n - 1));
    if (!wide)
        return false;
    MultiByteToWideChar(CP_ACP, 0, lpszDate, -1, wide, n);
    DATE dt = 0.0;
    const HRESULT hr = VarDateFromStr(wide, lcid, dwFlags, &dt);
    // Freed before the result is tested, so success and failure both release it.
    SysFreeString(wide);
    if (FAILED(hr))
        return false;
    m_dt = dt;
    m_status = valid;
    return true;
}
