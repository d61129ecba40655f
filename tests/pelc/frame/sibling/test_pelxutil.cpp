// PelxUtility: default values of registry subkeys and the product's home folder.
#include <pelc.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A key of the test's own under HKEY_CURRENT_USER, deleted with everything below it.
class TestKey {
public:
    // Only the pointer is kept, not a copy of the text, so the path must outlive the object; the
    // string literals passed here do.
    explicit TestKey(const char* path) : m_path(path)
    {
        // Clears whatever an interrupted run left behind, so that a subkey a test expects to be
        // missing really is missing. The key is normally absent, so the result is not checked.
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, m_path, &m_key), ERROR_SUCCESS);
    }
    ~TestKey()
    {
        // The handle is closed first because Windows keeps a deleted key alive until its last
        // handle is closed.
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
    }
    HKEY Key() const { return m_key; }
    void SetDefault(const char* subkey, const char* text)
    {
        // RegSetValueA creates the subkey when it does not exist yet, so callers need no separate
        // create step.
        EXPECT_EQ(RegSetValueA(m_key, subkey, REG_SZ, text, static_cast<DWORD>(strlen(text))), ERROR_SUCCESS);
    }

private:
    const char* m_path;
    HKEY m_key = nullptr;
};

TEST(PelxUtility, GetRegistryStrReadsTheSubkeysDefaultValue)
{
    TestKey key("Software\\PelcTests\\RegistryStr");
    key.SetDefault("server", "C:\\tools\\server.exe");
    key.SetDefault("CLSID", "{00000000-0000-0000-C000-000000000046}");
    // Creating the key without setting a value gives a subkey that exists but has no default, a
    // different failure from the missing "DefaultIcon" below.
    HKEY hNoDefault = nullptr;
    ASSERT_EQ(RegCreateKeyA(key.Key(), "Icon", &hNoDefault), ERROR_SUCCESS);
    RegCloseKey(hNoDefault);

    CString text("untouched");
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", &text));
    EXPECT_STREQ(text, "C:\\tools\\server.exe");
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "CLSID", &text));
    EXPECT_STREQ(text, "{00000000-0000-0000-C000-000000000046}");

    // The successful reads above overwrote the marker, so it is set again to show that a failed
    // read leaves the caller's string alone.
    text = "untouched";
    EXPECT_FALSE(PelxUtility::GetRegistryStr(key.Key(), "DefaultIcon", &text));  // no such subkey
    EXPECT_FALSE(PelxUtility::GetRegistryStr(key.Key(), "Icon", &text));         // subkey without a default
    EXPECT_STREQ(text, "untouched");
    EXPECT_FALSE(PelxUtility::GetRegistryStr(nullptr, "server", &text));
    // With no output string the call still reports whether the value is there.
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", nullptr));
}

TEST(PelxUtility, GetRegistryStrReadsLongValuesWhole)
{
    TestKey key("Software\\PelcTests\\RegistryLong");
    std::string longText(5000, 'x');
    // The text is 5003 characters long; the distinct tail makes a cut at the end visible in the
    // comparison.
    longText += "end";
    key.SetDefault("server", longText.c_str());
    CString text;
    ASSERT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", &text));
    EXPECT_EQ(std::string(text), longText);
}

// The home folder's sources: the environment variable and the "Home" values of
// the user's and the machine's keys, each saved before and put back after.
class HomeEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        char old[1024];
        DWORD n = GetEnvironmentVariableA("QUORIN_HOME", old, sizeof old);
        // GetEnvironmentVariableA returns 0 for an unset variable and the required size, not the
        // copied length, when the buffer is too small, so only a value that fitted is kept.
        m_had = n > 0 && n < sizeof old;
        if (m_had)
            m_old = old;
        // Must come before the deletion below, which removes this very value.
        m_hadMachine = ReadHome(HKEY_LOCAL_MACHINE, m_oldMachine);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Quorin", "Home");
    }
    void TearDown() override
    {
        // A null value deletes the variable, so one that was unset before the test is unset again.
        SetEnvironmentVariableA("QUORIN_HOME", m_had ? m_old.c_str() : nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Quorin", "Home");
        if (m_hadMachine)
            SetHome(HKEY_LOCAL_MACHINE, m_oldMachine.c_str());
    }
    static bool ReadHome(HKEY root, std::string& value)
    {
        char text[1024] = {};
        DWORD size = sizeof text;
        // RRF_RT_REG_SZ refuses values of other types and ensures a terminating zero. On failure
        // the caller's string is left as it was.
        if (RegGetValueA(root, "Software\\Quorin", "Home", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return false;
        value = text;
        return true;
    }
    static void SetHome(HKEY root, const char* home)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(root, "Software\\Quorin", &key), ERROR_SUCCESS);
        // The size of a REG_SZ value includes its terminating zero, hence the + 1.
        ASSERT_EQ(RegSetValueExA(key, "Home", 0, REG_SZ, reinterpret_cast<const BYTE*>(home),
                                 static_cast<DWORD>(strlen(home) + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

private:
    bool m_had = false;
    std::string m_old;
    bool m_hadMachine = false;
    std::string m_oldMachine;
};

TEST_F(HomeEnvironment, TheEnvironmentWinsAndSeparatorsAreTrimmed)
{
    // Trailing separators of both kinds go, however many there are, and a drive root is no
    // exception: "C:\" becomes "C:".
    const struct { const char* value; const char* home; } cases[] = {
        {"D:\\Quorin\\", "D:\\Quorin"},
        {"D:\\Quorin\\\\", "D:\\Quorin"},
        {"E:\\q/", "E:\\q"},
        {"C:\\", "C:"},
        {"D:\\plain", "D:\\plain"},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA("QUORIN_HOME", c.value);
        EXPECT_STREQ(PelxUtility::GetQuorinHome(), c.home) << c.value;
    }
}

// The order of the sources, each present or not; the default last.
TEST_F(HomeEnvironment, TheUsersKeyThenTheMachinesThenTheDefault)
{
    // A null pointer means the source is absent, while "" means it is present but empty. In the
    // fifth row the user's empty value is passed over and the machine's "G:\machine" is expected.
    const struct {
        const char* environment;
        const char* user;
        const char* machine;
        const char* home;
    } cases[] = {
        {nullptr, nullptr, nullptr, "C:\\Quorin"},
        {nullptr, "F:\\apps\\quorin\\", nullptr, "F:\\apps\\quorin"},
        {nullptr, nullptr, "G:\\machine\\quorin\\", "G:\\machine\\quorin"},
        {nullptr, "F:\\user", "G:\\machine", "F:\\user"},
        {nullptr, "", "G:\\machine", "G:\\machine"},
        {"H:\\env", "F:\\user", "G:\\machine", "H:\\env"},
        {"H:\\env", nullptr, "G:\\machine", "H:\\env"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "-") + " " + (c.user ? c.user : "-") + " " +
                     (c.machine ? c.machine : "-"));
        SetEnvironmentVariableA("QUORIN_HOME", c.environment);
        // Each row starts without the previous row's values. Otherwise the user's
        // "F:\apps\quorin\" from the second row would still win in the third, where the machine's
        // folder is expected.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, "Software\\Quorin", "Home");
        // Tests the pointer, not the text, so that an empty string is really written to the
        // registry.
        if (c.user)
            SetHome(HKEY_CURRENT_USER, c.user);
        if (c.machine)
            SetHome(HKEY_LOCAL_MACHINE, c.machine);
        EXPECT_STREQ(PelxUtility::GetQuorinHome(), c.home);
    }
}

}  // namespace
