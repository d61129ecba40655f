// The field editor of the date and time controls over the field model and
// the editors' common mechanics; what a kind of value adds comes from its
// rules and its own members.
#include "pelc/datetime/pelcdteditor.h"

#include "pelc/datetime/pelcdtedit.h"
#include "pelc/datetime/pelcdtfld_parse.h"
#include "pelc/datetime/pelcdtkind.h"
#include "pelc/edit/pelcepos.h"
#include "pelc/frame/pelcchar.h"
#include "pelc/frame/pelcinput.h"

namespace {

// A pasted text longer than this is no value of any layout.
constexpr size_t kLongestPaste = 256;
constexpr UINT kCtrlV = 0x16;

// The two-digit years: 30 to 99 are of the 1900s, 0 to 29 of the 2000s.
constexpr int kTwoDigitYearPivot = 30;

// The kind of the designator field, 0 for a layout without one.
int DesignatorKind(const PelcFieldLayout& layout)
{
    return layout.readsDesignators ? layout.KindAt(layout.designatorAt) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(PelcDtEditor, CEdit)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_PASTE, &PelcDtEditor::OnPaste)
    ON_MESSAGE(WM_SETTINGCHANGE, &PelcDtEditor::OnSettingChangeMsg)
END_MESSAGE_MAP()

PelcDtEditor::PelcDtEditor(const pelcdt::ValueRules& rules) : m_rules(rules) {}

PelcDtEditor::~PelcDtEditor()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void PelcDtEditor::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
}

// ---------------------------------------------------------------------------
// the value

BOOL PelcDtEditor::WriteValue(const int v[3])
{
    std::string text;
    if (!BuildText(v, &text))
        return FALSE;
    pelcdt::WriteText(this, text);
    Entered();
    return TRUE;
}

BOOL PelcDtEditor::SetValue(const int v[3])
{
    if (!m_limits.Holds(m_rules.rank(v[0], v[1], v[2])))
        return FALSE;
    return WriteValue(v);
}

BOOL PelcDtEditor::SetValueText(const CString& strValue)
{
    COleDateTime value;
    if (!value.ParseDateTime(strValue, m_rules.parseFlags, LANG_USER_DEFAULT))
        return FALSE;
    int v[3] = {};
    m_rules.partsOf(value, v);
    return SetValue(v);
}

void PelcDtEditor::GetValue(int* p0, int* p1, int* p2)
{
    ReadValue(PelcEditText(m_hWnd), p0, p1, p2);
}

void PelcDtEditor::GetValueText(CString* pStrValue, const char* lpszFormat)
{
    if (pStrValue == nullptr)
        return;
    if (m_bNoValue && !HasValue()) {
        *pStrValue = CString();
        return;
    }
    int v[3] = {};
    GetValue(&v[0], &v[1], &v[2]);
    COleDateTime value;
    m_rules.setParts(&value, v);
    const std::string format = lpszFormat ? std::string(lpszFormat) : DefaultFormat();
    *pStrValue = value.Format(format.c_str());
}

int PelcDtEditor::GetValuePart(int nIndex)
{
    if (nIndex < 0 || nIndex > 2)
        return 0;
    int v[3] = {};
    GetValue(nIndex == 0 ? &v[0] : nullptr, nIndex == 1 ? &v[1] : nullptr, nIndex == 2 ? &v[2] : nullptr);
    return v[nIndex];
}

void PelcDtEditor::ClearValue()
{
    pelcdt::ClearText(this);
}

void PelcDtEditor::InitByLocale(LCID lcid)
{
    m_bUserLocale = lcid == LOCALE_USER_DEFAULT || lcid == ::GetUserDefaultLCID();
    int v[3] = {};
    GetValue(&v[0], &v[1], &v[2]);
    ReadLocale(lcid);
    WriteValue(v);
}

BOOL PelcDtEditor::HasValue() const
{
    return m_hWnd != nullptr && ::GetWindowTextLengthA(m_hWnd) > 0;
}

