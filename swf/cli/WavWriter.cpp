#include "swf/cli/WavWriter.h"


#include <limits>
#include <vector>

namespace swf {

namespace {

void put32(std::vector<char>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put16(std::vector<char>& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void putTag(std::vector<char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

WavWriter::WavWriter(const QString& path, int rate, int channels) : m_file(path), m_rate(rate), m_channels(channels)
{
}

WavWriter::~WavWriter()
{
    if (!m_finished && m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

bool WavWriter::open()
{
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) && writeHeader(0);
}

bool WavWriter::writeHeader(uint32_t dataBytes)
{
    // RIFF "WAVE" with a 16-byte PCM "fmt " chunk and one "data" chunk.
    std::vector<char> header;
    putTag(header, "RIFF");
    put32(header, 36 + dataBytes);
    putTag(header, "WAVE");
    putTag(header, "fmt ");
    put32(header, 16);
    put16(header, 1);
    put16(header, static_cast<uint16_t>(m_channels));
    put32(header, static_cast<uint32_t>(m_rate));
    put32(header, static_cast<uint32_t>(m_rate * m_channels * 2));
    put16(header, static_cast<uint16_t>(m_channels * 2));
    put16(header, 16);
    putTag(header, "data");
    put32(header, dataBytes);
    return m_file.seek(0) && m_file.write(header.data(), static_cast<qint64>(header.size())) == qint64(header.size());
}

bool WavWriter::write(std::span<const int16_t> samples)
{
    std::vector<char> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t sample : samples)
        put16(bytes, static_cast<uint16_t>(sample));
    m_dataBytes += bytes.size();
    if (m_dataBytes > std::numeric_limits<uint32_t>::max() - 36)
        return false; // past what a WAV file can say its size is
    return m_file.write(bytes.data(), static_cast<qint64>(bytes.size())) == qint64(bytes.size());
}

bool WavWriter::finish()
{
    if (!writeHeader(static_cast<uint32_t>(m_dataBytes)) || !m_file.flush())
        return false;
    m_file.close();
    m_finished = m_file.error() == QFileDevice::NoError;
    return m_finished;
}

} // namespace swf
