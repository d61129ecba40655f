// CTime and CTimeSpan: a point in time as seconds since 1970-01-01 00:00:00 UTC,
// shown in local time, and a signed number of seconds between two of them.
#pragma once
#include "afx/afxapi.h"

#include <ctime>


class PELCAFX_API CTimeSpan {
public:
    // construction
    CTimeSpan() noexcept : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) noexcept : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
        : m_timeSpan(((static_cast<__time64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs)
    {
    }

    // attributes
    LONGLONG GetDays() const noexcept { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    LONG GetSeconds() const noexcept { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const noexcept { return m_timeSpan; }

    // operators
    CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) noexcept { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) noexcept { m_timeSpan -= span.m_timeSpan; return *this; }
    auto operator<=>(const CTimeSpan&) const noexcept = default;
    bool operator==(const CTimeSpan&) const noexcept = default;

private:
    __time64_t m_timeSpan;
};

class PELCAFX_API CTime {
public:
    // The framework's clock: the real one, or the one a test has installed
    // (pelcafx::SetTestClock).
    static CTime GetCurrentTime();

    // construction
    CTime() noexcept : m_time(0) {}
    CTime(__time64_t time) noexcept : m_time(time) {}
    // A local time, as mktime reads it: fields beyond their range carry into the
    // next larger one (month 13 is January of the next year). nDST is mktime's
    // tm_isdst: -1 lets the run time decide whether summer time applies. A time
    // mktime cannot represent (before 1970 or after 3000) is traced as a warning
    // and gives -1, mktime's own answer.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // A local SYSTEMTIME (its milliseconds and day of the week are ignored).
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A file time (UTC, as file systems keep it); a zero file time gives time 0.
    CTime(const FILETIME& ft) noexcept;

    // attributes
    __time64_t GetTime() const noexcept { return m_time; }
    // Fill *ptm with the local (or UTC) fields and answer ptm; null when the time
    // has no such fields (a negative time) or ptm is null.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    // Local fields; 0 for a time without them.
    int GetYear() const;
    int GetMonth() const;      // 1 to 12
    int GetDay() const;        // 1 to 31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday to 7 = Saturday
    // The local time as a SYSTEMTIME; FALSE for a time without local fields.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // operators
    CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }
    auto operator<=>(const CTime&) const noexcept = default;
    bool operator==(const CTime&) const noexcept = default;

private:
    __time64_t m_time;
};

namespace pelcafx {

// The clock that CTime::GetCurrentTime reads. A test installs its own to fix
// "now"; null puts back the real clock (_time64). Safe to call from any thread.
using Clock = __time64_t (*)();
PELCAFX_API void SetTestClock(Clock clock);

}  // namespace pelcafx
