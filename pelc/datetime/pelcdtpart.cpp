// The part that the date and time controls share: building and laying out
// the editor and the spin, the completion notice, and the editors' common
// mechanics over one reading of their text and selection.
#include "pelc/datetime/pelcdtpart.h"

#include "afx/win/afxgdi.h"
#include "pelc/edit/pelcepos.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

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

// The rectangles of the spin (20 pixels wide at the right edge) and of the
// editor beside it, for a client rectangle of the control.
void PartRects(const PlatformVersion& version, const RECT& client, RECT* spinRect, RECT* editRect)
{
    const int e = version.windows95Family ? 1 : 0;
    const int b = ::GetSystemMetrics(SM_CXBORDER);
    ::SetRect(spinRect, client.right - b - 20, client.top + e, client.right - b, client.bottom - e);
    ::SetRect(editRect, 0, client.top, client.right - b - 20 + (e ? 2 : 1), client.bottom);
    ::InflateRect(editRect, -1, -1);
}

// Moves a part to its rectangle unless it already stands there.
void PlacePart(CWnd* pPart, const RECT& rect)
{
    RECT now;
    ::GetWindowRect(pPart->m_hWnd, &now);
    ::MapWindowPoints(nullptr, ::GetParent(pPart->m_hWnd), reinterpret_cast<POINT*>(&now), 2);
    if (!::EqualRect(&now, &rect))
        pPart->MoveWindow(&rect, TRUE);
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
    pelcdt::RecenterSpin(pSpin);
    return TRUE;
}

// The 3-D look of old systems, and the control's font for the editor.
void FinishEditor(const PlatformVersion& version, CWnd* pCtl, CWnd* pEdit)
{
    if (version.major <= 3) {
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

}  // namespace

namespace pelcdt {

// ---------------------------------------------------------------------------
// the parts

void CreateParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CEdit* pEdit, UINT nEditID, bool* pSpinMade, bool* pEditMade)
{
    RECT client;
    pCtl->GetClientRect(&client);
    const PlatformVersion version = ReadPlatformVersion();
    RECT spinRect, editRect;
    PartRects(version, client, &spinRect, &editRect);
    *pSpinMade = CreateSpin(pSpin, spinRect, pCtl) != FALSE;
    *pEditMade = pEdit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, editRect, pCtl,
                                 nEditID) != FALSE;
    if (*pEditMade)
        FinishEditor(version, pCtl, pEdit);
}

void LayoutParts(CWnd* pCtl, CSpinButtonCtrl* pSpin, CWnd* pEdit)
{
    RECT client;
    pCtl->GetClientRect(&client);
    if (::IsRectEmpty(&client))
        return;
    RECT spinRect, editRect;
    PartRects(ReadPlatformVersion(), client, &spinRect, &editRect);
    if (pSpin)
        pSpin->MoveWindow(&spinRect, TRUE);
    if (pEdit)
        pEdit->MoveWindow(&editRect, TRUE);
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

void RecenterSpin(CSpinButtonCtrl* pSpin)
{
    if (pSpin == nullptr || pSpin->m_hWnd == nullptr)
        return;
    pSpin->SetRange(1, 1000);
    pSpin->SetPos(500);
}

void PostEditDone(CWnd* pEdit)
{
    if (HWND parent = ::GetParent(pEdit->m_hWnd))
        ::PostMessageA(parent, WM_PELC_EDITDONE, 0, 0);
}

void RelayEditDone(CWnd* pCtl)
{
    if (HWND parent = ::GetParent(pCtl->m_hWnd))
        ::PostMessageA(parent, WM_PELC_EDITDONE, 0, reinterpret_cast<LPARAM>(pCtl->m_hWnd));
}

// ---------------------------------------------------------------------------
// the editors

namespace {

// The editors of this thread that follow the user's locale, and the hook
// that hears a change of the settings for them. A broadcast of
// WM_SETTINGCHANGE reaches top-level windows only, never a control inside a
// dialog; a hook on the thread's sent messages sees it arrive at any of
// them, so the editors hear it wherever they sit.
struct LocaleFollowers {
    std::vector<HWND> editors;
    HHOOK hook = nullptr;
};

LocaleFollowers& Followers()
{
    thread_local LocaleFollowers followers;
    return followers;
}

LRESULT CALLBACK SentMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    LocaleFollowers& f = Followers();
    if (code == HC_ACTION) {
        const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Only a change sent to a top-level window: one a follower passes on
        // to itself, or another control's, is not heard twice.
        if (msg->message == WM_SETTINGCHANGE && (::GetWindowLongA(msg->hwnd, GWL_STYLE) & WS_CHILD) == 0
            && std::find(f.editors.begin(), f.editors.end(), msg->hwnd) == f.editors.end()) {
            const std::vector<HWND> editors = f.editors;  // a follower may stop while it hears
            for (HWND editor : editors) {
                if (::IsWindow(editor))
                    ::SendMessageA(editor, WM_SETTINGCHANGE, msg->wParam, msg->lParam);
            }
        }
    }
    return ::CallNextHookEx(f.hook, code, wParam, lParam);
}

}  // namespace

void LocaleWatch::Start(HWND hEditor)
{
    if (m_hWnd != nullptr || hEditor == nullptr)
        return;
    LocaleFollowers& f = Followers();
    if (f.hook == nullptr)
        f.hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &SentMessageHook, nullptr, ::GetCurrentThreadId());
    if (f.hook == nullptr)
        return;
    f.editors.push_back(hEditor);
    m_hWnd = hEditor;
}

void LocaleWatch::Stop()
{
    if (m_hWnd == nullptr)
        return;
    LocaleFollowers& f = Followers();
    f.editors.erase(std::remove(f.editors.begin(), f.editors.end(), m_hWnd), f.editors.end());
    m_hWnd = nullptr;
    if (f.editors.empty() && f.hook != nullptr) {
        ::UnhookWindowsHookEx(f.hook);
        f.hook = nullptr;
    }
}

bool IsLocaleChange(LPARAM lParam)
{
    const auto* section = reinterpret_cast<const char*>(lParam);
    return section == nullptr || ::lstrcmpiA(section, "intl") == 0;
}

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

bool ClipboardText(CWnd* pOwner, size_t limit, std::string* text)
{
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(pOwner->m_hWnd))
        return false;
    bool ok = false;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(::GlobalLock(data))) {
            // The block need not end in a zero within its size: never read past it.
            const size_t size = ::GlobalSize(data);
            size_t n = 0;
            while (n < size && p[n] != '\0')
                ++n;
            if (n <= limit) {
                text->assign(p, n);
                ok = true;
            }
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return ok;
}

bool OnlyDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool BeginsBoundary(const PelcFieldLayout& layout, UINT nChar)
{
    std::string typed;
    if (nChar > 0xFF)
        typed.push_back(static_cast<char>(nChar >> 8));
    typed.push_back(static_cast<char>(nChar & 0xFF));
    for (int i = 0; i < layout.boundaryCount; ++i) {
        if (layout.boundaries[i].substr(0, typed.size()) == typed)
            return true;
    }
    return false;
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

int CharAtPoint(CEdit* pEdit, std::string_view text, POINT point)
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

}  // namespace pelcdt
