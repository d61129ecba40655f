// The time entry control: its own are the clock and the seconds shown, the
// hour of the 12-hour clock with its designator, midnight as the starting
// value and Tab left to the dialog; the rest is the engine of the date and
// time controls.
#include "pelc/datetime/pelctimp.h"

#include "pelc/datetime/pelcdtedit.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelcdtkind.h"

namespace {

void SetTimeParts(COleDateTime* value, const int v[3])
{
    value->SetTime(v[0], v[1], v[2]);
}

void TimeParts(const COleDateTime& value, int v[3])
{
    v[0] = value.GetHour();
    v[1] = value.GetMinute();
    v[2] = value.GetSecond();
}

bool Midnight(int v[3])
{
    v[0] = v[1] = v[2] = 0;
    return true;
}

const pelcdt::ValueRules kTimeRules = {
    &PelcTimeRank, &PelcTimeOfRank, &PelcCarryTime, &TimeParts, &SetTimeParts, &Midnight, VAR_TIMEVALUEONLY, 0,
    pelcdt::SpinStart::FieldAtCaret, pelcdt::ClickStart::Focus, pelcdt::TabRule::Kept};

const pelcdt::ControlRules kTimeControl = {
    "pelctimp", 0, 113, 0, 154, 257, DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS, pelcdt::TabRule::Kept};

}  // namespace

// ---------------------------------------------------------------------------
// PelcTimeEdit

BEGIN_MESSAGE_MAP(PelcTimeEdit, PelcDtEditor)
END_MESSAGE_MAP()

PelcTimeEdit::PelcTimeEdit() : PelcDtEditor(kTimeRules) {}

PelcTimeEdit::~PelcTimeEdit() = default;

void PelcTimeEdit::SetFormat(int nClock)
{
    if (nClock != PELC_CLOCK_12 && nClock != PELC_CLOCK_24)
        return;
    int v[3] = {};
    GetTime(&v[0], &v[1], &v[2]);
    m_settings.clock = nClock;
    if (nClock == PELC_CLOCK_12)
        m_settings.separator.assign(1, ' ');
    else
        m_settings.separator.clear();
    WriteValue(v);
}

int PelcTimeEdit::GetHour()
{
    return GetValuePart(0);
}

BOOL PelcTimeEdit::SetTime(const CString& strTime)
{
    return SetValueText(strTime);
}

int PelcTimeEdit::GetMinute()
{
    return GetValuePart(1);
}

void PelcTimeEdit::SetSecondsDisplay(BOOL bShow)
{
    int v[3] = {};
    GetTime(&v[0], &v[1], &v[2]);
    m_settings.secondsShown = bShow;
    WriteValue(v);
}

BOOL PelcTimeEdit::SetTime(int nHour, int nMinute, int nSecond)
{
    const int v[3] = {nHour, nMinute, nSecond};
    return SetValue(v);
}

void PelcTimeEdit::GetTime(int* pHour, int* pMinute, int* pSecond)
{
    GetValue(pHour, pMinute, pSecond);
}

int PelcTimeEdit::GetSecond()
{
    return GetValuePart(2);
}

void PelcTimeEdit::TimeInitByLocale(LCID lcid)
{
    InitByLocale(lcid);
}

void PelcTimeEdit::ReadLocale(LCID lcid)
{
    TimeSettingsFromLocale(lcid, &m_settings);
}

void PelcTimeEdit::MendOnLeave(const int v[3])
{
    // Writing the value again turns a typed hour 00 into 12 and an empty
    // text into midnight.
    if (m_settings.clock == PELC_CLOCK_12)
        WriteValue(v);
}

bool PelcTimeEdit::StepOwnField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int kind, int nDelta)
{
    // The hour of the 12-hour clock, unless it carries.
    if (kind != PELC_TIME_FIELD_HOUR || m_settings.clock != PELC_CLOCK_12 || GetStepPolicy() == PELC_STEP_CARRY)
        return false;
    if (GetStepPolicy() == PELC_STEP_STOP) {
        // The hour stops at the ends of the day, not of its field: from
        // 11 AM up it goes on to 12 PM and 1 PM, from 1 PM down to 12 PM
        // and 11 AM.
        int v[3] = {};
        ReadValue(st.text, &v[0], &v[1], &v[2]);
        const int hour = PelcStepStopping(v[0], nDelta, 0, 23);
        if (hour != v[0]) {
            v[0] = hour;
            WriteValue(v);
            Reselect(st, layout, kind);
        }
        return true;
    }
    int lo = 0, hi = 0;
    FieldRange(kind, &lo, &hi);
    const int cur = PelcLeadingNumber(st.Selected());
    bool wrapped = false;
    const int next = PelcStepValue(cur, nDelta, lo, hi, &wrapped);
    // The designator flips where the hour passes between 11 and 12: upwards
    // onto 12, downwards from 12 (by any step that was not cut at the
    // range's end, so 12 PM down 5 is 7 AM).
    if (!wrapped && ((nDelta > 0 && next == 12) || (nDelta < 0 && cur == 12))) {
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_DESIGNATOR))
            return true;
        pelcdt::ReplaceField(this, st, st.Selected() == m_settings.pmText ? m_settings.amText : m_settings.pmText);
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_HOUR))
            return true;
    }
    pelcdt::ReplaceField(this, st, PelcRenderField(next, PelcFieldWidth::TwoDigits));
    return true;
}

