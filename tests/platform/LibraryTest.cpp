/*
 * Tests the platform's library loader (LoadLibrary, GetProcAddress, FreeLibrary and the
 * SystemLibraries service) using copies of the system zlib placed in the program folder and the
 * system folder. Each test gets a fresh platform root from its fixture and needs libz.so.1, which
 * SetUp locates. Placed files carry the process id in their names and are removed when their
 * PlacedFile object is destroyed. The tests check which file a returned symbol came from and how
 * case-insensitive name lookup picks a file. They also check that names with a folder reach the
 * file system as given, and that failures give null with a reason and an error number.
 */
#include "platform/ErrorCodes.h"
#include "platform/Library.h"
#include "platform/linux/LinuxServices.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemFolder.h"
#include "tests/platform/PlatformTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace platform {
namespace {

using platform::test::systemZlibPath;

// The file a symbol was loaded from.
QString loadedFrom(void* symbol)
{
    // dladdr fills this from whichever loaded object contains the address. A null symbol, a failed
    // lookup or a missing file name all give an empty string, which no placed path equals.
    Dl_info info{};
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname)
        return QString();
    // Canonical form resolves links and spelling differences, so it compares directly with
    // PlacedFile::canonicalPath.
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

// A file placed for one test and removed afterwards (the program folder is
// the build folder, so nothing may stay behind there).
class PlacedFile {
public:
    PlacedFile(const QString& path, const QString& copyOf, const QByteArray& contents = {})
        : m_path(path)
    {
        // QFile::copy does not overwrite an existing file, so a leftover from an earlier run would
        // otherwise make the copy fail.
        QFile::remove(path);
        if (!copyOf.isEmpty()) {
            m_placed = QFile::copy(copyOf, path);
        } else {
            QFile file(path);
            // A file counts as placed only when it opened and every byte was written; empty
            // contents write zero bytes and still count.
            m_placed = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
        }
    }
    // Removal runs even when placement failed.
    ~PlacedFile() { QFile::remove(m_path); }
    // Copying is deleted so only one object ever removes the file.
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

    bool placed() const { return m_placed; }
    // Empty once the file is gone.
    QString canonicalPath() const { return QFileInfo(m_path).canonicalFilePath(); }

private:
    QString m_path;
    bool m_placed = false;
};

// Names carry the process id: the program folder is shared by concurrent
// runs of this test program (a normal and a sanitizer build, say).
QString uniqueName(const char* pattern)
{
    // For example, "zlib-%1.dll" in process 4242 becomes "zlib-4242.dll". Case variants of one
    // pattern share the same id, so they differ only in letter case.
    return QString::fromLatin1(pattern).arg(QCoreApplication::applicationPid());
}

// Fixture for all library tests here.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_zlib = systemZlibPath();
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_FALSE(m_zlib.isEmpty()) << "the system's libz.so.1 is needed";
    }

    // Sets the platform root to a temporary folder, so GetSystemDirectory points inside it and
    // files placed there vanish with it.
    test::ScopedPlatformRoot m_root;
    QString m_zlib;
};

// The folder whose placed copy the load is expected to resolve to.
enum class Folder { None, Program, System };

struct SearchCase {
    const char* name;
    // The file fields are patterns filled by uniqueName, and each is spelled in a different case
    // from requested.
    const char* programFile; // null: nothing placed there
    const char* systemFile;
    const char* requested;
    Folder expected;
};

class LibrarySearchTest : public LibraryTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LibrarySearchTest, MatchesNamesIgnoringCaseProgramFolderFirst)
{
    const SearchCase& c = GetParam();
    std::optional<PlacedFile> inProgram;
    std::optional<PlacedFile> inSystem;
    if (c.programFile) {
        // std::optional with emplace builds the non-copyable PlacedFile only when the case asks
        // for it, and it is removed when the test ends.
        inProgram.emplace(programFolder() + QLatin1Char('/') + uniqueName(c.programFile), m_zlib);
        ASSERT_TRUE(inProgram->placed());
    }
    if (c.systemFile) {
        inSystem.emplace(GetSystemDirectory() + QLatin1Char('/') + uniqueName(c.systemFile), m_zlib);
        ASSERT_TRUE(inSystem->placed());
    }

    // The request's letter case differs from every placed name. For example, "ZLIB-%1.DLL" must
    // find "zlib-%1.dll".
    HMODULE module = LoadLibrary(uniqueName(c.requested));
    ASSERT_NE(module, nullptr) << lastLibraryError().toStdString();
    void* version = GetProcAddress(module, "zlibVersion");
    ASSERT_NE(version, nullptr);
    // Every case sets up the folder it expects, so the optional dereferenced here always holds a
    // file.
    const QString expectedFile = c.expected == Folder::Program ? inProgram->canonicalPath() : inSystem->canonicalPath();
    EXPECT_EQ(loadedFrom(version), expectedFile);
    // The copy works as a library: its function runs and answers.
    using VersionFunction = const char* (*)();
    const char* text = reinterpret_cast<VersionFunction>(version)();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], '1');
    // FreeLibrary gives true once the handle is released.
    EXPECT_TRUE(FreeLibrary(module));
}

