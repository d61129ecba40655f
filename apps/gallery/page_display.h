// The gallery's display page: quick gauges, a context menu filled by a window
// chain, and the SQL text panel toggled by a button.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A key of the script: its virtual key, with Shift held or not.
struct DisplayKey {
    WORD vk;
    bool shift;
};

// Opens the page (or brings it to the front) and waits until it is in front
// and idle; false when it could not be created. While it is open the page is
// the application's main window, so that the context menu's commands reach it.
bool OpenDisplayPage();
void CloseDisplayPage();

// What the page does is written to standard output as it happens: each
// menu that opens with its items ("menu open: ..."), the command chosen
// ("context menu: chose ..."), the panel shown or hidden with the change of
// the page's height.

// The script names of the page: {DISPLAY} opens it, {SQL} clicks its "Show
// SQL" / "Hide SQL" button. The answer is false when the name is not one of
// the page's; a name of the page while it is closed only writes a message.
bool PerformDisplayNamed(const std::string& name);

// {MENU}: a real right click on the page's box opens the context menu, the
// keys are typed into it (from a second thread: the menu's own loop runs
// inside the click), then Escape until it is closed. Writes a message when the
// page is closed or the menu does not open.
void ChooseFromDisplayMenu(const std::vector<DisplayKey>& keys);

// The page's screenshots into outDir (none when empty), each through real
// input: the gauges with the panel hidden, the context menu open in its View
// submenu (then "Small icons" chosen), the SQL panel shown. Opens the page
// when it is closed; false when a step failed (each is reported).
bool ShowDisplayPage(const std::string& outDir);
