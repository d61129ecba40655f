// PelcRightMenu: gathering the items from the window chain, copying menus,
// building menus from the list format, and showing the menu.
#include "pelc/display/pelcrmnu.h"

#include <string>
#include <string_view>
#include <vector>

#include "afx/core/afxdiag.h"
#include "afx/core/afxext.h"
#include "afx/win/afxapp.h"
#include "pelc/display/pelcrmnu_parse.h"
#include "pelc/frame/pelcchar.h"

// RM_ADD_TO_MENU is defined in pelc/frame/pelcinit.cpp, where the library's
// static registrations run in their fixed order.

namespace {
constexpr const char* kSource = "pelcrmnu";

// The state bits a copied item keeps: grayed, disabled, checked, popup, the
// two break marks and the separator mark.
constexpr UINT kCopiedState = 0x87B;
// The longest item text a copy keeps, in bytes.
constexpr size_t kCopiedTextMax = 79;

// The item's text, cut to kCopiedTextMax bytes at a character boundary.
std::string CopiedText(HMENU hMenu, int nPos)
{
    const int n = ::GetMenuStringA(hMenu, static_cast<UINT>(nPos), nullptr, 0, MF_BYPOSITION);
    if (n <= 0)
        return std::string();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const int got = ::GetMenuStringA(hMenu, static_cast<UINT>(nPos), text.data(), n + 1, MF_BYPOSITION);
    text.resize(got > 0 && got <= n ? static_cast<size_t>(got) : 0);
    text.resize(pelcrmnu::CutAtCharacter(text.data(), text.size(), kCopiedTextMax, PelcProcessChars()));
    return text;
}
}  // namespace

PelcRightMenu::PelcRightMenu(UINT nReserved, CPoint pt, CWnd* pWnd) : m_pt(pt), m_pWnd(pWnd)
{
    (void)nReserved;
    m_menu.CreatePopupMenu();

    // The walk holds window handles only: a contributor may destroy its window
    // (and with it the window object), and a destroyed window has no parent,
    // so the walk ends there without touching it again.
    const HWND hClicked = CWnd::SafeHwnd(pWnd);
    WPARAM level = 0;
    for (HWND h = hClicked; h != nullptr && ::IsWindow(h); ++level) {
        if (::SendMessageA(h, RM_ADD_TO_MENU, level, reinterpret_cast<LPARAM>(this)) != 0)
            break;
        h = ::GetParent(h);
    }

    PELC_ASSERT(pWnd != nullptr, kSource, 112);
    // Without the clicked window there is no place to show the menu at: the
    // point is in its client coordinates.
    if (hClicked == nullptr || !::IsWindow(hClicked))
        return;
    ::ClientToScreen(hClicked, &m_pt);
    m_menu.TrackPopupMenu(TPM_RIGHTBUTTON, m_pt.x, m_pt.y, AfxGetMainWnd());
}

PelcRightMenu::~PelcRightMenu() { m_menu.DestroyMenu(); }

BOOL PelcRightMenu::IsEmpty() const { return m_menu.GetMenuItemCount() <= 0; }

