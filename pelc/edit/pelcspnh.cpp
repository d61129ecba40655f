// PelcSpinHelp: forwarding of a spin control's WM_VSCROLL.
#include "pelc/edit/pelcspnh.h"

// Relays a spin control's vertical scroll message to the window's owner, doing nothing when there
// is none.
IMPLEMENT_DYNAMIC(PelcSpinHelp, CWnd)

BEGIN_MESSAGE_MAP(PelcSpinHelp, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

PelcSpinHelp::PelcSpinHelp() = default;

PelcSpinHelp::~PelcSpinHelp() = default;

void PelcSpinHelp::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        return;
    // WM_VSCROLL carries the scroll code in the low word and the position in the high.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nPos));
    pTarget->SendMessage(WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(SafeHwnd(pScrollBar)));
}
