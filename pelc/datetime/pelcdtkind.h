// What stays fixed for one kind of value of the date and time editors (the
// library's own, not installed): its ranks, its carrying step, its parts in
// a COleDateTime, its starting value and the few ways its editor and control
// behave apart.
#pragma once
#include "afx/core/afxoledt.h"
#include "afx/win/afxwin.h"

namespace pelcdt {

// Where the spin starts when no field is selected.
enum class SpinStart { FirstField, FieldAtCaret };
// What a click on the editor does first.
enum class ClickStart { FieldUnderPoint, Focus };
// Whether the editor and the control hand Tab on to their parents.
enum class TabRule { HandedOn, Kept };

struct ValueRules {
    int (*rank)(int, int, int);
    void (*ofRank)(int rank, int* p0, int* p1, int* p2);
    void (*carry)(int kind, int delta, int* p0, int* p1, int* p2);
    void (*partsOf)(const COleDateTime& value, int v[3]);
    void (*setParts)(COleDateTime* value, const int v[3]);
    bool (*startingValue)(int v[3]);  // false: none to be had
    DWORD parseFlags;   // for COleDateTime::ParseDateTime
    int fourDigitKind;  // the field of four digits, 0 for none
    SpinStart spinStart;
    ClickStart clickStart;
    TabRule tab;
};

// What a control of the kind reports its broken preconditions under: its
// short source name and the documented lines of its guarded members (0: the
// member is not guarded).
struct ControlRules {
    const char* source;
    int buildLine;
    int layoutLine;
    int focusLine;
    int delimLine;
    int fontLine;
    UINT dlgCode;
    TabRule tab;
};

}  // namespace pelcdt
