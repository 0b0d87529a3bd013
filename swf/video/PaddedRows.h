#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace swf {

// swscale's vector code reads and writes rows in whole blocks, and some of
// its converters take rows in pairs: a buffer that holds exactly a picture
// is overrun past its end when the picture is narrow or not a whole number of
// blocks wide. Pictures pass through rows padded for that on both sides of a
// conversion.
class PaddedRows {
public:
    void resize(size_t rowBytes, size_t rows)
    {
        m_rowBytes = rowBytes;
        m_stride = (rowBytes + 63) / 64 * 64 + 64;
        m_rows = rows;
        m_bytes.resize(m_stride * (rows + 2));
    }

    uint8_t* data() { return m_bytes.data(); }
    int stride() const { return static_cast<int>(m_stride); }

    void copyIn(const uint8_t* source, size_t sourceStride)
    {
        for (size_t row = 0; row < m_rows; ++row)
            std::memcpy(m_bytes.data() + row * m_stride, source + row * sourceStride, m_rowBytes);
    }

    void copyOut(uint8_t* target) const
    {
        for (size_t row = 0; row < m_rows; ++row)
            std::memcpy(target + row * m_rowBytes, m_bytes.data() + row * m_stride, m_rowBytes);
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_rowBytes = 0;
    size_t m_stride = 0;
    size_t m_rows = 0;
};

} // namespace swf
