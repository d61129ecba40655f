// The part that the date and time controls share: building and laying out
// the editor and the spin, and the completion notice.
#include "pelc/datetime/pelcdtpart.h"

#include "afx/win/afxdpi.h"

#include <atomic>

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

// The width of the spin as designed for 96 DPI, with the system's scroll
// arrows 16 pixels wide there.
constexpr int kSpinWidth96 = 20;

// The spin's width at nDpi: the designed width in the proportion of the
// system's scroll arrows at that DPI, so that the spin's arrows keep their
// look beside the system's; the designed width at 96 DPI.
int SpinWidth(UINT nDpi)
{
    if (nDpi == AFX_DEFAULT_DPI)
        return kSpinWidth96;
    const int arrows96 = AfxGetSystemMetricsForDpi(SM_CXVSCROLL, AFX_DEFAULT_DPI);
    const int arrows = AfxGetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
    if (arrows96 <= 0 || arrows <= 0)
        return AfxScaleForDpi(kSpinWidth96, nDpi);
    return MulDiv(kSpinWidth96, arrows, arrows96);
}

// The rectangles of the spin (at the right edge) and of the editor beside
// it, for a client rectangle of the control laid out for nDpi: the spin's
// width, the border and the gaps around the editor follow the DPI.
void PartRects(const PlatformVersion& version, const RECT& client, UINT nDpi, RECT* spinRect, RECT* editRect)
{
    const int gap = AfxScaleForDpi(1, nDpi);
    const int e = version.windows95Family ? gap : 0;
    const int b = nDpi == AFX_DEFAULT_DPI ? ::GetSystemMetrics(SM_CXBORDER)
                                          : AfxGetSystemMetricsForDpi(SM_CXBORDER, nDpi);
    const int spin = SpinWidth(nDpi);
    ::SetRect(spinRect, client.right - b - spin, client.top + e, client.right - b, client.bottom - e);
    ::SetRect(editRect, 0, client.top, client.right - b - spin + (e ? 2 * gap : gap), client.bottom);
    ::InflateRect(editRect, -gap, -gap);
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
    PartRects(version, client, AfxGetDpiForWindow(pCtl->m_hWnd), &spinRect, &editRect);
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
    PartRects(ReadPlatformVersion(), client, AfxGetDpiForWindow(pCtl->m_hWnd), &spinRect, &editRect);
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
}  // namespace pelcdt
