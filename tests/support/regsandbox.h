// A registry key of a test's own, deleted with everything below it when the test ends.
#pragma once
#include <windows.h>

#include <string>

namespace pelctest {

enum class RegistryRoot { CurrentUser, ClassesRoot };

// Creates HKCU\Software\PelcTests\<name>-<process>-<n> (or, for ClassesRoot,
// HKCR\PelcTests\<name>-<process>-<n>), unique in the prefix, and deletes that
// whole tree in the destructor.
class RegistrySandbox {
public:
    explicit RegistrySandbox(const char* name, RegistryRoot root = RegistryRoot::CurrentUser);
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    bool Valid() const { return m_key != nullptr; }
    HKEY Key() const { return m_key; }
    HKEY Root() const { return m_root; }
    // The sandbox key's path below Root(), for code that opens keys by path.
    const std::string& Path() const { return m_path; }
    // Path() + "\\" + subKey.
    std::string PathOf(const char* subKey) const;

    // Values below the sandbox (subKey "" for the sandbox key itself; created as needed).
    bool SetString(const char* subKey, const char* valueName, const char* value);
    bool SetDword(const char* subKey, const char* valueName, DWORD value);
    bool CreateKey(const char* subKey);

private:
    HKEY m_root;
    HKEY m_key = nullptr;
    std::string m_parent;
    std::string m_path;
};

}  // namespace pelctest
