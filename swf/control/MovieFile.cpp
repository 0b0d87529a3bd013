#include "swf/control/MovieFile.h"

#include "swf/format/MovieReader.h"
#include "swf/image/ImageFormat.h"
#include "swf/movie/PictureMovie.h"

#include <QFile>

namespace swf {

namespace {

Result<QByteArray> readMovieBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error { "cannot open " + path.toStdString() + ": " + file.errorString().toStdString() };
    if (file.size() > maxMovieFileSize)
        return Error { path.toStdString() + ": file too large to be a movie" };
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error { "cannot read " + path.toStdString() + ": " + file.errorString().toStdString() };
    return bytes;
}

std::span<const uint8_t> bytesOf(const QByteArray& bytes)
{
    return { reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()) };
}

} // namespace

Result<std::shared_ptr<const Movie>> loadMovieFile(const QString& path)
{
    SWF_TRY(QByteArray bytes, readMovieBytes(path));
    SWF_TRY(Movie movie, readMovie(bytesOf(bytes)));
    return std::shared_ptr<const Movie>(std::make_shared<Movie>(std::move(movie)));
}

Result<std::shared_ptr<const Movie>> loadMovieOrPicture(const QString& path, uint8_t version)
{
    SWF_TRY(QByteArray bytes, readMovieBytes(path));
    if (sniffImageFormat(bytesOf(bytes)) == ImageFormat::Jpeg) {
        auto picture = pictureMovie(bytesOf(bytes), version);
        if (!picture)
            return Error { path.toStdString() + ": " + picture.error().message };
        return picture;
    }
    SWF_TRY(Movie movie, readMovie(bytesOf(bytes)));
    return std::shared_ptr<const Movie>(std::make_shared<Movie>(std::move(movie)));
}

} // namespace swf
