#pragma once

#include "swf/format/ControlTags.h"
#include "swf/format/Movie.h"

#include <string>
#include <vector>

namespace swf {

// Collects the control tags of a timeline into frames: each ShowFrame ends
// the frame being built, and a FrameLabel names it.
class TimelineAssembler {
public:
    void add(ControlTag tag);
    void add(StartSound start);
    void label(std::string name);
    void showFrame();
    // The first stream head wins; blocks need one before them.
    void setSoundStream(const SoundStreamHead& head);
    bool hasSoundStream() const { return m_timeline.soundStream.has_value(); }
    // The frames read. Tags after the last ShowFrame form a last frame when
    // keepUnfinished (the data ended early) or when there is no frame at
    // all; a timeline always has at least one frame.
    Timeline finish(bool keepUnfinished);

private:
    Timeline m_timeline;
    // The frame being built; its tags gather in m_tags, whose room is reused
    // from frame to frame.
    Frame m_current;
    ControlTagList m_tags;
    std::vector<std::string> m_pendingLabels;
    bool m_currentHasContent = false;
};

} // namespace swf
