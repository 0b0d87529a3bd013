#pragma once

#include "swf/image/Image.h"

#include <cstdint>

namespace swf {

// Where a video object's picture comes from: its stream's frames on the
// timeline, or a NetStream a script attached.
class VideoFeed {
public:
    virtual ~VideoFeed() = default;
    // The picture to show now; null when there is none yet.
    virtual const Image* currentPicture() = 0;
    // Grows with every new picture, so that a cleared video shows the next.
    virtual uint64_t pictureCount() const = 0;
};

} // namespace swf
