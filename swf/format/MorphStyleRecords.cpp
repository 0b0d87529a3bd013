#include "swf/format/MorphStyleRecords.h"

#include "swf/format/RecordReaders.h"

#include <algorithm>

namespace swf {

namespace {

// MORPHGRADIENT: the count byte is laid out as in GRADIENT (spread and
// interpolation modes above a 4-bit count), then MORPHGRADRECORDs holding
// the start and end stop of each record.
Status readMorphGradient(BitReader& reader, bool focal, MorphFillStyle& fill)
{
    SWF_TRY(uint32_t spread, field(reader.ub(2), "morph gradient spread mode"));
    SWF_TRY(uint32_t interpolation, field(reader.ub(2), "morph gradient interpolation mode"));
    SWF_TRY(uint32_t count, field(reader.ub(4), "morph gradient record count"));
    Gradient gradient;
    // Spread value 3 is reserved; it draws as pad.
    gradient.spread = spread <= 2 ? static_cast<SpreadMode>(spread) : SpreadMode::Pad;
    gradient.interpolation = interpolation == 1 ? InterpolationMode::Linear : InterpolationMode::Normal;
    fill.start.gradient = gradient;
    fill.end.gradient = gradient;
    for (uint32_t i = 0; i < count; ++i) {
        GradientStop start, end;
        SWF_TRY(start.ratio, field(reader.u8(), "morph gradient start ratio"));
        SWF_TRY(start.color, field(readRgba(reader), "morph gradient start colour"));
        SWF_TRY(end.ratio, field(reader.u8(), "morph gradient end ratio"));
        SWF_TRY(end.color, field(readRgba(reader), "morph gradient end colour"));
        fill.start.gradient.stops.push_back(start);
        fill.end.gradient.stops.push_back(end);
    }
    if (focal) {
        // A focal morph gradient stores the focal point of each form.
        SWF_TRY(double startPoint, field(reader.fixed8(), "morph gradient start focal point"));
        SWF_TRY(double endPoint, field(reader.fixed8(), "morph gradient end focal point"));
        fill.start.gradient.focalPoint = std::clamp(startPoint, -1.0, 1.0);
        fill.end.gradient.focalPoint = std::clamp(endPoint, -1.0, 1.0);
    }
    return Ok {};
}

// FillStyleCount or LineStyleCount with its 0xFF escape to a UI16.
Result<uint16_t> readStyleCount(BitReader& reader, const char* name)
{
    SWF_TRY(uint8_t count, field(reader.u8(), name));
    if (count == 0xFF)
        return field(reader.u16(), name);
    return count;
}

} // namespace

Result<MorphFillStyle> readMorphFillStyle(BitReader& reader)
{
    MorphFillStyle fill;
    SWF_TRY(uint8_t type, field(reader.u8(), "morph fill style type"));
    fill.start.type = fill.end.type = static_cast<FillType>(type);
    switch (fill.start.type) {
    case FillType::Solid: {
        SWF_TRY(fill.start.color, field(readRgba(reader), "morph fill start colour"));
        SWF_TRY(fill.end.color, field(readRgba(reader), "morph fill end colour"));
        return fill;
    }
    case FillType::LinearGradient:
    case FillType::RadialGradient:
    case FillType::FocalRadialGradient: {
        SWF_TRY(fill.start.matrix, field(readMatrix(reader), "morph gradient start matrix"));
        SWF_TRY(fill.end.matrix, field(readMatrix(reader), "morph gradient end matrix"));
        SWF_CHECK(readMorphGradient(reader, fill.start.type == FillType::FocalRadialGradient, fill));
        return fill;
    }
    case FillType::RepeatingBitmap:
    case FillType::ClippedBitmap:
    case FillType::NonSmoothedRepeatingBitmap:
    case FillType::NonSmoothedClippedBitmap: {
        SWF_TRY(fill.start.bitmapId, field(reader.u16(), "morph bitmap id"));
        fill.end.bitmapId = fill.start.bitmapId;
        SWF_TRY(fill.start.matrix, field(readMatrix(reader), "morph bitmap start matrix"));
        SWF_TRY(fill.end.matrix, field(readMatrix(reader), "morph bitmap end matrix"));
        return fill;
    }
    }
    return Error { "unknown morph fill style type " + std::to_string(type) };
}

Result<std::vector<MorphFillStyle>> readMorphFillStyles(BitReader& reader)
{
    SWF_TRY(uint16_t count, readStyleCount(reader, "morph fill style count"));
    // Appended as read, so a count larger than the data fails at the end of
    // the tag instead of allocating first.
    std::vector<MorphFillStyle> fills;
    for (uint16_t i = 0; i < count; ++i) {
        SWF_TRY(MorphFillStyle fill, readMorphFillStyle(reader));
        fills.push_back(std::move(fill));
    }
    return fills;
}

Result<std::vector<MorphLineStyle>> readMorphLineStyles(BitReader& reader, int morphVersion)
{
    SWF_TRY(uint16_t count, readStyleCount(reader, "morph line style count"));
    std::vector<MorphLineStyle> lines;
    for (uint16_t i = 0; i < count; ++i) {
        MorphLineStyle line;
        SWF_TRY(line.start.width, field(reader.u16(), "morph line start width"));
        SWF_TRY(line.end.width, field(reader.u16(), "morph line end width"));
        if (morphVersion < 2) {
            SWF_TRY(line.start.color, field(readRgba(reader), "morph line start colour"));
            SWF_TRY(line.end.color, field(readRgba(reader), "morph line end colour"));
            lines.push_back(line);
            continue;
        }
        // MORPHLINESTYLE2: caps, join and flags are read into the start
        // style and shared by the end style. Cap and join value 3 is
        // reserved; it draws as round.
        auto cap = [](uint32_t v) { return v <= 2 ? static_cast<CapStyle>(v) : CapStyle::Round; };
        SWF_TRY(uint32_t startCap, field(reader.ub(2), "morph line start cap"));
        SWF_TRY(uint32_t join, field(reader.ub(2), "morph line join"));
        SWF_TRY(uint32_t hasFill, field(reader.ub(1), "morph line fill flag"));
        SWF_TRY(uint32_t noHScale, field(reader.ub(1), "morph line scale flags"));
        SWF_TRY(uint32_t noVScale, field(reader.ub(1), "morph line scale flags"));
        SWF_TRY(uint32_t pixelHinting, field(reader.ub(1), "morph line hinting flag"));
        SWF_TRY(uint32_t reserved, field(reader.ub(5), "morph line flags"));
        (void)reserved;
        SWF_TRY(uint32_t noClose, field(reader.ub(1), "morph line close flag"));
        SWF_TRY(uint32_t endCap, field(reader.ub(2), "morph line end cap"));
        LineStyle shared = line.start;
        shared.startCap = cap(startCap);
        shared.endCap = cap(endCap);
        shared.join = join <= 2 ? static_cast<JoinStyle>(join) : JoinStyle::Round;
        shared.noHScale = noHScale;
        shared.noVScale = noVScale;
        shared.pixelHinting = pixelHinting;
        shared.noClose = noClose;
        shared.hasFill = hasFill;
        if (join == 2) {
            SWF_TRY(shared.miterLimit, field(reader.fixed8(), "morph miter limit factor"));
        }
        const uint16_t endWidth = line.end.width;
        line.start = shared;
        line.end = shared;
        line.end.width = endWidth;
        if (hasFill) {
            SWF_TRY(MorphFillStyle fill, readMorphFillStyle(reader));
            // A solid line fill is the line's colour too, for code that
            // draws lines by colour alone.
            if (fill.start.type == FillType::Solid) {
                line.start.color = fill.start.color;
                line.end.color = fill.end.color;
            }
            line.start.fill = std::move(fill.start);
            line.end.fill = std::move(fill.end);
        } else {
            SWF_TRY(line.start.color, field(readRgba(reader), "morph line start colour"));
            SWF_TRY(line.end.color, field(readRgba(reader), "morph line end colour"));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace swf
