/*
 * Tests what pressing the install button does: zlib and the PNG component are copied from the
 * setup program's folder into the system folder, the PNG component is registered, and each step is
 * logged with a tip shown. Installation wraps a window that has run its checks, remembers how long
 * the log was, and records later tips, so install returns only the lines the installation added.
 * Each test gets its own platform root and source folder, then inspects file contents, inodes and
 * directory listings to show what was written, kept or left behind.
 */
#include "setup/frmWelcome.h"
#include "tests/setup/SetupTestSupport.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace setup {
namespace {

using namespace setup::test;

const QString DoneTip = QStringLiteral("Установка завершена. Нажмите кнопку \"Выход\". После выхода рекомендуется "
                                       "перезапустить это приложение с целью проверки успешности проведенной установки.");

// The log line for one copy. On failure the error word is appended directly, with no separator.
QString copyLine(const QString& source, const QString& destination)
{
    return QStringLiteral("Копирование файла \"%1\" в \"%2\"").arg(source, destination);
}

// The log line for registering a library. On failure the error word follows directly.
QString registrationLine(const QString& library)
{
    return QStringLiteral("Регистрация файла \"%1").arg(library);
}

// Returns 0 when stat fails. A changed inode shows that the path now names a different file, not
// the same file rewritten.
ino_t inode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Starts the window, records the tips it shows from then on, and presses
// "Установка"; returns the log lines the installation added.
class Installation {
public:
    explicit Installation(const QString& sourceFolder) : m_window(platform::test::harmlessServices().services, sourceFolder)
    {
        // Form_Load runs the checks before anything is counted or recorded, so neither the counted
        // lines nor the tips include the installation.
        m_window.Form_Load();
        // Every added line begins with CR LF, so the first line the installation writes lands at
        // index m_logBefore of the split list. If the checks produced 10 entries, mid(10) keeps
        // only the new ones.
        m_logBefore = logLines(m_window.log().text()).size();
        QObject::connect(m_window.controls().lblTip, &platform::Label::captionChanged,
                         [this](const QString& tip) { m_tips << tip; });
    }

    QStringList install()
    {
        EXPECT_TRUE(m_window.controls().cbInstall->isEnabled());
        // The log is read straight after click, so this relies on the whole installation finishing
        // inside the click handler.
        m_window.controls().cbInstall->click();
        return logLines(m_window.log().text()).mid(m_logBefore);
    }

    frmWelcome& window() { return m_window; }
    const QStringList& tips() const { return m_tips; }

private:
    frmWelcome m_window;
    qsizetype m_logBefore = 0;
    QStringList m_tips;
};

class WelcomeInstallTest : public ::testing::Test {
protected:
    ScopedPlatformRoot m_root;
    SourceFolder m_source;
};

TEST_F(WelcomeInstallTest, FreshMachineGetsBothLibrariesAndFindsThemAfterARestart)
{
    // On an empty system folder zlib is copied first, then the PNG component, and then the PNG
    // component is registered.
    const QString zlib = systemFile(QStringLiteral("zlib.dll"));
    const QString pnglib = systemFile(QStringLiteral("pnglib.dll"));
    {
        Installation installation(m_source.path());
        const QStringList added = installation.install();
        EXPECT_EQ(added, (QStringList{copyLine(m_source.zlib(), zlib), copyLine(m_source.pnglib(), pnglib),
                                      registrationLine(pnglib)}));
        EXPECT_EQ(installation.tips(),
                  (QStringList{QStringLiteral("Идет установка Zlib Compression/Decompression Library..."),
                               QStringLiteral("Идет установка Portable Network Graphics Library..."), DoneTip}));
        const WelcomeControls& controls = installation.window().controls();
        EXPECT_FALSE(controls.cbInstall->isEnabled());
        // The checks are not repeated: the statuses still say what was missing.
        EXPECT_EQ(controls.lblPNG->caption(), QStringLiteral("Компонент не установлен"));
        EXPECT_EQ(controls.lblZlib->caption(), QStringLiteral("Компонент не найден"));
    }

    // These comparisons run after the first window is gone, so they check what stays on disk.
    EXPECT_EQ(fileBytes(zlib), fileBytes(m_source.zlib()));
    EXPECT_EQ(fileBytes(pnglib), fileBytes(m_source.pnglib()));
    // Nothing of the copies' temporary files is left behind.
    EXPECT_EQ(QDir(platform::GetSystemDirectory()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("pnglib.dll"), QStringLiteral("zlib.dll")}));

