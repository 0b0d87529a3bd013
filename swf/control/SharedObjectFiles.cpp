#include "swf/control/SharedObjectFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace swf {

QString SharedObjectFiles::pathOf(const std::string& moviePath, const std::string& name) const
{
    // The movie path may be any text: its hash names the movie's folder.
    const QByteArray movieKey = QCryptographicHash::hash(QByteArray::fromStdString(moviePath), QCryptographicHash::Sha1);
    const QString fileName = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name))) + ".sol";
    return QDir(m_folder).filePath(QString::fromLatin1(movieKey.toHex()) + "/" + fileName);
}

std::optional<std::string> SharedObjectFiles::read(const std::string& moviePath, const std::string& name) const
{
    if (m_folder.isEmpty())
        return std::nullopt;
    QFile file(pathOf(moviePath, name));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return std::nullopt;
    return file.readAll().toStdString();
}

bool SharedObjectFiles::write(const std::string& moviePath, const std::string& name, const std::string& text) const
{
    if (m_folder.isEmpty())
        return false;
    const QString path = pathOf(moviePath, name);
    if (text.empty())
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

} // namespace swf
