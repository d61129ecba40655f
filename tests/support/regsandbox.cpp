// The registry sandbox of a test.
#include "support/regsandbox.h"

#include <cstring>

namespace pelctest {

namespace {

LONG g_counter = 0;

// Opens (creating) subKey below key; null subKey or "" gives key itself.
HKEY OpenBelow(HKEY key, const char* subKey)
{
    HKEY result = nullptr;
    if (RegCreateKeyExA(key, subKey ? subKey : "", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &result, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return result;
}

}  // namespace

RegistrySandbox::RegistrySandbox(const char* name, RegistryRoot root)
    : m_root(root == RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER),
      m_parent(root == RegistryRoot::ClassesRoot ? "PelcTests" : "Software\\PelcTests")
{
    m_path = m_parent + "\\" + (name && *name ? name : "test") + "-" + std::to_string(GetCurrentProcessId()) +
             "-" + std::to_string(InterlockedIncrement(&g_counter));
    // What an earlier, crashed run left under the same name goes first.
    RegDeleteTreeA(m_root, m_path.c_str());
    m_key = OpenBelow(m_root, m_path.c_str());
}

RegistrySandbox::~RegistrySandbox()
{
    if (m_key)
        RegCloseKey(m_key);
    RegDeleteTreeA(m_root, m_path.c_str());
    RegDeleteKeyA(m_root, m_path.c_str());
    // The common parent goes too once no sandbox is left in it (this fails while one is).
    RegDeleteKeyA(m_root, m_parent.c_str());
}

std::string RegistrySandbox::PathOf(const char* subKey) const
{
    return subKey && *subKey ? m_path + "\\" + subKey : m_path;
}

bool RegistrySandbox::CreateKey(const char* subKey)
{
    if (!m_key)
        return false;
    HKEY key = OpenBelow(m_key, subKey);
    if (!key)
        return false;
    RegCloseKey(key);
    return true;
}

bool RegistrySandbox::SetString(const char* subKey, const char* valueName, const char* value)
{
    if (!m_key || !value)
        return false;
    HKEY key = OpenBelow(m_key, subKey);
    if (!key)
        return false;
    LONG rc = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool RegistrySandbox::SetDword(const char* subKey, const char* valueName, DWORD value)
{
    if (!m_key)
        return false;
    HKEY key = OpenBelow(m_key, subKey);
    if (!key)
        return false;
    LONG rc = RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace pelctest