// The third case places case-variant copies in both folders, and the program folder copy must win.
INSTANTIATE_TEST_SUITE_P(
    Folders, LibrarySearchTest,
    ::testing::Values(
        SearchCase{"SystemFolderOnly", nullptr, "zlib-%1.dll", "ZLIB-%1.DLL", Folder::System},
        SearchCase{"ProgramFolderOnly", "Probe-%1.Dll", nullptr, "probe-%1.dll", Folder::Program},
        SearchCase{"ProgramFolderBeforeSystemFolder", "first-%1.dll", "FIRST-%1.DLL", "First-%1.dll",
                   Folder::Program}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, ExactMatchWinsOverOtherCases)
{
    // "DECOY" sorts before "decoy"; it is no library, so loading it would fail.
    const PlacedFile decoy(GetSystemDirectory() + QLatin1Char('/') + uniqueName("DECOY-%1.DLL"), {}, "not a library");
    const PlacedFile real(GetSystemDirectory() + QLatin1Char('/') + uniqueName("decoy-%1.dll"), m_zlib);
    // On a case-sensitive file system these are two distinct files, and only the exact-case one is
    // a library.
    ASSERT_TRUE(decoy.placed() && real.placed());

    HMODULE module = LoadLibrary(uniqueName("decoy-%1.dll"));
    ASSERT_NE(module, nullptr) << lastLibraryError().toStdString();
    EXPECT_EQ(loadedFrom(GetProcAddress(module, "zlibVersion")), real.canonicalPath());
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LibraryTest, FallsBackToTheSystemLoaderAndOpensPathsAsGiven)
{
    // A soname with no folder and no match in either platform folder is handed to the system
    // loader.
    HMODULE bySoname = LoadLibrary(QStringLiteral("libz.so.1"));
    ASSERT_NE(bySoname, nullptr) << lastLibraryError().toStdString();
    EXPECT_NE(GetProcAddress(bySoname, "zlibVersion"), nullptr);
    EXPECT_TRUE(FreeLibrary(bySoname));

    // Lies in neither platform folder, so only the full path reaches it.
    const PlacedFile copy(m_root.path() + QStringLiteral("/Elsewhere.DLL"), m_zlib);
    ASSERT_TRUE(copy.placed());
    HMODULE byPath = LoadLibrary(m_root.path() + QStringLiteral("/Elsewhere.DLL"));
    ASSERT_NE(byPath, nullptr) << lastLibraryError().toStdString();
    EXPECT_EQ(loadedFrom(GetProcAddress(byPath, "zlibVersion")), copy.canonicalPath());
    EXPECT_TRUE(FreeLibrary(byPath));

    // With a folder in the name, letter case is the file system's business.
    EXPECT_EQ(LoadLibrary(m_root.path() + QStringLiteral("/elsewhere.dll")), nullptr);
}

// In requested, "%SYS%" is replaced by the system folder. reasonMentions must appear in both error
// texts.
struct FailureCase {
    const char* name;
    const char* requested;
    const char* reasonMentions;
    long number; // what the library service's failure carries
};

class LibraryFailureTest : public LibraryTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LibraryFailureTest, GivesNullAndAReason)
{
    // A file with non-ELF contents, so a request that finds it fails with a bad-format error
    // rather than not-found.
    const PlacedFile broken(GetSystemDirectory() + QStringLiteral("/Broken.dll"), {}, "MZ not an ELF file");
    ASSERT_TRUE(broken.placed());
    // Every "%SYS%" is replaced, so the NotALibraryByPath case names the file directly.
    const QString requested = QString::fromUtf8(GetParam().requested).replace(QStringLiteral("%SYS%"), GetSystemDirectory());
    const QString reason = QString::fromUtf8(GetParam().reasonMentions);

    EXPECT_EQ(LoadLibrary(requested), nullptr);
    EXPECT_TRUE(lastLibraryError().contains(reason)) << lastLibraryError().toStdString();

    // The service fails the same way, and tells a missing file from one that
    // does not load by its number.
    const auto loaded = SystemLibraries().load(requested);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().number, GetParam().number);
    EXPECT_TRUE(loaded.error().description.contains(reason)) << loaded.error().description.toStdString();
}

// NotALibrary requests "broken.DLL" but expects "Broken.dll" in the reason: the text names the
// file found on disk, not the name asked for.
INSTANTIATE_TEST_SUITE_P(
    Failures, LibraryFailureTest,
    ::testing::Values(FailureCase{"Missing", "NoSuchLibrary.dll", "NoSuchLibrary.dll", ERROR_MOD_NOT_FOUND},
                      FailureCase{"NotALibrary", "broken.DLL", "Broken.dll", ERROR_BAD_EXE_FORMAT},
                      FailureCase{"NotALibraryByPath", "%SYS%/Broken.dll", "Broken.dll", ERROR_BAD_EXE_FORMAT},
                      FailureCase{"MissingPath", "/nonexistent/folder/lib.so", "/nonexistent/folder/lib.so",
                                  ERROR_MOD_NOT_FOUND},
                      FailureCase{"EmptyName", "", "no library name", ERROR_MOD_NOT_FOUND}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A failed symbol lookup records the symbol's name in lastLibraryError. A null symbol name or null
// module gives null, and freeing a null module returns false.
TEST_F(LibraryTest, MissingSymbolAndNullModuleGiveNull)
{
    HMODULE module = LoadLibrary(QStringLiteral("libz.so.1"));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_TRUE(lastLibraryError().contains(QStringLiteral("NoSuchExport"))) << lastLibraryError().toStdString();
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_TRUE(FreeLibrary(module));

    EXPECT_EQ(GetProcAddress(nullptr, "zlibVersion"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

} // namespace
} // namespace platform
