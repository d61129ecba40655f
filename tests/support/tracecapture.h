// Captures the trace lines and assertion reports made while an object lives.
#pragma once
#include <afx.h>

#include <string>
#include <vector>

namespace pelctest {

struct AssertReport {
    std::string file;
    int line;
    bool operator==(const AssertReport& other) const { return file == other.file && line == other.line; }
};

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Trace lines other than the assertion reports' own lines, in order.
    const std::vector<std::string>& Lines() const { return m_lines; }
    const std::vector<AssertReport>& Asserts() const { return m_asserts; }
    void Clear();

private:
    static void OnTrace(const char* line, void* self);
    static void OnAssert(const char* file, int line, void* self);

    std::vector<std::string> m_lines;
    std::vector<AssertReport> m_asserts;
    pelcafx::TraceSinkEntry m_oldTrace;
    pelcafx::AssertSinkEntry m_oldAssert;
};

}  // namespace pelctest
