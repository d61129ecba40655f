// Message maps compiled one case at a time: a sound map, and maps whose entries
// name a handler of the wrong type or of a class the map does not derive from,
// or whose window-message handler has another type than its message's.
#include <afx.h>

class CCaseWnd : public CWnd {
protected:
    void OnGood() {}
    BOOL OnBool() { return TRUE; }
    void OnVoidMessage(WPARAM, LPARAM) {}
    void OnNotifyNoResult(NMHDR*) {}
    void OnUpdate(CCmdUI*) {}
    void OnUpdateWrong(CCmdUI*, BOOL) {}
    LRESULT OnMessage(WPARAM, LPARAM) { return 0; }
    void OnNotify(NMHDR*, LRESULT*) {}
    // Window messages have one handler name each; the cases give it the right or a wrong type.
#if defined(MSGMAP_CASE_point_mouse)
    void OnLButtonDown(UINT, POINT) {}
#else
    void OnLButtonDown(UINT, CPoint) {}
#endif
#if defined(MSGMAP_CASE_wrong_create)
    void OnCreate(LPCREATESTRUCTA) {}
#else
    int OnCreate(LPCREATESTRUCTA) { return 0; }
#endif
    DECLARE_MESSAGE_MAP()
};

class COtherWnd : public CWnd {
public:
    void OnElsewhere() {}
};

BEGIN_MESSAGE_MAP(CCaseWnd, CWnd)
#if defined(MSGMAP_CASE_good)
    ON_COMMAND(100, &CCaseWnd::OnGood)
    ON_MESSAGE(WM_APP, &CCaseWnd::OnMessage)
    ON_NOTIFY(NM_CLICK, 101, &CCaseWnd::OnNotify)
    ON_UPDATE_COMMAND_UI(100, &CCaseWnd::OnUpdate)
    ON_COMMAND(IDOK, &CCaseWnd::OnClose)
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
#elif defined(MSGMAP_CASE_bool_command)
    ON_COMMAND(100, &CCaseWnd::OnBool)
#elif defined(MSGMAP_CASE_wrong_message)
    ON_MESSAGE(WM_APP, &CCaseWnd::OnVoidMessage)
#elif defined(MSGMAP_CASE_wrong_notify)
    ON_NOTIFY(NM_CLICK, 101, &CCaseWnd::OnNotifyNoResult)
#elif defined(MSGMAP_CASE_wrong_update)
    ON_UPDATE_COMMAND_UI(100, &CCaseWnd::OnUpdateWrong)
#elif defined(MSGMAP_CASE_point_mouse)
    ON_WM_LBUTTONDOWN()
#elif defined(MSGMAP_CASE_wrong_create)
    ON_WM_CREATE()
#elif defined(MSGMAP_CASE_foreign_class)
    ON_COMMAND(100, &COtherWnd::OnElsewhere)
#endif
END_MESSAGE_MAP()
