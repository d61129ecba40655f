// PelxUtility: default values of registry subkeys and the product's home folder.
#include <pelc.h>
#include <gtest/gtest.h>

namespace {

// A key of the test's own under HKEY_CURRENT_USER, deleted with everything below it.
class TestKey {
public:
    explicit TestKey(const char* path) : m_path(path)
    {
        // Clears what an interrupted run may have left. The result is ignored because the key is
        // normally absent.
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, m_path, &m_key), ERROR_SUCCESS);
    }
    ~TestKey()
    {
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
    }
    HKEY Key() const { return m_key; }
    void SetDefault(const char* subkey, const char* text)
    {
        // RegSetValueA creates the subkey if needed and sets its unnamed value, so one call
        // prepares a case.
        EXPECT_EQ(RegSetValueA(m_key, subkey, REG_SZ, text, static_cast<DWORD>(strlen(text))), ERROR_SUCCESS);
    }

private:
    // Only the pointer is kept, and the destructor uses it again, so the path must outlive the
    // object, as a string literal does.
    const char* m_path;
    HKEY m_key = nullptr;
};

TEST(PelxUtility, GetRegistryStrReadsTheSubkeysDefaultValue)
{
    TestKey key("Software\\PelcTests\\RegistryStr");
    key.SetDefault("server", "C:\\tools\\server.exe");
    key.SetDefault("CLSID", "{00000000-0000-0000-C000-000000000046}");
    // A subkey that exists but has no default value is a different failure from a missing subkey,
    // and both are checked below.
    HKEY hNoDefault = nullptr;
    ASSERT_EQ(RegCreateKeyA(key.Key(), "Icon", &hNoDefault), ERROR_SUCCESS);
    RegCloseKey(hNoDefault);

    CString text("untouched");
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", &text));
    EXPECT_STREQ(text, "C:\\tools\\server.exe");
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "CLSID", &text));
    EXPECT_STREQ(text, "{00000000-0000-0000-C000-000000000046}");

    // The marker shows that a failed read leaves the caller's text as it was.
    text = "untouched";
    EXPECT_FALSE(PelxUtility::GetRegistryStr(key.Key(), "DefaultIcon", &text));  // no such subkey
    EXPECT_FALSE(PelxUtility::GetRegistryStr(key.Key(), "Icon", &text));         // subkey without a default
    EXPECT_STREQ(text, "untouched");
    EXPECT_FALSE(PelxUtility::GetRegistryStr(nullptr, "server", &text));
    // A null output is accepted, which lets a caller ask only whether the value exists.
    EXPECT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", nullptr));
}

TEST(PelxUtility, GetRegistryStrReadsLongValuesWhole)
{
    TestKey key("Software\\PelcTests\\RegistryLong");
    // The text is 5003 characters long, and the distinct ending reveals a value cut off at a
    // buffer's size.
    std::string longText(5000, 'x');
    longText += "end";
    key.SetDefault("server", longText.c_str());
    CString text;
    ASSERT_TRUE(PelxUtility::GetRegistryStr(key.Key(), "server", &text));
    EXPECT_EQ(std::string(text), longText);
}

class HomeEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        char old[1024];
        DWORD n = GetEnvironmentVariableA("QUORIN_HOME", old, sizeof old);
        // The call returns 0 for a missing variable and the needed size when the buffer is too
        // small. Only a result between those means that old holds the text.
        m_had = n > 0 && n < sizeof old;
        if (m_had)
            m_old = old;
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
    }
    void TearDown() override
    {
        // A null value removes the variable, so one that did not exist before is not left behind
        // as an empty one.
        SetEnvironmentVariableA("QUORIN_HOME", m_had ? m_old.c_str() : nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST_F(HomeEnvironment, TheEnvironmentWinsAndSeparatorsAreTrimmed)
{
    // Every trailing separator goes, whether backslash or slash, so two at the end are both
    // removed. A drive root is no exception: "C:\" becomes "C:".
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

TEST_F(HomeEnvironment, TheRegistryComesNextThenTheDefault)
{
    // The variable takes precedence, so it has to be gone before the registry value can show.
    SetEnvironmentVariableA("QUORIN_HOME", nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Quorin", &key), ERROR_SUCCESS);
    // An array instead of a pointer makes sizeof count the terminating zero, which REG_SZ data
    // must include.
    const char home[] = "F:\\apps\\quorin\\";
    ASSERT_EQ(RegSetValueExA(key, "Home", 0, REG_SZ, reinterpret_cast<const BYTE*>(home), sizeof home), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(PelxUtility::GetQuorinHome(), "F:\\apps\\quorin");

    // With the variable still unset, deleting the key leaves neither source. The default is
    // checked only for being non-empty and having no trailing backslash, not for a particular
    // path.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorin");
    CString fallback = PelxUtility::GetQuorinHome();
    EXPECT_FALSE(fallback.IsEmpty());
    EXPECT_NE(fallback[fallback.GetLength() - 1], '\\');
}

}  // namespace
