// Message maps: the static tables that route window messages, commands and
// notifications to typed member handlers, and the macros that build them.
#pragma once
#include "afx/afxapi.h"
#include "afx/win/afxtypes.h"

#include <cstring>
#include <type_traits>

class CCmdTarget;
class CWnd;
class CCmdUI;
class CMenu;
class CDC;
class CScrollBar;

// What one dispatch carries from the window procedure or the command route to
// a handler thunk; the thunk leaves the message's result in lResult.
struct AFX_DISPATCH {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // the command or control identifier (commands and notifications)
    void* pExtra;   // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    LRESULT lResult;
};

// A handler thunk cracks the message into the handler's arguments and calls it.
// It answers FALSE when the handler declined the message (a reflect-ex handler
// that returned FALSE, an update handler that asked to continue routing).
using AFX_THUNK = BOOL (*)(CCmdTarget* pTarget, AFX_DISPATCH& d);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // window message, or AFX_REGISTERED_MESSAGE
    UINT nCode;             // notification or control code, 0 for plain messages
    UINT nID;               // first control or command identifier
    UINT nLastID;           // last identifier of a range (nID for a single one)
    AFX_THUNK pfn;          // null ends the table
    const UINT* pnRegisteredMessage;  // the variable of ON_REGISTERED_MESSAGE
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notification data handed to ON_NOTIFY handlers through AFX_DISPATCH::pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

namespace pelcafx {
// A copy of the header of the notice at lParam (WM_NOTIFY). Some notices come
// in packed structures (a list view's LVN_KEYDOWN), whose header may lie at
// any address: it is copied byte by byte, never read in place.
inline NMHDR NotifyHeader(LPARAM lParam)
{
    NMHDR hdr;
    std::memcpy(&hdr, reinterpret_cast<const void*>(lParam), sizeof hdr);
    return hdr;
}
}  // namespace pelcafx

// Filled by OnCmdMsg when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The command codes of OnCmdMsg: CN_COMMAND is the WM_COMMAND code of menus and
// accelerators; CN_UPDATE_COMMAND_UI asks the update handler of a command.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Reflected messages are looked up in the child's own map at this offset.
#define WM_REFLECT_BASE 0xBC00
// The map entry of ON_WM_CTLCOLOR covers every WM_CTLCOLOR* message.
#define WM_CTLCOLOR 0x0019
// Marks ON_REGISTERED_MESSAGE entries; the number is read from the variable.
#define AFX_REGISTERED_MESSAGE 0xC000

// Sent by frames to update their bars while the application is idle.
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_POPMESSAGESTRING 0x0375

#define afx_msg

