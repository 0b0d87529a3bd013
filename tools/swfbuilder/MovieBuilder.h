#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/BitmapBuilder.h"
#include "tools/swfbuilder/ButtonBuilder.h"
#include "tools/swfbuilder/MorphShapeBuilder.h"
#include "tools/swfbuilder/ShapeBuilder.h"
#include "tools/swfbuilder/TimelineBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace swfbuilder {

// FileAttributes flags.
struct FileAttributeFlags {
    bool useDirectBlit = false;
    bool useGpu = false;
    bool hasMetadata = false;
    bool actionScript3 = false;
    bool useNetwork = false;
};

// Authors a whole movie: the header, then FileAttributes and
// SetBackgroundColor when set, then the tags in the order they were added,
// a closing ShowFrame when tags are pending, and End.
class MovieBuilder : public TimelineBuilder<MovieBuilder> {
public:
    MovieBuilder& version(uint8_t version); // default 8
    MovieBuilder& frameSize(double widthPixels, double heightPixels); // default 550 x 400
    MovieBuilder& frameRect(const swf::Rect& twipRect);
    MovieBuilder& frameRate(double framesPerSecond); // default 12, stored as 8.8
    MovieBuilder& compressed(bool zlib); // "CWS" instead of "FWS"
    MovieBuilder& declaredLength(uint32_t fileLength); // overrides the header's FileLength
    MovieBuilder& backgroundColor(swf::Rgba color);
    MovieBuilder& fileAttributes(const FileAttributeFlags& flags);

    MovieBuilder& defineShape(uint16_t id, const ShapeBuilder& shape);
    MovieBuilder& defineSprite(uint16_t id, const SpriteBuilder& sprite);
    MovieBuilder& defineMorphShape(uint16_t id, const MorphShapeBuilder& morph);
    MovieBuilder& defineButton(uint16_t id, const ButtonBuilder& button);
    MovieBuilder& initAction(uint16_t spriteId, const ActionBuilder& actions); // DoInitAction
    MovieBuilder& defineBitmap(const BitmapTag& tag); // any tag of BitmapBuilder, JPEGTables included
    MovieBuilder& metadata(const std::string& xml);
    MovieBuilder& scriptLimits(uint16_t maxRecursionDepth, uint16_t timeoutSeconds);
    MovieBuilder& protect(std::optional<std::string> passwordHash = std::nullopt);
    // ExportAssets: one linkage name per character id.
    MovieBuilder& exportAssets(const std::vector<std::pair<uint16_t, std::string>>& names);

    // The file bytes, and the same written to a file (false on failure).
    std::vector<uint8_t> build() const;
    bool save(const std::string& path) const;

private:
    uint8_t m_version = 8;
    swf::Rect m_frameRect { 0, 550 * 20, 0, 400 * 20 };
    double m_frameRate = 12;
    bool m_compressed = false;
    std::optional<uint32_t> m_declaredLength;
    std::optional<swf::Rgba> m_background;
    std::optional<FileAttributeFlags> m_fileAttributes;
};

} // namespace swfbuilder