void PelcDtEditor::Reselect(pelcdt::EditorState& st, const PelcFieldLayout& layout, int kind)
{
    st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, kind);
}

// ---------------------------------------------------------------------------
// limits and stepping

BOOL PelcDtEditor::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    if (dtMin.GetStatus() != COleDateTime::valid || dtMax.GetStatus() != COleDateTime::valid)
        return FALSE;
    int lo[3] = {}, hi[3] = {};
    m_rules.partsOf(dtMin, lo);
    m_rules.partsOf(dtMax, hi);
    const int lowest = m_rules.rank(lo[0], lo[1], lo[2]);
    const int highest = m_rules.rank(hi[0], hi[1], hi[2]);
    if (lowest > highest)
        return FALSE;
    m_limits = pelcdt::Limits{true, lowest, highest};
    BringWithinLimits();
    return TRUE;
}

BOOL PelcDtEditor::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    if (!m_limits.set)
        return FALSE;
    int v[3] = {};
    if (pMin) {
        m_rules.ofRank(m_limits.lowest, &v[0], &v[1], &v[2]);
        m_rules.setParts(pMin, v);
    }
    if (pMax) {
        m_rules.ofRank(m_limits.highest, &v[0], &v[1], &v[2]);
        m_rules.setParts(pMax, v);
    }
    return TRUE;
}

void PelcDtEditor::ClearRange()
{
    m_limits = pelcdt::Limits{};
}

BOOL PelcDtEditor::SetStepPolicy(int nPolicy)
{
    if (nPolicy != PELC_STEP_WRAP && nPolicy != PELC_STEP_STOP && nPolicy != PELC_STEP_CARRY)
        return FALSE;
    m_nStepPolicy = nPolicy;
    return TRUE;
}

void PelcDtEditor::BringWithinLimits()
{
    const std::string text = PelcEditText(m_hWnd);
    if (!m_limits.set || text.empty())
        return;
    int v[3] = {};
    ReadValue(text, &v[0], &v[1], &v[2]);
    const int rank = m_rules.rank(v[0], v[1], v[2]);
    if (m_limits.Holds(rank))
        return;
    m_rules.ofRank(m_limits.Nearest(rank), &v[0], &v[1], &v[2]);
    WriteValue(v);
}

void PelcDtEditor::Step(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    CommitTyped(st, layout);
    if (!m_limits.set) {
        StepField(st, layout, nDelta);
        Entered();
        return;
    }
    int v[3] = {};
    ReadValue(st.text, &v[0], &v[1], &v[2]);
    const int before = m_rules.rank(v[0], v[1], v[2]);
    const int kind = pelcdt::CurrentKind(st, layout);
    StepField(st, layout, nDelta);
    ReadValue(st.text, &v[0], &v[1], &v[2]);
    const int after = m_rules.rank(v[0], v[1], v[2]);
    const int kept = PelcStepWithinLimits(before, after, nDelta > 0 ? +1 : -1, m_limits.lowest, m_limits.highest);
    Entered();
    if (kept == after)
        return;
    m_rules.ofRank(kept, &v[0], &v[1], &v[2]);
    WriteValue(v);
    Reselect(st, layout, kind);
}

bool PelcDtEditor::StepOwnField(pelcdt::EditorState&, const PelcFieldLayout&, int, int)
{
    return false;
}

