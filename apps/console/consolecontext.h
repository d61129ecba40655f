// What the console's windows share: the database, the settings of the run,
// its log, and the lines it writes for scripts and tests.
#pragma once
#include <windows.h>

#include "consolemodel.h"

#include <string>

namespace console {

// What a run did, for its closing line.
struct RunLog {
    int views = 0;
    int dialogs = 0;
    int saved = 0;
    int cancelled = 0;
    int refused = 0;
    int shots = 0;
    int errors = 0;
};

// Shared by the frame and its dialogs.
struct ConsoleContext {
    Database db;
    bool dbReady = false;
    std::string lang = "AMERICAN_AMERICA.UTF8";
    LCID lcid = 0x0409;
    RunLog log;
    // The key under HKEY_CURRENT_USER that holds the console's settings (the
    // places of its bars).
    std::string settingsKey = "Software\\PELC\\Console";
    // Where exports are written, and how.
    std::string exportDir = ".";
    CsvOptions csv;
};

// A line on standard output, written at once (scripts and tests read it);
// nothing while quiet (a benchmark that writes its own results there).
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetQuiet(bool quiet);

}  // namespace console
