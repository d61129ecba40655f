// The date entry control: the field editor, the parts object and the control
// window. Their own are the four-digit year, today's date and Tab handed on;
// the rest is the field model and the shared part.
#include "pelc/datetime/pelcdimp.h"

#include "afx/core/afxoledt.h"
#include "afx/core/afxtime.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelcdtedit.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/edit/pelcepos.h"

#include <ctime>

namespace {

const char kSource[] = "pelcdimp";

// A pasted text longer than this is no date of any layout.
constexpr size_t kLongestPaste = 256;
constexpr UINT kCtrlV = 0x16;

PelcFieldWidth WidthOf(int kind)
{
    return kind == PELC_DATE_FIELD_YEAR ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits;
}

}  // namespace

// ---------------------------------------------------------------------------
// PelcDateEdit

BEGIN_MESSAGE_MAP(PelcDateEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_PASTE, &PelcDateEdit::OnPaste)
    ON_MESSAGE(WM_SETTINGCHANGE, &PelcDateEdit::OnSettingChangeMsg)
END_MESSAGE_MAP()

PelcDateEdit::~PelcDateEdit()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void PelcDateEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
}

PelcFieldLayout PelcDateEdit::Layout() const
{
    return PelcDateFieldLayout(m_settings, PelcAnsiLeadBytes());
}

BOOL PelcDateEdit::WriteDate(int nYear, int nMonth, int nDay)
{
    std::string text;
    if (!BuildDateText(nYear, nMonth, nDay, m_settings, &text))
        return FALSE;
    pelcdt::WriteText(this, text);
    return TRUE;
}

BOOL PelcDateEdit::SetDate(int nYear, int nMonth, int nDay)
{
    if (!m_limits.Holds(PelcDateRank(nYear, nMonth, nDay)))
        return FALSE;
    return WriteDate(nYear, nMonth, nDay);
}

