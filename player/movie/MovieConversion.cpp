#include "player/movie/MovieConversion.h"

#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace vantor {

std::optional<SwfHeader> openMovieToConvert(const MovieEnvironment& env, QFile& movie, const char* fromSignature)
{
    // Only a regular file is converted: opening a pipe could wait forever.
    if (!QFileInfo(movie.fileName()).isFile() || !movie.open(QIODevice::ReadOnly))
        return std::nullopt;
    env.SetStatus(QStringLiteral("Чтение файла"));
    char bytes[SwfHeader::Size];
    if (movie.read(bytes, SwfHeader::Size) != SwfHeader::Size)
        return std::nullopt;
    const auto header = SwfHeader::fromBytes(bytes);
    if (!header || !header->signatureIs(fromSignature) || movie.atEnd())
        return std::nullopt;
    return header;
}

bool beginConvertedMovie(QSaveFile& converted, const SwfHeader& header, const char* toSignature)
{
    if (!converted.open(QIODevice::WriteOnly))
        return false;
    // A new file gets the default mode; the converted movie keeps the
    // movie's, executable and group bits included.
    struct stat movie {};
    if (::stat(QFile::encodeName(converted.fileName()).constData(), &movie) != 0
        || ::fchmod(converted.handle(), movie.st_mode & 07777) != 0)
        return false;
    SwfHeader convertedHeader = header;
    std::copy(toSignature, toSignature + convertedHeader.Signature.size(), convertedHeader.Signature.begin());
    char bytes[SwfHeader::Size];
    convertedHeader.toBytes(bytes);
    return converted.write(bytes, SwfHeader::Size) == SwfHeader::Size;
}

bool replaceMovie(QSaveFile& converted, const QString& backupPath)
{
    // commit() syncs the temporary file and renames it over the movie; on
    // failure it removes the temporary file itself and the movie is as it was.
    if (converted.commit())
        return true;
    QFile::remove(backupPath);
    return false;
}

} // namespace vantor
