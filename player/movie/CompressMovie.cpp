#include "player/movie/CompressMovie.h"

#include "player/movie/CompressData.h"
#include "player/movie/MovieBackup.h"
#include "player/movie/MovieConversion.h"

#include <QFile>
#include <QSaveFile>

#include <limits>
#include <new>
#include <optional>

namespace vantor {

namespace {

// FileLength is a signed 32-bit field, so no movie is longer.
constexpr qint64 MaxMovieLength = std::numeric_limits<int32_t>::max();

// The whole body, or nothing when it cannot be read or held.
std::optional<QByteArray> readBody(QFile& movie)
{
    const qint64 length = movie.size() - movie.pos();
    if (movie.size() > MaxMovieLength)
        return std::nullopt;
    try {
        QByteArray body(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (movie.read(body.data(), length) != length)
            return std::nullopt;
        return body;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace

QString CompressMovie(const MovieEnvironment& env, const MovieInfo& info, int32_t level)
{
    QFile movie(info.Path);
    const auto header = openMovieToConvert(env, movie, "FWS");
    if (!header)
        return {};
    auto body = readBody(movie);
    movie.close();
    if (!body)
        return {};

    env.SetStatus(QStringLiteral("Сжатие файла"));
    QByteArray compressed;
    int32_t code = 0;
    if (!CompressData(env, *body, compressed, level, code))
        return {};
    // Only the compressed body is needed from here on.
    body.reset();

    env.SetStatus(QStringLiteral("Запись"));
    // The converted movie is written beside the movie first: a folder that
    // takes no new file, or a full disk, then stops the conversion before a
    // backup copy is made of a movie that stays as it was.
    QSaveFile converted(info.Path);
    if (!beginConvertedMovie(converted, *header, "CWS") || converted.write(compressed) != compressed.size())
        return {};
    const QString backup = MakeBackupCopy(env.backupDir, info.Path, QStringLiteral("uncompressedoriginal"));
    if (backup.isEmpty() || !replaceMovie(converted, backup))
        return {};
    env.SetStatus(QStringLiteral("Готово"));
    return info.Path;
}

} // namespace vantor
