// The control of the date and time editors and its parts.
#include "pelc/datetime/pelcdtcontrol.h"

#include "pelc/datetime/pelcdtkind.h"
#include "pelc/datetime/pelcdtpart.h"

// ---------------------------------------------------------------------------
// PelcDtParts

PelcDtParts::~PelcDtParts()
{
    delete m_pSpin;
}

void PelcDtParts::Build(CWnd* pCtl)
{
    if (m_rules.buildLine != 0)
        PELC_ASSERT(pCtl != nullptr, m_rules.source, m_rules.buildLine);
    if (pCtl == nullptr || pCtl->m_hWnd == nullptr)
        return;
    BuildEditor(pCtl);
    if (Editor())
        pelcdt::RecenterSpin(m_pSpin);
}

void PelcDtParts::Layout(CWnd* pCtl)
{
    PELC_ASSERT(pCtl != nullptr, m_rules.source, m_rules.layoutLine);
    if (pCtl == nullptr)
        return;
    pelcdt::LayoutParts(pCtl, m_pSpin, Editor());
}

// ---------------------------------------------------------------------------
// PelcDtControl

BEGIN_MESSAGE_MAP(PelcDtControl, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_NCPAINT, &PelcDtControl::OnNcPaintMsg)
    ON_WM_PAINT()
    ON_NOTIFY(UDN_DELTAPOS, PELC_IDC_SPIN, &PelcDtControl::OnDeltaPos)
    ON_MESSAGE(WM_PELC_EDITDONE, &PelcDtControl::OnEditDone)
END_MESSAGE_MAP()

void PelcDtControl::Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID)
{
    CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void PelcDtControl::BuildParts()
{
    MakeParts()->Build(this);
}

void PelcDtControl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (Parts() != nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // A window being created reports no size yet; WM_CREATE builds its parts.
    if (!::IsRectEmpty(&client))
        BuildParts();
}

int PelcDtControl::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (Parts() == nullptr)
        BuildParts();
    return 0;
}

PelcDtEditor* PelcDtControl::Editor() const
{
    PelcDtParts* parts = Parts();
    return parts ? parts->Editor() : nullptr;
}

bool PelcDtControl::Guard(int nLine)
{
    PelcDtParts* parts = Parts();
    if (parts == nullptr)
        return false;
    PELC_ASSERT(parts->m_bInitialized, m_rules.source, nLine);
    return parts->Editor() != nullptr;
}

bool PelcDtControl::MarkInitialized()
{
    PelcDtParts* parts = Parts();
    if (parts == nullptr)
        return false;
    parts->m_bInitialized = TRUE;
    return parts->Editor() != nullptr;
}

void PelcDtControl::OnSetFocus(CWnd* /*pOldWnd*/)
{
    const bool ready = m_rules.focusLine != 0 ? Guard(m_rules.focusLine) : Editor() != nullptr;
    if (ready)
        Editor()->SetFocus();
}

UINT PelcDtControl::OnGetDlgCode()
{
    return m_rules.dlgCode;
}

void PelcDtControl::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (PelcDtParts* parts = Parts())
        pelcdt::EnableParts(parts->Editor(), parts->m_pSpin, bEnable);
}

void PelcDtControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (PelcDtParts* parts = Parts())
        parts->Layout(this);
}

LRESULT PelcDtControl::OnNcPaintMsg(WPARAM, LPARAM)
{
    return 0;
}

void PelcDtControl::OnPaint()
{
    CPaintDC dc(this);
}

void PelcDtControl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* ud = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (PelcDtEditor* edit = Editor())
        edit->DeltaPos(ud->iPos, ud->iDelta);
    *pResult = 0;
}

void PelcDtControl::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == '\t' && m_rules.tab == pelcdt::TabRule::HandedOn) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CHAR, '\t', 0);
    }
}

void PelcDtControl::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_TAB && m_rules.tab == pelcdt::TabRule::HandedOn) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    }
}

LRESULT PelcDtControl::OnEditDone(WPARAM, LPARAM)
{
    pelcdt::RelayEditDone(this);
    return 0;
}

// ---------------------------------------------------------------------------
// members handed on to the editor

void PelcDtControl::SetFormat(int nFormat)
{
    if (PelcDtEditor* edit = Editor())
        edit->SetFormat(nFormat);
}

int PelcDtControl::GetFormat()
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->GetFormat() : -1;
}

void PelcDtControl::SetDelim(char cDelim)
{
    if (Guard(m_rules.delimLine))
        Editor()->SetDelim(cDelim);
}

void PelcDtControl::EnableDelimMove(BOOL bEnable)
{
    if (PelcDtEditor* edit = Editor())
        edit->EnableDelimMove(bEnable);
}

void PelcDtControl::EnableTypeOver(BOOL bEnable)
{
    if (PelcDtEditor* edit = Editor())
        edit->EnableTypeOver(bEnable);
}

BOOL PelcDtControl::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->SetRange(dtMin, dtMax) : FALSE;
}

BOOL PelcDtControl::GetRange(COleDateTime* pMin, COleDateTime* pMax) const
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->GetRange(pMin, pMax) : FALSE;
}

void PelcDtControl::ClearRange()
{
    if (PelcDtEditor* edit = Editor())
        edit->ClearRange();
}

BOOL PelcDtControl::SetStepPolicy(int nPolicy)
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->SetStepPolicy(nPolicy) : FALSE;
}

int PelcDtControl::GetStepPolicy()
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->GetStepPolicy() : -1;
}

void PelcDtControl::EnablePaste(BOOL bEnable)
{
    if (PelcDtEditor* edit = Editor())
        edit->EnablePaste(bEnable);
}

void PelcDtControl::EnableNoValue(BOOL bEnable)
{
    if (PelcDtEditor* edit = Editor())
        edit->EnableNoValue(bEnable);
}

BOOL PelcDtControl::HasValue()
{
    PelcDtEditor* edit = Editor();
    return edit ? edit->HasValue() : FALSE;
}

void PelcDtControl::EnableLocaleFollow(BOOL bEnable)
{
    if (PelcDtEditor* edit = Editor())
        edit->EnableLocaleFollow(bEnable);
}

void PelcDtControl::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (Guard(m_rules.fontLine))
        Editor()->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

unsigned long PelcDtControl::QuorinToWinLocale(const char* lpszSetting)
{
    return Parts() ? ::QuorinToWinLocale(lpszSetting) : 0;
}
