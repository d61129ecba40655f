// A counter of the beeps PELC.DLL makes, for tests of refused input.
#pragma once
#include <windows.h>

#include <vector>

namespace pelctest {

// Counts the MessageBeep calls PELC.DLL makes while it lives: the library's
// import of user32's MessageBeep is pointed at a counter and put back after.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    bool Hooked() const { return m_slot != nullptr; }
    // The beep types in call order.
    const std::vector<UINT>& Beeps() const;
    void Clear();

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace pelctest
