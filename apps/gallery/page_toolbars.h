// The toolbars page of the gallery: a frame with a dynamic toolbar and a
// multi-row toolbar, both dockable on every side and floatable, driven by a
// key script of named mouse steps, with a screenshot after each step and the
// layout kept in the registry from one start to the next.
#pragma once
#include <string>

namespace gallery {

// Runs the page; 0 when every step and screenshot worked, 1 when a step could
// not be done (the script stops there) or a screenshot failed. With bStay the
// frame stays open until it is closed. The steps of keys are written in
// braces, one after the other:
//   {DRAG bar side}   drags the bar by its gripper (or, floating, by its
//                     frame's caption) to a side of the frame: bar is DYNAMIC
//                     or MULTI, side LEFT, RIGHT, TOP, BOTTOM, or FLOAT (the
//                     middle of the frame's pane)
//   {DBLCLK bar}      double-clicks the gripper or the floating caption
//   {HIDE bar} {SHOW bar}  hides or shows the bar
//   {ROWS+} {ROWS-}   clicks the dynamic toolbar's button for one row more or less
//   {CELL n}          clicks button n of the multi-row toolbar
//   {RESET}           puts both bars back at the top, 2 rows
int RunToolbarsPage(const std::string& keys, const std::string& outDir, bool bStay);
// Checks a script before the page opens: only steps in braces, each one the
// page knows; false, with a message, at the first that is not.
bool CheckToolbarsScript(const std::string& keys);

}  // namespace gallery
