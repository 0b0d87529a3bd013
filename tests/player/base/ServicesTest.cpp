/*
 * Tests three helpers. ShortenPath cuts a text to a maximum length by keeping its end behind a
 * "..." prefix, and VersionString gives the version text. RegReadString reads a value from the
 * registry through a RootRegistry. Before each case RegReadStringTest writes values of several
 * types under one key in HKEY_LOCAL_MACHINE.
 */
#include "platform/Registry.h"
#include "platform/linux/LinuxServices.h"
#include "player/base/Services.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(ShortenPath, KeepsTheEndOfLongTexts)
{
    const QString sixty = QStringLiteral("/home/user/Movies/archive/2004/animations/intro-final-v2.swf");
    // Exactly 60 characters, so each expected result can be derived by count.
    ASSERT_EQ(sixty.size(), 60);
    const QString fifty = sixty.right(50);

    struct Case {
        QString text;
        int maximum;
        QString expected;
    } cases[] = {
        { sixty, 50, QStringLiteral("...") + sixty.right(47) },
        { fifty, 50, fifty },
        { sixty, 20, QStringLiteral("...") + sixty.right(17) },
        { QString(), 50, QString() },
    };
    // With maximum 50, the 60-character text becomes "..." plus its last 47 characters, 50 in all;
    // a text already at 50 stays as it is, empty stays empty, and each result must fit its
    // maximum.
    for (const auto& c : cases) {
        const QString shortened = ShortenPath(c.text, c.maximum);
        EXPECT_EQ(shortened, c.expected) << c.text.toStdString();
        EXPECT_LE(shortened.size(), c.maximum);
    }
}

TEST(VersionString, WritesTheVersionResource)
{
    EXPECT_EQ(VersionString(), QStringLiteral("Version 1.0 Build #68"));
}

class RegReadStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace platform;
        HKEY key {};
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor\\Test"), &key), ERROR_SUCCESS);
        // Counts the terminating NUL in the data, as REG_SZ data carries it.
        auto sz = [](const char* text) { return QByteArray(text, static_cast<qsizetype>(qstrlen(text) + 1)); };
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Plain"), REG_SZ, sz("C:\\Movies\\a.swf")), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Expand"), REG_EXPAND_SZ, sz("%HOME%\\b.swf")), ERROR_SUCCESS);
        // The value 42 as a 4-byte little-endian DWORD.
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Number"), REG_DWORD, QByteArray("\x2A\0\0\0", 4)), ERROR_SUCCESS);
        // Written without a NUL, to show a string is still read without one.
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Unterminated"), REG_SZ, QByteArray("abc")), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Cyrillic"), REG_SZ, sz("Ролик")), ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(RegReadStringTest, ReadsOnlyStringValues)
{
    const QString key = QStringLiteral("Software\\Vantor\\Test");
    struct Case {
        QString subKey;
        QString value;
        QString expected;
    } cases[] = {
        { key, QStringLiteral("Plain"), QStringLiteral("C:\\Movies\\a.swf") },
        { key, QStringLiteral("plain"), QStringLiteral("C:\\Movies\\a.swf") },
        { key, QStringLiteral("Unterminated"), QStringLiteral("abc") },
        { key, QStringLiteral("Cyrillic"), QStringLiteral("Ролик") },
        { key, QStringLiteral("Expand"), QString() },
        { key, QStringLiteral("Number"), QString() },
        { key, QStringLiteral("Missing"), QString() },
        { QStringLiteral("Software\\Vantor\\Missing"), QStringLiteral("Plain"), QString() },
    };
    platform::RootRegistry registry;
    // Only REG_SZ yields text: REG_EXPAND_SZ, REG_DWORD, a missing value and a missing key all
    // give an empty QString, while the value name ignores case and the UTF-8 text decodes intact.
    for (const auto& c : cases)
        EXPECT_EQ(RegReadString(registry, platform::HKEY_LOCAL_MACHINE, c.subKey, c.value), c.expected)
            << c.value.toStdString();
}
