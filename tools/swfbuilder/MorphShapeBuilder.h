#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ShapeBuilder.h"
#include "tools/swfbuilder/ShapePath.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace swfbuilder {

// The path of one form of a morph, drawn with the calls of PathCalls. Style
// selections count only in the start form: the end form's records carry
// moves alone. The n-th edge of the start form meets the n-th edge of the
// end form, so every edge must be one record: its deltas must fit the 17-bit
// fields (about 3,000 pixels), or it is split and the forms no longer pair.
class MorphPath : public PathCalls<MorphPath> { };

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