BOOL PelcDateEdit::SetDate(const CString& strDate)
{
    COleDateTime value;
    if (!value.ParseDateTime(strDate, VAR_DATEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    return SetDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

BOOL PelcDateEdit::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    if (dtMin.GetStatus() != COleDateTime::valid || dtMax.GetStatus() != COleDateTime::valid)
        return FALSE;
    const int lowest = PelcDateRank(dtMin.GetYear(), dtMin.GetMonth(), dtMin.GetDay());
    const int highest = PelcDateRank(dtMax.GetYear(), dtMax.GetMonth(), dtMax.GetDay());
    if (lowest > highest)
        return FALSE;
    m_limits = pelcdt::Limits{true, lowest, highest};
    BringWithinLimits();
    return TRUE;
}

BOOL PelcDateEdit::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    if (!m_limits.set)
        return FALSE;
    int y = 0, m = 0, d = 0;
    if (pMin) {
        PelcDateOfRank(m_limits.lowest, &y, &m, &d);
        pMin->SetDate(y, m, d);
    }
    if (pMax) {
        PelcDateOfRank(m_limits.highest, &y, &m, &d);
        pMax->SetDate(y, m, d);
    }
    return TRUE;
}

void PelcDateEdit::ClearRange()
{
    m_limits = pelcdt::Limits{};
}

BOOL PelcDateEdit::SetStepPolicy(int nPolicy)
{
    if (nPolicy != PELC_STEP_WRAP && nPolicy != PELC_STEP_STOP && nPolicy != PELC_STEP_CARRY)
        return FALSE;
    m_nStepPolicy = nPolicy;
    return TRUE;
}

void PelcDateEdit::BringWithinLimits()
{
    const std::string text = PelcEditText(m_hWnd);
    if (!m_limits.set || text.empty())
        return;
    int y = 0, m = 0, d = 0;
    ReadDateValue(text, m_settings, PelcAnsiLeadBytes(), &y, &m, &d);
    const int rank = PelcDateRank(y, m, d);
    if (m_limits.Holds(rank))
        return;
    PelcDateOfRank(m_limits.Nearest(rank), &y, &m, &d);
    WriteDate(y, m, d);
}

void PelcDateEdit::GetDate(int* pYear, int* pMonth, int* pDay)
{
    ReadDateValue(PelcEditText(m_hWnd), m_settings, PelcAnsiLeadBytes(), pYear, pMonth, pDay);
}

void PelcDateEdit::GetDate(CString* pStrDate, const char* lpszFormat)
{
    if (pStrDate == nullptr)
        return;
    if (m_bNoValue && !HasValue()) {
        *pStrDate = CString();
        return;
    }
    int y = 0, m = 0, d = 0;
    GetDate(&y, &m, &d);
    COleDateTime value;
    value.SetDateTime(y, m, d, 0, 0, 0);
    const std::string format = lpszFormat ? std::string(lpszFormat) : DefaultDateFormat(m_settings);
    *pStrDate = value.Format(format.c_str());
}

int PelcDateEdit::GetYear()
{
    int y = 0;
    GetDate(&y, nullptr, nullptr);
    return y;
}

int PelcDateEdit::GetMonth()
{
    int m = 0;
    GetDate(nullptr, &m, nullptr);
    return m;
}

int PelcDateEdit::GetDay()
{
    int d = 0;
    GetDate(nullptr, nullptr, &d);
    return d;
}

void PelcDateEdit::ClearDate()
{
    pelcdt::ClearText(this);
}

void PelcDateEdit::SetDelim(char cDelim)
{
    m_settings.delimiter = cDelim == '\0' ? std::string() : std::string(1, cDelim);
}

void PelcDateEdit::SetFormat(int nOrder)
{
    int y = 0, m = 0, d = 0;
    GetDate(&y, &m, &d);
    if (nOrder < PELC_DATE_ORDER_MDY || nOrder > PELC_DATE_ORDER_YMD)
        return;
    m_settings.order = nOrder;
    WriteDate(y, m, d);
}

void PelcDateEdit::DateInitByLocale(LCID lcid)
{
    m_bUserLocale = lcid == LOCALE_USER_DEFAULT || lcid == ::GetUserDefaultLCID();
    int y = 0, m = 0, d = 0;
    GetDate(&y, &m, &d);
    DateSettingsFromLocale(lcid, &m_settings);
    WriteDate(y, m, d);
}

void PelcDateEdit::Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    if (!m_limits.set) {
        StepField(st, layout, nDelta);
        return;
    }
    int y = 0, m = 0, d = 0;
    ReadDateValue(st.text, m_settings, layout.lead, &y, &m, &d);
    const int before = PelcDateRank(y, m, d);
    const int kind = pelcdt::CurrentKind(st, layout);
    StepField(st, layout, nDelta);
    ReadDateValue(st.text, m_settings, layout.lead, &y, &m, &d);
    const int after = PelcDateRank(y, m, d);
    const int kept = PelcStepWithinLimits(before, after, nDelta > 0 ? +1 : -1, m_limits.lowest, m_limits.highest);
    if (kept == after)
        return;
    PelcDateOfRank(kept, &y, &m, &d);
    WriteDate(y, m, d);
    st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, kind);
}

void PelcDateEdit::StepField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    if (st.NoField())
        return;
    const int kind = pelcdt::CurrentKind(st, layout);
    if (kind == PELC_DATE_FIELD_NONE)
        return;
    if (m_nStepPolicy == PELC_STEP_CARRY) {
        int y = 0, m = 0, d = 0;
        ReadDateValue(st.text, m_settings, layout.lead, &y, &m, &d);
        PelcCarryDate(kind, nDelta, &y, &m, &d);
        WriteDate(y, m, d);
        st = pelcdt::ReadState(this);
        pelcdt::SelectKind(this, st, layout, kind);
        return;
    }
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    if (m_nStepPolicy == PELC_STEP_STOP) {
        const int next = PelcStepStopping(PelcLeadingNumber(st.Selected()), nDelta, lo, hi);
        pelcdt::ReplaceField(this, st, PelcRenderField(next, WidthOf(kind)));
        return;
    }
    pelcdt::StepNumber(this, st, nDelta, WidthOf(kind), lo, hi, nullptr);
}