namespace pelcafx {

template <class T> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> { using Class = C; };
template <auto pfn> using ClassOf = typename MemberOf<decltype(pfn)>::Class;

template <auto pfn> inline ClassOf<pfn>* Target(CCmdTarget* p) { return static_cast<ClassOf<pfn>*>(p); }

// The member-pointer type a handler of signature F of class C must have, so a
// map entry can check the handler's exact type at compile time (a BOOL OnX()
// under ON_COMMAND is an error, not a silently discarded result).
template <class C, class F> struct MemberSig;
template <class C, class R, class... A> struct MemberSig<C, R(A...)> { using type = R (C::*)(A...); };
template <auto pfn, class F>
inline constexpr bool HasSignature = std::is_same_v<decltype(pfn), typename MemberSig<ClassOf<pfn>, F>::type>;

// A map entry names its handler as a qualified member pointer (&CMyWnd::OnX);
// the handler must belong to the map's class or to one of its bases.
template <class This, auto pfn> constexpr auto OwnHandler()
{
    static_assert(std::is_member_function_pointer_v<decltype(pfn)>,
                  "a message-map entry names its handler as &CClass::OnHandler");
    static_assert(std::is_base_of_v<ClassOf<pfn>, This>,
                  "the handler must be a member of the map's class or of one of its bases");
    return pfn;
}

// Names that belong to other framework headers are looked up only when a
// handler that needs them is instantiated, so a map that uses no device
// context does not need its class.
template <class Dep> struct Late {
    using DC = CDC;
};
template <class Dep> inline auto* DcFromHandle(HDC hdc) { return Late<Dep>::DC::FromHandle(hdc); }

// A window argument of a handler: the permanent object of the handle or a
// temporary CWnd, passed as whatever window class the handler declares (as the
// usual framework does, a scroll bar handler may receive another control's object).
struct WndArg {
    CWnd* p;
    template <class T> operator T*() const
    {
        static_assert(std::is_base_of_v<CWnd, T>, "a window argument must be a window class");
        if constexpr (std::is_same_v<T, CWnd>) {
            return p;
        } else {
            T* exact = dynamic_cast<T*>(p);
            return exact ? exact : static_cast<T*>(p);
        }
    }
};
PELCAFX_API WndArg WndFromHandle(HWND hWnd);
PELCAFX_API CMenu* MenuFromHandle(HMENU hMenu);

// Mouse handlers take their point as a CPoint.
inline CPoint PointFromLParam(LPARAM l)
{
    return CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
}

// The thunks, one per handler signature.
template <auto pfn> BOOL Sig_v(CCmdTarget* p, AFX_DISPATCH&)
{
    static_assert(HasSignature<pfn, void()>, "the handler of this entry must be void handler()");
    (Target<pfn>(p)->*pfn)();
    return TRUE;
}
template <auto pfn> BOOL Sig_l_w_l(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, LRESULT(WPARAM, LPARAM)>, "the handler of this entry must be LRESULT handler(WPARAM, LPARAM)");
    d.lResult = (Target<pfn>(p)->*pfn)(d.wParam, d.lParam);
    return TRUE;
}
template <auto pfn> BOOL Sig_Create(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, int(LPCREATESTRUCTA)>, "the handler of this entry must be int handler(LPCREATESTRUCTA)");
    d.lResult = (Target<pfn>(p)->*pfn)(reinterpret_cast<LPCREATESTRUCTA>(d.lParam)) == -1 ? -1 : 0;
    return TRUE;
}
template <auto pfn> BOOL Sig_EraseBkgnd(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, BOOL(CDC*)>, "the handler of this entry must be BOOL handler(CDC*)");
    d.lResult = (Target<pfn>(p)->*pfn)(DcFromHandle<ClassOf<pfn>>(reinterpret_cast<HDC>(d.wParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_Size(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, int, int)>, "the handler of this entry must be void handler(UINT, int, int)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(d.wParam), static_cast<short>(LOWORD(d.lParam)),
                           static_cast<short>(HIWORD(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_Move(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(int, int)>, "the handler of this entry must be void handler(int, int)");
    (Target<pfn>(p)->*pfn)(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_Focus(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(CWnd*)>, "the handler of this entry must be void handler(CWnd*)");
    (Target<pfn>(p)->*pfn)(WndFromHandle(reinterpret_cast<HWND>(d.wParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_Key(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, UINT, UINT)>, "the handler of this entry must be void handler(UINT, UINT, UINT)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(d.wParam), static_cast<UINT>(LOWORD(d.lParam)),
                           static_cast<UINT>(HIWORD(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_Mouse(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, CPoint)>, "the handler of this entry must be void handler(UINT, CPoint)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(d.wParam), PointFromLParam(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_Timer(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT_PTR)>, "the handler of this entry must be void handler(UINT_PTR)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT_PTR>(d.wParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_Scroll(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, UINT, CScrollBar*)>, "the handler of this entry must be void handler(UINT, UINT, CScrollBar*)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(LOWORD(d.wParam)), static_cast<UINT>(HIWORD(d.wParam)),
                           WndFromHandle(reinterpret_cast<HWND>(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_u_v(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, UINT()>, "the handler of this entry must be UINT handler()");
    d.lResult = static_cast<LRESULT>((Target<pfn>(p)->*pfn)());
    return TRUE;
}
template <auto pfn> BOOL Sig_Enable(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(BOOL)>, "the handler of this entry must be void handler(BOOL)");
    (Target<pfn>(p)->*pfn)(static_cast<BOOL>(d.wParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_ShowWindow(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(BOOL, UINT)>, "the handler of this entry must be void handler(BOOL, UINT)");
    (Target<pfn>(p)->*pfn)(static_cast<BOOL>(d.wParam), static_cast<UINT>(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_ContextMenu(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(CWnd*, CPoint)>, "the handler of this entry must be void handler(CWnd*, CPoint)");
    (Target<pfn>(p)->*pfn)(WndFromHandle(reinterpret_cast<HWND>(d.wParam)), PointFromLParam(d.lParam));
    return TRUE;
}
// WM_CTLCOLOR*: nID carries the CTLCOLOR_* kind worked out by the dispatcher.
template <auto pfn> BOOL Sig_CtlColor(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, HBRUSH(CDC*, CWnd*, UINT)>, "the handler of this entry must be HBRUSH handler(CDC*, CWnd*, UINT)");
    HBRUSH hbr = (Target<pfn>(p)->*pfn)(DcFromHandle<ClassOf<pfn>>(reinterpret_cast<HDC>(d.wParam)),
                                        WndFromHandle(reinterpret_cast<HWND>(d.lParam)), d.nID);
    d.lResult = reinterpret_cast<LRESULT>(hbr);
    return TRUE;
}
// The reflected form: a null brush leaves the message to the parent.
template <auto pfn> BOOL Sig_CtlColorReflect(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, HBRUSH(CDC*, UINT)>, "the handler of this entry must be HBRUSH handler(CDC*, UINT)");
    HBRUSH hbr = (Target<pfn>(p)->*pfn)(DcFromHandle<ClassOf<pfn>>(reinterpret_cast<HDC>(d.wParam)), d.nID);
    d.lResult = reinterpret_cast<LRESULT>(hbr);
    return hbr != nullptr;
}
template <auto pfn> BOOL Sig_SetCursor(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, BOOL(CWnd*, UINT, UINT)>, "the handler of this entry must be BOOL handler(CWnd*, UINT, UINT)");
    d.lResult = (Target<pfn>(p)->*pfn)(WndFromHandle(reinterpret_cast<HWND>(d.wParam)),
                                       static_cast<UINT>(LOWORD(d.lParam)), static_cast<UINT>(HIWORD(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_WindowPos(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(WINDOWPOS*)>, "the handler of this entry must be void handler(WINDOWPOS*)");
    (Target<pfn>(p)->*pfn)(reinterpret_cast<WINDOWPOS*>(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_NcHitTest(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, LRESULT(CPoint)>, "the handler of this entry must be LRESULT handler(CPoint)");
    d.lResult = static_cast<LRESULT>((Target<pfn>(p)->*pfn)(PointFromLParam(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_DrawItem(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(int, LPDRAWITEMSTRUCT)>, "the handler of this entry must be void handler(int, LPDRAWITEMSTRUCT)");
    (Target<pfn>(p)->*pfn)(static_cast<int>(d.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(d.lParam));
    d.lResult = TRUE;
    return TRUE;
}
template <auto pfn> BOOL Sig_MeasureItem(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(int, LPMEASUREITEMSTRUCT)>, "the handler of this entry must be void handler(int, LPMEASUREITEMSTRUCT)");
    (Target<pfn>(p)->*pfn)(static_cast<int>(d.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(d.lParam));
    d.lResult = TRUE;
    return TRUE;
}
template <auto pfn> BOOL Sig_InitMenuPopup(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(CMenu*, UINT, BOOL)>, "the handler of this entry must be void handler(CMenu*, UINT, BOOL)");
    (Target<pfn>(p)->*pfn)(MenuFromHandle(reinterpret_cast<HMENU>(d.wParam)), static_cast<UINT>(LOWORD(d.lParam)),
                           static_cast<BOOL>(HIWORD(d.lParam)));
    return TRUE;
}
template <auto pfn> BOOL Sig_MenuSelect(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, UINT, HMENU)>, "the handler of this entry must be void handler(UINT, UINT, HMENU)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(LOWORD(d.wParam)), static_cast<UINT>(HIWORD(d.wParam)),
                           reinterpret_cast<HMENU>(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_MinMax(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(MINMAXINFO*)>, "the handler of this entry must be void handler(MINMAXINFO*)");
    (Target<pfn>(p)->*pfn)(reinterpret_cast<MINMAXINFO*>(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_SettingChange(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, LPCSTR)>, "the handler of this entry must be void handler(UINT, LPCSTR)");
    (Target<pfn>(p)->*pfn)(static_cast<UINT>(d.wParam), reinterpret_cast<LPCSTR>(d.lParam));
    return TRUE;
}
template <auto pfn> BOOL Sig_WinIniChange(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(LPCSTR)>, "the handler of this entry must be void handler(LPCSTR)");
    (Target<pfn>(p)->*pfn)(reinterpret_cast<LPCSTR>(d.lParam));
    return TRUE;
}
// Commands and notifications.
template <auto pfn> BOOL Sig_Cmd_u(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT)>, "the handler of this entry must be void handler(UINT)");
    (Target<pfn>(p)->*pfn)(d.nID);
    return TRUE;
}
template <auto pfn> BOOL Sig_Cmd_b(CCmdTarget* p, AFX_DISPATCH&)
{
    static_assert(HasSignature<pfn, BOOL()>, "the handler of this entry must be BOOL handler()");
    return (Target<pfn>(p)->*pfn)() ? TRUE : FALSE;
}
PELCAFX_API BOOL UpdateHandlerDeclined(void* pCmdUI);
template <auto pfn> BOOL Sig_UpdateUI(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(CCmdUI*)>, "the handler of this entry must be void handler(CCmdUI*)");
    (Target<pfn>(p)->*pfn)(static_cast<CCmdUI*>(d.pExtra));
    return !UpdateHandlerDeclined(d.pExtra);
}
template <auto pfn> BOOL Sig_Notify(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(NMHDR*, LRESULT*)>, "the handler of this entry must be void handler(NMHDR*, LRESULT*)");
    auto* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    (Target<pfn>(p)->*pfn)(n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto pfn> BOOL Sig_NotifyEx(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, BOOL(NMHDR*, LRESULT*)>, "the handler of this entry must be BOOL handler(NMHDR*, LRESULT*)");
    auto* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    return (Target<pfn>(p)->*pfn)(n->pNMHDR, n->pResult) ? TRUE : FALSE;
}
template <auto pfn> BOOL Sig_NotifyRange(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, void(UINT, NMHDR*, LRESULT*)>, "the handler of this entry must be void handler(UINT, NMHDR*, LRESULT*)");
    auto* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    (Target<pfn>(p)->*pfn)(d.nID, n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto pfn> BOOL Sig_NotifyRangeEx(CCmdTarget* p, AFX_DISPATCH& d)
{
    static_assert(HasSignature<pfn, BOOL(UINT, NMHDR*, LRESULT*)>, "the handler of this entry must be BOOL handler(UINT, NMHDR*, LRESULT*)");
    auto* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    return (Target<pfn>(p)->*pfn)(d.nID, n->pNMHDR, n->pResult) ? TRUE : FALSE;
}

}  // namespace pelcafx

// ---------------------------------------------------------------------------
// Declaring and defining a map

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                    \
    {                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                   \
        using TheBaseClass = baseClass;                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
            {0, 0, 0, 0, nullptr, nullptr}};                                           \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                            \
    }

#define AFX_WM_ENTRY(msg, sig, memberFxn) \
    {msg, 0, 0, 0, &pelcafx::sig<pelcafx::OwnHandler<ThisClass, &ThisClass::memberFxn>()>, nullptr},

// Window messages, each with the usual handler name and signature.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, Sig_Create, OnCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, Sig_v, OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, Sig_v, OnNcDestroy)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, Sig_v, OnPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, Sig_EraseBkgnd, OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, Sig_Size, OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, Sig_Move, OnMove)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, Sig_Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, Sig_Focus, OnKillFocus)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, Sig_Key, OnChar)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, Sig_Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, Sig_Key, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_WM_ENTRY(WM_SYSKEYDOWN, Sig_Key, OnSysKeyDown)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, Sig_Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, Sig_Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, Sig_Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, Sig_Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, Sig_Mouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, Sig_Mouse, OnMouseMove)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, Sig_Timer, OnTimer)
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, Sig_Scroll, OnVScroll)
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, Sig_Scroll, OnHScroll)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, Sig_u_v, OnGetDlgCode)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, Sig_Enable, OnEnable)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, Sig_ShowWindow, OnShowWindow)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, Sig_ContextMenu, OnContextMenu)
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, Sig_CtlColor, OnCtlColor)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, Sig_SetCursor, OnSetCursor)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, Sig_v, OnClose)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, Sig_WindowPos, OnWindowPosChanged)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, Sig_NcHitTest, OnNcHitTest)
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, Sig_DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, Sig_MeasureItem, OnMeasureItem)
#define ON_WM_INITMENUPOPUP() AFX_WM_ENTRY(WM_INITMENUPOPUP, Sig_InitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_WM_ENTRY(WM_MENUSELECT, Sig_MenuSelect, OnMenuSelect)
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, Sig_MinMax, OnGetMinMaxInfo)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, Sig_v, OnSysColorChange)
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, Sig_SettingChange, OnSettingChange)
#define ON_WM_WININICHANGE() AFX_WM_ENTRY(WM_WININICHANGE, Sig_WinIniChange, OnWinIniChange)

// Any message to LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, &pelcafx::Sig_l_w_l<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, &pelcafx::Sig_l_w_l<pelcafx::OwnHandler<ThisClass, memberFxn>()>, &nMessageVariable},

// Commands: void handler(), void handler(UINT nID) for ranges, void handler(CCmdUI*) for updates.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), &pelcafx::Sig_v<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), &pelcafx::Sig_Cmd_u<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), &pelcafx::Sig_UpdateUI<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), &pelcafx::Sig_UpdateUI<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},

// Control notifications through WM_COMMAND: void handler(), ranges void handler(UINT nID).
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), &pelcafx::Sig_v<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), &pelcafx::Sig_Cmd_u<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)

