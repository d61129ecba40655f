// The date entry control: the field editor, the parts object and the control
// window, and the pieces the time control shares with them.
#include "pelc/datetime/pelcdimp.h"

#include "afx/core/afxoledt.h"
#include "afx/core/afxtime.h"
#include "pelc/datetime/pelcdimp_parse.h"
#include "pelc/datetime/pelcdtpart.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace {

const char kSource[] = "pelcdimp";

// Old systems only: the module of the optional 3-D control library, shared by
// the date and time controls, loaded once and never released. Atomic, since
// controls may be built on more than one thread.
std::atomic<HMODULE> g_hCtl3d{nullptr};

struct PlatformVersion {
    bool windows95Family;
    DWORD major;
};

PlatformVersion ReadPlatformVersion()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL ok = ::GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (!ok)
        return PlatformVersion{false, 6};
    return PlatformVersion{info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS, info.dwMajorVersion};
}

PelcFieldLayout DateLayout(const PelcDateSettings& s)
{
    return PelcDateFieldLayout(s, PelcAnsiLeadBytes());
}

// The kinds of a date text from left to right, as the arrows walk them.
void DateKindOrder(int order, int kinds[3])
{
    switch (order) {
    case PELC_DATE_ORDER_MDY:
        kinds[0] = PELC_DATE_FIELD_MONTH, kinds[1] = PELC_DATE_FIELD_DAY, kinds[2] = PELC_DATE_FIELD_YEAR;
        break;
    case PELC_DATE_ORDER_DMY:
        kinds[0] = PELC_DATE_FIELD_DAY, kinds[1] = PELC_DATE_FIELD_MONTH, kinds[2] = PELC_DATE_FIELD_YEAR;
        break;
    default:
        kinds[0] = PELC_DATE_FIELD_YEAR, kinds[1] = PELC_DATE_FIELD_MONTH, kinds[2] = PELC_DATE_FIELD_DAY;
        break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// shared pieces

namespace pelcdt {

void PartRects(const RECT& client, RECT* spinRect, RECT* editRect)
{
    const int e = ReadPlatformVersion().windows95Family ? 1 : 0;
    const int b = ::GetSystemMetrics(SM_CXBORDER);
    ::SetRect(spinRect, client.right - b - 20, client.top + e, client.right - b, client.bottom - e);
    ::SetRect(editRect, 0, client.top, client.right - b - 20 + (e ? 2 : 1), client.bottom);
    ::InflateRect(editRect, -1, -1);
}

void PlacePart(CWnd* pPart, const RECT& rect)
{
    RECT now;
    ::GetWindowRect(pPart->m_hWnd, &now);
    ::MapWindowPoints(nullptr, ::GetParent(pPart->m_hWnd), reinterpret_cast<POINT*>(&now), 2);
    if (!::EqualRect(&now, &rect))
        pPart->MoveWindow(&rect, TRUE);
}

void RecenterSpin(CSpinButtonCtrl* pSpin)
{
    if (pSpin == nullptr || pSpin->m_hWnd == nullptr)
        return;
    pSpin->SetRange(1, 1000);
    pSpin->SetPos(500);
}

BOOL CreateSpin(CSpinButtonCtrl* pSpin, const RECT& rect, CWnd* pCtl)
{
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE, rect, pCtl, PELC_IDC_SPIN))
        return FALSE;
    // Wine narrows a new up-down control to its own default width; a
    // placeholder's parts get no WM_SIZE, so the width is put back here.
    PlacePart(pSpin, rect);
    // Win32's default range runs from 100 down to 0, where the upper half
    // steps down: centred in 1 to 1000, the very first click steps right.
    RecenterSpin(pSpin);
    return TRUE;
}

void FinishEditor(CWnd* pCtl, CWnd* pEdit)
{
    if (ReadPlatformVersion().major <= 3) {
        HMODULE h = g_hCtl3d.load();
        if (h == nullptr) {
            h = ::LoadLibraryA("CTL3D32.DLL");
            if (h != nullptr)
                g_hCtl3d.store(h);
        }
        if (h != nullptr) {
            using SubclassCtl = BOOL(WINAPI*)(HWND);
            if (FARPROC proc = ::GetProcAddress(h, "Ctl3dSubclassCtl"))
                reinterpret_cast<SubclassCtl>(reinterpret_cast<void (*)()>(proc))(pEdit->m_hWnd);
        }
    }
    const LRESULT font = pCtl->SendMessage(WM_GETFONT);
    pEdit->SendMessage(WM_SETFONT, static_cast<WPARAM>(font), TRUE);
}

void EnableParts(CWnd* pEdit, CWnd* pSpin, BOOL bEnable)
{
    for (CWnd* p : {pEdit, pSpin}) {
        if (p == nullptr || p->m_hWnd == nullptr)
            continue;
        p->EnableWindow(bEnable);
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

std::string WindowText(const CWnd* pWnd)
{
    const int n = pWnd->GetWindowTextLength();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const int got = pWnd->GetWindowText(text.data(), n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

UINT ComposeChar(CWnd* pEdit, UINT nChar, UINT* pPendingLead)
{
    nChar &= 0xFF;
    if (*pPendingLead != 0) {
        const UINT c = *pPendingLead * 256 + nChar;
        *pPendingLead = 0;
        return c;
    }
    if (!::IsDBCSLeadByte(static_cast<BYTE>(nChar)))
        return nChar;
    // The trail byte waits in the queue (the ANSI message functions hand a
    // double-byte character over as two messages): it belongs to this
    // character, so it is taken out and never handled as a key of its own.
    MSG msg;
    if (::PeekMessageA(&msg, pEdit->m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
        return nChar * 256 + (static_cast<UINT>(msg.wParam) & 0xFF);
    // Delivered one after the other without the queue: the next character
    // is the trail byte.
    *pPendingLead = nChar;
    return 0;
}

char DigitOf(UINT nChar)
{
    if (nChar < 256)
        return nChar >= '0' && nChar <= '9' ? static_cast<char>(nChar) : 0;
    const char bytes[2] = {static_cast<char>(nChar >> 8), static_cast<char>(nChar & 0xFF)};
    WCHAR wide[2] = {};
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, 2, wide, 2) != 1)
        return 0;
    WCHAR folded[4] = {};
    if (::FoldStringW(MAP_FOLDDIGITS | MAP_FOLDCZONE, wide, 1, folded, 4) != 1)
        return 0;
    return folded[0] >= L'0' && folded[0] <= L'9' ? static_cast<char>(folded[0]) : 0;
}

void PostEditDone(CWnd* pEdit)
{
    if (HWND parent = ::GetParent(pEdit->m_hWnd))
        ::PostMessageA(parent, WM_PELC_EDITDONE, 0, 0);
}

void GetSelection(const CEdit* pEdit, int* start, int* end)
{
    DWORD s = 0, e = 0;
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    *start = static_cast<int>(s);
    *end = static_cast<int>(e);
}

bool NoFieldSelected(int start, int end)
{
    return end == -1 || (start == 0 && end == 0);
}

int CharAtPoint(CEdit* pEdit, const std::string& text, POINT point)
{
    RECT client;
    pEdit->GetClientRect(&client);
    CClientDC dc(pEdit);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(pEdit->SendMessage(WM_GETFONT));
    const HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    int hit = -1;
    int x = client.left;
    for (int at = 0; at < static_cast<int>(text.size());) {
        const int bytes = PelcCharBytes(text, at, lead);
        SIZE extent{};
        ::GetTextExtentPoint32A(dc.m_hDC, text.data() + at, bytes, &extent);
        const RECT cell{x, client.top, x + extent.cx, client.bottom};
        if (::PtInRect(&cell, point)) {
            hit = at;
            break;
        }
        x += extent.cx;
        at += bytes;
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    return hit;
}

void LayoutParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CWnd* pEdit)
{
    RECT client;
    pCtl->GetClientRect(&client);
    if (::IsRectEmpty(&client))
        return;
    RECT spinRect, editRect;
    PartRects(client, &spinRect, &editRect);
    if (pSpin)
        pSpin->MoveWindow(&spinRect, TRUE);
    if (pEdit)
        pEdit->MoveWindow(&editRect, TRUE);
}

}  // namespace pelcdt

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

BOOL PelcDateEdit::WriteDate(int nYear, int nMonth, int nDay)
{
    std::string text;
    if (!BuildDateText(nYear, nMonth, nDay, m_settings, &text))
        return FALSE;
    SetSel(0, -1);
    ReplaceSel(" ");
    SetWindowText(text.c_str());
    SetSel(0, 0);
    return TRUE;
}

BOOL PelcDateEdit::SetDate(int nYear, int nMonth, int nDay)
{
    return WriteDate(nYear, nMonth, nDay);
}

BOOL PelcDateEdit::SetDate(const CString& strDate)
{
    COleDateTime value;
    if (!value.ParseDateTime(strDate, VAR_DATEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    return WriteDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

void PelcDateEdit::GetDate(int* pYear, int* pMonth, int* pDay)
{
    const std::string text = pelcdt::WindowText(this);
    ReadDateValue(text.c_str(), m_settings, PelcAnsiLeadBytes(), pYear, pMonth, pDay);
}

void PelcDateEdit::GetDate(CString* pStrDate, const char* lpszFormat)
{
    if (pStrDate == nullptr)
        return;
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
    SetSel(0, -1);
    Clear();
    SetSel(0, 0);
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
    int y = 0, m = 0, d = 0;
    GetDate(&y, &m, &d);
    DateSettingsFromLocale(lcid, &m_settings);
    WriteDate(y, m, d);
}

int PelcDateEdit::CurrentKind()
{
    int start = 0, end = 0;
    pelcdt::GetSelection(this, &start, &end);
    if (end == -1)
        return PELC_DATE_FIELD_NONE;
    const std::string text = pelcdt::WindowText(this);
    return GetDateFieldKind(PelcFieldIndexAt(text, start, DateLayout(m_settings)), m_settings);
}

void PelcDateEdit::SelectKind(int nKind)
{
    const std::string text = pelcdt::WindowText(this);
    int start = 0, end = 0;
    if (PelcFieldSpanAt(text, GetDateFieldPosition(nKind, m_settings), DateLayout(m_settings), &start, &end))
        SetSel(start, end);
}

void PelcDateEdit::Step(int nDelta)
{
    int start = 0, end = 0;
    pelcdt::GetSelection(this, &start, &end);
    if (pelcdt::NoFieldSelected(start, end))
        return;
    const int kind = CurrentKind();
    if (kind == PELC_DATE_FIELD_NONE)
        return;
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    const std::string text = pelcdt::WindowText(this);
    const auto from = static_cast<size_t>(std::min<int>(start, static_cast<int>(text.size())));
    const auto to = static_cast<size_t>(std::clamp<int>(end, static_cast<int>(from), static_cast<int>(text.size())));
    const int cur = PelcLeadingNumber(text.substr(from, to - from));
    const int next = PelcStepValue(cur, nDelta, lo, hi, nullptr);
    const std::string field =
        PelcRenderField(next, kind == PELC_DATE_FIELD_YEAR ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits);
    ReplaceSel(field.c_str());
    SetSel(start, start + static_cast<int>(field.size()));
}

void PelcDateEdit::DeltaPos(int /*nPos*/, int nDelta)
{
    pelcdt::RecenterSpin(m_pSpin);
    int start = 0, end = 0;
    pelcdt::GetSelection(this, &start, &end);
    if (pelcdt::NoFieldSelected(start, end)) {
        int kinds[3];
        DateKindOrder(m_settings.order, kinds);
        SelectKind(kinds[0]);
        SetFocus();
    }
    Step(nDelta);
}

int PelcDateEdit::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    struct tm now{};
    if (CTime::GetCurrentTime().GetLocalTm(&now))
        WriteDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return 0;
}

void PelcDateEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    int start = 0, end = 0;
    pelcdt::GetSelection(this, &start, &end);
    if (!pelcdt::NoFieldSelected(start, end))
        return;
    const std::string text = pelcdt::WindowText(this);
    int s = 0, e = 0;
    if (PelcFieldSpanAt(text, 0, DateLayout(m_settings), &s, &e))
        SetSel(s, e);
}

void PelcDateEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_nPendingLead = 0;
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
    SetSel(0, 0);
    pelcdt::PostEditDone(this);
}

void PelcDateEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const UINT c = pelcdt::ComposeChar(this, nChar, &m_nPendingLead);
    if (c == 0)
        return;
    const char digit = pelcdt::DigitOf(c);
    if (digit == 0) {
        if (c == '\t') {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CHAR, '\t', 0);
        }
        return;
    }
    int start = 0, end = 0;
    pelcdt::GetSelection(this, &start, &end);
    if (end == -1)
        end = start;
    const int kind = CurrentKind();
    int lo = 0, hi = 0;
    GetFieldRange(kind, m_settings, &lo, &hi);
    const std::string text = pelcdt::WindowText(this);
    const auto from = static_cast<size_t>(std::clamp<int>(start, 0, static_cast<int>(text.size())));
    const auto to = static_cast<size_t>(std::clamp<int>(end, static_cast<int>(from), static_cast<int>(text.size())));
    const std::string field =
        PelcShiftDigit(text.substr(from, to - from), digit,
                       kind == PELC_DATE_FIELD_YEAR ? PelcFieldWidth::FourDigits : PelcFieldWidth::TwoDigits, lo, hi);
    ReplaceSel(field.c_str());
    SetSel(static_cast<int>(from), static_cast<int>(from + field.size()));
}

void PelcDateEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_nPendingLead = 0;
    const int kind = CurrentKind();
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT: {
        if (kind == PELC_DATE_FIELD_NONE)
            return;
        int kinds[3];
        DateKindOrder(m_settings.order, kinds);
        int at = 0;
        while (at < 3 && kinds[at] != kind)
            ++at;
        if (at == 3)
            return;
        const int next = nChar == VK_RIGHT ? std::min(at + 1, 2) : std::max(at - 1, 0);
        SelectKind(kinds[next]);
        return;
    }
    case VK_UP: Step(+1); return;
    case VK_DOWN: Step(-1); return;
    case VK_TAB:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, VK_TAB, 0);
        return;
    default: return;
    }
}

