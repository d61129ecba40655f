// The time entry control: the field editor, the parts object and the control
// window. Their own are the designator and the 12-hour flip; the rest is the
// field model and the shared part.
#include "pelc/datetime/pelctimp.h"

#include "afx/core/afxoledt.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelcdtedit.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/edit/pelcepos.h"

namespace {

const char kSource[] = "pelctimp";

}  // namespace

// ---------------------------------------------------------------------------
// PelcTimeEdit

BEGIN_MESSAGE_MAP(PelcTimeEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

PelcTimeEdit::~PelcTimeEdit()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void PelcTimeEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
}

PelcFieldLayout PelcTimeEdit::Layout() const
{
    return PelcTimeFieldLayout(m_settings, PelcAnsiLeadBytes());
}

BOOL PelcTimeEdit::WriteTime(int nHour, int nMinute, int nSecond)
{
    std::string text;
    if (!BuildTimeText(nHour, nMinute, nSecond, m_settings, &text))
        return FALSE;
    pelcdt::WriteText(this, text);
    return TRUE;
}

BOOL PelcTimeEdit::SetTime(int nHour, int nMinute, int nSecond)
{
    return WriteTime(nHour, nMinute, nSecond);
}

BOOL PelcTimeEdit::SetTime(const CString& strTime)
{
    COleDateTime value;
    if (!value.ParseDateTime(strTime, VAR_TIMEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    return WriteTime(value.GetHour(), value.GetMinute(), value.GetSecond());
}

void PelcTimeEdit::GetTime(int* pHour, int* pMinute, int* pSecond)
{
    ReadTimeValue(PelcEditText(m_hWnd), m_settings, PelcAnsiLeadBytes(), pHour, pMinute, pSecond);
}

void PelcTimeEdit::GetTime(CString* pStrTime, const char* lpszFormat)
{
    if (pStrTime == nullptr)
        return;
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    COleDateTime value;
    value.SetDateTime(1899, 12, 30, h, m, s);
    const std::string format = lpszFormat ? std::string(lpszFormat) : DefaultTimeFormat(m_settings);
    *pStrTime = value.Format(format.c_str());
}

int PelcTimeEdit::GetHour()
{
    int h = 0;
    GetTime(&h, nullptr, nullptr);
    return h;
}

int PelcTimeEdit::GetMinute()
{
    int m = 0;
    GetTime(nullptr, &m, nullptr);
    return m;
}

int PelcTimeEdit::GetSecond()
{
    int s = 0;
    GetTime(nullptr, nullptr, &s);
    return s;
}

void PelcTimeEdit::ClearTime()
{
    pelcdt::ClearText(this);
}

void PelcTimeEdit::SetDelim(char cDelim)
{
    m_settings.delimiter = cDelim == '\0' ? std::string() : std::string(1, cDelim);
}

void PelcTimeEdit::SetFormat(int nClock)
{
    if (nClock != PELC_CLOCK_12 && nClock != PELC_CLOCK_24)
        return;
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    m_settings.clock = nClock;
    if (nClock == PELC_CLOCK_12)
        m_settings.separator.assign(1, ' ');
    else
        m_settings.separator.clear();
    WriteTime(h, m, s);
}

void PelcTimeEdit::SetSecondsDisplay(BOOL bShow)
{
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    m_settings.secondsShown = bShow;
    WriteTime(h, m, s);
}

void PelcTimeEdit::TimeInitByLocale(LCID lcid)
{
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    TimeSettingsFromLocale(lcid, &m_settings);
    WriteTime(h, m, s);
}

void PelcTimeEdit::Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    if (st.NoField())
        return;
    const int kind = pelcdt::CurrentKind(st, layout);
    if (kind == PELC_TIME_FIELD_NONE)
        return;
    if (kind == PELC_TIME_FIELD_DESIGNATOR) {
        // Any step toggles the designator.
        pelcdt::ReplaceField(this, st, st.Selected() == m_settings.pmText ? m_settings.amText : m_settings.pmText);
        return;
    }
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    const int cur = PelcLeadingNumber(st.Selected());
    bool wrapped = false;
    const int next = PelcStepValue(cur, nDelta, lo, hi, &wrapped);
    // On the 12-hour clock the designator flips where the hour passes between
    // 11 and 12: upwards onto 12, downwards from 12 (by any step that was not
    // cut at the range's end, so 12 PM down 5 is 7 AM).
    const bool flips = kind == PELC_TIME_FIELD_HOUR && m_settings.clock == PELC_CLOCK_12 && !wrapped
                       && ((nDelta > 0 && next == 12) || (nDelta < 0 && cur == 12));
    if (flips) {
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_DESIGNATOR))
            return;
        Step(st, layout, +1);
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_HOUR))
            return;
    }
    pelcdt::ReplaceField(this, st, PelcRenderField(next, PelcFieldWidth::TwoDigits));
}