void PelcDateEdit::DeltaPos(int /*nPos*/, int nDelta)
{
    pelcdt::RecenterSpin(m_pSpin);
    if (StartValue()) {
        SetFocus();
        return;
    }
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const PelcFieldLayout layout = Layout();
    if (st.NoField()) {
        // The first field of the order.
        const bool selected = pelcdt::SelectKind(this, st, layout, layout.KindAt(0));
        SetFocus();
        if (!selected)
            st = pelcdt::ReadState(this);  // gaining the focus may have chosen one
    }
    Step(st, layout, nDelta);
}

void PelcDateEdit::WriteToday()
{
    struct tm now{};
    if (CTime::GetCurrentTime().GetLocalTm(&now))
        WriteDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

bool PelcDateEdit::StartValue()
{
    if (!m_bNoValue || HasValue())
        return false;
    WriteToday();
    BringWithinLimits();
    const PelcFieldLayout layout = Layout();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, layout.KindAt(0));
    return true;
}

int PelcDateEdit::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    WriteToday();
    return 0;
}

void PelcDateEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    pelcdt::SelectFirstUnlessChosen(this, Layout());
}

void PelcDateEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_nPendingLead = 0;
    if (m_bNoValue && !HasValue()) {
        pelcdt::PostEditDone(this);
        return;
    }
    int y = 0, m = 0, d = 0;
    GetDate(&y, &m, &d);
    int cy = y, cm = m, cd = d;
    ValidateDate(&cy, &cm, &cd);  // only to lower the day; the verdict does not matter here
    for (int* v : {&cy, &cm, &cd}) {
        if (*v == 0)
            *v = 1;
    }
    if (cy != y || cm != m || cd != d)
        WriteDate(cy, cm, cd);
    BringWithinLimits();
    pelcdt::CaretHome(this);
    pelcdt::PostEditDone(this);
}

void PelcDateEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const UINT c = pelcdt::ComposeChar(this, nChar, &m_nPendingLead);
    if (c == 0)
        return;
    if (c == kCtrlV && m_bPaste) {
        PasteClipboard();
        return;
    }
    const char digit = pelcdt::DigitOf(c);
    if (digit == 0 && m_bDelimMove) {
        const PelcFieldLayout layout = Layout();
        if (pelcdt::BeginsBoundary(layout, c)) {
            pelcdt::EditorState st = pelcdt::ReadState(this);
            pelcdt::MoveField(this, st, layout, +1);
            return;
        }
    }
    if (digit == 0) {
        if (c == '\t') {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CHAR, '\t', 0);
        }
        return;
    }
    StartValue();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const int kind = pelcdt::CurrentKind(st, Layout());
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    pelcdt::TypeDigit(this, st, digit, WidthOf(kind), lo, hi);
}

void PelcDateEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_nPendingLead = 0;
    if (m_bNoValue && nChar == VK_DELETE) {
        pelcdt::ClearText(this);
        return;
    }
    if (m_bNoValue && (nChar == VK_UP || nChar == VK_DOWN) && StartValue())
        return;
    const PelcFieldLayout layout = Layout();
    if (pelcdt::ArrowKey(this, nChar, layout, [&](pelcdt::EditorState& st, int dir) { Step(st, layout, dir); }))
        return;
    if (nChar == VK_INSERT && m_bPaste && (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        PasteClipboard();
        return;
    }
    if (nChar == VK_TAB) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    }
}

void PelcDateEdit::OnKeyUp(UINT, UINT, UINT) {}

void PelcDateEdit::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!pelcdt::SelectFieldAt(this, Layout(), point)) {
        // An editor with no value has no field to click: a click focuses it.
        if (m_bNoValue && !HasValue())
            SetFocus();
        return;
    }
    SetFocus();
    pelcdt::RecenterSpin(m_pSpin);
}

void PelcDateEdit::OnLButtonDblClk(UINT, CPoint) {}

