// TraceCapture.
#include "support/tracecapture.h"

namespace pelctest {

// The vectors are declared before the saved entries, so they already exist when the sinks go in
// and a callback can append at once.
TraceCapture::TraceCapture()
    : m_oldTrace(pelcafx::SetTraceSink(&TraceCapture::OnTrace, this)),
      m_oldAssert(pelcafx::SetAssertSink(&TraceCapture::OnAssert, this))
{
}

TraceCapture::~TraceCapture()
{
    // Nested captures must end in reverse order, or this puts back a sink whose context is already
    // destroyed.
    pelcafx::SetTraceSink(m_oldTrace.sink, m_oldTrace.context);
    pelcafx::SetAssertSink(m_oldAssert.sink, m_oldAssert.context);
}

void TraceCapture::Clear()
{
    m_lines.clear();
    m_asserts.clear();
}

void TraceCapture::OnTrace(const char* line, void* self)
{
    std::string text(line);
    // rfind from position 0 matches only a prefix; a line with this text further in is kept.
    if (text.rfind("ASSERTION FAILED: ", 0) == 0)
        return;
    static_cast<TraceCapture*>(self)->m_lines.push_back(text);
}

void TraceCapture::OnAssert(const char* file, int line, void* self)
{
    static_cast<TraceCapture*>(self)->m_asserts.push_back({file, line});
}

}  // namespace pelctest