void PelcDtEditor::StepField(pelcdt::EditorState& st, const PelcFieldLayout& layout, int nDelta)
{
    if (st.NoField())
        return;
    const int kind = pelcdt::CurrentKind(st, layout);
    if (kind == 0)
        return;
    if (kind == DesignatorKind(layout)) {
        // Any step toggles the designator.
        pelcdt::ReplaceField(this, st, st.Selected() == layout.pmText ? layout.amText : layout.pmText);
        return;
    }
    if (StepOwnField(st, layout, kind, nDelta))
        return;
    if (m_nStepPolicy == PELC_STEP_CARRY) {
        int v[3] = {};
        ReadValue(st.text, &v[0], &v[1], &v[2]);
        m_rules.carry(kind, nDelta, &v[0], &v[1], &v[2]);
        WriteValue(v);
        Reselect(st, layout, kind);
        return;
    }
    int lo = 0, hi = 0;
    FieldRange(kind, &lo, &hi);
    const PelcFieldWidth width = kind == m_rules.fourDigitKind ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits;
    if (m_nStepPolicy == PELC_STEP_STOP) {
        const int next = PelcStepStopping(PelcLeadingNumber(st.Selected()), nDelta, lo, hi);
        pelcdt::ReplaceField(this, st, PelcRenderField(next, width));
        return;
    }
    pelcdt::StepNumber(this, st, nDelta, width, lo, hi, nullptr);
}

void PelcDtEditor::DeltaPos(int /*nPos*/, int nDelta)
{
    pelcdt::RecenterSpin(m_pSpin);
    if (StartValue()) {
        SetFocus();
        return;
    }
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const PelcFieldLayout layout = Layout();
    if (st.NoField()) {
        // The first field of the order, or the field at the caret (with the
        // caret at 0 the first as well).
        const int kind =
            m_rules.spinStart == pelcdt::SpinStart::FirstField ? layout.KindAt(0) : pelcdt::CurrentKind(st, layout);
        const bool selected = pelcdt::SelectKind(this, st, layout, kind);
        SetFocus();
        if (!selected)
            st = pelcdt::ReadState(this);  // gaining the focus may have chosen one
    }
    Step(st, layout, nDelta);
}

// ---------------------------------------------------------------------------
// no value and the starting value

void PelcDtEditor::WriteStartingValue()
{
    int v[3] = {};
    if (m_rules.startingValue(v))
        WriteValue(v);
}

bool PelcDtEditor::StartValue()
{
    if (!m_bNoValue || HasValue())
        return false;
    WriteStartingValue();
    BringWithinLimits();
    const PelcFieldLayout layout = Layout();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    pelcdt::SelectKind(this, st, layout, layout.KindAt(0));
    return true;
}

// ---------------------------------------------------------------------------
// typing

void PelcDtEditor::Entered()
{
    m_nTypedKind = 0;
    m_nTypedDigits = 0;
}

void PelcDtEditor::CommitTyped(pelcdt::EditorState& st, const PelcFieldLayout& layout)
{
    const int kind = m_nTypedKind;
    const int digits = m_nTypedDigits;
    Entered();
    if (kind == 0 || kind != m_rules.fourDigitKind || digits > 2)
        return;
    const int current = pelcdt::CurrentKind(st, layout);
    if (!pelcdt::SelectKind(this, st, layout, kind))
        return;
    const int typed = PelcLeadingNumber(st.Selected());
    const int year = typed < kTwoDigitYearPivot ? 2000 + typed : 1900 + typed;
    pelcdt::ReplaceField(this, st, PelcRenderField(year, PelcFieldWidth::FourDigits));
    pelcdt::SelectKind(this, st, layout, current);
}

void PelcDtEditor::TypeDigit(pelcdt::EditorState& st, const PelcFieldLayout& layout, char digit)
{
    const int kind = pelcdt::CurrentKind(st, layout);
    int lo = 0, hi = 0;
    FieldRange(kind, &lo, &hi);
    const PelcFieldWidth width =
        kind != 0 && kind == m_rules.fourDigitKind ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits;
    if (m_bDelimMove && m_bTypeOver && kind != 0 && kind != DesignatorKind(layout)) {
        // The first digit typed into a field just entered replaces its value.
        const bool fresh = kind != m_nTypedKind;
        if (fresh) {
            m_nTypedKind = kind;
            m_nTypedDigits = 0;
        }
        ++m_nTypedDigits;
        if (fresh) {
            pelcdt::ReplaceField(this, st, PelcShiftDigit(std::string_view(), digit, width, lo, hi));
            return;
        }
    }
    pelcdt::TypeDigit(this, st, digit, width, lo, hi);
}

