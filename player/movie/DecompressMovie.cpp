#include "player/movie/DecompressMovie.h"

#include "player/movie/DecompressData.h"
#include "player/movie/MakeUniqueName.h"
#include "player/movie/MovieBackup.h"
#include "player/movie/MovieConversion.h"

#include <QFile>
#include <QSaveFile>

namespace vantor {

namespace {

constexpr int HeadLength = 13;

QString writeHeaderWorkFile(const MovieEnvironment& env, const MovieInfo& info)
{
    const QString workPath = env.backupDir + MakeUniqueName(info.Path, QStringLiteral("header"), QStringLiteral(".tmp"));

    QFile movie(info.Path);
    if (!movie.open(QIODevice::ReadOnly))
        return {};
    env.SetStatus(QStringLiteral("Чтение файла"));
    QByteArray headerBytes(SwfHeader::Size, '\0');
    if (movie.read(headerBytes.data(), SwfHeader::Size) != SwfHeader::Size)
        return {};
    if (movie.atEnd())
        return {}; // no body to decompress

    env.SetStatus(QStringLiteral("Декомпрессия файла"));
    // The body is inflated as a stream, keeping only the bytes the frame size
    // needs, so neither the file nor its declared length sets the memory used.
    if (info.DeclaredLength < HeadLength)
        return {};
    QByteArray head;
    int32_t code = 0;
    if (!DecompressHead(env, movie, info.DeclaredLength, HeadLength, head, code))
        return {};
    movie.close();

    auto header = SwfHeader::fromBytes(headerBytes.constData());
    if (!header)
        return {};
    header->Signature = { 'F', 'W', 'S' };
    QByteArray content(SwfHeader::Size, '\0');
    header->toBytes(content.data());
    content += head;

    QFile work(workPath);
    if (!work.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    if (work.write(content) != content.size() || !work.flush())
        return {};
    work.close();
    return workPath;
}

QString decompressInPlace(const MovieEnvironment& env, const MovieInfo& info)
{
    QFile movie(info.Path);
    const auto header = openMovieToConvert(env, movie, "CWS");
    if (!header)
        return {};

    env.SetStatus(QStringLiteral("Декомпрессия файла"));
    // The body is inflated straight from the movie into the converted file,
    // so memory stays small whatever the movie's size. The header on disk
    // gives the room, as it is the header the converted file keeps.
    QSaveFile converted(info.Path);
    int32_t code = 0;
    if (!beginConvertedMovie(converted, *header, "FWS") || !DecompressStream(env, movie, converted, header->FileLength, code))
        return {};
    movie.close();

    // The copy is made once the conversion has succeeded, before the
    // converted movie takes the movie's place.
    const QString backup = MakeBackupCopy(env.backupDir, info.Path, QStringLiteral("compressed_original"));
    if (backup.isEmpty())
        return {};
    env.SetStatus(QStringLiteral("Запись"));
    if (!replaceMovie(converted, backup))
        return {};
    env.SetStatus(QStringLiteral("Готово"));
    return info.Path;
}

} // namespace

QString DecompressMovie(const MovieEnvironment& env, const MovieInfo& info, bool headerOnly)
{
    return headerOnly ? writeHeaderWorkFile(env, info) : decompressInPlace(env, info);
}

} // namespace vantor
