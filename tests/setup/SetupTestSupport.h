#pragma once

// What the setup program's tests share: a folder of libraries to install, the
// components put in place as an earlier installation would have left them,
// and the log cut into lines.

#include "platform/components/ComponentObjects.h"
#include "platform/SystemFolder.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: gtest finds these through the argument's namespace,
// which for Qt's types is the global one.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace setup::test {

using platform::test::ScopedEnvironment;
using platform::test::ScopedPlatformRoot;
using platform::test::systemZlibPath;

// The PNG component this tree built, which the setup program installs.
inline QString builtPnglibPath()
{
    return QStringLiteral(VANTOR_PNGLIB_PATH);
}

// The log's lines; the first is empty because every line begins with CR LF.
inline QStringList logLines(const QString& log)
{
    return log.split(QStringLiteral("\r\n"));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The setup program's own folder as the build installs it: "pnglib.dll" is
// the PNG component, "zlib.dll" the distribution's zlib.
class SourceFolder {
public:
    SourceFolder()
    {
        EXPECT_TRUE(m_folder.isValid());
        EXPECT_TRUE(QFile::copy(builtPnglibPath(), pnglib()));
        EXPECT_TRUE(QFile::copy(systemZlibPath(), zlib()));
    }
    QString path() const { return m_folder.path(); }
    QString pnglib() const { return m_folder.filePath(QStringLiteral("pnglib.dll")); }
    QString zlib() const { return m_folder.filePath(QStringLiteral("zlib.dll")); }

private:
    QTemporaryDir m_folder;
};

inline QString systemFile(const QString& name)
{
    return QDir(platform::GetSystemDirectory()).filePath(name);
}

// Puts zlib into the system folder of the current platform root.
inline void provideZlib()
{
    ASSERT_TRUE(QFile::copy(systemZlibPath(), systemFile(QStringLiteral("zlib.dll"))));
}

// Puts the PNG component into the system folder and registers it there.
inline void providePng()
{
    const QString installed = systemFile(QStringLiteral("pnglib.dll"));
    ASSERT_TRUE(QFile::copy(builtPnglibPath(), installed));
    const platform::RegisterResult result = platform::RegisterServer(installed, false);
    ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
}

} // namespace setup::test
