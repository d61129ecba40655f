// Lines of the event log.
#include "support/eventlog.h"

namespace pelctest {

std::string EventLine(const char* what, long long a)
{
    return std::string(what) + " " + std::to_string(a);
}

std::string EventLine(const char* what, long long a, long long b)
{
    return EventLine(what, a) + " " + std::to_string(b);
}

}  // namespace pelctest
