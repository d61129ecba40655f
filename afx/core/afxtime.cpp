// CTime and the framework's clock.
#include "afx/core/afxtime.h"
#include "afx/core/afxdiag.h"

#include <atomic>

namespace {

// Converts between seconds since 1970 and local fields, UTC fields, SYSTEMTIME and FILETIME. The
// constructors that take local fields go through FromLocalFields, and the local getters go through
// GetLocalTm, converting afresh on each call. The current time comes through g_clock, an atomic
// function pointer that SetTestClock can swap while other threads read it.
__time64_t RealClock() { return _time64(nullptr); }

std::atomic<pelcafx::Clock> g_clock{&RealClock};

// 100-nanosecond intervals from 1601-01-01 (FILETIME's origin) to 1970-01-01.
constexpr ULONGLONG kFileTimeOf1970 = 116444736000000000ULL;
constexpr ULONGLONG kFileTimeTicksPerSecond = 10000000ULL;

__time64_t FromLocalFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm fields = {};
    // struct tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    fields.tm_year = nYear - 1900;
    fields.tm_mon = nMonth - 1;
    fields.tm_mday = nDay;
    fields.tm_hour = nHour;
    fields.tm_min = nMin;
    fields.tm_sec = nSec;
    fields.tm_isdst = nDST;
    __time64_t time = _mktime64(&fields);
    if (time == -1)
        QuoTrace("WARNING: CTime: %04d-%02d-%02d %02d:%02d:%02d cannot be represented\n", nYear, nMonth, nDay, nHour,
                 nMin, nSec);
    return time;
}

}  // namespace

// Null is replaced before the store, so g_clock always holds a function unless a caller's own
// pointer is bad, and GetCurrentTime can call it unchecked.
void pelcafx::SetTestClock(Clock clock) { g_clock.store(clock ? clock : &RealClock); }

CTime CTime::GetCurrentTime() { return CTime(g_clock.load()()); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocalFields(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocalFields(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

// Plain division would round towards zero, so the branch for times before 1970 rounds the distance
// up and then negates it. One tick before 1970 gives (1 + 9999999) / 10000000 = 1, hence -1;
// exactly one second before also gives -1.
CTime::CTime(const FILETIME& ft) noexcept : m_time(0)
{
    ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Without this test a zero file time would become -11644473600, the year 1601.
    if (ticks == 0)
        return;
    // Times before 1970 round down to the whole second before them.
    if (ticks >= kFileTimeOf1970)
        m_time = static_cast<__time64_t>((ticks - kFileTimeOf1970) / kFileTimeTicksPerSecond);
    else
        m_time = -static_cast<__time64_t>((kFileTimeOf1970 - ticks + kFileTimeTicksPerSecond - 1) /
                                          kFileTimeTicksPerSecond);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (!ptm)
        return nullptr;
    if (_localtime64_s(ptm, &m_time) != 0)
        return nullptr;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (!ptm)
        return nullptr;
    if (_gmtime64_s(ptm, &m_time) != 0)
        return nullptr;
    return ptm;
}

int CTime::GetYear() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_mday : 0;
}

// Here 0 is also midnight, so the result alone does not show a failed conversion; GetAsSystemTime
// reports that separately.
int CTime::GetHour() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_hour : 0;
}

int CTime::GetMinute() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_min : 0;
}

int CTime::GetSecond() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_sec : 0;
}

int CTime::GetDayOfWeek() const
{
    struct tm fields;
    return GetLocalTm(&fields) ? fields.tm_wday + 1 : 0;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm fields;
    // On failure st is left as the caller passed it.
    if (!GetLocalTm(&fields))
        return FALSE;
    // Clears wMilliseconds too, which a time in whole seconds cannot supply.
    st = {};
    st.wYear = static_cast<WORD>(fields.tm_year + 1900);
    st.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    // SYSTEMTIME counts from Sunday = 0 as tm_wday does, so there is no + 1 as in GetDayOfWeek.
    st.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    st.wDay = static_cast<WORD>(fields.tm_mday);
    st.wHour = static_cast<WORD>(fields.tm_hour);
    st.wMinute = static_cast<WORD>(fields.tm_min);
    st.wSecond = static_cast<WORD>(fields.tm_sec);
    return TRUE;
}
