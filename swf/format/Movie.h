#pragma once

#include "swf/format/BitmapDefinition.h"
#include "swf/format/ButtonDefinition.h"
#include "swf/format/ControlTagList.h"
#include "swf/format/EditTextDefinition.h"
#include "swf/format/FontDefinition.h"
#include "swf/format/MorphShapeDefinition.h"
#include "swf/format/Records.h"
#include "swf/format/ShapeDefinition.h"
#include "swf/format/SoundDefinition.h"
#include "swf/format/TextDefinition.h"
#include "swf/format/VideoDefinition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace swf {

struct Frame {
    ControlTagList tags;
    std::optional<std::string> label;
};

// The frames of the main movie or of one sprite. frames.size() is the number
// of frames that ended with ShowFrame (plus a last unfinished one when the
// data ended early with tags pending); never empty once loaded.
struct Timeline {
    std::vector<Frame> frames;
    // Label -> 0-based frame; label look-up in scripts ignores letter case,
    // so keys are stored as written and searched case-insensitively.
    std::map<std::string, uint32_t> labels;
    // SoundStreamHead or SoundStreamHead2; the first one counts.
    std::optional<SoundStreamHead> soundStream;
};

struct SpriteDefinition {
    uint16_t id = 0;
    uint16_t declaredFrameCount = 0;
    Timeline timeline;
};

// Every character definition the movie holds.
using Character = std::variant<std::shared_ptr<const ShapeDefinition>, std::shared_ptr<const SpriteDefinition>,
    std::shared_ptr<const BitmapDefinition>, std::shared_ptr<const MorphShapeDefinition>,
    std::shared_ptr<const FontDefinition>, std::shared_ptr<const TextDefinition>,
    std::shared_ptr<const EditTextDefinition>, std::shared_ptr<const ButtonDefinition>,
    std::shared_ptr<const SoundDefinition>,
    std::shared_ptr<const VideoDefinition>>;

struct FileAttributes {
    bool useDirectBlit = false;
    bool useGpu = false;
    bool hasMetadata = false;
    bool actionScript3 = false;
    bool useNetwork = false;
};

struct ScriptLimits {
    uint16_t maxRecursionDepth = 256;
    uint16_t scriptTimeoutSeconds = 15;
};

enum class Compression : uint8_t { None, Zlib, Lzma };

struct MovieHeader {
    Compression compression = Compression::None;
    uint8_t version = 0;
    uint32_t fileLength = 0; // as declared: the uncompressed length, header included
    Rect frameSize;
    double frameRate = 0; // frames per second as stored (8.8); 0 when the file says 0
    uint16_t frameCount = 0;
};

struct Movie {
    MovieHeader header;
    std::optional<Rgba> backgroundColor; // the first SetBackgroundColor
    FileAttributes fileAttributes;
    std::optional<ScriptLimits> scriptLimits;
    bool isProtected = false;
    std::string metadata;
    std::unordered_map<uint16_t, Character> dictionary;
    Timeline timeline;
    // Why reading stopped early, if it did (truncation, bad tag): the movie
    // still plays up to the last good tag.
    std::optional<std::string> truncatedBecause;
    // Tags dropped because their content was malformed ("DefineShape3:
    // fill style count past end of tag"); reading went on after each. At
    // most the first MaxTagErrors are kept.
    std::vector<std::string> tagErrors;
    static constexpr size_t MaxTagErrors = 64;
    // ExportAssets: linkage name -> character id, for attachMovie. Names are
    // matched ignoring letter case, as scripts write them loosely.
    std::map<std::string, uint16_t> exports;
    // DefineButtonSound by button id.
    std::map<uint16_t, ButtonSounds> buttonSounds;
};

// Character `id` of the movie when it is a Definition; null when the id
// names nothing or another kind of character.
template <typename Definition>
std::shared_ptr<const Definition> characterOf(const Movie& movie, uint16_t id)
{
    auto it = movie.dictionary.find(id);
    if (it == movie.dictionary.end())
        return nullptr;
    auto character = std::get_if<std::shared_ptr<const Definition>>(&it->second);
    return character ? *character : nullptr;
}

} // namespace swf
