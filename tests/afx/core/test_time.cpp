// CTime, CTimeSpan and the framework's clock.
// Covers: GetCurrentTime reading an installed test clock and the real clock
// again after SetTestClock(nullptr); the local fields of known times in fixed
// time zones (set through TZ) against what Win32 computes for the same zone;
// construction from local fields, with mktime's carrying and its refusal of
// times it cannot represent; times without local fields; FILETIME conversion;
// spans and their arithmetic.
#include <afx.h>
#include <gtest/gtest.h>

#include "support/tracecapture.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

__time64_t FixedClock() { return 1234567890; }
__time64_t OtherClock() { return 42; }

// Installs a TZ value for the C run time (the test program and PELCAFX.DLL
// share it) and puts the previous one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        char old[128];
        DWORD n = GetEnvironmentVariableA("TZ", old, sizeof old);
        m_hadOld = n > 0 && n < sizeof old;
        if (m_hadOld)
            m_old = old;
        _putenv_s("TZ", tz);
        _tzset();
    }
    ~ScopedTimeZone()
    {
        _putenv_s("TZ", m_hadOld ? m_old.c_str() : "");
        _tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

class CTimeClock : public testing::Test {
protected:
    void TearDown() override { pelcafx::SetTestClock(nullptr); }
};

TEST_F(CTimeClock, GetCurrentTimeReadsTheInstalledClock)
{
    pelcafx::SetTestClock(&FixedClock);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1234567890);
    pelcafx::SetTestClock(&OtherClock);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 42);

    pelcafx::SetTestClock(nullptr);
    __time64_t before = _time64(nullptr);
    __time64_t now = CTime::GetCurrentTime().GetTime();
    __time64_t after = _time64(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

// The local fields Win32 gives for a UTC time in a zone of fixed bias (minutes, UTC = local + bias).
SYSTEMTIME Win32LocalFields(__time64_t time, LONG bias)
{
    ULONGLONG ticks = static_cast<ULONGLONG>(time) * 10000000ULL + 116444736000000000ULL;
    FILETIME ft = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc = {};
    EXPECT_TRUE(FileTimeToSystemTime(&ft, &utc));
    TIME_ZONE_INFORMATION zone = {};
    zone.Bias = bias;
    SYSTEMTIME local = {};
    EXPECT_TRUE(SystemTimeToTzSpecificLocalTime(&zone, &utc, &local));
    return local;
}

struct ZoneCase {
    const char* tz;
    LONG bias;  // what TZ means, in Win32's terms
};

TEST(CTimeFields, LocalFieldsInFixedTimeZones)
{
    // Zones without summer time, east and west of UTC, one with half hours.
    const ZoneCase zones[] = {{"UTC0", 0}, {"XST-5:30", -330}, {"YST+3", 180}, {"ZST-13", -780}};
    // Midnight of day one, a leap day, a year's last second, a time past 2038.
    const __time64_t times[] = {0, 86399, 951782400, 1700000000, 1719835200, 2147483647LL + 86400, 4102444799LL};
    for (const ZoneCase& zone : zones) {
        ScopedTimeZone tz(zone.tz);
        for (__time64_t time : times) {
            SCOPED_TRACE(std::string(zone.tz) + " at " + std::to_string(time));
            if (time + zone.bias * -60LL < 0)
                continue;  // no local fields before 1970 in this zone
            SYSTEMTIME expected = Win32LocalFields(time, zone.bias);
            CTime t(time);
            struct tm fields = {};
            ASSERT_EQ(t.GetLocalTm(&fields), &fields);
            EXPECT_EQ(fields.tm_year + 1900, expected.wYear);
            EXPECT_EQ(fields.tm_mon + 1, expected.wMonth);
            EXPECT_EQ(fields.tm_mday, expected.wDay);
            EXPECT_EQ(fields.tm_hour, expected.wHour);
            EXPECT_EQ(fields.tm_min, expected.wMinute);
            EXPECT_EQ(fields.tm_sec, expected.wSecond);
            EXPECT_EQ(fields.tm_wday, expected.wDayOfWeek);
            EXPECT_EQ(t.GetYear(), expected.wYear);
            EXPECT_EQ(t.GetMonth(), expected.wMonth);
            EXPECT_EQ(t.GetDay(), expected.wDay);
            EXPECT_EQ(t.GetHour(), expected.wHour);
            EXPECT_EQ(t.GetMinute(), expected.wMinute);
            EXPECT_EQ(t.GetSecond(), expected.wSecond);
            EXPECT_EQ(t.GetDayOfWeek(), expected.wDayOfWeek + 1);
            SYSTEMTIME st;
            ASSERT_TRUE(t.GetAsSystemTime(st));
            EXPECT_EQ(st.wDay, expected.wDay);
            EXPECT_EQ(st.wHour, expected.wHour);
            // Building the time back from its local fields gives the same time.
            EXPECT_EQ(CTime(expected.wYear, expected.wMonth, expected.wDay, expected.wHour, expected.wMinute,
                            expected.wSecond)
                          .GetTime(),
                      time);
        }
    }
}

TEST(CTimeFields, KnownDatesAndCarrying)
{
    ScopedTimeZone tz("XST-5:30");
    struct Case {
        int fields[6];  // as given to the constructor
        int year, month, day, hour, minute, second, dayOfWeek;
    } cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 2000, 1, 1, 0, 0, 0, 7},         // a Saturday
        {{2024, 2, 29, 13, 45, 30}, 2024, 2, 29, 13, 45, 30, 5},  // a Thursday
        {{2023, 13, 1, 0, 0, 0}, 2024, 1, 1, 0, 0, 0, 2},         // month 13 carries into the year
        {{2023, 2, 29, 0, 0, 0}, 2023, 3, 1, 0, 0, 0, 4},         // no leap day in 2023
        {{2024, 3, 1, 24, 0, 60}, 2024, 3, 2, 0, 1, 0, 7},        // hour 24, second 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields[0]) + "-" + std::to_string(c.fields[1]) + "-" +
                     std::to_string(c.fields[2]));
        CTime t(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4], c.fields[5]);
        EXPECT_EQ(t.GetYear(), c.year);
        EXPECT_EQ(t.GetMonth(), c.month);
        EXPECT_EQ(t.GetDay(), c.day);
        EXPECT_EQ(t.GetHour(), c.hour);
        EXPECT_EQ(t.GetMinute(), c.minute);
        EXPECT_EQ(t.GetSecond(), c.second);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
    }
    // 2000-01-01 00:00 at UTC+5:30 is 1999-12-31 18:30 UTC.
    EXPECT_EQ(CTime(2000, 1, 1, 0, 0, 0).GetTime(), 946684800 - 330 * 60);
}

