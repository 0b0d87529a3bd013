#include "swf/format/TimelineAssembler.h"

#include <memory>

namespace swf {

void TimelineAssembler::add(ControlTag tag)
{
    m_tags.push_back(std::move(tag));
    m_currentHasContent = true;
}

void TimelineAssembler::add(StartSound start)
{
    add(StartSoundTag { std::make_shared<const StartSound>(std::move(start)) });
}

void TimelineAssembler::label(std::string name)
{
    // A second label on one frame replaces the first as the frame's name;
    // both stay usable as targets.
    m_current.label = name;
    m_pendingLabels.push_back(std::move(name));
    m_currentHasContent = true;
}

void TimelineAssembler::showFrame()
{
    // When two frames carry the same label, the first keeps it.
    for (std::string& name : m_pendingLabels)
        m_timeline.labels.emplace(std::move(name), static_cast<uint32_t>(m_timeline.frames.size()));
    m_pendingLabels.clear();
    // A frame keeps its tags in room of exactly their size: a long movie
    // holds hundreds of thousands, and growth by doubling would leave up to
    // half its room unused.
    m_current.tags = m_tags.takeExact();
    m_timeline.frames.push_back(std::move(m_current));
    m_current = {};
    m_currentHasContent = false;
}

void TimelineAssembler::setSoundStream(const SoundStreamHead& head)
{
    if (!m_timeline.soundStream)
        m_timeline.soundStream = head;
}

Timeline TimelineAssembler::finish(bool keepUnfinished)
{
    if ((m_currentHasContent && keepUnfinished) || m_timeline.frames.empty())
        showFrame();
    m_timeline.frames.shrink_to_fit();
    return std::move(m_timeline);
}

} // namespace swf