bool PelcDtEditor::TypeDesignator(pelcdt::EditorState& st, const PelcFieldLayout& layout, UINT c)
{
    const int kind = pelcdt::CurrentKind(st, layout);
    if (kind == 0 || kind != DesignatorKind(layout))
        return false;
    const std::string typed = PelcUnpackChar(c);
    for (const std::string_view* d : {&layout.amText, &layout.pmText}) {
        if (!d->empty() && d->find(typed) != std::string_view::npos) {
            pelcdt::ReplaceField(this, st, *d);
            break;
        }
    }
    return true;  // the designator takes no other character
}

int PelcDtEditor::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    WriteStartingValue();
    return 0;
}

void PelcDtEditor::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    Entered();
    pelcdt::SelectFirstUnlessChosen(this, Layout());
}

void PelcDtEditor::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_nPendingLead = 0;
    if (m_bNoValue && !HasValue()) {
        Entered();
        pelcdt::PostEditDone(this);
        return;
    }
    if (m_nTypedKind != 0) {
        pelcdt::EditorState st = pelcdt::ReadState(this);
        CommitTyped(st, Layout());
    }
    int v[3] = {};
    GetValue(&v[0], &v[1], &v[2]);
    MendOnLeave(v);
    BringWithinLimits();
    pelcdt::CaretHome(this);
    pelcdt::PostEditDone(this);
}

void PelcDtEditor::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const UINT c = pelcdt::ComposeChar(this, nChar, &m_nPendingLead);
    if (c == 0)
        return;
    if (c == kCtrlV && m_bPaste) {
        PasteClipboard();
        return;
    }
    const char digit = pelcinput::DigitOf(c);
    if (digit != 0)
        StartValue();
    pelcdt::EditorState st = pelcdt::ReadState(this);
    const PelcFieldLayout layout = Layout();
    // A delimiter or separator moves on before a designator could take it.
    if (m_bDelimMove && digit == 0 && pelcdt::BeginsBoundary(layout, c)) {
        CommitTyped(st, layout);
        pelcdt::MoveField(this, st, layout, +1);
        Entered();
        return;
    }
    const int designator = DesignatorKind(layout);
    if (st.From() == st.To() && (digit != 0 || (designator != 0 && pelcdt::CurrentKind(st, layout) == designator))) {
        // A caret alone (the value was written while the editor had the
        // focus): the field it stands in takes the key, never the text
        // beside it, which would no longer read as a value. An empty text
        // has no field; the digit starts it.
        const int kind = pelcdt::CurrentKind(st, layout);
        if (pelcdt::SelectKind(this, st, layout, kind != 0 ? kind : layout.KindAt(0)))
            Entered();
    }
    if (TypeDesignator(st, layout, c))
        return;
    if (digit == 0) {
        if (c == '\t' && m_rules.tab == pelcdt::TabRule::HandedOn) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CHAR, '\t', 0);
        }
        return;
    }
    TypeDigit(st, layout, digit);
}

void PelcDtEditor::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_nPendingLead = 0;
    if (m_bNoValue && (nChar == VK_DELETE || nChar == VK_BACK)) {
        pelcdt::ClearText(this);
        Entered();
        return;
    }
    if (m_bNoValue && (nChar == VK_UP || nChar == VK_DOWN) && StartValue())
        return;
    const PelcFieldLayout layout = Layout();
    if (m_nTypedKind != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT)) {
        pelcdt::EditorState st = pelcdt::ReadState(this);
        CommitTyped(st, layout);
    }
    if (pelcdt::ArrowKey(this, nChar, layout, [&](pelcdt::EditorState& st, int dir) { Step(st, layout, dir); })) {
        Entered();
        return;
    }
    if (nChar == VK_INSERT && m_bPaste && (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        PasteClipboard();
        return;
    }
    if (nChar == VK_TAB && m_rules.tab == pelcdt::TabRule::HandedOn) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    }
}

