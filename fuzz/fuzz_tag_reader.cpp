// Reads any bytes as a movie file: container, header and every tag parser.
#include "swf/format/MovieReader.h"
#include "swf/format/ShapeRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    swf::Result<swf::Movie> movie = swf::readMovie(std::span<const uint8_t>(data, size));
    // A loaded movie always has a frame to show.
    if (movie.ok() && movie->timeline.frames.empty())
        __builtin_trap();
    // Shape records kept as bytes were checked when read: reading them again
    // must not fail.
    if (movie.ok()) {
        for (const auto& [id, character] : movie->dictionary) {
            const auto* shape = std::get_if<std::shared_ptr<const swf::ShapeDefinition>>(&character);
            if (shape && *shape && (*shape)->records.movie && !swf::readShapeRecords(
                    std::span(*(*shape)->records.movie).subspan((*shape)->records.offset, (*shape)->records.size),
                    (*shape)->version).ok())
                __builtin_trap();
        }
    }
    return 0;
}