void PelcTimeEdit::DeltaPos(int /*nPos*/, int nDelta)
{
    pelcdt::RecenterSpin(m_pSpin);
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const PelcFieldLayout layout = Layout();
    if (st.NoField()) {
        // The field of the current kind: with the caret at 0, the first.
        const bool selected = pelcdt::SelectKind(this, st, layout, pelcdt::CurrentKind(st, layout));
        SetFocus();
        if (!selected)
            st = pelcdt::ReadState(this);  // gaining the focus may have chosen one
    }
    Step(st, layout, nDelta);
}

int PelcTimeEdit::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    WriteTime(0, 0, 0);
    return 0;
}

void PelcTimeEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    pelcdt::SelectFirstUnlessChosen(this, Layout());
}

void PelcTimeEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_nPendingLead = 0;
    if (m_settings.clock == PELC_CLOCK_12) {
        // Writing the value again turns a typed hour 00 into 12 and an empty
        // text into midnight.
        int h = 0, m = 0, s = 0;
        GetTime(&h, &m, &s);
        WriteTime(h, m, s);
    }
    pelcdt::CaretHome(this);
    pelcdt::PostEditDone(this);
}

void PelcTimeEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const UINT c = pelcdt::ComposeChar(this, nChar, &m_nPendingLead);
    if (c == 0)
        return;
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const int kind = pelcdt::CurrentKind(st, Layout());
    if (kind == PELC_TIME_FIELD_DESIGNATOR) {
        std::string typed;
        if (c > 0xFF)
            typed.push_back(static_cast<char>(c >> 8));
        typed.push_back(static_cast<char>(c & 0xFF));
        for (const std::string* d : {&m_settings.amText, &m_settings.pmText}) {
            if (!d->empty() && d->find(typed) != std::string::npos) {
                pelcdt::ReplaceField(this, st, *d);
                return;
            }
        }
        return;
    }
    const char digit = pelcdt::DigitOf(c);
    if (digit == 0)
        return;  // Tab included: the time editor hands no key on
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    pelcdt::TypeDigit(this, st, digit, PelcFieldWidth::TwoDigits, lo, hi);
}

void PelcTimeEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_nPendingLead = 0;
    const PelcFieldLayout layout = Layout();
    pelcdt::ArrowKey(this, nChar, layout, [&](pelcdt::EditorState& st, int dir) { Step(st, layout, dir); });
}

void PelcTimeEdit::OnKeyUp(UINT, UINT, UINT) {}

void PelcTimeEdit::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // The focus first: a click beside the text still focuses the control and
    // selects its first field.
    SetFocus();
    pelcdt::SelectFieldAt(this, Layout(), point);
    pelcdt::RecenterSpin(m_pSpin);
}

void PelcTimeEdit::OnLButtonDblClk(UINT, CPoint) {}

// ---------------------------------------------------------------------------
// PelcTimeImp

PelcTimeImp::~PelcTimeImp()
{
    delete m_pSpin;
    delete m_pEdit;
}

void PelcTimeImp::Build(CWnd* pCtl)
{
    if (pCtl == nullptr || pCtl->m_hWnd == nullptr)
        return;
    pelcdt::BuildParts(pCtl, m_pSpin, m_pEdit, PELC_IDC_TIMEEDIT);
    if (m_pEdit)
        pelcdt::RecenterSpin(m_pSpin);
}

void PelcTimeImp::Layout(CWnd* pCtl)
{
    PELC_ASSERT(pCtl != nullptr, kSource, 113);
    if (pCtl == nullptr)
        return;
    pelcdt::LayoutParts(pCtl, m_pSpin, m_pEdit);
}

// ---------------------------------------------------------------------------
// PelcTime