void PelcTimeEdit::ClearTime()
{
    ClearValue();
}

void PelcTimeEdit::GetTime(CString* pStrTime, const char* lpszFormat)
{
    GetValueText(pStrTime, lpszFormat);
}

void PelcTimeEdit::SetDelim(char cDelim)
{
    // Character 0 needs its own case: std::string(1, '\0') would be a delimiter of one zero byte,
    // not an empty one.
    m_settings.delimiter = cDelim == '\0' ? std::string() : std::string(1, cDelim);
}

PelcFieldLayout PelcTimeEdit::Layout() const
{
    return PelcTimeFieldLayout(m_settings, PelcAnsiLeadBytes());
}

void PelcTimeEdit::ReadValue(std::string_view text, int* pHour, int* pMinute, int* pSecond) const
{
    ReadTimeValue(text, m_settings, PelcAnsiLeadBytes(), pHour, pMinute, pSecond);
}

bool PelcTimeEdit::BuildText(const int v[3], std::string* text) const
{
    return BuildTimeText(v[0], v[1], v[2], m_settings, text) != FALSE;
}

bool PelcTimeEdit::ReadWhole(std::string_view text, const PelcFieldLayout& layout, int v[3]) const
{
    return PelcReadWholeTime(text, m_settings, layout, &v[0], &v[1], &v[2]);
}

void PelcTimeEdit::FieldRange(int kind, int* lowest, int* highest) const
{
    GetFieldRange(kind, m_settings, lowest, highest);
}

std::string PelcTimeEdit::DefaultFormat() const
{
    return DefaultTimeFormat(m_settings);
}

// ---------------------------------------------------------------------------
// PelcTimeImp and PelcTime

PelcTimeImp::PelcTimeImp() : PelcDtPartsOf(kTimeControl) {}

BEGIN_MESSAGE_MAP(PelcTime, PelcDtControl)
END_MESSAGE_MAP()

PelcTime::~PelcTime() = default;

PelcTime::PelcTime() : PelcDtControlOf(kTimeControl) {}

int PelcTime::GetHour()
{
    return Guard(200) ? Edit()->GetHour() : -1;
}

int PelcTime::SetTime(int nHour, int nMinute, int nSecond)
{
    return Guard(163) ? Edit()->SetTime(nHour, nMinute, nSecond) : 0;
}

void PelcTime::GetTime(int* pHour, int* pMinute, int* pSecond)
{
    if (Guard(172))
        Edit()->GetTime(pHour, pMinute, pSecond);
}

int PelcTime::GetMinute()
{
    return Guard(208) ? Edit()->GetMinute() : -1;
}

void PelcTime::SetSecondsDisplay(BOOL bShow)
{
    if (Guard(225))
        Edit()->SetSecondsDisplay(bShow);
}

int PelcTime::SetTime(const CString& strTime)
{
    return Guard(181) ? Edit()->SetTime(strTime) : 0;
}

void PelcTime::GetTime(CString* pStrTime, const char* lpszFormat)
{
    if (Guard(190))
        Edit()->GetTime(pStrTime, lpszFormat);
}

int PelcTime::GetSecond()
{
    return Guard(216) ? Edit()->GetSecond() : -1;
}

void PelcTime::ClearTime()
{
    if (Guard(248))
        Edit()->ClearTime();
}

void PelcTime::TimeInitByLocale(LCID lcid)
{
    if (MarkInitialized())
        Edit()->TimeInitByLocale(lcid);
}

int PelcTime::ValidateTime(int nHour, int nMinute, int nSecond)
{
    // The second is checked even when the control hides it, so 60 fails here regardless of
    // SetSecondsDisplay.
    return ::ValidateTime(nHour, nMinute, nSecond, TRUE);
}
