// The gallery's display page: gauges painted by PelcQuickGauge, a context menu
// built by PelcRightMenu from a box, its group box and the page, and a
// PelcSQLPanel toggled by a button.
#include "page_display.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "afx/core/afxcoll.h"
#include "afx/win/afxapp.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxdpi.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxpng.h"
#include "afx/win/afxwin.h"
#include "gallery_ids.h"
#include "pelc/display/pelcqg.h"
#include "pelc/display/pelcrmnu.h"
#include "pelc/display/pelcsqlp.h"
#include "common/input.h"
#include "common/pump.h"
#include "common/windowshot.h"
#include "support/canvas.h"

namespace {

// The pumps and the input driver are the programs' shared ones; the
// gallery's run installs the filter that hands each page its dialog messages.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return pelcapp::PumpUntil(done, static_cast<DWORD>(timeoutMs));
}

void Settle() { pelcapp::PumpUntilIdle(500); }

void Press(DisplayKey key)
{
    pelcapp::PressKey(key.vk, key.shift ? pelcapp::Modifiers::Shift : pelcapp::Modifiers::None);
}

bool WindowShot(HWND hwnd, const std::string& dir, const char* name)
{
    return pelcapp::WindowShot(hwnd, dir, name, "gallery", &Settle);
}

// The screen's pixels in r: a menu is a window of its own, so the page and
// its open menus are taken from the screen together. What the screen shows is
// opaque, whatever the copy leaves in the fourth bytes.
bool ScreenShot(const RECT& r, const std::string& dir, const char* name)
{
    const std::string path = dir + "/" + name;
    pelctest::Canvas canvas(r.right - r.left, r.bottom - r.top);
    HDC screen = ::GetDC(nullptr);
    bool ok = canvas.Valid() && screen != nullptr &&
              ::BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), screen, r.left, r.top, SRCCOPY);
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    if (ok) {
        ::GdiFlush();
        uint32_t* px = canvas.Bits();
        for (size_t i = 0, n = static_cast<size_t>(canvas.Width()) * static_cast<size_t>(canvas.Height()); i < n; ++i)
            px[i] |= 0xFF000000u;
        ok = pelcafx::SavePng(canvas.Bitmap(), path.c_str());
    }
    return pelcapp::ReportPicture(ok, path, "gallery");
}

std::vector<HWND> VisibleMenus()
{
    std::vector<HWND> menus;
    for (HWND h = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); h != nullptr;
         h = ::FindWindowExA(nullptr, h, "#32768", nullptr))
        if (::IsWindowVisible(h))
            menus.push_back(h);
    return menus;
}

// Waits (on a thread that is not the page's) until at least n menus show, or
// at most n when fewer is true.
bool WaitForMenus(size_t n, bool fewer, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto reached = [&] { return fewer ? VisibleMenus().size() <= n : VisibleMenus().size() >= n; };
    while (!reached() && std::chrono::steady_clock::now() < deadline)
        ::Sleep(10);
    return reached();
}

// The text of a menu item as a line shows it: "-" for a separator, a
// submenu's label followed by " >".
std::string ItemLine(HMENU menu, int pos)
{
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    if (!::GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &info))
        return "?";
    if ((info.fType & MFT_SEPARATOR) != 0)
        return "-";
    std::string line;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c != '&')
            line += *c;
    if (info.hSubMenu != nullptr)
        line += " >";
    if ((info.fState & MFS_GRAYED) != 0)
        line += " (grayed)";
    return line;
}

