#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace swfbuilder {

// Appends SWF primitive values to a byte vector: little-endian integers,
// NUL-terminated strings, and bit fields packed from the most significant bit
// of each byte. Writing any byte-aligned value first pads a pending bit field
// with zero bits, as the format's byte-aligned records require.
class ByteWriter {
public:
    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void s16(int16_t value) { u16(static_cast<uint16_t>(value)); }
    void fixed8(double value); // FIXED8: signed 8.8
    void fixed16(double value); // FIXED: signed 16.16
    void float32(float value);
    void string(std::string_view text); // STRING: the bytes and a NUL
    void bytes(std::span<const uint8_t> data);

    void ub(uint32_t value, int bits);
    void sb(int32_t value, int bits);
    void align(); // pads the current byte of a bit field with zeros

    // Records.
    void rgb(const swf::Rgba& color);
    void rgba(const swf::Rgba& color);
    void rect(const swf::Rect& rect); // RECT with the smallest field width
    void matrix(const swf::Matrix& matrix); // translation in twips
    void colorTransform(const swf::ColorTransform& transform, bool withAlpha);

    const std::vector<uint8_t>& data() const { return m_data; }
    std::vector<uint8_t> take();
    size_t size() const { return m_data.size(); }

private:
    std::vector<uint8_t> m_data;
    int m_bitsUsed = 0; // bits already filled in the last byte (0 = none pending)
};

// The number of bits an SB field needs to hold every given value (0 for all
// zeros), and the same for a UB field.
int signedBits(std::initializer_list<int32_t> values);
int unsignedBits(uint32_t value);

// Pixels to twips, rounded to the nearest twip.
int32_t twips(double pixels);

} // namespace swfbuilder
