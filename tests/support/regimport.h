// Registration through standard .reg files, as installers do it: the text is
// written to a file and imported with `reg import`, which (unlike regedit /S)
// fails visibly. A process imports into its own registry view: a 32-bit test
// registers classes for 32-bit containers.
#pragma once
#include <windows.h>

#include <set>
#include <string>

namespace pelctest {

// Writes text to a temporary .reg file and imports it with reg.exe. Answers
// reg's exit code (0 on success), or -1 when reg could not be run.
int RegImport(const std::string& text);

// The text as a .reg file's string value: backslashes and quotes escaped, in quotes.
std::string RegString(const std::string& text);

// The folder of the running program, with a trailing backslash.
std::string ProgramFolder();

// The registry form of a class identifier, "{8-4-4-4-12}".
std::string ClsidText(const CLSID& clsid);

// The sample OLE tool (apps/oletool) registered under a class identifier made
// for this object alone, with its handler and local server; removed again
// (a .reg file of deletions) in the destructor.
class OleToolRegistration {
public:
    explicit OleToolRegistration(const std::string& serverPath = ProgramFolder() + "oletool.exe");
    ~OleToolRegistration();
    OleToolRegistration(const OleToolRegistration&) = delete;
    OleToolRegistration& operator=(const OleToolRegistration&) = delete;

    bool Valid() const { return m_valid; }
    const CLSID& Clsid() const { return m_clsid; }
    std::string Text() const { return ClsidText(m_clsid); }
    // The visible windows that the tool opened for objects of this class
    // (their titles end with the class identifier).
    std::set<HWND> Windows() const;
    // Pumps until a window of Windows() that is not in seen shows (null after
    // timeoutMs); adds it to seen.
    HWND WaitForNewWindow(std::set<HWND>& seen, DWORD timeoutMs = 10000) const;

private:
    CLSID m_clsid = {};
    bool m_valid = false;
};

}  // namespace pelctest
