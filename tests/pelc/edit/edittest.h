// Shared tools of the edit and choice control tests: a modeless dialog whose
// controls are attached by the test, a counter of the library's beeps, and
// readers of an edit's text, selection and the focus.
#pragma once
#include <pelc.h>

#include "edit_ids.h"
#include "support/beeps.h"
#include "support/input.h"
#include "support/msgrecorder.h"
#include "support/pump.h"
#include "support/tracecapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace edittest {

using pelctest::Modifiers;

using pelctest::BeepCounter;

// A notification header as the dialog received it.
struct Notice {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// A modeless dialog from a template of edit.rc; attach runs in OnInitDialog
// and subclasses the controls under test. WM_NOTIFY headers are logged.
class TestDialog : public CDialog {
public:
    std::function<void(TestDialog&)> attach;
    std::vector<Notice> notices;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (attach)
            attach(*this);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr != nullptr)
            notices.push_back(Notice{hdr->hwndFrom, hdr->idFrom, hdr->code});
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // A test's Escape must not close the dialog under it.
    void OnCancel() override {}
    void OnOK() override {}
};

// Creates dlg from template nID, brings it to the front and routes the pumps
// through its dialog manager while the returned scope lives.
std::unique_ptr<pelctest::DialogPumpScope> Open(TestDialog& dlg, UINT nID);

std::string Text(HWND hwnd);
std::pair<int, int> Sel(HWND hwnd);
// Gives hwnd the focus (the dialog's own way) and waits for it.
bool Focus(CDialog& dlg, HWND hwnd);
// Waits until hwnd has the focus.
bool WaitFocus(HWND hwnd, DWORD ms = 2000);
// The dialog control ID of the focus, or 0.
int FocusID();

// One key of a table: a virtual key and the modifiers held.
struct Key {
    WORD vk;
    Modifiers mods = Modifiers::None;
};
// Presses each key in turn, pumping after each.
void Press(std::initializer_list<Key> keys);
void Press(const std::vector<Key>& keys);

// A dialog holding the field edit between IDC_BEFORE and IDC_AFTER.
template <class Edit> struct FieldDialog {
    Edit edit;
    TestDialog dlg;
    std::unique_ptr<pelctest::DialogPumpScope> scope;

    explicit FieldDialog(std::string text)
    {
        dlg.attach = [this, text = std::move(text)](TestDialog& d) {
            edit.SubclassDlgItem(IDC_SUBJECT, &d);
            edit.SetWindowText(text.c_str());
        };
        scope = Open(dlg, IDD_FIELDS);
    }
    ~FieldDialog()
    {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    }
    HWND Spin() const
    {
        HWND help = ::GetDlgItem(dlg.m_hWnd, 1);
        return help ? ::GetDlgItem(help, 1) : nullptr;
    }
    bool Ready() const { return scope != nullptr && Spin() != nullptr; }
    // Tabs in from the edit before: the first field is selected.
    bool Enter()
    {
        if (!Focus(dlg, dlg.Item(IDC_BEFORE)))
            return false;
        Press({{VK_TAB}});
        return WaitFocus(edit.m_hWnd);
    }
};

}  // namespace edittest
