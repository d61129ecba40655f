// The date entry control PelcDate, its internal object PelcDateImp and its
// field editor PelcDateEdit: the date's own over the engine of the date and
// time controls (pelcdteditor.h, pelcdtcontrol.h).
#pragma once
#include "afx/core/afxstr.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdtcontrol.h"
#include "pelc/datetime/pelcdteditor.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/pelcapi.h"

// The single-line edit of the date control: day, month and a four-digit year
// in the locale's order, starting from today.
class PELC_API PelcDateEdit : public PelcDtEditor {
public:
    PelcDateEdit();
    ~PelcDateEdit() override;

    BOOL SetDate(int nYear, int nMonth, int nDay);
    void GetDate(int* pYear, int* pMonth, int* pDay);
    int GetYear();
    int GetMonth();
    int GetDay();
    BOOL SetDate(const CString& strDate);
    void GetDate(CString* pStrDate, const char* lpszFormat);
    void ClearDate();
    // The character 0 makes the delimiter empty: the text is then one field.
    void SetDelim(char cDelim) override;
    void SetFormat(int nOrder) override;
    int GetFormat() const override { return m_settings.order; }
    void DateInitByLocale(LCID lcid);

    const PelcDateSettings& Settings() const { return m_settings; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    PelcFieldLayout Layout() const override;
    bool BuildText(const int v[3], std::string* text) const override;
    void ReadValue(std::string_view text, int* pYear, int* pMonth, int* pDay) const override;
    void FieldRange(int kind, int* lowest, int* highest) const override;
    bool ReadWhole(std::string_view text, const PelcFieldLayout& layout, int v[3]) const override;
    std::string DefaultFormat() const override;
    void ReadLocale(LCID lcid) override;
    void MendOnLeave(const int v[3]) override;

    PelcDateSettings m_settings;
};

// The parts of a date control: the editor and the spin beside it.
class PELC_API PelcDateImp : public PelcDtPartsOf<PelcDateEdit, PELC_IDC_DATEEDIT> {
public:
    PelcDateImp();
};

// The exported date control.
class PELC_API PelcDate : public PelcDtControlOf<PelcDateImp> {
public:
    PelcDate();
    ~PelcDate() override;

    void ClearDate();
    int GetYear();
    int SetDate(int nYear, int nMonth, int nDay);
    int SetDate(const CString& strDate);
    int GetMonth();
    void GetDate(int* pYear, int* pMonth, int* pDay);
    void GetDate(CString* pStrDate, const char* lpszFormat);
    int GetDay();
    void DateInitByLocale(LCID lcid);
    int ValidateDate(int* pYear, int* pMonth, int* pDay);

protected:
    DECLARE_MESSAGE_MAP()
};
