/*
 * Tests RegistryHive's JSON format and how the registry functions treat a hive file that is
 * corrupt, oversized or unreadable. The file tests use a fresh platform root, where each hive
 * lives as registry/<root key>.reg. A corrupt file reads as empty and stays untouched until the
 * first write. That write moves the file aside to ".corrupt", or ".corrupt.1" when that name is
 * taken, and writes a valid file. A 65 MiB file is set aside without its contents being read. A
 * path that opens but cannot be read makes writes fail with ERROR_REGISTRY_IO_FAILED and is left
 * in place.
 */
#include "platform/Registry.h"
#include "platform/RegistryData.h"
#include "platform/RegistryHive.h"
#include "tests/platform/PlatformTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Gives "(missing)" when the file cannot be opened, so a missing file never equals expected
// contents, including empty ones.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Creates the parent folders, which a fresh root lacks. Its ASSERTs only return from this helper,
// not from the calling test.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Key paths match without regard to case. The upper-case path extends the existing
// "Software\Quilm", and the lower-case one reaches it for setValue.
TEST(RegistryHive, RoundTripsThroughItsFileFormat)
{
    RegistryHive hive;
    hive.createKey(QStringLiteral("Software\\Quilm"));
    hive.createKey(QStringLiteral("SOFTWARE\\QUILM\\Vantor"));
    hive.setValue(QStringLiteral("software\\quilm\\vantor"),
                  {QStringLiteral("Dir"), REG_SZ, QByteArray("/opt\0", 5)});
    // An empty key path and an empty value name are stored too. The explicit size 2 keeps the
    // leading zero byte.
    hive.setValue(QString(), {QString(), REG_BINARY, QByteArray("\x00\xff", 2)});

    // fromJson gives nullopt for anything it rejects.
    const std::optional<RegistryHive> reread = RegistryHive::fromJson(hive.toJson());
    ASSERT_TRUE(reread);
    EXPECT_TRUE(*reread == hive);
    // Keys that already existed keep the case they were created with.
    EXPECT_TRUE(hive.toJson().contains("\"Software\\\\Quilm\\\\Vantor\""));
}

struct CorruptCase {
    const char* name;
    QByteArray contents;
};

class CorruptRegistryTest : public ::testing::TestWithParam<CorruptCase> {
protected:
    test::ScopedPlatformRoot m_root;
    // Members initialise in declaration order, so m_root exists before this path is built from it.
    QString m_file = m_root.path() + QStringLiteral("/registry/HKEY_CURRENT_USER.reg");
};

