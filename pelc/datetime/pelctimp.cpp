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

// A pasted text longer than this is no time of any layout.
constexpr size_t kLongestPaste = 256;
constexpr UINT kCtrlV = 0x16;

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
    ON_MESSAGE(WM_PASTE, &PelcTimeEdit::OnPaste)
    ON_MESSAGE(WM_SETTINGCHANGE, &PelcTimeEdit::OnSettingChangeMsg)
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
    if (!m_limits.Holds(PelcTimeRank(nHour, nMinute, nSecond)))
        return FALSE;
    return WriteTime(nHour, nMinute, nSecond);
}

BOOL PelcTimeEdit::SetTime(const CString& strTime)
{
    COleDateTime value;
    if (!value.ParseDateTime(strTime, VAR_TIMEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    return SetTime(value.GetHour(), value.GetMinute(), value.GetSecond());
}

BOOL PelcTimeEdit::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    if (dtMin.GetStatus() != COleDateTime::valid || dtMax.GetStatus() != COleDateTime::valid)
        return FALSE;
    const int lowest = PelcTimeRank(dtMin.GetHour(), dtMin.GetMinute(), dtMin.GetSecond());
    const int highest = PelcTimeRank(dtMax.GetHour(), dtMax.GetMinute(), dtMax.GetSecond());
    if (lowest > highest)
        return FALSE;
    m_limits = pelcdt::Limits{true, lowest, highest};
    BringWithinLimits();
    return TRUE;
}

BOOL PelcTimeEdit::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    if (!m_limits.set)
        return FALSE;
    int h = 0, m = 0, s = 0;
    if (pMin) {
        PelcTimeOfRank(m_limits.lowest, &h, &m, &s);
        pMin->SetTime(h, m, s);
    }
    if (pMax) {
        PelcTimeOfRank(m_limits.highest, &h, &m, &s);
        pMax->SetTime(h, m, s);
    }
    return TRUE;
}

void PelcTimeEdit::ClearRange()
{
    m_limits = pelcdt::Limits{};
}

BOOL PelcTimeEdit::SetStepPolicy(int nPolicy)
{
    if (nPolicy != PELC_STEP_WRAP && nPolicy != PELC_STEP_STOP && nPolicy != PELC_STEP_CARRY)
        return FALSE;
    m_nStepPolicy = nPolicy;
    return TRUE;
}

void PelcTimeEdit::BringWithinLimits()
{
    if (!m_limits.set || PelcEditText(m_hWnd).empty())
        return;
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    const int rank = PelcTimeRank(h, m, s);
    if (m_limits.Holds(rank))
        return;
    PelcTimeOfRank(m_limits.Nearest(rank), &h, &m, &s);
    WriteTime(h, m, s);
}

void PelcTimeEdit::GetTime(int* pHour, int* pMinute, int* pSecond)
{
    ReadTimeValue(PelcEditText(m_hWnd), m_settings, PelcAnsiLeadBytes(), pHour, pMinute, pSecond);
}

void PelcTimeEdit::GetTime(CString* pStrTime, const char* lpszFormat)
{
    if (pStrTime == nullptr)
        return;
    if (m_bNoValue && !HasValue()) {
        *pStrTime = CString();
        return;
    }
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
    m_bUserLocale = lcid == LOCALE_USER_DEFAULT || lcid == ::GetUserDefaultLCID();
    int h = 0, m = 0, s = 0;
    GetTime(&h, &m, &s);
    TimeSettingsFromLocale(lcid, &m_settings);
    WriteTime(h, m, s);
}

void PelcTimeEdit::Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    if (!m_limits.set) {
        StepField(st, layout, nDelta);
        return;
    }
    int h = 0, m = 0, s = 0;
    ReadTimeValue(st.text, m_settings, layout.lead, &h, &m, &s);
    const int before = PelcTimeRank(h, m, s);
    const int kind = pelcdt::CurrentKind(st, layout);
    StepField(st, layout, nDelta);
    ReadTimeValue(st.text, m_settings, layout.lead, &h, &m, &s);
    const int after = PelcTimeRank(h, m, s);
    const int kept = PelcStepWithinLimits(before, after, nDelta > 0 ? +1 : -1, m_limits.lowest, m_limits.highest);
    if (kept == after)
        return;
    PelcTimeOfRank(kept, &h, &m, &s);
    WriteTime(h, m, s);
    st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, kind);
}

