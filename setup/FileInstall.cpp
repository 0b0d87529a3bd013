#include "setup/FileInstall.h"

#include "platform/components/ComponentErrorTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace setup {

namespace {

// Visual Basic's words for a file that exists but cannot be read or written.
QString accessErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("Path/File access error: %1: %2").arg(path, reason);
}

} // namespace

QString copyIntoPlace(const QString& source, const QString& destination)
{
    if (!QFileInfo(source).isFile())
        return platform::fileNotFoundText(source);
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return accessErrorText(source, input.errorString());

    // QSaveFile writes to a temporary file beside the destination and
    // renames it over the destination on commit; without commit the
    // temporary file is removed. Writing the destination directly instead
    // must never be allowed, so the fallback for unwritable folders stays off.
    QSaveFile output(destination);
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly))
        return accessErrorText(destination, output.errorString());

    constexpr qint64 ChunkSize = 64 * 1024;
    for (;;) {
        const QByteArray chunk = input.read(ChunkSize);
        if (chunk.isEmpty()) {
            if (input.error() != QFileDevice::NoError)
                return accessErrorText(source, input.errorString());
            break;
        }
        if (output.write(chunk) != chunk.size())
            return accessErrorText(destination, output.errorString());
    }
    if (!output.commit())
        return accessErrorText(destination, output.errorString());
    return QString();
}

} // namespace setup
