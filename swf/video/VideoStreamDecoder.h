#pragma once

#include "swf/format/VideoDefinition.h"
#include "swf/image/Image.h"
#include "swf/video/VideoDecoder.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace swf {

// The frames of a movie's video stream, shown by number as the timeline's
// ratio asks. Going forward decodes the frames in between; any other jump
// decodes from the last key frame at or before the one asked for.
class VideoStreamDecoder {
public:
    explicit VideoStreamDecoder(std::shared_ptr<const VideoDefinition> stream);
    ~VideoStreamDecoder();

    // The picture of frame `number` (or of the last frame before it that
    // the stream has); null when none decodes.
    const Image* pictureAt(uint16_t number);

private:
    std::shared_ptr<const VideoDefinition> m_stream;
    std::unique_ptr<VideoDecoder> m_decoder;
    bool m_unusable = false;
    std::optional<uint16_t> m_decoded; // the frame m_decoder last decoded
    std::optional<uint16_t> m_shown; // the frame whose picture stands
};

} // namespace swf
