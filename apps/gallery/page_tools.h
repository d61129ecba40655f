// The tools page of the gallery: a frame with a status bar and a tool palette
// of the sample tools beside the gallery (the command-line tool, and the OLE
// tool started by its program since the page has no server document), a tool
// whose program has gone, shown disabled, and one whose program cannot start,
// whose failure the page shows in its status bar.
#pragma once
#include <string>

namespace gallery {

// Runs the page; 0 when every step and screenshot worked, 2 (before any
// window opens) when the script holds a step it does not know. With bStay the
// frame stays open until it is closed. The steps of keys, in braces:
//   {TOOL n}   clicks button n of the palette (0 the command-line tool, 1 the
//              OLE tool, 2 the tool whose program has gone, 3 the program that
//              cannot start) and waits for what it does
int RunToolsPage(const std::string& keys, const std::string& outDir, bool bStay);
// Checks a script before the page opens: only {TOOL n} steps with n from 0
// to 3; false, with a message, at the first that is not.
bool CheckToolsScript(const std::string& keys);

}  // namespace gallery
