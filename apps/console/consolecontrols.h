// The console's own kinds of the library's controls: a field edit with fixed
// ranges, an edit that holds digits only, and a radio group a script can
// click.
#pragma once
#include "pelc/edit/pelcedtf.h"
#include "pelc/edit/pelcedtv.h"
#include "pelc/edit/pelcrbtn.h"

#include <utility>
#include <vector>

namespace console {

struct FieldRange {
    int min;
    int max;
};

// A field edit whose fields have fixed ranges; only digits may be typed.
class RangedFieldEdit : public PelcFieldEdit {
public:
    explicit RangedFieldEdit(std::vector<FieldRange> ranges) : m_ranges(std::move(ranges)) {}
    BOOL IsWordChar(UINT nChar) const override { return nChar >= '0' && nChar <= '9'; }
    void InvalidChar() const override { ::MessageBeep(MB_ICONHAND); }

protected:
    void GetRange(int nField, int* pMin, int* pMax) const override;

private:
    std::vector<FieldRange> m_ranges;
};

// Valid while it holds digits only (at most nine, so that the number fits).
class DigitsEdit : public PelcValidEdit {
public:
    BOOL IsValid() const override;
};

// A radio group whose buttons a script can find: button k is child k + 1.
class RadioGroup : public PelcRadioButtons {
public:
    HWND Button(UINT k) const { return ::GetDlgItem(m_hWnd, static_cast<int>(k) + 1); }
};

}  // namespace console
