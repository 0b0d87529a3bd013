#include "swf/control/MovieFile.h"

#include "swf/format/MovieReader.h"

#include <QFile>

namespace swf {

Result<std::shared_ptr<const Movie>> loadMovieFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error { "cannot open " + path.toStdString() + ": " + file.errorString().toStdString() };
    if (file.size() > maxMovieFileSize)
        return Error { path.toStdString() + ": file too large to be a movie" };
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error { "cannot read " + path.toStdString() + ": " + file.errorString().toStdString() };
    auto data = reinterpret_cast<const uint8_t*>(bytes.constData());
    SWF_TRY(Movie movie, readMovie({ data, static_cast<size_t>(bytes.size()) }));
    return std::shared_ptr<const Movie>(std::make_shared<Movie>(std::move(movie)));
}

} // namespace swf
