#include "player/movie/ReadHeader.h"

#include "platform/BankersRound.h"
#include "player/movie/CreatedFile.h"
#include "player/movie/DecompressMovie.h"
#include "swf/format/Container.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <span>

namespace vantor {

namespace {

const QString BadSignature = QStringLiteral("Неверная сигнатура файла");
const QString CompressedReadFailed = QStringLiteral("Ошибка при чтении сжатого фала");

// The frame-size window read behind the header. 13 bytes is what a header work
// file carries; an uncompressed file is read a little further so that
// rectangles with wide fields (up to 31 bits) are decoded in full.
constexpr qint64 WorkFileWindow = 13;
constexpr qint64 FullRectWindow = 17;

// Reads length bytes at offset; bytes past the end of the file read as zero.
bool readPadded(QFile& file, qint64 offset, qint64 length, QByteArray& bytes)
{
    bytes = QByteArray(length, '\0');
    if (!file.seek(offset))
        return file.size() <= offset; // nothing to read there: all zero
    const qint64 got = file.read(bytes.data(), length);
    return got >= 0;
}

} // namespace

void ParseRect(const QByteArray& window, MovieInfo& info)
{
    // The engine reads the rectangle; the window is padded so that its
    // reader always finds all five fields, and a field the window does not
    // wholly hold is then taken as 0.
    QByteArray padded = window;
    if (padded.size() < FullRectWindow)
        padded.append(QByteArray(FullRectWindow - padded.size(), '\0'));
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(padded.constData()), static_cast<size_t>(padded.size()));
    const auto frameSize = swf::readFrameSize(bytes);
    if (!frameSize.ok())
        return;

    // RECT: a 5-bit field width N, then Xmin, Xmax, Ymin, Ymax of N bits each.
    const int n = window.isEmpty() ? 0 : static_cast<uint8_t>(window[0]) >> 3;
    const uint32_t mask = n == 0 ? 0 : 0xFFFFFFFFu >> (32 - n);
    const auto field = [&](int index, int32_t value) -> int64_t {
        if (5 + (index + 1) * n > window.size() * 8)
            return 0;
        // Xmax and Ymax count as unsigned, where the engine sign-extends.
        return static_cast<uint32_t>(value) & mask;
    };
    const int64_t xMax = field(1, frameSize->rect.xMax);
    const int64_t yMax = field(3, frameSize->rect.yMax);
    info.Width = static_cast<int32_t>(platform::bankersRound(static_cast<double>(xMax) / 20.0));
    info.Height = static_cast<int32_t>(platform::bankersRound(static_cast<double>(yMax) / 20.0));
}

QString ReadHeader(const MovieEnvironment& env, const QString& path, MovieInfo& currentMovie)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Bytes past the end of a short file read as zero.
    std::array<uint8_t, swf::MoviePrefix::Size> headerBytes {};
    if (file.read(reinterpret_cast<char*>(headerBytes.data()), headerBytes.size()) < 0)
        return file.errorString();
    file.close();
    const auto header = swf::readMoviePrefix(headerBytes);
    if (!header.ok())
        return BadSignature;

    MovieInfo info;
    info.Compressed = header->compression == swf::Compression::Zlib;
    info.Version = header->version;
    info.DeclaredLength = static_cast<int32_t>(header->fileLength);
    info.Path = path;
    info.FileSize = QFileInfo(path).size();

    QString source = path;
    qint64 window = FullRectWindow;
    // A work file that was written but could not be read back goes at once;
    // one that served stays until the window unloads.
    CreatedFile workFile;
    if (info.Compressed) {
        source = DecompressMovie(env, info, true);
        if (source.isEmpty())
            return CompressedReadFailed;
        workFile = CreatedFile(source);
        window = WorkFileWindow;
    }

    QFile sourceFile(source);
    if (!sourceFile.open(QIODevice::ReadOnly))
        return sourceFile.errorString();
    QByteArray rect;
    if (!readPadded(sourceFile, SwfHeader::Size, window, rect))
        return sourceFile.errorString();
    sourceFile.close();

    ParseRect(rect, info);
    currentMovie = info;
    workFile.keep();
    return {};
}

} // namespace vantor