    // A second window on the same root runs the checks again, this time against the installed
    // copies.
    frmWelcome restarted(platform::test::harmlessServices().services, m_source.path());
    restarted.Form_Load();
    for (const platform::Label* status : {restarted.controls().lblPNG, restarted.controls().lblZlib,
                                          restarted.controls().lblXML})
        EXPECT_EQ(status->caption(), QStringLiteral("Компонент установлен")) << status->objectName().toStdString();
    EXPECT_EQ(restarted.controls().lblTip->caption(),
              QStringLiteral("Все необходимые компоненты уже установлены. Нажмите кнопку \"Выход\""));
    // The object the player will create comes from the installed copy.
    const platform::CreatedObject png = platform::CreateObject(QStringLiteral("pnglib.cpng"));
    EXPECT_TRUE(png.object) << png.error.toStdString();
}

TEST_F(WelcomeInstallTest, AProgramFolderNoOneMayWriteStillInstalls)
{
    // Installed for every user: the setup program only reads its own folder.
    const QString zlib = systemFile(QStringLiteral("zlib.dll"));
    const QString pnglib = systemFile(QStringLiteral("pnglib.dll"));
    // The listing is taken before the folder is made read-only. Comparing it afterwards would
    // reveal any file the installation created or removed there.
    const QStringList before = QDir(m_source.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        vantor::test::ReadOnlyFolder readOnly(m_source.path());
        Installation installation(m_source.path());
        EXPECT_EQ(installation.install(), (QStringList{copyLine(m_source.zlib(), zlib), copyLine(m_source.pnglib(), pnglib),
                                                       registrationLine(pnglib)}));
    }
    EXPECT_EQ(fileBytes(zlib), fileBytes(m_source.zlib()));
    EXPECT_EQ(fileBytes(pnglib), fileBytes(m_source.pnglib()));
    EXPECT_TRUE(platform::CreateObject(QStringLiteral("pnglib.cpng")).object);
    EXPECT_EQ(QDir(m_source.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

TEST_F(WelcomeInstallTest, InstalledLibrariesReplaceOlderOnesByRenaming)
{
    const QString zlib = systemFile(QStringLiteral("zlib.dll"));
    const QString pnglib = systemFile(QStringLiteral("pnglib.dll"));
    // Placeholder files stand in for older installed versions, and their inodes are kept for
    // comparison after the install.
    ASSERT_TRUE(writeFile(zlib, "an older zlib"));
    ASSERT_TRUE(writeFile(pnglib, "an older PNG component"));
    const ino_t oldZlib = inode(zlib);
    const ino_t oldPnglib = inode(pnglib);

    Installation installation(m_source.path());
    installation.install();

    EXPECT_EQ(fileBytes(zlib), fileBytes(m_source.zlib()));
    EXPECT_EQ(fileBytes(pnglib), fileBytes(m_source.pnglib()));
    // A program that has the old file loaded keeps it: the new one is a new
    // file put in its place, not the old one written over.
    EXPECT_NE(inode(zlib), oldZlib);
    EXPECT_NE(inode(pnglib), oldPnglib);
}

TEST_F(WelcomeInstallTest, FailedZlibCopyIsLoggedAndThePngComponentStillInstalled)
{
    const QString zlib = systemFile(QStringLiteral("zlib.dll"));
    const QString pnglib = systemFile(QStringLiteral("pnglib.dll"));
    // Without the source zlib, its copy logs the error word and a "File not found" reason. The PNG
    // component is still copied and registered, the final tip is still the done tip, and no zlib
    // appears in the system folder.
    ASSERT_TRUE(QFile::remove(m_source.zlib()));

    Installation installation(m_source.path());
    const QStringList added = installation.install();

    EXPECT_EQ(added, (QStringList{copyLine(m_source.zlib(), zlib) + QStringLiteral("ОШИБКА"),
                                  QStringLiteral("> File not found: ") + m_source.zlib(),
                                  copyLine(m_source.pnglib(), pnglib), registrationLine(pnglib)}));
    EXPECT_EQ(installation.tips().last(), DoneTip);
    EXPECT_FALSE(QFileInfo::exists(zlib));
    EXPECT_TRUE(platform::CreateObject(QStringLiteral("pnglib.cpng")).object);
}

TEST_F(WelcomeInstallTest, CopyFailingHalfwayLeavesTheInstalledFileAsItWas)
{
    const QString zlib = systemFile(QStringLiteral("zlib.dll"));
    // A source that opens as a file but fails when read: the copy has begun
    // when the failure comes.
    ASSERT_TRUE(QFile::remove(m_source.zlib()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), m_source.zlib()));
    ASSERT_TRUE(writeFile(zlib, "the zlib already installed"));
    const ino_t installed = inode(zlib);

    Installation installation(m_source.path());
    const QStringList added = installation.install();

    // The guard keeps the indexing below in range. The reason only has to start with the prefix
    // and path, since more text may follow.
    ASSERT_GE(added.size(), 2);
    EXPECT_EQ(added[0], copyLine(m_source.zlib(), zlib) + QStringLiteral("ОШИБКА"));
    EXPECT_TRUE(added[1].startsWith(QStringLiteral("> Path/File access error: ") + m_source.zlib())) << added[1].toStdString();
    EXPECT_EQ(fileBytes(zlib), QByteArray("the zlib already installed"));
    // Same contents and same inode: the installed file was neither rewritten nor replaced.
    EXPECT_EQ(inode(zlib), installed);
    // The PNG component is the only new file: no part of the failed copy is left.
    EXPECT_EQ(QDir(platform::GetSystemDirectory()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("pnglib.dll"), QStringLiteral("zlib.dll")}));
}

TEST_F(WelcomeInstallTest, LibraryWithoutEntryPointIsLoggedAndNotRegistered)
{
    const QString pnglib = systemFile(QStringLiteral("pnglib.dll"));
    // A real library that exports no self-registration in the PNG component's place.
    ASSERT_TRUE(QFile::remove(m_source.pnglib()));
    // zlib takes the PNG component's name, so its copy succeeds (the first two entries) and only
    // registration fails, naming DllRegisterServer.
    ASSERT_TRUE(QFile::copy(systemZlibPath(), m_source.pnglib()));

    Installation installation(m_source.path());
    const QStringList added = installation.install();

    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added[2], registrationLine(pnglib) + QStringLiteral("ОШИБКА"));
    EXPECT_EQ(added[3], QStringLiteral("> Can't find DLL entry point DllRegisterServer in ") + pnglib);
    EXPECT_FALSE(platform::CreateObject(QStringLiteral("pnglib.cpng")).object);
}

