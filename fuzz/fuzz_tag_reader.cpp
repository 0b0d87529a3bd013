// Reads any bytes as a movie file: container, header and every tag parser.
#include "swf/format/MovieReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    swf::Result<swf::Movie> movie = swf::readMovie(std::span<const uint8_t>(data, size));
    // A loaded movie always has a frame to show.
    if (movie.ok() && movie->timeline.frames.empty())
        __builtin_trap();
    return 0;
}