void PelcDateEdit::PasteClipboard()
{
    std::string text;
    const PelcFieldLayout layout = Layout();
    if (pelcdt::ClipboardText(this, kLongestPaste, &text)) {
        int y = 0, m = 0, d = 0;
        if (PelcReadWholeDate(text, m_settings, layout, &y, &m, &d)) {
            if (m_limits.Holds(PelcDateRank(y, m, d))) {
                pelcdt::EditorState st = pelcdt::ReadState(this);
                const int kind = pelcdt::CurrentKind(st, layout);
                WriteDate(y, m, d);
                st = pelcdt::ReadState(this);
                pelcdt::SelectKind(this, st, layout, kind != 0 ? kind : layout.KindAt(0));
                return;
            }
        } else if (pelcdt::OnlyDigits(text)) {
            pelcdt::EditorState st = pelcdt::ReadState(this);
            const int kind = pelcdt::CurrentKind(st, layout);
            if (!st.NoField() && kind != PELC_DATE_FIELD_NONE) {
                int lo = 0, hi = 0;
                GetFieldRange(kind, m_settings, &lo, &hi);
                for (char digit : text)
                    pelcdt::TypeDigit(this, st, digit, WidthOf(kind), lo, hi);
                return;
            }
        }
    }
    ::MessageBeep(MB_OK);
}

BOOL PelcDateEdit::HasValue() const
{
    return m_hWnd != nullptr && ::GetWindowTextLengthA(m_hWnd) > 0;
}

void PelcDateEdit::EnableLocaleFollow(BOOL bEnable)
{
    m_bLocaleFollow = bEnable;
    if (bEnable && m_hWnd != nullptr)
        m_localeWatch.Start(m_hWnd);
    else
        m_localeWatch.Stop();
}

LRESULT PelcDateEdit::OnSettingChangeMsg(WPARAM, LPARAM lParam)
{
    if (m_bLocaleFollow && m_bUserLocale && pelcdt::IsLocaleChange(lParam)) {
        // The value and the selected kind of field stay.
        const PelcFieldLayout before = Layout();
        pelcdt::EditorState st = pelcdt::ReadState(this);
        const int kind = st.NoField() ? 0 : pelcdt::CurrentKind(st, before);
        DateInitByLocale(LOCALE_USER_DEFAULT);
        if (kind != 0) {
            st = pelcdt::ReadState(this);
            pelcdt::SelectKind(this, st, Layout(), kind);
        }
    }
    return 0;
}

LRESULT PelcDateEdit::OnPaste(WPARAM, LPARAM)
{
    if (!m_bPaste)
        return Default();
    PasteClipboard();
    return 0;
}

// ---------------------------------------------------------------------------
// PelcDateImp

PelcDateImp::~PelcDateImp()
{
    delete m_pSpin;
    delete m_pEdit;
}

void PelcDateImp::Build(CWnd* pCtl)
{
    PELC_ASSERT(pCtl != nullptr, kSource, 70);
    if (pCtl == nullptr || pCtl->m_hWnd == nullptr)
        return;
    pelcdt::BuildParts(pCtl, m_pSpin, m_pEdit, PELC_IDC_DATEEDIT);
}

void PelcDateImp::Layout(CWnd* pCtl)
{
    PELC_ASSERT(pCtl != nullptr, kSource, 154);
    if (pCtl == nullptr)
        return;
    pelcdt::LayoutParts(pCtl, m_pSpin, m_pEdit);
}

// ---------------------------------------------------------------------------
// PelcDate

BEGIN_MESSAGE_MAP(PelcDate, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_NCPAINT, &PelcDate::OnNcPaintMsg)
    ON_WM_PAINT()
    ON_NOTIFY(UDN_DELTAPOS, PELC_IDC_SPIN, &PelcDate::OnDeltaPos)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_PELC_EDITDONE, &PelcDate::OnEditDone)
END_MESSAGE_MAP()

PelcDate::~PelcDate()
{
    delete m_pImp;
}

void PelcDate::Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID)
{
    CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void PelcDate::BuildParts()
{
    m_pImp = new PelcDateImp;
    m_pImp->Build(this);
}

void PelcDate::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_pImp != nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // A window being created reports no size yet; WM_CREATE builds its parts.
    if (!::IsRectEmpty(&client))
        BuildParts();
}

int PelcDate::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pImp == nullptr)
        BuildParts();
    return 0;
}

bool PelcDate::Guard(int nLine)
{
    if (m_pImp == nullptr)
        return false;
    PELC_ASSERT(m_pImp->m_bInitialized, kSource, nLine);
    return m_pImp->m_pEdit != nullptr;
}