// WM_NOTIFY: void handler(NMHDR*, LRESULT*), ranges void handler(UINT nID, NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), &pelcafx::Sig_Notify<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), &pelcafx::Sig_NotifyRange<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
// BOOL handler(UINT nID, NMHDR*, LRESULT*): FALSE leaves the notification
// unhandled by this map, as though the entry were not there.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), &pelcafx::Sig_NotifyRangeEx<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},

// Reflection: the control's own object sees its notifications before the parent.
// The plain forms keep the notification from the parent; the _EX forms return
// BOOL, and FALSE passes it on to the parent as well.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, &pelcafx::Sig_Notify<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, &pelcafx::Sig_NotifyEx<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, &pelcafx::Sig_v<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, &pelcafx::Sig_Cmd_b<pelcafx::OwnHandler<ThisClass, memberFxn>()>, nullptr},
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor); a null brush lets the parent answer.
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, &pelcafx::Sig_CtlColorReflect<&ThisClass::CtlColor>, nullptr},
#define ON_WM_DRAWITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, &pelcafx::Sig_DrawItemReflect<&ThisClass::DrawItem>, nullptr},

namespace pelcafx {
template <auto pfn> BOOL Sig_DrawItemReflect(CCmdTarget* p, AFX_DISPATCH& d)
{
    (Target<pfn>(p)->*pfn)(reinterpret_cast<LPDRAWITEMSTRUCT>(d.lParam));
    d.lResult = TRUE;
    return TRUE;
}
}  // namespace pelcafx
