#include "swf/control/LocalAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace swf {

QString fileUrlOf(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
}

std::optional<QString> localPathFor(const QString& address, const QString& baseUrl, const QString& fallbackFolder)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme is two characters or more, so that "C:" reads as a drive.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    auto match = scheme.match(text);
    QString path;
    if (match.hasMatch()) {
        if (match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        QUrl url(text);
        path = url.isValid() ? url.toLocalFile() : QString();
        // "file:name.txt" names a file beside the movie.
        if (path.isEmpty())
            path = QUrl::fromPercentEncoding(text.mid(match.capturedLength()).toUtf8());
    } else {
        path = text.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    if (path.isEmpty())
        return std::nullopt;
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    QString folder = fallbackFolder;
    if (!baseUrl.isEmpty()) {
        QString basePath = QUrl(baseUrl).toLocalFile();
        if (!basePath.isEmpty())
            folder = QFileInfo(basePath).absolutePath();
    }
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

void reportRefusedAddress(const QString& address)
{
    std::fprintf(stderr, "vantor: %s was not loaded: movies read local files only\n", address.toLocal8Bit().constData());
}

} // namespace swf
