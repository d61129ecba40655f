// The time entry control PelcTime, its internal object PelcTimeImp and its
// field editor PelcTimeEdit: the time's own over the engine of the date and
// time controls (pelcdteditor.h, pelcdtcontrol.h).
#pragma once
#include "afx/core/afxstr.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtcontrol.h"
#include "pelc/datetime/pelcdteditor.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/pelcapi.h"

// The single-line edit of the time control: hour, minute, an optional second
// and on the 12-hour clock a designator, starting from midnight.
class PELC_API PelcTimeEdit : public PelcDtEditor {
public:
    PelcTimeEdit();
    ~PelcTimeEdit() override;

    // PELC_CLOCK_12 or PELC_CLOCK_24; the separator before the designator
    // is a space on the 12-hour clock and none on the 24-hour one.
    void SetFormat(int nClock) override;
    int GetFormat() const override { return m_settings.clock; }
    void SetSecondsDisplay(BOOL bShow);
    void TimeInitByLocale(LCID lcid);
    BOOL SetTime(int nHour, int nMinute, int nSecond);
    BOOL SetTime(const CString& strTime);
    void GetTime(int* pHour, int* pMinute, int* pSecond);
    void GetTime(CString* pStrTime, const char* lpszFormat);
    void ClearTime();
    int GetHour();
    void SetDelim(char cDelim) override;
    int GetMinute();
    int GetSecond();

    const PelcTimeSettings& Settings() const { return m_settings; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool StepOwnField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int kind, int nDelta) override;
    void ReadLocale(LCID lcid) override;
    void MendOnLeave(const int v[3]) override;
    std::string DefaultFormat() const override;
    PelcFieldLayout Layout() const override;
    bool ReadWhole(std::string_view text, const PelcFieldLayout& layout, int v[3]) const override;
    bool BuildText(const int v[3], std::string* text) const override;
    void FieldRange(int kind, int* lowest, int* highest) const override;
    void ReadValue(std::string_view text, int* pHour, int* pMinute, int* pSecond) const override;

    PelcTimeSettings m_settings;
};

// The parts of a time control.
class PELC_API PelcTimeImp : public PelcDtPartsOf<PelcTimeEdit, PELC_IDC_TIMEEDIT> {
public:
    PelcTimeImp();
};

// The exported time control.
class PELC_API PelcTime : public PelcDtControlOf<PelcTimeImp> {
public:
    PelcTime();
    ~PelcTime() override;

    void SetSecondsDisplay(BOOL bShow);
    void TimeInitByLocale(LCID lcid);
    int ValidateTime(int nHour, int nMinute, int nSecond);
    int SetTime(int nHour, int nMinute, int nSecond);
    int GetHour();
    int GetMinute();
    int SetTime(const CString& strTime);
    void GetTime(int* pHour, int* pMinute, int* pSecond);
    int GetSecond();
    void ClearTime();
    void GetTime(CString* pStrTime, const char* lpszFormat);

protected:
    DECLARE_MESSAGE_MAP()
};
