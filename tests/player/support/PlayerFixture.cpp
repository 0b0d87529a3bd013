/*
 * Builds a throwaway player installation for each test: an app folder with Backup inside a
 * temporary folder, cleared movie state, and a copy of the running zlib placed in the system
 * folder as zlib.dll and removed again on teardown. Helpers write test files beneath the temporary
 * folder and give the movie routines their environment.
 */
#include "tests/player/support/PlayerFixture.h"

#include "platform/SystemFolder.h"

#include <QFile>

#include <dlfcn.h>
#include <zlib.h>

namespace vantor::test {

namespace {

// The file of the zlib this test program runs with, to install as "zlib.dll".
QString zlibFile()
{
    Dl_info info {};
    // dladdr gives the path of the shared object holding zlibVersion; on failure, or with no file
    // name, the result is empty and the copy below fails.
    if (dladdr(reinterpret_cast<void*>(&zlibVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

void PlayerFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("app/Backup")));
    AppDir = m_dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    BackupDir = AppDir + QStringLiteral("Backup/");
    CurrentMovie = MovieInfo {};
    MessageBoxResult = 0;
    installZlib(true);
}

void PlayerFixture::TearDown()
{
    installZlib(false);
}

QString PlayerFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString PlayerFixture::writeMovie(const QString& name, const std::vector<uint8_t>& bytes) const
{
    return writeFile(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

void PlayerFixture::installZlib(bool installed) const
{
    const QString target = platform::GetSystemDirectory() + QStringLiteral("/zlib.dll");
    // Removed first because QFile::copy does not overwrite an existing file, and removal alone is
    // the uninstall.
    QFile::remove(target);
    if (installed) {
        ASSERT_TRUE(QFile::copy(zlibFile(), target)) << zlibFile().toStdString();
    }
}

MovieEnvironment PlayerFixture::environment()
{
    // The status callback captures this, so the environment must not outlive the fixture.
    return { m_services.messageBox, m_services.libraries, BackupDir, [this](const QString& text) { m_statuses << text; } };
}

QStringList PlayerFixture::backupFiles() const
{
    return QDir(BackupDir).entryList(QDir::Files);
}

} // namespace vantor::test
