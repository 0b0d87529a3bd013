#pragma once

// Pictures for the PNG component's tests: PNG files of any colour type and
// bit depth written with libpng's writer, chunks written by hand, and drawing
// surfaces in the component's pixel layout.

#include "platform/forms/DeviceContext.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pngtest {

struct PngPicture {
    int width = 1;
    int height = 1;
    int colorType = 6; // PNG_COLOR_TYPE_RGB_ALPHA
    int bitDepth = 8;
    bool interlaced = false;
    // Samples of every pixel, row by row, as many per pixel as the colour
    // type has channels (palette index, gray, gray+alpha, RGB, RGBA).
    std::vector<uint16_t> samples;
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> paletteAlpha;
    // The transparent gray value (one sample) or RGB colour (three samples).
    std::vector<uint16_t> transparent;
    std::optional<double> fileGamma;
};

int channelsOf(int colorType);
QByteArray encodePng(const PngPicture& picture);

// One pixel of straight (not premultiplied) RGBA at 8 bits.
QByteArray onePixelPng(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

QByteArray pngSignature();
// A chunk with its length and CRC.
QByteArray pngChunk(const char* type, const QByteArray& data);
// An IHDR chunk for width x height, 8-bit RGBA, not interlaced.
QByteArray ihdrChunk(uint32_t width, uint32_t height);

bool writeFile(const QString& path, const QByteArray& contents);

// A surface with its own memory; the bytes past each row's width (stride
// padding) belong to it too, so a test can see that nothing wrote there.
class Surface {
public:
    Surface(int width, int height, std::array<uint8_t, 4> fill, int padding = 0, uint8_t paddingByte = 0);

    platform::DeviceContext& context() { return m_context; }
    const uint8_t* pixel(int x, int y) const { return m_bytes.data() + y * m_context.stride + x * 4; }
    std::array<uint8_t, 4> pixelAt(int x, int y) const;
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    platform::DeviceContext m_context;
};

} // namespace pngtest