TEST_P(CorruptRegistryTest, ReadsAsEmptyAndIsKeptAsideOnTheNextWrite)
{
    const QByteArray corrupt = GetParam().contents;
    writeAll(m_file, corrupt);

    HKEY key = nullptr;
    // Corrupt contents read as an empty hive, so the key is not found.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, QStringLiteral("Software"), &key), ERROR_FILE_NOT_FOUND);
    // Reading alone leaves the file as it was.
    EXPECT_EQ(readAll(m_file), corrupt);

    // The first write sets the corrupt file aside before saving.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, QStringLiteral("Software"), &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("A"), REG_DWORD, registryDword(7)), ERROR_SUCCESS);
    QByteArray data;
    uint32_t size = 4;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("A"), nullptr, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(dwordFromRegistry(data), 7u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The set-aside copy holds the original bytes unchanged.
    EXPECT_EQ(readAll(m_file + QStringLiteral(".corrupt")), corrupt);
    // The file written in its place parses as a valid hive.
    EXPECT_TRUE(RegistryHive::fromJson(readAll(m_file)).has_value());
}

// Built through RegistryHive so it is a valid file in the current format; Truncated keeps its
// first half.
const QByteArray validFile = [] {
    RegistryHive hive;
    hive.createKey(QStringLiteral("Software\\Vantor"));
    hive.setValue(QStringLiteral("Software\\Vantor"), {QStringLiteral("A"), REG_SZ, QByteArray("x\0", 2)});
    return hive.toJson();
}();

// Covers empty and non-JSON bytes, the wrong top-level shape, format or version, and fields of the
// wrong type. Also covers type numbers that are negative, fractional or far too large, invalid
// base64 data and 100000 levels of nesting.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptRegistryTest,
    ::testing::Values(
        CorruptCase{"Empty", QByteArray()},
        CorruptCase{"NotJson", QByteArray("\x00\x01garbage\xff", 11)},
        CorruptCase{"Truncated", validFile.left(validFile.size() / 2)},
        CorruptCase{"JsonArray", QByteArray("[1, 2]")},
        CorruptCase{"OtherFormat", QByteArray(R"({"format":"other","version":1,"keys":[]})")},
        CorruptCase{"NewerVersion", QByteArray(R"({"format":"vantor-registry","version":2,"keys":[]})")},
        CorruptCase{"KeyNotAnObject", QByteArray(R"({"format":"vantor-registry","version":1,"keys":[3]})")},
        CorruptCase{"PathNotAString",
                    QByteArray(R"({"format":"vantor-registry","version":1,"keys":[{"path":1,"values":[]}]})")},
        CorruptCase{"NegativeType", QByteArray(R"({"format":"vantor-registry","version":1,"keys":[
                    {"path":"A","values":[{"name":"v","type":-1,"data":""}]}]})")},
        CorruptCase{"FractionalType", QByteArray(R"({"format":"vantor-registry","version":1,"keys":[
                    {"path":"A","values":[{"name":"v","type":1.5,"data":""}]}]})")},
        CorruptCase{"HugeType", QByteArray(R"({"format":"vantor-registry","version":1,"keys":[
                    {"path":"A","values":[{"name":"v","type":1e300,"data":""}]}]})")},
        CorruptCase{"BadBase64", QByteArray(R"({"format":"vantor-registry","version":1,"keys":[
                    {"path":"A","values":[{"name":"v","type":1,"data":"!!!"}]}]})")},
        CorruptCase{"DeepNesting", QByteArray(100000, '[')}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// The file begins with valid contents, yet Software\Vantor is not found, showing its contents were
// never parsed.
TEST(CorruptRegistry, OversizedFileIsNotReadIn)
{
    const test::ScopedPlatformRoot root;
    const QString file = root.path() + QStringLiteral("/registry/HKEY_LOCAL_MACHINE.reg");
    writeAll(file, validFile);
    // Sparse, so the test costs no disk space.
    ASSERT_TRUE(QFile::resize(file, 65 * 1024 * 1024));

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vantor"), &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The oversized file is moved aside whole, at its full size.
    EXPECT_EQ(QFileInfo(file + QStringLiteral(".corrupt")).size(), 65 * 1024 * 1024);
}

TEST(CorruptRegistry, UnreadableFileIsNeitherReplacedNorMovedAside)
{
    const test::ScopedPlatformRoot root;
    const QString file = root.path() + QStringLiteral("/registry/HKEY_LOCAL_MACHINE.reg");
    // A folder where the file belongs opens but cannot be read.
    ASSERT_TRUE(QDir().mkpath(file));

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &key), ERROR_FILE_NOT_FOUND);
    // The write fails with an I/O error and leaves the key handle null.
    EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &key), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(key, nullptr);
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".corrupt")));
}

// "second" is not a hive, so this write sets it aside, and the existing ".corrupt" must survive.
TEST(CorruptRegistry, EarlierCorruptCopiesAreNotOverwritten)
{
    const test::ScopedPlatformRoot root;
    const QString file = root.path() + QStringLiteral("/registry/HKEY_LOCAL_MACHINE.reg");
    writeAll(file + QStringLiteral(".corrupt"), "first");
    writeAll(file, "second");

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(readAll(file + QStringLiteral(".corrupt")), QByteArray("first"));
    EXPECT_EQ(readAll(file + QStringLiteral(".corrupt.1")), QByteArray("second"));
}

} // namespace
} // namespace platform
