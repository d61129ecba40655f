// The editors' common mechanics over one reading of their text and selection.
#include "pelc/datetime/pelcdtedit.h"

#include "afx/win/afxgdi.h"
#include "pelc/edit/pelcepos.h"
#include "pelc/frame/pelcchar.h"

#include <algorithm>

namespace pelcdt {

int EditorState::From() const
{
    return std::clamp(start, 0, static_cast<int>(text.size()));
}

int EditorState::To() const
{
    return std::clamp(end == -1 ? From() : end, From(), static_cast<int>(text.size()));
}

EditorState ReadState(const CEdit* pEdit)
{
    EditorState st;
    st.text = PelcEditText(pEdit->m_hWnd);
    PelcGetEditSel(pEdit->m_hWnd, st.text, &st.start, &st.end);
    return st;
}

int CurrentKind(const EditorState& st, const PelcFieldLayout& layout)
{
    if (st.end == -1)
        return 0;
    return layout.KindAt(PelcFieldIndexAt(st.text, st.start, layout));
}

void Select(CEdit* pEdit, EditorState& st, int start, int end)
{
    PelcSetEditSel(pEdit->m_hWnd, st.text, start, end);
    st.start = start;
    st.end = end;
}

bool SelectKind(CEdit* pEdit, EditorState& st, const PelcFieldLayout& layout, int kind)
{
    int start = 0, end = 0;
    if (!PelcFieldSpanAt(st.text, layout.PositionOf(kind), layout, &start, &end))
        return false;
    Select(pEdit, st, start, end);
    return true;
}

void ReplaceField(CEdit* pEdit, EditorState& st, std::string_view field)
{
    const int from = st.From();
    const std::string replacement(field);
    pEdit->ReplaceSel(replacement.c_str());
    st.text.replace(static_cast<size_t>(from), static_cast<size_t>(st.To() - from), replacement);
    Select(pEdit, st, from, from + static_cast<int>(replacement.size()));
}

void MoveField(CEdit* pEdit, EditorState& st, const PelcFieldLayout& layout, int dir)
{
    const int kind = CurrentKind(st, layout);
    if (kind == 0)
        return;
    if (const int next = PelcNeighbourKind(layout, kind, dir))
        SelectKind(pEdit, st, layout, next);
}

void TypeDigit(CEdit* pEdit, EditorState& st, char digit, PelcFieldWidth width, int lowest, int highest)
{
    ReplaceField(pEdit, st, PelcShiftDigit(st.Selected(), digit, width, lowest, highest));
}

int StepNumber(CEdit* pEdit, EditorState& st, int delta, PelcFieldWidth width, int lowest, int highest,
               bool* wrapped)
{
    const int cur = PelcLeadingNumber(st.Selected());
    const int next = PelcStepValue(cur, delta, lowest, highest, wrapped);
    ReplaceField(pEdit, st, PelcRenderField(next, width));
    return next;
}

void SelectFirstUnlessChosen(CEdit* pEdit, const PelcFieldLayout& layout)
{
    EditorState st = ReadState(pEdit);
    if (!st.NoField())
        return;
    int start = 0, end = 0;
    if (PelcFieldSpanAt(st.text, 0, layout, &start, &end))
        Select(pEdit, st, start, end);
}

bool SelectFieldAt(CEdit* pEdit, const PelcFieldLayout& layout, POINT point)
{
    EditorState st;
    st.text = PelcEditText(pEdit->m_hWnd);
    const int hit = CharAtPoint(pEdit, st.text, point);
    int start = 0, end = 0;
    if (hit < 0 || !PelcFieldSpanOfChar(st.text, hit, layout, &start, &end))
        return false;
    Select(pEdit, st, start, end);
    return true;
}

void WriteText(CEdit* pEdit, const std::string& text)
{
    // 0 and -1 mean the same in either way of counting.
    pEdit->SetSel(0, -1);
    pEdit->ReplaceSel(" ");
    pEdit->SetWindowText(text.c_str());
    pEdit->SetSel(0, 0);
}

void ClearText(CEdit* pEdit)
{
    pEdit->SetSel(0, -1);
    pEdit->Clear();
    pEdit->SetSel(0, 0);
}

void CaretHome(CEdit* pEdit)
{
    pEdit->SetSel(0, 0);
}

UINT ComposeChar(CWnd* pEdit, UINT nChar, UINT* pPendingLead)
{
    const PelcLeadBytes* chars = PelcProcessChars();
    const char byte = static_cast<char>(nChar & 0xFF);
    std::string bytes = PelcUnpackChar(*pPendingLead);
    *pPendingLead = 0;
    // A byte that does not go on with the pending ones: those were no
    // character, and this byte starts anew.
    bytes.push_back(byte);
    if (bytes.size() > 1 && PelcCharLen(bytes, 0, chars) != bytes.size())
        bytes.assign(1, byte);
    // The rest of a character of several bytes waits in the queue (the ANSI
    // message functions hand it over one byte a message): it belongs to this
    // character, so it is taken out and never handled as a key of its own.
    MSG msg;
    while (PelcCharWantsMore(bytes, chars)
           && ::PeekMessageA(&msg, pEdit->m_hWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE)) {
        const std::string longer = bytes + static_cast<char>(msg.wParam & 0xFF);
        if (PelcCharLen(longer, 0, chars) != longer.size())
            break;  // not part of it: a key of its own
        ::PeekMessageA(&msg, pEdit->m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        bytes = longer;
    }
    if (PelcCharWantsMore(bytes, chars)) {
        // Delivered one after the other without the queue: the next
        // characters are its other bytes.
        *pPendingLead = PelcPackChar(bytes);
        return 0;
    }
    return PelcPackChar(bytes);
}

bool BeginsBoundary(const PelcFieldLayout& layout, UINT nChar)
{
    const std::string typed = PelcUnpackChar(nChar);
    for (int i = 0; i < layout.boundaryCount; ++i) {
        if (layout.boundaries[i].substr(0, typed.size()) == typed)
            return true;
    }
    return false;
}

int CharAtPoint(CEdit* pEdit, std::string_view text, POINT point)
{
    RECT client;
    pEdit->GetClientRect(&client);
    CClientDC dc(pEdit);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(pEdit->SendMessage(WM_GETFONT));
    const HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    int hit = -1;
    // The cells start where the edit draws the first character: after its
    // left margin, which grows with the font, and wherever a scroll put it.
    const LRESULT first = text.empty() ? -1 : pEdit->SendMessage(EM_POSFROMCHAR, 0, 0);
    int x = first == -1 ? client.left : static_cast<short>(LOWORD(first));
    for (int at = 0; at < static_cast<int>(text.size());) {
        const int bytes = PelcCharBytes(text, at, lead);
        SIZE extent{};
        ::GetTextExtentPoint32A(dc.m_hDC, text.data() + at, bytes, &extent);
        // The margin before the text belongs to the first character.
        const RECT cell{at == 0 ? std::min<int>(x, client.left) : x, client.top, x + extent.cx, client.bottom};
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

}  // namespace pelcdt