// Gauges at several fractions: plain, with text, with a mark in the
// context's brush, and one clamped from 1.3 (with its warning trace).
class GaugeView : public CStatic {
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        struct Gauge {
            double percent;
            const char* text;
            double mark;
        };
        const Gauge gauges[] = {
            {0.25, nullptr, -1.0},
            {0.5, "50 %, mark at 75 %", 0.75},
            {0.8, "80 %, mark at 20 %", 0.2},
            {1.3, "130 % shows full", -1.0},
        };
        const int spacing = PelcQuickGauge::GetEdgeSpacing(m_hWnd);
        const int height = (client.Height() - spacing * 3) / 4;
        CFont* oldFont = dc.SelectObject(GetParent()->GetFont());
        CBrush markBrush(RGB(220, 30, 30));
        CBrush* oldBrush = dc.SelectObject(&markBrush);
        for (int i = 0; i < 4; ++i) {
            const int top = i * (height + spacing);
            const RECT r = {0, top, client.right, top + height};
            PelcQuickGauge::DrawGauge(&dc, r, gauges[i].percent, RGB(70, 130, 200), RGB(235, 235, 235),
                                      gauges[i].text, RGB(0, 0, 0), gauges[i].mark, RGB(220, 30, 30));
        }
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldFont);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GaugeView, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The group box around the menu's box: it adds a View submenu.
class MenuGroup : public CButton {
protected:
    LRESULT OnAddToMenu(WPARAM, LPARAM lParam)
    {
        auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
        CStringArray texts;
        texts.Add("");
        texts.Add("View\nLarge icons");
        texts.Add("View\nSmall icons");
        CUIntArray ids;
        ids.Add(0);
        ids.Add(ID_DISPLAY_LARGE);
        ids.Add(ID_DISPLAY_SMALL);
        menu->AppendMenuList(ids, texts);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuGroup, CButton)
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &MenuGroup::OnAddToMenu)
END_MESSAGE_MAP()

// The box that is right-clicked: it adds its own two items and opens the menu.
class MenuBox : public CWnd {
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 230));
        CFont* oldFont = dc.SelectObject(GetParent()->GetParent()->GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText("Right-click here", -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        dc.SelectObject(oldFont);
    }
    afx_msg void OnRButtonUp(UINT, CPoint point) { PelcRightMenu menu(0, point, this); }
    LRESULT OnAddToMenu(WPARAM, LPARAM lParam)
    {
        auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
        menu->AppendMenuItem(ID_DISPLAY_COPY, "&Copy value", MF_STRING);
        menu->AppendMenuItem(ID_DISPLAY_PROPERTIES, "&Properties...", MF_STRING);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuBox, CWnd)
    ON_WM_PAINT()
    ON_WM_RBUTTONUP()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &MenuBox::OnAddToMenu)
END_MESSAGE_MAP()

const char* const kSql = "SELECT name, size\nFROM tables\nWHERE owner = 'admin'\nORDER BY size DESC";

class DisplayPage : public CDialog {
public:
    DisplayPage() : CDialog(IDD_DISPLAYPAGE) {}

    GaugeView m_gauges;
    MenuGroup m_group;
    MenuBox m_box;
    PelcSQLPanel m_sql;
    std::string m_choice;
    CWnd* m_pPreviousMain = nullptr;

