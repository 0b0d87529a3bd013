/*
 * Exercises the emulated registry in platform: keys are created and opened under the predefined
 * roots, values are written with RegSetValueEx and read back with RegQueryValueEx, and keys and
 * values are deleted. The fixture records every handle its create and open helpers return and
 * closes each in TearDown, expecting success. m_root gives every test a platform root of its own,
 * so each starts from an empty registry. Value reads follow a two-call order: first with no buffer
 * to learn the type and size, then with a buffer and that size. The cases pin down
 * case-insensitive names, backslash-only path splitting, separate roots, one .reg file per root,
 * subtree deletion and the error codes for missing, deleted and invalid handles.
 */
#include "platform/Registry.h"
#include "platform/RegistryData.h"
#include "tests/platform/PlatformTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each test starts from an empty registry of its own.
class RegistryTest : public ::testing::Test {
protected:
    // Every handle gathered by create and open is closed here and each close must succeed,
    // including a handle whose key was deleted during the test, as in
    // HandleOfADeletedKeyReportsIt.
    void TearDown() override
    {
        for (HKEY key : m_opened)
            EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }

    // A failed create only marks the test failed and returns nullptr, so later calls through that
    // handle get ERROR_INVALID_HANDLE instead of touching another key; only a non-null handle is
    // recorded for TearDown.
    HKEY create(HKEY root, const QString& path)
    {
        // Starting at nullptr lets the check below tell whether the call produced a handle at all.
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKey(root, path, &key), ERROR_SUCCESS) << path.toStdString();
        if (key)
            m_opened.push_back(key);
        return key;
    }

    // Serves as an existence check in many tests: a missing key makes the EXPECT_EQ fail with the
    // path in the message, and nothing is recorded.
    HKEY open(HKEY root, const QString& path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKey(root, path, &key), ERROR_SUCCESS) << path.toStdString();
        if (key)
            m_opened.push_back(key);
        return key;
    }

    // The value's data, or a description of the failure.
    static QByteArray query(HKEY key, const QString& name)
    {
        // The first call passes no data buffer, so only size is filled in; the second passes that
        // size back as the buffer's capacity, which avoids the ERROR_MORE_DATA case shown in
        // SmallBufferGivesMoreDataAndTheNeededSize.
        uint32_t size = 0;
        // A failure becomes text such as "error 2" for ERROR_FILE_NOT_FOUND, so it compares
        // unequal to expected data and shows the status in the test output.
        if (const long status = RegQueryValueEx(key, name, nullptr, nullptr, &size); status != ERROR_SUCCESS)
            return "error " + QByteArray::number(qlonglong(status));
        QByteArray data;
        if (const long status = RegQueryValueEx(key, name, nullptr, &data, &size); status != ERROR_SUCCESS)
            return "error " + QByteArray::number(qlonglong(status));
        return data;
    }

    // Points the platform at a fresh root for this test; its path() holds the registry/<root>.reg
    // files checked in ValuesPersistInTheRootFolderFiles.
    test::ScopedPlatformRoot m_root;
    // Handles to close in TearDown, in the order they were obtained.
    std::vector<HKEY> m_opened;
};

// One round trip: written is handed to RegSetValueEx and stored is what both query calls must
// report, so each case shows how a type is normalised on write.
struct ValueCase {
    const char* name;
    uint32_t type;
    QByteArray written;
    QByteArray stored;
};