BOOL PelcRightMenu::FindNextEmptyPopup(const CMenu& menu, UINT& nPos, UINT nStart)
{
    (void)menu;
    const int count = m_menu.GetMenuItemCount();
    for (int pos = static_cast<int>(nStart); nStart <= 0x7FFFFFFFu && pos < count; ++pos) {
        // The item count is asked of the submenu itself: the count in the
        // item's state is one byte and reads 0 for a submenu of 256 items.
        const HMENU hSub = ::GetSubMenu(m_menu.m_hMenu, pos);
        if (hSub != nullptr && ::GetMenuItemCount(hSub) == 0) {
            nPos = static_cast<UINT>(pos);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL PelcRightMenu::AppendMenu(UINT nIDResource)
{
    // A resource number is 16 bits: a larger one would name another resource.
    if (nIDResource == 0 || nIDResource > 0xFFFF)
        return FALSE;
    CMenu loaded;
    // LoadMenu finds the module through AfxFindResourceHandle (RT_MENU).
    if (!loaded.LoadMenu(nIDResource))
        return FALSE;
    AppendMenu(m_pWnd, &m_menu, loaded);
    loaded.DestroyMenu();
    return TRUE;
}

void PelcRightMenu::AppendMenu(const CMenu& menu) { AppendMenu(m_pWnd, &m_menu, menu); }

void PelcRightMenu::AppendMenu(CWnd* pWnd, CMenu* pDest, const CMenu& src)
{
    (void)pWnd;
    if (pDest == nullptr || pDest->m_hMenu == nullptr || src.m_hMenu == nullptr)
        return;
    // Submenus are copied with a stack of their own rather than by recursion,
    // so that a menu of any depth copies in a bounded stack. A submenu copy is
    // filled before it is attached, so that the system's check of the menu
    // depth sees it whole; one the system refuses is missing, and freed.
    struct Level {
        HMENU src;
        HMENU dest;
        int pos;
        int count;
        UINT flags;        // how dest is attached to the level below it
        std::string text;
    };
    std::vector<Level> stack;
    stack.push_back({src.m_hMenu, pDest->m_hMenu, 0, ::GetMenuItemCount(src.m_hMenu), 0, std::string()});
    while (!stack.empty()) {
        if (stack.back().pos >= stack.back().count) {
            Level done = std::move(stack.back());
            stack.pop_back();
            if (!stack.empty() &&
                !::AppendMenuA(stack.back().dest, done.flags, reinterpret_cast<UINT_PTR>(done.dest), done.text.c_str()))
                ::DestroyMenu(done.dest);
            continue;
        }
        Level& level = stack.back();
        const int pos = level.pos++;
        const UINT state = ::GetMenuState(level.src, static_cast<UINT>(pos), MF_BYPOSITION);
        if (state == static_cast<UINT>(-1))
            continue;
        std::string text = CopiedText(level.src, pos);
        const HMENU hSub = ::GetSubMenu(level.src, pos);
        if (hSub == nullptr) {
            ::AppendMenuA(level.dest, state & kCopiedState, ::GetMenuItemID(level.src, pos), text.c_str());
            continue;
        }
        // For a submenu the high byte of the state is its item count.
        const HMENU hCopy = ::CreatePopupMenu();
        if (hCopy != nullptr)
            stack.push_back({hSub, hCopy, 0, ::GetMenuItemCount(hSub), ((state & 0xFF) & kCopiedState) | MF_POPUP,
                             std::move(text)});
    }
}

void PelcRightMenu::AppendMenuItem(UINT nID, PelnString strText, UINT nFlags)
{
    m_menu.AppendMenu(nFlags, nID, strText);
}

void PelcRightMenu::AppendSeparator() { m_menu.AppendMenu(MF_SEPARATOR); }

void PelcRightMenu::AppendMenuList(UINT nFirstID, const CStringArray& texts)
{
    CUIntArray ids;
    ids.SetSize(texts.GetSize());
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        ids[i] = nFirstID + static_cast<UINT>(i);
    AppendMenuList(ids, texts);
}

void PelcRightMenu::AppendMenuList(const CUIntArray& ids, const CStringArray& texts) { InsertMenuList(-1, ids, texts); }

void PelcRightMenu::InsertMenuList(int nPos, const CUIntArray& ids, const CStringArray& texts)
{
    InsertMenuList(&m_menu, nPos, ids, texts, -1);
}

void PelcRightMenu::InsertMenuList(CMenu* pMenu, int nPos, const CUIntArray& ids, const CStringArray& texts,
                                   int nCount)
{
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return;
    // -1 appends, and so does any position past the end.
    UINT pos = static_cast<UINT>(nPos);
    const INT_PTR nTexts = texts.GetSize();
    INT_PTR count = nCount < 0 || nCount > nTexts ? nTexts : nCount;
    PELC_ASSERT(ids.GetSize() >= count, kSource, 305);
    if (ids.GetSize() < count)
        count = ids.GetSize();

    std::vector<std::string_view> views;
    views.reserve(static_cast<size_t>(count));
    for (INT_PTR i = 0; i < count; ++i)
        views.emplace_back(static_cast<LPCSTR>(texts[i]), static_cast<size_t>(texts[i].GetLength()));
    const std::vector<pelcrmnu::MenuNode> nodes = pelcrmnu::PlanMenuList(views, views.size());

    // The plan lists a submenu before what it holds. Taken from the last node
    // to the first, each submenu is complete before it is attached, so that
    // the system's check of the menu depth sees it whole, and the items of
    // one menu, each inserted at that menu's first position, end up in list
    // order. An item the system refuses is missing, and so is what a refused
    // submenu held. A submenu's menu is made when the first of its items
    // (its last in list order) is met.
    const UINT existing = static_cast<UINT>(pMenu->GetMenuItemCount());
    if (pos > existing)
        pos = existing;
    std::vector<HMENU> menus(nodes.size(), nullptr);
    for (size_t n = nodes.size(); n-- > 0;) {
        const pelcrmnu::MenuNode& node = nodes[n];
        HMENU hParent = pMenu->m_hMenu;
        UINT at = pos;
        if (node.parent >= 0) {
            HMENU& hOwn = menus[static_cast<size_t>(node.parent)];
            if (hOwn == nullptr)
                hOwn = ::CreatePopupMenu();
            hParent = hOwn;
            at = 0;
        }
        switch (node.kind) {
        case pelcrmnu::NodeKind::Separator:
            if (hParent != nullptr)
                ::InsertMenuA(hParent, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            break;
        case pelcrmnu::NodeKind::Item:
            if (hParent != nullptr) {
                const UINT id = ids[static_cast<INT_PTR>(node.entry)];
                const UINT flags = MF_BYPOSITION | MF_STRING | (id == 0 ? MF_GRAYED | MF_DISABLED : 0);
                ::InsertMenuA(hParent, at, flags, id, node.label.c_str());
            }
            break;
        case pelcrmnu::NodeKind::Submenu: {
            HMENU hSub = menus[n] != nullptr ? menus[n] : ::CreatePopupMenu();
            menus[n] = nullptr;
            if (hSub != nullptr && (hParent == nullptr || !::InsertMenuA(hParent, at, MF_BYPOSITION | MF_POPUP,
                                                                         reinterpret_cast<UINT_PTR>(hSub),
                                                                         node.label.c_str())))
                ::DestroyMenu(hSub);
            break;
        }
        }
    }
}
