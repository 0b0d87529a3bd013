/*
 * Implements ByteWriter's writers for little-endian integers, fixed-point values and strings. It
 * adds an MSB-first bit packer and the RECT, MATRIX and CXFORM encoders built on it, plus helpers
 * that size bit fields and convert pixels to twips. Bit state lives in m_bitsUsed. Every
 * byte-level writer calls align() first, so a partly filled byte keeps zeros in its remaining low
 * bits and the next value starts a fresh byte.
 */
#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace swfbuilder {

int signedBits(std::initializer_list<int32_t> values)
{
    int bits = 0;
    for (int32_t value : values) {
        if (value == 0)
            continue;
        // A value v needs the bits of its magnitude plus a sign bit; negative
        // values use the complement so that -2^(n-1) fits in n bits.
        uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        bits = std::max(bits, static_cast<int>(std::bit_width(magnitude)) + 1);
    }
    return bits;
}

int unsignedBits(uint32_t value)
{
    return static_cast<int>(std::bit_width(value));
}

int32_t twips(double pixels)
{
    return static_cast<int32_t>(std::lround(pixels * 20.0));
}

void ByteWriter::align()
{
    // Resetting the count is enough because each bit-field byte is pushed as zero and only its 1
    // bits are set.
    m_bitsUsed = 0;
}

void ByteWriter::u8(uint8_t value)
{
    align();
    m_data.push_back(value);
}

void ByteWriter::u16(uint16_t value)
{
    u8(static_cast<uint8_t>(value));
    u8(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::u32(uint32_t value)
{
    u16(static_cast<uint16_t>(value));
    u16(static_cast<uint16_t>(value >> 16));
}

void ByteWriter::fixed8(double value)
{
    // Signed 8.8: 1.5 becomes 384, written as 80 01.
    s16(static_cast<int16_t>(std::lround(value * 256.0)));
}

void ByteWriter::fixed16(double value)
{
    u32(static_cast<uint32_t>(static_cast<int32_t>(std::lround(value * 65536.0))));
}

void ByteWriter::float32(float value)
{
    u32(std::bit_cast<uint32_t>(value));
}

void ByteWriter::string(std::string_view text)
{
    align();
    m_data.insert(m_data.end(), text.begin(), text.end());
    m_data.push_back(0);
}

void ByteWriter::bytes(std::span<const uint8_t> data)
{
    align();
    m_data.insert(m_data.end(), data.begin(), data.end());
}

void ByteWriter::ub(uint32_t value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        // A fresh zero byte is started whenever the last one is full or align() has run; bits fill
        // it from 0x80 downwards.
        if (m_bitsUsed == 0)
            m_data.push_back(0);
        if ((value >> i) & 1u)
            m_data.back() |= static_cast<uint8_t>(0x80u >> m_bitsUsed);
        m_bitsUsed = (m_bitsUsed + 1) % 8;
    }
}

void ByteWriter::sb(int32_t value, int bits)
{
    // Masking to the field width lets negatives fit: -1 in 3 bits is written as 111.
    ub(static_cast<uint32_t>(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u)), bits);
}

void ByteWriter::rgb(const swf::Rgba& color)
{
    u8(color.r);
    u8(color.g);
    u8(color.b);
}

void ByteWriter::rgba(const swf::Rgba& color)
{
    rgb(color);
    u8(color.a);
}

void ByteWriter::rect(const swf::Rect& rect)
{
    align();
    // All four fields share the widest width, stored in 5 bits. A rect spanning 0 to 11000 twips
    // needs bit width 14 plus a sign bit, so 15.
    int bits = signedBits({ rect.xMin, rect.xMax, rect.yMin, rect.yMax });
    ub(static_cast<uint32_t>(bits), 5);
    sb(rect.xMin, bits);
    sb(rect.xMax, bits);
    sb(rect.yMin, bits);
    sb(rect.yMax, bits);
    align();
}

void ByteWriter::matrix(const swf::Matrix& m)
{
    align();
    auto fixed = [](double v) { return static_cast<int32_t>(std::lround(v * 65536.0)); };
    // The scale and rotate pairs are each written only when they differ from identity, as 16.16
    // fixed values with their own widths. Translation is rounded to whole twips and always
    // written; a zero translation gives a width of 0 and no value bits.
    bool hasScale = m.a != 1 || m.d != 1;
    ub(hasScale, 1);
    if (hasScale) {
        int32_t sx = fixed(m.a), sy = fixed(m.d);
        int bits = signedBits({ sx, sy });
        ub(static_cast<uint32_t>(bits), 5);
        sb(sx, bits);
        sb(sy, bits);
    }
    bool hasRotate = m.b != 0 || m.c != 0;
    ub(hasRotate, 1);
    if (hasRotate) {
        int32_t r0 = fixed(m.b), r1 = fixed(m.c);
        int bits = signedBits({ r0, r1 });
        ub(static_cast<uint32_t>(bits), 5);
        sb(r0, bits);
        sb(r1, bits);
    }
    int32_t tx = static_cast<int32_t>(std::lround(m.tx)), ty = static_cast<int32_t>(std::lround(m.ty));
    int bits = signedBits({ tx, ty });
    ub(static_cast<uint32_t>(bits), 5);
    sb(tx, bits);
    sb(ty, bits);
    align();
}

void ByteWriter::colorTransform(const swf::ColorTransform& t, bool withAlpha)
{
    align();
    auto mul = [](double v) { return static_cast<int32_t>(std::lround(v * 256.0)); };
    auto add = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    // Multiply terms are 8.8, so 1.0 is 256; add terms are integers. The flags and the shared
    // 4-bit width consider only the channels written, and rMul 0.5 (128) alone needs 9 bits.
    int32_t mulTerms[4] = { mul(t.rMul), mul(t.gMul), mul(t.bMul), mul(t.aMul) };
    int32_t addTerms[4] = { add(t.rAdd), add(t.gAdd), add(t.bAdd), add(t.aAdd) };
    int channels = withAlpha ? 4 : 3;
    bool hasMul = false, hasAdd = false;
    int bits = 0;
    for (int i = 0; i < channels; ++i) {
        hasMul = hasMul || mulTerms[i] != 256;
        hasAdd = hasAdd || addTerms[i] != 0;
    }
    for (int i = 0; i < channels; ++i) {
        if (hasMul)
            bits = std::max(bits, signedBits({ mulTerms[i] }));
        if (hasAdd)
            bits = std::max(bits, signedBits({ addTerms[i] }));
    }
    ub(hasAdd, 1);
    ub(hasMul, 1);
    ub(static_cast<uint32_t>(bits), 4);
    if (hasMul)
        for (int i = 0; i < channels; ++i)
            sb(mulTerms[i], bits);
    if (hasAdd)
        for (int i = 0; i < channels; ++i)
            sb(addTerms[i], bits);
    align();
}

std::vector<uint8_t> ByteWriter::take()
{
    // Clears the bit state as well, so a reused writer does not continue a stale partial byte.
    m_bitsUsed = 0;
    return std::move(m_data);
}

} // namespace swfbuilder