// Each instantiated ValueCase runs on its own empty root through the shared fixture.
class RegistryValueTest : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTest, QueryGivesTypeAndSizeFirstThenTheData)
{
    const ValueCase& c = GetParam();
    HKEY key = create(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\quilmzirk.net\\Vantor"));
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Value"), c.type, c.written), ERROR_SUCCESS);

    uint32_t type = 0;
    uint32_t size = 0;
    ASSERT_EQ(RegQueryValueEx(key, QStringLiteral("Value"), &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, uint32_t(c.stored.size()));

    QByteArray data;
    // Reset so the second call is seen to report the type again, not merely keep the first call's
    // result.
    type = 0;
    ASSERT_EQ(RegQueryValueEx(key, QStringLiteral("Value"), &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(data, c.stored);
    EXPECT_EQ(size, uint32_t(c.stored.size()));
}

// A REG_SZ gets exactly one trailing NUL: "C:\Vantor" is 9 bytes and is stored as 10, input
// already ending in NUL stays 10, and an empty string becomes one NUL. "Fläche" is 6 characters, ä
// takes two UTF-8 bytes, plus NUL gives 8. The expand string's 14 characters plus NUL give 15,
// with %SystemRoot% left as written. REG_DWORD 0x12345678 is stored little-endian as 78 56 34 12,
// and REG_BINARY is kept byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Types, RegistryValueTest,
    ::testing::Values(
        ValueCase{"StringGainsItsNul", REG_SZ, QByteArray("C:\\Vantor"),
                  QByteArray("C:\\Vantor", 10)},
        ValueCase{"StringWithNulKeepsOne", REG_SZ, QByteArray("C:\\Vantor", 10),
                  QByteArray("C:\\Vantor", 10)},
        ValueCase{"EmptyStringIsOneNul", REG_SZ, QByteArray(), QByteArray(1, '\0')},
        ValueCase{"Utf8String", REG_SZ, registryString(QStringLiteral("Fl\u00e4che")),
                  QByteArray("Fl\xc3\xa4" "che", 8)},
        ValueCase{"ExpandString", REG_EXPAND_SZ, registryString(QStringLiteral("%SystemRoot%\\x")),
                  QByteArray("%SystemRoot%\\x", 15)},
        ValueCase{"DwordLittleEndian", REG_DWORD, registryDword(0x12345678u),
                  QByteArray("\x78\x56\x34\x12", 4)},
        ValueCase{"BinaryAsGiven", REG_BINARY, QByteArray("\x00\x01\xff", 3),
                  QByteArray("\x00\x01\xff", 3)}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// "abcdef" is stored as 7 bytes with its NUL, so a 6-byte buffer is one short.
TEST_F(RegistryTest, SmallBufferGivesMoreDataAndTheNeededSize)
{
    HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Vantor"));
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Path"), REG_SZ, registryString(QStringLiteral("abcdef"))),
              ERROR_SUCCESS);

    // Pre-filled so the test can see that a query refused with ERROR_MORE_DATA leaves the buffer
    // alone.
    QByteArray data("untouched");
    uint32_t size = 6;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Path"), nullptr, &data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(data, QByteArray("untouched"));

    // size now holds the needed 7 from the refused call, so retrying with it succeeds.
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Path"), nullptr, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray("abcdef", 7));

    // A buffer larger than needed is fine; the size becomes the data's.
    size = 100;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Path"), nullptr, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);

    // A data buffer without a size pointer is rejected rather than read.
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Path"), nullptr, &data, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound)
{
    // Seeded with a non-null dummy pointer so the check below proves a failed RegOpenKey writes
    // nullptr into the out parameter.
    HKEY key = reinterpret_cast<HKEY>(this);
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Missing"), &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    HKEY existing = create(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Present"));
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueEx(existing, QStringLiteral("Missing"), nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // An empty name addresses the key's default value, which does not exist until written, as in
    // KeysOpenRelativeToOpenKeys.
    EXPECT_EQ(RegQueryValueEx(existing, QString(), nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(existing, QStringLiteral("Missing")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Missing")), ERROR_FILE_NOT_FOUND);
}

// Case is ignored in each path part and in value names, and both spellings reach the same key, so
// a write through one handle is read through the other.
TEST_F(RegistryTest, KeysAndValueNamesIgnoreCase)
{
    HKEY created = create(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Quilm\\Vantor"));
    ASSERT_EQ(RegSetValueEx(created, QStringLiteral("InstallDir"), REG_SZ, registryString(QStringLiteral("/opt"))),
              ERROR_SUCCESS);

    HKEY opened = open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\quilm\\VANTOR"));
    EXPECT_EQ(stringFromRegistry(query(opened, QStringLiteral("installdir"))), QStringLiteral("/opt"));

    // A name that differs only in case replaces the value instead of adding one.
    ASSERT_EQ(RegSetValueEx(opened, QStringLiteral("INSTALLDIR"), REG_SZ, registryString(QStringLiteral("/usr"))),
              ERROR_SUCCESS);
    EXPECT_EQ(stringFromRegistry(query(created, QStringLiteral("InstallDir"))), QStringLiteral("/usr"));
}

TEST_F(RegistryTest, PathsSplitOnBackslashesOnly)
{
    // Leading, trailing and doubled backslashes only produce empty parts, which are skipped, so
    // this makes CLSID, {1234} and InprocServer32 under the root.
    HKEY nested = create(HKEY_CLASSES_ROOT, QStringLiteral("\\CLSID\\\\{1234}\\InprocServer32\\"));
    ASSERT_NE(nested, nullptr);
    // Every key above a created one exists, and empty parts do not count.
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"));
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{1234}"));
    open(HKEY_CLASSES_ROOT, QStringLiteral("clsid\\{1234}\\inprocserver32"));

    HKEY other = nullptr;
    // A forward slash is an ordinary name character, so this asks for a single key literally named
    // "CLSID/{1234}".
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, QStringLiteral("CLSID/{1234}"), &other), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, KeysOpenRelativeToOpenKeys)
{
    HKEY software = create(HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
    HKEY vantor = create(software, QStringLiteral("Vantor"));
    // An empty value name writes the key's default value.
    ASSERT_EQ(RegSetValueEx(vantor, QString(), REG_SZ, registryString(QStringLiteral("default"))), ERROR_SUCCESS);

    HKEY same = open(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"));
    EXPECT_EQ(stringFromRegistry(query(same, QString())), QStringLiteral("default"));
    // An empty subkey opens a further handle to the same key, which reads the same default value.
    HKEY again = open(same, QString());
    EXPECT_EQ(stringFromRegistry(query(again, QString())), QStringLiteral("default"));
}

TEST_F(RegistryTest, RootsAreSeparate)
{
    HKEY machine = create(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"));
    ASSERT_EQ(RegSetValueEx(machine, QStringLiteral("A"), REG_DWORD, registryDword(1)), ERROR_SUCCESS);

    HKEY user = nullptr;
    // The same path under other roots is not found: each predefined root is its own tree, and the
    // later test also reopens it after a root switch.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Vantor"), &user), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, QStringLiteral("Software\\Vantor"), &user), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesPersistInTheRootFolderFiles)
{
    {
        HKEY key = nullptr;
        // Opened and closed by hand inside the block rather than through create, so no handle from
        // this root is left open while another root is active.
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"), &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Volume"), REG_DWORD, registryDword(80)), ERROR_SUCCESS);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // Each predefined root is saved as registry/<root name>.reg under the platform root once a
    // value is written.
    EXPECT_TRUE(QFileInfo::exists(m_root.path() + QStringLiteral("/registry/HKEY_LOCAL_MACHINE.reg")));

    {
        // Another platform root has none of it...
        const test::ScopedPlatformRoot elsewhere;
        HKEY key = nullptr;
        // While the second ScopedPlatformRoot exists, calls go to its empty registry; once it is
        // destroyed, the first root's key can be opened again below.
        EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"), &key), ERROR_FILE_NOT_FOUND);
    }
    // ...and back in the first, the value is read again from its file.
    HKEY key = open(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"));
    EXPECT_EQ(dwordFromRegistry(query(key, QStringLiteral("Volume"))), 80u);
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue)
{
    HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Vantor"));
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Keep"), REG_DWORD, registryDword(1)), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Drop"), REG_DWORD, registryDword(2)), ERROR_SUCCESS);

    // Matching ignores case, so "DROP" deletes the value written as "Drop", and afterwards its
    // query reports error 2 (ERROR_FILE_NOT_FOUND).
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("DROP")), ERROR_SUCCESS);
    EXPECT_EQ(query(key, QStringLiteral("Drop")), QByteArray("error 2"));
    EXPECT_EQ(dwordFromRegistry(query(key, QStringLiteral("Keep"))), 1u);
}

TEST_F(RegistryTest, DeleteKeyRemovesItsSubtreeOnly)
{
    // Creating the deepest paths also creates CLSID and {A} on the way.
    create(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}\\InprocServer32"));
    create(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}\\ProgID"));
    // Siblings whose names start like the deleted key's stay.
    create(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}x"));
    create(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}!\\Sub"));

    // Lowercase still matches; deletion removes {A} with all its subkeys, and the match is by
    // whole path parts, so "{A}x" and "{A}!" survive although their names begin with "{A}".
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, QStringLiteral("clsid\\{a}")), ERROR_SUCCESS);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}"), &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}\\ProgID"), &key), ERROR_FILE_NOT_FOUND);
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"));
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}x"));
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{A}!\\Sub"));
}