void PelcDate::OnSetFocus(CWnd* /*pOldWnd*/)
{
    if (Guard(230))
        m_pImp->m_pEdit->SetFocus();
}

UINT PelcDate::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_HASSETSEL | DLGC_WANTCHARS;
}

void PelcDate::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (m_pImp)
        pelcdt::EnableParts(m_pImp->m_pEdit, m_pImp->m_pSpin, bEnable);
}

void PelcDate::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pImp)
        m_pImp->Layout(this);
}

LRESULT PelcDate::OnNcPaintMsg(WPARAM, LPARAM)
{
    return 0;
}

void PelcDate::OnPaint()
{
    CPaintDC dc(this);
}

void PelcDate::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* ud = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->DeltaPos(ud->iPos, ud->iDelta);
    *pResult = 0;
}

void PelcDate::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == '\t') {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CHAR, '\t', 0);
    }
}

void PelcDate::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_TAB) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    }
}

LRESULT PelcDate::OnEditDone(WPARAM, LPARAM)
{
    pelcdt::RelayEditDone(this);
    return 0;
}

void PelcDate::ClearDate()
{
    if (Guard(207))
        m_pImp->m_pEdit->ClearDate();
}

void PelcDate::SetFormat(int nOrder)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->SetFormat(nOrder);
}

int PelcDate::GetFormat()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetFormat() : -1;
}

void PelcDate::EnableDelimMove(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableDelimMove(bEnable);
}

BOOL PelcDate::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->SetRange(dtMin, dtMax) : FALSE;
}

BOOL PelcDate::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetRange(pMin, pMax) : FALSE;
}

void PelcDate::ClearRange()
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->ClearRange();
}

BOOL PelcDate::SetStepPolicy(int nPolicy)
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->SetStepPolicy(nPolicy) : FALSE;
}

void PelcDate::EnableNoValue(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableNoValue(bEnable);
}

void PelcDate::EnableLocaleFollow(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableLocaleFollow(bEnable);
}

BOOL PelcDate::HasValue()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->HasValue() : FALSE;
}

void PelcDate::EnablePaste(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnablePaste(bEnable);
}

int PelcDate::GetStepPolicy()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetStepPolicy() : -1;
}

void PelcDate::SetDelim(char cDelim)
{
    if (Guard(216))
        m_pImp->m_pEdit->SetDelim(cDelim);
}

int PelcDate::SetDate(int nYear, int nMonth, int nDay)
{
    return Guard(273) ? m_pImp->m_pEdit->SetDate(nYear, nMonth, nDay) : 0;
}

int PelcDate::SetDate(const CString& strDate)
{
    return Guard(282) ? m_pImp->m_pEdit->SetDate(strDate) : 0;
}

void PelcDate::GetDate(int* pYear, int* pMonth, int* pDay)
{
    if (Guard(291))
        m_pImp->m_pEdit->GetDate(pYear, pMonth, pDay);
}

void PelcDate::GetDate(CString* pStrDate, const char* lpszFormat)
{
    if (Guard(375))
        m_pImp->m_pEdit->GetDate(pStrDate, lpszFormat);
}

int PelcDate::GetYear()
{
    return Guard(384) ? m_pImp->m_pEdit->GetYear() : -1;
}

int PelcDate::GetMonth()
{
    return Guard(392) ? m_pImp->m_pEdit->GetMonth() : -1;
}

int PelcDate::GetDay()
{
    return Guard(400) ? m_pImp->m_pEdit->GetDay() : -1;
}

void PelcDate::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (Guard(409))
        m_pImp->m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr),
                                     bRedraw);
}

void PelcDate::DateInitByLocale(LCID lcid)
{
    if (m_pImp == nullptr)
        return;
    m_pImp->m_bInitialized = TRUE;
    if (m_pImp->m_pEdit)
        m_pImp->m_pEdit->DateInitByLocale(lcid);
}

unsigned long PelcDate::QuorinToWinLocale(const char* lpszSetting)
{
    return m_pImp ? ::QuorinToWinLocale(lpszSetting) : 0;
}

int PelcDate::ValidateDate(int* pYear, int* pMonth, int* pDay)
{
    return ::ValidateDate(pYear, pMonth, pDay);
}
