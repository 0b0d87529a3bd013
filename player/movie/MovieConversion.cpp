#include "player/movie/MovieConversion.h"

#include "player/movie/FileError.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace vantor {

Q_LOGGING_CATEGORY(movieLog, "vantor.movie")

platform::Result<SwfHeader> openMovieToConvert(const MovieEnvironment& env, QFile& movie, const char* fromSignature)
{
    // Only a regular file is converted: opening a pipe could wait forever.
    if (!QFileInfo(movie.fileName()).isFile())
        return platform::Error { QFileDevice::OpenError, QStringLiteral("%1 is no regular file").arg(movie.fileName()) };
    if (!movie.open(QIODevice::ReadOnly))
        return fileError(movie, QStringLiteral("cannot open"));
    env.SetStatus(QStringLiteral("Чтение файла"));
    char bytes[SwfHeader::Size];
    if (movie.read(bytes, SwfHeader::Size) != SwfHeader::Size)
        return fileError(movie, QStringLiteral("no movie header in"));
    const auto header = SwfHeader::fromBytes(bytes);
    if (!header || !header->signatureIs(fromSignature) || movie.atEnd())
        return platform::Error { QFileDevice::ReadError,
            QStringLiteral("%1 is no %2 movie with a body").arg(movie.fileName(), QLatin1String(fromSignature)) };
    return *header;
}

platform::Status beginConvertedMovie(QSaveFile& converted, const SwfHeader& header, const char* toSignature)
{
    if (!converted.open(QIODevice::WriteOnly))
        return fileError(converted, QStringLiteral("cannot write beside"));
    // A new file gets the default mode; the converted movie keeps the
    // movie's, executable and group bits included.
    struct stat movie {};
    if (::stat(QFile::encodeName(converted.fileName()).constData(), &movie) != 0
        || ::fchmod(converted.handle(), movie.st_mode & 07777) != 0)
        return platform::Error { QFileDevice::PermissionsError,
            QStringLiteral("cannot give the converted file the mode of %1: %2").arg(converted.fileName(), qt_error_string(errno)) };
    SwfHeader convertedHeader = header;
    std::copy(toSignature, toSignature + convertedHeader.Signature.size(), convertedHeader.Signature.begin());
    char bytes[SwfHeader::Size];
    convertedHeader.toBytes(bytes);
    if (converted.write(bytes, SwfHeader::Size) != SwfHeader::Size)
        return fileError(converted, QStringLiteral("cannot write the converted"));
    return platform::Ok {};
}

platform::Status replaceMovie(QSaveFile& converted, CreatedFile backup)
{
    // commit() syncs the temporary file and renames it over the movie; on
    // failure it removes the temporary file itself and the movie is as it
    // was, and the backup copy goes as this routine returns.
    if (!converted.commit())
        return fileError(converted, QStringLiteral("cannot replace"));
    backup.keep();
    return platform::Ok {};
}

QString convertedPath(const MovieInfo& info, const platform::Status& conversion)
{
    if (conversion.ok())
        return info.Path;
    qCInfo(movieLog).noquote() << "conversion of" << info.Path << "failed -" << conversion.error().description;
    return {};
}

} // namespace vantor