TEST_F(WelcomeInstallTest, NoSystemFolderMeansNothingIsCopiedOrRegistered)
{
    // A platform root below a plain file cannot be created, so there is no
    // system folder; the copies must not go to the root folder instead.
    QTemporaryDir scratch;
    const QString blocker = scratch.filePath(QStringLiteral("file"));
    ASSERT_TRUE(writeFile(blocker, "not a folder"));
    ScopedEnvironment unreachableRoot("VANTOR_PLATFORM_ROOT", blocker + QStringLiteral("/root"));
    ASSERT_TRUE(GetWinSysPath(platform::test::harmlessServices().folders).isEmpty());
    // The root folder must not already hold these files, or the final checks would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/zlib.dll")));
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/pnglib.dll")));

    Installation installation(m_source.path());
    const QStringList checks = logLines(installation.window().log().text());
    ASSERT_GE(checks.size(), 8);
    // The check still runs. The path it searches is the empty system folder joined to the name, so
    // "/zlib.dll", and its reason names the missing folder.
    EXPECT_EQ(checks[6], QStringLiteral("Поиск файла \"/zlib.dll\"... ОШИБКА"));
    EXPECT_EQ(checks[7], QStringLiteral("> The system folder could not be found"));

    const QString error = QStringLiteral("> The system folder could not be found");
    // All three steps fail with the same reason, each as an error line plus a "> " line, which
    // makes six entries.
    EXPECT_EQ(installation.install(),
              (QStringList{copyLine(m_source.zlib(), QStringLiteral("/zlib.dll")) + QStringLiteral("ОШИБКА"), error,
                           copyLine(m_source.pnglib(), QStringLiteral("/pnglib.dll")) + QStringLiteral("ОШИБКА"), error,
                           registrationLine(QStringLiteral("/pnglib.dll")) + QStringLiteral("ОШИБКА"), error}));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/zlib.dll")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/pnglib.dll")));
}

} // namespace
} // namespace setup
