// The date entry control: its own are the four-digit year, today's date as
// the starting value, the day lowered into its month on leaving and Tab
// handed on; the rest is the engine of the date and time controls.
#include "pelc/datetime/pelcdimp.h"

#include "afx/core/afxtime.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelcdtkind.h"

#include <ctime>

namespace {

bool Today(int v[3])
{
    struct tm now{};
    if (!CTime::GetCurrentTime().GetLocalTm(&now))
        return false;
    v[0] = now.tm_year + 1900;
    v[1] = now.tm_mon + 1;
    v[2] = now.tm_mday;
    return true;
}

void DateParts(const COleDateTime& value, int v[3])
{
    v[0] = value.GetYear();
    v[1] = value.GetMonth();
    v[2] = value.GetDay();
}

void SetDateParts(COleDateTime* value, const int v[3])
{
    value->SetDate(v[0], v[1], v[2]);
}

const pelcdt::ValueRules kDateRules = {
    &PelcDateRank, &PelcDateOfRank, &PelcCarryDate, &DateParts, &SetDateParts, &Today, VAR_DATEVALUEONLY,
    PELC_DATE_FIELD_YEAR, pelcdt::SpinStart::FirstField, pelcdt::ClickStart::FieldUnderPoint, pelcdt::TabRule::HandedOn};

const pelcdt::ControlRules kDateControl = {"pelcdimp", 70, 154, 230, 216, 409,
                                           DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_HASSETSEL | DLGC_WANTCHARS,
                                           pelcdt::TabRule::HandedOn};

}  // namespace

// ---------------------------------------------------------------------------
// PelcDateEdit

BEGIN_MESSAGE_MAP(PelcDateEdit, PelcDtEditor)
END_MESSAGE_MAP()

PelcDateEdit::PelcDateEdit() : PelcDtEditor(kDateRules) {}

PelcDateEdit::~PelcDateEdit() = default;

BOOL PelcDateEdit::SetDate(int nYear, int nMonth, int nDay)
{
    const int v[3] = {nYear, nMonth, nDay};
    return SetValue(v);
}

BOOL PelcDateEdit::SetDate(const CString& strDate)
{
    return SetValueText(strDate);
}

void PelcDateEdit::GetDate(int* pYear, int* pMonth, int* pDay)
{
    GetValue(pYear, pMonth, pDay);
}

void PelcDateEdit::GetDate(CString* pStrDate, const char* lpszFormat)
{
    GetValueText(pStrDate, lpszFormat);
}

int PelcDateEdit::GetYear()
{
    return GetValuePart(0);
}

int PelcDateEdit::GetMonth()
{
    return GetValuePart(1);
}

int PelcDateEdit::GetDay()
{
    return GetValuePart(2);
}

void PelcDateEdit::ClearDate()
{
    ClearValue();
}

void PelcDateEdit::DateInitByLocale(LCID lcid)
{
    InitByLocale(lcid);
}

void PelcDateEdit::SetDelim(char cDelim)
{
    m_settings.delimiter = cDelim == '\0' ? std::string() : std::string(1, cDelim);
}

void PelcDateEdit::SetFormat(int nOrder)
{
    int v[3] = {};
    GetDate(&v[0], &v[1], &v[2]);
    if (nOrder < PELC_DATE_ORDER_MDY || nOrder > PELC_DATE_ORDER_YMD)
        return;
    m_settings.order = nOrder;
    WriteValue(v);
}

PelcFieldLayout PelcDateEdit::Layout() const
{
    return PelcDateFieldLayout(m_settings, PelcAnsiLeadBytes());
}

bool PelcDateEdit::BuildText(const int v[3], std::string* text) const
{
    return BuildDateText(v[0], v[1], v[2], m_settings, text) != FALSE;
}

void PelcDateEdit::ReadValue(std::string_view text, int* pYear, int* pMonth, int* pDay) const
{
    ReadDateValue(text, m_settings, PelcAnsiLeadBytes(), pYear, pMonth, pDay);
}

void PelcDateEdit::FieldRange(int kind, int* lowest, int* highest) const
{
    GetFieldRange(kind, m_settings, lowest, highest);
}

bool PelcDateEdit::ReadWhole(std::string_view text, const PelcFieldLayout& layout, int v[3]) const
{
    return PelcReadWholeDate(text, m_settings, layout, &v[0], &v[1], &v[2]);
}

std::string PelcDateEdit::DefaultFormat() const
{
    return DefaultDateFormat(m_settings);
}

void PelcDateEdit::ReadLocale(LCID lcid)
{
    DateSettingsFromLocale(lcid, &m_settings);
}

void PelcDateEdit::MendOnLeave(const int v[3])
{
    int mended[3] = {v[0], v[1], v[2]};
    ValidateDate(&mended[0], &mended[1], &mended[2]);  // only to lower the day; the verdict does not matter here
    for (int& part : mended) {
        if (part == 0)
            part = 1;
    }
    if (mended[0] != v[0] || mended[1] != v[1] || mended[2] != v[2])
        WriteValue(mended);
}

// ---------------------------------------------------------------------------
// PelcDateImp and PelcDate

PelcDateImp::PelcDateImp() : PelcDtPartsOf(kDateControl) {}

BEGIN_MESSAGE_MAP(PelcDate, PelcDtControl)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

PelcDate::PelcDate() : PelcDtControlOf(kDateControl) {}

PelcDate::~PelcDate() = default;

void PelcDate::ClearDate()
{
    if (Guard(207))
        Edit()->ClearDate();
}

int PelcDate::GetYear()
{
    return Guard(384) ? Edit()->GetYear() : -1;
}

int PelcDate::SetDate(int nYear, int nMonth, int nDay)
{
    return Guard(273) ? Edit()->SetDate(nYear, nMonth, nDay) : 0;
}

int PelcDate::SetDate(const CString& strDate)
{
    return Guard(282) ? Edit()->SetDate(strDate) : 0;
}

int PelcDate::GetMonth()
{
    return Guard(392) ? Edit()->GetMonth() : -1;
}

void PelcDate::GetDate(int* pYear, int* pMonth, int* pDay)
{
    if (Guard(291))
        Edit()->GetDate(pYear, pMonth, pDay);
}

void PelcDate::GetDate(CString* pStrDate, const char* lpszFormat)
{
    if (Guard(375))
        Edit()->GetDate(pStrDate, lpszFormat);
}

int PelcDate::GetDay()
{
    return Guard(400) ? Edit()->GetDay() : -1;
}

void PelcDate::DateInitByLocale(LCID lcid)
{
    if (MarkInitialized())
        Edit()->DateInitByLocale(lcid);
}

int PelcDate::ValidateDate(int* pYear, int* pMonth, int* pDay)
{
    // Needs neither parts nor a window.
    return ::ValidateDate(pYear, pMonth, pDay);
}