    bool IsOpen() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    HWND SqlButton() const { return ::GetDlgItem(m_hWnd, IDC_SQLBUTTON); }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_choice.clear();
        // Beside the other two pages rather than over them: a click meant for
        // this page must not land on one of theirs while the window system
        // is still raising it.
        ::SetWindowPos(m_hWnd, nullptr, 460, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_gauges.SubclassDlgItem(IDC_GAUGES, this);
        // The group and its box take the placeholder's place.
        CRect area;
        GetDlgItem(IDC_MENUAREA)->GetWindowRect(&area);
        ScreenToClient(&area);
        GetDlgItem(IDC_MENUAREA)->ShowWindow(SW_HIDE);
        m_group.Create("Context menu", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, area, this, IDC_MENUAREA + 100);
        m_group.SetFont(GetFont());
        // The box keeps clear of the group's caption and edges at the page's DPI.
        const UINT dpi = AfxGetDpiForWindow(m_hWnd);
        const CRect box(AfxScaleForDpi(12, dpi), AfxScaleForDpi(18, dpi), area.Width() - AfxScaleForDpi(12, dpi),
                        area.Height() - AfxScaleForDpi(8, dpi));
        m_box.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), "",
                       WS_CHILD | WS_VISIBLE, box, &m_group, 1);
        // A page opened again makes its panel afresh below the new window.
        m_sql.Init(this, TRUE);
        m_sql.SetPanelText("SQL Text");
        m_sql.SetSQLText(kSql);
        // The menu's commands go to the application's main window: the page,
        // while it is open.
        CWinApp* app = AfxGetApp();
        m_pPreviousMain = app->m_pMainWnd;
        app->m_pMainWnd = this;
        return TRUE;
    }
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    afx_msg void OnDestroy()
    {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == this)
            app->m_pMainWnd = m_pPreviousMain;
        CDialog::OnDestroy();
    }

    // The page's own item, at the end of the menu.
    LRESULT OnAddToMenu(WPARAM, LPARAM lParam)
    {
        auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
        menu->AppendSeparator();
        menu->AppendMenuItem(ID_DISPLAY_REFRESH, "&Refresh page", MF_STRING);
        return 0;
    }
    // As the menu, its owner, the page hears of each popup that opens: it
    // reports the items the window chain gathered.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
    {
        if (bSysMenu || pPopupMenu == nullptr)
            return;
        const HMENU menu = pPopupMenu->GetSafeHmenu();
        std::string line;
        const int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i)
            line += (i > 0 ? " | " : "") + ItemLine(menu, i);
        std::printf("menu open: %s\n", line.c_str());
        std::fflush(stdout);
    }
    void OnMenuCommand(UINT nID)
    {
        static const struct {
            UINT id;
            const char* name;
        } names[] = {{ID_DISPLAY_COPY, "Copy value"},
                     {ID_DISPLAY_PROPERTIES, "Properties..."},
                     {ID_DISPLAY_LARGE, "View > Large icons"},
                     {ID_DISPLAY_SMALL, "View > Small icons"},
                     {ID_DISPLAY_REFRESH, "Refresh page"}};
        m_choice = "?";
        for (const auto& n : names)
            if (n.id == nID)
                m_choice = n.name;
        m_choice += " (" + std::to_string(nID) + ")";
        SetDlgItemText(IDC_CHOICE, ("chosen: " + m_choice).c_str());
        std::printf("context menu: chose %s\n", m_choice.c_str());
        std::fflush(stdout);
    }
    afx_msg void OnSqlButton()
    {
        CRect before, after;
        GetWindowRect(&before);
        m_sql.Show(!m_sql.IsShowing());
        GetWindowRect(&after);
        SetDlgItemText(IDC_SQLBUTTON, m_sql.IsShowing() ? "Hide &SQL" : "Show &SQL");
        const int grown = after.Height() - before.Height();
        if (m_sql.IsShowing())
            std::printf("SQL panel shown: the page grew by %d pixels\n", grown);
        else
            std::printf("SQL panel hidden: the page shrank by %d pixels\n", -grown);
        std::fflush(stdout);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DisplayPage, CDialog)
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &DisplayPage::OnAddToMenu)
    ON_COMMAND_RANGE(ID_DISPLAY_COPY, ID_DISPLAY_REFRESH, &DisplayPage::OnMenuCommand)
    ON_BN_CLICKED(IDC_SQLBUTTON, &DisplayPage::OnSqlButton)
END_MESSAGE_MAP()

// The gallery has no application object of its own: the page brings one, so
// that there is a main window to own the menu.
std::unique_ptr<CWinApp> g_app;
std::unique_ptr<DisplayPage> g_page;

bool PageOpen() { return g_page != nullptr && g_page->IsOpen(); }

bool NeedPage(const char* name)
{
    if (PageOpen())
        return true;
    std::fprintf(stderr, "gallery: {%s} needs the display page ({DISPLAY})\n", name);
    return false;
}

// Opens the menu with a right click on the box and types the keys into it
// from a second thread; beforeLast runs on that thread before the last key.
// The menu is closed with Escape when the keys leave it open. False when the
// menu did not open.
bool DriveMenu(const std::vector<DisplayKey>& keys, const std::function<void()>& beforeLast)
{
    std::atomic<bool> opened{false}, finished{false};
    std::thread driver([&] {
        if (WaitForMenus(1, false, 3000)) {
            opened = true;
            // The menu opens with its corner under the cursor, where a mouse
            // move would take the selection away from the keys: the cursor
            // moves off it, to where the menu loop pays it no heed.
            RECT r;
            ::GetWindowRect(VisibleMenus().front(), &r);
            ::SetCursorPos(r.left - 10, r.top - 10);
            for (size_t i = 0; i < keys.size(); ++i) {
                if (i + 1 == keys.size() && beforeLast)
                    beforeLast();
                Press(keys[i]);
                ::Sleep(30);
            }
            // Escape only once the keys have had their time, so that it cannot
            // reach the page after a key closed the menu; one per open level.
            WaitForMenus(0, true, 1500);
            for (int tries = 0; tries < 8 && !VisibleMenus().empty(); ++tries) {
                const size_t open = VisibleMenus().size();
                Press(DisplayKey{VK_ESCAPE, false});
                WaitForMenus(open - 1, true, 1000);
            }
        }
        finished = true;
    });
    pelcapp::ClickCenter(g_page->m_box.m_hWnd, pelcapp::Button::Right);
    PumpUntil([&] { return finished.load() && VisibleMenus().empty(); }, 15000);
    driver.join();
    Settle();
    if (!opened)
        std::fprintf(stderr, "gallery: the display page's context menu did not open\n");
    return opened;
}

