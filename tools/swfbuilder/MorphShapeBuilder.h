#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ShapeBuilder.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace swfbuilder {

// The path of one form of a morph, in pixels or twips, absolute. Style
// selections count only in the start form: the end form's records carry
// moves alone. Every edge is written as one record (its deltas must fit the
// 17-bit fields, about 3,000 pixels), so that the n-th edge of the start
// form meets the n-th edge of the end form.
class MorphPath {
public:
    MorphPath& select(uint16_t fill0, uint16_t fill1, uint16_t line);
    MorphPath& moveTo(double x, double y);
    MorphPath& lineTo(double x, double y);
    MorphPath& curveTo(double controlX, double controlY, double x, double y);
    MorphPath& moveToTwips(int32_t x, int32_t y);
    MorphPath& lineToTwips(int32_t x, int32_t y);
    MorphPath& curveToTwips(int32_t controlX, int32_t controlY, int32_t x, int32_t y);
    // Clockwise on screen, the interior on the right (fill1), as ShapeBuilder's.
    MorphPath& rectangle(double x, double y, double width, double height);
    MorphPath& polygon(const std::vector<std::pair<double, double>>& points);

private:
    friend class MorphShapeBuilder;
    struct Record {
        enum class Kind { StyleChange, Straight, Curve } kind = Kind::StyleChange;
        bool hasMove = false;
        std::optional<uint16_t> fill0, fill1, line;
        int32_t x = 0, y = 0; // the move target or the edge end
        int32_t controlX = 0, controlY = 0;
    };

    void flushStyleChange(bool withMove, int32_t x, int32_t y);
    void includePoint(int32_t x, int32_t y);

    std::vector<Record> m_records;
    std::optional<uint16_t> m_pendingFill0, m_pendingFill1, m_pendingLine;
    int32_t m_penX = 0, m_penY = 0;
    bool m_hasPoints = false;
    swf::Rect m_edgeBounds;
};

// Authors the body of a DefineMorphShape or DefineMorphShape2 tag: the morph
// fill and line styles (each a start and an end style of the same kind) and
// the start and end paths.
//
//     MorphShapeBuilder morph;
//     uint16_t fill = morph.addFill(Fill::solid(red), Fill::solid(blue));
//     morph.start().select(0, fill, 0).rectangle(0, 0, 10, 10);
//     morph.end().rectangle(50, 50, 20, 20);
class MorphShapeBuilder {
public:
    // The end fill's kind, bitmap and spread are those of the start fill;
    // gradients need as many stops in both.
    uint16_t addFill(const Fill& start, const Fill& end);
    // Caps, join, flags and whether there is a line fill come from start.
    uint16_t addLine(const Line& start, const Line& end);

    MorphPath& start() { return m_start; }
    MorphPath& end() { return m_end; }

    // DefineMorphShape2 is chosen for LINESTYLE2 features, focal gradients
    // or scaling flags unless a version is forced.
    MorphShapeBuilder& forceVersion(int version);
    MorphShapeBuilder& scalingFlags(bool nonScaling, bool scaling);
    // Writes this Offset instead of the true one, for damaged-input tests.
    MorphShapeBuilder& offsetOverride(uint32_t offset);
    // Puts this many 0xFF bytes between the start and the end edges, counted
    // in the Offset, so that only the Offset finds the end edges.
    MorphShapeBuilder& gapBeforeEndEdges(size_t bytes);

    int version() const;
    uint16_t tagCode() const;
    std::vector<uint8_t> tagBody(uint16_t id) const;

private:
    struct MorphFill {
        Fill start, end;
    };
    struct MorphLine {
        Line start, end;
    };

    swf::Rect boundsOf(const MorphPath& path, bool endForm) const;

    std::vector<MorphFill> m_fills;
    std::vector<MorphLine> m_lines;
    MorphPath m_start, m_end;
    std::optional<int> m_forcedVersion;
    std::optional<std::pair<bool, bool>> m_scalingFlags;
    std::optional<uint32_t> m_offsetOverride;
    size_t m_gapBytes = 0;
};

} // namespace swfbuilder