void PelcDtEditor::OnKeyUp(UINT, UINT, UINT) {}

void PelcDtEditor::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_nTypedKind != 0) {
        pelcdt::EditorState st = pelcdt::ReadState(this);
        CommitTyped(st, Layout());
    }
    if (m_rules.clickStart == pelcdt::ClickStart::Focus) {
        // The focus first: a click beside the text still focuses the control
        // and selects its first field.
        SetFocus();
        pelcdt::SelectFieldAt(this, Layout(), point);
    } else if (!pelcdt::SelectFieldAt(this, Layout(), point)) {
        // An editor with no value has no field to click: a click focuses it.
        if (m_bNoValue && !HasValue())
            SetFocus();
        return;
    } else {
        SetFocus();
    }
    Entered();
    pelcdt::RecenterSpin(m_pSpin);
}

void PelcDtEditor::OnLButtonDblClk(UINT, CPoint) {}

// ---------------------------------------------------------------------------
// paste and the locale

void PelcDtEditor::PasteClipboard()
{
    std::string text;
    const PelcFieldLayout layout = Layout();
    if (pelcinput::ClipboardText(this, kLongestPaste, &text)) {
        int v[3] = {};
        pelcdt::EditorState st = pelcdt::ReadState(this);
        const int kind = pelcdt::CurrentKind(st, layout);
        if (ReadWhole(text, layout, v)) {
            if (m_limits.Holds(m_rules.rank(v[0], v[1], v[2]))) {
                WriteValue(v);
                Reselect(st, layout, kind != 0 ? kind : layout.KindAt(0));
                return;
            }
        } else if (!st.NoField() && kind != 0 && kind == DesignatorKind(layout)) {
            // A designator pasted into its own field, compared whole.
            if (text == layout.amText || text == layout.pmText) {
                pelcdt::ReplaceField(this, st, text);
                return;
            }
        } else if (pelcinput::OnlyDigits(text) && !st.NoField() && kind != 0) {
            int lo = 0, hi = 0;
            FieldRange(kind, &lo, &hi);
            const PelcFieldWidth width =
                kind == m_rules.fourDigitKind ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits;
            for (char digit : text)
                pelcdt::TypeDigit(this, st, digit, width, lo, hi);
            return;
        }
    }
    ::MessageBeep(MB_OK);
}

void PelcDtEditor::EnableLocaleFollow(BOOL bEnable)
{
    m_bLocaleFollow = bEnable;
    if (bEnable && m_hWnd != nullptr) {
        if (!m_pLocaleWatch)
            m_pLocaleWatch = std::make_unique<pelcinput::LocaleWatch>();
        m_pLocaleWatch->Start(m_hWnd);
    } else if (m_pLocaleWatch) {
        m_pLocaleWatch->Stop();
    }
}

LRESULT PelcDtEditor::OnSettingChangeMsg(WPARAM, LPARAM lParam)
{
    if (m_bLocaleFollow && m_bUserLocale && pelcinput::IsLocaleChange(lParam)) {
        // The value and the selected kind of field stay.
        const PelcFieldLayout before = Layout();
        pelcdt::EditorState st = pelcdt::ReadState(this);
        const int kind = st.NoField() ? 0 : pelcdt::CurrentKind(st, before);
        InitByLocale(LOCALE_USER_DEFAULT);
        if (kind != 0) {
            st = pelcdt::ReadState(this);
            pelcdt::SelectKind(this, st, Layout(), kind);
        }
    }
    return 0;
}

LRESULT PelcDtEditor::OnPaste(WPARAM, LPARAM)
{
    if (!m_bPaste)
        return Default();
    PasteClipboard();
    return 0;
}