void PelcTimeEdit::StepField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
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
    if (m_nStepPolicy == PELC_STEP_CARRY) {
        int h = 0, m = 0, s = 0;
        ReadTimeValue(st.text, m_settings, layout.lead, &h, &m, &s);
        PelcCarryTime(kind, nDelta, &h, &m, &s);
        WriteTime(h, m, s);
        st = pelcdt::ReadState(this);
        pelcdt::SelectKind(this, st, layout, kind);
        return;
    }
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    const int cur = PelcLeadingNumber(st.Selected());
    bool wrapped = false;
    const int next = m_nStepPolicy == PELC_STEP_STOP ? PelcStepStopping(cur, nDelta, lo, hi)
                                                     : PelcStepValue(cur, nDelta, lo, hi, &wrapped);
    if (next == cur && m_nStepPolicy == PELC_STEP_STOP)
        return;  // at the field's end
    // On the 12-hour clock the designator flips where the hour passes between
    // 11 and 12: upwards onto 12, downwards from 12 (by any step that was not
    // cut at the range's end, so 12 PM down 5 is 7 AM).
    const bool flips = kind == PELC_TIME_FIELD_HOUR && m_settings.clock == PELC_CLOCK_12 && !wrapped
                       && ((nDelta > 0 && next == 12) || (nDelta < 0 && cur == 12));
    if (flips) {
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_DESIGNATOR))
            return;
        StepField(st, layout, +1);
        if (!pelcdt::SelectKind(this, st, layout, PELC_TIME_FIELD_HOUR))
            return;
    }
    pelcdt::ReplaceField(this, st, PelcRenderField(next, PelcFieldWidth::TwoDigits));
}

void PelcTimeEdit::DeltaPos(int /*nPos*/, int nDelta)
{
    pelcdt::RecenterSpin(m_pSpin);
    if (StartValue()) {
        SetFocus();
        return;
    }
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

bool PelcTimeEdit::StartValue()
{
    if (!m_bNoValue || HasValue())
        return false;
    WriteTime(0, 0, 0);
    BringWithinLimits();
    const PelcFieldLayout layout = Layout();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, layout.KindAt(0));
    return true;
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
    if (m_bNoValue && !HasValue()) {
        pelcdt::PostEditDone(this);
        return;
    }
    if (m_settings.clock == PELC_CLOCK_12) {
        // Writing the value again turns a typed hour 00 into 12 and an empty
        // text into midnight.
        int h = 0, m = 0, s = 0;
        GetTime(&h, &m, &s);
        WriteTime(h, m, s);
    }
    BringWithinLimits();
    pelcdt::CaretHome(this);
    pelcdt::PostEditDone(this);
}

void PelcTimeEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const UINT c = pelcdt::ComposeChar(this, nChar, &m_nPendingLead);
    if (c == 0)
        return;
    if (c == kCtrlV && m_bPaste) {
        PasteClipboard();
        return;
    }
    if (pelcdt::DigitOf(c) != 0)
        StartValue();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const PelcFieldLayout layout = Layout();
    // A delimiter or separator moves on before a designator could take it.
    if (m_bDelimMove && pelcdt::DigitOf(c) == 0 && pelcdt::BeginsBoundary(layout, c)) {
        pelcdt::MoveField(this, st, layout, +1);
        return;
    }
    const int kind = pelcdt::CurrentKind(st, layout);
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
    if (m_bNoValue && nChar == VK_DELETE) {
        pelcdt::ClearText(this);
        return;
    }
    if (m_bNoValue && (nChar == VK_UP || nChar == VK_DOWN) && StartValue())
        return;
    if (nChar == VK_INSERT && m_bPaste && (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        PasteClipboard();
        return;
    }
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

void PelcTimeEdit::PasteClipboard()
{
    std::string text;
    const PelcFieldLayout layout = Layout();
    if (pelcdt::ClipboardText(this, kLongestPaste, &text)) {
        int h = 0, m = 0, s = 0;
        pelcdt::EditorState st = pelcdt::ReadState(this);
        const int kind = pelcdt::CurrentKind(st, layout);
        if (PelcReadWholeTime(text, m_settings, layout, &h, &m, &s)) {
            if (m_limits.Holds(PelcTimeRank(h, m, s))) {
                WriteTime(h, m, s);
                st = pelcdt::ReadState(this);
                pelcdt::SelectKind(this, st, layout, kind != 0 ? kind : layout.KindAt(0));
                return;
            }
        } else if (!st.NoField() && kind == PELC_TIME_FIELD_DESIGNATOR) {
            // A designator pasted into its own field, compared whole.
            if (text == m_settings.amText || text == m_settings.pmText) {
                pelcdt::ReplaceField(this, st, text);
                return;
            }
        } else if (pelcdt::OnlyDigits(text) && !st.NoField() && kind != PELC_TIME_FIELD_NONE) {
            int lo = 0, hi = 0;
            GetFieldRange(kind, m_settings, &lo, &hi);
            for (char digit : text)
                pelcdt::TypeDigit(this, st, digit, PelcFieldWidth::TwoDigits, lo, hi);
            return;
        }
    }
    ::MessageBeep(MB_OK);
}

BOOL PelcTimeEdit::HasValue() const
{
    return m_hWnd != nullptr && ::GetWindowTextLengthA(m_hWnd) > 0;
}

void PelcTimeEdit::EnableLocaleFollow(BOOL bEnable)
{
    m_bLocaleFollow = bEnable;
    if (bEnable && m_hWnd != nullptr)
        m_localeWatch.Start(m_hWnd);
    else
        m_localeWatch.Stop();
}

LRESULT PelcTimeEdit::OnSettingChangeMsg(WPARAM, LPARAM lParam)
{
    if (m_bLocaleFollow && m_bUserLocale && pelcdt::IsLocaleChange(lParam)) {
        // The value and the selected kind of field stay.
        const PelcFieldLayout before = Layout();
        pelcdt::EditorState st = pelcdt::ReadState(this);
        const int kind = st.NoField() ? 0 : pelcdt::CurrentKind(st, before);
        TimeInitByLocale(LOCALE_USER_DEFAULT);
        if (kind != 0) {
            st = pelcdt::ReadState(this);
            pelcdt::SelectKind(this, st, Layout(), kind);
        }
    }
    return 0;
}

LRESULT PelcTimeEdit::OnPaste(WPARAM, LPARAM)
{
    if (!m_bPaste)
        return Default();
    PasteClipboard();
    return 0;
}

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

void PelcTime::EnableDelimMove(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableDelimMove(bEnable);
}

BOOL PelcTime::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->SetRange(dtMin, dtMax) : FALSE;
}

BOOL PelcTime::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetRange(pMin, pMax) : FALSE;
}

void PelcTime::ClearRange()
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->ClearRange();
}

BOOL PelcTime::SetStepPolicy(int nPolicy)
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->SetStepPolicy(nPolicy) : FALSE;
}

void PelcTime::EnableNoValue(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableNoValue(bEnable);
}

void PelcTime::EnableLocaleFollow(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnableLocaleFollow(bEnable);
}

BOOL PelcTime::HasValue()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->HasValue() : FALSE;
}

void PelcTime::EnablePaste(BOOL bEnable)
{
    if (m_pImp && m_pImp->m_pEdit)
        m_pImp->m_pEdit->EnablePaste(bEnable);
}

int PelcTime::GetStepPolicy()
{
    return m_pImp && m_pImp->m_pEdit ? m_pImp->m_pEdit->GetStepPolicy() : -1;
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
