// Counts the beeps PELC.DLL makes: its import of user32's MessageBeep is
// pointed at a counter for as long as the counter lives.
#include "support/beeps.h"

#include <cctype>
#include <cstring>

namespace pelctest {

namespace {

std::vector<UINT>& BeepLog()
{
    // One log serves the whole process: the hook has MessageBeep's signature and gets no counter
    // object, so it has to reach the log without one.
    static std::vector<UINT> log;
    return log;
}

BOOL WINAPI CountingBeep(UINT uType)
{
    // The call is recorded and not passed on, so no sound is made while the hook is in place.
    BeepLog().push_back(uType);
    return TRUE;
}

bool SameNameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends at the shorter name's end, so the names match only if both ended: "user32"
    // against "user32.dll" compares a terminator with '.' and fails.
    return *a == *b;
}

// The import address slot of module's import of function from dll, or null.
void** FindImportSlot(HMODULE module, const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name != 0; ++d) {
        // Once loaded, FirstThunk holds addresses instead of names, so a descriptor without
        // OriginalFirstThunk can't be searched by name.
        if (!SameNameNoCase(reinterpret_cast<const char*>(base + d->Name), dll) || d->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        // The two tables run in parallel: the entry that names a function has the same index as
        // the slot holding its address, so both pointers must advance together.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record; its value must not be used as an offset to
            // one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value)
{
    // The page of the import table may be read-only, so it is made writable for the store and then
    // gets its former protection back.
    DWORD old = 0;
    ::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = value;
    ::VirtualProtect(slot, sizeof(void*), old, &old);
}

}  // namespace

BeepCounter::BeepCounter()
{
    // Beeps logged under an earlier counter would otherwise show up in this one.
    BeepLog().clear();
    HMODULE pelc = ::GetModuleHandleA("PELC.DLL");
    // With no module or no slot, m_slot stays null: Hooked() is false and the destructor restores
    // nothing.
    if (pelc == nullptr)
        return;
    m_slot = FindImportSlot(pelc, "user32.dll", "MessageBeep");
    if (m_slot == nullptr)
        return;
    m_original = *m_slot;
    WriteSlot(m_slot, reinterpret_cast<void*>(&CountingBeep));
}

BeepCounter::~BeepCounter()
{
    if (m_slot != nullptr)
        WriteSlot(m_slot, m_original);
}

const std::vector<UINT>& BeepCounter::Beeps() const
{
    return BeepLog();
}

void BeepCounter::Clear()
{
    BeepLog().clear();
}

}  // namespace pelctest
