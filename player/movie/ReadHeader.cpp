#include "player/movie/ReadHeader.h"

#include "platform/BankersRound.h"
#include "player/movie/DecompressMovie.h"
#include "player/startup/ProcessState.h"

#include <QFile>
#include <QFileInfo>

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

QString ByteToBits(uint8_t value)
{
    QString bits(8, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        if (value & (0x80 >> i))
            bits[i] = QLatin1Char('1');
    }
    return bits;
}

int32_t BitsToLong(const QString& bits)
{
    uint32_t value = 0;
    for (const QChar bit : bits)
        value = (value << 1) | (bit == QLatin1Char('1') ? 1u : 0u);
    return static_cast<int32_t>(value);
}

void ParseRect(const QByteArray& window, MovieInfo& info)
{
    QString bits;
    bits.reserve(window.size() * 8);
    for (const char byte : window)
        bits += ByteToBits(static_cast<uint8_t>(byte));

    // RECT: a 5-bit field width N, then Xmin, Xmax, Ymin, Ymax of N bits each.
    const qsizetype n = BitsToLong(bits.mid(0, 5));
    const auto field = [&](qsizetype start) -> int64_t {
        if (start + n > bits.size())
            return 0;
        return static_cast<uint32_t>(BitsToLong(bits.mid(start, n)));
    };
    const int64_t xMax = field(5 + n);
    const int64_t yMax = field(5 + 3 * n);
    info.Width = static_cast<int32_t>(platform::bankersRound(static_cast<double>(xMax) / 20.0));
    info.Height = static_cast<int32_t>(platform::bankersRound(static_cast<double>(yMax) / 20.0));
}

QString ReadHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QByteArray headerBytes(SwfHeader::Size, '\0');
    if (file.read(headerBytes.data(), SwfHeader::Size) < 0)
        return file.errorString();
    file.close();
    const SwfHeader header = SwfHeader::fromBytes(headerBytes.constData());

    MovieInfo info;
    if (header.signatureIs("FWS"))
        info.Compressed = false;
    else if (header.signatureIs("CWS"))
        info.Compressed = true;
    else
        return BadSignature;

    info.Version = header.Version;
    info.DeclaredLength = header.FileLength;
    info.Path = path;
    info.FileSize = QFileInfo(path).size();

    QString source = path;
    qint64 window = FullRectWindow;
    if (info.Compressed) {
        source = DecompressMovie(info, true);
        if (source.isEmpty())
            return CompressedReadFailed;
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
    CurrentMovie = info;
    return {};
}

} // namespace vantor