TEST(CTimeFields, TimesWithoutLocalFields)
{
    ScopedTimeZone tz("UTC0");
    {
        // Before 1970 the run time has no local fields: reported, and mktime's -1.
        pelctest::TraceCapture trace;
        CTime early(1969, 12, 31, 0, 0, 0);
        EXPECT_EQ(early.GetTime(), -1);
        ASSERT_EQ(trace.Lines().size(), 1u);
        EXPECT_EQ(trace.Lines()[0].rfind("WARNING: CTime", 0), 0u);
    }
    CTime negative(static_cast<__time64_t>(-100));
    struct tm fields;
    EXPECT_EQ(negative.GetLocalTm(&fields), nullptr);
    EXPECT_EQ(negative.GetYear(), 0);
    EXPECT_EQ(negative.GetDayOfWeek(), 0);
    SYSTEMTIME st;
    EXPECT_FALSE(negative.GetAsSystemTime(st));
    EXPECT_EQ(CTime(0).GetLocalTm(nullptr), nullptr);
}

TEST(CTimeFields, GmtFieldsIgnoreTheZone)
{
    ScopedTimeZone tz("ZST-13");
    struct tm fields = {};
    ASSERT_NE(CTime(951782400).GetGmtTm(&fields), nullptr);  // 2000-02-29 00:00:00 UTC
    EXPECT_EQ(fields.tm_year, 100);
    EXPECT_EQ(fields.tm_mon, 1);
    EXPECT_EQ(fields.tm_mday, 29);
    EXPECT_EQ(fields.tm_hour, 0);
}

TEST(CTimeConversion, FromFileTime)
{
    struct Case {
        SYSTEMTIME utc;
        __time64_t expected;
    } cases[] = {
        {{2000, 1, 6, 1, 0, 0, 0, 0}, 946684800},
        {{2000, 1, 6, 1, 0, 0, 0, 999}, 946684800},   // milliseconds are dropped
        {{1970, 1, 4, 1, 0, 0, 1, 0}, 1},
        {{1969, 12, 3, 31, 23, 59, 59, 500}, -1},    // before 1970, down to the whole second
        {{2100, 3, 1, 1, 12, 0, 0, 0}, 4107585600LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expected));
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &ft));
        EXPECT_EQ(CTime(ft).GetTime(), c.expected);
    }
    FILETIME zero = {0, 0};
    EXPECT_EQ(CTime(zero).GetTime(), 0);
}

TEST(CTimeSpanTest, FieldsAndArithmetic)
{
    CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetTotalMinutes(), 1563);

    CTime start(1000000000);
    CTime later = start + span;
    EXPECT_EQ(later.GetTime(), 1000093784);
    EXPECT_EQ(later - start, span);
    EXPECT_EQ(later - span, start);
    EXPECT_LT(start, later);
    EXPECT_GT(later, start);
    EXPECT_NE(start, later);
    CTime moved = start;
    moved += CTimeSpan(60);
    moved -= CTimeSpan(1);
    EXPECT_EQ(moved.GetTime(), 1000000059);
    EXPECT_EQ((start - later).GetTotalSeconds(), -93784);
    EXPECT_LT(start - later, CTimeSpan(0));
}

}  // namespace