bool ClickSqlButton()
{
    const BOOL was = g_page->m_sql.IsShowing();
    pelcapp::ClickCenter(g_page->SqlButton());
    if (PumpUntil([&] { return !PageOpen() || g_page->m_sql.IsShowing() != was; }, 3000))
        return true;
    std::fprintf(stderr, "gallery: the SQL panel did not %s\n", was ? "hide" : "show");
    return false;
}

}  // namespace

bool OpenDisplayPage()
{
    if (AfxGetApp() == nullptr)
        g_app = std::make_unique<CWinApp>("gallery");
    if (g_page == nullptr)
        g_page = std::make_unique<DisplayPage>();
    if (!g_page->IsOpen()) {
        if (!g_page->Create(IDD_DISPLAYPAGE)) {
            std::fprintf(stderr, "gallery: the display page could not be created\n");
            return false;
        }
        std::printf("display page: open\n");
    }
    g_page->ShowWindow(SW_SHOW);
    g_page->SetForegroundWindow();
    Settle();
    PumpUntil([] { return !PageOpen() || ::GetForegroundWindow() == g_page->m_hWnd; }, 2000);
    Settle();
    return PageOpen();
}

void CloseDisplayPage()
{
    if (PageOpen())
        g_page->DestroyWindow();
    g_page.reset();
    g_app.reset();
}

bool PerformDisplayNamed(const std::string& name)
{
    if (name == "DISPLAY") {
        OpenDisplayPage();
    } else if (name == "SQL") {
        if (NeedPage("SQL"))
            ClickSqlButton();
    } else {
        return false;
    }
    return true;
}

void ChooseFromDisplayMenu(const std::vector<DisplayKey>& keys)
{
    if (NeedPage("MENU"))
        DriveMenu(keys, nullptr);
}

bool ShowDisplayPage(const std::string& outDir)
{
    if (!OpenDisplayPage())
        return false;
    bool ok = true;
    if (g_page->m_sql.IsShowing())
        ok = ClickSqlButton();
    ok = WindowShot(g_page->m_hWnd, outDir, "gallery-display.png") && ok;

    // Into the View submenu, whose second item is taken with the menus open.
    bool shot = outDir.empty();
    const std::vector<DisplayKey> keys = {{VK_DOWN, false}, {VK_DOWN, false}, {VK_DOWN, false},
                                          {VK_RIGHT, false}, {VK_DOWN, false}, {VK_RETURN, false}};
    const bool opened = DriveMenu(keys, [&] {
        if (outDir.empty())
            return;
        if (!WaitForMenus(2, false, 5000)) {
            std::fprintf(stderr, "gallery: the display page's View submenu did not open\n");
            return;
        }
        ::Sleep(200);  // the menus paint on the page's thread
        RECT all;
        ::GetWindowRect(g_page->m_hWnd, &all);
        for (HWND h : VisibleMenus()) {
            RECT r;
            ::GetWindowRect(h, &r);
            ::UnionRect(&all, &all, &r);
        }
        shot = ScreenShot(all, outDir, "gallery-display-menu.png");
    });
    ok = opened && shot && ok;
    if (opened && g_page->m_choice.empty()) {
        std::fprintf(stderr, "gallery: the display page's context menu chose nothing\n");
        ok = false;
    }

    if (PageOpen() && ClickSqlButton())
        ok = WindowShot(g_page->m_hWnd, outDir, "gallery-display-sql.png") && ok;
    else
        ok = false;
    std::fflush(stdout);
    return ok;
}
