// PelxUtility: registry texts and the product's home folder.
#include "pelc/frame/sibling/pelxutil.h"

#include <vector>

namespace {

// A string value read whole: RegGetValueA terminates what it returns, and a
// value that grows between the size query and the read is asked for again.
bool ReadString(HKEY key, const char* subkey, const char* value, CString* pResult)
{
    // RegGetValueA accepts the expandable type only together with RRF_NOEXPAND, so %NAME% parts
    // come back as stored.
    const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        if (RegGetValueA(key, subkey, value, flags, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return false;
        // The extra byte keeps the buffer non-empty and zero-terminated even when the reported
        // size is 0.
        std::vector<char> buffer(size + 1, '\0');
        DWORD got = size;
        LONG rc = RegGetValueA(key, subkey, value, flags, nullptr, buffer.data(), &got);
        if (rc == ERROR_MORE_DATA)
            continue;
        if (rc != ERROR_SUCCESS)
            return false;
        if (pResult)
            *pResult = buffer.data();
        return true;
    }
    return false;
}

void TrimSeparators(CString& path)
{
    while (!path.IsEmpty()) {
        char last = path[path.GetLength() - 1];
        if (last != '\\' && last != '/')
            break;
        path = path.Left(path.GetLength() - 1);
    }
}

}  // namespace

BOOL PelxUtility::GetRegistryStr(HKEY key, const char* name, CString* pResult)
{
    if (!key)
        return FALSE;
    return ReadString(key, (name && *name) ? name : nullptr, nullptr, pResult) ? TRUE : FALSE;
}

// Each source is tried only while home is still empty, so an empty value counts as missing and the
// search goes on.
CString PelxUtility::GetQuorinHome()
{
    CString home;
    char env[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableA("QUORIN_HOME", env, sizeof env);
    // When the buffer is too small, n is the size needed and no usable text was stored; the search
    // then moves on to the registry.
    if (n > 0 && n < sizeof env)
        home = env;
    if (home.IsEmpty())
        ReadString(HKEY_CURRENT_USER, "Software\\Quorin", "Home", &home);
    if (home.IsEmpty())
        ReadString(HKEY_LOCAL_MACHINE, "Software\\Quorin", "Home", &home);
    // Trimming precedes the last test, so a value made only of separators also ends in the default
    // folder.
    TrimSeparators(home);
    if (home.IsEmpty())
        home = "C:\\Quorin";
    return home;
}