TEST_F(RegistryTest, DeleteKeyRefusesAnEmptyName)
{
    HKEY key = create(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"));
    // A name with no non-empty parts, either empty or only a backslash, is refused with
    // ERROR_INVALID_PARAMETER instead of deleting the key the handle refers to; CLSID remains.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, QString()), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("\\")), ERROR_INVALID_PARAMETER);
    open(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"));
}

TEST_F(RegistryTest, HandleOfADeletedKeyReportsIt)
{
    HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Gone"));
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("A"), REG_DWORD, registryDword(1)), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Gone")), ERROR_SUCCESS);

    uint32_t size = 0;
    // The handle that is still open outlives its key: every operation through it reports
    // ERROR_KEY_DELETED rather than ERROR_INVALID_HANDLE, while closing it in TearDown still
    // succeeds.
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("A"), nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("A"), REG_DWORD, registryDword(2)), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("A")), ERROR_KEY_DELETED);
    HKEY child = nullptr;
    // The out handle stays nullptr when a child cannot be created under a deleted key.
    EXPECT_EQ(RegCreateKey(key, QStringLiteral("Child"), &child), ERROR_KEY_DELETED);
    EXPECT_EQ(child, nullptr);
    // Writing through the dead handle must not have brought the key back.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Gone"), &child), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ClosedAndUnknownHandlesAreInvalid)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &key), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A second close of the same handle is ERROR_INVALID_HANDLE, and so is every operation through
    // it or through nullptr in the loop below.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    uint32_t size = 0;
    HKEY result = nullptr;
    for (HKEY invalid : {key, HKEY(nullptr)}) {
        EXPECT_EQ(RegQueryValueEx(invalid, QString(), nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegSetValueEx(invalid, QString(), REG_DWORD, registryDword(1)), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValue(invalid, QString()), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKey(invalid, QStringLiteral("x"), &result), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKey(invalid, QStringLiteral("x"), &result), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKey(invalid, QStringLiteral("x")), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    // Predefined roots cannot be closed away.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    open(HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
}

TEST_F(RegistryTest, DwordDataMustBeFourBytes)
{
    HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software"));
    // REG_DWORD data of 3 or 8 bytes is refused and nothing is stored, so the value is still
    // missing.
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("A"), REG_DWORD, QByteArray(3, '\0')), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("A"), REG_DWORD, QByteArray(8, '\0')), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(query(key, QStringLiteral("A")), QByteArray("error 2"));
}

// stringFromRegistry stops at the first NUL and also accepts data without one, while
// dwordFromRegistry returns std::nullopt for data that is not 4 bytes long.
TEST(RegistryData, ConversionsRoundTrip)
{
    EXPECT_EQ(stringFromRegistry(registryString(QStringLiteral("\u00e4 b"))), QStringLiteral("\u00e4 b"));
    EXPECT_EQ(stringFromRegistry(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(stringFromRegistry(QByteArray("no nul")), QStringLiteral("no nul"));
    EXPECT_EQ(dwordFromRegistry(registryDword(0xfedcba98u)), 0xfedcba98u);
    EXPECT_EQ(dwordFromRegistry(QByteArray(3, '\0')), std::nullopt);
}

} // namespace
} // namespace platform
