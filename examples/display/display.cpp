// The display helpers in a dialog: a gauge painted with PelcQuickGauge over
// a placeholder, a context menu that the right-clicked window and its
// parents fill (PelcRightMenu), and a collapsible read-only panel of SQL
// text below the dialog (PelcSQLPanel). The menu's commands change the
// gauge; the button shows and hides the panel. OK prints the gauge's level.
#include "afx/win/afxapp.h"
#include "afx/win/afxdlg.h"
#include "afx/win/afxmsg.h"
#include "afx/win/afxwin.h"
#include "pelc/display/pelcqg.h"
#include "pelc/display/pelcrmnu.h"
#include "pelc/display/pelcsqlp.h"

// WinMain, calling AfxWinMain: in exactly one source file of a program.
#include "afx/win/afxwinmain.h"

#include "guideshot.h"
#include "resource.h"

#include <cstdio>

// The placeholder, painted as a gauge. The gauge keeps nothing: the view
// holds the level and the mark, and paints them each time.
class GaugeView : public CStatic {
public:
    double m_level = 0.6;  // 0 empty, 1 full
    double m_mark = 0.8;   // negative: no mark

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        char text[48];
        std::snprintf(text, sizeof text, "%d %%", static_cast<int>(m_level * 100 + 0.5));
        // The text takes the font selected in the context (the dialog's),
        // the mark the brush.
        CFont* oldFont = dc.SelectObject(GetParent()->GetFont());
        CBrush markBrush(RGB(200, 30, 30));
        CBrush* oldBrush = dc.SelectObject(&markBrush);
        PelcQuickGauge::DrawGauge(&dc, client, m_level, RGB(70, 130, 200), RGB(235, 235, 235), text, RGB(0, 0, 0),
                                  m_mark, RGB(200, 30, 30));
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldFont);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GaugeView, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

const char* const kSql = "SELECT name, size\nFROM tables\nWHERE owner = :owner\nORDER BY size DESC";

class DisplayDlg : public CDialog {
public:
    DisplayDlg() : CDialog(IDD_DISPLAY) {}
    double Level() const { return m_gauge.m_level; }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_gauge.SubclassDlgItem(IDC_GAUGE, this);

        // The panel goes below the client area as it is now; TRUE: showing
        // it grows the dialog, hiding it gives the height back.
        m_sql.Init(this, TRUE);
        m_sql.SetPanelText("SQL Text");
        m_sql.SetSQLText(kSql);
        CRect before, after;
        GetWindowRect(&before);
        m_sql.Show(TRUE);
        GetWindowRect(&after);
        std::printf("SQL panel shown: the dialog grew by %d pixels\n", after.Height() - before.Height());
        std::fflush(stdout);

        GuideShotWhenAsked(this);
        return TRUE;
    }

    void OnOK() override
    {
        std::printf("level %d %%\n", static_cast<int>(Level() * 100 + 0.5));
        CDialog::OnOK();
    }

    // A right click on the dialog, or on a static control (which lets the
    // click through to it): the menu is built and shown at once.
    afx_msg void OnRButtonUp(UINT, CPoint point) { PelcRightMenu menu(0, point, this); }

    // The window clicked, then each of its parents, is asked for its items;
    // non-zero would keep the windows further out from adding theirs.
    LRESULT OnAddToMenu(WPARAM, LPARAM lParam)
    {
        auto* menu = reinterpret_cast<PelcRightMenu*>(lParam);
        menu->AppendMenuItem(ID_GAUGE_MORE, "&Fuller", m_gauge.m_level < 1 ? MF_STRING : MF_STRING | MF_GRAYED);
        menu->AppendMenuItem(ID_GAUGE_LESS, "&Emptier", m_gauge.m_level > 0 ? MF_STRING : MF_STRING | MF_GRAYED);
        menu->AppendSeparator();
        menu->AppendMenuItem(ID_GAUGE_MARK, "Show the &mark", m_gauge.m_mark >= 0 ? MF_STRING | MF_CHECKED : MF_STRING);
        return 0;
    }

    // The chosen command comes to the application's main window: this dialog.
    afx_msg void OnGaugeCommand(UINT nID)
    {
        GaugeView& g = m_gauge;
        if (nID == ID_GAUGE_MORE)
            g.m_level = g.m_level + 0.1 > 1 ? 1 : g.m_level + 0.1;
        else if (nID == ID_GAUGE_LESS)
            g.m_level = g.m_level - 0.1 < 0 ? 0 : g.m_level - 0.1;
        else
            g.m_mark = g.m_mark >= 0 ? -1.0 : 0.8;
        g.Invalidate();
        char text[48];
        std::snprintf(text, sizeof text, "level %d %%", static_cast<int>(g.m_level * 100 + 0.5));
        SetDlgItemText(IDC_CHOICE, text);
    }

    afx_msg void OnSqlButton()
    {
        m_sql.Show(!m_sql.IsShowing());
        SetDlgItemText(IDC_SQLBUTTON, m_sql.IsShowing() ? "Hide &SQL" : "Show &SQL");
    }

    GaugeView m_gauge;
    PelcSQLPanel m_sql;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DisplayDlg, CDialog)
    ON_WM_RBUTTONUP()
    ON_REGISTERED_MESSAGE(PelcRightMenu::RM_ADD_TO_MENU, &DisplayDlg::OnAddToMenu)
    ON_COMMAND_RANGE(ID_GAUGE_MORE, ID_GAUGE_MARK, &DisplayDlg::OnGaugeCommand)
    ON_BN_CLICKED(IDC_SQLBUTTON, &DisplayDlg::OnSqlButton)
END_MESSAGE_MAP()

// The menu is owned by the application's main window: a dialog-based
// program makes its dialog that window.
class DisplayApp : public CWinApp {
public:
    DisplayApp() : CWinApp("Display helpers") {}

    BOOL InitInstance() override
    {
        DisplayDlg dlg;
        m_pMainWnd = &dlg;
        m_ok = dlg.DoModal() == IDOK;
        m_pMainWnd = nullptr;
        return FALSE;  // no message loop of its own: ExitInstance ends the program
    }

    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return m_ok && GuideShotOk() ? 0 : 1;
    }

private:
    bool m_ok = false;
};

// The one application object: AfxWinMain runs it.
DisplayApp theApp;
