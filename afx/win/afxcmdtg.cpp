// CCmdTarget: the message-map walk and the command route.
#include "afx/win/afxwin.h"
#include "afx/win/afxapp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID,
                                                     const AFX_MSGMAP** ppFoundMap)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn != nullptr; ++e) {
            // A registered message's variable is read at each look-up: it is
            // set when its module loads, after the table was built.
            UINT msg = e->nMessage == AFX_REGISTERED_MESSAGE ? *e->pnRegisteredMessage : e->nMessage;
            if (msg == nMessage && msg != 0 && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) {
                if (ppFoundMap)
                    *ppFoundMap = pMap;
                return e;
            }
        }
    }
    return nullptr;
}

BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY* pEntry, UINT nID, void* pExtra)
{
    AFX_DISPATCH d{pEntry->nMessage, 0, 0, nID, pExtra, 0};
    return pEntry->pfn(pTarget, d);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Notifications arrive as MAKELONG(code, WM_NOTIFY); everything else is a
    // WM_COMMAND code (CN_COMMAND, a control's code, or the update request).
    UINT nMsg = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) != 0) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, code, nID);
    if (e == nullptr)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    return AfxDispatchCmdMsg(this, e, nID, pExtra);
}

void CCmdTarget::DoWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp != this)
        pApp->DoWaitCursor(nCode);
    else
        pelcafx::WaitCursorStep(nCode);
}
