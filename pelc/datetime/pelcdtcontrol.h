// The control that the date and the time controls are: a window holding its
// parts (the field editor and the spin beside it) that hands its members on
// to the editor, guarding those that need the control set up first. What a
// kind of control adds is its parts' editor and the members named after its
// value.
#pragma once
#include "afx/core/afxoledt.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxwin.h"
#include "pelc/datetime/pelcdteditor.h"
#include "pelc/datetime/pelcdtpart.h"
#include "pelc/pelcapi.h"

namespace pelcdt {
struct ControlRules;
}

// The parts of a control: its editor (of the kind's own class) and the spin.
class PELC_API PelcDtParts {
public:
    virtual ~PelcDtParts();
    PelcDtParts(const PelcDtParts&) = delete;
    PelcDtParts& operator=(const PelcDtParts&) = delete;

    // Builds the children over the control's client area (nothing for an
    // empty one) and lays them out again after a resize.
    void Build(CWnd* pCtl);
    void Layout(CWnd* pCtl);
    // The editor, null without one.
    virtual PelcDtEditor* Editor() const = 0;

    CSpinButtonCtrl* m_pSpin = nullptr;  // owned
    BOOL m_bInitialized = FALSE;

protected:
    explicit PelcDtParts(const pelcdt::ControlRules& rules) : m_rules(rules) {}
    // Creates the spin and the editor; either may stay null.
    virtual void BuildEditor(CWnd* pCtl) = 0;

private:
    const pelcdt::ControlRules& m_rules;
};

// The parts of one kind of control: its editor's class and child identifier.
template <class Edit, UINT nEditID>
class PelcDtPartsOf : public PelcDtParts {
public:
    ~PelcDtPartsOf() override { delete m_pEdit; }

    PelcDtEditor* Editor() const override { return m_pEdit; }

    Edit* m_pEdit = nullptr;  // owned

protected:
    explicit PelcDtPartsOf(const pelcdt::ControlRules& rules) : PelcDtParts(rules) {}
    void BuildEditor(CWnd* pCtl) override { pelcdt::BuildParts(pCtl, m_pSpin, m_pEdit, nEditID); }
};

class PELC_API PelcDtControl : public CWnd {
public:
    void Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID);
    void SetFormat(int nFormat);
    int GetFormat();
    void SetDelim(char cDelim);
    // Typing the delimiter or the separator selects the next field (off by
    // default), and a field takes only what was typed since it was entered.
    void EnableDelimMove(BOOL bEnable);
    // Typing over with the delimiter move (on with it; off keeps the digits
    // shifting), as the editor's EnableTypeOver.
    void EnableTypeOver(BOOL bEnable);
    // Limits of the value, as the editor's members of these names.
    BOOL SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    BOOL GetRange(COleDateTime* pMin, COleDateTime* pMax) const;
    void ClearRange();
    // The stepping policy, as the editor's members of these names.
    BOOL SetStepPolicy(int nPolicy);
    int GetStepPolicy();
    // Pasting whole values (off by default), as the editor's EnablePaste.
    void EnablePaste(BOOL bEnable);
    // Allowing no value (off by default) and asking for one, as the editor's members.
    void EnableNoValue(BOOL bEnable);
    BOOL HasValue();
    // Following the user's locale (off by default), as the editor's member.
    void EnableLocaleFollow(BOOL bEnable);
    void SetFont(CFont* pFont, BOOL bRedraw);
    unsigned long QuorinToWinLocale(const char* lpszSetting);

protected:
    explicit PelcDtControl(const pelcdt::ControlRules& rules) : m_rules(rules) {}

    // ---- the kind's own
    virtual PelcDtParts* Parts() const = 0;
    // Makes the parts object (not yet built) and keeps it.
    virtual PelcDtParts* MakeParts() = 0;

    // The editor, null without parts or without one.
    PelcDtEditor* Editor() const;
    // Whether the editor may be used: reports a member used before the
    // control was set up by the locale; false without an editor.
    bool Guard(int nLine);
    // Marks the control set up; whether it has an editor to set up.
    bool MarkInitialized();

    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    // Tab handed on to the parent, for a kind whose own map names these.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BuildParts();

    const pelcdt::ControlRules& m_rules;
};

// One kind of control over its parts' class.
template <class Imp>
class PelcDtControlOf : public PelcDtControl {
public:
    ~PelcDtControlOf() override { delete m_pImp; }

    // The parts, for the owner and tests; null until the window exists.
    Imp* GetImp() const { return m_pImp; }

protected:
    explicit PelcDtControlOf(const pelcdt::ControlRules& rules) : PelcDtControl(rules) {}

    PelcDtParts* Parts() const override { return m_pImp; }
    PelcDtParts* MakeParts() override
    {
        m_pImp = new Imp;
        return m_pImp;
    }
    // The editor of the kind's own class; only after Guard or MarkInitialized said there is one.
    auto* Edit() const { return m_pImp->m_pEdit; }

    Imp* m_pImp = nullptr;
};
