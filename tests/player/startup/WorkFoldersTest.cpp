/*
 * Checks where the player keeps its backup and work files. A writable program folder keeps its own
 * Backup folder. A read-only one sends them to Backup under the user's XDG data folder, where
 * ReadHeader's work file and a converted movie's backup then land. The second fixture checks
 * EnsurePngComponent, which registers a pnglib.dll found in the program folder, silently on
 * success and with exactly one message box on failure.
 */
#include "platform/SystemMessageBox.h"
#include "platform/components/ComponentObjects.h"
#include "player/movie/ConvertMovie.h"
#include "player/movie/ReadHeader.h"
#include "player/startup/WorkFolders.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/player/support/PlayerFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vantor;

namespace {

// A program folder as an installation for every user leaves it, and a data
// folder of the user's own.
class WorkFoldersTest : public test::PlayerFixture {
protected:
    QString userBackup() const { return m_home.path() + QStringLiteral("/vantor/Backup/"); }

    QTemporaryDir m_home;
    // Declared after m_home, so it is initialised with the path of an already created temporary
    // folder; it points XDG_DATA_HOME there for the test.
    platform::test::ScopedEnvironment m_dataHome { "XDG_DATA_HOME", m_home.path() };
};

// A one-frame movie of version 6 at 320 by 240, compressed or not as asked.
std::vector<uint8_t> movieBytes(bool compressed)
{
    swfbuilder::MovieBuilder movie;
    movie.version(6).frameSize(320, 240).compressed(compressed);
    movie.showFrame();
    return movie.build();
}

} // namespace

TEST_F(WorkFoldersTest, AWritableProgramFolderKeepsItsOwnBackupFolder)
{
    EXPECT_EQ(ChooseBackupDir(AppDir), AppDir + QStringLiteral("Backup/"));
    // Nor is one made when it is missing: it is part of the installation.
    ASSERT_TRUE(QDir(AppDir + QStringLiteral("Backup")).removeRecursively());
    EXPECT_EQ(ChooseBackupDir(AppDir), AppDir + QStringLiteral("Backup/"));
    // Choosing the folder makes neither the program's Backup folder nor the user's.
    EXPECT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("Backup")));
    EXPECT_FALSE(QFileInfo::exists(userBackup()));
}

TEST_F(WorkFoldersTest, AReadOnlyProgramFolderSendsWorkFilesAndBackupsToTheUsersFolder)
{
    const QString movies = m_dir.filePath(QStringLiteral("movies"));
    ASSERT_TRUE(QDir().mkpath(movies));
    // The movies lie under m_dir beside the app folder, so they stay writable once AppDir is made
    // read-only.
    const QString compressed = writeMovie(QStringLiteral("movies/packed.swf"), movieBytes(true));
    const QString plain = writeMovie(QStringLiteral("movies/plain.swf"), movieBytes(false));

    test::ReadOnlyFolder readOnly(AppDir);
    BackupDir = ChooseBackupDir(AppDir);
    EXPECT_EQ(BackupDir, userBackup());
    // Unlike the program's own folder, the user's Backup folder is created when it is chosen.
    EXPECT_TRUE(QFileInfo(userBackup()).isDir());

    // The header work file of a compressed movie.
    EXPECT_EQ(ReadHeader(environment(), compressed, CurrentMovie), QString());
    EXPECT_EQ(CurrentMovie.Width, 320);
    EXPECT_EQ(QDir(userBackup()).entryList({ QStringLiteral("*.tmp") }, QDir::Files).size(), 1);

    // The backup copy of a converted movie.
    ASSERT_EQ(ReadHeader(environment(), plain, CurrentMovie), QString());
    mnuCompress_Click(environment(), CurrentMovie, nullptr);
    // Any message box shown means the conversion failed; its text is reported as the failure.
    for (const platform::test::ShownBox& box : m_services.messageBox.shown)
        ADD_FAILURE() << box.text.toStdString();
    EXPECT_EQ(QDir(userBackup()).entryList({ QStringLiteral("*.swf") }, QDir::Files).size(), 1);
    // Hidden files count too: nothing at all was written into the read-only program folder.
    EXPECT_EQ(QDir(AppDir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

class PngRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.isValid()); }
    QString appDir() const { return m_app.path() + QLatin1Char('/'); }
    bool componentCreated() const { return static_cast<bool>(platform::CreateObject(QStringLiteral("pnglib.cpng")).object); }
    // Runs EnsurePngComponent against fake components and boxes, keeps its result and the text of
    // the last box, checks every box's title and returns how many boxes were shown.
    int ensure()
    {
        platform::test::FakeMessageBox boxes;
        m_result = EnsurePngComponent(m_components, boxes, appDir());
        for (const platform::test::ShownBox& box : boxes.shown) {
            m_lastBox = box.text;
            EXPECT_EQ(box.title, QStringLiteral("Vantor"));
        }
        return static_cast<int>(boxes.shown.size());
    }

    platform::test::ScopedPlatformRoot m_root;
    platform::test::FakeComponents m_components;
    QTemporaryDir m_app;
    QString m_lastBox;
    bool m_result = false;
};

} // namespace

TEST_F(PngRegistrationTest, TheProgramsCopyIsRegisteredSilentlyOnFirstStart)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PNGLIB_PATH), appDir() + QStringLiteral("pnglib.dll")));
    ASSERT_FALSE(componentCreated());
    EXPECT_EQ(ensure(), 0);
    EXPECT_TRUE(m_result);
    EXPECT_TRUE(componentCreated());
    // The next start finds it registered.
    EXPECT_EQ(ensure(), 0);
    EXPECT_TRUE(m_result);
}

TEST_F(PngRegistrationTest, AFailedRegistrationIsShownAndNothingElseIs)
{
    // No copy to register: nothing to say.
    EXPECT_EQ(ensure(), 0);
    EXPECT_FALSE(m_result);

    QFile broken(appDir() + QStringLiteral("pnglib.dll"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    EXPECT_EQ(ensure(), 1);
    EXPECT_FALSE(m_result);
    EXPECT_TRUE(m_lastBox.startsWith(QStringLiteral("Не удалось зарегистрировать компонент PNG (") + appDir() + QStringLiteral("pnglib.dll): ")))
        << m_lastBox.toStdString();
    // The final line is set off by a bare carriage return.
    EXPECT_TRUE(m_lastBox.endsWith(QStringLiteral("\rШкурки не будут показаны.")));
    EXPECT_FALSE(componentCreated());
}
