// COleDateTime: a date and time as an OLE automation DATE (days since
// 30 December 1899, the time of day as the fraction), with a status.
#pragma once
#include "afx/afxapi.h"
#include "afx/core/afxstr.h"

#include <oleauto.h>

// What the Get* members answer for a value that is not valid.
#define AFX_OLE_DATETIME_ERROR (-1)

class PELCAFX_API COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // construction: the default value is valid, day 0 (30 December 1899, midnight)
    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(const SYSTEMTIME& st);

    // The local date and time now (GetLocalTime).
    static COleDateTime GetCurrentTime();

    // attributes
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // The parts of a valid value; AFX_OLE_DATETIME_ERROR otherwise.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // operations: each returns 0 and makes the value valid, or returns 1 and
    // makes it invalid (a part out of range, a day the month lacks, a year
    // outside 100-9999).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    COleDateTime& operator=(DATE dtSrc);
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;

    // Formats with strftime-style codes: %d %m %Y %y %H %I %M %S %p %% and the
    // "#" flag that drops leading zeros (%#d, %#m, %#Y, %#H, %#I, %#M, %#S).
    // %p gives "AM" or "PM". Any other code is copied as it stands. An invalid
    // value formats as "Invalid DateTime", a null one as the empty text.
    CString Format(LPCSTR lpszFormat) const;
    // The locale's own form (VarBstrFromDate with the VAR_* flags).
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

    // Reads a text in the locale's form (VarDateFromStr); VAR_DATEVALUEONLY
    // drops the time, VAR_TIMEVALUEONLY the date. A text that cannot be read
    // makes the value invalid and returns false.
    bool ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