BEGIN_MESSAGE_MAP(PelcTime, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_NCPAINT, &PelcTime::OnNcPaintMsg)
    ON_WM_PAINT()
    ON_NOTIFY(UDN_DELTAPOS, PELC_IDC_SPIN, &PelcTime::OnDeltaPos)
    ON_MESSAGE(WM_PELC_EDITDONE, &PelcTime::OnEditDone)
END_MESSAGE_MAP()

PelcTime::~PelcTime()
{
    delete m_pImp;
}

void PelcTime::Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID)
{
    CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void PelcTime::BuildParts()
{
    m_pImp = new PelcTimeImp;
    m_pImp->Build(this);
}

void PelcTime::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_pImp != nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    if (!::IsRectEmpty(&client))
        BuildParts();
}

int PelcTime::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pImp == nullptr)
        BuildParts();
    return 0;
}

bool PelcTime::Guard(int nLine)
{
    if (m_pImp == nullptr)
        return false;
    PELC_ASSERT(m_pImp->m_bInitialized, kSource, nLine);
    return m_pImp->m_pEdit != nullptr;
}

void PelcTime::OnSetFocus(CWnd* /*pOldWnd*/)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->SetFocus();
}

UINT PelcTime::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
}

void PelcTime::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (m_pImp)
        pelcdt::EnableParts(m_pImp->m_pEdit, m_pImp->m_pSpin, bEnable);
}

void PelcTime::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pImp)
        m_pImp->Layout(this);
}

LRESULT PelcTime::OnNcPaintMsg(WPARAM, LPARAM)
{
    return 0;
}

void PelcTime::OnPaint()
{
    CPaintDC dc(this);
}

void PelcTime::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* ud = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->DeltaPos(ud->iPos, ud->iDelta);
    *pResult = 0;
}

LRESULT PelcTime::OnEditDone(WPARAM, LPARAM)
{
    pelcdt::RelayEditDone(this);
    return 0;
}

void PelcTime::ClearTime()
{
    if (Guard(248))
        m_pImp->m_pEdit->ClearTime();
}

void PelcTime::SetFormat(int nClock)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->SetFormat(nClock);
}

int PelcTime::GetFormat()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetFormat() : -1;
}

void PelcTime::SetDelim(char cDelim)
{
    if (Guard(154))
        m_pImp->m_pEdit->SetDelim(cDelim);
}

int PelcTime::SetTime(int nHour, int nMinute, int nSecond)
{
    return Guard(163) ? m_pImp->m_pEdit->SetTime(nHour, nMinute, nSecond) : 0;
}

void PelcTime::GetTime(int* pHour, int* pMinute, int* pSecond)
{
    if (Guard(172))
        m_pImp->m_pEdit->GetTime(pHour, pMinute, pSecond);
}

int PelcTime::SetTime(const CString& strTime)
{
    return Guard(181) ? m_pImp->m_pEdit->SetTime(strTime) : 0;
}

void PelcTime::GetTime(CString* pStrTime, const char* lpszFormat)
{
    if (Guard(190))
        m_pImp->m_pEdit->GetTime(pStrTime, lpszFormat);
}

int PelcTime::GetHour()
{
    return Guard(200) ? m_pImp->m_pEdit->GetHour() : -1;
}

int PelcTime::GetMinute()
{
    return Guard(208) ? m_pImp->m_pEdit->GetMinute() : -1;
}

int PelcTime::GetSecond()
{
    return Guard(216) ? m_pImp->m_pEdit->GetSecond() : -1;
}

void PelcTime::SetSecondsDisplay(BOOL bShow)
{
    if (Guard(225))
        m_pImp->m_pEdit->SetSecondsDisplay(bShow);
}

void PelcTime::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (Guard(257))
        m_pImp->m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr),
                                     bRedraw);
}

void PelcTime::TimeInitByLocale(LCID lcid)
{
    if (m_pImp == nullptr)
        return;
    m_pImp->m_bInitialized = TRUE;
    if (m_pImp->m_pEdit)
        m_pImp->m_pEdit->TimeInitByLocale(lcid);
}

unsigned long PelcTime::QuorinToWinLocale(const char* lpszSetting)
{
    return m_pImp ? ::QuorinToWinLocale(lpszSetting) : 0;
}

int PelcTime::ValidateTime(int nHour, int nMinute, int nSecond)
{
    return ::ValidateTime(nHour, nMinute, nSecond, TRUE);
}
