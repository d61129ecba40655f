// The console's own kinds of the library's controls.
#include "consolecontrols.h"

#include <windows.h>

namespace console {

void RangedFieldEdit::GetRange(int nField, int* pMin, int* pMax) const
{
    if (nField >= 0 && static_cast<size_t>(nField) < m_ranges.size()) {
        *pMin = m_ranges[static_cast<size_t>(nField)].min;
        *pMax = m_ranges[static_cast<size_t>(nField)].max;
    } else {
        PelcFieldEdit::GetRange(nField, pMin, pMax);
    }
}

BOOL DigitsEdit::IsValid() const
{
    CString text;
    GetWindowText(text);
    if (text.GetLength() > 9)
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    return TRUE;
}

}  // namespace console
