// A log of the events that handlers under test saw, one line each, compared
// with an expected list as a whole.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pelctest {

// Handlers add a line per event ("WM_SETFOCUS 1001", "parent EN_CHANGE"); a
// test compares lines with EXPECT_EQ against a vector of strings, and a
// failure prints both lists. Unlike MessageRecorder it sees what the code
// under test did with a message, not the message itself.
struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// A line of what followed by one or two numbers: "WM_VSCROLL 4 6".
std::string EventLine(const char* what, long long a);
std::string EventLine(const char* what, long long a, long long b);

}  // namespace pelctest