void PelcDateEdit::OnKeyUp(UINT, UINT, UINT) {}

void PelcDateEdit::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const std::string text = pelcdt::WindowText(this);
    const int hit = pelcdt::CharAtPoint(this, text, point);
    int start = 0, end = 0;
    if (hit < 0 || !PelcFieldSpanOfChar(text, hit, DateLayout(m_settings), &start, &end))
        return;
    SetSel(start, end);
    SetFocus();
    pelcdt::RecenterSpin(m_pSpin);
}

void PelcDateEdit::OnLButtonDblClk(UINT, CPoint) {}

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
    RECT client;
    pCtl->GetClientRect(&client);
    if (::IsRectEmpty(&client))
        return;
    RECT spinRect, editRect;
    pelcdt::PartRects(client, &spinRect, &editRect);
    m_pSpin = new CSpinButtonCtrl;
    if (!pelcdt::CreateSpin(m_pSpin, spinRect, pCtl)) {
        delete m_pSpin;
        m_pSpin = nullptr;
    }
    m_pEdit = new PelcDateEdit;
    if (!m_pEdit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, editRect, pCtl,
                           PELC_IDC_DATEEDIT)) {
        delete m_pEdit;
        m_pEdit = nullptr;
        return;
    }
    pelcdt::FinishEditor(pCtl, m_pEdit);
    m_pEdit->m_pSpin = m_pSpin;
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
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageA(parent, WM_PELC_EDITDONE, 0, reinterpret_cast<LPARAM>(m_hWnd));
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
