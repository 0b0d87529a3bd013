#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <span>

namespace swf {

// A 16-bit PCM WAV file written as the samples come: the header's sizes are
// filled in by finish(). A writer not finished removes its file.
class WavWriter {
public:
    WavWriter(const QString& path, int rate, int channels);
    ~WavWriter();

    bool open();
    bool write(std::span<const int16_t> samples);
    bool finish();
    QString path() const { return m_file.fileName(); }

private:
    bool writeHeader(uint32_t dataBytes);

    QFile m_file;
    int m_rate;
    int m_channels;
    uint64_t m_dataBytes = 0;
    bool m_finished = false;
};

} // namespace swf
